#pragma once

#include <JuceHeader.h>

#include <bitset>

#include "ZRDeferredNotes.h"
#include "ZRMidiBlockWriter.h"
#include "ZRNoteOffCountdown.h"
#include "ZRStepScanner.h"

class ZRLumenfoldModel;

//==============================================================================
/**
    The model's note engine: what the processor's audio block runs, once per block
    on the audio thread, through ZRLumenfoldModel::processBlock.

    It reads the model's values and steps, handles the incoming notes through the
    model's setters, and keeps what only the block needs between blocks: the
    steps' scan, the notes' countdowns, the notes played since the last stop, the
    events put off for later blocks and what is left of an all-notes-off burst.

    Everything it keeps is sized at construction, so a block allocates nothing
    while playing with no incoming notes and no edits. It never waits for a lock:
    when another thread holds the model lock, the incoming notes wait for the next
    block. Locks are taken in the model's order, the playhead's change lock first.
*/
class ZRNoteEngine
{
public:
    /** Kept by the model, which it reads and writes; built inside the model's own
        construction, after the model's steps. */
    explicit ZRNoteEngine (ZRLumenfoldModel& owner);

    /** One audio block; see ZRLumenfoldModel::processBlock. */
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi);

    /** True while note (0..127) is among the notes played since play last stopped. */
    bool isPlayedNote (int note) const noexcept;

private:
    //==============================================================================
    /** Ends the sounding notes when the host bypasses the processor, through the
        engine's own stop path. */
    friend class ZREngineNoteCut;

    /** What stays fixed for one block. */
    struct BlockValues
    {
        int numSamples = 0;
        juce::int64 baseOffset = 0; // where sample index 0 lands in the output
        juce::int64 noteLength = 1; // at least one block
        ZRStepScanner::Block orbits;
    };

    void consumeIncomingNotes (juce::MidiBuffer& midi, BlockValues& block);
    void handleIncomingNote (const juce::MidiMessage& message, int offset, BlockValues& block);
    void prepareBlockValues (BlockValues& block) const noexcept;
    void fireStep (int stepIndex, int bar, const BlockValues& block, juce::int64 eventOffset);
    int drawVelocity() noexcept;
    void countDownNotes (const BlockValues& block);
    void endNote (int note, int channel, juce::int64 eventOffset);
    void silencePlayedNotes (juce::int64 eventOffset);
    void sendAllNotesOffBurst (int sampleIndex);

    /** The MIDI channel (as the owner stores it) that bar (0..7) plays on: the one
        thing the engine asks of the model's owner. */
    int midiChannelOfBar (int bar) const;

    //==============================================================================
    ZRLumenfoldModel& model;

    ZRStepScanner stepScanner;
    ZRMidiBlockWriter midiWriter;

    /** One countdown per note and channel, sized at construction. */
    ZRNoteOffCountdown noteOffCountdown;
    std::bitset<128> playedNotes;

    juce::Random velocityRandom;

    /** Incoming notes that arrived while another thread held the model lock. */
    ZRDeferredNotes deferredInput;

    /** Plays the deferred and the new events; the caller holds the callback
        lock and the model lock. */
    void consumeNotesHoldingLocks (juce::MidiBuffer& midi, BlockValues& block);

    /** Samples still to pass over after an all-notes-off burst. */
    int samplesToSkip = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRNoteEngine)
};
