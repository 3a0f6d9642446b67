#pragma once

#include <JuceHeader.h>

#include "FakeMidiInputSwitch.h"
#include "core/ZRManager.h"
#include "midi/FakeMidiDevices.h"
#include "standalone/QDStandaloneHolder.h"

#include <memory>

namespace lumenfold::test
{
/** A standalone holder whose MIDI inputs are the fake provider's and are
    switched in the fake switch. The inputs are listed before the holder (and
    so its MIDI manager) exists. */
struct HolderRig
{
    explicit HolderRig (juce::Array<juce::MidiDeviceInfo> inputs)
    {
        devices.inputs = std::move (inputs);
        holder = std::make_unique<QDStandaloneHolder> (&inputSwitch);
    }

    ~HolderRig() { holder = nullptr; }

    ZRManager& manager() { return holder->getManager(); }
    juce::MidiInputCallback* collector() { return &holder->getPlayer().getMidiMessageCollector(); }

    FakeMidiDevices devices;
    ZRMidiDeviceProvider::ScopedOverride provider{devices};
    FakeMidiInputSwitch inputSwitch;
    ZRManager::ScopedRunModeOverride runMode{ZRManager::RunMode::standalone};
    std::unique_ptr<QDStandaloneHolder> holder;
};
} // namespace lumenfold::test
