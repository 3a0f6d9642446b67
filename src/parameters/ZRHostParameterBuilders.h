/*
 * Declares the set of builders that connect the engine's values to the host, a thin object holding
 * nothing but a reference to the model. A caller makes it on the stack, calls the builders it
 * wants and takes over the parameters they return. The builders do not depend on one another's
 * results, so the order of calls matters to the host's parameter list and not to the building
 * itself. The methods numbered by bar are wrappers that pass a bar index to one of three private
 * builders.
 */
#pragma once

#include <JuceHeader.h>

#include <memory>

#include "engine/ZRLumenfoldModel.h"

class ZRExposedParameter;

//==============================================================================
/**
    Builds the plug-in's host parameters over the engine model.

    Each builder makes one parameter, keeps it in the model's slot for its value
    (through which the model's setters report engine-side changes) and hands it to
    the caller, which owns it. ZRHostParameters calls each once, in host order, in
    the plug-in only; the standalone application builds none.

    The parameters' functions hold the model, not this object, which may be
    destroyed as soon as the parameters are built.
*/
class ZRHostParameterBuilders
{
public:
    // Stores the reference and registers nothing; slots are filled when the builders are called.
    // Explicit, so that a model is not turned into a builder by accident. The model has to outlive
    // the parameters built from it.
    explicit ZRHostParameterBuilders (ZRLumenfoldModel& engineModel) noexcept
        : model (engineModel)
    {
    }

    //==============================================================================
    std::unique_ptr<ZRExposedParameter> getNumOfArpStepsParameter();
    std::unique_ptr<ZRExposedParameter> getLinkRangeNotesActiveParameter();
    std::unique_ptr<ZRExposedParameter> getKeyboardModeActiveParameter();
    std::unique_ptr<ZRExposedParameter> getRetriggerActiveParameter();
    std::unique_ptr<ZRExposedParameter> getSyncActiveParameter();
    // Fills the model's tempoBpm slot. Host changes to it have no effect on the tempo while sync
    // is on.
    std::unique_ptr<ZRExposedParameter> getArpSpeedParameter();
    std::unique_ptr<ZRExposedParameter> getFreeOffsetParameter();
    std::unique_ptr<ZRExposedParameter> getNotesDutarionParameter();
    std::unique_ptr<ZRExposedParameter> getQuantizedNotesDutarionParameter();
    std::unique_ptr<ZRExposedParameter> getQuantizedNotesDutarionActiveParameter();
    // From here to getQuantizedOffsetIndexParameter the parameters are choices: the engine
    // receives an index or key, and the host shows the matching entry of a table in ZRGlobal.
    std::unique_ptr<ZRExposedParameter> getScaleParameter();
    std::unique_ptr<ZRExposedParameter> getRootNoteParameter();
    std::unique_ptr<ZRExposedParameter> getNoteCollectionSelectedParameter();
    std::unique_ptr<ZRExposedParameter> getLoopLengthParameter();
    std::unique_ptr<ZRExposedParameter> getQuantizedOffsetIndexParameter();
    // Bar 1 is index 0 in the engine. Of the eight switches this is the one that defaults to on.
    std::unique_ptr<ZRExposedParameter> getTriggerBar1Parameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar2Parameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar3Parameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar4Parameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar5Parameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar6Parameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar7Parameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar8Parameter();
    std::unique_ptr<ZRExposedParameter> getProbabilityParameter();
    std::unique_ptr<ZRExposedParameter> getSpeedOffsetParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar1OctSelectorParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar2OctSelectorParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar3OctSelectorParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar4OctSelectorParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar5OctSelectorParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar6OctSelectorParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar7OctSelectorParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar8OctSelectorParameter();
    // The model offers methods with these same names, which forward to a temporary builder.
    std::unique_ptr<ZRExposedParameter> getTriggerBar1ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar2ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar3ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar4ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar5ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar6ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar7ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar8ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getRandomVelocityActiveParameter();
    // The host may send fractions; the engine gets the whole part of the velocity.
    std::unique_ptr<ZRExposedParameter> getMinVelocityParameter();
    std::unique_ptr<ZRExposedParameter> getMaxVelocityParameter();
    std::unique_ptr<ZRExposedParameter> getInvertDirectionParameter();
    std::unique_ptr<ZRExposedParameter> getGlobalOffsetParameter();
    std::unique_ptr<ZRExposedParameter> getUseInputNotesParameter();
    std::unique_ptr<ZRExposedParameter> getEvenOffsetParameter();
    std::unique_ptr<ZRExposedParameter> getOctaveSelectorParameter();
    std::unique_ptr<ZRExposedParameter> getQuantizeActiveParameter();

private:
    //==============================================================================
    /** The per-bar builders behind getTriggerBarNParameter,
        getTriggerBarNOctSelectorParameter and getTriggerBarNToggleRandomParameter
        (bar 0..7). */
    std::unique_ptr<ZRExposedParameter> makeTriggerBarParameter (int bar);
    // The bar is used unchecked as an index into a table of names and to work out the slot, so a
    // value outside 0..7 must not be passed.
    std::unique_ptr<ZRExposedParameter> makeTriggerBarOctaveParameter (int bar);
    std::unique_ptr<ZRExposedParameter> makeTriggerBarToggleRandomParameter (int bar);

    // A reference, so the model is not owned here. The parameters' functions bind to the object
    // behind it and not to this member, which is what lets them outlive the builder.
    ZRLumenfoldModel& model;
};
