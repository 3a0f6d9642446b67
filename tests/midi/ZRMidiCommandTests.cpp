/*
 * Runs learned controllers whose effect is not finished inside the audio block: pattern presses,
 * random preset loads, undo and redo, and the announcement of a switched panel. A test binds
 * identifiers to controller numbers, sends blocks from a thread other than the message thread,
 * then runs the message queue until the effect shows. The fixture drives a whole processor with
 * its library, and its tests wrap or replace the command queue's callbacks to see what was run and
 * where. The last two tests drive just the mapping handler through the smaller rig. Results are
 * read after the queue has been run, since a block returns while its commands may still be
 * waiting.
 */
#include "library/LibraryTestTree.h"
#include "midi/MidiDispatchRig.h"

#include "TestHelpers.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace lumenfold::test;
namespace ids = ZRParametersIDs;

namespace
{
/** A processor whose library works on the test's preset tree, driven block by
    block as a host drives it. */
struct MidiCommands : public LibraryTreeFixture
{
    void SetUp() override
    {
        // The order counts: the base prepares its tree, then the factory folder is made, and the
        // processor, whose library works on that tree, is built last.
        LibraryTreeFixture::SetUp();
        ASSERT_TRUE (factory.createDirectory().wasOk());
        processor = std::make_unique<ZRProcessor>();
        processor->prepareToPlay (48000.0, 512);
    }

    void TearDown() override
    {
        // The reverse of SetUp: the processor goes while the tree still stands, and messages left
        // in the queue are run before the base cleans up.
        processor.reset();
        drainMessageQueue();
        LibraryTreeFixture::TearDown();
    }

    ZRManager& owner() { return processor->manager; }
    ZRLibraryManager& lib() { return owner().getLibraryManager(); }
    ZRMidiCommandQueue& commands() { return owner().getMidiMappingsManager().getCommandQueue(); }

    void bind (const juce::String& identifier, int cc)
    {
        // The map is keyed by identifier, so two identifiers can share one controller number,
        // while binding an identifier again replaces its number.
        auto& mappings = owner().getMidiMappingsManager();
        const juce::ScopedLock sl (mappings.lock);
        mappings.mappings[identifier] = cc;
    }

    /** One block; returns how long the processor took once it held the lock. */
    double block (const juce::MidiBuffer& input)
    {
        // The input is copied because processBlock takes its MIDI buffer by reference and may
        // change it. The clock starts after the callback lock is held, so time spent waiting for
        // that lock is not counted.
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi (input);
        const juce::ScopedLock sl (processor->getCallbackLock());
        const auto start = juce::Time::getMillisecondCounterHiRes();
        processor->processBlock (audio, midi);
        return juce::Time::getMillisecondCounterHiRes() - start;
    }

    bool waitUntilIdle()
    {
        // Both conditions are needed: a command that has left the queue may have handed its work
        // to the thread pool.
        return runMessageLoopUntil ([this]
                                    { return commands().getNumWaiting() == 0 && owner().getThreadPool().getNumJobs() == 0; },
                                    10000);
    }

    void savePresets (std::initializer_list<const char*> names)
    {
        // The name saved last becomes the current preset, which later tests rely on. A failed
        // ASSERT here leaves this helper, not the test that called it.
        for (const auto* name : names)
            ASSERT_TRUE (lib().savePreset (name, "test")) << name;
    }

