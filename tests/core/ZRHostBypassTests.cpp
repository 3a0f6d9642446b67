#include "core/ZRHostBypass.h"

#include <gtest/gtest.h>

namespace
{
/** A buffer's events as "position:bytes" texts, in order. */
juce::String describe (const juce::MidiBuffer& midi)
{
    juce::StringArray events;

    for (const auto metadata : midi)
        events.add (juce::String (metadata.samplePosition) + ":" + juce::String::toHexString (metadata.data, metadata.numBytes, 0));

    return events.joinIntoString (" ");
}

juce::MidiBuffer buffer (std::initializer_list<std::pair<int, juce::MidiMessage>> events)
{
    juce::MidiBuffer midi;

    for (const auto& [position, message] : events)
        midi.addEvent (message, position);

    return midi;
}

using juce::MidiMessage;

TEST (HostBypassBookkeeping, WithoutABypassTheInputReachesTheEngineUntouched)
{
    ZRHostBypass bypass;
    auto midi = buffer ({ { 5, MidiMessage::noteOn (1, 60, (juce::uint8) 90) }, { 9, MidiMessage::noteOff (1, 60) } });
    const auto before = describe (midi);
    juce::MidiBuffer passOn;

    bypass.prepareEngineInput (midi, passOn);

    EXPECT_EQ (describe (midi), before);
    EXPECT_TRUE (passOn.isEmpty());
}

TEST (HostBypassBookkeeping, ReleasesTheEngineMissedComeFirstAndPassedKeysEndAtTheSynth)
{
    ZRHostBypass bypass;

    // During the bypass: key 60 (down before it) goes up; key 64 goes down and
    // passes through; key 67 on channel 2 goes down and up within it; a velocity-0
    // note-on counts as a note-off.
    bypass.noteBypassedInput (buffer ({ { 3, MidiMessage::noteOff (1, 60) },
                                        { 4, MidiMessage::noteOn (1, 64, (juce::uint8) 100) },
                                        { 5, MidiMessage::noteOn (2, 67, (juce::uint8) 100) },
                                        { 6, MidiMessage::noteOn (2, 67, (juce::uint8) 0) },
                                        { 7, MidiMessage::noteOn (1, 72, (juce::uint8) 100) } }));

    // After it: 60 is pressed again at 0, 64 goes up at 10, 72 is pressed again
    // at 20 without having gone up, a controller comes at 30.
    auto midi = buffer ({ { 0, MidiMessage::noteOn (1, 60, (juce::uint8) 80) },
                          { 10, MidiMessage::noteOff (1, 64) },
                          { 20, MidiMessage::noteOn (1, 72, (juce::uint8) 80) },
                          { 30, MidiMessage::controllerEvent (1, 74, 5) } });
    juce::MidiBuffer passOn;
    bypass.prepareEngineInput (midi, passOn);

    EXPECT_EQ (describe (midi), "0:803c00 0:903c50 20:904850 30:b04a05");
    EXPECT_EQ (describe (passOn), "10:804000 20:804800");

    // Everything is settled: the next block goes to the engine as it is.
    auto next = buffer ({ { 0, MidiMessage::noteOff (1, 72) } });
    juce::MidiBuffer nextPassOn;
    bypass.prepareEngineInput (next, nextPassOn);

    EXPECT_EQ (describe (next), "0:804800");
    EXPECT_TRUE (nextPassOn.isEmpty());
}
} // namespace
