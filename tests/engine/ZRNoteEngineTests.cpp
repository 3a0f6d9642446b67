#include "NoteEngineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace lumenfold::test;
using E = MidiEvent;

namespace
{
/** 48 kHz at 999 beats per minute: the loop "1/16" is 720 samples, the bars
    stand 90 samples apart and sixteen steps 45 samples apart. */
constexpr double shortLoopTempo = 999.0;
constexpr juce::int64 shortLoop = 720;

std::unique_ptr<NoteEngineRig> makeShortLoopRig()
{
    return std::make_unique<NoteEngineRig> (48000.0, shortLoopTempo, loopLength1_16);
}

/** The note-off and note-on of one firing. */
void addFiring (Transcript& t, juce::int64 time, int channel, int note, int velocity)
{
    t.push_back (E::noteOff (time, channel, note));
    t.push_back (E::noteOn (time, channel, note, velocity));
}

Transcript noteOnsOf (const Transcript& t)
{
    Transcript result;

    for (const auto& e : t)
        if ((e.status & 0xf0) == 0x90)
            result.push_back (e);

    return result;
}
} // namespace

//==============================================================================
TEST (NoteEngine, DefaultsFireEachStepWhenTheCounterReachesItsSpacing)
{
    // The defaults: 48 kHz, 120 beats per minute, loop "4" = 384000 samples, 16 steps
    // a sixteenth of the loop apart, bar 1 on channel 1, notes of 0.1 s = 4800
    // samples, random velocity 50..99.
    NoteEngineRig rig;
    ASSERT_EQ (rig.model.getLoopLengthInSamples(), 384000);

    rig.model.setPlay (true);
    rig.runUntil (384000 + 24000 + 1, 480);

    // Step i fires at i x 24000 with its note-off first; its note ends at the start
    // of the block that holds sample i x 24000 + 4799, which is i x 24000 + 4320.
    // One pass lasts exactly the loop: step 0 and 1 fire again at 384000 and 408000.
    Transcript expected;

    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < 16; ++i)
        {
            const juce::int64 t = pass * 384000 + i * 24000;

            if (t > 408000)
                break;

            addFiring (expected, t, 1, rig.noteOf (i), -1);

            if (t + 4320 < rig.now)
                expected.push_back (E::noteOff (t + 4320, 1, rig.noteOf (i)));
        }
    }

    ASSERT_EQ (rig.transcript.size(), expected.size());

    for (size_t k = 0; k < expected.size(); ++k)
    {
        const auto& got = rig.transcript[k];

        if (expected[k].data2 == -1)
        {
            EXPECT_EQ (got.time, expected[k].time) << k;
            EXPECT_EQ (got.status, expected[k].status) << k;
            EXPECT_EQ (got.data1, expected[k].data1) << k;
            EXPECT_GE (got.data2, 50) << k;
            EXPECT_LE (got.data2, 99) << k;
        }
        else
        {
            EXPECT_EQ (got, expected[k]) << k;
        }
    }
}

//==============================================================================
TEST (NoteEngine, BarWindowsAtANonZeroSpeedOffsetAndTheLowerBarWins)
{
    struct Case
    {
        const char* name;
        std::vector<int> bars;
        juce::int64 start;
        float speedFactor;
        std::vector<std::pair<juce::int64, int>> firings; // time, bar
    };

    // Bars stand at 90 k; a window runs from 100 before a bar to 99 after it, bar 0's
    // from 0 only.
    const Case cases[] = {
        {"starts inside bars 3 and 4: bar 3; re-enters 100 before bar 3", {3, 4}, 300, 1.0f, {{0, 3}, {590, 3}}},
        {"bar 0's window does not reach back over the loop's end", {0}, 650, 1.0f, {{70, 0}}},
        {"enters 100 samples before the bar", {2}, 0, 1.0f, {{80, 2}}},
        {"passes from bar 4's window into bar 5's: fires once", {4, 5}, 0, 2.0f, {{130, 4}, {490, 4}}},
        {"inside bars 1 and 2: bar 1", {1, 2}, 150, 1.0f, {{0, 1}, {570, 1}}},
    };

    for (const auto& c : cases)
    {
        auto rig = makeShortLoopRig();
        auto& model = rig->model;

        rig->useFixedVelocity (100);
        model.setNumOfSteps (1, false);
        model.setSpeedOffset (0.25f, false);

        for (int bar = 0; bar < 8; ++bar)
        {
            model.setTriggerBarActive ((unsigned char) bar, std::find (c.bars.begin(), c.bars.end(), bar) != c.bars.end(), false);
            rig->manager.setMidiChannelForTriggerBar (bar, bar + 1);
        }

        rig->flush();
        rig->placeStep (0, c.start, c.speedFactor);

        model.setPlay (true);
        rig->run (shortLoop, 32);

        Transcript expected;

        for (const auto& [time, bar] : c.firings)
            addFiring (expected, time, bar + 1, rig->noteOf (0), 100);

        EXPECT_EQ (rig->transcript, expected) << c.name;
    }
}

