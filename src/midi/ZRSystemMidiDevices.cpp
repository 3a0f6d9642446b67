/*
 * Lists the framework's MIDI ports and wraps an opened output port in a SystemOutput, which owns
 * it and passes on what the base class has already tracked.
 */
#include "ZRSystemMidiDevices.h"

namespace
{
/** A framework MIDI output. */
class SystemOutput : public ZRMidiOutputDevice
{
public:
    explicit SystemOutput (std::unique_ptr<juce::MidiOutput> opened)
        : output (std::move (opened))
    {
        output->startBackgroundThread();
    }

    ~SystemOutput() override
    {
        // Runs before the output member is destroyed, so the thread stops while the port object
        // still exists.
        output->stopBackgroundThread();
    }

protected:
    void deliverNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }
    void deliverBlockNow (const juce::MidiBuffer& buffer) override { output->sendBlockOfMessagesNow (buffer); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};
} // namespace

juce::Array<juce::MidiDeviceInfo> ZRSystemMidiDevices::getInputDevices()
{
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> ZRSystemMidiDevices::getOutputDevices()
{
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<ZRMidiOutputDevice> ZRSystemMidiDevices::openOutputDevice (const juce::MidiDeviceInfo& device)
{
    // SystemOutput's constructor uses the pointer at once, so a null from a failed open has to be
    // turned away here.
    if (auto opened = juce::MidiOutput::openDevice (device.identifier))
        return std::make_unique<SystemOutput> (std::move (opened));

    return nullptr;
}
