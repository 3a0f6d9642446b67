#include "core/ZRProcessor.h"

#include "AllocationCounter.h"
#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "midi/ZRMidiRecorder.h"
#include "sampler/SamplerTestRig.h"
#include "sampler/ZRSampler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace lumenfold::test;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int warmUpBlocks = 200;
constexpr int countedBlocks = 1000;

/** What JUCE's VST3 wrapper reserves for the block's MIDI when it prepares the
    plug-in (preparePlugin: midiBuffer.ensureSize (2048)). */
constexpr size_t hostMidiBytes = 2048;

/** A host's transport: the audio thread moves it on before every block, as a
    host does; the tempo and play state follow a script. */
struct HostTransport : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    void moveTo (juce::int64 samples, double bpm, bool playing)
    {
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / sampleRate);
        info.setPpqPosition ((double) samples / sampleRate * bpm / 60.0);
        info.setBpm (bpm);
        info.setIsPlaying (playing);
    }

    PositionInfo info;
};

struct Scenario
{
    const char* name;
    ZRManager::RunMode mode;

    /** A few note-ons, note-offs, a controller and a pitch bend in every block. */
    bool incomingMidi;

    /** The capture is armed before the blocks start. */
    bool capture;

    /** Plug-in: the host changes its tempo, stops and starts again while the
        blocks are counted. Standalone: play stops and starts inside the block, as
        keyboard mode makes it. */
    bool transportChanges;

    /** Standalone: the preview sampler's notes loop until stolen, learned
        controllers move its settings in every block, and MIDI out is on. */
    bool samplerAndMidiOut;

    /** All 82 steps on a quarter-note loop through all eight bars in random
        octaves, with notes of two seconds: a stop ends many notes on many
        channels at once. */
    bool busy = false;

    /** Plug-in: the host bypasses the processor twice while the blocks are
        counted, with notes sounding and keys coming in. */
    bool hostBypass = false;

    /** Every one of the 110 learnable controls and commands is bound to a
        controller of its own, and the controllers fire in every block, 127 in
        turn with other values, so every switch and command acts. */
    bool everyRowBound = false;
};

std::ostream& operator<< (std::ostream& os, const Scenario& s) { return os << s.name; }

const Scenario scenarios[] = {
    {"plug-in, host playing", ZRManager::RunMode::plugin, false, false, false, false},
    {"plug-in, notes and controllers coming in", ZRManager::RunMode::plugin, true, false, false, false},
    {"plug-in, capture armed", ZRManager::RunMode::plugin, false, true, false, false},
    {"plug-in, host tempo changes, stops and starts", ZRManager::RunMode::plugin, true, true, true, false},
    {"standalone, playing", ZRManager::RunMode::standalone, false, false, false, false},
    {"standalone, notes and controllers coming in", ZRManager::RunMode::standalone, true, false, false, false},
    {"standalone, capture armed, sampler and MIDI out on", ZRManager::RunMode::standalone, false, true, false, true},
    {"standalone, stops and starts", ZRManager::RunMode::standalone, true, true, true, true},
    {"plug-in, busy, host stops and starts", ZRManager::RunMode::plugin, true, true, true, false, true},
    {"standalone, busy, stops and starts", ZRManager::RunMode::standalone, true, true, true, true, true},
    {"plug-in, busy, host bypasses and comes back", ZRManager::RunMode::plugin, true, false, false, false, true, true},
    {"plug-in, every learned control firing", ZRManager::RunMode::plugin, true, false, false, false, false, false, true},
    {"standalone, every learned control firing", ZRManager::RunMode::standalone, true, false, false, true, false, false, true},
};

/** The controller of row i when every row is bound. */
int controllerOfRow (int row) { return row; }

/** Counts what reaches the message thread from the blocks. */
struct Observer : public ZRLumenfoldModel::Listener
{
    void playChanged (bool) override { ++playChanges; }
    void triggerNoteChanged (int, int) override { ++triggerLights; }
    void numOfArpStepsChanged (int) override { ++stepCountChanges; }

    std::atomic<int> playChanges{0}, triggerLights{0}, stepCountChanges{0};
};

class ProcessorRealtime : public ::testing::TestWithParam<Scenario>
{
};

