#include "core/ZRStorage.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A host play head that reports whatever the test sets. */
struct HostTransport : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    PositionInfo info;
};

/** Loads the built VST3 module the way a host does. The plug-in runs its own copy
    of the framework, so it reads the same per-user folders from disk: its update
    check is switched off there first, so loading it never reaches the network. */
class PluginHosting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto defaults = ZRStorage::getInstance().dataFolder.getChildFile ("pluginDefault.zrx");
        ASSERT_TRUE (defaults.create());
        ASSERT_TRUE (defaults.replaceWithText ("<quorvale.lumenfold_State pv=\"1.3.1\">"
                                               "<pluginDefaultStateXML updateAlertActive=\"0\"/>"
                                               "</quorvale.lumenfold_State>"));

        const juce::File bundle (LUMENFOLD_VST3_PATH);
        ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();

        format.findAllTypesForFile (descriptions, bundle.getFullPathName());
        ASSERT_FALSE (descriptions.isEmpty());
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    static juce::MidiBuffer process (juce::AudioPluginInstance& instance, const juce::MidiBuffer& input = {})
    {
        juce::AudioBuffer<float> audio (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), blockSize);
        audio.clear();
        juce::MidiBuffer midi (input);
        instance.processBlock (audio, midi);
        return midi;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};

TEST_F (PluginHosting, TheBundleDescribesAMidiInstrument)
{
    const auto& description = *descriptions[0];
    EXPECT_EQ (description.name, "Lumenfold");
    EXPECT_EQ (description.manufacturerName, "Brannock");
    EXPECT_TRUE (description.isInstrument);
}

bool isAllNotesOff (const juce::MidiMessage& m)
{
    return m.isControllerOfType (123) && m.getControllerValue() == 0;
}

TEST_F (PluginHosting, LoadsPreparesAndProcessesBlocksWithAHostTransport)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Lumenfold");
    EXPECT_GE (instance->getParameters().size(), 51);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());

    HostTransport transport;
    transport.info.setBpm (100.0);
    transport.info.setIsPlaying (true);
    instance->setPlayHead (&transport);
    instance->prepareToPlay (sampleRate, blockSize);

    juce::int64 time = 0;

    for (int block = 0; block < 100; ++block)
    {
        transport.info.setTimeInSamples (time);
        transport.info.setPpqPosition ((double) time / sampleRate * 100.0 / 60.0);

        juce::MidiBuffer input;
        input.addEvent (juce::MidiMessage::controllerEvent (1, 74, block), 5);

        int allNotesOff = 0, passedThrough = 0;

        for (const auto metadata : process (*instance, input))
        {
            const auto message = metadata.getMessage();
            allNotesOff += isAllNotesOff (message) ? 1 : 0;
            passedThrough += message.isControllerOfType (74) && message.getControllerValue() == block ? 1 : 0;
        }

        // Preparing resets the engine, which silences all sixteen channels first;
        // controllers always pass through.
        EXPECT_EQ (allNotesOff, block == 0 ? 16 : 0) << block;
        EXPECT_EQ (passedThrough, 1) << block;
        time += blockSize;
    }

    // With sync on the engine took the host's tempo and told the host so.
    lumenfold::test::drainMessageQueue (200);
    auto* tempo = instance->getParameters()[5];
    EXPECT_EQ (tempo->getName (100), "TEMPO");
    EXPECT_NEAR (tempo->getValue(), (100.0 - 0.1) / 998.9, 1.0e-4);

    instance->releaseResources();
    instance->setPlayHead (nullptr);
}

TEST_F (PluginHosting, StateRoundTripsThroughAnotherInstance)
{
    juce::MemoryBlock saved;
    {
        auto source = createInstance();
        ASSERT_NE (source, nullptr);
        source->prepareToPlay (sampleRate, blockSize);

        // The number of steps, changed the way a host automates it.
        source->getParameters()[0]->setValueNotifyingHost (0.5f);
        process (*source);
        lumenfold::test::drainMessageQueue (100);

        source->getStateInformation (saved);
        source->releaseResources();
    }

    ASSERT_GT (saved.getSize(), 0u);

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->prepareToPlay (sampleRate, blockSize);
    EXPECT_NE (restored->getParameters()[0]->getValue(), 0.5f);

    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    lumenfold::test::drainMessageQueue (100);
    EXPECT_NEAR (restored->getParameters()[0]->getValue(), 0.5f, 1.0f / 81.0f);

    juce::MemoryBlock again;
    restored->getStateInformation (again);
    EXPECT_EQ (again, saved);
    restored->releaseResources();
}
} // namespace
