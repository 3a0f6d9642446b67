#pragma once

#include <JuceHeader.h>

#include "engine/ZRLumenfoldModel.h"
#include "parameters/HostParameterProbe.h"
#include "parameters/ZRExposedParameter.h"
#include "parameters/ZRParameterBindings.h"
#include "support/HeadlessEngine.h"
#include "support/ManagedEngine.h"

#include <memory>
#include <thread>

namespace lumenfold::test
{
/** A headless engine: a playhead, a fake owner and the model. */
using ModelHarness = HeadlessEngine;

/** Writes down every model callback it receives, as text such as "minNote 72". */
class RecordingModelListener : public ZRLumenfoldModel::Listener
{
public:
    juce::StringArray calls;

    /** The message thread's record of where each callback ran. */
    bool allOnMessageThread = true;

    void noteCollectionChanged (int v) override { record ("noteCollection " + juce::String (v)); }
    void scaleChanged (int v) override { record ("scale " + juce::String (v)); }
    void rootNoteChanged (int v) override { record ("rootNote " + juce::String (v)); }
    void minNoteChanged (int v) override { record ("minNote " + juce::String (v)); }
    void maxNoteChanged (int v) override { record ("maxNote " + juce::String (v)); }
    void linkRangeNotesActiveChanged (bool v) override { record ("linkRangeNotesActive " + juce::String ((int) v)); }
    void octaveOptionSelectedChanged (ZROctaveOptions v) override { record ("octaveOptionSelected " + juce::String ((int) v)); }

private:
    void record (const juce::String& call)
    {
        allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        calls.add (call);
    }
};

/** Runs f on a thread that is not the message thread and waits for it. */
template <typename Function>
void runOnOtherThread (Function&& f)
{
    std::thread thread (std::forward<Function> (f));
    thread.join();
}

/** A do-nothing processor that owns host parameters and records what the host is
    told, with a parameter for the model's note-collection, scale, root-note,
    octave and range-link slots wired to the model as the plug-in's builders do.
    The engine sits in the real central owner, whose report queue these tests
    watch. */
struct HostedModel
{
    HostParameterProbe host;
    std::unique_ptr<ManagedEngine> engine = std::make_unique<ManagedEngine>();
    ZRLumenfoldModel& model = engine->model;

    /** Every value the parameters' set functions received, as "slot value". */
    juce::StringArray hostChanges;

    ZRExposedParameter* noteCollection = attachChoice (
        ZRLumenfoldModel::HostParameter::noteCollection, "NOTES COLLECTION", 57,
        [this] (int v)
        { model.setNoteCollectionSelected (v, true); },
        [this]
        { return model.getNoteCollection(); });
    ZRExposedParameter* scale = attachChoice (
        ZRLumenfoldModel::HostParameter::scale, "SCALE", 57,
        [this] (int v)
        { model.setScale (v, true); },
        [this]
        { return model.getScale(); });
    ZRExposedParameter* rootNote = attachChoice (
        ZRLumenfoldModel::HostParameter::rootNote, "ROOT NOTE", 11,
        [this] (int v)
        { model.setRootNote (v, true); },
        [this]
        { return model.getRootNote(); });
    ZRExposedParameter* octave = attachChoice (
        ZRLumenfoldModel::HostParameter::octave, "OCTAVE", 4,
        [this] (int v)
        { model.setSelecteOctave ((ZROctaveOptions) v, true); },
        [this]
        { return (int) model.getOctaveOptionSelected(); });
    ZRExposedParameter* linkRange = attachSwitch (
        ZRLumenfoldModel::HostParameter::linkRangeNotesActive, "LINK RANGE NOTES",
        [this] (bool v)
        { model.setLinkRangeNotesActive (v, true); },
        [this]
        { return model.getLinkRangeNotesActive(); });

    /** The values reported to the host, as "index value", in order. */
    juce::StringArray reportedValues() const
    {
        juce::StringArray values;

        for (const auto& e : host.events)
            if (e.startsWith ("value "))
                values.add (e.fromFirstOccurrenceOf ("value ", false, false));

        return values;
    }

    /** Destroys the engine (model and manager) while the parameters live on, as the
        processor does. */
    void destroyEngine() { engine.reset(); }

private:
    ZRExposedParameter* attachChoice (ZRLumenfoldModel::HostParameter slot, const juce::String& name, int last,
                                      std::function<void (int)> set, std::function<int()> get)
    {
        const auto index = host.getParameters().size();
        auto binding = ZRParameterBindings::makeChoice (
            name, last, last + 1, 0,
            [this, index, set] (int v)
            {
                hostChanges.add (juce::String (index) + " " + juce::String (v));
                set (v);
            },
            std::move (get),
            [] (int v)
            { return juce::String (v); });
        return attach (slot, binding);
    }

    ZRExposedParameter* attachSwitch (ZRLumenfoldModel::HostParameter slot, const juce::String& name,
                                      std::function<void (bool)> set, std::function<bool()> get)
    {
        const auto index = host.getParameters().size();
        auto binding = ZRParameterBindings::makeSwitch (
            name, true,
            [this, index, set] (bool v)
            {
                hostChanges.add (juce::String (index) + " " + juce::String ((int) v));
                set (v);
            },
            std::move (get));
        return attach (slot, binding);
    }

    ZRExposedParameter* attach (ZRLumenfoldModel::HostParameter slot, const ZRExposedParameterBinding& binding)
    {
        auto* parameter = new ZRExposedParameter (binding);
        host.addParameter (parameter);
        model.setHostParameter (slot, parameter);
        return parameter;
    }
};
} // namespace lumenfold::test
