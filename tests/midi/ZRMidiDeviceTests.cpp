/*
 * Drives the MIDI manager headless against fake devices and checks device polling, selection, the
 * messages sent around opening and closing, and what runs on the audio thread. A fixture installs
 * the run mode and the fakes, builds the manager and registers a listener that counts
 * notifications. Tests then change the fake lists or call the manager, and compare its state, the
 * counts and the transcript that the fake device recorded. Transcripts are compared by exact
 * equality, so the order of messages matters as much as their number. Device selection is by
 * one-based index into the output list, with zero for none.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <thread>

#include "AllocationCounter.h"
#include "FakeMidiDevices.h"
#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"

using namespace lumenfold::test;

namespace
{
using Devices = juce::Array<juce::MidiDeviceInfo>;

/** Counts the MIDI manager's notifications. */
struct Notices : public ZRMidiManager::Listener
{
    void midiInputsUpdated() override { ++inputs; }
    void midiOutputsUpdated() override { ++outputs; }
    void midiOutputDevicelChanged() override { ++opened; }
    void midiChannelForTiggerBarChanged() override { ++barChannels; }
    // Keeps the values in order, so a repeated or missing notification shows as a different
    // vector.
    void midiOutputEnableChanged (bool on) override { enabled.push_back (on); }

    // Tests zero these by assigning a fresh Notices to the registered object; its address stays
    // the same, so the registration still holds.
    int inputs = 0, outputs = 0, opened = 0, barChannels = 0;
    std::vector<bool> enabled;
};

// synthA and synthB share a name and differ in identifier, which lets the tests tell a match by
// name from a match by identifier.
const auto synthA = FakeMidiDevices::device ("Synth", "hw:20,0");
const auto drums = FakeMidiDevices::device ("Drums", "hw:21,0");
const auto synthB = FakeMidiDevices::device ("Synth", "hw:22,0");
const auto keys = FakeMidiDevices::device ("Keys", "hw:23,0");

/** A headless manager whose MIDI manager sees only the fake devices. */
struct DeviceFixture
{
    explicit DeviceFixture (ZRManager::RunMode mode, Devices inputs = {keys}, Devices outputs = {synthA, drums, synthB})
        : runMode (mode)
    {
        // The fake lists must be filled before the manager is built, because the plug-in run mode
        // reads them at construction and a later poll does not replace them.
        devices.inputs = inputs;
        devices.outputs = outputs;
        manager = std::make_unique<ZRManager> (nullptr, playhead);
        midi().listeners.add (&notices);
    }

    // A test may have destroyed the manager itself, in which case it has to remove the listener
    // first, since this skips the removal.
    ~DeviceFixture()
    {
        if (manager != nullptr)
            midi().listeners.remove (&notices);

        // The manager goes here, while the members are still alive. Left to member destruction, it
        // would outlive notices, which is declared after it.
        manager.reset();
    }

    ZRMidiManager& midi() { return manager->getMidiManager(); }

    /** Sends one block's MIDI to the device, as the processor's block does. */
    void sendBlock (const juce::MidiBuffer& buffer)
    {
        const ZRPlayhead::ScopedChangeLock callbackLock (playhead);
        midi().sendToOutputDevice (buffer);
    }

    // Declaration order matters from here down: the run mode and the fake provider must be in
    // force before the manager exists, and they are lifted after it has gone.
    ZRManager::ScopedRunModeOverride runMode;
    FakeMidiDevices devices;
    ZRMidiDeviceProvider::ScopedOverride useFakes{devices};
    ZRPlayhead playhead;
    std::unique_ptr<ZRManager> manager;
    Notices notices;
};

/** Runs one engine block, which sends and lowers a pending all-notes-off request. */
void serveAllNotesOffRequest (ZRLumenfoldModel& model)
{
    // The audio buffer refers to this storage rather than owning a copy, so the vector has to
    // outlive the call.
    std::vector<float> samples (32);
    float* channels[] = {samples.data()};
    juce::AudioBuffer<float> audio (channels, 1, 32);
    juce::MidiBuffer midi;
    model.processBlock (audio, midi);
}

// The 128 note-offs for notes 0 to 127, ascending, at sample 0 on one channel: what the manager
// sends when MIDI out is switched.
Transcript sweep (int channel)
{
    Transcript t;

    for (int note = 0; note < 128; ++note)
        t.push_back (MidiEvent::noteOff (0, channel, note));

    return t;
}

