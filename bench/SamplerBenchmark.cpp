#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "sampler/ZRFactorySounds.h"
#include "sampler/ZRSampler.h"

#include <benchmark/benchmark.h>

/** One second of stereo audio at 48 kHz in blocks of 512 samples, with the given
    number of voices (the argument) holding looped notes of a two-second sound
    and the pitch wheel away from the centre. The time per iteration is what the
    preview sampler costs per second of audio. */
static void samplerOneSecondAt48kHz (benchmark::State& state)
{
    constexpr int sampleRate = 48000, blockSize = 512, frames = 88200;

    juce::MemoryBlock wav;
    {
        juce::AudioBuffer<float> note (2, frames);
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c)
                note.setSample (c, f, 0.5f * std::sin ((float) f * 0.03f * (float) (c + 1)));

        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::MemoryOutputStream (wav, false), 44100.0, 2, 16, {}, 0));
        writer->writeFromAudioSampleBuffer (note, 0, frames);
    }

    const ZRFactorySounds::ScopedReplacement sounds ([&wav] (int) { return ZRFactorySounds::Entry { wav.getData(), (int) wav.getSize() }; });
    const ZRManager::ScopedRunModeOverride runMode (ZRManager::RunMode::standalone);
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    auto& sampler = *manager.getSampler();

    sampler.setLoopActive (true, false);
    sampler.setPlaybackSampleRate (sampleRate);
    sampler.prepare (2, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer notes;

    for (int i = 0; i < state.range (0); ++i)
        notes.addEvent (juce::MidiMessage::noteOn (1, 36 + i, (juce::uint8) 100), 0);

    audio.clear();
    sampler.renderBlock (audio, notes, 10000);

    const juce::MidiBuffer none;

    for (auto _ : state)
    {
        for (int done = 0; done < sampleRate; done += blockSize)
        {
            audio.clear();
            sampler.renderBlock (audio, none, 10000);
        }

        benchmark::DoNotOptimize (audio.getReadPointer (0));
    }
}

BENCHMARK (samplerOneSecondAt48kHz)->Arg (1)->Arg (8)->Arg (32)->Unit (benchmark::kMillisecond);
