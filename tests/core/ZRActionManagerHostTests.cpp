/*
 * Checks that undo and redo tell the host which parameters they changed, and that an audio thread
 * never sees a step half applied. The fixture ties two engine values to exposed parameters and
 * reads the events a probe host wrote down; the later tests use a whole processor with a listener
 * or a competing thread. Changes between startAction and endAction form one step, and the
 * reporting tests clear or attach their recorder only after it, so that just the undo or redo
 * shows.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "parameters/HostParameterProbe.h"
#include "parameters/ZRExposedParameter.h"
#include "parameters/ZRParameterBindings.h"

namespace
{
/** A plug-in whose host listens to two of the engine's parameters. */
struct UndoWithHost : public ::testing::Test
{
    // Members are built in this order and destroyed in reverse: the run mode must be set before
    // the manager is built, and the playhead must exist before the manager takes it.
    ZRManager::ScopedRunModeOverride pluginMode{ZRManager::RunMode::plugin};
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRLumenfoldModel& model = manager.getModel();
    ZRActionManager& undo = manager.getActionManager();
    HostParameterProbe host;

    UndoWithHost()
    {
        // With a range of 0 to 100 the host sees normalised values: 100 percent as 1 and 40
        // percent as 0.4.
        auto* probability = new ZRExposedParameter (ZRParameterBindings::makeLinear (
            "Probability", 0.0f, 100.0f, 101, true, 100.0f,
            [this] (float percent)
            { model.setProbability (juce::roundToInt (percent), true); },
            [this]
            { return (float) model.getProbability(); },
            [] (float percent)
            { return juce::String (juce::roundToInt (percent)); }));

        auto* retrigger = new ZRExposedParameter (ZRParameterBindings::makeSwitch (
            "Retrigger", true,
            [this] (bool on)
            { model.setRetriggerActive (on, true); },
            [this]
            { return model.getRetriggerActive(); }));

        // The order of adding fixes the indices the tests use: 0 for probability, 1 for retrigger.
        host.addParameter (probability);
        host.addParameter (retrigger);
        model.setHostParameter (ZRLumenfoldModel::HostParameter::probability, probability);
        model.setHostParameter (ZRLumenfoldModel::HostParameter::retriggerActive, retrigger);
    }
};

TEST_F (UndoWithHost, UndoAndRedoReportEveryChangedParameterToTheHost)
{
    undo.startAction();
    model.setProbability (40, false);
    model.setRetriggerActive (false, false);
    undo.endAction();

    host.events.clear();
    undo.undo();

    // One undo takes back both changes. Each parameter gets a full gesture of begin, value and
    // end; value 0 1 means parameter 0 went back to 1, which is 100 percent.
    EXPECT_EQ (host.eventsFor (0), juce::StringArray ({"begin 0", "value 0 1", "end 0"}));
    EXPECT_EQ (host.eventsFor (1), juce::StringArray ({"begin 1", "value 1 1", "end 1"}));

    host.events.clear();
    undo.redo();

    EXPECT_EQ (host.eventsFor (0), juce::StringArray ({"begin 0", "value 0 0.4", "end 0"}));
    EXPECT_EQ (host.eventsFor (1), juce::StringArray ({"begin 1", "value 1 0", "end 1"}));
}

TEST_F (UndoWithHost, UnchangedParametersAreNotReported)
{
    undo.startAction();
    model.setProbability (40, false);
    undo.endAction();

    host.events.clear();
    undo.undo();

    EXPECT_EQ (host.eventsFor (0).size(), 3);
    // Retrigger kept its value throughout the step, so even an empty gesture would be wrong.
    EXPECT_TRUE (host.eventsFor (1).isEmpty());
}
//==============================================================================
/** Writes down which host parameters the plug-in reports, by name. */
struct ReportedNames : private juce::AudioProcessorListener
{
    // Listens from construction to destruction, so it must be declared after the processor, which
    // it still needs when it goes.
    explicit ReportedNames (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ReportedNames() override { processor.removeListener (this); }

    // Repeats are dropped, so this shows which parameters were reported, not how often.
    juce::StringArray names;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        names.addIfNotAlreadyThere (processor.getParameters()[index]->getName (100));
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
};

TEST (UndoInThePlugin, ReportsEveryParameterItChangesToTheHost)
{
    const ZRManager::ScopedRunModeOverride pluginMode { ZRManager::RunMode::plugin };
    ZRProcessor processor;
    auto& model = processor.manager.getModel();
    auto& undo = processor.manager.getActionManager();

    undo.startAction();
    model.setProbability (35, false);
    // The index counts from zero, so bar 5 is reported as TRIGGERBAR 6.
    model.setTriggerBarActive (5, true, false);
    model.setLoopLength (loopLength1, false);
    undo.endAction();

    ReportedNames host (processor);
    undo.undo();

    // Sorted because the order of the reports does not matter here; the expected names are in
    // alphabetical order.
    host.names.sort (false);
    EXPECT_EQ (host.names, juce::StringArray ({ "LOOP LENGTH", "PROBABILITY", "TRIGGERBAR 6" }));

    host.names.clear();
    undo.redo();

    host.names.sort (false);
    EXPECT_EQ (host.names, juce::StringArray ({ "LOOP LENGTH", "PROBABILITY", "TRIGGERBAR 6" }));
}
//==============================================================================
TEST (UndoInThePlugin, NoAudioBlockRunsWhileARecordIsApplied)
{
    const ZRManager::ScopedRunModeOverride pluginMode { ZRManager::RunMode::plugin };
    ZRProcessor processor;
    auto& model = processor.manager.getModel();
    auto& undo = processor.manager.getActionManager();

    // One step changes two values, which a block must only ever see together.
    const auto stepsBefore = model.getNumOfArpSteps();
    // Both new values must differ from these old ones, or the audio thread could not tell the two
    // states apart.
    const auto probabilityBefore = model.getProbability();
    undo.startAction();
    model.setProbability (35, false);
    model.setNumOfSteps (stepsBefore + 7, false);
    undo.endAction();

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, halfApplied { 0 };

    // An audio thread starting blocks as fast as the callback lock lets it.
    std::thread audio ([&]
                       {
                           while (running)
                           {
                               // Stands in for an audio block. Undo and redo must hold this same
                               // lock for a whole record, or the loop could catch new steps with
                               // the old probability.
                               const juce::ScopedLock sl (processor.getCallbackLock());
                               const auto newSteps = model.getNumOfArpSteps() != stepsBefore;
                               const auto newProbability = model.getProbability() != probabilityBefore;

                               // After an undo both flags are false, after a redo both are true; a
                               // mix means the record was only partly applied.
                               if (newSteps != newProbability)
                                   ++halfApplied;

                               ++blocks;
                           } });

    // Each round ends with a redo, so the probability is 35 at the end.
    for (int round = 0; round < 200; ++round)
    {
        undo.undo();
        undo.redo();
    }

    running = false;
    // Joined before the counters are read, and before any assertion could leave the test with the
    // thread running.
    audio.join();

    // Without a single block, zero half-applied states would prove nothing.
    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (halfApplied.load(), 0);
    EXPECT_EQ (model.getProbability(), 35);
}
} // namespace
