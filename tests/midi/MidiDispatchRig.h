#pragma once

#include "engine/EngineRig.h"
#include "midi/ZRMidiMappingsManager.h"
#include "sampler/SamplerTestRig.h"

#include <memory>

namespace lumenfold::test
{
/** A controller message of channel, number and value in a block of its own. */
inline juce::MidiBuffer controllerBlock (int cc, int value, int channel = 1)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (channel, cc, value), 0);
    return midi;
}

//==============================================================================
/** The engine rig (processor, playhead, manager with its model, the model's log)
    in the plug-in or the standalone application, with the mapping manager's
    handler driven block by block on the calling thread. */
struct MidiDispatchRig
{
    explicit MidiDispatchRig (ZRManager::RunMode mode = ZRManager::RunMode::plugin, bool hostParameters = false)
        : runMode (mode)
        , rig (std::make_unique<ManagedEngineRig> (hostParameters))
    {
    }

    ZRManager& manager() { return rig->manager; }
    ZRLumenfoldModel& model() { return rig->model; }
    ZRMidiMappingsManager& mappings() { return rig->manager.getMidiMappingsManager(); }

    /** Binds identifier to controller cc as a restored state does. */
    void bind (const juce::String& identifier, int cc)
    {
        const juce::ScopedLock sl (mappings().lock);
        mappings().mappings[identifier] = cc;
    }

    /** One block holding only the given events, through the handler. */
    void handle (juce::MidiBuffer midi)
    {
        const juce::ScopedLock sl (rig->processor.getCallbackLock());
        mappings().midiHandler (midi);
    }

    void send (int cc, int value, int channel = 1) { handle (controllerBlock (cc, value, channel)); }

    // The run mode decides whether the manager builds a sampler; the sounds keep
    // the sampler from reading the embedded ones.
    ScopedTestSounds sounds;
    ZRManager::ScopedRunModeOverride runMode;
    std::unique_ptr<ManagedEngineRig> rig;
};
} // namespace lumenfold::test
