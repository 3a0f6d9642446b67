#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "TestHelpers.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "midi/ZRMidiRecorder.h"

#include <thread>
#include <vector>

using namespace lumenfold::test;

namespace
{
/** A recorder inside a headless manager, armed, with a running transport at
    120 bpm and 48 kHz: 0.04 ticks per sample. */
struct CaptureFixture : public ::testing::Test
{
    CaptureFixture()
    {
        playhead.setSampleRate (48000.0);
        playhead.setTransportTempo (120.0);
        playhead.setTransportRunning (true);
        recorder.setArmedRecording (true, false);
    }

    /** One block at transport position `position` holding a note-on at each offset. */
    void block (juce::int64 position, std::initializer_list<int> offsets, int note = 60)
    {
        playhead.transportPosition = position;
        juce::MidiBuffer midi;

        for (const auto offset : offsets)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), offset);

        recorder.captureBlock (midi);
    }

    /** The times of the captured note-ons. (Matching the pairs puts a note-off
        before a repeated note-on, so the capture holds more events than came in.) */
    std::vector<double> captureTimes()
    {
        std::vector<double> times;
        const auto& capture = recorder.getCapture();

        for (int i = 0; i < capture.getNumEvents(); ++i)
            if (const auto& m = capture.getEventPointer (i)->message; m.isNoteOn())
                times.push_back (m.getTimeStamp());

        return times;
    }

    int numCaptured() { return (int) captureTimes().size(); }

    ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRMidiRecorder recorder{manager};
};
} // namespace

TEST_F (CaptureFixture, EventsLandAtTheirTransportTimeInTicksFromTheCaptureStart)
{
    // Fault guarded: the block's sample offset was once added to the time in ticks
    // a second time, putting every event late by its offset in ticks.
    block (48000, {250});
    block (48512, {0, 100});
    block (49024, {511});

    const std::vector<double> expected{250 * 0.04, 512 * 0.04, 612 * 0.04, 1535 * 0.04};
    const auto times = captureTimes();
    ASSERT_EQ (times.size(), expected.size());

    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR (times[i], expected[i], 1.0e-9) << i;
}

TEST_F (CaptureFixture, ArmingEmptiesTheCaptureAndDisarmingKeepsIt)
{
    block (0, {10, 20});
    EXPECT_EQ (numCaptured(), 2);

    recorder.setArmedRecording (false, false);
    EXPECT_EQ (numCaptured(), 2);

    recorder.setArmedRecording (true, false);
    EXPECT_EQ (numCaptured(), 0);
}

TEST_F (CaptureFixture, TheFirstBlockAfterAStopStartsANewCapture)
{
    block (0, {10, 20});
    block (512, {30});

    playhead.setTransportRunning (false);
    block (1024, {40});
    EXPECT_EQ (numCaptured(), 3);

    playhead.setTransportRunning (true);
    block (96000, {5});

    EXPECT_EQ (captureTimes(), std::vector<double> ({5 * 0.04}));
}

TEST_F (CaptureFixture, EventsOfACaptureReplacedBeforeTheyWereCollectedAreDropped)
{
    // Both captures are written before the message thread looks.
    block (0, {10, 20});
    playhead.setTransportRunning (false);
    block (512, {});
    playhead.setTransportRunning (true);
    block (1024, {7});

    EXPECT_EQ (captureTimes(), std::vector<double> ({7 * 0.04}));
}

TEST_F (CaptureFixture, NotesAreMatchedWithTheirNoteOffs)
{
    playhead.transportPosition = 0;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 64, (juce::uint8) 90), 100);
    midi.addEvent (juce::MidiMessage::noteOff (2, 64), 400);
    recorder.captureBlock (midi);

    const auto& capture = recorder.getCapture();
    ASSERT_EQ (capture.getNumEvents(), 2);
    EXPECT_NEAR (capture.getTimeOfMatchingKeyUp (0), 400 * 0.04, 1.0e-9);
}

