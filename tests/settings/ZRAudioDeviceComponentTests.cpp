/*
 * Runs the audio device block against fake device types and checks the identifiers in its combo
 * box, the device a choice opens, its layout and its closed look. AudioBlockRig supplies the
 * holder and the device manager but does not connect them: a test first calls setHolder, then
 * updateAudioDevices to fill the list. Choices go in through the combo box, and their effect is
 * read back from the device manager and from the box.
 */
#include <gtest/gtest.h>

#include "FakeAudioDevices.h"
#include "HolderRig.h"
#include "SettingsRig.h"
#include "settings/ZRAudioDeviceComponent.h"
#include "support/Painting.h"

using namespace lumenfold::test;

namespace
{
/** An audio block handed a holder and a device manager of its own, which knows
    only the fake types. */
struct AudioBlockRig
{
    AudioBlockRig (std::initializer_list<FakeAudioDeviceType*> types)
    {
        addFakeTypes (deviceManager, types);
        block.setBounds (0, 0, 382, 103);
    }

    // The body runs before any member is destroyed, so the block lets go of the holder and the
    // manager while both still exist.
    ~AudioBlockRig() { block.setHolder (nullptr, nullptr); }

    juce::Array<int> ids()
    {
        juce::Array<int> result;
        auto& combo = block.getDevicesCombo();

        for (int i = 0; i < combo.getNumItems(); ++i)
            result.add (combo.getItemId (i));

        return result;
    }

    /** Chooses the entry as a user would: the combo tells the block. */
    void choose (int id)
    {
        // The synchronous notification delivers the change before this call returns, so a test can
        // check the outcome on its next line without draining the message queue.
        block.getDevicesCombo().setSelectedId (id, juce::sendNotificationSync);
    }

    juce::String openDeviceName()
    {
        auto* device = deviceManager.getCurrentAudioDevice();
        return device != nullptr ? device->getName() : juce::String ("none");
    }

