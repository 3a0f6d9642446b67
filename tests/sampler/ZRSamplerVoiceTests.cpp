/*
 * Checks that ZRSamplerVoice gives exactly the samples of a simple reference voice while bend and
 * transpose change between blocks. Both voices play the same sound object in synthesisers of their
 * own, so a change written to the sound reaches both before the next block. The reference works
 * out the pitch for every sample, which makes it slow but easy to follow. The two outputs are
 * compared without a tolerance, so a change in the arithmetic of either voice, even in the order
 * of operations, can fail the test.
 */
#include <gtest/gtest.h>

#include "SamplerTestRig.h"
#include "sampler/ZRSamplerSound.h"
#include "sampler/ZRSamplerVoice.h"

#include <cmath>
#include <memory>

using namespace lumenfold::test;

namespace
{
/** The voice's render as a plain reference: the pitch ratio worked out again
    for every sample from the sound's transpose and pitch wheel. */
class NaiveSamplerVoice : public juce::SynthesiserVoice
{
public:
    bool canPlaySound (juce::SynthesiserSound* s) override { return dynamic_cast<ZRSamplerSound*> (s) != nullptr; }

    // The start point is cut to a whole frame, and the velocity is used directly as the gain: 100
    // of 127 gives about 0.787.
    void startNote (int note, float velocity, juce::SynthesiserSound* s, int) override
    {
        auto* sound = dynamic_cast<ZRSamplerSound*> (s);
        currentNote = note;
        position = (int) ((float) sound->length * sound->startPosition.load());
        gain = velocity;
        // The rate is set before the parameters, because juce::ADSR works out its stages from the
        // rate it holds when the parameters arrive.
        adsr.setSampleRate (sound->sourceSampleRate);
        adsr.setParameters (envelope);
        adsr.noteOn();
    }

    // With a tail the note goes into its release; without one the voice is freed at once.
    void stopNote (float, bool allowTailOff) override
    {
        if (allowTailOff)
            adsr.noteOff();
        else
            clearCurrentNote();
    }

    // Left empty because the bend is read from the sound while rendering.
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}

    // Adds to the buffer instead of overwriting it, so the caller has to clear it first. The left
    // and right input are read separately, so the sound must have two channels.
    void renderNextBlock (juce::AudioBuffer<float>& out, int start, int num) override
    {
        auto* sound = dynamic_cast<ZRSamplerSound*> (getCurrentlyPlayingSound().get());

        if (sound == nullptr)
            return;

        const auto length = sound->length;
        const auto end = (int) ((float) length * sound->endPosition.load());
        const auto loopStart = (int) ((float) length * sound->startLoop.load());
        const auto loopEnd = (int) ((float) length * sound->endLoop.load());
        // Frames of the sound for one output sample at the original pitch: 44100 / 48000 = 0.91875
        // in this test.
        const auto rateRatio = sound->sourceSampleRate / getSampleRate();
        const auto* inL = sound->data.getReadPointer (0);
        const auto* inR = sound->data.getReadPointer (1);

        for (int n = 0; n < num; ++n)
        {
            // Linear blend of two neighbours: at position 10.25, i is 10 and a is 0.25, giving
            // 0.75 of frame 10 and 0.25 of frame 11.
            const auto i = juce::jmax (0, (int) position);
            const auto a = juce::jlimit (0.0f, 1.0f, (float) (position - i));
            const auto e = adsr.getNextSample();
            out.addSample (0, start + n, (inL[i] * (1.0f - a) + inL[i + 1] * a) * (gain * e));
            out.addSample (1, start + n, (inR[i] * (1.0f - a) + inR[i + 1] * a) * (gain * e));

            const auto semitones = currentNote - sound->rootNote + sound->transpose.load() + ZRSamplerVoice::bendInSemitones (sound->pitchWheel.load());
            // Twelve semitones up double the step: 2 * 0.91875 = 1.8375 frames.
            position += std::exp2 (semitones / 12.0) * rateRatio;

            // The jump goes to the loop start itself and drops the overshoot, so 2100.5 with a
            // loop end of 2100 becomes 600, not 600.5.
            if (position > end)
                position = loopStart;
            else if (position >= loopEnd)
                position = loopStart;
        }
    }

