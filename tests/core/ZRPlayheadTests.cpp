/*
 * Checks how ZRPlayhead derives note lengths from tempo and sample rate, moves its position when
 * the tempo changes, turns down unusable values and tells its listeners. A change made on the
 * message thread notifies before the setter returns; one made on another thread is delivered later
 * through the message queue, which the test has to run before it looks. Many expected numbers rest
 * on a new playhead's 120 bpm and 44100 Hz. Listeners are removed before they go out of scope,
 * because they are declared after the playhead and destroyed before it.
 */
#include "core/ZRPlayhead.h"

#include "AllocationCounter.h"
#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <thread>

namespace
{
// Keeps the arguments in call order, so tests can check how often a listener was told as well as
// what it was told. There is no lock: callbacks are expected on the message thread, where the
// tests also read.
struct RecordingListener : public ZRPlayhead::Listener
{
    void syncToHostChanged (bool sync) override { syncCalls.add (sync); }
    void playingChanged (bool play) override { playCalls.add (play); }
    void tempoChanged (double bpm) override { tempoCalls.add (bpm); }

    juce::Array<bool> syncCalls, playCalls;
    juce::Array<double> tempoCalls;
};

//==============================================================================
struct NoteLengthCase
{
    double tempo, sampleRate;
    // An index into the length table, not a length: 0, 4, 6 and 11 give 1/16, 1, 4 and 128 whole
    // notes.
    int loopLength;
    juce::int64 expectedSamples;

    friend void PrintTo (const NoteLengthCase& c, std::ostream* os)
    {
        *os << c.tempo << "bpm@" << c.sampleRate << "Hz length " << c.loopLength;
    }
};

class PlayheadNoteLengths : public ::testing::TestWithParam<NoteLengthCase>
{
};

TEST_P (PlayheadNoteLengths, LoopLengthInSamplesFollowsTempoAndRate)
{
    const auto& c = GetParam();
    ZRPlayhead playhead;
    playhead.setSampleRate (c.sampleRate);
    playhead.setTempo (c.tempo);

    EXPECT_EQ (playhead.getLoopLengthInSamples (c.loopLength), c.expectedSamples);
    // The table holds doubles while the getter returns integers; both must agree.
    EXPECT_DOUBLE_EQ (playhead.loopLengthsInSamples[(size_t) c.loopLength], (double) c.expectedSamples);
}

// A whole note lasts 240 / tempo seconds, so 120 bpm at 48000 Hz gives 2 * 48000 = 96000 samples,
// and index 0 gives a sixteenth of that, 6000. In the last case a whole note is 2400 * 192000 =
// 460800000 samples, and 128 of them make 58982400000.
INSTANTIATE_TEST_SUITE_P (Table, PlayheadNoteLengths, ::testing::Values (
    NoteLengthCase { 120.0, 48000.0, 0, 6000 },
    NoteLengthCase { 120.0, 48000.0, 4, 96000 },
    NoteLengthCase { 120.0, 48000.0, 6, 384000 },
    NoteLengthCase { 120.0, 48000.0, 11, 12288000 },
    NoteLengthCase { 120.0, 44100.0, 4, 88200 },
    NoteLengthCase { 60.0, 44100.0, 0, 11025 },
    // 128 whole notes at the slowest tempo and a high rate need more than 32 bits.
    NoteLengthCase { 0.1, 192000.0, 11, 58982400000LL }));

TEST (Playhead, StartsWithTheLengthsOfItsInitialTempoAndRate)
{
    ZRPlayhead playhead;
    // Two seconds at 44100 Hz; index 6 below is four times as long.
    EXPECT_DOUBLE_EQ (playhead.wholeNoteInSamples.load(), 88200.0);
    EXPECT_EQ (playhead.getLoopLengthInSamples (6), 352800);
    EXPECT_TRUE (playhead.syncToHost.load());
    EXPECT_FALSE (playhead.playing.load());
    EXPECT_DOUBLE_EQ (playhead.tempo.load(), 120.0);
}

// An index below the table uses the first entry and one above it uses the last, 11, instead of
// reading outside the array.
TEST (Playhead, LoopLengthIndexOutsideTheTableIsClamped)
{
    ZRPlayhead playhead;
    EXPECT_EQ (playhead.getLoopLengthInSamples (-3), playhead.getLoopLengthInSamples (0));
    EXPECT_EQ (playhead.getLoopLengthInSamples (40), playhead.getLoopLengthInSamples (11));
}

//==============================================================================
struct RescaleCase
{
    double newTempo;
    juce::int64 positionBefore, positionAfter;

