/*
 * Runs the processor block by block in the role of the host and compares the MIDI it leaves, the
 * transport values it takes over and the state it saves with exact expectations. MIDI buffers
 * become plain lists of position and bytes, so a test can spell out the whole output of a block,
 * order included. The block and host-transport tests share a wrapper that prepares the processor
 * and plays one block before the test's own blocks. Requests and bypass switches take effect in
 * the block after them, so tests often run a block only to use up its all-notes-off burst. Bus,
 * state and parameter tests build bare processors instead.
 */
#include "core/ZRProcessor.h"

#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace
{
// The expected transport positions further down are worked out for this rate; a change here means
// computing them again.
constexpr double sampleRate = 48000.0;
// At 48 kHz a block lasts 10 ms, so loops of 100 and 200 blocks cover one and two seconds. The
// events the tests place, up to position 200, have to fit inside it.
constexpr int blockSize = 480;

/** One MIDI event as the block left it. */
struct Event
{
    // Sample offset from the start of the block.
    int position;
    // The raw message, status byte first; countNoteOns() relies on that order.
    std::vector<juce::uint8> bytes;

    // Position and bytes both count, and comparing two lists also compares their order, so an
    // event moved by one sample or swapped with a neighbour fails a test.
    bool operator== (const Event& other) const { return position == other.position && bytes == other.bytes; }

    // gtest prints a failed comparison through this: controller 7 with value 100 on channel 5 at
    // position 0 reads "@0 [ b4 7 64 ]".
    friend std::ostream& operator<< (std::ostream& os, const Event& e)
    {
        os << "@" << e.position << " [";

        // Without the cast a byte would be written as a character. The stream goes back to decimal
        // after each byte, so the next event's position is not printed in hex.
        for (auto b : e.bytes)
            os << " " << std::hex << (int) b << std::dec;

        return os << " ]";
    }
};

// Copies the bytes out, so the list stays valid after the buffer is changed or gone. Events keep
// the buffer's order: by position, and within one position in the order they were added.
std::vector<Event> transcript (const juce::MidiBuffer& midi)
{
    std::vector<Event> events;

    for (const auto metadata : midi)
        events.push_back ({ metadata.samplePosition, { metadata.data, metadata.data + metadata.numBytes } });

    return events;
}

Event cc (int channel, int controller, int value, int position)
{
    // Built by the same JUCE call the tests use for input, so both sides of a comparison encode a
    // message alike.
    const auto m = juce::MidiMessage::controllerEvent (channel, controller, value);
    return { position, { m.getRawData(), m.getRawData() + m.getRawDataSize() } };
}

std::vector<Event> allNotesOffBurst()
{
    std::vector<Event> events;

    // JUCE counts MIDI channels from 1 to 16. Controller 123 is the standard's "all notes off";
    // here all sixteen messages share position 0.
    for (int channel = 1; channel <= 16; ++channel)
        events.push_back (cc (channel, 123, 0, 0));

    return events;
}

/** The engine's own burst: channel c at position c - 1, from channel 2 on (the
    first one goes with whatever else is at position 0). */
std::vector<Event> engineBurstAfterChannelOne()
{
    std::vector<Event> events;

    for (int channel = 2; channel <= 16; ++channel)
        events.push_back (cc (channel, 123, 0, channel - 1));

    return events;
}

// Appends the parts from left to right and does not sort them: the caller lists them in the order
// the block should give.
template <typename... Vectors>
std::vector<Event> concat (Vectors... parts)
{
    std::vector<Event> all;
    (all.insert (all.end(), parts.begin(), parts.end()), ...);
    return all;
}

/** A host play head that reports whatever the test sets. */
struct FakeHostPlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    // Empty means the host reports no position at all; after emplace() there is a position whose
    // tempo and times are still unset.
    std::optional<PositionInfo> info;
};

/** A prepared plug-in processor with the engine's start-up request already served,
    driven the way a host drives it: the callback lock held around each block. */
struct HostedProcessor
{
    HostedProcessor()
    {
        processor.prepareToPlay (sampleRate, blockSize);
        // This block takes the start-up burst out and drops it; otherwise it would appear in the
        // first block a test looks at.
        process();
    }

    // Plays one block and returns the MIDI left in the buffer. The silence check sits here, so it
    // also covers the bypassed blocks.
    std::vector<Event> process (const juce::MidiBuffer& input = {})
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        audio.clear();
        // One sample that is not zero, so the check below shows that the processor clears its
        // input; a buffer silent from the start would prove nothing.
        audio.setSample (0, 3, 0.5f);

