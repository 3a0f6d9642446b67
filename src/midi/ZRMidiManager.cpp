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
}

ZRMidiManager::~ZRMidiManager() = default;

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