    friend void PrintTo (const RescaleCase& c, std::ostream* os)
    {
        *os << "to " << c.newTempo << "bpm from " << c.positionBefore;
    }
};

class PlayheadTempoRescale : public ::testing::TestWithParam<RescaleCase>
{
};

TEST_P (PlayheadTempoRescale, TempoChangeKeepsThePlaceInTheLoop)
{
    const auto& c = GetParam();
    ZRPlayhead playhead;
    // Read before the change, because setTempo rebuilds the table.
    const auto lengthBefore = playhead.loopLengthsInSamples[6];
    playhead.samplePosition = c.positionBefore;

    playhead.setTempo (c.newTempo);

    EXPECT_EQ (playhead.samplePosition.load(), c.positionAfter);
    // Length and position scale by the same factor, 120 / new tempo, which is what keeps the place
    // in the loop.
    EXPECT_DOUBLE_EQ (playhead.loopLengthsInSamples[6], lengthBefore * 120.0 / c.newTempo);
}

// At 90 bpm, 1001 * 120 / 90 is 1334.67 and becomes 1334; at 240 bpm, 500.5 becomes 500. The
// fraction is dropped, not rounded.
INSTANTIATE_TEST_SUITE_P (Table, PlayheadTempoRescale, ::testing::Values (
    RescaleCase { 60.0, 1001, 2002 },
    RescaleCase { 90.0, 1001, 1334 },
    RescaleCase { 240.0, 1001, 500 },
    // Positions beyond 32 bits survive the rescale.
    RescaleCase { 60.0, 5000000000LL, 10000000000LL }));

TEST (Playhead, UnchangedOrUnusableTempoChangesNothingAndNotifiesNobody)
{
    // The first value equals the current tempo and the others are zero, negative or not finite.
    // Letting one of those through would spoil the lengths and the position, which are computed by
    // dividing by the tempo.
    const double ignored[] = { 120.0, 0.0, -30.0,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity() };

    for (auto bpm : ignored)
    {
        // A new playhead for each value, so a change caused by one cannot hide behind the next.
        ZRPlayhead playhead;
        RecordingListener listener;
        playhead.listeners.add (&listener);
        playhead.samplePosition = 777;

        playhead.setTempo (bpm);

        EXPECT_DOUBLE_EQ (playhead.tempo.load(), 120.0) << bpm;
        EXPECT_EQ (playhead.samplePosition.load(), 777) << bpm;
        EXPECT_DOUBLE_EQ (playhead.wholeNoteInSamples.load(), 88200.0) << bpm;
        EXPECT_TRUE (listener.tempoCalls.isEmpty()) << bpm;
        playhead.listeners.remove (&listener);
    }
}

TEST (Playhead, TempoChangeOnTheMessageThreadNotifiesAtOnce)
{
    ZRPlayhead playhead;
    RecordingListener listener;
    playhead.listeners.add (&listener);

    playhead.setTempo (90.0);

    ASSERT_EQ (listener.tempoCalls.size(), 1);
    EXPECT_DOUBLE_EQ (listener.tempoCalls[0], 90.0);
    playhead.listeners.remove (&listener);
}

TEST (Playhead, TempoChangeOffTheMessageThreadReachesListenersLaterWithTheCurrentTempo)
{
    ZRPlayhead playhead;
    RecordingListener listener;
    playhead.listeners.add (&listener);

    std::thread audio ([&] { playhead.setTempo (90.0); });
    audio.join();

    // The setter has returned on the other thread, but its notification still waits for the
    // message queue, which has not run yet.
    EXPECT_TRUE (listener.tempoCalls.isEmpty());
    // This change notifies at once, giving the first call. The waiting notification then reads the
    // tempo when it is delivered, so it also reports 100 and the 90 is never seen.
    playhead.setTempo (100.0);
    lumenfold::test::drainMessageQueueUntil ([&] { return listener.tempoCalls.size() >= 2; });

    ASSERT_EQ (listener.tempoCalls.size(), 2);
    EXPECT_DOUBLE_EQ (listener.tempoCalls[0], 100.0);
    EXPECT_DOUBLE_EQ (listener.tempoCalls[1], 100.0);
    playhead.listeners.remove (&listener);
}

TEST (Playhead, ChangesFromTheAudioThreadAllocateNothingAndReachListenersWithTheCurrentValues)
{
    // The block follows the host's tempo, play and sync from the audio thread.
    ZRPlayhead playhead;
    RecordingListener listener;
    playhead.listeners.add (&listener);

    // Once on this thread first: the first change builds what the later ones reuse.
    playhead.setTempo (100.0);
    playhead.setPlaying (true, false);
    playhead.setSyncToHost (false);
    // Empties the recorded calls but keeps the object at the same address, so it stays registered.
    listener = {};

    // Starts at -1, so a thread that never stored its count cannot pass as having allocated
    // nothing.
    std::int64_t allocations = -1;

    std::thread audio ([&]
                       {
                           // Created inside the thread, so the cost of starting the thread is not
                           // counted.
                           lumenfold::test::ScopedAllocationCounter counter;
                           playhead.setTempo (90.0);
                           playhead.setPlaying (false, true);
                           playhead.setSyncToHost (true);
                           // A second tempo change before the queue runs: the two must merge into
                           // one call that carries 95.
                           playhead.setTempo (95.0);
                           allocations = counter.getCount(); });
    audio.join();

    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (listener.tempoCalls.isEmpty());

    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([&]
                                                       { return !listener.tempoCalls.isEmpty() && !listener.playCalls.isEmpty() && !listener.syncCalls.isEmpty(); }));
    // Runs whatever is still queued, so that a surplus call would show up in the exact comparisons
    // below.
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (listener.tempoCalls, juce::Array<double> ({95.0}));
    EXPECT_EQ (listener.playCalls, juce::Array<bool> ({false}));
    EXPECT_EQ (listener.syncCalls, juce::Array<bool> ({true}));
    playhead.listeners.remove (&listener);
}

