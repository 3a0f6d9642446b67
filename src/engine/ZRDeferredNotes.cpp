#include "ZRDeferredNotes.h"

#include <algorithm>

namespace
{
/** What a MIDI buffer stores of each event besides its bytes: its time and
    its size. */
constexpr int eventHeaderBytes = (int) (sizeof (int32_t) + sizeof (uint16_t));

constexpr int noteBytes = 3;

bool isNoteEvent (const juce::MidiMessageMetadata& event) noexcept
{
    const auto status = event.data[0] & 0xf0;
    return event.numBytes >= noteBytes && (status == 0x80 || status == 0x90);
}

/** A note-on of velocity 0 is a release, as the engine reads it. */
bool isPress (const juce::MidiMessageMetadata& event) noexcept
{
    return (event.data[0] & 0xf0) == 0x90 && event.data[2] != 0;
}
} // namespace

ZRDeferredNotes::ZRDeferredNotes()
{
    notes.ensureSize ((size_t) capacity);
}

void ZRDeferredNotes::keep (const juce::MidiBuffer& midi) noexcept
{
    if (!hasRoomFor (midi))
    {
        shrinkWith (midi);
        return;
    }

    for (const auto event : midi)
        if (isNoteEvent (event))
            notes.addEvent (event.data, noteBytes, 0);
}

bool ZRDeferredNotes::hasRoomFor (const juce::MidiBuffer& midi) const noexcept
{
    auto bytes = notes.data.size();

    for (const auto event : midi)
        if (isNoteEvent (event))
            bytes += eventHeaderBytes + noteBytes;

    return bytes <= capacity;
}

//==============================================================================
void ZRDeferredNotes::shrinkWith (const juce::MidiBuffer& midi) noexcept
{
    lastOfKey.fill (Last::none);
    releasedOfKey.fill (false);
    pressOrderOfKey.fill (-1);
    pressCount = 0;
    lastPressedKey = -1;

    for (const auto event : notes)
        summarise (event);

    for (const auto event : midi)
        if (isNoteEvent (event))
            summarise (event);

    notes.clear();

    // Every key released on the way is released first: a key held before the
    // notes came is let go as the run would, and one pressed again is then
    // pressed anew below, in its place among the keys held.
    for (int key = 0; key < 128; ++key)
        if (releasedOfKey[(size_t) key])
            addNote (0x80, key, 0);

    int numHeld = 0;

    for (int key = 0; key < 128; ++key)
        if (lastOfKey[(size_t) key] == Last::on)
            pressedKeys[(size_t) numHeld++] = (juce::uint8) key;

    std::sort (pressedKeys.begin(), pressedKeys.begin() + numHeld, [this] (juce::uint8 a, juce::uint8 b)
               { return pressOrderOfKey[a] < pressOrderOfKey[b]; });

    for (int i = 0; i < numHeld; ++i)
        addNote (0x90, pressedKeys[(size_t) i], velocityOfKey[pressedKeys[(size_t) i]]);

    if (lastPressedKey < 0)
        return;

    // The last key pressed, with its velocity, is the last press of the run:
    // it is the key the range and a held note follow. Released after, it is
    // released last, which stops play as the run's release did.
    if (lastOfKey[(size_t) lastPressedKey] == Last::off)
    {
        addNote (0x90, lastPressedKey, lastVelocity);
        addNote (0x80, lastPressedKey, 0);
    }
    else if (numHeld == 0 || pressedKeys[(size_t) numHeld - 1] != lastPressedKey)
    {
        addNote (0x90, lastPressedKey, lastVelocity);
    }
}

void ZRDeferredNotes::summarise (const juce::MidiMessageMetadata& event) noexcept
{
    const auto key = (size_t) (event.data[1] & 0x7f);

    if (isPress (event))
    {
        lastOfKey[key] = Last::on;
        velocityOfKey[key] = event.data[2];

        if (pressOrderOfKey[key] < 0)
            pressOrderOfKey[key] = pressCount++;

        lastPressedKey = (int) key;
        lastVelocity = event.data[2];
    }
    else
    {
        lastOfKey[key] = Last::off;
        releasedOfKey[key] = true;
        pressOrderOfKey[key] = -1;
    }
}

void ZRDeferredNotes::addNote (int status, int key, int velocity) noexcept
{
    const juce::uint8 bytes[] = {(juce::uint8) status, (juce::uint8) key, (juce::uint8) velocity};
    notes.addEvent (bytes, noteBytes, 0);
}
