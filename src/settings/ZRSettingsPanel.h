#pragma once

#include <JuceHeader.h>

#include <memory>

#include "core/ZRManager.h"
#include "look/ZRLabelLAF.h"
#include "look/ZRLookManager.h"
#include "settings/ZRAudioDeviceComponent.h"
#include "settings/ZRMidiInputComponent.h"
#include "settings/ZRMidiOutputComponent.h"
#include "settings/ZRUIButtonsSettingsComponent.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRRadialGradientTextButton.h"

//==============================================================================
/**
    The settings window over the whole editor: it dims the main view and shows a
    card with the MIDI output block, in the standalone application the audio
    device and MIDI input blocks, the display toggles, the update button and the
    update-alerts toggle.

    The window is open exactly while the manager's settings flag is set: a
    release on the window outside the card, or the close icon, clears it, and
    the destructor clears it too, so a new editor always starts with the window
    closed. Switching alerts goes through the manager, which keeps the switch in
    the default plug-in file; the window itself writes no file.
*/
class ZRSettingsPanel : public juce::Component,
                        public ZRManager::Listener,
                        public ZRLookManager::Listener
{
public:
    explicit ZRSettingsPanel (ZRManager& manager);

    /** Clears the manager's settings flag. */
    ~ZRSettingsPanel() override;

    /** Brings every block up to date; does nothing unless the window is showing.
        The editor calls it each time it opens the window. */
    void prepareToShow();

    //==============================================================================
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void versionIsUptoDateChanged (bool) override;
    void updateAlertActiveChanged (bool) override;
    void colourWasUpdated() override;

    //==============================================================================
    /** The card inside a window of the given size: 95 % × 80 % of it in the
        standalone application, 55 % × 90 % in the plug-in, centred. */
    static juce::Rectangle<int> cardBounds (int width, int height, bool standalone) noexcept;

    /** The MIDI output block, which the editor reaches to install its right-click road. */
    ZRMidiOutputComponent& getMidiOutputComponent() noexcept { return *midiOutputComponent; }

    /** The standalone application's device blocks, which the holder hands itself
        to; null in the plug-in. */
    ZRAudioDeviceComponent* getAudioDeviceComponent() noexcept { return audioDeviceComponent.get(); }
    ZRMidiInputComponent* getMidiInputComponent() noexcept { return midiInputComponent.get(); }

    ZRUIButtonsSettingsComponent& getDisplayToggles() noexcept { return *uiButtons; }
    ZRRadialGradientTextButton& getUpdateButton() noexcept { return *updateButton; }
    ZRRadialGradientTextButton& getAlertsButton() noexcept { return *alertsButton; }
    ZRButtonWithOneIconCustomColour& getAutoFitButton() noexcept { return *autoFitButton; }
    ZRButtonWithOneIconCustomColour& getCloseButton() noexcept { return *closeButton; }
    juce::Label& getTitleLabel() noexcept { return *titleLabel; }

    static constexpr const char* checkForUpdatesText = "CHECK FOR UPDATES";
    static constexpr const char* latestVersionText = "YOU'RE ON THE LATEST VERSION";
    static constexpr const char* alertsActiveText = "UPDATE ALERTS ACTIVE";
    static constexpr const char* alertsDisabledText = "UPDATE ALERTS DISABLED";

private:
    bool isStandaloneLayout() const noexcept { return audioDeviceComponent != nullptr; }

    // Declaration order fixes the teardown, which runs in reverse: the MIDI
    // output block goes last.
    std::unique_ptr<ZRMidiOutputComponent> midiOutputComponent;
    ZRManager& manager;
    ZRLabelLAF titleLAF;
    std::unique_ptr<ZRAudioDeviceComponent> audioDeviceComponent;
    std::unique_ptr<ZRMidiInputComponent> midiInputComponent;
    std::unique_ptr<ZRUIButtonsSettingsComponent> uiButtons;
    std::unique_ptr<ZRRadialGradientTextButton> updateButton;
    std::unique_ptr<ZRRadialGradientTextButton> alertsButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> autoFitButton;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> closeButton;
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSettingsPanel)
};
