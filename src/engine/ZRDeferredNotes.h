#pragma once

#include <JuceHeader.h>

#include <array>

//==============================================================================
/**
    The incoming notes the note engine keeps for a later block while another
    thread holds the locks it needs to play them.

    The store is sized once. When more arrives than it has room for, the notes
    kept and the new ones are shrunk together to a short run that leaves the
    engine as the whole run would have: the same keys held, in the order they
    were pressed, the same last key and velocity, and play started or stopped
    the same way, whichever input mode is on when the notes are played. So the
    block neither waits for the locks, nor allocates, nor drops a release that
    would leave a key held.

    Audio thread only; nothing here allocates after construction.
*/
class ZRDeferredNotes
{
public:
    /** Reserves the store. */
    ZRDeferredNotes();

    /** Keeps the note-ons and note-offs of midi, after those already kept. */
    void keep (const juce::MidiBuffer& midi) noexcept;

    /** The notes kept, oldest first, all at sample position 0. */
    const juce::MidiBuffer& getNotes() const noexcept { return notes; }

    bool isEmpty() const noexcept { return notes.isEmpty(); }

    /** Forgets the notes kept; the store stays reserved. */
    void clear() noexcept { notes.clear(); }

    /** The store's size in bytes, the framework's count for a MIDI buffer. */
    static constexpr int capacity = 16384;

    /** The most notes a shrunk run holds: a release and a press per key, and
        the last key pressed once more. */
    static constexpr int maxShrunkNotes = 2 * 128 + 2;

private:
    /** True when the note events of midi fit beside those kept. */
    bool hasRoomFor (const juce::MidiBuffer& midi) const noexcept;

    /** Replaces the notes kept, followed by those of midi, with their short
        run. */
    void shrinkWith (const juce::MidiBuffer& midi) noexcept;

    /** Follows one note event through the per-key summary. */
    void summarise (const juce::MidiMessageMetadata& event) noexcept;

    void addNote (int status, int key, int velocity) noexcept;

    juce::MidiBuffer notes;

    // The summary a shrink builds; members so that shrinking allocates nothing.
    enum class Last : juce::uint8
    {
        none,
        on,
        off
    };

    std::array<Last, 128> lastOfKey{};
    std::array<bool, 128> releasedOfKey{};
    std::array<juce::uint8, 128> velocityOfKey{};

    /** When each key last went down after its last release, for the order
        of the keys held. */
    std::array<int, 128> pressOrderOfKey{};
    std::array<juce::uint8, 128> pressedKeys{};
    int pressCount = 0;
    int lastPressedKey = -1;
    juce::uint8 lastVelocity = 0;

    JUCE_DECLARE_NON_COPYABLE (ZRDeferredNotes)
};
