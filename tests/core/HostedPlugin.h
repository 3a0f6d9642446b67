#pragma once

#include <JuceHeader.h>

#include "TestHelpers.h"
#include "core/ZRStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace lumenfold::test
{
/** Runs blocks until a hosted instance's own message thread has caught up with a
    state restored from a host thread. That thread tells the host of the
    restored values later, and each report sets the value once more: the scale
    and root note, which have no equality test, recompute the steps and cut the
    sounding notes again, which must not fall into what a test measures.

    Reports are made in the order of the changes, so once the host hears of a
    change made after the restore, the restore's are done. A host tempo is such a
    change: the engine follows it and reports it. Two of them, because the first
    may take the place in that order of a tempo report the instance still had
    queued. runBlock runs one block; the instance follows a play head at those
    tempos meanwhile, and none afterwards. */
inline void waitForTheRestoreToSettle (juce::AudioPluginInstance& instance, const std::function<void()>& runBlock)
{
    struct TempoOnly : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    };

    // The host's tempo parameter, whose range is the engine's 0.1 to 999 bpm.
    constexpr int tempoParameter = 5;
    auto& tempo = *instance.getParameters()[tempoParameter];

    TempoOnly playHead;
    instance.setPlayHead (&playHead);

    for (const auto bpm : { 121.0, 122.0 })
    {
        playHead.info.setBpm (bpm);
        const auto reported = (float) ((bpm - 0.1) / 998.9);

        const auto heard = runMessageLoopUntil ([&]
                                                {
                                                    runBlock();
                                                    return std::abs (tempo.getValue() - reported) < 1.0e-4f; },
                                                30000);

        EXPECT_TRUE (heard) << "the host never heard " << bpm << " bpm";
    }

    instance.setPlayHead (nullptr);
}

/** Loads the built VST3 module the way a host does. The plug-in runs its own copy
    of the framework, so it reads the same per-user folders from disk: its update
    check is switched off there first, so loading it never reaches the network. */
class HostedPlugin : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void SetUp() override
    {
        const auto defaults = ZRStorage::getInstance().dataFolder.getChildFile ("pluginDefault.zrx");
        ASSERT_TRUE (defaults.create());
        ASSERT_TRUE (defaults.replaceWithText ("<quorvale.lumenfold_State pv=\"1.3.1\">"
                                               "<pluginDefaultStateXML updateAlertActive=\"0\"/>"
                                               "</quorvale.lumenfold_State>"));

        ASSERT_TRUE (getBundle().isDirectory()) << getBundle().getFullPathName();

        format.findAllTypesForFile (descriptions, getBundle().getFullPathName());
        ASSERT_FALSE (descriptions.isEmpty());
    }

    static juce::File getBundle() { return juce::File (LUMENFOLD_VST3_PATH); }

    /** The module's shared library inside the bundle. */
    static juce::File getModuleLibrary()
    {
        const auto libraries = getBundle().getChildFile ("Contents/x86_64-linux").findChildFiles (juce::File::findFiles, false, "*.so");
        return libraries.isEmpty() ? juce::File() : libraries.getFirst();
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** A hosted instance's state with some of the engine's stored values replaced,
        as a host restores a project the user saved with them. A VST3 host keeps
        our chunk in base 64 under "IComponent": our binary XML followed by the
        wrapper's own data, which is kept as it was. Empty when the state is not
        one of ours. */
    static juce::MemoryBlock withEngineValues (const juce::MemoryBlock& hostState, const juce::StringPairArray& values)
    {
        const auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        auto* component = host != nullptr ? host->getChildByName ("IComponent") : nullptr;
        juce::MemoryBlock chunk;

        if (component == nullptr || ! chunk.fromBase64Encoding (component->getAllSubText()))
            return {};

        const auto ours = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        auto* engine = ours != nullptr ? ours->getChildByName ("Lumenweave") : nullptr;

        if (engine == nullptr)
            return {};

        for (const auto& key : values.getAllKeys())
            engine->setAttribute (key, values[key]);

        // Binary XML: a magic number, the text's length, the text and its terminator.
        const auto* bytes = static_cast<const char*> (chunk.getData());
        const auto ourLength = 9 + (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);

        juce::MemoryBlock changed, result;
        juce::AudioProcessor::copyXmlToBinary (*ours, changed);
        changed.append (bytes + ourLength, chunk.getSize() - ourLength);

        component->deleteAllTextElements();
        component->addTextElement (changed.toBase64Encoding());
        juce::AudioProcessor::copyXmlToBinary (*host, result);
        return result;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};
} // namespace lumenfold::test
