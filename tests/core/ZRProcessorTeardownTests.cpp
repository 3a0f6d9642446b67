#include "library/LibraryTestTree.h"

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "core/ZRProcessor.h"
#include "core/ZRThreadPool.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiMappingsManager.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using namespace lumenfold::test;
namespace ids = ZRParametersIDs;

namespace
{
constexpr int undoController = 65;
constexpr int randomPresetController = 61;

/** Rounds of every case per run; LUMENFOLD_TEARDOWN_ROUNDS asks for more (a
    long run under a sanitizer), the default keeps the suite quick. */
int roundsPerCase()
{
    if (const char* text = std::getenv ("LUMENFOLD_TEARDOWN_ROUNDS"))
        return juce::jmax (1, juce::String (text).getIntValue());

    return 2;
}

//==============================================================================
/** Counts the message thread's timer rounds. Started after the processor's own
    10 ms timers, it fires after them in every round, so three of its ticks mean
    the message thread has looked for pending calls at least twice. */
struct TimerRounds final : public juce::Timer
{
    TimerRounds() { startTimer (10); }
    ~TimerRounds() override { stopTimer(); }

    void timerCallback() override { ++ticks; }

    std::atomic<int> ticks{0};
};

/** Holds the destroying thread at one teardown step until the message thread has
    run its timers, which is when a request or command left queued would run
    against what is being torn down. */
struct PauseAtStep final : public ZRManager::LifecycleObserver
{
    PauseAtStep (const char* stepToPauseAt, const TimerRounds& timerRounds)
        : step (stepToPauseAt)
        , rounds (timerRounds)
    {
        ZRManager::setLifecycleObserver (this);
    }

    ~PauseAtStep() override { ZRManager::setLifecycleObserver (nullptr); }

    void managerStep (const char* reached) override
    {
        if (step.empty() || step != reached)
            return;

        reachedStep = true;

        // A teardown that keeps the message thread still has nothing to wait for.
        if (juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager())
            return;

        const auto wanted = rounds.ticks.load() + 3;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (10);

        while (rounds.ticks.load() < wanted && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    const std::string step;
    const TimerRounds& rounds;
    std::atomic<bool> reachedStep{false};
};

//==============================================================================
struct TeardownCase
{
    const char* name;

    /** The teardown step at which the destroying thread waits for the message
        thread; empty for none. */
    const char* pauseAt;

    /** Destroy while holding the message manager's lock, as the VST3 component
        releases its processor; otherwise without it, as the edit controller's
        terminate() does. */
    bool holdMessageManagerLock;
};

const TeardownCase teardownCases[] = {
    {"HostThreadPausedWhereJobsAreDropped", "~poolJobs", false},
    {"HostThreadPausedAfterTheModelIsGone", "~model", false},
    {"HostThreadPausedAfterTheLibraryIsGone", "~libraryManager", false},
    {"HostThreadUnpaused", "", false},
    {"HostThreadHoldingTheMessageManagerLock", "", true},
};

/** Plug-in processors built and destroyed the way a host builds and removes
    them, beside a second instance that keeps the shared worker pool alive. */
struct ProcessorTeardown : public LibraryTreeFixture,
                           public ::testing::WithParamInterface<TeardownCase>
{
    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        ASSERT_TRUE (factory.createDirectory().wasOk());

        // Presets for the random-preset command to choose from.
        startManager();
        ASSERT_TRUE (library().savePreset ("Teardown One", "test"));
        ASSERT_TRUE (library().savePreset ("Teardown Two", "test"));
    }

    void TearDown() override
    {
        drainMessageQueue();
        LibraryTreeFixture::TearDown();
    }

    static void bind (ZRProcessor& processor, const juce::String& identifier, int cc)
    {
        auto& mappings = processor.manager.getMidiMappingsManager();
        const juce::ScopedLock sl (mappings.lock);
        mappings.mappings[identifier] = cc;
    }

    /** A processor with two undoable edits, a learned undo controller and a learned
        random-preset controller that an audio block has just fired, and an undo
        asked for from a host thread: an undo request, the learned undo and the
        random-preset command wait for the message thread. */
    static std::unique_ptr<ZRProcessor> processorWithWorkPending()
    {
        auto processor = std::make_unique<ZRProcessor>();
        processor->prepareToPlay (48000.0, 512);

        bind (*processor, ids::undo, undoController);
        bind (*processor, ids::randomPresetLoaded, randomPresetController);

        auto& actions = processor->manager.getActionManager();
        auto& model = processor->manager.getModel();

        for (const int probability : {30, 60})
        {
            actions.startAction();
            model.setProbability (probability, false);
            actions.endAction();
        }

        std::thread audio ([&processor]
                           {
                               juce::AudioBuffer<float> audioBuffer (2, 512);
                               juce::MidiBuffer midi;
                               midi.addEvent (juce::MidiMessage::controllerEvent (1, undoController, 127), 0);
                               midi.addEvent (juce::MidiMessage::controllerEvent (1, randomPresetController, 127), 1);
                               const juce::ScopedLock sl (processor->getCallbackLock());
                               processor->processBlock (audioBuffer, midi); });
        audio.join();

        std::thread host ([&actions]
                          { actions.undo(); });
        host.join();

        return processor;
    }

    /** Destroys the processor on a thread of its own while this, the message
        thread, keeps running messages and timers. */
    static void destroyOnHostThread (std::unique_ptr<ZRProcessor> processor, bool holdMessageManagerLock)
    {
        std::atomic<bool> done{false};

        std::thread host ([&]
                          {
                              if (holdMessageManagerLock)
                              {
                                  const juce::MessageManagerLock mmLock;
                                  processor.reset();
                              }
                              else
                              {
                                  processor.reset();
                              }

                              done = true; });

        while (!done.load())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        host.join();
    }
};

TEST_P (ProcessorTeardown, QueuedUndoAndRandomPresetNeverRunOnADestroyedProcessor)
{
    const auto& c = GetParam();
    auto& pool = manager->getThreadPool();

    for (int round = 0; round < roundsPerCase(); ++round)
    {
        auto processor = processorWithWorkPending();

        ASSERT_TRUE (processor->manager.getMidiMappingsManager().getCommandQueue().getNumWaiting() > 0);

        TimerRounds timerRounds;
        PauseAtStep pause (c.pauseAt, timerRounds);
        destroyOnHostThread (std::move (processor), c.holdMessageManagerLock);

        EXPECT_EQ (pause.reachedStep.load(), juce::String (c.pauseAt).isNotEmpty());

        // Whatever was still queued is gone with the processor: nothing runs later,
        // and no job of the destroyed instance is left in the shared pool.
        drainMessageQueue (30);
        EXPECT_EQ (pool.getNumJobs(), 0) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, ProcessorTeardown, ::testing::ValuesIn (teardownCases),
                          [] (const ::testing::TestParamInfo<TeardownCase>& info)
                          { return std::string (info.param.name); });
} // namespace