// One all-notes-off for channels 1 to 16 in ascending order, which a device hears last before it
// closes.
Transcript allNotesOffBurst()
{
    Transcript t;

    for (int channel = 1; channel <= 16; ++channel)
        t.push_back (MidiEvent::allNotesOff (0, channel));

    return t;
}

// Takes the left side by value, so a chain such as sweep + sweep + burst builds a new transcript
// and leaves its operands alone.
Transcript operator+ (Transcript a, const Transcript& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}
} // namespace

//==============================================================================
struct PollCase
{
    const char* name;
    // What the fakes report at the poll, after the manager has started with keys as input and
    // synthA and drums as outputs.
    Devices inputsThen, outputsThen;
    Devices expectedInputs, expectedOutputs;
    int inputNotices, outputNotices;
};

class MidiDevicePoll : public ::testing::TestWithParam<PollCase>
{
};

TEST_P (MidiDevicePoll, ReplacesAChangedListAndIgnoresAnEmptyInputList)
{
    const auto& c = GetParam();
    DeviceFixture f (ZRManager::RunMode::standalone, {keys}, {synthA, drums});
    f.midi().setOutputConnectionDevice (1);
    // Opening the device has already raised a notification, so the counts restart here and cover
    // the poll alone.
    f.notices = {};

    f.devices.inputs = c.inputsThen;
    f.devices.outputs = c.outputsThen;
    // Called directly, so the test doesn't wait for the timer.
    f.midi().timerCallback();

    EXPECT_EQ (f.midi().midiInputs, c.expectedInputs);
    EXPECT_EQ (f.midi().midiOutputs, c.expectedOutputs);
    EXPECT_EQ (f.notices.inputs, c.inputNotices);
    EXPECT_EQ (f.notices.outputs, c.outputNotices);

    // The open device stays open and selected, listed or not.
    EXPECT_NE (f.midi().midiOutput, nullptr);
    // Selection follows the device, not its place in the list. With the outputs reordered to
    // drums, synthA, index 1 now means drums, yet synthA stays selected.
    EXPECT_EQ (f.midi().outputDeviceInfo, synthA);
    EXPECT_FALSE (f.devices.opened (0).closed.load());
    EXPECT_EQ (f.devices.opens, 1);
}

