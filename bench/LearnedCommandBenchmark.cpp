#include "core/ZRManager.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiMappingsManager.h"
#include "shared/ZRParametersIDs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

// A learned "Random" controller in every audio block while another thread keeps
// taking the engine's lock, as a host worker saving the state does. The blocks
// run on a thread of their own, each followed by the rest of a 128-sample block
// period at 48 kHz; the figure that matters is the longest block, which
// grows with the other thread's hold whenever the block waits for it.
//
// The argument is the other thread's hold in microseconds; 0 makes it save
// the whole state (the processor's getStateInformation) again and again.

namespace
{
using Clock = std::chrono::steady_clock;

void learnedRandomBesideABusyEngine (benchmark::State& state)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    ZRProcessor processor;
    processor.prepareToPlay (48000.0, 128);

    auto& manager = processor.manager;
    auto& mappings = manager.getMidiMappingsManager();
    auto& model = manager.getModel();

    {
        const juce::ScopedLock sl (mappings.lock);
        mappings.mappings[ZRParametersIDs::random] = 20;
    }

    const auto holdMicroseconds = (int) state.range (0);
    std::atomic<bool> stop{false};

    std::thread busy ([&]
                      {
                          while (! stop.load())
                          {
                              if (holdMicroseconds == 0)
                              {
                                  juce::MemoryBlock saved;
                                  processor.getStateInformation (saved);
                              }
                              else
                              {
                                  const juce::ScopedLock sl (model.getLock());
                                  std::this_thread::sleep_for (std::chrono::microseconds (holdMicroseconds));
                              }

                              std::this_thread::sleep_for (std::chrono::microseconds (200));
                          } });

    constexpr int numBlocks = 400;
    const auto period = std::chrono::microseconds (2667);
    double longest = 0.0, total = 0.0;

    for (auto _ : state)
    {
        std::thread audio ([&]
                           {
                               juce::MidiBuffer midi;
                               midi.ensureSize (1024);

                               for (int i = 0; i < numBlocks; ++i)
                               {
                                   midi.clear();
                                   midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 127), 0);

                                   const auto start = Clock::now();

                                   {
                                       // The framework holds the callback lock around every block.
                                       const juce::ScopedLock sl (processor.getCallbackLock());
                                       mappings.midiHandler (midi);
                                   }

                                   const auto took = Clock::now() - start;
                                   const auto ms = std::chrono::duration<double, std::milli> (took).count();
                                   longest = std::max (longest, ms);
                                   total += ms;

                                   std::this_thread::sleep_for (std::max (Clock::duration::zero(), period - took));
                               } });
        audio.join();
    }

    stop = true;
    busy.join();

    state.counters["longest block ms"] = longest;
    state.counters["mean block ms"] = total / (numBlocks * (double) state.iterations());
}
} // namespace

BENCHMARK (learnedRandomBesideABusyEngine)
    ->Arg (0)
    ->Arg (5000)
    ->Iterations (3)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
