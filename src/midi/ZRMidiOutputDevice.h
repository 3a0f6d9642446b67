#pragma once

#include <JuceHeader.h>

#include <array>
#include <bitset>

//==============================================================================
/**
    An open MIDI output device.

    Everything sent through it is watched for note-ons and note-offs, so that the
    device can be told to end exactly the notes it is still playing before it is
    closed or switched off: an external instrument keeps a note sounding until it
    hears that note's note-off.

    Not thread-safe: the owner sends from one thread at a time (the MIDI manager
    holds its lock around every send to the device it can reach from the block).
    Destroying the object closes the device, and may take a while.
*/
class ZRMidiOutputDevice
{
public:
    virtual ~ZRMidiOutputDevice() = default;

    /** Sends one message now. */
    void sendMessageNow (const juce::MidiMessage& message);

    /** Sends the buffer's messages now and in buffer order; their sample
        positions are ignored. Allocates nothing here (the device itself may). */
    void sendBlockOfMessagesNow (const juce::MidiBuffer& buffer);

    /** Sends a note-off (velocity 0) for every note this device is still playing,
        on its own channel, then All Notes Off on channels 1 to 16. */
    void endSoundingNotes();

    /** Whether a note-on for this note on this channel (1..16) is still waiting
        for its note-off. */
    bool isNoteSounding (int channel, int note) const noexcept;

    /** The number of notes still waiting for their note-offs. */
    int getNumSoundingNotes() const noexcept;

protected:
    ZRMidiOutputDevice() = default;

    /** The device's own send of one message. */
    virtual void deliverNow (const juce::MidiMessage& message) = 0;

    /** The device's own send of a whole buffer, in buffer order. */
    virtual void deliverBlockNow (const juce::MidiBuffer& buffer) = 0;

private:
    void track (const juce::uint8* data, int numBytes) noexcept;

    std::array<std::bitset<128>, 16> sounding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiOutputDevice)
};
