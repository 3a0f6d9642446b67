#pragma once

#include <JuceHeader.h>

#include <limits>

//==============================================================================
/**
    One of the preview sampler's 32 voices: replays a ZRSamplerSound at the pitch
    of its note, through its own envelope, between the sound's start and end
    points, optionally looping.

    Pitch bend reaches the voice through the sound's pitch wheel, which the
    sampler sets before each block, not through pitchWheelMoved.
*/
class ZRSamplerVoice : public juce::SynthesiserVoice
{
public:
    ZRSamplerVoice();

    /** True for a ZRSamplerSound only. */
    bool canPlaySound (juce::SynthesiserSound* sound) override;

    /** Starts at the sound's start point with the velocity as gain; the envelope
        runs at the sound's own rate and goes on from the level it had reached
        (a voice freed at the end of the sound is not reset). The pitch-wheel
        argument is not used. */
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound,
                    int currentPitchWheelPosition) override;

    /** With tail-off the envelope enters its release and the voice stays busy;
        without, the voice is freed at once. */
    void stopNote (float velocity, bool allowTailOff) override;

    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}

    /** Adds the voice's samples to the buffer: both channels of a stereo buffer, or
        their mean to a mono one. */
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;

    /** Hands new envelope values to the voice; a sounding note goes on in its
        present stage at the new rates. Call with the synthesiser's lock held. */
    void setEnvelope (const juce::ADSR::Parameters& newEnvelope);

    /** The envelope applied at each note start. */
    const juce::ADSR::Parameters& getEnvelope() const noexcept { return envelope; }

    /** The read position in frames of the sound. */
    double getSourceSamplePosition() const noexcept { return sourceSamplePosition; }

    /** Semitones of bend at either end of the pitch wheel. */
    static constexpr double pitchBendRange = 8.0;

    /** The bend in semitones for a 14-bit pitch-wheel value: rounded to 0.001, and
        exactly 0 at the centre (8192). */
    static double bendInSemitones (int pitchWheel) noexcept;

private:
    juce::ADSR adsr;
    juce::ADSR::Parameters envelope { 0.0f, 0.0f, 1.0f, 0.1f };
    double sourceSamplePosition = 0.0;
    double pitchRatio = 0.0;

    /** What pitchRatio was worked out from; values no real one takes until the
        first block. */
    int ratioNote = -1, ratioRootNote = -1, ratioTranspose = std::numeric_limits<int>::min(), ratioPitchWheel = -1;
    double ratioRateRatio = 0.0;
    int currentNote = 0;
    float leftGain = 0.0f;
    float rightGain = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSamplerVoice)
};
