#include "QDStandaloneHolder.h"

#include "core/ZRFileReader.h"
#include "core/ZRFileWriter.h"

#include "core/ZRManager.h"
#include "core/ZRProcessor.h"
#include "editor/ZREditor.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRStoredValues.h"
#include "midi/ZRMidiDeviceProvider.h"
#include "midi/ZRMidiManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "settings/ZRAudioDeviceComponent.h"
#include "settings/ZRMidiInputComponent.h"
#include "settings/ZRSettingsPanel.h"

namespace
{
/** The state file holds a few kilobytes; anything much larger is not ours. */
constexpr juce::int64 maximumStateFileSize = 1024 * 1024;

constexpr int defaultEditorWidth = 900;
constexpr int defaultEditorHeight = 810;

const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, juce::StringRef tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

/** The device manager's own MIDI inputs. */
class DeviceManagerInputs : public QDStandaloneHolder::MidiInputSwitch
{
public:
    explicit DeviceManagerInputs (juce::AudioDeviceManager& dm)
        : deviceManager (dm)
    {
    }

    bool isEnabled (const juce::String& identifier) override
    {
        return deviceManager.isMidiInputDeviceEnabled (identifier);
    }

    void setEnabled (const juce::String& identifier, bool shouldBeEnabled) override
    {
        deviceManager.setMidiInputDeviceEnabled (identifier, shouldBeEnabled);
    }

    void addCallback (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        deviceManager.addMidiInputDeviceCallback (identifier, callback);
    }

    void removeCallback (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        deviceManager.removeMidiInputDeviceCallback (identifier, callback);
    }

private:
    juce::AudioDeviceManager& deviceManager;
};
} // namespace

//==============================================================================
QDStandaloneHolder::QDStandaloneHolder (MidiInputSwitch* switchToUse)
{
    if (switchToUse == nullptr)
        ownInputSwitch = std::make_unique<DeviceManagerInputs> (deviceManager);

    inputSwitch = switchToUse != nullptr ? switchToUse : ownInputSwitch.get();

    // The processor asks the framework how it is wrapped while it is built.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    processor = std::make_unique<ZRProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    manager = &processor->manager;

    processor->disableNonMainBuses();
    processor->setRateAndBufferSizeDetails (44100.0, 512);

    deviceManager.addAudioCallback (this);

    // A machine without any audio device leaves the error unread: the application
    // runs silent until a device is chosen in the settings.
    deviceManager.initialise (0, getNumOutputChannels(), nullptr, true);

    player.setProcessor (processor.get());

    stateFile = manager->dataFolder.getChildFile (stateFileName);
    readStateFile();

    editor.reset (processor->createEditorIfNeeded());

    // The processor always has an editor; should it ever refuse, the window still
    // needs something to show.
    if (editor == nullptr)
        editor = std::make_unique<juce::GenericAudioProcessorEditor> (*processor);

    handOverToSettingsWindow();
}

QDStandaloneHolder::~QDStandaloneHolder()
{
    processor->editorBeingDeleted (editor.get());

    deviceManager.removeAudioCallback (this);

    // The MIDI input threads call the collector until they are disconnected, and
    // the collector goes with the player, before the device manager.
    for (const auto& identifier : connectedMidiInputs)
        inputSwitch->removeCallback (identifier, &player.getMidiMessageCollector());

    connectedMidiInputs.clear();

    player.setProcessor (nullptr);

    // Members go in reverse order: the player, the device manager (closing the
    // device), then the editor and last the processor.
}

//==============================================================================
void QDStandaloneHolder::audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                                           int numInputChannels,
                                                           float* const* outputChannelData,
                                                           int numOutputChannels,
                                                           int numSamples,
                                                           const juce::AudioIODeviceCallbackContext& context)
{
    player.audioDeviceIOCallbackWithContext (inputChannelData, numInputChannels,
                                             outputChannelData, numOutputChannels,
                                             numSamples, context);
}

void QDStandaloneHolder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    player.audioDeviceAboutToStart (device);

    // Nothing chooses a default MIDI output, so the player sends no MIDI; the
    // generated notes reach a MIDI device through the MIDI manager.
    player.setMidiOutput (deviceManager.getDefaultMidiOutput());
}

void QDStandaloneHolder::audioDeviceStopped()
{
    player.audioDeviceStopped();
}

//==============================================================================
int QDStandaloneHolder::getNumOutputChannels() const
{
    if (auto* bus = processor->getBus (false, 0))
        return bus->getNumberOfChannels();

    return 2;
}

void QDStandaloneHolder::setMidiInputEnabled (const juce::String& identifier, bool shouldBeEnabled)
{
    if (identifier.isEmpty())
        return;

    auto& collector = player.getMidiMessageCollector();

    if (shouldBeEnabled)
    {
        inputSwitch->setEnabled (identifier, true);

        // An input that would not open gets no callback, so nothing claims it is on.
        if (inputSwitch->isEnabled (identifier) && !connectedMidiInputs.contains (identifier))
        {
            inputSwitch->addCallback (identifier, &collector);
            connectedMidiInputs.add (identifier);
        }
    }
    else
    {
        inputSwitch->setEnabled (identifier, false);

        if (connectedMidiInputs.contains (identifier))
        {
            inputSwitch->removeCallback (identifier, &collector);
            connectedMidiInputs.removeString (identifier);
        }
    }
}

bool QDStandaloneHolder::isMidiInputEnabled (const juce::String& identifier)
{
    return identifier.isNotEmpty() && inputSwitch->isEnabled (identifier);
}

