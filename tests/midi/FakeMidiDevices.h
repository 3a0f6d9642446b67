#pragma once

#include <JuceHeader.h>

#include "engine/NoteEngineRig.h"
#include "midi/ZRMidiDeviceProvider.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace lumenfold::test
{
//==============================================================================
/**
    MIDI devices that exist only in the test: the lists are whatever the test
    says, and every output device opened keeps a record of what it was sent and
    whether it was closed, which outlives the device.

    Opening and closing can be made to wait until the test lets them go on, to
    play a device that takes seconds to open or close.
*/
class FakeMidiDevices : public ZRMidiDeviceProvider
{
public:
    /** What one opened device heard. */
    struct Record
    {
        juce::MidiDeviceInfo info;

        /** Every message in order; time is the value of FakeMidiDevices::now when
            it was sent, plus the sample position for messages of a block. */
        Transcript heard;

        /** The value of FakeMidiDevices::blockNumber at each block's send. */
        std::vector<int> blocks;

        std::atomic<bool> closed{false};

        Transcript getHeard() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return heard;
        }

        std::vector<int> getBlocks() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return blocks;
        }

        mutable std::mutex mutex;
    };

    /** A gate that a device operation waits at while it is closed. */
    struct Gate
    {
        std::atomic<bool> closed{false};
        juce::WaitableEvent entered{true}, released{true};

        void passThrough()
        {
            if (!closed.load())
                return;

            entered.signal();
            released.wait (20000);
        }
    };

    static juce::MidiDeviceInfo device (const char* name, const char* identifier) { return {name, identifier}; }

    juce::Array<juce::MidiDeviceInfo> getInputDevices() override { return inputs; }
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() override { return outputs; }

    std::unique_ptr<ZRMidiOutputDevice> openOutputDevice (const juce::MidiDeviceInfo& info) override
    {
        opening.passThrough();
        ++opens;

        if (refused.contains (info.identifier))
            return nullptr;

        auto record = std::make_shared<Record>();
        record->info = info;
        records.push_back (record);
        return std::make_unique<Output> (*this, record);
    }

    /** The record of the n-th device opened. */
    Record& opened (size_t n) { return *records.at (n); }

    /** The record of the device last opened. */
    Record& lastOpened() { return *records.back(); }

    juce::Array<juce::MidiDeviceInfo> inputs, outputs;

    /** Identifiers of devices that will not open. */
    juce::StringArray refused;

    std::vector<std::shared_ptr<Record>> records;
    int opens = 0;

    Gate opening, closing;

    /** Time stamp base for what the devices hear (the rig's time). */
    std::atomic<juce::int64> now{0};

    /** Stamped onto each block a device is sent. */
    std::atomic<int> blockNumber{0};

private:
    class Output : public ZRMidiOutputDevice
    {
    public:
        Output (FakeMidiDevices& d, std::shared_ptr<Record> r)
            : devices (d)
            , record (std::move (r))
        {
        }

        ~Output() override
        {
            devices.closing.passThrough();
            record->closed = true;
        }

    protected:
        void deliverNow (const juce::MidiMessage& m) override
        {
            const std::lock_guard<std::mutex> guard (record->mutex);
            add (m.getRawData(), m.getRawDataSize(), devices.now.load());
        }

        void deliverBlockNow (const juce::MidiBuffer& buffer) override
        {
            const std::lock_guard<std::mutex> guard (record->mutex);
            record->blocks.push_back (devices.blockNumber.load());

            for (const auto m : buffer)
                add (m.data, m.numBytes, devices.now.load() + m.samplePosition);
        }

    private:
        void add (const juce::uint8* data, int size, juce::int64 time)
        {
            record->heard.push_back ({time, data[0], size > 1 ? data[1] : 0, size > 2 ? data[2] : 0});
        }

        FakeMidiDevices& devices;
        std::shared_ptr<Record> record;
    };
};

/** The events of a transcript on one channel (any kind). */
inline Transcript onChannel (const Transcript& t, int channel)
{
    Transcript result;

    for (const auto& e : t)
        if (e.channel() == channel)
            result.push_back (e);

    return result;
}

/** The All Notes Off messages of a transcript, by channel, in order. */
inline std::vector<int> allNotesOffChannels (const Transcript& t)
{
    std::vector<int> channels;

    for (const auto& e : t)
        if ((e.status & 0xf0) == 0xb0 && e.data1 == 123 && e.data2 == 0)
            channels.push_back (e.channel());

    return channels;
}
} // namespace lumenfold::test
