/*
 * Checks the builders that make host parameters for a model, called directly and through the
 * model's own methods of the same names. A table pairs the two routes for the eight random octave
 * switches, and each pair is run on two separate engines and compared by name. The caller owns
 * what a builder returns, while the model can still be asked for it by slot. The last test
 * destroys the builders object first and then drives the parameter it made.
 */
#include <gtest/gtest.h>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "parameters/ZRExposedParameter.h"
#include "parameters/ZRHostParameterBuilders.h"

#include <memory>

namespace
{
using Slot = ZRLumenfoldModel::HostParameter;
using ModelBuilder = std::unique_ptr<ZRExposedParameter> (ZRLumenfoldModel::*)();
using Builder = std::unique_ptr<ZRExposedParameter> (ZRHostParameterBuilders::*)();

// The two member pointers reach the same switch by its two routes; bar counts from 0 while the
// method names count from 1.
struct RandomOctaveCase
{
    int bar;
    ModelBuilder throughModel;
    Builder throughBuilders;
};

const RandomOctaveCase randomOctaveCases[] = {
    {0, &ZRLumenfoldModel::getTriggerBar1ToggleRandomParameter, &ZRHostParameterBuilders::getTriggerBar1ToggleRandomParameter},
    {1, &ZRLumenfoldModel::getTriggerBar2ToggleRandomParameter, &ZRHostParameterBuilders::getTriggerBar2ToggleRandomParameter},
    {2, &ZRLumenfoldModel::getTriggerBar3ToggleRandomParameter, &ZRHostParameterBuilders::getTriggerBar3ToggleRandomParameter},
    {3, &ZRLumenfoldModel::getTriggerBar4ToggleRandomParameter, &ZRHostParameterBuilders::getTriggerBar4ToggleRandomParameter},
    {4, &ZRLumenfoldModel::getTriggerBar5ToggleRandomParameter, &ZRHostParameterBuilders::getTriggerBar5ToggleRandomParameter},
    {5, &ZRLumenfoldModel::getTriggerBar6ToggleRandomParameter, &ZRHostParameterBuilders::getTriggerBar6ToggleRandomParameter},
    {6, &ZRLumenfoldModel::getTriggerBar7ToggleRandomParameter, &ZRHostParameterBuilders::getTriggerBar7ToggleRandomParameter},
    {7, &ZRLumenfoldModel::getTriggerBar8ToggleRandomParameter, &ZRHostParameterBuilders::getTriggerBar8ToggleRandomParameter},
};

// Member order matters: the manager is constructed with the playhead, and the reference is taken
// from the manager.
struct Engine
{
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRLumenfoldModel& model{manager.getModel()};
};
} // namespace

//==============================================================================
TEST (ZRHostParameterBuilders, TheModelsRandomOctaveBuildersMakeTheSameSwitchAndFillTheBarsSlot)
{
    for (const auto& c : randomOctaveCases)
    {
        // New engines for each case, so a switch turned on for an earlier bar cannot show up in
        // the later checks.
        Engine viaModel;
        Engine viaBuilders;
        const auto fromModel = (viaModel.model.*c.throughModel)();
        ZRHostParameterBuilders builders (viaBuilders.model);
        const auto fromBuilders = (builders.*c.throughBuilders)();

        // Relies on the eight random octave slots being consecutive in the enum: bar 2 is the
        // first slot plus 2.
        const auto slot = (Slot) ((int) Slot::triggerBar1ToggleRandomOctave + c.bar);
        EXPECT_EQ (viaModel.model.getHostParameter (slot), fromModel.get()) << c.bar;
        EXPECT_EQ (fromModel->getName (100), fromBuilders->getName (100)) << c.bar;
        EXPECT_EQ (fromModel->getName (100), "TRIGGERBAR TOGGLE RANDOM OCTAVE " + juce::String (c.bar + 1));

        // The switch drives its own bar only.
        fromModel->setValue (1.0f);

        // Looks at the other seven bars as well, which must still be off.
        for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
            EXPECT_EQ (viaModel.model.getTriggerRandomBarActive (bar), bar == c.bar) << c.bar << " " << bar;

        EXPECT_EQ (fromModel->getValue(), 1.0f);
    }
}

// The binding's functions may reach the model but must not depend on the builders object, which
// ends with the inner scope.
TEST (ZRHostParameterBuilders, ParametersKeepWorkingAfterTheBuildersAreGone)
{
    Engine engine;
    std::unique_ptr<ZRExposedParameter> probability;

    {
        ZRHostParameterBuilders builders (engine.model);
        probability = builders.getProbabilityParameter();
    }

    EXPECT_EQ (engine.model.getHostParameter (Slot::probability), probability.get());

    probability->setValue (0.5f);
    // Half of the range 0 to 100 is 50, and 50 / 100 reads back as 0.5.
    EXPECT_EQ (engine.model.getProbability(), 50);
    EXPECT_FLOAT_EQ (probability->getValue(), 0.5f);
}
