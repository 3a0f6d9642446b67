/*
 * Checks how the model's block processing behaves beside other threads: it allocates nothing once
 * warmed up, it does not wait for a lock held elsewhere, and its trigger notifications arrive in
 * firing order. Each test builds its own rig, sets up the model and then processes blocks. Where
 * listeners are involved, the blocks run through runOnAudioThread and the test then pumps the
 * message loop until the notifications arrive.
 */
#include "AllocationCounter.h"
#include "NoteEngineRig.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace lumenfold::test;

namespace
{
struct TriggerCounter : ZRLumenfoldModel::Listener
{
    std::atomic<int> notes{0};
    void triggerNoteChanged (int, int) override { ++notes; }
};
} // namespace

TEST (NoteEngineRealtime, PlayingBlocksAllocateNothingAfterWarmUp)
{
    for (const float speedOffset : {0.0f, 0.37f})
    {
        NoteEngineRig rig;
        auto& model = rig.model;
        TriggerCounter triggers;
        model.listeners.add (&triggers);

        model.setNumOfSteps (82, false);
        model.setSpeedOffset (speedOffset, false);
        model.setLoopLength (loopLength1_4, false); // 24000 samples: many firings

        for (int bar = 0; bar < 8; ++bar)
            model.setTriggerBarActive ((unsigned char) bar, true, false);

        rig.flush();
        model.setPlay (true);

        juce::MidiBuffer midi;
        // Grown before counting: clear() keeps the storage, so adding events later need not
        // enlarge it.
        midi.ensureSize (256 * 1024);
        std::vector<float> samples (512);
        float* channels[] = {samples.data()};
        // Stays -1, and so fails the check for 0, if the count is never taken.
        std::int64_t allocations = -1;
        int events = 0;

        runOnAudioThread ([&]
                          {
            juce::AudioBuffer<float> audio (channels, 1, 512);

            for (int i = 0; i < 200; ++i)
            {
                midi.clear();
                model.processBlock (audio, midi);
            }

            ScopedAllocationCounter counter;

            for (int i = 0; i < 1000; ++i)
            {
                midi.clear();
                model.processBlock (audio, midi);
                events += midi.getNumEvents();
            }

            allocations = counter.getCount(); });

        // The lights are collected by a message-thread timer: wait for them
        // rather than for a fixed time, which a loaded machine can outlast.
        runMessageLoopUntil ([&triggers] { return triggers.notes.load() > 0; }, 10000);
        // The listener is destroyed before the rig, so it must be unregistered first.
        model.listeners.remove (&triggers);

        EXPECT_EQ (allocations, 0) << "speed offset " << speedOffset;
        // Without firings the allocation check would prove nothing. At speed offset 0, 82 steps
        // meeting 8 bars make 656 firings a loop.
        EXPECT_GT (events, 1000) << "speed offset " << speedOffset;
        EXPECT_GT (triggers.notes.load(), 0) << "the lights reached the message thread";
    }
}

TEST (NoteEngineRealtime, TheBlockNeverWaitsForAnotherThreadHoldingTheModelLock)
{
    NoteEngineRig rig;
    auto& model = rig.model;

    juce::WaitableEvent locked, release;

    std::thread editor ([&]
                        {
        const juce::ScopedLock sl (model.getLock());
        locked.signal();
        // The timeout bounds a failure: a block that did wait for the lock would return after 5 s
        // and miss the 1 s limit instead of hanging.
        release.wait (5000); });

    // The block must not start until the other thread really holds the lock.
    locked.wait();

    // The note moves the low end, which needs the model lock: it waits for the next
    // block instead of the block waiting for the lock.
    const auto start = std::chrono::steady_clock::now();
    rig.block (512, {{100, juce::MidiMessage::noteOn (1, 72, (juce::uint8) 100)}});
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_LT (waited, std::chrono::seconds (1));
    EXPECT_EQ (model.getMinNote(), 60);

    release.signal();
    // Joining guarantees that the lock is free before the next block, which has no input of its
    // own and can only apply the postponed note.
    editor.join();

    rig.block (512);
    EXPECT_EQ (model.getMinNote(), 72);
}

TEST (NoteEngineRealtime, TriggerLightsReachTheMessageThreadInOrder)
{
    struct Log : ZRLumenfoldModel::Listener
    {
        // Unguarded, so the callbacks must run on the thread that pumps the message loop.
        std::vector<std::pair<int, int>> notes;
        void triggerNoteChanged (int step, int bar) override { notes.emplace_back (step, bar); }
    };

    NoteEngineRig rig (48000.0, 999.0, loopLength1_16); // steps 45 samples apart
    auto& model = rig.model;
    Log log;
    model.listeners.add (&log);
    model.setTriggerBarActive (4, true, false);
    rig.flush();
    model.setPlay (true);

    runOnAudioThread ([&]
                      { rig.run (720, 64); });
    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([&]
                                                       { return log.notes.size() >= 32; }));

    // Step i meets bar 0 at 45 i and bar 4 (at 360) at 360 + 45 i, modulo the loop.
    std::vector<std::pair<juce::int64, std::pair<int, int>>> expected;

    for (int i = 0; i < 16; ++i)
    {
        expected.push_back ({45 * i, {i, 0}});
        expected.push_back ({(360 + 45 * i) % 720, {i, 4}});
    }

    // Every firing time occurs twice: at 0, step 0 meets bar 0 and step 8 meets bar 4, as (360 +
    // 360) % 720 = 0. Stability keeps the lower step first in such ties.
    std::stable_sort (expected.begin(), expected.end(), [] (const auto& a, const auto& b)
                      { return a.first < b.first; });

    std::vector<std::pair<int, int>> inOrder;

    for (const auto& e : expected)
        inOrder.push_back (e.second);

    EXPECT_EQ (log.notes, inOrder);
    model.listeners.remove (&log);
}