// An empty list is treated differently on the two sides: ignored for inputs, applied with a
// notification for outputs. Order counts too, so the same two outputs swapged round raise one
// notification.
const PollCase pollCases[] = {
    {"NothingChanged", {keys}, {synthA, drums}, {keys}, {synthA, drums}, 0, 0},
    {"AnEmptyInputListIsIgnored", {}, {synthA, drums}, {keys}, {synthA, drums}, 0, 0},
    {"AnInputPluggedIn", {keys, drums}, {synthA, drums}, {keys, drums}, {synthA, drums}, 1, 0},
    {"AnInputWithANewIdentifier", {FakeMidiDevices::device ("Keys", "hw:30,0")}, {synthA, drums}, {FakeMidiDevices::device ("Keys", "hw:30,0")}, {synthA, drums}, 1, 0},
    {"AnEmptyOutputListIsApplied", {keys}, {}, {keys}, {}, 0, 1},
    {"TheOpenOutputUnplugged", {keys}, {drums}, {keys}, {drums}, 0, 1},
    {"OutputsInAnotherOrder", {keys}, {drums, synthA}, {keys}, {drums, synthA}, 0, 1},
    {"BothChanged", {drums}, {synthB}, {drums}, {synthB}, 1, 1},
};

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P (MidiDevices, MidiDevicePoll, ::testing::ValuesIn (pollCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

TEST (MidiDevices, TheStandaloneApplicationPollsEveryTwoSecondsAndThePluginNever)
{
    {
        DeviceFixture f (ZRManager::RunMode::standalone);
        EXPECT_TRUE (f.midi().isTimerRunning());
        EXPECT_EQ (f.midi().getTimerInterval(), 2000);
    }

    DeviceFixture f (ZRManager::RunMode::plugin);
    EXPECT_FALSE (f.midi().isTimerRunning());

    // The plug-in's lists are read once, at construction.
    EXPECT_EQ (f.midi().midiOutputs, Devices ({synthA, drums, synthB}));
    f.devices.outputs = {};
    f.devices.inputs = {drums};
    // The timer isn't running here, so the callback is called by hand to show that it leaves the
    // lists alone in this mode too.
    f.midi().timerCallback();
    EXPECT_EQ (f.midi().midiOutputs, Devices ({synthA, drums, synthB}));
    EXPECT_EQ (f.midi().midiInputs, Devices ({keys}));
    EXPECT_EQ (f.notices.inputs + f.notices.outputs, 0);
}

TEST (MidiDevices, ThePluginOpensNoDeviceAndSendsNothing)
{
    DeviceFixture f (ZRManager::RunMode::plugin);

    f.midi().setOutputConnectionDevice (1);
    f.midi().setMidiOutputEnable (true);
    // Selecting by stored name and enabling from stored state are further ways to reach a device,
    // so they are tried as well as the direct setters.
    f.midi().loadFromXml (juce::parseXML (R"(<midiManager><Outputs output-device="Synth"/><MidiOutputs midiOutputEnable="1"/></midiManager>)").get(), false);

    EXPECT_EQ (f.devices.opens, 0);
    EXPECT_EQ (f.midi().midiOutput, nullptr);
    EXPECT_FALSE (f.midi().midiOutputEnable.load());
    EXPECT_EQ (f.notices.outputs + f.notices.opened, 0);
    EXPECT_TRUE (f.notices.enabled.empty());
}

//==============================================================================
TEST (MidiDevices, SelectingByIndexOpensThatDeviceAndClosesThePreviousOneAfterItsNotes)
{
    DeviceFixture f (ZRManager::RunMode::standalone);

    struct Step
    {
        // The steps run one after another on a single fixture, so the counts below are running
        // totals. Going from index 3 to 3 raises the opens from 2 to 3, while 0 leaves them at 4
        // and adds an outputs notification instead.
        int index;
        const char* expectedIdentifier; // "" for none
        int opensAfter;
        int openedNotices, outputsNotices;
    };

    const Step steps[] = {
        {2, "hw:21,0", 1, 1, 0},
        {3, "hw:22,0", 2, 2, 0},
        {3, "hw:22,0", 3, 3, 0}, // the open device is closed and opened again
        {1, "hw:20,0", 4, 4, 0},
        {0, "", 4, 4, 1},
        {4, "", 4, 4, 2}, // one past the list
        {-1, "", 4, 4, 3},
    };

    for (const auto& s : steps)
    {
        f.midi().setOutputConnectionDevice (s.index);

        const juce::String expected (s.expectedIdentifier);
        EXPECT_EQ (f.midi().outputDeviceInfo.identifier, expected) << s.index;
        EXPECT_EQ (f.midi().outputDeviceInfo.name.isEmpty(), expected.isEmpty()) << s.index;
        EXPECT_EQ (f.midi().midiOutput == nullptr, expected.isEmpty()) << s.index;
        EXPECT_EQ (f.devices.opens, s.opensAfter) << s.index;
        EXPECT_EQ (f.notices.opened, s.openedNotices) << s.index;
        EXPECT_EQ (f.notices.outputs, s.outputsNotices) << s.index;

        if (expected.isNotEmpty())
        {
            EXPECT_EQ (f.devices.lastOpened().info.identifier, expected);
            EXPECT_FALSE (f.devices.lastOpened().closed.load());
        }

        // Every device before the current one is closed, having been told to end
        // its notes first.
        const auto open = expected.isNotEmpty() ? f.devices.records.size() - 1 : f.devices.records.size();

        // MIDI out stays off throughout, so the 16-message burst is the whole transcript of a
        // closed device, with no sweep before it.
        for (size_t i = 0; i < open; ++i)
        {
            EXPECT_TRUE (f.devices.opened (i).closed.load()) << s.index << " device " << i;
            EXPECT_EQ (f.devices.opened (i).getHeard(), allNotesOffBurst()) << s.index << " device " << i;
        }
    }
}

TEST (MidiDevices, ADeviceThatWillNotOpenClearsTheSelectionAndClosesTheOldOne)
{
    DeviceFixture f (ZRManager::RunMode::standalone);
    // Refuses drums, the device at index 2.
    f.devices.refused.add ("hw:21,0");

    f.midi().setOutputConnectionDevice (1);
    f.midi().setOutputConnectionDevice (2);

    EXPECT_EQ (f.midi().midiOutput, nullptr);
    EXPECT_TRUE (f.midi().outputDeviceInfo.name.isEmpty());
    EXPECT_TRUE (f.midi().outputDeviceInfo.identifier.isEmpty());
    EXPECT_TRUE (f.devices.opened (0).closed.load());
    // The one opened notification comes from the first selection; the failed one is told as an
    // outputs update.
    EXPECT_EQ (f.notices.opened, 1);
    EXPECT_EQ (f.notices.outputs, 1);
}

struct StoredNameCase
{
    const char* name;
    const char* storedDevice;
    Devices outputs;
    std::vector<const char*> expectedOpens; // identifiers, in opening order
    const char* expectedOpen;               // "" for none
};

class StoredDeviceName : public ::testing::TestWithParam<StoredNameCase>
{
};

// Loading opens the matches in list order, each replacing the one before. With Synth stored and
// synthA, drums, synthB listed, hw:20,0 opens first, then hw:22,0, which stays.
TEST_P (StoredDeviceName, OpensEveryDeviceOfThatNameSoTheLastOneWins)
{
    const auto& c = GetParam();
    DeviceFixture f (ZRManager::RunMode::standalone, {keys}, c.outputs);

    const juce::String text = "<Midi><Outputs output-device=\"" + juce::String (c.storedDevice) + "\" output-channel=\"4\"/></Midi>";
    f.midi().loadFromXml (juce::parseXML (text).get(), false);

    // Stops the test on a mismatch, so the loop below can't index past the recorded devices.
    ASSERT_EQ (f.devices.records.size(), c.expectedOpens.size());

    for (size_t i = 0; i < c.expectedOpens.size(); ++i)
        EXPECT_EQ (f.devices.opened (i).info.identifier, juce::String (c.expectedOpens[i])) << i;

    EXPECT_EQ (f.midi().outputDeviceInfo.identifier, juce::String (c.expectedOpen));
    // The stored channel is taken over even when no listed device matches the name.
    EXPECT_EQ (f.midi().outputChannel.load(), 4);
}

const StoredNameCase storedNameCases[] = {
    {"OneOfThatName", "Drums", {synthA, drums, synthB}, {"hw:21,0"}, "hw:21,0"},
    {"TwoOfThatName", "Synth", {synthA, drums, synthB}, {"hw:20,0", "hw:22,0"}, "hw:22,0"},
    {"NameNotListed", "Organ", {synthA, drums}, {}, ""},
    {"NamesAreCaseSensitive", "synth", {synthA}, {}, ""},
    {"NoName", "", {synthA}, {}, ""},
};

INSTANTIATE_TEST_SUITE_P (MidiDevices, StoredDeviceName, ::testing::ValuesIn (storedNameCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
struct SweepCase
{
    int outputChannel;
    int sweepChannel;
};

class NoteOffSweep : public ::testing::TestWithParam<SweepCase>
{
};

TEST_P (NoteOffSweep, GoesOutOnTheOutputChannelKeptWithinOneToSixteen)
{
    DeviceFixture f (ZRManager::RunMode::standalone);
    f.midi().setOutputConnectionDevice (2);
    f.midi().setOutputConnectionChannel (GetParam().outputChannel);

    f.midi().setMidiOutputEnable (true);
    EXPECT_EQ (f.devices.lastOpened().getHeard(), sweep (GetParam().sweepChannel));
    // Switching MIDI out on also asks the engine to end its own notes, besides the sweep sent
    // straight to the device.
    EXPECT_TRUE (f.manager->getModel().getAllNotesOffRequest());

    // Off: the sweep again, then the device ends whatever else it plays.
    f.midi().setMidiOutputEnable (false);
    // The transcript accumulates: 128 note-offs from switching on, 128 from switching off, then 16
    // all-notes-offs, 272 in total.
    EXPECT_EQ (f.devices.lastOpened().getHeard(), sweep (GetParam().sweepChannel) + sweep (GetParam().sweepChannel) + allNotesOffBurst());
    EXPECT_EQ (f.notices.enabled, std::vector<bool> ({true, false}));
    // The limit applies to the sweep and not to the stored value: 300 sweeps channel 16 but is
    // still stored as 300, and -7 sweeps channel 1.
    EXPECT_EQ (f.midi().outputChannel.load(), GetParam().outputChannel);
}

INSTANTIATE_TEST_SUITE_P (MidiDevices, NoteOffSweep,
                          ::testing::Values (SweepCase{1, 1}, SweepCase{10, 10}, SweepCase{16, 16},
                                             SweepCase{0, 1}, SweepCase{-7, 1}, SweepCase{17, 16}, SweepCase{300, 16}),
                          [] (const auto& info)
                          { return "OutputChannel" + std::to_string (info.index); });

TEST (MidiDevices, SwitchingMidiOutWithNoDeviceStillEndsTheEnginesNotesAndTells)
{
    DeviceFixture f (ZRManager::RunMode::standalone);

    f.midi().setMidiOutputEnable (true);
    // Setting the same state again changes nothing, so the listener hears of it once.
    f.midi().setMidiOutputEnable (true);

    EXPECT_TRUE (f.midi().midiOutputEnable.load());
    EXPECT_TRUE (f.manager->getModel().getAllNotesOffRequest());
    EXPECT_EQ (f.notices.enabled, std::vector<bool> ({true}));
    EXPECT_EQ (f.devices.opens, 0);
}

//==============================================================================
TEST (MidiDevices, ABlockReachesTheDeviceOnlyWhileMidiOutIsOn)
{
    DeviceFixture f (ZRManager::RunMode::standalone);
    f.midi().setOutputConnectionDevice (1);
    auto& device = f.devices.lastOpened();

    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::noteOn (5, 64, (juce::uint8) 100), 7);

    // MIDI out is still off, so this block is dropped, not held back for later.
    f.sendBlock (block);
    EXPECT_TRUE (device.getHeard().empty());

    f.midi().setMidiOutputEnable (true);
    // Switching on has just sent the sweep, so the block's own note is counted from here.
    const auto sweepSize = device.getHeard().size();
    f.sendBlock (block);
    f.sendBlock ({});

    const auto heard = device.getHeard();
    ASSERT_EQ (heard.size(), sweepSize + 1);
    EXPECT_EQ (heard.back(), MidiEvent::noteOn (7, 5, 64, 100));
    EXPECT_EQ (device.getBlocks().size(), 1u) << "an empty block is not sent";
}

TEST (MidiDevices, TheBlocksSendAllocatesNothing)
{
    DeviceFixture f (ZRManager::RunMode::standalone);
    f.midi().setOutputConnectionDevice (1);
    f.midi().setMidiOutputEnable (true);

    // The fake device records into storage reserved now.
    f.devices.lastOpened().heard.reserve (4096);
    // The 32 blocks of 16 notes add 512 events to the 128 of the sweep, 640 in all, and 32 block
    // entries. Both fit the reserved room, so the fake itself has no need to grow its storage
    // during the count.
    f.devices.lastOpened().blocks.reserve (64);

    juce::MidiBuffer block;
    block.ensureSize (4096);

    for (int channel = 1; channel <= 16; ++channel)
        block.addEvent (juce::MidiMessage::noteOn (channel, 60, (juce::uint8) 100), channel);

    // Starts at a value that fails the check, in case the thread stores no count.
    std::int64_t allocations = -1;

    std::thread audio ([&]
                       {
        // Created inside the thread, so the cost of starting it stays out of the count.
        ScopedAllocationCounter counter;

        for (int i = 0; i < 32; ++i)
            f.sendBlock (block);

        allocations = counter.getCount(); });
    // The join must come before the count is read, since it is a plain integer written by the
    // other thread.
    audio.join();

    EXPECT_EQ (allocations, 0);
}

//==============================================================================
TEST (MidiDevices, ResettingTheBarChannelsPutsEveryBarOnChannelOneAndAlwaysTells)
{
    DeviceFixture f (ZRManager::RunMode::plugin);
    auto& model = f.manager->getModel();

    // Gives bar 0 channel 16 down to bar 7 channel 9, so no bar starts on channel 1 and the reset
    // has something to change in each.
    for (int bar = 0; bar < 8; ++bar)
        f.midi().setMidiChannelForTiggerBar (bar, 16 - bar);

    f.notices = {};

    for (int round = 1; round <= 2; ++round)
    {
        // Lowers the request left by the setup or by the previous round; otherwise the check after
        // the reset would pass on the old one.
        serveAllNotesOffRequest (model);
        ASSERT_FALSE (model.getAllNotesOffRequest());
        f.midi().resetMidiChannelsForTriggers();

        for (int bar = 0; bar < 8; ++bar)
            EXPECT_EQ (f.midi().getMidiChannelForTiggerBar (bar), 1) << round;

        EXPECT_TRUE (model.getAllNotesOffRequest()) << round;
        // The second round finds the bars on channel 1 already and is still told. The count is
        // right without running the message loop, so the call arrives within the reset.
        EXPECT_EQ (f.notices.barChannels, round);
    }
}

TEST (MidiDevices, ABarChannelSetOnTheAudioThreadAllocatesNothingAndIsToldOnTheMessageThread)
{
    DeviceFixture f (ZRManager::RunMode::standalone);
    std::int64_t allocations = -1;

    std::thread audio ([&]
                       {
        ScopedAllocationCounter counter;
        f.midi().setMidiChannelForTiggerBar (2, 9);
        f.midi().setMidiChannelForTiggerBar (3, 9);
        allocations = counter.getCount(); });
    audio.join();

    EXPECT_EQ (allocations, 0);
    // The message loop hasn't run since the changes, so the notification is still pending.
    EXPECT_EQ (f.notices.barChannels, 0);
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return f.notices.barChannels > 0; }));
    // Runs whatever is left in the queue, so a second notification would show in the count below.
    drainMessageQueue();

    // Coalesced: two changes, one call.
    EXPECT_EQ (f.notices.barChannels, 1);
    EXPECT_EQ (f.midi().getMidiChannelForTiggerBar (2), 9);
}

