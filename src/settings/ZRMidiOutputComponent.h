#pragma once

#include <JuceHeader.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/ZRLumenfoldModel.h"
#include "look/ZRComboLAF.h"
#include "look/ZRLabelLAF.h"
#include "midi/ZRMidiManager.h"
#include "settings/ZRTriggerBarInfoComponent.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRRadialGradientTextButton.h"

class ZRManager;

//==============================================================================
/**
    The MIDI output block of the settings window: in the app the MIDI OUT
    switch and the output device, and in both deliverables one row per trigger
    bar with its channel, octave, random-octave mode and on/off switch, and
    buttons that reset all channels and all octaves.

    It keeps nothing of its own but its colours: every control shows what the
    MIDI manager and the model hold and follows them as their listener. Edits
    from the rows hold the processor's callback lock around the setter, so no
    audio block runs half before and half after one.

    The output device changes only when the user picks one that is not already
    open. Refreshing the list (a device plugged in elsewhere, the window
    opening) refills the choice silently and shows the open device again:
    closing it then would cut off notes that are sounding.

    Right clicks anywhere in a row reach mouseUp, which hands the control's
    identifier to onShowPopupForComponent.
*/
class ZRMidiOutputComponent : public juce::Component,
                              public juce::ComboBox::Listener,
                              public juce::Button::Listener,
                              public ZRMidiManager::Listener,
                              public ZRLumenfoldModel::Listener
{
public:
    explicit ZRMidiOutputComponent (ZRManager& manager);
    ~ZRMidiOutputComponent() override;

    /** Neither repaints; the settings window repaints as a whole. */
    void setBackgroundColour (juce::Colour colour);
    void setMainColour (juce::Colour colour);

    /** Right click on a control: its identifier and the control. Empty until
        the editor installs its forwarder, and never called while empty. */
    std::function<void (const juce::String&, juce::Component*)> onShowPopupForComponent;

    //==============================================================================
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* combo) override;
    void buttonClicked (juce::Button* button) override;

    // The settings window calls these, in this order, each time it opens.
    void midiConnectionsUpdated() override;
    void midiOutputsUpdated() override;
    void midiOutputChannelChanged (int channel) override;
    void midiOutputDevicelChanged() override;
    void midiOutputEnableChanged (bool on) override;
    void midiChannelForTiggerBarChanged() override;
    void triggerBarOctavesChanged() override;
    void triggerNoteChanged (int step, int bar) override;
    void toggleRandomOctaveModeChanged() override;
    void triggerBarActiveChanged() override;

    //==============================================================================
    ZRTriggerBarInfoComponent& getRow (int bar) noexcept { return *rows[(size_t) bar]; }
    juce::ComboBox& getOutputDeviceCombo() noexcept { return *outputDeviceCombo; }
    ZRRadialGradientTextButton& getMidiOutButton() noexcept { return *midiOutButton; }
    juce::Button& getResetChannelsButton() noexcept { return *resetChannelsButton; }
    juce::Button& getResetOctavesButton() noexcept { return *resetOctavesButton; }
    juce::Label& getMidiOutLabel() noexcept { return *midiOutLabel; }
    juce::Label& getOutputDeviceLabel() noexcept { return *outputDeviceLabel; }
    juce::Label& getTriggerBarsLabel() noexcept { return *triggerBarsLabel; }
    juce::Label& getChannelLabel() noexcept { return *channelLabel; }
    juce::Label& getOctaveLabel() noexcept { return *octaveLabel; }

private:
    //==============================================================================
    void addLabel (std::unique_ptr<juce::Label>& label, const juce::String& text);
    void addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& button,
                            const juce::String& imageName, const juce::String& identifier);
    void wireRow (ZRTriggerBarInfoComponent& row, int bar);

    /** Handles the rows' arrows, random toggles and number buttons; false for
        any other button. */
    bool rowButtonClicked (juce::Button* button);

    /** Whether entry index of the output list is the device that is open now. */
    bool isOpenDevice (int index) const;

    ZRManager& manager;
    ZRMidiManager& midiManager;

    ZRLabelLAF labelLook;
    ZRComboLAF comboLook;

    std::unique_ptr<ZRRadialGradientTextButton> midiOutButton;
    std::unique_ptr<juce::ComboBox> outputDeviceCombo;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> resetChannelsButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> resetOctavesButton;
    std::array<std::unique_ptr<ZRTriggerBarInfoComponent>, ZRGlobal::numTriggerBars> rows;
    std::unique_ptr<juce::Label> midiOutLabel, outputDeviceLabel, triggerBarsLabel, channelLabel, octaveLabel;

    /** The output list as last shown. */
    juce::Array<juce::MidiDeviceInfo> shownOutputs;

    juce::Colour backgroundColour, mainColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiOutputComponent)
};
