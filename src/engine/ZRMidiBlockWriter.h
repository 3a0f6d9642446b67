#pragma once

#include <JuceHeader.h>

#include <array>

//==============================================================================
/**
    Writes the note engine's MIDI into the audio block's buffer at exact sample
    offsets.

    The engine may place events at or beyond the end of the block: in keyboard
    mode everything is shifted by the offset of the last incoming event, the
    note-offs of a stop come one sample after it and an all-notes-off burst takes
    sixteen samples. Such events are kept and written into the following block
    (or blocks) at the same distance in time, so a host never receives an offset
    outside its block and nothing is lost or reordered: carried events come before
    new events at the same offset, because they were made first.

    A note-off that ends a sounding note (its length ran out, or play stopped) is
    never placed before that note's latest note-on: when the note-on was shifted
    further than the note-off, the note-off waits for it, so no note is left
    hanging by a note-off that arrives first.

    Channels are limited to 1..16, notes to 0..127 and velocities to 1..127.

    The carried events live in buffers reserved at construction, so writing
    allocates only when a block carries more than that (then nothing is lost
    either). The block's own buffer is the caller's; reserve it in prepareToPlay.

    Audio thread only.
*/
class ZRMidiBlockWriter
{
public:
    /** Reserves room for carrying reservedEvents events. */
    explicit ZRMidiBlockWriter (int reservedEvents = 4096);

    //==============================================================================
    /** Starts writing a block of numSamples (1 or more) into buffer: first the
        carried events that now fall inside it. */
    void beginBlock (juce::MidiBuffer& buffer, int numSamples) noexcept;

    /** Ends the block; the next one starts numSamples later. */
    void endBlock() noexcept;

    //==============================================================================
    /** Note-on at offset (samples from the start of the block, 0 or more). */
    void noteOn (int channel, int note, int velocity, juce::int64 offset) noexcept;

    /** Note-off at offset, exactly where it is asked for. */
    void noteOff (int channel, int note, juce::int64 offset) noexcept;

    /** Note-off that ends a sounding note: at offset, or at the note's latest
        note-on on that channel when that comes later. */
    void endingNoteOff (int channel, int note, juce::int64 offset) noexcept;

    /** All notes off (controller 123, value 0) at offset. */
    void allNotesOff (int channel, juce::int64 offset) noexcept;

    //==============================================================================
    /** True while events wait for a later block. */
    bool hasCarriedEvents() const noexcept { return !carried.isEmpty(); }

    /** The events waiting for later blocks, offsets counted from the start of the
        next block. */
    const juce::MidiBuffer& getCarriedEvents() const noexcept { return carried; }

    /** Forgets the carried events and the note-on times (when playback is prepared
        afresh). */
    void reset() noexcept;

private:
    //==============================================================================
    void write (juce::uint8 status, int data1, int data2, juce::int64 offset) noexcept;

    static int limitChannel (int channel) noexcept { return juce::jlimit (1, 16, channel); }
    static int limitNote (int note) noexcept { return juce::jlimit (0, 127, note); }

    juce::MidiBuffer* block = nullptr;
    juce::int64 blockLength = 0;

    /** Time of the current block's first sample, counted since construction. */
    juce::int64 blockStart = 0;

    juce::MidiBuffer carried, spare;

    /** Time of the latest note-on of each note and channel (channel 1 at 0). */
    std::array<std::array<juce::int64, 16>, 128> latestNoteOn;

    JUCE_DECLARE_NON_COPYABLE (ZRMidiBlockWriter)
};
