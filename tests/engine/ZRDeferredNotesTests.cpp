// Incoming notes kept while another thread holds the engine's lock: however
// many arrive, the block neither waits nor allocates, and once the engine is
// free the notes leave it as if each had been played.

#include "AllocationCounter.h"
#include "LockHolder.h"
#include "NoteEngineRig.h"
#include "TestHelpers.h"

#include "engine/ZRDeferredNotes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace lumenfold::test;

namespace
{
using NoteRun = std::vector<juce::MidiMessage>;

enum class InputMode
{
    keyboardOff,
    keyboardOn,
    inputNotes
};

void setMode (ZRLumenfoldModel& model, InputMode mode)
{
    if (mode == InputMode::keyboardOn)
        model.setKeyboardModeActive (true, false);
    else if (mode == InputMode::inputNotes)
        model.setUseInputNotes (true, false);
}

/** A long run of presses and releases of keys 40 to 89 (a few note-ons of
    velocity 0 among the releases), from a fixed seed. */
NoteRun randomRun (int seed, int length)
{
    juce::Random random (seed);
    NoteRun run;

    for (int i = 0; i < length; ++i)
    {
        const auto key = 40 + random.nextInt (50);

        if (random.nextBool())
            run.push_back (juce::MidiMessage::noteOn (1, key, (juce::uint8) (1 + random.nextInt (127))));
        else if (random.nextInt (8) == 0)
            run.push_back (juce::MidiMessage::noteOn (1, key, (juce::uint8) 0));
        else
            run.push_back (juce::MidiMessage::noteOff (1, key));
    }

    return run;
}

std::vector<std::pair<int, juce::MidiMessage>> atStart (NoteRun::const_iterator from, NoteRun::const_iterator to)
{
    std::vector<std::pair<int, juce::MidiMessage>> input;

    for (auto it = from; it != to; ++it)
        input.push_back ({0, *it});

    return input;
}

/** What the input leaves of the engine. */
struct InputOutcome
{
    int minNote, inputNote, inputVelocity;
    bool play;
    std::vector<int> held, intervals;

    bool operator== (const InputOutcome& o) const
    {
        return minNote == o.minNote && inputNote == o.inputNote && inputVelocity == o.inputVelocity && play == o.play
               && held == o.held && intervals == o.intervals;
    }
};

std::ostream& operator<< (std::ostream& s, const InputOutcome& o)
{
    s << "min " << o.minNote << ", input " << o.inputNote << " at velocity " << o.inputVelocity << ", play " << o.play << ", held";

    for (auto k : o.held)
        s << " " << k;

    return s;
}

InputOutcome outcomeOf (ZRLumenfoldModel& model)
{
    const juce::ScopedLock sl (model.getLock());
    const auto& held = model.getHeldInputNotes();
    const auto& intervals = model.getHeldInputIntervals();
    return {model.getMinNote(), model.getInputNote(), model.getInputVelocity(), model.getPlay(),
            std::vector<int> (held.begin(), held.end()), std::vector<int> (intervals.begin(), intervals.end())};
}

struct ShrinkCase
{
    const char* description;
    InputMode mode;
    int seed;
};

class DeferredNotesShrink : public ::testing::TestWithParam<ShrinkCase>
{
};

TEST_P (DeferredNotesShrink, ARunTooLongToKeepLeavesTheEngineAsPlayingEveryNoteWould)
{
    const auto& param = GetParam();
    const auto run = randomRun (param.seed, 6000);

    // Keys already held when the run begins, which the run may release.
    const NoteRun before{juce::MidiMessage::noteOn (1, 52, (juce::uint8) 70), juce::MidiMessage::noteOn (1, 47, (juce::uint8) 80)};

    NoteEngineRig played, kept;

    for (auto* rig : {&played, &kept})
    {
        setMode (rig->model, param.mode);
        rig->block (64, atStart (before.begin(), before.end()));
    }

    played.block (64, atStart (run.begin(), run.end()));
    const auto lowEndBefore = kept.model.getMinNote();

    {
        // Blocks of 200 notes while the engine is busy: the store fills and is
        // shrunk several times over.
        LockHolder holder (kept.model.getLock());

        for (size_t i = 0; i < run.size(); i += 200)
            kept.block (64, atStart (run.begin() + (long) i, run.begin() + (long) juce::jmin (run.size(), i + 200)));

        EXPECT_EQ (kept.model.getMinNote(), lowEndBefore) << "nothing was played while the engine was busy";
        holder.release();
        EXPECT_FALSE (holder.gaveUp());
    }

    kept.block (64);

    EXPECT_EQ (outcomeOf (kept.model), outcomeOf (played.model));
}

INSTANTIATE_TEST_SUITE_P (Modes, DeferredNotesShrink,
                          ::testing::Values (ShrinkCase{"keyboard mode off", InputMode::keyboardOff, 11},
                                             ShrinkCase{"keyboard mode on", InputMode::keyboardOn, 12},
                                             ShrinkCase{"keyboard mode on, other seed", InputMode::keyboardOn, 13},
                                             ShrinkCase{"input notes", InputMode::inputNotes, 14},
                                             ShrinkCase{"input notes, other seed", InputMode::inputNotes, 15},
                                             ShrinkCase{"input notes, third seed", InputMode::inputNotes, 16}),
                          [] (const auto& info)
                          { return "Case" + std::to_string (info.index); });

//==============================================================================
TEST (DeferredNotes, AShrunkRunHoldsEachKeysReleaseAndLastPressInTheOrderOfPressing)
{
    ZRDeferredNotes notes;
    juce::MidiBuffer run;

    // 67 pressed, then 60 pressed twice (it keeps its first place), 64 pressed
    // and released, 62 released: the store then holds far more than fits.
    for (int i = 0; i < 1000; ++i)
    {
        run.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 10), 0);
        run.addEvent (juce::MidiMessage::noteOff (1, 64), 0);
    }

    run.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 90), 0);
    run.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 91), 0);
    run.addEvent (juce::MidiMessage::noteOff (1, 62), 0);
    run.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 92), 0);
    run.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);

    notes.keep (run);

    std::vector<std::vector<int>> kept;

    for (const auto event : notes.getNotes())
        kept.push_back ({event.data[0], event.data[1], event.data[2], event.samplePosition});

    const std::vector<std::vector<int>> expected{
        {0x80, 62, 0, 0}, {0x80, 64, 0, 0}, // the releases, by key
        {0x90, 67, 90, 0},
        {0x90, 60, 92, 0} // the keys held, in the order of pressing
    };

    EXPECT_EQ (kept, expected);
}

