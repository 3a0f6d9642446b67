/*
 * Lists the output devices of each device type in one combo box and turns a choice back into a
 * type and a device name. updateAudioDevices numbers the items in blocks of idsPerDeviceType and
 * records the type names in the same order; comboBoxChanged divides the chosen identifier by the
 * block size to find the type, so items and names must be rebuilt together. Both return early
 * until setHolder has supplied a device manager. setHolder itself fills nothing, so a call to
 * updateAudioDevices has to follow it.
 */
#include "settings/ZRAudioDeviceComponent.h"

#include "settings/ZRSettingsBlockFrame.h"

ZRAudioDeviceComponent::ZRAudioDeviceComponent (ZRManager& owner)
    : manager (owner)
    , midiManager (owner.getMidiManager())
{
    labelLAF.fontHeightPercent = 35.486f;
    setOpaque (true);

    titleLabel.setText ("AUDIO DEVICE", juce::dontSendNotification);
    titleLabel.setLookAndFeel (&labelLAF);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setEditable (false, false);
    titleLabel.setInterceptsMouseClicks (false, false);
    titleLabel.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (titleLabel);

    devicesCombo.setJustificationType (juce::Justification::centred);
    devicesCombo.addListener (this);
    devicesCombo.setLookAndFeel (&comboLAF);
    addAndMakeVisible (devicesCombo);

    if (isShowing() && ZRManager::isStandalone())
        updateAudioDevices();
}

ZRAudioDeviceComponent::~ZRAudioDeviceComponent()
{
    // The look-and-feel objects are members here, and JUCE expects no component to refer to one
    // that is being destroyed.
    devicesCombo.removeListener (this);
    devicesCombo.setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
}

//==============================================================================
void ZRAudioDeviceComponent::setHolder (QDStandaloneHolder* newHolder, juce::AudioDeviceManager* newDeviceManager)
{
    holder = newHolder;
    deviceManager = newDeviceManager;
}

void ZRAudioDeviceComponent::updateAudioDevices()
{
    if (!ZRManager::isStandalone() || holder == nullptr || deviceManager == nullptr)
        return;

    devicesCombo.clear (juce::dontSendNotification);
    deviceTypeNames.clear();

    auto* openDevice = deviceManager->getCurrentAudioDevice();
    int firstId = 1;

    for (auto* type : deviceManager->getAvailableDeviceTypes())
    {
        deviceTypeNames.add (type->getTypeName());
        devicesCombo.addSectionHeading (type->getTypeName());

        // JUCE requires a scan before the names are read; false asks for outputs.
        type->scanForDevices();
        auto names = type->getDeviceNames (false);

        // Beyond its block a type's identifiers would name the next type's devices.
        names.removeRange (idsPerDeviceType, names.size());
        devicesCombo.addItemList (names, firstId);

        if (openDevice != nullptr && openDevice->getTypeName() == type->getTypeName())
        {
            // Searched in the shortened list, so an open device beyond the 48th gives -1 and
            // nothing is selected.
            const auto index = names.indexOf (openDevice->getName());

            if (index >= 0)
                devicesCombo.setSelectedId (firstId + index, juce::dontSendNotification);
        }

        // Advances by a whole block however few devices were found: with three in the first type,
        // the second still starts at 49.
        firstId += idsPerDeviceType;
    }
}

void ZRAudioDeviceComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (!ZRManager::isStandalone() || box != &devicesCombo || deviceManager == nullptr)
        return;

    const auto id = devicesCombo.getSelectedId();

    if (id <= 0)
        return;

    // A fresh setup names no input device, and its zero sample rate and buffer size leave those to
    // JUCE.
    juce::AudioDeviceManager::AudioDeviceSetup setup;
    setup.outputDeviceName = devicesCombo.getText();

    // Switched first, because the setup's name is looked up within the current type. Identifier 50
    // gives (50 - 1) / 48 = 1, the second type.
    deviceManager->setCurrentAudioDeviceType (deviceTypeNames[(id - 1) / idsPerDeviceType], true);

    // The device manager has then closed the device, so a list that still showed
    // the choice would claim a device that is not running.
    if (deviceManager->setAudioDeviceSetup (setup, true).isNotEmpty())
        updateAudioDevices();
}

//==============================================================================
void ZRAudioDeviceComponent::setColours (juce::Colour background, juce::Colour main)
{
    backgroundColour = background.withAlpha ((juce::uint8) 255);
    mainColour = main.withAlpha ((juce::uint8) 255);

    comboLAF.comboBackgroundColour = backgroundColour;
    comboLAF.comboMainColour = mainColour;
    labelLAF.mainColour = mainColour;
    titleLabel.setColour (juce::Label::textColourId, mainColour);
}

void ZRAudioDeviceComponent::paint (juce::Graphics& g)
{
    ZRSettingsBlockFrame::paint (g, getLocalBounds(), backgroundColour, mainColour);
}

void ZRAudioDeviceComponent::resized()
{
    const auto w = getWidth();
    const auto h = juce::jmax (0, getHeight());
    // At 300 by 100 the margin is 20, the title 50 high and the combo 260 by 30 below it.
    const auto margin = juce::roundToInt (0.2f * (float) getHeight());
    const auto innerWidth = juce::jmax (0, w - 2 * margin);
    const auto titleHeight = juce::jmin (h, juce::roundToInt (0.5f * (float) getHeight()));

    titleLabel.setBounds (margin, 0, innerWidth, titleHeight);
    devicesCombo.setBounds (margin, titleHeight, innerWidth,
                            juce::jmin (h - titleHeight, juce::roundToInt (0.3f * (float) getHeight())));
}