    // The test sets no envelope on either voice, so this one has to hold a note at the same level
    // as the one a new ZRSamplerVoice starts with.
    juce::ADSR::Parameters envelope{0.0f, 0.0f, 1.0f, 0.1f};

private:
    juce::ADSR adsr;
    double position = 0.0;
    int currentNote = 0;
    float gain = 0.0f;
};

struct VoiceCase
{
    int blockSize;
    int note;
};

class SamplerVoicePitch : public ::testing::TestWithParam<VoiceCase>
{
};

// Changes of the bend and the transpose between blocks, at a device rate other
// than the sound's, in a looped note: every sample as the reference renders it.
TEST_P (SamplerVoicePitch, RendersAsWhenThePitchWasWorkedOutEverySample)
{
    const auto param = GetParam();
    // The channels get different frequencies, so swapped or doubled channels would not match.
    const auto wav = makeWav (3000, 2, 44100.0, [] (int c, int f)
                              { return 0.6f * std::sin ((float) f * (c == 0 ? 0.031f : 0.047f)); });
    // The stream reads wav in place, so wav has to outlive the reader.
    auto reader = std::unique_ptr<juce::AudioFormatReader> (
        juce::WavAudioFormat().createReaderFor (new juce::MemoryInputStream (wav, false), true));
    ASSERT_NE (reader, nullptr);

    auto* sound = new ZRSamplerSound (*reader);
    // The sound is reference counted. This reference keeps the raw pointer valid for the whole
    // test, whatever the synthesisers do with theirs.
    const juce::SynthesiserSound::Ptr keep (sound);
    // The reference loops without looking at this switch, so it must be on for the two to agree.
    // The loop runs from frame 600 to frame 2100 of 3000.
    sound->loopActive = true;
    sound->startLoop = 0.2f;
    sound->endLoop = 0.7f;

    juce::Synthesiser fast, naive;
    fast.addVoice (new ZRSamplerVoice());
    naive.addVoice (new NaiveSamplerVoice());

    for (auto* synth : {&fast, &naive})
    {
        synth->addSound (sound);
        synth->setCurrentPlaybackSampleRate (48000.0);
    }

    juce::MidiBuffer start;
    start.addEvent (juce::MidiMessage::noteOn (1, param.note, (juce::uint8) 100), 0);

    juce::AudioBuffer<float> a (2, param.blockSize), b (2, param.blockSize);
    const int wheels[] = {8192, 10000, 0, 16383, 8191, 12000};
    const int transposes[] = {0, 0, 7, -12, 3, 0};
    auto rendered = 0;

    for (int block = 0; rendered < 20000; ++block)
    {
        // A change every few blocks, so most blocks keep the ratio they start with.
        if (block % 3 == 1)
        {
            // The divisors 3 and 5 let the two lists drift apart: block 4 gives wheel 10000 with
            // transpose 0, block 10 gives 16383 with 7.
            sound->pitchWheel = wheels[(block / 3) % 6];
            sound->transpose = transposes[(block / 5) % 6];
        }

        a.clear();
        b.clear();
        // The note-on goes into the first block alone; sent again, it would restart the note.
        fast.renderNextBlock (a, block == 0 ? start : juce::MidiBuffer(), 0, param.blockSize);
        naive.renderNextBlock (b, block == 0 ? start : juce::MidiBuffer(), 0, param.blockSize);

        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < param.blockSize; ++n)
                ASSERT_EQ (a.getSample (c, n), b.getSample (c, n)) << "block " << block << ", channel " << c << ", sample " << n;

        rendered += param.blockSize;
    }

    // Two silent voices would also agree, so this makes sure that there was something to compare.
    EXPECT_GT (a.getMagnitude (0, param.blockSize), 0.1f) << "still sounding";
}

// A block of 1 makes every sample the beginning of a block; the larger sizes put loop jumps inside
// a block. The notes spread from 48 to 72, so the sound is read at different speeds.
INSTANTIATE_TEST_SUITE_P (BlockSizes, SamplerVoicePitch,
                          ::testing::Values (VoiceCase{1, 60}, VoiceCase{32, 48}, VoiceCase{480, 72}, VoiceCase{512, 61}));
} // namespace
