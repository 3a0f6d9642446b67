#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"

#include <benchmark/benchmark.h>

#include <vector>

/** One second of audio at 48 kHz in blocks of 512 samples, all 82 steps in use
    and all eight bars on. The first argument selects the speed offset (0: every
    step at speed 1; 1: a spread of 0.37), the second the loop length (6: the
    default "4", 8 seconds at 120 beats per minute; 0: "1/16", an eighth of a
    second, where notes come thick and fast). The time per iteration is the time
    the note engine takes per second of audio. */
static void noteEngineOneSecondAt48kHz (benchmark::State& state)
{
    constexpr int sampleRate = 48000, blockSize = 512;

    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    auto& model = manager.getModel();

    playhead.setSampleRate (sampleRate);
    model.setNumOfSteps (ZRLumenfoldModel::numSteps, false);
    model.setSpeedOffset (state.range (0) == 0 ? 0.0f : 0.37f, false);
    model.setLoopLength ((ZRLoopLength) state.range (1), false);

    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
        model.setTriggerBarActive ((unsigned char) bar, true, false);

    model.updateOffsets();
    model.updateSpeeds();
    model.updateSteps();
    model.setPlay (true);

    juce::MidiBuffer midi;
    midi.ensureSize (256 * 1024);
    std::vector<float> samples (blockSize);
    float* channels[] = {samples.data()};
    juce::int64 events = 0;

    for (auto _ : state)
    {
        for (int done = 0; done < sampleRate; done += blockSize)
        {
            juce::AudioBuffer<float> audio (channels, 1, juce::jmin (blockSize, sampleRate - done));
            midi.clear();
            model.processBlock (audio, midi);
            events += midi.getNumEvents();
        }

        benchmark::DoNotOptimize (events);
    }

    state.counters["events per second of audio"] = benchmark::Counter ((double) events / (double) state.iterations());
}

BENCHMARK (noteEngineOneSecondAt48kHz)
    ->Args ({0, loopLength4})
    ->Args ({1, loopLength4})
    ->Args ({0, loopLength1_16})
    ->Args ({1, loopLength1_16})
    ->Unit (benchmark::kMillisecond);