TEST (Playhead, StandaloneTransportTempoFollowsTheTempo)
{
    const lumenfold::test::ScopedStandaloneMode standalone;
    ZRPlayhead playhead;
    playhead.setTempo (75.0);
    EXPECT_DOUBLE_EQ (playhead.transportTempo.load(), 75.0);
}

TEST (Playhead, PluginTransportTempoIsLeftToTheHost)
{
    ZRPlayhead playhead;
    playhead.setTempo (75.0);
    // Stays at its initial value, although the playhead's own tempo is now 75; in standalone mode
    // the same call moves both.
    EXPECT_DOUBLE_EQ (playhead.transportTempo.load(), 120.0);
}

//==============================================================================
struct PlayingCase
{
    bool wasPlaying, play, reset;
    juce::int64 expectedPosition;

    friend void PrintTo (const PlayingCase& c, std::ostream* os)
    {
        *os << "was " << c.wasPlaying << " play " << c.play << " reset " << c.reset;
    }
};

class PlayheadSetPlaying : public ::testing::TestWithParam<PlayingCase>
{
};

TEST_P (PlayheadSetPlaying, RewindsOnlyWhenAskedAndAlwaysNotifies)
{
    const auto& c = GetParam();
    ZRPlayhead playhead;
    RecordingListener listener;
    playhead.listeners.add (&listener);
    // Written directly rather than through the setter, so the listener hears nothing before the
    // call under test.
    playhead.playing = c.wasPlaying;
    playhead.samplePosition = 500;

    playhead.setPlaying (c.play, c.reset);

    EXPECT_EQ (playhead.samplePosition.load(), c.expectedPosition);
    EXPECT_EQ (playhead.playing.load(), c.play);
    // One call is expected even when the state stays the same, as in the case that was playing and
    // is told to play.
    ASSERT_EQ (listener.playCalls.size(), 1);
    EXPECT_EQ (listener.playCalls[0], c.play);
    playhead.listeners.remove (&listener);
}