//==============================================================================
TEST (MidiDevices, UndoAndRedoNeitherCloseNorReopenTheOpenDevice)
{
    DeviceFixture f (ZRManager::RunMode::standalone);
    auto& undo = f.manager->getActionManager();
    auto& model = f.manager->getModel();

    f.midi().setOutputConnectionDevice (2);
    f.midi().setMidiOutputEnable (true);
    // Includes the sweep from switching on, so the comparison at the end covers the undo steps
    // alone.
    const auto heardBefore = f.devices.lastOpened().getHeard().size();

    undo.startAction();
    model.setNoteCollectionSelected (12, false);
    undo.endAction();
    undo.startAction();
    model.setNoteCollectionSelected (20, false);
    undo.endAction();

    // Two undos take back 20 and then 12, and the redo restores 12.
    undo.undo();
    undo.undo();
    undo.redo();
    // Lets work posted to the message thread finish before the device is checked.
    drainMessageQueue();

    EXPECT_EQ (model.getNoteCollection(), 12);
    EXPECT_EQ (f.devices.opens, 1);
    EXPECT_FALSE (f.devices.lastOpened().closed.load());
    EXPECT_EQ (f.midi().midiOutput != nullptr, true);
    EXPECT_EQ (f.midi().outputDeviceInfo, drums);
    EXPECT_TRUE (f.midi().midiOutputEnable.load());
    // An unchanged length means undo sent neither a sweep nor a closing burst.
    EXPECT_EQ (f.devices.lastOpened().getHeard().size(), heardBefore);
}