        // processBlock() rewrites the buffer in place. Working on a copy lets a test send the same
        // input twice.
        juce::MidiBuffer midi (input);
        {
            const juce::ScopedLock block (processor.getCallbackLock());
            processor.processBlock (audio, midi);
        }

        EXPECT_EQ (audio.getMagnitude (0, blockSize), 0.0f) << "the processor makes no sound of its own";
        return transcript (midi);
    }

    // Has to stay above the processor: members are built in the order they are declared, and the
    // run mode in force at construction decides whether host parameters are registered.
    const ZRManager::ScopedRunModeOverride plugin { ZRManager::RunMode::plugin };
    ZRProcessor processor;
};

//==============================================================================
TEST (ProcessorBlock, AQuietBlockLeavesAudioSilentAndMidiEmpty)
{
    HostedProcessor hosted;
    EXPECT_TRUE (hosted.process().empty());
}

TEST (ProcessorBlock, AllNotesOffBurstComesAtPositionZeroAfterInputAlreadyThere)
{
    HostedProcessor hosted;
    juce::MidiBuffer input;
    input.addEvent (juce::MidiMessage::controllerEvent (5, 7, 100), 0);
    input.addEvent (juce::MidiMessage::controllerEvent (5, 10, 64), 37);

    // One request is good for one block: the first block gives 1 + 16 + 1 = 18 events, the second
    // only the two from the input.
    hosted.processor.requestAllNotesOff();
    const auto first = hosted.process (input);
    const auto second = hosted.process (input);

    EXPECT_EQ (first, concat (std::vector<Event> { cc (5, 7, 100, 0) }, allNotesOffBurst(),
                              std::vector<Event> { cc (5, 10, 64, 37) }));
    EXPECT_EQ (second, (std::vector<Event> { cc (5, 7, 100, 0), cc (5, 10, 64, 37) }));
}

TEST (ProcessorBlock, BypassPassesTheInputThroughUnchanged)
{
    HostedProcessor hosted;
    juce::MidiBuffer input;
    input.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    input.addEvent (juce::MidiMessage::controllerEvent (2, 1, 3), 12);
    input.addEvent (juce::MidiMessage::noteOff (1, 60), 200);
    const auto unchanged = transcript (input);

    // Switching bypass on asks for one burst, which the first bypassed block carries in addition
    // to the input; from the second on, the input leaves alone.
    hosted.processor.manager.setBypassActive (true);
    const auto first = hosted.process (input);
    const auto later = hosted.process (input);

    // The burst goes after the note-on already at position 0.
    EXPECT_EQ (first, concat (std::vector<Event> { unchanged[0] }, allNotesOffBurst(),
                              std::vector<Event> { unchanged[1], unchanged[2] }));
    EXPECT_EQ (later, unchanged);
}

TEST (ProcessorBlock, SwitchingBypassOffSilencesOnceMore)
{
    HostedProcessor hosted;
    hosted.processor.manager.setBypassActive (true);
    // Uses up the burst that came with switching on, so the events checked below stem from
    // switching off alone.
    hosted.process();
    hosted.processor.manager.setBypassActive (false);

    // Expected are 1 + 16 + 15 = 32 events: the engine's channel 1 at position 0, the processor's
    // sixteen there too, then the engine's channels 2 to 16 at positions 1 to 15.
    const auto events = hosted.process();

    // The engine's burst (generated, one channel per sample) and the processor's own
    // (set aside, all at 0), which goes after what the engine put at 0.
    EXPECT_EQ (events, concat (std::vector<Event> { cc (1, 123, 0, 0) }, allNotesOffBurst(), engineBurstAfterChannelOne()));
    EXPECT_TRUE (hosted.process().empty());
}

int countNoteOns (const std::vector<Event>& events)
{
    int noteOns = 0;

    // A note-on has 9 in the high half of its status byte, whatever the channel. With velocity 0
    // it means note-off in MIDI, so 90 3c 64 counts and 90 3c 00 does not.
    for (const auto& e : events)
        noteOns += (e.bytes.size() == 3 && (e.bytes[0] & 0xf0) == 0x90 && e.bytes[2] != 0) ? 1 : 0;

    return noteOns;
}

juce::MidiBuffer keyOnChannelOne (bool down, int note)
{
    juce::MidiBuffer midi;
    // Position 100 lies well inside the block, away from the bursts at its start.
    midi.addEvent (down ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, note), 100);
    return midi;
}

