/*
 * Drives the MIDI output block's device list against fake devices and checks which device is open,
 * how often one was opened and what the combo box shows. DeviceRig swaps in the fakes and builds
 * the block; the tests then pick an entry, edit the fake list or rebuild the block, let the
 * message queue drain and read the result. The fakes record opens and closes, so a needless reopen
 * raises the count even when the combo looks right. build() has to run before anything that goes
 * through rig.
 */
#include "settings/ZRMidiOutputComponent.h"

#include "MidiOutputRig.h"
#include "midi/FakeMidiDevices.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumenfold::test;

/** The app's block over devices that exist only in the test. */
struct DeviceRig
{
    DeviceRig()
    {
        devices.outputs = {FakeMidiDevices::device ("Synth A", "hw:30,0"), FakeMidiDevices::device ("Synth B", "hw:31,0")};
    }

    /** What the settings window does each time it opens. */
    void reopenWindow()
    {
        auto& b = *block();
        b.midiOutputEnableChanged (midi().midiOutputEnable.load());
        b.midiOutputsUpdated();
        b.midiOutputDevicelChanged();
        b.midiChannelForTiggerBarChanged();
        b.triggerBarOctavesChanged();
        b.toggleRandomOctaveModeChanged();
        b.triggerBarActiveChanged();
        drainMessageQueue (30);
    }

    /** The user picks entry index of the list. */
    void choose (int index)
    {
        // The notification is asynchronous, so the choice takes effect only while the queue drains
        // below.
        block()->getOutputDeviceCombo().setSelectedItemIndex (index, juce::sendNotificationAsync);
        drainMessageQueue (30);
    }

    // Kept out of the constructor so that a test can still change the fakes first, as the one with
    // a refused device does.
    void build() { rig = std::make_unique<MidiOutputRig> (381, 538); }

    std::unique_ptr<ZRMidiOutputComponent>& block() { return rig->block; }
    ZRMidiManager& midi() { return rig->midi; }
    juce::ComboBox& combo() { return block()->getOutputDeviceCombo(); }

    // Members are destroyed in reverse order, so the rig goes first, while the fakes and the run
    // mode it was built under are still in place.
    const ZRManager::ScopedRunModeOverride standalone{ZRManager::RunMode::standalone};
    FakeMidiDevices devices;
    const ZRMidiDeviceProvider::ScopedOverride useFakes{devices};
    std::unique_ptr<MidiOutputRig> rig;
};

TEST (MidiOutputBlockDevices, TheComboListsTheOutputsWithNothingChosenAtFirst)
{
    DeviceRig d;
    d.build();

    ASSERT_EQ (d.combo().getNumItems(), 2);
    EXPECT_EQ (d.combo().getItemText (0), "Synth A");
    // The id is the index plus 2: entry 0 has id 2 and entry 1 has id 3.
    EXPECT_EQ (d.combo().getItemId (0), 2);
    EXPECT_EQ (d.combo().getItemText (1), "Synth B");
    EXPECT_EQ (d.combo().getItemId (1), 3);
    EXPECT_EQ (d.combo().getSelectedItemIndex(), -1);
    EXPECT_EQ (d.devices.opens, 0);
}

TEST (MidiOutputBlockDevices, ChoosingADeviceOpensItOnceWithTheCallbackLockFree)
{
    DeviceRig d;
    d.build();
    ChangeProbe probe (d.rig->manager);

    d.choose (1);

    EXPECT_EQ (d.devices.opens, 1);
    ASSERT_EQ (d.devices.records.size(), 1u);
    EXPECT_EQ (d.devices.lastOpened().info.name, "Synth B");
    EXPECT_EQ (d.midi().outputDeviceInfo.identifier, "hw:31,0");
    EXPECT_EQ (d.combo().getSelectedItemIndex(), 1);
    EXPECT_EQ (probe.count ("device"), 1);
    EXPECT_TRUE (probe.lockFreeAtEveryCall());
    EXPECT_EQ (d.rig->undoSteps(), 0);

    // Choosing the open device again leaves it as it is.
    d.choose (1);
    EXPECT_EQ (d.devices.opens, 1);
    EXPECT_FALSE (d.devices.lastOpened().closed.load());

    // Another device replaces it.
    d.choose (0);
    EXPECT_EQ (d.devices.opens, 2);
    // Index 0 counts in order of opening, so this is Synth B, not the first entry of the list.
    EXPECT_TRUE (d.devices.opened (0).closed.load());
    EXPECT_EQ (d.midi().outputDeviceInfo.name, "Synth A");
}

