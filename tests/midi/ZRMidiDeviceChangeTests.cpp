#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FakeMidiDevices.h"
#include "TestHelpers.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"

using namespace lumenfold::test;

namespace
{
/** Waits until the condition holds; false when the time ran out first. */
bool waitFor (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (1);
    }

    return true;
}
} // namespace

TEST (MidiDeviceChange, BlocksKeepRunningWhileDevicesOpenAndCloseAndTheSwapFallsBetweenTwoBlocks)
{
    const ZRManager::ScopedRunModeOverride standalone (ZRManager::RunMode::standalone);
    FakeMidiDevices devices;
    devices.outputs = {FakeMidiDevices::device ("Slow Synth", "hw:20,0"), FakeMidiDevices::device ("Slow Drums", "hw:21,0")};
    const ZRMidiDeviceProvider::ScopedOverride useFakes (devices);

    auto processor = std::make_unique<ZRProcessor>();
    auto& midi = processor->manager.getMidiManager();
    auto& model = processor->manager.getModel();
    processor->prepareToPlay (48000.0, 256);

    midi.setOutputConnectionDevice (1);
    midi.setMidiOutputEnable (true);

    // The audio thread: every block asks the engine for its all-notes-off burst, so
    // every block has MIDI to send.
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};

    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer blockMidi;
        blockMidi.ensureSize (8192);

        while (!stop.load())
        {
            blockMidi.clear();
            devices.blockNumber = blocks.load();

            {
                const juce::ScopedLock sl (processor->getCallbackLock());
                model.requestAllNotesOff();
                processor->processBlock (buffer, blockMidi);
            }

            ++blocks;
            juce::Thread::sleep (1);
        } });

    ASSERT_TRUE (waitFor ([&]
                          { return blocks.load() > 10; }));

    // Both the new device's opening and the old one's closing hang until released,
    // each only after ten more blocks have run.
    devices.opening.closed = true;
    devices.closing.closed = true;
    std::atomic<int> blocksWhileOpening{-1}, blocksWhileClosing{-1};

    std::thread releaser ([&]
                          {
        const auto holdUntilTenBlocksRan = [&] (FakeMidiDevices::Gate& gate, std::atomic<int>& counted)
        {
            if (gate.entered.wait (5000))
            {
                const auto start = blocks.load();
                waitFor ([&] { return blocks.load() >= start + 10; });
                counted = blocks.load() - start;
            }

            gate.released.signal();
        };

        holdUntilTenBlocksRan (devices.opening, blocksWhileOpening);
        holdUntilTenBlocksRan (devices.closing, blocksWhileClosing); });

    midi.setOutputConnectionDevice (2);
    releaser.join();

    const auto afterChange = blocks.load();
    EXPECT_TRUE (waitFor ([&]
                          { return blocks.load() > afterChange + 10; }));
    stop = true;
    audio.join();

    EXPECT_GE (blocksWhileOpening.load(), 10);
    EXPECT_GE (blocksWhileClosing.load(), 10);

    // Every block went to exactly one device, whole: the first device took every
    // block up to the swap, the second every block after it.
    auto& first = devices.opened (0);
    auto& second = devices.opened (1);
    const auto firstBlocks = first.getBlocks();
    const auto secondBlocks = second.getBlocks();
    ASSERT_FALSE (firstBlocks.empty());
    ASSERT_FALSE (secondBlocks.empty());

    std::vector<int> all (firstBlocks);
    all.insert (all.end(), secondBlocks.begin(), secondBlocks.end());

    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ (all[i], all.front() + (int) i) << "block " << i;

    EXPECT_EQ (all.back(), blocks.load() - 1);

    // The switch's sweep, each block's burst whole, then the first device's
    // closing burst; then it was closed.
    const auto heard = first.getHeard();
    EXPECT_EQ (heard.size(), 128 + 16 * firstBlocks.size() + 16);
    EXPECT_TRUE (first.closed.load());
    EXPECT_FALSE (second.closed.load());
    EXPECT_EQ (second.getHeard().size(), 16 * secondBlocks.size());

    processor->releaseResources();
    processor.reset();
    drainMessageQueue();
}
