#include <gtest/gtest.h>

#include "engine/NoteEngineRig.h"
#include "midi/ZRMidiRecorder.h"

using namespace lumenfold::test;

namespace
{
struct DenseCase
{
    double sampleRate;
    float speedOffset;
    ZRLoopLength loop;
    double tempo = 999.0;
};

/** Events per second the engine writes with every step in use, every bar
    active and the shortest notes. */
int eventsPerSecond (const DenseCase& c)
{
    NoteEngineRig rig (c.sampleRate, c.tempo, c.loop);
    auto& model = rig.model;

    model.setNumOfSteps (82, false);
    model.setSpeedOffset (c.speedOffset, false);
    model.setProbability (100, false);
    model.setQuantizeNoteDurationActive (false, false);
    model.setNotesDurationInSeconds (0.01f, false);
    rig.useFixedVelocity (100);

    for (unsigned char bar = 0; bar < 8; ++bar)
        model.setTriggerBarActive (bar, true, false);

    rig.relayOut();
    rig.flush();
    model.setPlay (true);

    // Short blocks keep the notes short (a note lasts at least a block), so
    // each one ends on its own note-off.
    const auto second = (juce::int64) c.sampleRate;
    rig.run (second / 4, 32);
    const auto before = rig.transcript.size();
    rig.run (second, 32);

    return (int) (rig.transcript.size() - before);
}
} // namespace

TEST (CaptureRingSize, HoldsThirtySecondsOfTheDensestOutputTheEngineMakes)
{
    static_assert (ZRMidiRecorder::captureRingSize >= ZRMidiRecorder::densestEventsPerSecond * 30);

    // The highest tempo on the shortest loops, all steps at one speed or
    // spread up to three times as fast; a slower tempo that puts the bars of
    // the shortest loop just over a firing window apart; and the highest
    // sample rates, where the bars of the shortest loop lie furthest apart.
    const DenseCase cases[] = {
        { 48000.0, 0.0f, loopLength1_16 },         { 48000.0, 0.0f, loopLength1_8 },   { 48000.0, -1.0f, loopLength1_16 },
        { 48000.0, -1.0f, loopLength1_8 },         { 48000.0, -1.0f, loopLength1_4 },  { 48000.0, 1.0f, loopLength1_4 },
        { 44100.0, 0.0f, loopLength1_16 },         { 96000.0, 0.0f, loopLength1_16 },  { 96000.0, -1.0f, loopLength1_8 },
        { 96000.0, -1.0f, loopLength1_16, 880.0 }, { 192000.0, -1.0f, loopLength1_16 }, { 192000.0, 0.0f, loopLength1_16 },
    };

    int densest = 0;

    for (const auto& c : cases)
    {
        const auto rate = eventsPerSecond (c);
        EXPECT_LE (rate, ZRMidiRecorder::densestEventsPerSecond)
            << c.sampleRate << " Hz, " << c.tempo << " bpm, speed offset " << c.speedOffset << ", loop " << (int) c.loop;
        densest = juce::jmax (densest, rate);
    }

    // The bound is the engine's, not one far above anything it does.
    EXPECT_GE (densest, ZRMidiRecorder::densestEventsPerSecond / 2);
}
