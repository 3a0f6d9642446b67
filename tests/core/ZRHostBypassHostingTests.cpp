#include "core/HostedPlugin.h"

#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
using lumenfold::test::caseName;

/** Notes a synth after the plug-in would be sounding, by channel and key. An
    all-notes-off does not count: the notes must be ended one by one. */
struct SoundingNotes
{
    void take (const juce::MidiBuffer& output)
    {
        for (const auto metadata : output)
        {
            const auto m = metadata.getMessage();

            if (m.isNoteOn())
                on.insert ({ m.getChannel(), m.getNoteNumber() });
            else if (m.isNoteOff())
                on.erase ({ m.getChannel(), m.getNoteNumber() });
        }
    }

    std::set<std::pair<int, int>> on;
};

struct BlockCounts
{
    int noteOns = 0, noteOffs = 0, noteOffsAfterTheStart = 0, allNotesOff = 0, controller74 = 0;
};

BlockCounts countIn (const juce::MidiBuffer& output)
{
    BlockCounts counts;

    for (const auto metadata : output)
    {
        const auto m = metadata.getMessage();
        counts.noteOns += m.isNoteOn() ? 1 : 0;
        counts.noteOffs += m.isNoteOff() ? 1 : 0;
        counts.noteOffsAfterTheStart += m.isNoteOff() && metadata.samplePosition > 0 ? 1 : 0;
        counts.allNotesOff += m.isControllerOfType (123) ? 1 : 0;
        counts.controller74 += m.isControllerOfType (74) ? 1 : 0;
    }

    return counts;
}

class HostBypass : public lumenfold::test::HostedPlugin
{
protected:
    /** A prepared instance with these engine values restored from a state, once
        the plug-in has done all the restore gave it to do. */
    std::unique_ptr<juce::AudioPluginInstance> createPlaying (const juce::StringPairArray& values)
    {
        auto instance = createInstance();

        if (instance == nullptr)
            return {};

        instance->prepareToPlay (sampleRate, blockSize);

        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        const auto changed = withEngineValues (saved, values);
        EXPECT_GT (changed.getSize(), 0u);

        instance->setStateInformation (changed.getData(), (int) changed.getSize());
        lumenfold::test::waitForTheRestoreToSettle (*instance, [this, &instance]
                                                    { run (*instance, false); });
        return instance;
    }

    /** One block as the host runs it, bypassed or not; returns the output MIDI,
        which also goes into the sounding notes. */
    juce::MidiBuffer run (juce::AudioPluginInstance& instance, bool bypassed, const juce::MidiBuffer& input = {})
    {
        juce::AudioBuffer<float> audio (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), blockSize);
        audio.clear();
        juce::MidiBuffer midi (input);

        if (bypassed)
            instance.processBlockBypassed (audio, midi);
        else
            instance.processBlock (audio, midi);

        sounding.take (midi);
        return midi;
    }

    static juce::MidiBuffer key (bool down, int note, int position = 100)
    {
        juce::MidiBuffer midi;
        midi.addEvent (down ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, note), position);
        return midi;
    }

    SoundingNotes sounding;
};

//==============================================================================
/** Note-offs in output that end no sounding note, other than the one a step
    sends just before its own note-on at the same sample. */
int countStaleNoteOffs (const juce::MidiBuffer& output, SoundingNotes sounding)
{
    std::vector<std::pair<int, juce::MidiMessage>> events;

    for (const auto metadata : output)
        events.push_back ({ metadata.samplePosition, metadata.getMessage() });

    int stale = 0;

    for (size_t i = 0; i < events.size(); ++i)
    {
        const auto& [position, m] = events[i];
        const std::pair<int, int> note { m.getChannel(), m.getNoteNumber() };

        if (m.isNoteOn())
            sounding.on.insert (note);

        if (! m.isNoteOff() || sounding.on.erase (note) > 0)
            continue;

        const auto refired = i + 1 < events.size() && events[i + 1].first == position && events[i + 1].second.isNoteOn()
                             && events[i + 1].second.getChannel() == note.first && events[i + 1].second.getNoteNumber() == note.second;
        stale += refired ? 0 : 1;
    }

    return stale;
}

struct PlayingCase
{
    const char* name;
    bool allBars;
    size_t soundingAtLeast;
};

std::ostream& operator<< (std::ostream& os, const PlayingCase& c) { return os << c.name; }

class HostBypassWhilePlaying : public HostBypass,
                               public ::testing::WithParamInterface<PlayingCase>
{
};

