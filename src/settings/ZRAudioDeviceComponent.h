#pragma once

#include <JuceHeader.h>

#include "core/ZRManager.h"
#include "look/ZRComboLAF.h"
#include "look/ZRLabelLAF.h"
#include "midi/ZRMidiManager.h"

class QDStandaloneHolder;

//==============================================================================
/**
    The "AUDIO DEVICE" block of the standalone application's settings window: a
    title over one combo box listing the output devices of every device type,
    under one heading per type, with the open device selected. Choosing an entry
    switches the holder's device manager to that type and opens the device for
    output only.

    Item identifiers: type k (in the device manager's order) owns the block
    48k + 1 .. 48k + 48, its devices numbered in the type's order; 0 selects
    nothing. A type lists at most its 48 first output devices, so an identifier
    always names its own type.

    The holder hands over itself and its device manager once the editor exists;
    until then, and in the plug-in, nothing here touches a device.
*/
class ZRAudioDeviceComponent : public juce::Component,
                               public ZRManager::Listener,
                               public ZRMidiManager::Listener,
                               public juce::ComboBox::Listener
{
public:
    explicit ZRAudioDeviceComponent (ZRManager& manager);
    ~ZRAudioDeviceComponent() override;

    /** Called by the holder once the editor exists; neither is owned and both
        must outlive this block or be set back to null. */
    void setHolder (QDStandaloneHolder* holder, juce::AudioDeviceManager* deviceManager);

    /** Rebuilds the list from the device manager, asking every type to scan
        again, and selects the open device (nothing when none is open). */
    void updateAudioDevices();

    /** Applies the chosen entry. A device that will not open leaves no device
        running, and the list is rebuilt so it shows no choice as made. */
    void comboBoxChanged (juce::ComboBox* box) override;

    /** Takes the look's colours (made opaque). The combo's own main colour is
        set directly, so the closed box draws no arrow. */
    void setColours (juce::Colour background, juce::Colour main);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** How many identifiers each device type owns, and so how many of its output
        devices are listed at most. */
    static constexpr int idsPerDeviceType = 48;

    juce::ComboBox& getDevicesCombo() noexcept { return devicesCombo; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    const juce::StringArray& getDeviceTypeNames() const noexcept { return deviceTypeNames; }

private:
    ZRManager& manager;
    ZRMidiManager& midiManager;
    QDStandaloneHolder* holder = nullptr;
    juce::AudioDeviceManager* deviceManager = nullptr;
    ZRComboLAF comboLAF;
    ZRLabelLAF labelLAF;
    juce::ComboBox devicesCombo;
    juce::StringArray deviceTypeNames;
    juce::Label titleLabel;
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRAudioDeviceComponent)
};