TEST (MidiDevices, ClosingTheManagerEndsTheDevicesNotesBeforeItCloses)
{
    FakeMidiDevices::Record* device = nullptr;
    // Shares ownership of the record, so its transcript can still be read after the fixture and
    // its fakes have gone.
    std::shared_ptr<FakeMidiDevices::Record> keep;

    {
        DeviceFixture f (ZRManager::RunMode::standalone);
        f.midi().setOutputConnectionDevice (1);
        f.midi().setMidiOutputEnable (true);

        juce::MidiBuffer block;
        block.addEvent (juce::MidiMessage::noteOn (3, 70, (juce::uint8) 90), 0);
        f.sendBlock (block);

        keep = f.devices.records.back();
        device = keep.get();
        // Must come before the reset, because the fixture's destructor leaves the listener alone
        // once the manager is null.
        f.midi().listeners.remove (&f.notices);
        f.manager.reset();
        EXPECT_TRUE (device->closed.load());
    }

    const auto heard = device->getHeard();
    // Guards the iterator arithmetic below, which would reach before the start of a shorter
    // transcript.
    ASSERT_GE (heard.size(), 17u);
    // The last 17 messages are a note-off for the note still sounding, channel 3 note 70, followed
    // by the 16 of the burst.
    EXPECT_EQ (Transcript (heard.end() - 17, heard.end()), Transcript ({MidiEvent::noteOff (0, 3, 70)}) + allNotesOffBurst());
}