TEST_P (HostBypassWhilePlaying, EndsEveryNoteInItsFirstBlockAndResumesWithoutStaleNotes)
{
    // Two-second notes: those sounding when the bypass begins would still have
    // time to run when it ends.
    juce::StringPairArray values;
    values.set ("notesDurationInSeconds", "2.0");
    values.set ("play", "1");

    if (GetParam().allBars)
    {
        values.set ("numOfArpSteps", "82");
        values.set ("loopLength", "2"); // a quarter note

        for (int bar = 0; bar < 8; ++bar)
            values.set ("trigger" + juce::String (bar), "1");
    }

    auto instance = createPlaying (values);
    ASSERT_NE (instance, nullptr);

    for (int block = 0; block < 150; ++block)
        run (*instance, false);

    ASSERT_GE (sounding.on.size(), GetParam().soundingAtLeast);

    // The first bypassed block ends them all at its start, one by one, and adds
    // the all-notes-off on every channel.
    const auto first = countIn (run (*instance, true));
    EXPECT_TRUE (sounding.on.empty()) << sounding.on.size() << " notes left on";
    EXPECT_EQ (first.noteOns, 0);
    EXPECT_EQ (first.noteOffsAfterTheStart, 0);
    EXPECT_EQ (first.allNotesOff, 16);

    for (int block = 0; block < 50; ++block)
        EXPECT_TRUE (run (*instance, true).isEmpty()) << block;

    // Back from the bypass the engine plays on without a burst, and the old
    // notes' counts end nothing.
    int noteOns = 0;

    for (int block = 0; block < 250; ++block)
    {
        const auto before = sounding;
        const auto output = run (*instance, false);
        const auto counts = countIn (output);

        EXPECT_EQ (counts.allNotesOff, 0) << block;
        EXPECT_EQ (countStaleNoteOffs (output, before), 0) << block;
        noteOns += counts.noteOns;
    }

    EXPECT_GT (noteOns, 0);
    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Patterns, HostBypassWhilePlaying,
                          ::testing::Values (PlayingCase { "82 steps on all bars", true, 8 },
                                             PlayingCase { "the default pattern", false, 2 }),
                          [] (const auto& info) { return caseName (info.param.name); });

TEST_F (HostBypass, AKeyPressedDuringTheBypassAndReleasedAfterItLeavesNoNoteOn)
{
    auto instance = createPlaying ({});
    ASSERT_NE (instance, nullptr);

    for (int block = 0; block < 4; ++block)
        run (*instance, false);

    run (*instance, true);

    // Transparent: the key and a controller reach the synth unchanged.
    auto input = key (true, 64);
    input.addEvent (juce::MidiMessage::controllerEvent (1, 74, 33), 200);
    const auto during = countIn (run (*instance, true, input));
    EXPECT_EQ (during.noteOns, 1);
    EXPECT_EQ (during.controller74, 1);
    EXPECT_EQ (sounding.on, (std::set<std::pair<int, int>> { { 1, 64 } }));

    for (int block = 0; block < 4; ++block)
        run (*instance, true);

    for (int block = 0; block < 4; ++block)
        run (*instance, false);

    // Released after the bypass: the note-off still reaches the synth.
    const auto release = countIn (run (*instance, false, key (false, 64)));
    EXPECT_EQ (release.noteOffs, 1);
    EXPECT_TRUE (sounding.on.empty());

    // Pressed during a bypass and again after it: the synth's note ends first.
    run (*instance, true, key (true, 65));
    run (*instance, false, key (true, 65));
    run (*instance, false, key (false, 65));
    EXPECT_TRUE (sounding.on.empty());

    instance->releaseResources();
}

TEST_F (HostBypass, AKeyReleasedDuringTheBypassStopsKeyboardPlayAfterIt)
{
    juce::StringPairArray keyboard;
    keyboard.set ("keyboardModeActive", "1");
    keyboard.set ("play", "0");

    auto instance = createPlaying (keyboard);
    ASSERT_NE (instance, nullptr);

    // The key plays the pattern while it is down.
    int noteOns = countIn (run (*instance, false, key (true, 60))).noteOns;

    for (int block = 0; block < 100; ++block)
        noteOns += countIn (run (*instance, false)).noteOns;

    ASSERT_GT (noteOns, 0);

    run (*instance, true);
    const auto release = countIn (run (*instance, true, key (false, 60)));
    EXPECT_EQ (release.noteOffs, 1) << "the release passes through";

    for (int block = 0; block < 10; ++block)
        run (*instance, true);

    // Without a bypass the release would have stopped play: so it does after it.
    noteOns = 0;

    for (int block = 0; block < 200; ++block)
        noteOns += countIn (run (*instance, false)).noteOns;

    EXPECT_EQ (noteOns, 0);
    EXPECT_TRUE (sounding.on.empty());
    instance->releaseResources();
}
} // namespace