TEST_P (ProcessorRealtime, AThousandBlocksAllocateNothingAfterWarmUp)
{
    const auto& scenario = GetParam();
    const ZRManager::ScopedRunModeOverride runMode (scenario.mode);
    const ScopedTestSounds sounds;
    const auto plugin = scenario.mode == ZRManager::RunMode::plugin;

    auto processor = std::make_unique<ZRProcessor>();
    auto& model = processor->manager.getModel();
    HostTransport transport;

    Observer observer;
    model.listeners.add (&observer);

    if (plugin)
    {
        transport.moveTo (0, 120.0, true);
        processor->setPlayHead (&transport);
    }

    processor->prepareToPlay (sampleRate, blockSize);

    if (plugin)
    {
        model.setLinkPlayWithDAW (true);
        model.setSyncActive (true, false);
    }
    else
    {
        model.setPlay (true);
    }

    if (scenario.capture)
        processor->manager.getMidiRecorder().setArmedRecording (true, false);

    if (scenario.busy)
    {
        model.setNumOfSteps (82, false);
        model.setLoopLength (loopLength1_4, false);
        model.setNotesDurationInSeconds (2.0f, false);

        for (int bar = 0; bar < 8; ++bar)
        {
            model.setTriggerBarActive ((unsigned char) bar, true, false);
            model.setToggleRandomOctaveModeActive (bar, true, false);
        }
    }

    if (scenario.samplerAndMidiOut)
    {
        if (auto* sampler = processor->manager.getSampler())
            sampler->setLoopActive (true, false);

        processor->manager.getMidiManager().setMidiOutputEnable (true);
    }

    const auto& rows = processor->manager.getMidiMappingsManager().getControlTable().getRows();

    if (scenario.everyRowBound)
    {
        auto& mappings = processor->manager.getMidiMappingsManager();
        const juce::ScopedLock sl (mappings.lock);

        for (int i = 0; i < (int) rows.size(); ++i)
            mappings.mappings[*rows[(size_t) i].identifier] = controllerOfRow (i);
    }

    drainMessageQueue();

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (hostMidiBytes);

    std::int64_t allocations = -1;
    int notesOut = 0, controllersOut = 0, soundingBlocks = 0;

    runOnAudioThread ([&]
                      {
                          juce::int64 time = 0;

                          const auto runBlock = [&] (int block)
                          {
                              auto bpm = 120.0;
                              auto playing = true;

                              if (scenario.transportChanges)
                              {
                                  bpm = block < warmUpBlocks + 300 ? 120.0 : (block < warmUpBlocks + 500 ? 97.5 : 133.0);
                                  playing = ! (block >= warmUpBlocks + 600 && block < warmUpBlocks + 700);

                                  if (! plugin && (block == warmUpBlocks + 600 || block == warmUpBlocks + 700))
                                      model.setPlay (playing);
                              }

                              transport.moveTo (time, bpm, playing);
                              midi.clear();

                              if (scenario.incomingMidi)
                              {
                                  const auto key = 60 + block % 5;
                                  midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 90), 10);
                                  midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, block % 128), 20);
                                  midi.addEvent (juce::MidiMessage::pitchWheel (1, 4096 + block % 8192), 30);
                                  midi.addEvent (juce::MidiMessage::noteOff (1, key), 400);
                                  midi.addEvent (juce::MidiMessage::noteOn (2, 72 + block % 3, (juce::uint8) 64), 450);
                              }

                              // A sixth of the rows per block; each row's controller
                              // sends 127 on every other visit.
                              if (scenario.everyRowBound)
                                  for (int i = block % 6; i < (int) rows.size(); i += 6)
                                      midi.addEvent (juce::MidiMessage::controllerEvent (1 + i % 16, controllerOfRow (i), (block / 6) % 2 == 0 ? 127 : (block * 7 + i) % 127), 40 + i);

                              const auto bypassed = scenario.hostBypass
                                                    && ((block >= warmUpBlocks + 200 && block < warmUpBlocks + 260)
                                                        || (block >= warmUpBlocks + 800 && block < warmUpBlocks + 820));

                              {
                                  // Hosts hold the callback lock around every block.
                                  const juce::ScopedLock sl (processor->getCallbackLock());

                                  // What learned controllers do inside the block.
                                  if (auto* sampler = processor->manager.getSampler(); sampler != nullptr && scenario.samplerAndMidiOut)
                                  {
                                      sampler->setVolume (-(float) (block % 12), false);
                                      sampler->setEndLoop (0.5f + 0.05f * (float) (block % 8), false);
                                      sampler->setTranspose (block % 5 - 2, false);
                                      sampler->setRelease (0.1f * (float) (block % 4), false);
                                  }

                                  if (bypassed)
                                      processor->processBlockBypassed (audio, midi);
                                  else
                                      processor->processBlock (audio, midi);
                              }

                              soundingBlocks += audio.getMagnitude (0, blockSize) > 0.0f ? 1 : 0;

                              for (const auto metadata : midi)
                              {
                                  const auto status = metadata.data[0] & 0xf0;
                                  notesOut += status == 0x90 ? 1 : 0;
                                  controllersOut += status == 0xb0 ? 1 : 0;
                              }

                              time += blockSize;
                          };

                          for (int block = 0; block < warmUpBlocks; ++block)
                              runBlock (block);

                          notesOut = controllersOut = soundingBlocks = 0;
                          ScopedAllocationCounter counter;

                          for (int block = warmUpBlocks; block < warmUpBlocks + countedBlocks; ++block)
                              runBlock (block);

                          allocations = counter.getCount(); });

    EXPECT_EQ (allocations, 0);

    if (scenario.everyRowBound)
    {
        // The rows acted: the step count followed its controller, and the
        // commands handed to the message thread leave nothing waiting.
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          { return observer.stepCountChanges.load() > 0; }));
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          { return processor->manager.getMidiMappingsManager().getCommandQueue().getNumWaiting() == 0; }));

        model.listeners.remove (&observer);
        processor->setPlayHead (nullptr);
        processor.reset();
        drainMessageQueue();
        return;
    }

    // The blocks did what a session does: notes went out and reached the display.
    EXPECT_GT (notesOut, 0);

    if (scenario.incomingMidi)
    {
        EXPECT_GE (controllersOut, countedBlocks);
    }

    // Only the standalone application sounds; its sampler sounded the notes.
    if (plugin)
        EXPECT_EQ (soundingBlocks, 0);
    else
        EXPECT_GT (soundingBlocks, 10);

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return observer.triggerLights.load() > 0; }));

    // A stop and a start between two looks of the message thread arrive as one
    // call, with the play state as it is then.
    if (scenario.transportChanges)
    {
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          { return observer.playChanges.load() >= 1; }));
    }

    if (scenario.capture)
    {
        EXPECT_TRUE (runMessageLoopUntil ([&]
                                          { return processor->manager.getMidiRecorder().getCapture().getNumEvents() > 0; }));
    }

    model.listeners.remove (&observer);
    processor->setPlayHead (nullptr);
    processor->releaseResources();
    processor.reset();
    drainMessageQueue();
}

INSTANTIATE_TEST_SUITE_P (Blocks, ProcessorRealtime, ::testing::ValuesIn (scenarios),
                          [] (const auto& info)
                          { return caseName (info.param.name); });
} // namespace
