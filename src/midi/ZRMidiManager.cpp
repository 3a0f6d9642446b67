#include "ZRMidiManager.h"

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRXmlReading.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRStoredValues.h"

ZRMidiManager::ZRMidiManager (ZRManager& owner)
    : manager (owner)
{
    for (size_t bar = 0; bar < triggerBarMidiChannels.size(); ++bar)
        triggerBarMidiChannels[bar] = ZRGlobal::triggerBarMidiChannelsDefault[bar];

    midiInputs = juce::MidiInput::getAvailableDevices();
    midiOutputs = juce::MidiOutput::getAvailableDevices();
}

ZRMidiManager::~ZRMidiManager()
{
    const juce::ScopedLock sl (lock);
    midiOutput = nullptr;
}

int ZRMidiManager::getMidiChannelForTiggerBar (int bar) const noexcept
{
    if (!juce::isPositiveAndBelow (bar, ZRGlobal::numTriggerBars))
        return 1;

    return triggerBarMidiChannels[(size_t) bar].load();
}

//==============================================================================
void ZRMidiManager::setMidiChannelForTiggerBar (int bar, int channel)
{
    if (!juce::isPositiveAndBelow (bar, ZRGlobal::numTriggerBars))
        return;

    auto& stored = triggerBarMidiChannels[(size_t) bar];

    if (stored.load() == channel)
        return;

    const ZRPlayhead::ScopedChangeLock callbackLock (manager.getPlayhead());
    stored = channel;
    manager.getModel().requestAllNotesOff();
    listeners.call ([] (Listener& l)
                    { l.midiChannelForTiggerBarChanged(); });
}

void ZRMidiManager::setMidiOutputEnable (bool shouldBeOn)
{
    if (shouldBeOn == midiOutputEnable.load() || !ZRManager::isStandalone())
        return;

    const ZRPlayhead::ScopedChangeLock callbackLock (manager.getPlayhead());
    midiOutputEnable = shouldBeOn;
    manager.getModel().requestAllNotesOff();

    {
        const juce::ScopedLock sl (lock);

        // Notes the device was playing when it was switched, in either direction.
        if (midiOutput != nullptr)
        {
            const auto channel = juce::jlimit (1, 16, outputChannel.load());

            for (int note = 0; note < 128; ++note)
                midiOutput->sendMessageNow (juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0));
        }
    }

    listeners.call ([this] (Listener& l)
                    { l.midiOutputEnableChanged (midiOutputEnable.load()); });
}

void ZRMidiManager::saveToXml (juce::XmlElement* element, bool isPreset) const
{
    if (element == nullptr)
        return;

    const bool standalone = ZRManager::isStandalone();

    if (standalone)
    {
        auto* outputs = element->createNewChildElement ("Outputs");
        outputs->setAttribute ("output-device", outputDeviceInfo.name);
        outputs->setAttribute ("output-channel", outputChannel.load());
    }

    auto* midiOutputs = element->createNewChildElement ("MidiOutputs");

    if (standalone && !isPreset)
        midiOutputs->setAttribute ("midiOutputEnable", midiOutputEnable.load() ? 1 : 0);

    auto* bars = midiOutputs->createNewChildElement ("triggerBarsMidiOutput");

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        bars->setAttribute ("triggerBar" + juce::String (bar), triggerBarMidiChannels[(size_t) bar].load());
}

void ZRMidiManager::loadFromXml (const juce::XmlElement* element, bool isPreset)
{
    const bool standalone = ZRManager::isStandalone();
    const juce::XmlElement* bars = nullptr;

    if (element != nullptr && standalone && !isPreset)
    {
        if (const auto* outputs = ZRXmlReading::findChild (*element, "Outputs"))
        {
            const auto deviceName = outputs->getStringAttribute ("output-device");

            // By name, never by place in the list; with several devices of that
            // name the last one stays open.
            if (deviceName.isNotEmpty())
            {
                const auto known = midiOutputs;

                for (int i = 0; i < known.size(); ++i)
                    if (known.getReference (i).name == deviceName)
                        setOutputConnectionDevice (i + 1);
            }

            setOutputConnectionChannel (ZRStoredValues::getWholeNumber (*outputs, "output-channel", 1));
            listeners.call ([] (Listener& l)
                            { l.midiConnectionsUpdated(); });
        }
    }

    if (element != nullptr)
    {
        if (const auto* midiOutputs = ZRXmlReading::findChild (*element, "MidiOutputs"))
        {
            if (standalone && !isPreset)
                setMidiOutputEnable (ZRStoredValues::getSwitch (*midiOutputs, "midiOutputEnable", false));

            bars = ZRXmlReading::findChild (*midiOutputs, "triggerBarsMidiOutput");
        }
    }

    const auto& keepList = manager.getModel().getKeepList();

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        if (isPreset && keepList.contains ("triggerBar_MidiChannel_" + juce::String (bar + 1)))
            continue;

        const auto channel = bars != nullptr
                                 ? ZRStoredValues::getWholeNumber (*bars, "triggerBar" + juce::String (bar), 1)
                                 : 1;
        setMidiChannelForTiggerBar (bar, channel);
    }
}

//==============================================================================
void ZRMidiManager::setOutputConnectionDevice (int index)
{
    if (!ZRManager::isStandalone())
        return;

    const ZRPlayhead::ScopedChangeLock callbackLock (manager.getPlayhead());

    if (midiOutput != nullptr)
        midiOutput->stopBackgroundThread();

    std::unique_ptr<juce::MidiOutput> opened;

    if (index >= 1 && index <= midiOutputs.size())
    {
        outputDeviceInfo = midiOutputs.getReference (index - 1);
        opened = juce::MidiOutput::openDevice (outputDeviceInfo.identifier);
    }

    if (opened != nullptr)
    {
        {
            const juce::ScopedLock sl (lock);
            std::swap (midiOutput, opened);
        }

        opened = nullptr; // the previous device closes now that the new one is open
        midiOutput->startBackgroundThread();
        listeners.call ([] (Listener& l)
                        { l.midiOutputDevicelChanged(); });
        return;
    }

    outputDeviceInfo = {};

    {
        const juce::ScopedLock sl (lock);
        midiOutput = nullptr;
    }

    listeners.call ([] (Listener& l)
                    { l.midiOutputsUpdated(); });
}

void ZRMidiManager::setOutputConnectionChannel (int channel)
{
    const ZRPlayhead::ScopedChangeLock callbackLock (manager.getPlayhead());
    outputChannel = channel;
    listeners.call ([this] (Listener& l)
                    { l.midiOutputChannelChanged (outputChannel.load()); });
}