TEST (ProcessorBlock, AKeyReleasedDuringTheOwnBypassStopsKeyboardPlayAfterIt)
{
    HostedProcessor hosted;
    auto& model = hosted.processor.manager.getModel();
    // With keyboard mode on and play off, it is the key that has to start the pattern.
    model.setKeyboardModeActive (true, false);
    model.setPlay (false);

    // The key plays the pattern while it is down.
    int noteOns = countNoteOns (hosted.process (keyOnChannelOne (true, 60)));

    // One second of blocks, since a single block of 10 ms need not contain a step of the pattern.
    for (int block = 0; block < 100; ++block)
        noteOns += countNoteOns (hosted.process());

    // Guards the end of the test: had the key never started the pattern, finding no notes there
    // would mean nothing.
    ASSERT_GT (noteOns, 0);
    ASSERT_TRUE (model.getPlay());

    hosted.processor.manager.setBypassActive (true);
    // Takes the burst from switching on, so the next block can be compared with the bare release.
    hosted.process();
    const auto release = hosted.process (keyOnChannelOne (false, 60));
    EXPECT_EQ (release, transcript (keyOnChannelOne (false, 60))) << "the release passes through";

    for (int block = 0; block < 10; ++block)
        hosted.process();

    hosted.processor.manager.setBypassActive (false);

    // Without the bypass the release would have stopped play: so it does after it.
    noteOns = 0;

    // Counts from the first block after the bypass and for two seconds, so a pattern that went on
    // for even one more step would be noticed.
    for (int block = 0; block < 200; ++block)
        noteOns += countNoteOns (hosted.process());

    EXPECT_EQ (noteOns, 0);
    EXPECT_FALSE (model.getPlay());
}

TEST (ProcessorBlock, AKeyPressedDuringTheOwnBypassEndsAtTheSynthWhenReleasedAfterIt)
{
    HostedProcessor hosted;
    hosted.processor.manager.setBypassActive (true);
    // Gets the burst out of the way before the key, so the note-on is compared alone.
    hosted.process();

    EXPECT_EQ (hosted.process (keyOnChannelOne (true, 64)), transcript (keyOnChannelOne (true, 64)));

    hosted.processor.manager.setBypassActive (false);
    // Takes the bursts from switching off, which would otherwise stand beside the release checked
    // next.
    hosted.process();

    // The engine never saw the key go down, so its release is passed on rather
    // than consumed: the synth that heard the note-on hears it end.
    EXPECT_EQ (hosted.process (keyOnChannelOne (false, 64)), transcript (keyOnChannelOne (false, 64)));
}

TEST (ProcessorBlock, NonNoteInputLeavesAfterTheGeneratedMidiOfTheSamePosition)
{
    HostedProcessor hosted;
    juce::MidiBuffer input;
    input.addEvent (juce::MidiMessage::pitchWheel (3, 9000), 0);
    input.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 0);
    input.addEvent (juce::MidiMessage::controllerEvent (1, 74, 20), 37);

    // This asks the engine, not the processor as requestAllNotesOff() on the processor does: its
    // burst is spread one channel per sample and goes ahead of passed-on input at the same
    // position.
    hosted.processor.manager.getModel().requestAllNotesOff();

    const auto events = hosted.process (input);

    const auto wheel = juce::MidiMessage::pitchWheel (3, 9000);
    // The bytes are e2 28 46: channel 3, then 9000 = 70 * 128 + 40 with the low seven bits first.
    const Event wheelEvent { 0, { wheel.getRawData(), wheel.getRawData() + wheel.getRawDataSize() } };

    // The engine's output comes first at each position; the input note itself is
    // never passed on.
    EXPECT_EQ (events, concat (std::vector<Event> { cc (1, 123, 0, 0), wheelEvent }, engineBurstAfterChannelOne(),
                               std::vector<Event> { cc (1, 74, 20, 37) }));
}

//==============================================================================
TEST (ProcessorBuses, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;

    // The refused rows cover the separate reasons: the two sides differ, the input is missing, or
    // the sides match but have more than two channels.
    const struct
    {
        Set in, out;
        bool accepted;
    } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
    };

    // One processor serves all rows, because the check only asks about a layout and does not apply
    // it.
    ZRProcessor processor;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (ProcessorBuses, StartsWithStereoInputAndOutput)
{
    ZRProcessor processor;
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
    // The first argument of getBus() chooses the direction: true for input, false for output.
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}

//==============================================================================
struct TransportCase
{
    const char* name;
    // Unset means the host did not give the value, which is not the same as giving 0; the table
    // has rows for both.
    std::optional<juce::int64> timeInSamples;
    std::optional<double> quarterNotes;
    double tempo;
    // In samples at the test's sample rate.
    juce::int64 expected;

