#pragma once

#include <JuceHeader.h>

#include <atomic>

class ZRManager;

//==============================================================================
/**
    The standalone application's preview sampler, which sounds the generated
    notes. Built by the manager in the standalone application only.
*/
class ZRSampler
{
public:
    /** Built by its owning manager; 32 voices wait for a sound. */
    explicit ZRSampler (ZRManager& owner);

    ~ZRSampler();

    /** The playback rate of the synthesiser (from the processor's preparation). */
    void setPlaybackSampleRate (double sampleRate);

    /** Renders the block's MIDI into a scratch buffer and mixes it into buffer, with
        pan and a volume ramp from the previous block's gain. Does nothing while the
        sampler is off. Audio thread. */
    void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int pitchBendValue);

    /** Prepares the scratch buffer for blocks of up to maxBlockSize samples. */
    void prepare (int numChannels, int maxBlockSize);

    /** The owning manager. */
    ZRManager& manager;

    /** The synthesiser that plays the loaded sound. */
    juce::Synthesiser synth;

    /** Whether the sampler sounds the notes. */
    std::atomic<bool> active { false };

    /** Pan, -1 (left) to 1 (right). */
    std::atomic<float> pan { 0.0f };

    /** Volume in dB; -100 or less is silence. */
    std::atomic<float> volume { 0.0f };

private:
    juce::AudioBuffer<float> scratch;
    float previousGain = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSampler)
};
