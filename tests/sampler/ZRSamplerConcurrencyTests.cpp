/*
 * Checks how the sampler behaves when its sound changes while blocks are being rendered. The first
 * test renders on a second thread while the test thread keeps loading sounds through a
 * deliberately slow format, and measures the longest block, the number of blocks and the
 * allocations. Atomics carry the stop flag one way and the results the other. The second test
 * stays on one thread and follows the reference count of a replaced sound from its last note to
 * its release.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AllocationCounter.h"
#include "SamplerTestRig.h"
#include "TestHelpers.h"

using namespace lumenfold::test;

namespace
{
// Sets the length of a read and also the limits checked at the end, so a stalled block stands out
// clearly from ordinary scheduling delays.
constexpr int decodeMs = 300;

/** A format that takes its time: every file ending in ".slow" reads as a short
    stereo note, each read waiting decodeMs first, like a large file on a slow
    disk. */
struct SlowFormat : public juce::AudioFormat
{
    struct Reader : public juce::AudioFormatReader
    {
        // The base class takes ownership of the stream and deletes it with the reader.
        explicit Reader (juce::InputStream* in)
            : AudioFormatReader (in, "Slow")
        {
            sampleRate = 44100.0;
            bitsPerSample = 32;
            lengthInSamples = 4410;
            numChannels = 2;
            // Declares the samples to be floats, which is why readSamples may treat its int
            // pointers as float pointers.
            usesFloatingPointData = true;
        }

        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer, juce::int64,
                          int numSamples) override
        {
            juce::Thread::sleep (decodeMs);

            // A destination channel may be null when the caller does not want it, so each pointer
            // is tested before it is filled.
            for (int c = 0; c < numDestChannels; ++c)
                if (auto* dest = reinterpret_cast<float*> (destChannels[c]))
                    std::fill_n (dest + startOffsetInDestBuffer, numSamples, 0.25f);

            return true;
        }
    };

    SlowFormat() : AudioFormat ("Slow", ".slow") {}

    juce::Array<int> getPossibleSampleRates() override { return { 44100 }; }
    juce::Array<int> getPossibleBitDepths() override { return { 32 }; }
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }

    // The stream's content is never inspected, so the few characters of text written by the test
    // are enough to open as a sound.
    juce::AudioFormatReader* createReaderFor (juce::InputStream* in, bool deleteStreamIfOpeningFails) override
    {
        if (in != nullptr)
            return new Reader (in);

        if (deleteStreamIfOpeningFails)
            delete in;

        return nullptr;
    }

    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override
    {
        return nullptr;
    }
};

TEST (ZRSamplerConcurrency, ControllerDrivenSettersRacingSoundChangesNeverStallABlock)
{
    SamplerRig rig;
    auto& sampler = rig.sampler;
    // The format manager takes ownership of the format.
    sampler.formatManager.registerFormat (new SlowFormat(), false);

    juce::TemporaryFile slowFile (".slow");
    ASSERT_TRUE (slowFile.getFile().replaceWithText ("slow"));

    std::atomic<bool> loading { true };
    std::atomic<double> longestBlockMs { 0.0 };
    std::atomic<int> blocks { 0 };
    // Starts at -1 so that the check for zero cannot pass unless the audio thread has stored a
    // count.
    std::atomic<juce::int64> allocations { -1 };

    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 256);
                           juce::MidiBuffer midi;
                           // Reserves space ahead of the counted section, so adding a note there
                           // does not make the buffer grow.
                           midi.ensureSize (1024);

                           // Warm up before counting.
                           for (int i = 0; i < 20; ++i)
                           {
                               buffer.clear();
                               sampler.renderBlock (buffer, midi, 8192);
                           }

                           ScopedAllocationCounter counter;
                           auto longest = 0.0;
                           int block = 0;

                           while (loading.load())
                           {
                               // The time covers the setters as well as the rendering, so a wait
                               // in either one shows up.
                               const auto start = std::chrono::steady_clock::now();

                               // What learned controllers do inside a block.
                               sampler.setVolume (-(float) (block % 10), false);
                               sampler.setStartPosition (0.01f * (float) (block % 30), false);
                               sampler.setEndLoop (0.5f + 0.01f * (float) (block % 40), false);
                               sampler.setAttack (0.001f * (float) (block % 7), false);
                               sampler.setTranspose (block % 3, false);

                               midi.clear();
                               // A new note in every block keeps voices starting on whichever
                               // sound is current at that moment.
                               midi.addEvent (juce::MidiMessage::noteOn (1, 48 + block % 24, (juce::uint8) 100), 0);
                               buffer.clear();
                               sampler.renderBlock (buffer, midi, 8192);

                               const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                               longest = std::max (longest, took.count());
                               ++block;
                               // Paces the loop: with about 2 ms a turn, 900 ms leave room for up
                               // to 450 blocks, far above the 90 required below.
                               std::this_thread::sleep_for (std::chrono::milliseconds (2));
                           }

                           allocations = counter.getCount();
                           longestBlockMs = longest;
                           blocks = block;
                       });

    // The message thread changes the sound again and again, each read slow.
    for (int i = 0; i < 3; ++i)
    {
        sampler.loadFile (slowFile.getFile());
        sampler.setSelectedFactorySoundIndex (i);
    }

    // The results are stored only after the loop ends, so stop and join must come before the
    // checks. An ASSERT between starting the thread and joining it would return with the thread
    // still joinable and end the program.
    loading = false;
    audio.join();

    EXPECT_GT (blocks.load(), 3 * decodeMs / 10);
    // The limit is 100 ms, while a block that waited for a whole read would take about 300 ms.
    EXPECT_LT (longestBlockMs.load(), decodeMs / 3.0);
    EXPECT_EQ (allocations.load(), 0);
    // The last change selected sound 2, whose length is 1200 frames.
    EXPECT_EQ (sampler.getLoadedSound()->length, ScopedTestSounds::lengthOf (2));
    drainMessageQueue();
}

TEST (ZRSamplerConcurrency, AReplacedSoundStillPlayingIsFreedOnTheMessageThreadAfterItsLastNote)
{
    SamplerRig rig;
    rig.settleLevel();
    rig.render (10, SamplerRig::noteOn (60));

    // A raw pointer, so the test holds no reference of its own and the counts below include only
    // the other owners.
    const auto* first = rig.sampler.getLoadedSound().get();

    rig.sampler.setSelectedFactorySoundIndex (1);
    ASSERT_NE (rig.sampler.getLoadedSound().get(), first);

    // The voice still holds the old sound, as does the sampler's keeping; once
    // the note is over, the message thread lets it go.
    ASSERT_TRUE (rig.voice (0).isVoiceActive());
    EXPECT_EQ (rig.voice (0).getCurrentlyPlayingSound().get(), first);
    EXPECT_EQ (first->getReferenceCount(), 2);

    // The note ends in the block; the last reference is not the block's to drop.
    rig.render (2000);
    // Ten of the 1000 frames were played before, so 2000 samples run well past the end of the
    // sound.
    EXPECT_FALSE (rig.voice (0).isVoiceActive());
    // The one reference left keeps the pointer valid here. After the queue has been drained it
    // must not be dereferenced.
    EXPECT_EQ (first->getReferenceCount(), 1);

    // The pending release frees it here, on the message thread.
    drainMessageQueue (60);
}
} // namespace
