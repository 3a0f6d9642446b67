#pragma once

#include "ZRMidiDeviceProvider.h"

//==============================================================================
/**
    The machine's own MIDI devices, through the framework (ALSA sequencer ports
    on Linux).
*/
class ZRSystemMidiDevices : public ZRMidiDeviceProvider
{
public:
    juce::Array<juce::MidiDeviceInfo> getInputDevices() override;
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() override;

    /** Opens the device by its identifier and starts its background sending
        thread; closing it stops that thread first, waiting up to 5 seconds. */
    std::unique_ptr<ZRMidiOutputDevice> openOutputDevice (const juce::MidiDeviceInfo& device) override;
};