    // Lets gtest show the row's name where it would otherwise dump the bytes of the struct.
    friend void PrintTo (const TransportCase& c, std::ostream* os) { *os << c.name; }
};

class ProcessorTransportPosition : public ::testing::TestWithParam<TransportCase>
{
};

TEST_P (ProcessorTransportPosition, ComesFromTheHostsTimeOrItsMusicalPosition)
{
    const auto& c = GetParam();
    juce::AudioPlayHead::PositionInfo info;

    // A field is set only if the row has it, so a row without values passes on a position that is
    // really empty.
    if (c.timeInSamples)
        info.setTimeInSamples (*c.timeInSamples);

    if (c.quarterNotes)
        info.setPpqPosition (*c.quarterNotes);

    EXPECT_EQ (ZRProcessor::transportPositionFor (info, c.tempo, sampleRate), c.expected);
}

// A sample time other than 0 is taken as it is; with 0 or none, the musical position is converted:
// 2 quarter notes at 120 bpm are 2 * 60 / 120 = 1 s or 48000 samples, and 1 at 90 bpm is 32000. A
// tempo of 0 cannot be converted and gives 0. The names contain spaces, which gtest does not
// accept in test names, so they go through caseName().
INSTANTIATE_TEST_SUITE_P (Table, ProcessorTransportPosition, ::testing::Values (
    TransportCase { "two quarter notes at 120 bpm", 0, 2.0, 120.0, 48000 },
    TransportCase { "time in samples wins", 1234, 2.0, 120.0, 1234 },
    TransportCase { "nothing but zeros", 0, 0.0, 120.0, 0 },
    TransportCase { "no position at all", std::nullopt, std::nullopt, 120.0, 0 },
    TransportCase { "musical position without a time", std::nullopt, 1.0, 90.0, 32000 },
    TransportCase { "beyond 32 bits", 6000000000LL, std::nullopt, 120.0, 6000000000LL },
    TransportCase { "unusable tempo", 0, 2.0, 0.0, 0 }),
    [] (const auto& info) { return lumenfold::test::caseName (info.param.name); });

TEST (ProcessorHostTransport, HostPositionTempoAndPlayStateReachThePlayheadInTheSameBlock)
{
    HostedProcessor hosted;
    FakeHostPlayHead host;
    host.info.emplace();
    host.info->setBpm (90.0);
    host.info->setIsPlaying (true);
    // A time of 0 beside a musical position that has moved on makes the processor work out the
    // position from the quarter notes.
    host.info->setTimeInSamples (0);
    host.info->setPpqPosition (2.0);
    hosted.processor.setPlayHead (&host);

    hosted.process();

    auto& playhead = hosted.processor.playhead;
    EXPECT_DOUBLE_EQ (playhead.tempo.load(), 90.0);
    EXPECT_DOUBLE_EQ (hosted.processor.manager.getModel().getTempoBpm(), 90.0);
    EXPECT_DOUBLE_EQ (playhead.transportTempo.load(), 90.0);
    EXPECT_TRUE (playhead.transportRunning.load());
    // 2 quarter notes at 90 bpm: 2 * 60 / 90 * 48000 = 64000 samples. The host's tempo of this
    // same block is used; the earlier 120 would give 48000.
    EXPECT_EQ (playhead.transportPosition.load(), 64000);
    // The processor holds a plain pointer to the play head, and the play head, declared later, is
    // destroyed first.
    hosted.processor.setPlayHead (nullptr);
}

