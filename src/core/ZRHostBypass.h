#pragma once

#include <JuceHeader.h>

#include <array>
#include <bitset>

//==============================================================================
/**
    What the processor keeps of the input while the host bypasses it, or while
    the plug-in's own bypass switch is on, so that the bypass leaves no note
    hanging on either side.

    While bypassed the input passes through unchanged, as through a plug-in that
    is not there, so a synth after us hears the keys pressed meanwhile. Such a
    key's note-off must reach the synth too, also when it arrives after the
    bypass, when the engine would otherwise consume it. And a key the engine
    saw go down before the bypass and that went up during it must go up for the
    engine as well, or keyboard mode would play on from a key that is up.

    Everything is kept in fixed tables and a buffer reserved at construction:
    nothing here allocates or waits. Audio thread only.
*/
class ZRHostBypass
{
public:
    ZRHostBypass();

    //==============================================================================
    /** A bypassed block: notes which input keys passed through to the synth and
        which keys went up for the engine meanwhile. The input is not changed. */
    void noteBypassedInput (const juce::MidiBuffer& input) noexcept;

    /** Takes the input out of midi and keeps it, so the caller can put events
        before it at the same offset; getHeldInput() has it until the next call. */
    void holdInput (juce::MidiBuffer& midi) noexcept;
    const juce::MidiBuffer& getHeldInput() const noexcept { return held; }

    /** A processed block, before its notes reach the engine: puts the releases
        the engine missed at the start of midi, and moves the note-offs of keys
        that passed through to the synth into passOn, which leaves the processor
        with the non-note events. A key that passed through and is pressed again
        first gets its note-off in passOn, then goes to the engine. */
    void prepareEngineInput (juce::MidiBuffer& midi, juce::MidiBuffer& passOn) noexcept;

private:
    //==============================================================================
    using KeyTable = std::array<std::bitset<128>, 16>;

    static bool any (const KeyTable& table) noexcept;

    /** Input keys that went to the synth during a bypass and are still down. */
    KeyTable passedThrough;

    /** Keys that went up during a bypass without having passed through: the
        engine saw them go down, or never saw them at all. */
    KeyTable missedReleases;

    juce::MidiBuffer held;

    JUCE_DECLARE_NON_COPYABLE (ZRHostBypass)
};