juce::Array<juce::MidiDeviceInfo> QDStandaloneHolder::getAvailableMidiInputs() const
{
    return manager->getMidiManager().deviceProvider.getInputDevices();
}

void QDStandaloneHolder::handOverToSettingsWindow()
{
    auto* zrEditor = dynamic_cast<ZREditor*> (editor.get());

    if (zrEditor == nullptr)
        return;

    auto& settings = zrEditor->getSettingsPanel();

    if (auto* audioBlock = settings.getAudioDeviceComponent())
        audioBlock->setHolder (this, &deviceManager);

    if (auto* inputBlock = settings.getMidiInputComponent())
        inputBlock->setHolder (this);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> QDStandaloneHolder::createStateXml()
{
    auto state = std::make_unique<juce::XmlElement> (ZRGlobal::stateXmlTag);
    state->setAttribute ("pv", JucePlugin_VersionString);
    state->setAttribute ("e-width", manager->editorWidth.load());
    state->setAttribute ("e-height", manager->editorHeight.load());

    auto* settings = state->createNewChildElement ("Settings");

    juce::String deviceName;

    if (auto* device = deviceManager.getCurrentAudioDevice())
        deviceName = device->getName();

    settings->setAttribute ("audio-device", deviceName.isNotEmpty() ? deviceName : juce::String (noDeviceName));

    manager->getMidiManager().saveToXml (settings->createNewChildElement ("Midi"), false);

    // Only inputs that are present now: an unplugged one would otherwise be carried
    // from file to file for ever.
    auto* midiInputs = settings->createNewChildElement ("MIDI-Inputs");

    for (const auto& input : getAvailableMidiInputs())
        if (isMidiInputEnabled (input.identifier))
            midiInputs->createNewChildElement ("I")->addTextElement (input.identifier);

    auto* stateChild = state->createNewChildElement ("state");
    manager->getMidiMappingsManager().saveToXml (stateChild->createNewChildElement ("midiMappings"), false);

    return state;
}

bool QDStandaloneHolder::writeStateFile()
{
    return ZRFileWriter::writeXml (stateFile, *createStateXml());
}

//==============================================================================
void QDStandaloneHolder::readStateFile()
{
    if (!stateFile.existsAsFile() || stateFile.getSize() > maximumStateFileSize)
        return;

    if (const auto state = ZRFileReader::readXml (stateFile))
        applyStateXml (*state);
}

void QDStandaloneHolder::applyStateXml (const juce::XmlElement& state)
{
    if (!state.getTagName().equalsIgnoreCase (ZRGlobal::stateXmlTag))
        return;

    applyStoredEditorSize (state);

    if (const auto* settings = findChildIgnoringCase (state, "Settings"))
    {
        openStoredAudioDevice (settings->getStringAttribute ("audio-device"));

        if (const auto* midi = findChildIgnoringCase (*settings, "Midi"))
            manager->getMidiManager().loadFromXml (midi, false);

        if (const auto* midiInputs = findChildIgnoringCase (*settings, "MIDI-Inputs"))
            enableStoredMidiInputs (*midiInputs);
    }

    if (const auto* stateChild = findChildIgnoringCase (state, "state"))
        manager->getMidiMappingsManager().loadFromXml (findChildIgnoringCase (*stateChild, "midiMappings"), false);
}

void QDStandaloneHolder::applyStoredEditorSize (const juce::XmlElement& state)
{
    const auto readSize = [&state] (juce::StringRef name, int fallback)
    {
        const auto size = ZRStoredValues::getWholeNumber (state, name, fallback);
        return size >= minimumStoredEditorSize && size <= maximumStoredEditorSize ? size : fallback;
    };

    manager->setEditorSize (readSize ("e-width", defaultEditorWidth),
                            readSize ("e-height", defaultEditorHeight),
                            true);
}

void QDStandaloneHolder::openStoredAudioDevice (const juce::String& storedName)
{
    // The name is matched whole against the devices present, ignoring letter case.
    // The device manager would take it as a wildcard pattern, so a stored "*"
    // would open whatever device happened to be listed first.
    if (storedName.isEmpty() || storedName == noDeviceName)
        return;

    for (auto* type : deviceManager.getAvailableDeviceTypes())
    {
        const auto names = type->getDeviceNames (false);
        const auto index = names.indexOf (storedName, true);

        if (index < 0)
            continue;

        auto current = deviceManager.getCurrentAudioDevice();

        if (current != nullptr && current->getName() == names[index] && deviceManager.getCurrentAudioDeviceType() == type->getTypeName())
            return;

        deviceManager.setCurrentAudioDeviceType (type->getTypeName(), true);

        auto setup = deviceManager.getAudioDeviceSetup();
        setup.outputDeviceName = names[index];
        setup.inputDeviceName = {};
        setup.useDefaultInputChannels = false;
        setup.inputChannels.clear();
        setup.useDefaultOutputChannels = true;

        // A device that will not open leaves the application silent, as on a
        // machine without devices; the user can pick another in the settings.
        if (deviceManager.setAudioDeviceSetup (setup, true).isNotEmpty())
            deviceManager.initialise (0, getNumOutputChannels(), nullptr, true);

        return;
    }
}

void QDStandaloneHolder::enableStoredMidiInputs (const juce::XmlElement& midiInputs)
{
    const auto available = getAvailableMidiInputs();

    for (auto* child : midiInputs.getChildIterator())
    {
        const auto identifier = child->getAllSubText();

        const auto isPresent = std::any_of (available.begin(), available.end(),
                                            [&identifier] (const juce::MidiDeviceInfo& info)
                                            { return info.identifier == identifier; });

        if (isPresent)
            setMidiInputEnabled (identifier, true);
    }
}
