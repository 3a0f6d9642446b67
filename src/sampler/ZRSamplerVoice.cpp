#include "ZRSamplerVoice.h"

#include "ZRSamplerSound.h"

#include <cmath>

namespace
{
/** The frame a fraction of the sound's length points at: the single-precision
    product truncated, held inside the sound whatever the fraction. */
int frameAt (int length, float fraction) noexcept
{
    const auto product = (float) length * fraction;

    if (! (product > 0.0f))
        return 0;

    return product >= (float) length ? length : (int) product;
}
} // namespace

ZRSamplerVoice::ZRSamplerVoice()
{
    // The envelope needs a rate before it takes parameters; each note sets the
    // sound's own rate.
    adsr.setSampleRate (44100.0);
    adsr.setParameters (envelope);
}

bool ZRSamplerVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<ZRSamplerSound*> (sound) != nullptr;
}

void ZRSamplerVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* s, int)
{
    auto* sound = dynamic_cast<ZRSamplerSound*> (s);

    if (sound == nullptr)
        return;

    currentNote = midiNoteNumber;
    sourceSamplePosition = frameAt (sound->length, sound->startPosition.load());
    leftGain = rightGain = velocity;

    // The sound's rate, not the device's: envelope times are exact only when the
    // device runs at the recording's rate, as they always were.
    if (sound->sourceSampleRate > 0.0)
        adsr.setSampleRate (sound->sourceSampleRate);

    adsr.setParameters (envelope);
    adsr.noteOn();
}

void ZRSamplerVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
    {
        adsr.noteOff();
        return;
    }

    // The envelope keeps its level: a note started on this voice again goes on
    // from there.
    clearCurrentNote();
}

void ZRSamplerVoice::setEnvelope (const juce::ADSR::Parameters& newEnvelope)
{
    envelope = newEnvelope;
    adsr.setParameters (envelope);
}

double ZRSamplerVoice::bendInSemitones (int pitchWheel) noexcept
{
    const auto bend = (2.0 * pitchWheel / 16383.0 - 1.0) * pitchBendRange;
    const auto rounded = std::round (bend * 1000.0) / 1000.0;
    return std::abs (rounded) < 0.001 ? 0.0 : rounded;
}

void ZRSamplerVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    auto* sound = dynamic_cast<ZRSamplerSound*> (getCurrentlyPlayingSound().get());

    if (sound == nullptr || ! sound->hasData())
        return;

    const auto length = sound->length;
    const auto end = frameAt (length, sound->endPosition.load());
    const auto loopStartFrame = frameAt (length, sound->startLoop.load());
    const auto loopEndFrame = frameAt (length, sound->endLoop.load());
    const auto loop = sound->loopActive.load();

    const auto* inL = sound->data.getReadPointer (0);
    const auto* inR = sound->data.getNumChannels() > 1 ? sound->data.getReadPointer (1) : nullptr;
    auto* outL = outputBuffer.getWritePointer (0, startSample);
    auto* outR = outputBuffer.getNumChannels() > 1 ? outputBuffer.getWritePointer (1, startSample) : nullptr;

    const auto outputRate = getSampleRate() > 0.0 ? getSampleRate() : sound->sourceSampleRate;
    const auto rateRatio = sound->sourceSampleRate / outputRate;

    // The ratio costs an exp2: worked out again only when the bend, the
    // transpose or the rates changed, which a block seldom sees. Both are read
    // every sample all the same, so a change takes effect within the block.
    const auto updatePitchRatio = [&]
    {
        const auto transpose = sound->transpose.load (std::memory_order_relaxed);
        const auto wheel = sound->pitchWheel.load (std::memory_order_relaxed);

        if (transpose == ratioTranspose && wheel == ratioPitchWheel && rateRatio == ratioRateRatio
            && currentNote == ratioNote && sound->rootNote == ratioRootNote)
            return;

        ratioTranspose = transpose;
        ratioPitchWheel = wheel;
        ratioRateRatio = rateRatio;
        ratioNote = currentNote;
        ratioRootNote = sound->rootNote;

        const auto semitones = currentNote - sound->rootNote + transpose + bendInSemitones (wheel);
        pitchRatio = std::exp2 (semitones / 12.0) * rateRatio;
    };

    const auto stereoOut = outR != nullptr;

    for (int n = 0; n < numSamples; ++n)
    {
        // Held inside the sound even for a position a damaged transpose sent far
        // off, so the read never leaves the frames plus their guard.
        const auto i = sourceSamplePosition >= (double) length ? length : juce::jmax (0, (int) sourceSamplePosition);
        const auto a = juce::jlimit (0.0f, 1.0f, (float) (sourceSamplePosition - i));

        auto l = inL[i] * (1.0f - a) + inL[i + 1] * a;
        auto r = inR != nullptr ? inR[i] * (1.0f - a) + inR[i + 1] * a : l;

        const auto e = adsr.getNextSample();
        l *= leftGain * e;
        r *= rightGain * e;

        if (stereoOut)
        {
            outL[n] += l;
            outR[n] += r;
        }
        else
        {
            outL[n] += (l + r) * 0.5f;
        }

        updatePitchRatio();
        sourceSamplePosition += pitchRatio;

        if (sourceSamplePosition > end)
        {
            if (! loop)
            {
                clearCurrentNote();
                return;
            }

            sourceSamplePosition = loopStartFrame;
        }
        else if (loop && sourceSamplePosition >= loopEndFrame)
        {
            sourceSamplePosition = loopStartFrame;
        }
    }
}
