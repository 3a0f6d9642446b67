#pragma once

#include <JuceHeader.h>

#include <memory>
#include <vector>

class ZRExposedParameter;
class ZRLumenfoldModel;
class ZRMidiRecorder;

/**
    The host parameters of the plug-in, in the order the host knows them by.

    Our parameters carry no identifier of their own, so hosts key saved projects
    and automation lanes by position: the order below never changes. The JUCE
    VST3 wrapper adds its own parameters (bypass, MIDI controller emulation) after
    ours, so positions 0 to 50 are always these.
*/
namespace ZRHostParameters
{
/** How many parameters we expose: the engine's fifty, then the capture switch. */
constexpr int numParameters = 51;

/** Builds all 51 parameters in host order; the caller owns them. Each builder
    keeps its parameter in the model's (or the recorder's) slot, so this is
    called once per model, in the plug-in only. */
std::vector<std::unique_ptr<ZRExposedParameter>> createAll (ZRLumenfoldModel& model, ZRMidiRecorder& recorder);

/** Builds the parameters and registers them with the processor, which takes
    ownership. Registers nothing in the standalone application, which has no
    host parameters. Called at the end of the processor's constructor. */
void registerAll (juce::AudioProcessor& processor, ZRLumenfoldModel& model, ZRMidiRecorder& recorder);
} // namespace ZRHostParameters
