/*
 * Stands in for real audio hardware, so a juce::AudioDeviceManager can be driven in a test. A type
 * offers a fixed list of output names and builds a device for a name it lists, telling it at
 * construction whether to refuse. The device keeps only its open and playing flags and reports one
 * fixed format, whatever it was asked for. addFakeTypes passes ownership of the types to the
 * manager, so a raw pointer a test keeps for reading the counters is valid only while that manager
 * lives.
 */
#pragma once

#include <JuceHeader.h>

#include <memory>

namespace lumenfold::test
{
//==============================================================================
/** An output device that exists only in the test. It opens unless its type
    was told to refuse it, and never calls back. */
class FakeAudioDevice : public juce::AudioIODevice
{
public:
    FakeAudioDevice (const juce::String& name, const juce::String& typeName, bool refuses)
        : juce::AudioIODevice (name, typeName)
        , refusesToOpen (refuses)
    {
    }

    juce::StringArray getOutputChannelNames() override { return {"Left", "Right"}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return {44100.0}; }
    juce::Array<int> getAvailableBufferSizes() override { return {512}; }
    int getDefaultBufferSize() override { return 512; }

    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override
    {
        // JUCE reads a non-empty result as the failure message and an empty one as success. A
        // refusal returns before the flag is set, so a new device that refuses still reports
        // itself closed.
        if (refusesToOpen)
            return "The device is busy";

        opened = true;
        return {};
    }

    void close() override { opened = false; }
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback*) override { playing = true; }
    void stop() override { playing = false; }
    bool isPlaying() override { return playing; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 512; }
    double getCurrentSampleRate() override { return 44100.0; }
    int getCurrentBitDepth() override { return 24; }
    // The value is a bit mask: 3 is binary 11, so channels 0 and 1, the two names listed above,
    // count as active.
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 0; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    const bool refusesToOpen;
    bool opened = false, playing = false;
};

//==============================================================================
/** A device type listing the output devices the test names; every scan is
    counted. Devices named in refused will not open. */
class FakeAudioDeviceType : public juce::AudioIODeviceType
{
public:
    FakeAudioDeviceType (const juce::String& name, juce::StringArray outputNames, juce::StringArray refusedNames = {})
        : juce::AudioIODeviceType (name)
        , outputs (std::move (outputNames))
        , refused (std::move (refusedNames))
    {
    }

    void scanForDevices() override { ++scans; }
    juce::StringArray getDeviceNames (bool wantInputNames) const override { return wantInputNames ? juce::StringArray() : outputs; }
    int getDefaultDeviceIndex (bool) const override { return 0; }

    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        // The lookup goes by name, so a device whose name is not listed gives -1 as well, just
        // like null or the input side.
        return device == nullptr || asInput ? -1 : outputs.indexOf (device->getName());
    }

    bool hasSeparateInputsAndOutputs() const override { return true; }

    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String&) override
    {
        // An unlisted name builds nothing and leaves the creation count alone.
        if (!outputs.contains (outputName))
            return nullptr;

        ++creations;
        // The caller owns the new device. Whether it refuses is settled here, so a later change to
        // refused affects only devices created after it.
        return new FakeAudioDevice (outputName, getTypeName(), refused.contains (outputName));
    }

    juce::StringArray outputs, refused;
    int scans = 0;
    int creations = 0;
};

/** A device manager that knows only the fake types given, in this order. */
inline void addFakeTypes (juce::AudioDeviceManager& deviceManager,
                          std::initializer_list<FakeAudioDeviceType*> types)
{
    // Each pointer must come from new and be passed once, since the unique_ptr made here takes it
    // over.
    for (auto* type : types)
        deviceManager.addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (type));
}
} // namespace lumenfold::test