TEST (MidiOutputBlockDevices, AnUnrelatedDevicePluggedInLeavesTheOpenOutputOpenAndChosen)
{
    DeviceRig d;
    d.build();
    d.choose (1);
    ASSERT_EQ (d.devices.opens, 1);

    // A new device sorts in front of the open one.
    d.devices.outputs.insert (0, FakeMidiDevices::device ("Keys", "hw:29,0"));
    // Called directly, so the test need not wait for the timer to notice the changed list.
    d.midi().timerCallback();
    drainMessageQueue (30);

    ASSERT_EQ (d.combo().getNumItems(), 3);
    EXPECT_EQ (d.combo().getItemText (0), "Keys");
    EXPECT_EQ (d.combo().getText(), "Synth B");
    // Synth B moved from index 1 to 2, so the choice has to follow the device and not its
    // position.
    EXPECT_EQ (d.combo().getSelectedItemIndex(), 2);
    EXPECT_EQ (d.devices.opens, 1);
    EXPECT_FALSE (d.devices.lastOpened().closed.load());
    EXPECT_NE (d.midi().midiOutput, nullptr);
    EXPECT_EQ (d.midi().outputDeviceInfo.name, "Synth B");
}

TEST (MidiOutputBlockDevices, ReopeningTheWindowLeavesTheOpenOutputOpenAndChosen)
{
    DeviceRig d;
    d.build();
    d.choose (0);

    for (int i = 0; i < 3; ++i)
        d.reopenWindow();

    EXPECT_EQ (d.devices.opens, 1);
    EXPECT_FALSE (d.devices.lastOpened().closed.load());
    EXPECT_EQ (d.combo().getText(), "Synth A");
}

TEST (MidiOutputBlockDevices, AnOpenDeviceFromTheSavedStateIsShownChosenWhenTheBlockIsBuilt)
{
    DeviceRig d;
    d.build();

    // The app restores its device before it builds the editor.
    d.block().reset();
    // The 2 opens the second output, Synth B, whose combo id is 3, so this number is not the item
    // id.
    d.midi().setOutputConnectionDevice (2);
    d.block() = std::make_unique<ZRMidiOutputComponent> (d.rig->manager);
    drainMessageQueue (30);

    EXPECT_EQ (d.combo().getText(), "Synth B");
    EXPECT_EQ (d.devices.opens, 1);
}

TEST (MidiOutputBlockDevices, AnOpenedDeviceThatVanishesStaysOpenAndTheListShowsNoChoice)
{
    DeviceRig d;
    d.build();
    d.choose (0);

    d.devices.outputs.remove (0);
    d.midi().timerCallback();
    drainMessageQueue (30);

    // The manager keeps sending to it; the list has nothing to show for it.
    EXPECT_EQ (d.combo().getNumItems(), 1);
    // Synth B now sits at index 0, so keeping the old index would show a device that was never
    // chosen.
    EXPECT_EQ (d.combo().getSelectedItemIndex(), -1);
    EXPECT_FALSE (d.devices.lastOpened().closed.load());
    EXPECT_EQ (d.devices.opens, 1);
}

TEST (MidiOutputBlockDevices, ADeviceThatWillNotOpenLeavesNothingChosen)
{
    DeviceRig d;
    d.devices.refused.add ("hw:30,0");
    d.build();

    d.choose (0);

    // The counter includes the refused attempt: 1 means tried once, not open.
    EXPECT_EQ (d.devices.opens, 1);
    EXPECT_EQ (d.midi().midiOutput, nullptr);
    EXPECT_EQ (d.combo().getSelectedItemIndex(), -1);
    EXPECT_EQ (d.combo().getNumItems(), 2);
}
} // namespace
