#pragma once

#include <JuceHeader.h>

class ZRLumenfoldModel;

//==============================================================================
/**
    Ends at once every note a model's note engine sounds, for a host that stops
    running the engine without stopping play (its bypass switch).

    Whatever the engine played since play last started gets a note-off on every
    channel at the start of the block, as a stop gives it; of the events the
    engine had put off for later blocks, the note-offs and controllers go out at
    once and the note-ons are dropped. The notes' countdowns and a pending
    all-notes-off burst are cleared, so when the engine runs again nothing of
    the old notes follows.

    Audio thread only, where the note engine runs; allocates nothing while the
    buffer has room.
*/
class ZREngineNoteCut
{
public:
    explicit ZREngineNoteCut (ZRLumenfoldModel& modelToUse) noexcept : model (modelToUse) {}

    /** Adds the note-offs to midi at offset 0; numSamples is the block's length. */
    void endEverySoundingNote (juce::MidiBuffer& midi, int numSamples) noexcept;

private:
    ZRLumenfoldModel& model;
};
