#pragma once

#include <JuceHeader.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "sampler/ZRFactorySounds.h"
#include "sampler/ZRSampler.h"
#include "sampler/ZRSamplerVoice.h"

namespace lumenfold::test
{
/** A complete 16-bit WAV file in memory: frames of numChannels channels at rate,
    the value of each sample given by valueAt (channel, frame). */
inline juce::MemoryBlock makeWav (int frames, int numChannels, double rate,
                                  const std::function<float (int channel, int frame)>& valueAt)
{
    juce::AudioBuffer<float> buffer (numChannels, frames);

    for (int c = 0; c < numChannels; ++c)
        for (int f = 0; f < frames; ++f)
            buffer.setSample (c, f, valueAt (c, f));

    juce::MemoryBlock block;
    {
        auto* stream = new juce::MemoryOutputStream (block, false);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream, rate, (unsigned int) numChannels, 16, {}, 0));
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    }
    return block;
}

/** Five embedded sounds of known content for as long as it lives: sound i is a
    stereo 44.1 kHz note of 1000 + 100 i frames, left 0.5 and right 0.25 all
    through, so its length tells which one is loaded and every sample of a
    rendered note is known. Install it before the sampler is built. */
class ScopedTestSounds
{
public:
    static constexpr float left = 0.5f;
    static constexpr float right = 0.25f;

    static int lengthOf (int index) { return 1000 + 100 * index; }

    ScopedTestSounds()
        : replacement ([this] (int index) { return entry (index); })
    {
        for (int i = 0; i < ZRFactorySounds::numSounds; ++i)
            sounds[(size_t) i] = makeWav (lengthOf (i), 2, 44100.0, [] (int c, int) { return c == 0 ? left : right; });
    }

    /** Replaces sound index with other bytes (an empty block reads as missing). */
    void replace (int index, juce::MemoryBlock bytes) { sounds[(size_t) index] = std::move (bytes); }

private:
    ZRFactorySounds::Entry entry (int index) const
    {
        const auto& block = sounds[(size_t) index];
        return { block.isEmpty() ? nullptr : block.getData(), (int) block.getSize() };
    }

    std::array<juce::MemoryBlock, ZRFactorySounds::numSounds> sounds;
    ZRFactorySounds::ScopedReplacement replacement;
};

/** What a sampler told its listeners, in order, with the values passed. */
struct SamplerEventLog : public ZRSampler::Listener
{
    struct Event
    {
        std::string name;
        double value;
    };

    void samplerActiveChanged (ZRSampler*, bool v) override { add ("active", v); }
    void fileLoadChanged (ZRSampler*, const juce::File&) override { add ("fileLoad", 0); }
    void envelopeChanged (ZRSampler*) override { add ("envelope", 0); }
    void clearThumbnailChanged (ZRSampler*) override { add ("clearThumbnail", 0); }
    void sampleVolumeChanged (ZRSampler*, float v) override { add ("volume", v); }
    void startPositionChanged (ZRSampler*, float v) override { add ("startPosition", v); }
    void endPositionChanged (ZRSampler*, float v) override { add ("endPosition", v); }
    void startLoopChanged (ZRSampler*, float v) override { add ("startLoop", v); }
    void endLoopChanged (ZRSampler*, float v) override { add ("endLoop", v); }
    void loopActiveChanged (ZRSampler*, bool v) override { add ("loopActive", v); }
    void transposeChanged (ZRSampler*, int v) override { add ("transpose", v); }
    void samplerSoloChanged (ZRSampler*, bool v) override { add ("solo", v); }
    void samplerPanChanged (ZRSampler*, float v) override { add ("pan", v); }
    void selectedFactorySoundChanged (ZRSampler*, int v) override { add ("sound", v); }

    void add (const char* name, double value) { events.push_back ({ name, value }); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& e : events)
            result.push_back (e.name);
        return result;
    }

    std::vector<Event> events;
};

/** A headless standalone manager with its sampler, built over the test sounds,
    and an offline renderer for the sampler. */
struct SamplerRig
{
    explicit SamplerRig (double rate = 44100.0, int channels = 2)
        : sampleRate (rate), numChannels (channels)
    {
        sampler.setPlaybackSampleRate (sampleRate);
        sampler.prepare (numChannels, maxBlock);
    }

    /** Renders numSamples samples with the given MIDI (event times within the
        block) and returns them. */
    juce::AudioBuffer<float> render (int numSamples, const juce::MidiBuffer& midi = {}, int pitchWheel = 8192)
    {
        juce::AudioBuffer<float> out (numChannels, numSamples);
        out.clear();

        for (int done = 0; done < numSamples;)
        {
            const auto n = juce::jmin (maxBlock, numSamples - done);
            juce::AudioBuffer<float> block (numChannels, n);
            block.clear();

            juce::MidiBuffer part;
            part.addEvents (midi, done, n, -done);
            sampler.renderBlock (block, part, pitchWheel);

            for (int c = 0; c < numChannels; ++c)
                out.copyFrom (c, done, block, c, 0, n);

            done += n;
        }

        return out;
    }

    /** One silent block, so the level ramp of the first block is behind us. */
    void settleLevel() { render (64); }

    static juce::MidiBuffer noteOn (int note, int at = 0)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), at);
        return midi;
    }

    ZRSamplerVoice& voice (int index) { return *dynamic_cast<ZRSamplerVoice*> (sampler.synth.getVoice (index)); }

    static constexpr int maxBlock = 512;

    ScopedTestSounds sounds;
    ZRManager::ScopedRunModeOverride runMode { ZRManager::RunMode::standalone };
    ZRPlayhead playhead;
    ZRManager manager { nullptr, playhead };
    ZRSampler& sampler = *manager.getSampler();
    double sampleRate;
    int numChannels;
};
} // namespace lumenfold::test