    // Set when the fixture is constructed, so the run mode is already in force when SetUp builds
    // the processor.
    const ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    std::unique_ptr<ZRProcessor> processor;
};

//==============================================================================
TEST_F (MidiCommands, OfTwoPatternSlotsOnOneControllerOnlyTheFirstIsPressedOnTheMessageThread)
{
    bind (ids::pattern2, 60);
    bind (ids::pattern5, 60);

    std::vector<int> pressed;
    std::atomic<bool> onMessageThread{true};
    // The original callback is kept and called from the wrapper, so the press still reaches the
    // library and its effect can be checked below.
    auto press = commands().onPatternPressed;
    commands().onPatternPressed = [&] (int slot)
    {
        // Once false, the flag stays false, so a single press on another thread fails the test.
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        pressed.push_back (slot);
        press (slot);
    };

    runOnAudioThread ([&]
                      {
                          // The 100 presses nothing and the 127 presses once. Slots count from 0,
                          // so pattern2 gives slot 1, and a press of pattern5 would have added
                          // slot 4.
                          block (controllerBlock (60, 100));
                          block (controllerBlock (60, 127)); });
    ASSERT_TRUE (waitUntilIdle());

    EXPECT_EQ (pressed, std::vector<int>{1});
    EXPECT_TRUE (onMessageThread.load());
    EXPECT_TRUE (lib().patternsStates[1].occupied);
    EXPECT_FALSE (lib().patternsStates[4].occupied);
    EXPECT_EQ (lib().loadedPattern, 1);
}

TEST_F (MidiCommands, ARandomPresetWithNothingPassingTheSearchDoesNothing)
{
    savePresets ({"Alpha", "Beta"});
    lib().setSearchFilterText ("nothing is called this");
    ASSERT_TRUE (lib().filteredPresets.empty());
    const auto current = lib().currentPresetName.get();

    bind (ids::randomPresetLoaded, 61);
    runOnAudioThread ([&]
                      { block (controllerBlock (61, 127)); });
    ASSERT_TRUE (waitUntilIdle());
    // A load that should not have started gets extra time to show itself before the name is
    // compared.
    drainMessageQueue (100);

    EXPECT_EQ (lib().currentPresetName.get(), current);
}

TEST_F (MidiCommands, ARandomPresetComesFromTheFilteredList)
{
    savePresets ({"Keep One", "Keep Two", "Other"});
    lib().setSearchFilterText ("keep");
    ASSERT_EQ (lib().filteredPresets.size(), 2u);
    // Saved last, "Other" is current and lies outside the filter, so a change to a "Keep" name
    // must come from a load.
    ASSERT_EQ (lib().currentPresetName.get(), "Other");

    bind (ids::randomPresetLoaded, 61);
    runOnAudioThread ([&]
                      {
                          block (controllerBlock (61, 64));
                          block (controllerBlock (61, 127)); });
    ASSERT_TRUE (waitUntilIdle());
    // An idle queue and pool need not mean that the new name has been set, so the loop runs on
    // until it changes.
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return lib().currentPresetName.get() != "Other"; }));

    EXPECT_TRUE (lib().currentPresetName.get().startsWith ("Keep ")) << lib().currentPresetName.get();
}

TEST_F (MidiCommands, BlocksFiringLoadsAndPatternsWhileLoadsRunNeverWaitAndNeverDeadlock)
{
    savePresets ({"Keep One", "Keep Two", "Keep Three"});
    bind (ids::randomPresetLoaded, 61);
    bind (ids::pattern1, 62);
    bind (ids::pattern3, 63);
    bind (ids::numOfArpSteps, 64);
    bind (ids::undo, 65);

    double longestBlock = 0.0;
    int loadsAsked = 0;
    auto load = commands().onLoadRandomPreset;
    commands().onLoadRandomPreset = [&]
    {
        ++loadsAsked;
        load();
    };

    runOnAudioThread ([&]
                      {
                          for (int i = 0; i < 400; ++i)
                          {
                              // The periods 3, 5, 7 and 11 make the commands meet in changing
                              // combinations: all four fire together at i = 0 and not again, as 3
                              // * 5 * 7 * 11 = 1155 lies beyond 400. The step count moves through
                              // 0 to 127 and starts over.
                              juce::MidiBuffer midi;
                              midi.addEvent (juce::MidiMessage::controllerEvent (1, 61, i % 3 == 0 ? 127 : 0), 0);
                              midi.addEvent (juce::MidiMessage::controllerEvent (2, 62, i % 5 == 0 ? 127 : 0), 1);
                              midi.addEvent (juce::MidiMessage::controllerEvent (3, 63, i % 7 == 0 ? 127 : 0), 2);
                              midi.addEvent (juce::MidiMessage::controllerEvent (4, 64, i % 128), 3);
                              midi.addEvent (juce::MidiMessage::controllerEvent (5, 65, i % 11 == 0 ? 127 : 0), 4);
                              longestBlock = juce::jmax (longestBlock, block (midi));
                              std::this_thread::sleep_for (std::chrono::milliseconds (1));
                          } });

    ASSERT_TRUE (waitUntilIdle());

    // A load waited for inside the block would hold it for a second or more.
    EXPECT_LT (longestBlock, 250.0);
    // 134 of the blocks send 127 to controller 61, but how many loads are asked for is left open;
    // one is enough.
    EXPECT_GT (loadsAsked, 0);
    EXPECT_TRUE (lib().currentPresetName.get().startsWith ("Keep ")) << lib().currentPresetName.get();
}