TEST (DeferredNotes, NotesThatFitAreKeptAsTheyCameWithoutOtherEvents)
{
    ZRDeferredNotes notes;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 10), 5);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 6);
    midi.addEvent (juce::MidiMessage::noteOff (1, 64), 7);
    midi.addEvent (juce::MidiMessage::noteOff (1, 64), 8);

    notes.keep (midi);

    std::vector<std::vector<int>> kept;

    for (const auto event : notes.getNotes())
        kept.push_back ({event.data[0], event.data[1], event.samplePosition});

    const std::vector<std::vector<int>> expected{{0x90, 64, 0}, {0x80, 64, 0}, {0x80, 64, 0}};
    EXPECT_EQ (kept, expected);
}

//==============================================================================
TEST (DeferredNotes, BlocksWithTheEngineBusyGoOnWithoutAllocatingHoweverMuchInputWaits)
{
    NoteEngineRig rig;
    auto& model = rig.model;

    // Each block brings 300 key presses and releases, ending on a higher key:
    // after a few blocks the waiting input has long run out of room.
    constexpr int numBlocks = 12;
    std::vector<juce::MidiBuffer> inputs (numBlocks);

    for (int b = 0; b < numBlocks; ++b)
    {
        for (int i = 0; i < 150; ++i)
        {
            inputs[(size_t) b].addEvent (juce::MidiMessage::noteOn (1, 40 + i % 20, (juce::uint8) 90), i);
            inputs[(size_t) b].addEvent (juce::MidiMessage::noteOff (1, 40 + i % 20), i);
        }

        inputs[(size_t) b].addEvent (juce::MidiMessage::noteOn (1, 61 + b, (juce::uint8) 90), 300);
    }

    juce::MidiBuffer midi;
    midi.ensureSize (64 * 1024);
    std::vector<float> samples (512);
    float* channels[] = {samples.data()};
    juce::AudioBuffer<float> audio (channels, 1, 512);

    LockHolder holder (model.getLock());
    std::int64_t allocations = -1;

    runOnAudioThread ([&]
                      {
                          ScopedAllocationCounter counter;

                          for (const auto& input : inputs)
                          {
                              midi.clear();
                              midi.addEvents (input, 0, -1, 0);
                              model.processBlock (audio, midi);
                          }

                          allocations = counter.getCount(); });

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (model.getMinNote(), 60) << "nothing played while the engine was busy";

    holder.release();
    EXPECT_FALSE (holder.gaveUp()) << "a block waited for the engine";

    rig.block (512);

    // All of it counts: the last key pressed is the last block's.
    EXPECT_EQ (model.getMinNote(), 61 + numBlocks - 1);
}
} // namespace
