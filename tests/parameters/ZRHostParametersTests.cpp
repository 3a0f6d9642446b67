/*
 * Checks the parameter list the plugin presents to its host, through a fixture shared by most of
 * the tests. Registered parameters are compared with a table of expected rows, read back as a new
 * engine reports them, and matched by address with the slots the model keeps. One test builds its
 * own manager instead, because the run mode has to be in force before construction.
 */
#include "ExpectedHostParameters.h"
#include "HostParametersFixture.h"

#include <thread>

#include "TestHelpers.h"

//==============================================================================
TEST_F (HostParametersFixture, RegistersFiftyOneParametersInHostOrderWithTheirNamesStepsAndDefaults)
{
    ASSERT_EQ (host.getParameters().size(), ZRHostParameters::numParameters);
    // Both counts are asserted before the loop, which walks the table only: a table with a missing
    // row would otherwise leave a parameter unchecked.
    ASSERT_EQ ((int) std::size (lumenfold::test::expectedHostParameters), ZRHostParameters::numParameters);

    for (const auto& expected : lumenfold::test::expectedHostParameters)
    {
        SCOPED_TRACE (expected.index);
        auto& p = parameter (expected.index);
        EXPECT_EQ (p.getParameterIndex(), expected.index);
        EXPECT_EQ (p.getName (4), juce::String (expected.name));
        EXPECT_EQ (p.getNumSteps(), expected.steps);
        EXPECT_EQ (p.isDiscrete(), expected.discrete);
        EXPECT_FLOAT_EQ (p.getDefaultValue(), expected.defaultValue);
        EXPECT_TRUE (p.isMetaParameter());
        EXPECT_FALSE (p.isBoolean());
        EXPECT_TRUE (p.isAutomatable());
        EXPECT_EQ (p.getLabel(), "");
        EXPECT_EQ (p.getVersionHint(), 1);
    }
}

TEST_F (HostParametersFixture, DefaultsAreWhatANewEngineReports)
{
    for (const auto& expected : lumenfold::test::expectedHostParameters)
    {
        // The tempo's default is the start of its range, not the engine's 120.
        if (expected.index == 5)
            continue;

        EXPECT_FLOAT_EQ (parameter (expected.index).getValue(), expected.defaultValue) << expected.index;
    }
}

TEST_F (HostParametersFixture, EveryTextConvertsToZero)
{
    // Texts that read as plain numbers, such as "0.5", must give 0 as well.
    for (int i = 0; i < ZRHostParameters::numParameters; ++i)
        for (const auto* text : {"ON", "OFF", "1", "0.5", "120 bpm", "C#", ""})
            EXPECT_EQ (parameter (i).getValueForText (text), 0.0f) << i << " " << text;
}

TEST (HostParameters, StandaloneApplicationRegistersNone)
{
    // Declared first so that it covers the manager's construction and, locals being destroyed in
    // reverse order, outlives everything below.
    const ZRManager::ScopedRunModeOverride standalone (ZRManager::RunMode::standalone);
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    ZRMidiRecorder recorder (manager);
    HostParameterProbe host;

    ZRHostParameters::registerAll (host, manager.getModel(), recorder);

    EXPECT_TRUE (host.getParameters().isEmpty());
    EXPECT_EQ (manager.getModel().getHostParameter (ZRLumenfoldModel::HostParameter::probability), nullptr);
}

//==============================================================================
TEST_F (HostParametersFixture, EachBuilderFillsTheModelSlotOfItsOwnValue)
{
    // The cast makes the enum order part of the contract: slot i must hold the very object
    // registered at host index i. The last index is left out.
    for (int i = 0; i < ZRHostParameters::numParameters - 1; ++i)
        EXPECT_EQ (model.getHostParameter ((ZRLumenfoldModel::HostParameter) i), &parameter (i)) << i;

    EXPECT_EQ (model.getHostParameter (ZRLumenfoldModel::HostParameter::gridSize), nullptr);
}
