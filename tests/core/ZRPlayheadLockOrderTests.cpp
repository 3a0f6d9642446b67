#include "core/ZRPlayhead.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
/** Runs the two racing paths of a tempo or play change: the audio block (callback
    lock, then the engine's lock, then a playhead change, as the host-following
    and the MIDI-controlled setters do) against a user edit on the message thread
    (the engine's lock, then a playhead change). Taken literally, the second path
    holds the engine's lock while it waits for the callback lock, and the two
    threads wait for each other within a few iterations. With the change lock
    taken first the second path queues behind the block instead. */
TEST (PlayheadLockOrder, UserTempoAndPlayChangesNeverDeadlockWithTheAudioBlock)
{
    ZRProcessor processor;
    ZRPlayhead playhead (&processor);
    juce::CriticalSection engineLock; // stands in for the engine model's lock

    constexpr int iterations = 20000;
    std::atomic<bool> audioDone { false };

    std::thread audio ([&]
    {
        for (int i = 0; i < iterations; ++i)
        {
            const juce::ScopedLock block (processor.getCallbackLock());
            const juce::ScopedLock engine (engineLock);
            playhead.setTempo ((i % 2) == 0 ? 100.0 : 110.0);
            playhead.samplePosition += 64;
        }

        audioDone = true;
    });

    const auto deadline = juce::Time::getMillisecondCounter() + 60000;

    for (int i = 0; i < iterations; ++i)
    {
        const ZRPlayhead::ScopedChangeLock changeLock (playhead);
        const juce::ScopedLock engine (engineLock);
        playhead.setTempo ((i % 3) == 0 ? 90.0 : 130.0);
        playhead.setPlaying ((i % 2) == 0, true);

        if (juce::Time::getMillisecondCounter() > deadline)
            break;
    }

    while (! audioDone && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (1);

    if (! audioDone)
    {
        // The threads are stuck on each other's locks and cannot be joined.
        std::fprintf (stderr, "audio block and user edit deadlocked\n");
        std::_Exit (1);
    }

    audio.join();
    lumenfold::test::drainMessageQueue();
    SUCCEED();
}
} // namespace

namespace
{
/** The same race with the engine's own setters: the audio block changes play and
    tempo from inside the block (as the host-following and the MIDI-controlled
    setters do) while the message thread changes play, tempo and sync. */
TEST (PlayheadLockOrder, EngineSettersOnBothThreadsNeverDeadlock)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    ZRProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    auto& model = processor.manager.getModel();

    constexpr int iterations = 5000;
    std::atomic<bool> audioDone { false };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        for (int i = 0; i < iterations; ++i)
        {
            const juce::ScopedLock block (processor.getCallbackLock());
            model.setPlay ((i % 2) == 0);
            model.setTempoBpm ((i % 2) == 0 ? 100.0 : 110.0, false);
            processor.processBlock (buffer, midi);
            midi.clear();
        }

        audioDone = true;
    });

    const auto deadline = juce::Time::getMillisecondCounter() + 60000;

    for (int i = 0; i < iterations && juce::Time::getMillisecondCounter() < deadline; ++i)
    {
        model.setTempoBpm ((i % 3) == 0 ? 90.0 : 130.0, false);
        model.setPlay ((i % 2) != 0);
        model.setSyncActive ((i % 4) != 0, false);
    }

    while (! audioDone && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (1);

    if (! audioDone)
    {
        std::fprintf (stderr, "audio block and engine setters deadlocked\n");
        std::_Exit (1);
    }

    audio.join();
    lumenfold::test::drainMessageQueue();
    SUCCEED();
}
} // namespace
