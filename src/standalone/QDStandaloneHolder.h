#pragma once

#include <JuceHeader.h>

#include <memory>

class ZRProcessor;
class ZRManager;

//==============================================================================
/**
    The audio host of the standalone application: the audio device manager, the
    processor player, the one processor with its editor, and the application's own
    state file "state.qdx" (editor size, audio device, MIDI settings, enabled MIDI
    inputs and MIDI mappings).

    Everything here runs on the message thread except the audio callbacks, which
    the device calls on its own thread and which go straight to the player.
*/
class QDStandaloneHolder : private juce::AudioIODeviceCallback
{
public:
    //==============================================================================
    /** Where MIDI inputs are switched on and off and connected to a callback: the
        device manager's own inputs in the program. Tests give the holder one of
        their own, so that inputs which exist only in the test can be switched. */
    class MidiInputSwitch
    {
    public:
        virtual ~MidiInputSwitch() = default;

        virtual bool isEnabled (const juce::String& identifier) = 0;

        /** May fail silently: an input that will not open stays disabled. */
        virtual void setEnabled (const juce::String& identifier, bool shouldBeEnabled) = 0;

        virtual void addCallback (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
        virtual void removeCallback (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
    };

    //==============================================================================
    /** Builds the processor as a standalone one, opens the default output device
        (or none, when the machine has none), reads the state file, creates the
        editor and hands itself to the settings window's device blocks. Nothing
        here fails: without a device the application runs silent.

        The inputs are switched through inputSwitch when one is given (not owned;
        it must outlive the holder), else through the device manager. */
    explicit QDStandaloneHolder (MidiInputSwitch* inputSwitch = nullptr);

    /** Stops the audio, detaches the processor and disconnects the MIDI inputs
        before anything is destroyed. */
    ~QDStandaloneHolder() override;

    //==============================================================================
    /** The editor shown by the window; owned by the holder. Never null. */
    juce::AudioProcessorEditor& getEditor() const noexcept { return *editor; }

    ZRProcessor& getProcessor() const noexcept { return *processor; }
    ZRManager& getManager() const noexcept { return *manager; }
    juce::AudioDeviceManager& getDeviceManager() noexcept { return deviceManager; }
    juce::AudioProcessorPlayer& getPlayer() noexcept { return player; }

    //==============================================================================
    /** Enables or disables a MIDI input on the device manager and connects it to,
        or disconnects it from, the player's MIDI collector. An input that will not
        open stays disabled and gets no callback. */
    void setMidiInputEnabled (const juce::String& identifier, bool shouldBeEnabled);

    /** Whether the device manager has the input enabled. */
    bool isMidiInputEnabled (const juce::String& identifier);

    /** The name written for the audio device when none is open. It matches no
        device, so reading it back opens the default device. */
    static constexpr const char* noDeviceName = "DeviceDefault";

    /** The standalone state as written to the state file. */
    std::unique_ptr<juce::XmlElement> createStateXml();

    /** The MIDI inputs present now, as the MIDI manager's device provider lists
        them: the one list the settings window shows and the state file keeps. */
    juce::Array<juce::MidiDeviceInfo> getAvailableMidiInputs() const;

    /** Applies a state element as read from the state file. A foreign element (a
        root tag other than the state tag in any letter case) changes nothing.
        Values that make no sense (sizes out of range, devices that are not
        present) are left out; the rest still applies. */
    void applyStateXml (const juce::XmlElement& state);

    /** Writes the state to the state file, replacing the old file only once the new
        one is complete, so a failed write keeps the previous settings. Returns
        whether the file now holds the new state. */
    bool writeStateFile();

    /** Reads the state file and applies it; a missing, unreadable or foreign file
        changes nothing. */
    void readStateFile();

    /** dataFolder/"state.qdx". */
    const juce::File& getStateFile() const noexcept { return stateFile; }

    /** The file name of the standalone state in the data folder. */
    static constexpr const char* stateFileName = "state.qdx";

    /** Editor sizes the state file may bring back; anything outside comes from a
        damaged file and gives the default size instead. */
    static constexpr int minimumStoredEditorSize = 100;
    static constexpr int maximumStoredEditorSize = 16384;

private:
    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                           int numInputChannels,
                                           float* const* outputChannelData,
                                           int numOutputChannels,
                                           int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    int getNumOutputChannels() const;
    void openStoredAudioDevice (const juce::String& storedName);
    void applyStoredEditorSize (const juce::XmlElement& state);
    void enableStoredMidiInputs (const juce::XmlElement& midiInputs);
    void handOverToSettingsWindow();

    //==============================================================================
    // Declaration order fixes the teardown, which runs in reverse.
    std::unique_ptr<ZRProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    ZRManager* manager = nullptr;
    juce::AudioDeviceManager deviceManager;
    juce::AudioProcessorPlayer player;
    juce::File stateFile;

    // The device manager's own inputs, unless a test gave a switch of its own.
    std::unique_ptr<MidiInputSwitch> ownInputSwitch;
    MidiInputSwitch* inputSwitch = nullptr;

    // The inputs connected to the player's collector, so teardown can disconnect
    // them before the collector goes.
    juce::StringArray connectedMidiInputs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QDStandaloneHolder)
};