TEST_F (CaptureFixture, CapturingOnTheAudioThreadAllocatesNothingAndReachesTheMessageThread)
{
    std::int64_t allocations = -1;
    juce::MidiBuffer midi;
    midi.ensureSize (1024);

    std::thread audio ([&]
                       {
        ScopedAllocationCounter counter;

        for (int b = 0; b < 1000; ++b)
        {
            playhead.transportPosition = 512 * b;
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + b % 12, (juce::uint8) 100), b % 512);
            recorder.captureBlock (midi);
        }

        allocations = counter.getCount(); });

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return numCaptured() >= 1000; },
                                      10000));
    audio.join();

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (numCaptured(), 1000);
    EXPECT_EQ (recorder.getNumDroppedEvents(), 0);
}

/** A recorder beside the fixture's, with a ring small enough to fill in a test. */
struct SmallRingFixture : public CaptureFixture
{
    static constexpr int ringCapacity = 256;

    SmallRingFixture() { small.setArmedRecording (true, false); }

    /** One block at position 0 with count note-ons, one per sample. */
    void fill (int count, bool nonRealtime)
    {
        juce::MidiBuffer midi;

        for (int i = 0; i < count; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i % 12, (juce::uint8) 100), i);

        playhead.transportPosition = 0;
        small.captureBlock (midi, nonRealtime);
    }

    int numCapturedBySmall()
    {
        const auto& capture = small.getCapture();
        int noteOns = 0;

        for (int i = 0; i < capture.getNumEvents(); ++i)
            noteOns += capture.getEventPointer (i)->message.isNoteOn() ? 1 : 0;

        return noteOns;
    }

    ZRMidiRecorder small{manager, ringCapacity};
};

TEST_F (SmallRingFixture, AFullRingLeavesOutLaterEventsAndCountsThem)
{
    // The message thread does not look while these blocks run.
    constexpr int extra = 37;
    fill (ringCapacity + extra, false);

    EXPECT_EQ (numCapturedBySmall(), ringCapacity);
    EXPECT_EQ (small.getNumDroppedEvents(), extra);
}

TEST_F (SmallRingFixture, AnOfflineRenderLeavesNothingOutWhenTheRingIsFull)
{
    // A host's offline render that keeps the message thread busy: many times
    // the ring, in order, and nothing counted as dropped.
    constexpr int count = ringCapacity * 5 + 3;
    fill (count, true);

    EXPECT_EQ (small.getNumDroppedEvents(), 0);

    // (Matching the pairs adds a note-off before each repeated note-on.)
    std::vector<juce::MidiMessage> noteOns;
    const auto& capture = small.getCapture();

    for (int i = 0; i < capture.getNumEvents(); ++i)
        if (const auto& m = capture.getEventPointer (i)->message; m.isNoteOn())
            noteOns.push_back (m);

    ASSERT_EQ ((int) noteOns.size(), count);

    for (int i = 0; i < count; ++i)
    {
        ASSERT_EQ (noteOns[(size_t) i].getNoteNumber(), 60 + i % 12) << i;
        ASSERT_NEAR (noteOns[(size_t) i].getTimeStamp(), i * 0.04, 1.0e-9) << i;
    }

    // Back in real time the ring takes events again, after what came before.
    fill (10, false);
    EXPECT_EQ (small.getNumDroppedEvents(), 0);
}

TEST_F (CaptureFixture, RecordStateChangesFromTheAudioThreadReachTheListenersWithTheCurrentState)
{
    struct States : ZRMidiRecorder::Listener
    {
        juce::Array<int> states;
        void recordStateChanged (ZRRecordState state) override { states.add ((int) state); }
    } listener;

    recorder.listeners.add (&listener);
    std::int64_t allocations = -1;

    std::thread audio ([&]
                       {
        ScopedAllocationCounter counter;
        recorder.captureBlock ({});
        allocations = counter.getCount(); });
    audio.join();

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return !listener.states.isEmpty(); }));
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (listener.states, juce::Array<int> ({armedCapturing}));
    recorder.listeners.remove (&listener);
}
