/*
 * Tracks note events over bypassed blocks and settles them once processing resumes. Bypassed
 * blocks fill two per-channel key tables; the next processed block empties the table of missed
 * releases into the engine's input, while a passed-through key keeps its mark until its next note
 * event. That event decides whether a note-off leaves through passOn.
 */
#include "ZRHostBypass.h"

namespace
{
/** Room for a busy block of input held aside, reserved at construction. */
constexpr size_t heldInputBytes = 16384;

struct Note
{
    enum Kind
    {
        none,
        on,
        off
    };

    Kind kind = none;
    int channel = 0; // 0..15
    int key = 0;
};

// Anything but a note gives kind none with channel and key 0, so callers can index their tables
// before looking at the kind.
Note readNote (const juce::uint8* data, int numBytes) noexcept
{
    if (numBytes < 3)
        return {};

    const auto type = data[0] & 0xf0;
    const auto channel = data[0] & 0x0f;
    const auto key = data[1] & 0x7f;

    // A note-on with velocity 0 is a release in MIDI: the bytes 0x93, 60, 0 come out as off,
    // channel 3, key 60.
    if (type == 0x90 && data[2] != 0)
        return { Note::on, channel, key };

    if (type == 0x80 || type == 0x90)
        return { Note::off, channel, key };

    return {};
}
} // namespace

//==============================================================================
ZRHostBypass::ZRHostBypass()
{
    held.ensureSize (heldInputBytes);
}

bool ZRHostBypass::any (const KeyTable& table) noexcept
{
    for (const auto& channel : table)
        if (channel.any())
            return true;

    return false;
}

//==============================================================================
void ZRHostBypass::noteBypassedInput (const juce::MidiBuffer& input) noexcept
{
    for (const auto metadata : input)
    {
        const auto note = readNote (metadata.data, metadata.numBytes);
        auto& passed = passedThrough[(size_t) note.channel];

        if (note.kind == Note::on)
        {
            passed.set ((size_t) note.key);
        }
        else if (note.kind == Note::off)
        {
            if (passed[(size_t) note.key])
                passed.reset ((size_t) note.key);
            else
                missedReleases[(size_t) note.channel].set ((size_t) note.key);
        }
    }
}

void ZRHostBypass::holdInput (juce::MidiBuffer& midi) noexcept
{
    held.clear();
    // A length of -1 takes events up to the end of the buffer, and the offset of 0 keeps their
    // sample positions.
    held.addEvents (midi, 0, -1, 0);
    midi.clear();
}

void ZRHostBypass::prepareEngineInput (juce::MidiBuffer& midi, juce::MidiBuffer& passOn) noexcept
{
    // The common case costs a look at two tables.
    const auto hasReleases = any (missedReleases);

    // Leaves midi as it is, and held keeps what it had before.
    if (! hasReleases && ! any (passedThrough))
        return;

    holdInput (midi);

    // First, so a key pressed again in this block goes down after it went up.
    if (hasReleases)
    {
        for (int channel = 0; channel < 16; ++channel)
        {
            auto& released = missedReleases[(size_t) channel];

            // The any() test ends the scan once the channel's last marked key is released.
            for (int key = 0; key < 128 && released.any(); ++key)
            {
                if (! released[(size_t) key])
                    continue;

                // JUCE counts channels from 1, the tables from 0.
                midi.addEvent (juce::MidiMessage::noteOff (channel + 1, key), 0);
                released.reset ((size_t) key);
            }
        }
    }

    for (const auto metadata : held)
    {
        const auto note = readNote (metadata.data, metadata.numBytes);
        auto& passed = passedThrough[(size_t) note.channel];

        if (note.kind != Note::none && passed[(size_t) note.key])
        {
            // Cleared for a press as well as a release, so the key's later note-off goes to the
            // engine.
            passed.reset ((size_t) note.key);

            if (note.kind == Note::off)
            {
                passOn.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
                continue;
            }

            // A new press falls through after this: passOn gets the note-off and midi the note-on,
            // both at the same sample position.
            passOn.addEvent (juce::MidiMessage::noteOff (note.channel + 1, note.key), metadata.samplePosition);
        }

        midi.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
    }
}