//==============================================================================
TEST (NoteEngine, AStepThatMayNotSoundWritesOnlyItsNoteOffAndDrawsAgain)
{
    // One step on bar 0 at speed 1 fires at 0, 720, 1440, ...
    {
        auto rig = makeShortLoopRig();
        rig->useFixedVelocity (100);
        rig->model.setNumOfSteps (1, false);
        rig->model.getStep (0).active = false;

        rig->model.setPlay (true);
        rig->run (3 * shortLoop, 64);

        const auto n = rig->noteOf (0);
        const Transcript expected{E::noteOff (0, 1, n), E::noteOff (720, 1, n), E::noteOff (1440, 1, n)};
        EXPECT_EQ (rig->transcript, expected);
    }

    {
        auto rig = makeShortLoopRig();
        auto& step = rig->model.getStep (0);
        rig->useFixedVelocity (100);
        rig->model.setNumOfSteps (1, false);

        // The first firing sounds (nothing was drawn yet); leaving the bar draws
        // with probability 0, so the next firing is silent...
        step.probability = 0;
        rig->model.setPlay (true);
        rig->runUntil (720 + 1, 1);
        EXPECT_FALSE (step.willPlay.load());

        // ...and leaving the bar after that silent firing draws again, now with 100.
        step.probability = 100;
        rig->runUntil (1440 + 1, 1);
        EXPECT_TRUE (step.willPlay.load());

        const auto n = rig->noteOf (0);
        Transcript expected;
        addFiring (expected, 0, 1, n, 100);
        expected.push_back (E::noteOff (720, 1, n));
        addFiring (expected, 1440, 1, n, 100);
        EXPECT_EQ (rig->transcript, expected);
    }
}

//==============================================================================
TEST (NoteEngine, NoteLengthsShorterEqualOrLongerThanTheBlock)
{
    struct Case
    {
        const char* name;
        double divider;      // note length = 720 / divider, rounded up
        juce::int64 start;   // 0 fires at sample 0, 710 at sample 10
        juce::int64 noteOff; // blocks of 64 samples
    };

    const Case cases[] = {
        {"32 samples from the block's first sample: lengthened to the block, ends in it after its note-on", 22.5, 0, 0},
        {"32 samples from sample 10: lengthened, so it does not end before it starts", 22.5, 710, 64},
        {"exactly a block from its first sample: ends in the same block, after its note-on", 11.25, 0, 0},
        {"exactly a block from sample 10", 11.25, 710, 64},
        {"96 samples", 7.5, 0, 64},
        {"480 samples from sample 10 end in the block holding sample 489", 1.5, 710, 448},
    };

    for (const auto& c : cases)
    {
        auto rig = makeShortLoopRig();
        rig->useFixedVelocity (100);
        rig->model.setNumOfSteps (1, false);
        rig->model.setQuantizeNoteDurationActive (true, false);
        rig->model.setQuantizedNoteDuration (c.divider, false);
        rig->flush();
        rig->placeStep (0, c.start);

        rig->model.setPlay (true);
        rig->run (640, 64);

        const auto n = rig->noteOf (0);
        const auto on = c.start == 0 ? 0 : 10;
        Transcript expected;
        addFiring (expected, on, 1, n, 100);
        expected.push_back (E::noteOff (c.noteOff, 1, n));

        EXPECT_EQ (rig->transcript, expected) << c.name;
        EXPECT_FALSE (rig->model.isNoteOn (n)) << c.name;
        EXPECT_FALSE (rig->model.isPlayedNote (n)) << c.name;
    }
}

