#include <gtest/gtest.h>

#include "FakeAudioDevices.h"
#include "HolderRig.h"
#include "SettingsRig.h"
#include "TestHelpers.h"
#include "editor/PanelDesktopRig.h"
#include "editor/ZREditor.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

using namespace lumenfold::test;

namespace
{
/** The holder's own settings window on a desktop window of its own, in the
    test look, with two fake MIDI inputs and an audio device manager that
    knows two fake types, the second device of the first one open. */
struct ShownSettings
{
    ShownSettings()
    {
        auto& look = rig.manager().getLookManager();
        look.setColouForDestination (backgroundDestination, settingsBackground);
        look.setColouForDestination (mainDestination, settingsMain);

        addFakeTypes (deviceManager, {new FakeAudioDeviceType ("Alpha", {"Studio Out", "Headphones"}),
                                      new FakeAudioDeviceType ("Beta", {"Bus 1"})});
        deviceManager.setCurrentAudioDeviceType ("Alpha", true);
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.outputDeviceName = "Headphones";
        deviceManager.setAudioDeviceSetup (setup, true);

        panel.getAudioDeviceComponent()->setHolder (rig.holder.get(), &deviceManager);
        desktop = std::make_unique<PanelDesktopRig> (panel);
    }

    ~ShownSettings()
    {
        desktop = nullptr;
        panel.getAudioDeviceComponent()->setHolder (nullptr, nullptr);
    }

    HolderRig rig{{FakeMidiDevices::device ("Keys", "keys-id"), FakeMidiDevices::device ("Pads", "pads-id")}};
    juce::AudioDeviceManager deviceManager;
    ZRSettingsPanel& panel = dynamic_cast<ZREditor&> (rig.holder->getEditor()).getSettingsPanel();
    std::unique_ptr<PanelDesktopRig> desktop;
};

TEST (SettingsPanelDisplay, PrepareToShowRefreshesEveryBlock)
{
    ShownSettings s;
    auto& panel = s.panel;
    auto& combo = panel.getAudioDeviceComponent()->getDevicesCombo();
    EXPECT_EQ (combo.getNumItems(), 0);
    EXPECT_EQ (panel.getAlertsButton().getButtonText(), "");

    // The output block is told the switch's state again on every opening, so
    // a stale button (here set wrong by hand) comes back to the manager's.
    auto& output = panel.getMidiOutputComponent();
    const auto midiOutOn = s.rig.manager().getMidiManager().midiOutputEnable.load();
    output.midiOutputEnableChanged (!midiOutOn);

    s.rig.manager().getModel().setShowNotes (true);
    panel.prepareToShow();

    EXPECT_EQ (output.getMidiOutButton().getToggleState(), midiOutOn);

    EXPECT_EQ (combo.getNumItems(), 3);
    EXPECT_EQ (combo.getSelectedId(), 2);
    EXPECT_EQ (combo.getText(), "Headphones");
    EXPECT_EQ (panel.getAlertsButton().getButtonText(), "UPDATE ALERTS ACTIVE");
    EXPECT_EQ (panel.getUpdateButton().getButtonText(), "CHECK FOR UPDATES");
    EXPECT_EQ (panel.getDisplayToggles().getNotesButton().getButtonText(), "SHOW NOTES ON");

    s.rig.holder->setMidiInputEnabled ("pads-id", true);
    panel.prepareToShow();
    drainMessageQueue();

    auto snapshot = s.desktop->window.createComponentSnapshot (s.desktop->window.getLocalBounds());
    keepSnapshot (snapshot, "settings_app_shown");
}

// A right click on a row, through the window's own mouse handling, switches
// the input as a left click does; a release on the card outside any block
// leaves the window open, one beside the card closes it.
TEST (SettingsPanelDisplay, MouseClicksOnRowsAndBesideTheCard)
{
    ShownSettings s;
    s.rig.manager().setShowSettingsPanel (true);
    s.panel.prepareToShow();

    auto& list = s.panel.getMidiInputComponent()->getInputsList();
    const auto rowHeight = list.getRowHeight();
    const auto firstRow = list.localPointToGlobal (juce::Point<int> (60, rowHeight / 2));
    const auto secondRow = firstRow + juce::Point<int> (0, rowHeight);
    const auto toWindow = [&s] (juce::Point<int> p)
    { return s.desktop->window.getLocalPoint (nullptr, p); };

    s.desktop->click (toWindow (secondRow), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (s.rig.inputSwitch.isEnabled ("pads-id"));
    EXPECT_TRUE (s.rig.inputSwitch.hasCallback ("pads-id", s.rig.collector()));

    s.desktop->click (toWindow (firstRow));
    EXPECT_TRUE (s.rig.inputSwitch.isEnabled ("keys-id"));

    s.desktop->click (toWindow (secondRow));
    EXPECT_FALSE (s.rig.inputSwitch.isEnabled ("pads-id"));

    s.desktop->click ({100, 700});
    EXPECT_TRUE (s.rig.manager().showSettingsPanel.load()) << "a release on the card";

    s.desktop->click ({10, 10});
    EXPECT_FALSE (s.rig.manager().showSettingsPanel.load()) << "a release beside the card";
    EXPECT_EQ (s.desktop->behind.presses, 0);
}
} // namespace