    // The order of these members matters: the block is built from the holder's manager, and being
    // last it is destroyed first, ahead of the device manager and the holder.
    HolderRig holder{{}};
    juce::AudioDeviceManager deviceManager;
    ZRAudioDeviceComponent block{holder.manager()};
};

// Two types listing three and two outputs: identifiers 1 to 3 and 49, 50.
TEST (AudioDeviceBlock, EachTypeOwnsABlockOf48Identifiers)
{
    // The raw pointers are kept to read the scan counters; the rig's device manager owns the
    // types.
    auto* alpha = new FakeAudioDeviceType ("Alpha", {"A1", "A2", "A3"});
    auto* beta = new FakeAudioDeviceType ("Beta", {"B1", "B2"});
    AudioBlockRig rig ({alpha, beta});
    rig.block.setHolder (rig.holder.holder.get(), &rig.deviceManager);

    rig.block.updateAudioDevices();
    // An identifier is the type's index times 48, plus the output's index, plus 1. B2 is output 1
    // of type 1, so 48 + 1 + 1 = 50.
    EXPECT_EQ (rig.ids(), juce::Array<int> ({1, 2, 3, 49, 50}));
    EXPECT_EQ (rig.block.getDeviceTypeNames(), juce::StringArray ({"Alpha", "Beta"}));
    EXPECT_EQ (rig.block.getDevicesCombo().getItemText (4), "B2");
    EXPECT_GE (alpha->scans, 1);

    // Every rebuild asks each type to look again.
    const auto scans = beta->scans;
    // The count is compared with the one taken just before, so scans made earlier for other
    // reasons do not matter.
    rig.block.updateAudioDevices();
    EXPECT_GT (beta->scans, scans);
    EXPECT_EQ (rig.block.getDevicesCombo().getSelectedId(), 0) << "no device is open";
}

TEST (AudioDeviceBlock, ATypeListsAtMostItsBlockOfOutputs)
{
    // With 50 outputs, the last two would need identifiers 49 and 50, and 49 is already the first
    // one of the next type.
    juce::StringArray many;

    for (int i = 1; i <= 50; ++i)
        many.add ("Out " + juce::String (i));

    AudioBlockRig rig ({new FakeAudioDeviceType ("Alpha", many), new FakeAudioDeviceType ("Beta", {"B1"})});
    rig.block.setHolder (rig.holder.holder.get(), &rig.deviceManager);
    rig.block.updateAudioDevices();

    const auto ids = rig.ids();
    // 48 entries of Alpha plus one of Beta: index 47 holds the last Alpha identifier, 48, and
    // index 48 holds B1 under 49.
    ASSERT_EQ (ids.size(), 49);
    EXPECT_EQ (ids[47], 48);
    EXPECT_EQ (ids[48], 49);
    EXPECT_EQ (rig.block.getDevicesCombo().getItemText (48), "B1");
}

TEST (AudioDeviceBlock, ChoosingAnEntryOpensThatTypesDeviceAndMarksIt)
{
    auto* beta = new FakeAudioDeviceType ("Beta", {"B1", "B2"});
    AudioBlockRig rig ({new FakeAudioDeviceType ("Alpha", {"A1", "A2", "A3"}), beta});
    rig.block.setHolder (rig.holder.holder.get(), &rig.deviceManager);
    rig.block.updateAudioDevices();

    // Undoing the numbering, 50 - 1 = 49 is one block of 48 with 1 left over: type 1, output 1,
    // which is Beta's B2.
    rig.choose (50);
    EXPECT_EQ (rig.deviceManager.getCurrentAudioDeviceType(), "Beta");
    EXPECT_EQ (rig.openDeviceName(), "B2");
    EXPECT_EQ (rig.deviceManager.getAudioDeviceSetup().inputDeviceName, "");

    // The rebuilt list has to find its selection from the device that is open now, and arrive at
    // the same identifier.
    rig.block.updateAudioDevices();
    EXPECT_EQ (rig.block.getDevicesCombo().getSelectedId(), 50);
    EXPECT_EQ (rig.block.getDevicesCombo().getText(), "B2");

    // Another device of the current type: no type switch, only the setup.
    rig.choose (49);
    EXPECT_EQ (rig.openDeviceName(), "B1");
}

// A device that will not open leaves nothing running, and the list says so
// instead of showing the choice as made.
TEST (AudioDeviceBlock, FailedOpenLeavesNothingSelected)
{
    // Only B2 refuses; B1 of the same type would open, so the failure belongs to the device and
    // not to its type.
    AudioBlockRig rig ({new FakeAudioDeviceType ("Alpha", {"A1", "A2", "A3"}),
                        new FakeAudioDeviceType ("Beta", {"B1", "B2"}, {"B2"})});
    rig.block.setHolder (rig.holder.holder.get(), &rig.deviceManager);
    rig.block.updateAudioDevices();

    rig.choose (50);
    EXPECT_EQ (rig.openDeviceName(), "none");
    EXPECT_EQ (rig.block.getDevicesCombo().getSelectedId(), 0);
    EXPECT_EQ (rig.block.getDevicesCombo().getText(), "");
    // The failure clears the selection but not the entries, so another device can still be chosen.
    EXPECT_EQ (rig.ids(), juce::Array<int> ({1, 2, 3, 49, 50}));
}

TEST (AudioDeviceBlock, DoesNothingBeforeTheHandOverOrInThePlugin)
{
    auto* alpha = new FakeAudioDeviceType ("Alpha", {"A1"});
    AudioBlockRig rig ({alpha});

    rig.block.updateAudioDevices();
    EXPECT_EQ (rig.block.getDevicesCombo().getNumItems(), 0);
    // Zero scans shows that the update stopped before it asked the type for anything.
    EXPECT_EQ (alpha->scans, 0);

    rig.block.setHolder (rig.holder.holder.get(), &rig.deviceManager);
    {
        // This override lies over the rig's standalone one for the inner scope only. The last
        // update needs standalone mode back to list its one device.
        const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
        rig.block.updateAudioDevices();
        EXPECT_EQ (rig.block.getDevicesCombo().getNumItems(), 0);
    }

    rig.block.updateAudioDevices();
    EXPECT_EQ (rig.block.getDevicesCombo().getNumItems(), 1);
}

// A 382 x 103 block: a 21 px side margin, the title (21, 0, 340, 52) and the
// combo box (21, 52, 340, 31).
TEST (AudioDeviceBlock, Layout)
{
    // No holder is handed over here: the bounds follow from the size set by the rig alone. The
    // width is 382 - 2 * 21 = 340, and the box ends at 52 + 31 = 83.
    AudioBlockRig rig ({new FakeAudioDeviceType ("Alpha", {"A1"})});
    EXPECT_EQ (rig.block.getTitleLabel().getBounds(), juce::Rectangle<int> (21, 0, 340, 52));
    EXPECT_EQ (rig.block.getDevicesCombo().getBounds(), juce::Rectangle<int> (21, 52, 340, 31));
    EXPECT_EQ (rig.block.getTitleLabel().getText(), "AUDIO DEVICE");
}

// The look's colours reach the combo without making its arrow: the closed box
// shows the device's name and nothing under it.
TEST (AudioDeviceBlock, ClosedComboDrawsNoArrow)
{
    AudioBlockRig rig ({new FakeAudioDeviceType ("Alpha", {"A1"})});
    rig.block.setHolder (rig.holder.holder.get(), &rig.deviceManager);
    rig.block.setColours (settingsBackground, settingsMain);
    rig.block.updateAudioDevices();
    // Without a notification the box shows A1 while the block is not told, so this test does not
    // ask for a device to be opened.
    rig.block.getDevicesCombo().setSelectedId (1, juce::dontSendNotification);

    auto& combo = rig.block.getDevicesCombo();
    const auto image = paintFrame (combo);
    const auto h = (float) combo.getHeight();
    const auto a = 0.162336f * h;
    // For the 340 x 31 box, a is about 5.03, so the square starts near (167.5, 22.9). Rounded
    // outwards it covers 6 x 6 pixels from (167, 22).
    const auto arrowArea = juce::Rectangle<float> (0.5f * ((float) combo.getWidth() - a), h - 0.0987853f * h - a, a, a)
                               .getSmallestIntegerContainer();

    int lit = 0;

    for (int y = arrowArea.getY(); y < arrowArea.getBottom(); ++y)
        for (int x = arrowArea.getX(); x < arrowArea.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);

            // Red alone tells the two colours apart: 16 in the background and 224 in the main
            // colour. A pixel counts as lit from a red of 47, so even a faint edge of an arrow
            // would show.
            if (std::abs ((int) c.getRed() - (int) settingsBackground.getRed()) > 30)
                ++lit;
        }

    EXPECT_EQ (lit, 0);
}
} // namespace