//==============================================================================
TEST (NoteEngine, StopSilencesEveryPlayedNoteOnAllChannelsThenBurstsAndPausesSixteenSamples)
{
    auto rig = makeShortLoopRig();
    auto& model = rig->model;
    rig->useFixedVelocity (100);
    model.setNumOfSteps (2, false);
    rig->manager.setMidiChannelForTriggerBar (0, 3);
    rig->flush();

    // Steps 0 and 1 fire at 0 and 45 on channel 3.
    model.setPlay (true);
    rig->runUntil (64, 8);
    ASSERT_TRUE (model.isNoteOn (rig->noteOf (0)));

    // Stopped at 64: note-offs on every channel one sample later for both notes, in
    // ascending order, and the burst from 64 to 79, past the end of this block.
    model.setPlay (false);
    rig->runUntil (72, 8);
    EXPECT_FALSE (model.isNoteOn (rig->noteOf (0)));
    EXPECT_FALSE (model.isPlayedNote (rig->noteOf (1)));

    // Started again at 72: samples 65 to 80 are not processed, so step 0 fires at 81
    // instead of 72, and step 1 at 126.
    model.setPlay (true);
    rig->runUntil (136, 8);

    const auto n0 = rig->noteOf (0), n1 = rig->noteOf (1);
    ASSERT_LT (n0, n1);

    Transcript expected;
    addFiring (expected, 0, 3, n0, 100);
    addFiring (expected, 45, 3, n1, 100);
    expected.push_back (E::allNotesOff (64, 1));

    for (const auto note : {n0, n1})
        for (int channel = 1; channel <= 16; ++channel)
            expected.push_back (E::noteOff (65, channel, note));

    for (int channel = 2; channel <= 16; ++channel)
        expected.push_back (E::allNotesOff (64 + channel - 1, channel));

    addFiring (expected, 81, 3, n0, 100);
    addFiring (expected, 126, 3, n1, 100);

    EXPECT_EQ (rig->transcript, expected);
    EXPECT_TRUE (notesLeftSounding (between (rig->transcript, 0, 81)).empty());
}

TEST (NoteEngine, ARequestWithPlayOffSendsOnlyTheBurst)
{
    auto rig = makeShortLoopRig();
    rig->model.requestAllNotesOff();
    rig->run (64, 32);

    Transcript expected;

    for (int channel = 1; channel <= 16; ++channel)
        expected.push_back (E::allNotesOff (channel - 1, channel));

    EXPECT_EQ (rig->transcript, expected);
    EXPECT_FALSE (rig->model.getAllNotesOffRequest());
}

TEST (NoteEngine, ARequestWhilePlayingHoldsTheStepsForSixteenSamples)
{
    for (const int blockSize : {1, 8, 64})
    {
        auto rig = makeShortLoopRig();
        rig->useFixedVelocity (100);
        rig->model.setNumOfSteps (1, false);
        rig->placeStep (0, 715); // fires when the counter reaches 5

        rig->model.setPlay (true);
        rig->model.requestAllNotesOff();
        rig->run (64, blockSize);

        // The counter advances at the burst's own sample, then stands still for 16.
        Transcript expected;

        for (int channel = 1; channel <= 16; ++channel)
            expected.push_back (E::allNotesOff (channel - 1, channel));

        addFiring (expected, 21, 1, rig->noteOf (0), 100);
        std::stable_sort (expected.begin(), expected.end(), [] (const E& a, const E& b)
                          { return a.time < b.time; });

        EXPECT_EQ (rig->transcript, expected) << blockSize;
    }
}

