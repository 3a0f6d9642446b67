/*
 * Tests how the MIDI manager selects, stores and restores its output device and channel in the
 * standalone application, and that a plugin leaves them alone. A fixture builds a manager in
 * standalone mode with a counting listener attached. Tests call the setters or load small XML
 * states, drain the message queue so that posted notices arrive, then compare the manager's fields
 * and the counts.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "midi/ZRMidiManager.h"

namespace
{
/** Counts the MIDI manager's device notifications. */
struct DeviceListener : public ZRMidiManager::Listener
{
    void midiConnectionsUpdated() override { ++connections; }
    void midiOutputsUpdated() override { ++outputs; }
    void midiOutputDevicelChanged() override { ++opened; }
    void midiOutputChannelChanged (int c) override
    {
        channel = c;
        ++channels;
    }

    // channels counts the notices while channel keeps the last value reported, so a repeated value
    // can still be told from a missing notice.
    int connections = 0, outputs = 0, opened = 0, channels = 0, channel = 0;
};

// The run mode is declared before the manager so that it holds during construction. The listener
// is destroyed before the manager, so the destructor removes it first.
struct MidiOutputDeviceFixture : public ::testing::Test
{
    ZRManager::ScopedRunModeOverride standalone{ZRManager::RunMode::standalone};
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRMidiManager& midi = manager.getMidiManager();
    DeviceListener listener;

    MidiOutputDeviceFixture() { midi.listeners.add (&listener); }
    ~MidiOutputDeviceFixture() override { midi.listeners.remove (&listener); }

    void load (const char* text, bool isPreset)
    {
        const auto element = juce::parseXML (juce::String (text));
        // A failed assertion leaves just this helper; the calling test carries on without having
        // loaded anything.
        ASSERT_NE (element, nullptr);
        midi.loadFromXml (element.get(), isPreset);
    }
};

//==============================================================================
struct OutputsCase
{
    const char* name;
    const char* element;
    bool isPreset;
    int expectedChannel;
    int expectedConnectionNotices;
};

// GoogleTest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo (const OutputsCase& c, std::ostream* os) { *os << c.name; }

// The test sets channel 7 beforehand, so an expected 7 means the load did not touch the channel.
// Numbers above 16 become 16, even 99999999999, which does not fit in 32 bits. An element without
// a channel gives 1, not the previous 7.
const OutputsCase outputsCases[] = {
    {"ChannelIsRestored", R"(<Midi><Outputs output-device="" output-channel="9"/></Midi>)", false, 9, 1},
    {"MissingChannelIsOne", R"(<Midi><Outputs output-device=""/></Midi>)", false, 1, 1},
    {"ChannelAboveSixteenTakesSixteen", R"(<Midi><Outputs output-channel="40"/></Midi>)", false, 16, 1},
    {"HugeChannelDoesNotOverflow", R"(<Midi><Outputs output-channel="99999999999"/></Midi>)", false, 16, 1},
    {"TagInOtherLetterCase", R"(<Midi><OUTPUTS output-channel="3"/></Midi>)", false, 3, 1},
    {"PresetLeavesTheOutputAlone", R"(<Midi><Outputs output-channel="9"/></Midi>)", true, 7, 0},
    {"NoOutputsElement", R"(<Midi><MidiOutputs/></Midi>)", false, 7, 0},
};

class StoredOutputs : public MidiOutputDeviceFixture,
                      public ::testing::WithParamInterface<OutputsCase>
{
};

TEST_P (StoredOutputs, RestoreTheChannelOnlyInAFullStandaloneState)
{
    midi.setOutputConnectionChannel (7);
    lumenfold::test::drainMessageQueue();
    // Setting channel 7 has sent notices of its own, so they are drained and the counts cleared
    // before the load. Assigning a fresh value keeps the object's address, and the listener stays
    // registered.
    listener = {};

    load (GetParam().element, GetParam().isPreset);
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (midi.outputChannel.load(), GetParam().expectedChannel);
    EXPECT_EQ (listener.connections, GetParam().expectedConnectionNotices);
}

INSTANTIATE_TEST_SUITE_P (MidiOutputDevice, StoredOutputs, ::testing::ValuesIn (outputsCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
TEST_F (MidiOutputDeviceFixture, AStoredDeviceThatIsNotPresentChangesNothing)
{
    load (R"(<Midi><Outputs output-device="Unplugged Synth" output-channel="2"/></Midi>)", false);
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (midi.midiOutput, nullptr);
    EXPECT_TRUE (midi.outputDeviceInfo.name.isEmpty());
    EXPECT_EQ (listener.opened, 0);
    EXPECT_EQ (listener.outputs, 0);
}

TEST_F (MidiOutputDeviceFixture, SelectingNoDeviceOrOnePastTheListClosesTheOutput)
{
    // Devices count from 1, so size() is the last valid index and size() + 1 the first one past
    // it. Taking it from the list makes the test independent of the devices on the machine.
    for (const auto index : {0, -3, midi.midiOutputs.size() + 1})
    {
        listener = {};
        midi.setOutputConnectionDevice (index);
        lumenfold::test::drainMessageQueue();

        EXPECT_EQ (midi.midiOutput, nullptr) << "index " << index;
        EXPECT_TRUE (midi.outputDeviceInfo.name.isEmpty()) << "index " << index;
        // The notice comes on each call, even though no device was open before.
        EXPECT_EQ (listener.outputs, 1) << "index " << index;
        EXPECT_EQ (listener.opened, 0) << "index " << index;
    }
}

TEST_F (MidiOutputDeviceFixture, TheChannelIsStoredAndReportedOnEveryCall)
{
    midi.setOutputConnectionChannel (4);
    midi.setOutputConnectionChannel (4);
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (midi.outputChannel.load(), 4);
    // Setting the same channel again is reported again, unlike a bar's channel, where a repeat is
    // silent.
    EXPECT_EQ (listener.channels, 2);
    EXPECT_EQ (listener.channel, 4);
}

TEST_F (MidiOutputDeviceFixture, ThePluginHasNoOutputDevice)
{
    // Overrides the fixture's standalone mode after the manager was built, so the mode has to be
    // looked up when the calls are made.
    ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};

    midi.setOutputConnectionDevice (0);
    load (R"(<Midi><Outputs output-device="" output-channel="9"/></Midi>)", false);
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (listener.outputs, 0);
    EXPECT_EQ (listener.connections, 0);
    // The channel is still the initial 1; a load that went through would have made it 9.
    EXPECT_EQ (midi.outputChannel.load(), 1);
}

TEST_F (MidiOutputDeviceFixture, TheStoredOutputSurvivesARoundTrip)
{
    midi.setOutputConnectionChannel (11);
    midi.setMidiOutputEnable (true);

    juce::XmlElement saved ("Midi");
    midi.saveToXml (&saved, false);

    // Both values are moved away from the saved ones, so the final checks pass only if the load
    // brings them back.
    midi.setOutputConnectionChannel (1);
    midi.setMidiOutputEnable (false);
    midi.loadFromXml (&saved, false);

    EXPECT_EQ (midi.outputChannel.load(), 11);
    EXPECT_TRUE (midi.midiOutputEnable.load());
}
} // namespace