TEST_F (MidiCommands, OnceTeardownHasBegunNoWaitingCommandRunsAndNoPresetLoadStarts)
{
    savePresets ({"Keep One", "Keep Two"});
    bind (ids::randomPresetLoaded, 61);
    bind (ids::pattern1, 62);

    int commandsRun = 0;
    auto load = commands().onLoadRandomPreset;
    commands().onLoadRandomPreset = [&]
    {
        ++commandsRun;
        load();
    };
    // Unlike the wrapper above, this one does not pass the press on: it counts and nothing more.
    commands().onPatternPressed = [&] (int) { ++commandsRun; };

    // Without running the message loop meanwhile, so both commands still wait.
    std::thread audio ([&]
                       {
                           juce::MidiBuffer midi;
                           midi.addEvent (juce::MidiMessage::controllerEvent (1, 61, 127), 0);
                           midi.addEvent (juce::MidiMessage::controllerEvent (1, 62, 127), 1);
                           block (midi); });
    audio.join();
    // Two waiting commands show that the block queued them without running them, so the stop below
    // finds work still pending.
    ASSERT_EQ (commands().getNumWaiting(), 2);

    owner().stopBackgroundWork();

    // Pushed after the stop, and asked for directly.
    commands().pushLoadRandomPreset();
    commands().pushPatternPress (2);
    // Called directly as well, so the refusal does not depend on whether a message arrives to run
    // the queue.
    commands().runPending();
    lib().loadPresetWithName ("Keep One");
    drainMessageQueue();

    EXPECT_EQ (commandsRun, 0);
    EXPECT_EQ (owner().getThreadPool().getNumJobs(), 0);
    // "Keep Two" was saved last and stays current, although "Keep One" was asked for after the
    // stop.
    EXPECT_EQ (lib().currentPresetName.get(), "Keep Two");
}

//==============================================================================
struct PanelLog : public ZRManager::Listener
{
    void showLibraryPanelChanged (bool shown) override
    {
        // Checked inside the callback, where the calling thread can be seen. The plain vector
        // needs no lock as long as this holds.
        EXPECT_TRUE (juce::MessageManager::existsAndIsCurrentThread());
        calls.push_back (shown);
    }

    std::vector<bool> calls;
};

TEST (MidiCommandRows, APanelSwitchedInTheBlockIsToldOnTheMessageThread)
{
    MidiDispatchRig rig;
    PanelLog log;
    rig.manager().listeners.add (&log);
    rig.bind (ids::showPresetsPanel, 9);

    runOnAudioThread ([&]
                      { rig.send (9, 127); });
    // The block itself switches the flag; the listener hears of it later through the message
    // queue, hence the wait that follows.
    EXPECT_TRUE (rig.manager().showLibraryPanel.load());
    EXPECT_TRUE (drainMessageQueueUntil ([&]
                                         { return !log.calls.empty(); }));
    EXPECT_EQ (log.calls, std::vector<bool>{true});

    // The log is declared after the rig and destroyed before it, so it has to leave the listener
    // list first.
    rig.manager().listeners.remove (&log);
}

TEST (MidiCommandRows, UndoAndRedoFromTheBlockRunOnTheMessageThread)
{
    MidiDispatchRig rig;
    auto& actions = rig.manager().getActionManager();
    auto& model = rig.model();
    rig.bind (ids::undo, 10);
    rig.bind (ids::redo, 11);

    // The change between start and end forms one undo step, from 100 to 30. Undo must therefore
    // give 100 and redo 30 again.
    actions.startAction();
    model.setProbability (30, false);
    actions.endAction();

    runOnAudioThread ([&]
                      { rig.send (10, 64); });
    // The 64 must not undo; running the queue first gives a wrongly posted undo the chance to
    // show.
    drainMessageQueue (100);
    EXPECT_EQ (model.getProbability(), 30);

    runOnAudioThread ([&]
                      { rig.send (10, 127); });
    EXPECT_TRUE (drainMessageQueueUntil ([&]
                                         { return model.getProbability() == 100; }));

    runOnAudioThread ([&]
                      { rig.send (11, 127); });
    EXPECT_TRUE (drainMessageQueueUntil ([&]
                                         { return model.getProbability() == 30; }));
}
} // namespace