//==============================================================================
TEST (NoteEngine, KeyboardModeStopsOnlyWhenTheLastKeyPressedIsReleased)
{
    auto rig = makeShortLoopRig();
    auto& model = rig->model;
    rig->useFixedVelocity (100);
    model.setKeyboardModeActive (true, false);
    rig->flush();

    struct Case
    {
        const char* name;
        juce::MidiMessage input;
        bool playing;
    };

    const Case cases[] = {
        {"press 60", juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), true},
        {"press 64", juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), true},
        {"release 60, the first key", juce::MidiMessage::noteOff (1, 60), true},
        {"release 64, the last key pressed", juce::MidiMessage::noteOff (1, 64), false},
    };

    for (const auto& c : cases)
    {
        rig->block (64, {{5, c.input}});
        EXPECT_EQ (model.getPlay(), c.playing) << c.name;
    }

    EXPECT_EQ (model.getMinNote(), 64);
    EXPECT_TRUE (notesLeftSounding (rig->transcript).empty());
}

TEST (NoteEngine, ReleaseAtTheLastSampleOfABlockCarriesTheStopIntoTheNextBlock)
{
    auto rig = makeShortLoopRig();
    auto& model = rig->model;
    rig->useFixedVelocity (100);
    model.setNumOfSteps (1, false);
    model.setKeyboardModeActive (true, false);
    rig->flush();

    rig->block (64, {{0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)}});
    rig->block (64, {{63, juce::MidiMessage::noteOff (1, 60)}});
    rig->block (64);

    // The output starts at the last event's offset, so the stop's note-offs fall at
    // 63 + 0 + 1 = 64: the first sample of the next block. The burst is not shifted.
    Transcript expected;
    addFiring (expected, 0, 1, 60, 100);

    for (int channel = 1; channel <= 16; ++channel)
        expected.push_back (E::allNotesOff (64 + channel - 1, channel));

    for (int channel = 1; channel <= 16; ++channel)
        expected.push_back (E::noteOff (128, channel, 60));

    EXPECT_EQ (rig->transcript, expected);
    EXPECT_TRUE (notesLeftSounding (rig->transcript).empty());
}

TEST (NoteEngine, ANoteShiftedPastTheBlockIsNotLeftHangingByAnEarlierStop)
{
    auto rig = makeShortLoopRig();
    auto& model = rig->model;
    rig->useFixedVelocity (100);
    model.setNumOfSteps (1, false);
    model.setKeyboardModeActive (true, false);
    rig->flush();
    rig->placeStep (0, 710); // fires when the counter reaches 10

    // Pressed at 60: the firing at sample 10 is written at 70, in the next block.
    rig->block (64, {{60, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)}});

    // Released at that block's first sample: the stop's note-offs would fall at 65,
    // before the note-on at 70; on the note's own channel it waits for it.
    rig->block (64, {{0, juce::MidiMessage::noteOff (1, 60)}});

    Transcript expected{E::allNotesOff (64, 1)};

    for (int channel = 2; channel <= 16; ++channel)
        expected.push_back (E::noteOff (65, channel, 60));

    for (int channel = 2; channel <= 16; ++channel)
    {
        expected.push_back (E::allNotesOff (64 + channel - 1, channel));

        if (channel == 6)
        {
            addFiring (expected, 70, 1, 60, 100);
            expected.push_back (E::noteOff (70, 1, 60));
        }
    }

    EXPECT_EQ (rig->transcript, expected);
    EXPECT_TRUE (notesLeftSounding (rig->transcript).empty());
}

