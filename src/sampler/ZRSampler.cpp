#include "ZRSampler.h"

namespace
{
constexpr int numVoices = 32;

/** A voice that stays silent until the sampler's own sounds are loaded. */
struct SilentVoice : public juce::SynthesiserVoice
{
    bool canPlaySound (juce::SynthesiserSound*) override { return false; }
    void startNote (int, float, juce::SynthesiserSound*, int) override {}
    void stopNote (float, bool) override { clearCurrentNote(); }
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int, int) override {}
};
} // namespace

ZRSampler::ZRSampler (ZRManager& owner)
    : manager (owner)
{
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new SilentVoice());
}

ZRSampler::~ZRSampler() = default;

void ZRSampler::setPlaybackSampleRate (double sampleRate)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);
}

void ZRSampler::prepare (int numChannels, int maxBlockSize)
{
    scratch.setSize (numChannels, maxBlockSize, false, false, true);
}

void ZRSampler::renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int)
{
    if (! active.load())
        return;

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    // Sized in prepare; a host that sends a larger block than it announced costs
    // one allocation rather than a crash.
    scratch.setSize (numChannels, numSamples, false, false, true);

    for (int channel = 0; channel < numChannels; ++channel)
        scratch.copyFrom (channel, 0, buffer, channel, 0, numSamples);

    synth.renderNextBlock (scratch, midi, 0, numSamples);

    const auto panValue = pan.load();

    if (panValue > 0.0f && numChannels > 0)
        scratch.applyGain (0, 0, numSamples, 1.0f - panValue);
    else if (panValue < 0.0f && numChannels > 1)
        scratch.applyGain (1, 0, numSamples, 1.0f + panValue);

    const auto volumeDb = volume.load();
    const auto gain = volumeDb <= -100.0f ? 0.0f : std::pow (10.0f, volumeDb * 0.05f);
    scratch.applyGainRamp (0, numSamples, previousGain, gain);
    previousGain = gain;

    for (int channel = 0; channel < numChannels; ++channel)
        buffer.addFrom (channel, 0, scratch, channel, 0, numSamples);
}