TEST (ProcessorHostTransport, UnusableHostTempoIsIgnored)
{
    HostedProcessor hosted;
    FakeHostPlayHead host;
    host.info.emplace();
    hosted.processor.setPlayHead (&host);

    // Infinity is in the list because a mere test for a tempo above zero would let it through.
    for (auto bpm : { 0.0, -120.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        host.info->setBpm (bpm);
        hosted.process();
        // 120 is the tempo in force before the host gave one; playhead, transport and engine must
        // all still agree on it.
        EXPECT_DOUBLE_EQ (hosted.processor.playhead.tempo.load(), 120.0) << bpm;
        EXPECT_DOUBLE_EQ (hosted.processor.playhead.transportTempo.load(), 120.0) << bpm;
        EXPECT_DOUBLE_EQ (hosted.processor.manager.getModel().getTempoBpm(), 120.0) << bpm;
    }

    hosted.processor.setPlayHead (nullptr);
}

TEST (ProcessorHostTransport, WithoutAPlayHeadTheTransportKeepsItsLastValues)
{
    HostedProcessor hosted;
    auto& playhead = hosted.processor.playhead;
    // No play head is set in this test, so a block that reset or recomputed the position would
    // overwrite this value.
    playhead.transportPosition = 777;
    hosted.process();
    EXPECT_EQ (playhead.transportPosition.load(), 777);
}

//==============================================================================
juce::MemoryBlock stateWithTag (const juce::String& tag, int editorWidth)
{
    // The smallest state that shows whether it was read: a root tag and one attribute, in the
    // binary form that JUCE wraps around XML.
    juce::XmlElement state (tag);
    state.setAttribute ("editor-width", editorWidth);
    juce::MemoryBlock data;
    juce::AudioProcessor::copyXmlToBinary (state, data);
    return data;
}

TEST (ProcessorState, AcceptsTheStateTagInAnyLetterCaseAndNothingElse)
{
    const struct
    {
        juce::String tag;
        bool accepted;
    } cases[] = {
        { ZRGlobal::stateXmlTag, true },
        { ZRGlobal::stateXmlTag.toUpperCase(), true },
        { ZRGlobal::stateXmlTag.toLowerCase(), true },
        { "ZRPresetTag", false },
        { "quorvale.lumenfold", false },
    };

    for (const auto& c : cases)
    {
        // A new processor for each row; with a shared one, the 1234 from an accepted row would
        // still be there when a refused row is checked.
        ZRProcessor processor;
        const auto data = stateWithTag (c.tag, 1234);
        processor.setStateInformation (data.getData(), (int) data.getSize());
        // 900 is the width a new processor starts with, so finding it means the state was not
        // applied.
        EXPECT_EQ (processor.manager.editorWidth.load(), c.accepted ? 1234 : 900) << c.tag;
    }
}

TEST (ProcessorState, DataThatIsNotBinaryXmlIsIgnored)
{
    ZRProcessor processor;
    const char garbage[] = "not a state at all";
    // The size includes the terminating zero; what matters is that the data lacks the header of
    // JUCE's binary XML.
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    // Null with size 0 has to be taken without a crash and change nothing either.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (processor.manager.editorWidth.load(), 900);
}

TEST (ProcessorState, SavedStateRestoresIntoAnotherInstance)
{
    juce::MemoryBlock data;
    {
        // The source is gone before the second processor is built, so the values can reach it only
        // through the saved data.
        ZRProcessor source;
        source.prepareToPlay (sampleRate, blockSize);
        auto& manager = source.manager;
        manager.setEditorSize (1000, 700);
        manager.setShowToolTips (false);
        manager.setBypassActive (true);
        manager.setControlMode (ZRControlMode::control);
        manager.setBottomAreaYPosPercent (33.3f);
        source.getStateInformation (data);
    }

    ZRProcessor restored;
    restored.prepareToPlay (sampleRate, blockSize);
    restored.setStateInformation (data.getData(), (int) data.getSize());
    auto& manager = restored.manager;

    EXPECT_EQ (manager.editorWidth.load(), 1000);
    EXPECT_EQ (manager.editorHeight.load(), 700);
    EXPECT_FALSE (manager.showToolTips.load());
    EXPECT_TRUE (manager.bypassActive.load());
    EXPECT_EQ (manager.controlMode.load(), ZRControlMode::control);
    EXPECT_FLOAT_EQ (manager.bottomAreaYPosPercent.load(), 33.3f);

    // Saving again and comparing the whole XML also catches values that the checks above do not
    // name. The comparison is on text, so the order of attributes and elements has to match too.
    juce::MemoryBlock again;
    restored.getStateInformation (again);
    EXPECT_EQ (juce::AudioProcessor::getXmlFromBinary (again.getData(), (int) again.getSize())->toString(),
               juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize())->toString());
}
} // namespace

namespace
{
TEST (ProcessorParameters, OnlyThePluginRegistersHostParameters)
{
    const struct
    {
        ZRManager::RunMode mode;
        // Adding or removing a host parameter changes the plug-in's count, and this number has to
        // follow.
        int expected;
    } cases[] = { { ZRManager::RunMode::plugin, 51 }, { ZRManager::RunMode::standalone, 0 } };

    for (const auto& c : cases)
    {
        // Declared before the processor because the parameters are registered while it is
        // constructed; the override ends with each row, after the processor is destroyed.
        const ZRManager::ScopedRunModeOverride mode (c.mode);
        ZRProcessor processor;
        EXPECT_EQ (processor.getParameters().size(), c.expected);
    }
}
} // namespace