//==============================================================================
TEST (NoteEngine, HeldInputNotesMakeThePatternAndMoveTheRange)
{
    auto rig = makeShortLoopRig();
    auto& model = rig->model;
    model.setUseInputNotes (true, false);
    ASSERT_TRUE (model.getKeyboardModeActive());
    rig->flush();

    rig->block (64, {{0, juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100)},
                     {1, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)},
                     {2, juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100)}});

    EXPECT_EQ (model.getHeldInputIntervals(), juce::Array<int> ({0, -2, 5}));
    EXPECT_EQ (model.getMinNote(), 62);
    EXPECT_TRUE (model.getPlay());
    EXPECT_EQ (rig->noteOf (0), 62);
    EXPECT_EQ (rig->noteOf (1), 60);
    EXPECT_EQ (rig->noteOf (2), 67);

    rig->block (64, {{0, juce::MidiMessage::noteOff (1, 62)}});

    EXPECT_EQ (model.getHeldInputIntervals(), juce::Array<int> ({0, 7}));
    EXPECT_EQ (model.getMinNote(), 60);
    EXPECT_TRUE (model.getPlay());
    EXPECT_EQ (rig->noteOf (0), 60);
    EXPECT_EQ (rig->noteOf (1), 67);

    // Releasing the rest stops play; the intervals of the last chord held (67 alone)
    // stay.
    rig->block (64, {{0, juce::MidiMessage::noteOff (1, 60)}, {1, juce::MidiMessage::noteOff (1, 67)}});
    EXPECT_FALSE (model.getPlay());
    EXPECT_TRUE (model.getHeldInputNotes().isEmpty());
    EXPECT_EQ (model.getHeldInputIntervals(), juce::Array<int> ({0}));
}

TEST (NoteEngine, OutsideKeyboardModeTheLastNotePlayedMovesTheLowEnd)
{
    auto rig = makeShortLoopRig();
    auto& model = rig->model;

    rig->block (64, {{3, juce::MidiMessage::noteOn (1, 65, (juce::uint8) 100)},
                     {9, juce::MidiMessage::noteOn (1, 70, (juce::uint8) 100)}});
    EXPECT_EQ (model.getMinNote(), 70);
    EXPECT_FALSE (model.getPlay());

    rig->block (64, {{3, juce::MidiMessage::noteOff (1, 70)}});
    rig->block (64);
    EXPECT_EQ (model.getMinNote(), 70);
}

//==============================================================================
TEST (NoteEngine, VelocityComesFromTheRangeOrTheLastNotePlayed)
{
    struct Case
    {
        const char* name;
        bool random;
        int low, high;
        int inputVelocity;                     // note-on (at the low end's key) in the first block; 0 for none
        std::set<int> firstBlock, laterBlocks; // velocities of the note-ons; empty: none
    };

    std::set<int> fiftyTo99;

    for (int v = 50; v < 100; ++v)
        fiftyTo99.insert (v);

    const Case cases[] = {
        {"random 50..100 draws 50..99", true, 50, 100, 0, fiftyTo99, fiftyTo99},
        {"random 64..64 is always 64", true, 64, 64, 0, {64}, {64}},
        {"random 0..1 is always 0: no note-on", true, 0, 1, 0, {}, {}},
        {"fixed: the high end", false, 50, 90, 0, {90}, {90}},
        {"fixed: a note-on's velocity, limited to the range, in its block only", false, 50, 100, 30, {50}, {100}},
        {"fixed: a note-on's velocity in range", false, 50, 100, 77, {77}, {100}},
        {"fixed 0..0: no note-on", false, 0, 0, 0, {}, {}},
    };

    for (const auto& c : cases)
    {
        auto rig = makeShortLoopRig();
        auto& model = rig->model;
        rig->setVelocityRange (c.low, c.high);
        model.setRandomVelocityActive (c.random, false);
        model.setPlay (true);

        // One loop per block: sixteen firings each.
        std::vector<std::pair<int, juce::MidiMessage>> input;

        if (c.inputVelocity > 0)
            input.push_back ({0, juce::MidiMessage::noteOn (1, model.getMinNote(), (juce::uint8) c.inputVelocity)});

        rig->block ((int) shortLoop, input);
        const auto firstEnd = rig->now;

        for (int i = 0; i < 200; ++i)
            rig->block ((int) shortLoop);

        std::set<int> first, later;
        int noteOffs = 0;

        for (const auto& e : rig->transcript)
        {
            if ((e.status & 0xf0) == 0x90)
                (e.time < firstEnd ? first : later).insert (e.data2);
            else if (e.isNoteOff())
                ++noteOffs;
        }

        // Sixteen random draws cannot show a whole range: the first block's velocities
        // must lie in the expected set, and be there at all exactly when it is not empty.
        EXPECT_TRUE (std::includes (c.firstBlock.begin(), c.firstBlock.end(), first.begin(), first.end())) << c.name;
        EXPECT_EQ (first.empty(), c.firstBlock.empty()) << c.name;
        EXPECT_EQ (later, c.laterBlocks) << c.name;
        EXPECT_GE (noteOffs, 201 * 16) << c.name;
    }
}

