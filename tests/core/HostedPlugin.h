#pragma once

#include <JuceHeader.h>

#include "core/ZRStorage.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumenfold::test
{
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

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};
} // namespace lumenfold::test
