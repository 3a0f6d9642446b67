#pragma once

#include <JuceHeader.h>

#include <memory>

#include "ZRMidiOutputDevice.h"

//==============================================================================
/**
    Where the MIDI manager finds the machine's MIDI devices: their lists, and
    opening an output device.

    The program uses the system's devices (ALSA on Linux); with no MIDI system at
    all the lists are empty and nothing opens. Tests put a provider of their own
    in its place with ScopedOverride, so that they see exactly the devices they
    describe.
*/
class ZRMidiDeviceProvider
{
public:
    virtual ~ZRMidiDeviceProvider() = default;

    /** The MIDI input devices present now. */
    virtual juce::Array<juce::MidiDeviceInfo> getInputDevices() = 0;

    /** The MIDI output devices present now. */
    virtual juce::Array<juce::MidiDeviceInfo> getOutputDevices() = 0;

    /** Opens an output device; null when it cannot be opened. May take a while,
        and so may closing the device it returns. */
    virtual std::unique_ptr<ZRMidiOutputDevice> openOutputDevice (const juce::MidiDeviceInfo& device) = 0;

    //==============================================================================
    /** The provider that MIDI managers built now use: the system's, unless a
        ScopedOverride lives. The result lives for the rest of the process (or, for
        an override, as long as the provider given to it). */
    static ZRMidiDeviceProvider& getCurrent();

    /** Makes getCurrent() answer the given provider (not owned) for as long as
        this lives, then the previous one again. For tests; message thread, not
        meant to nest across threads. The provider must outlive every manager built
        while the override lived. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (ZRMidiDeviceProvider& provider);
        ~ScopedOverride();

    private:
        ZRMidiDeviceProvider* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};