//==============================================================================
TEST (NoteEngine, ABlockOfNoSamplesConsumesTheInputAndWritesNothing)
{
    auto rig = makeShortLoopRig();
    auto& model = rig->model;
    rig->useFixedVelocity (100);
    model.setPlay (true);
    rig->run (64, 8);
    const auto before = rig->transcript.size();

    // A stop whose burst reaches past its block, then a block of no samples.
    model.setPlay (false);
    rig->block (8);
    const auto afterStop = rig->transcript.size();
    model.requestAllNotesOff();

    rig->block (0, {{0, juce::MidiMessage::noteOn (1, 66, (juce::uint8) 100)}});
    EXPECT_EQ (rig->transcript.size(), afterStop);
    EXPECT_EQ (model.getMinNote(), 66);
    EXPECT_TRUE (model.getAllNotesOffRequest());

    // The burst goes on in the next block where it left off, nothing lost; the new
    // request waits for the samples the first burst covers.
    rig->block (32);
    Transcript expected;

    for (int channel = 9; channel <= 16; ++channel)
        expected.push_back (E::allNotesOff (64 + channel - 1, channel));

    for (int channel = 1; channel <= 16; ++channel)
        expected.push_back (E::allNotesOff (81 + channel - 1, channel));

    EXPECT_EQ (between (rig->transcript, 72, 104), expected);
    EXPECT_GT (afterStop, before);
}

//==============================================================================
TEST (NoteEngine, TheTranscriptDoesNotDependOnTheBlockSize)
{
    // 93.75 beats per minute at 48 kHz: the loop "1" is 122880 samples, sixteen steps
    // stand 7680 samples apart and the bars 15360 apart. 7680 is a multiple of every
    // block size tried, and each note lasts 7681 samples, so each one ends at the
    // start of a block whatever its size: here the transcript may not change at all.
    auto play = [] (int blockSize)
    {
        NoteEngineRig rig (48000.0, 93.75, loopLength1);
        auto& model = rig.model;
        EXPECT_EQ (model.getLoopLengthInSamples(), 122880);

        rig.useFixedVelocity (100);
        model.setQuantizeNoteDurationActive (true, false);
        model.setQuantizedNoteDuration (15.999, false);

        for (int bar = 0; bar < 8; ++bar)
        {
            model.setTriggerBarActive ((unsigned char) bar, true, false);
            rig.manager.setMidiChannelForTriggerBar (bar, bar + 1);
        }

        rig.flush();

        constexpr juce::int64 grid = 7680;
        model.setPlay (true);
        rig.runUntil (24 * grid, blockSize);
        model.setPlay (false);
        rig.runUntil (28 * grid, blockSize);
        rig.manager.setMidiChannelForTriggerBar (2, 9);
        rig.runUntil (32 * grid, blockSize);
        model.setPlay (true);
        rig.runUntil (44 * grid, blockSize);
        model.setPlay (false);
        rig.runUntil (46 * grid, blockSize);

        return rig.transcript;
    };

    const auto reference = play (480);

    EXPECT_GT (noteOnsOf (reference).size(), 200u);
    EXPECT_TRUE (notesLeftSounding (reference).empty());

    for (const int blockSize : {1, 32, 512})
    {
        const auto transcript = play (blockSize);
        ASSERT_EQ (transcript.size(), reference.size()) << blockSize;

        for (size_t k = 0; k < reference.size(); ++k)
            ASSERT_EQ (transcript[k], reference[k]) << "block size " << blockSize << ", event " << k;
    }
}