// Reset alone decides the position: it goes to 0 when stopping too, and stays at 500 when playback
// is started without a reset.
INSTANTIATE_TEST_SUITE_P (Table, PlayheadSetPlaying, ::testing::Values (
    PlayingCase { true, true, true, 0 },
    PlayingCase { false, true, true, 0 },
    PlayingCase { true, false, true, 0 },
    PlayingCase { false, false, false, 500 },
    PlayingCase { true, true, false, 500 }));

//==============================================================================
TEST (Playhead, PluginSyncFlagFollowsTheEngineSwitch)
{
    ZRPlayhead playhead;
    RecordingListener listener;
    playhead.listeners.add (&listener);

    // Sync starts on, so the first call is a change, the repeat is not, and the third is one
    // again. That makes two notifications for three calls, unlike setPlaying, which notifies even
    // without a change.
    playhead.setSyncToHost (false);
    playhead.setSyncToHost (false);
    playhead.setSyncToHost (true);

    EXPECT_TRUE (playhead.syncToHost.load());
    ASSERT_EQ (listener.syncCalls.size(), 2);
    EXPECT_FALSE (listener.syncCalls[0]);
    EXPECT_TRUE (listener.syncCalls[1]);
    playhead.listeners.remove (&listener);
}

TEST (Playhead, StandaloneSyncFlagStaysOn)
{
    const lumenfold::test::ScopedStandaloneMode standalone;
    ZRPlayhead playhead;
    RecordingListener listener;
    playhead.listeners.add (&listener);

    // Turning sync off has no effect in standalone mode, so there is no change to report either.
    playhead.setSyncToHost (false);

    EXPECT_TRUE (playhead.syncToHost.load());
    EXPECT_TRUE (listener.syncCalls.isEmpty());
    playhead.listeners.remove (&listener);
}

TEST (Playhead, TransportSettersIgnoreUnusableTempos)
{
    ZRPlayhead playhead;
    playhead.setTransportTempo (0.0);
    playhead.setTransportTempo (std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ (playhead.transportTempo.load(), 120.0);

    // A usable tempo is still accepted after the rejected ones.
    playhead.setTransportTempo (133.0);
    playhead.setTransportRunning (true);
    EXPECT_DOUBLE_EQ (playhead.transportTempo.load(), 133.0);
    EXPECT_TRUE (playhead.transportRunning.load());
}

TEST (Playhead, SampleRateChangeRebuildsLengthsWithoutMovingThePosition)
{
    ZRPlayhead playhead;
    // Unlike a tempo change, a new sample rate does not rescale the position; only the lengths
    // follow, here 2 seconds * 96000 = 192000.
    playhead.samplePosition = 4321;
    playhead.setSampleRate (96000.0);
    EXPECT_EQ (playhead.samplePosition.load(), 4321);
    EXPECT_DOUBLE_EQ (playhead.wholeNoteInSamples.load(), 192000.0);

    // A rate of zero would make the lengths zero, so it is ignored and the previous rate stays.
    playhead.setSampleRate (0.0);
    EXPECT_DOUBLE_EQ (playhead.sampleRate.load(), 96000.0);
}
} // namespace