//==============================================================================
TEST (NoteEngine, AtExactSpeedNoBarIsSkippedOnLoopsBeyondSinglePrecision)
{
    // A loop of 24000015 samples puts bar 7 at 21000013: odd and above 2^24, where
    // single precision has no odd whole numbers.
    constexpr juce::int64 loop = 24000015, bar7 = 21000013;
    ASSERT_NE ((juce::int64) (float) bar7, bar7);

    NoteEngineRig rig;
    auto& model = rig.model;
    rig.useFixedVelocity (100);
    model.setNumOfSteps (1, false);
    model.setTriggerBarActive (0, false, false);
    model.setTriggerBarActive (7, true, false);
    model.setLoopLength (loopLength128, false);
    rig.flush();

    model.setPlay (true);
    rig.playhead.wholeNoteInSamples = (double) loop / 128.0;
    model.updateOffsets();
    ASSERT_EQ (model.getLoopLengthInSamples(), loop);
    ASSERT_EQ (model.getStep (0).startOffset.load(), 0);

    rig.playhead.samplePosition = bar7 - 13;
    rig.run (64, 32);

    Transcript expected;
    addFiring (expected, 13, 1, rig.noteOf (0), 100);
    EXPECT_EQ (rig.transcript, expected);
    EXPECT_EQ (model.getStep (0).position.load(), bar7 + 50);
}

TEST (NoteEngine, AtOtherSpeedsPositionsBeyondThe32BitRangeStayOnTheOrbit)
{
    for (const bool inverted : {false, true})
    {
        auto rig = makeShortLoopRig();
        auto& model = rig->model;
        model.setNumOfSteps (1, false);
        model.setSpeedOffset (0.5f, false);
        model.setInvertDirection (inverted, false);
        rig->placeStep (0, 333, 2.9f);
        model.setPlay (true);

        // The counter crosses 2^31 on the way: its low 32 bits turn negative.
        const juce::int64 first = ((juce::int64) 1 << 31) - 16;
        rig->playhead.samplePosition = first;

        for (juce::int64 c = first; c < first + 32; ++c)
        {
            rig->block (1);

            auto t = (juce::int64) (juce::int32) (juce::uint32) c;
            t = inverted ? -t : t;
            const auto x = (double) ((float) t * 2.9f + 333.0f);
            auto expected = (juce::int64) std::fmod (std::trunc (x), (double) shortLoop);
            expected = expected < 0 ? expected + shortLoop : expected;

            EXPECT_EQ (model.getStep (0).position.load(), expected) << c << (inverted ? " inverted" : "");
        }
    }
}

//==============================================================================
TEST (NoteEngine, RandomOctaveModeChoosesAnAllowedOctaveAndAnnouncesIt)
{
    struct Log : ZRLumenfoldModel::Listener
    {
        std::vector<std::string> events;
        void triggerNoteChanged (int step, int bar) override { events.push_back ("note " + std::to_string (step) + " " + std::to_string (bar)); }
        void triggerBarOctavesChanged() override { events.push_back ("octaves"); }
    };

    auto rig = makeShortLoopRig();
    auto& model = rig->model;
    Log log;
    model.listeners.add (&log);

    rig->useFixedVelocity (100);
    model.setNumOfSteps (2, false);

    {
        const juce::ScopedLock sl (model.getLock());
        auto& allowed = model.getOctaveOptionsAvailableForTrigger()[0];

        for (size_t option = 0; option < allowed.size(); ++option)
            allowed[option] = option == (size_t) octavePlus24;
    }

    model.setToggleRandomOctaveModeActive (0, true, false);
    model.setPlay (true);
    rig->run (64, 64);

    EXPECT_TRUE (log.events.empty());
    model.deliverPendingTriggerNotifications();

    const std::vector<std::string> expected{"octaves", "note 0 0", "octaves", "note 1 0"};
    EXPECT_EQ (log.events, expected);
    EXPECT_EQ (model.getTriggerBarOctave (0), octavePlus24);

    const Transcript ons{E::noteOn (0, 1, rig->noteOf (0) + 24, 100), E::noteOn (45, 1, rig->noteOf (1) + 24, 100)};
    EXPECT_EQ (noteOnsOf (rig->transcript), ons);

    model.listeners.remove (&log);
}
