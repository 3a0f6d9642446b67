#include "ZRMidiManager.h"

#include "ZRMidiDeviceProvider.h"
#include "ZRMidiOutputDevice.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "shared/ZRXmlReading.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRStoredValues.h"
#include "shared/ZRLocksTakenTogether.h"

namespace
{
/** The callback lock and the engine's, for a change that asks the engine to
    silence its notes: taken together, so that the change waits for the
    engine (which a host saving the state holds for a while) with neither
    held, and no block waits meanwhile. */
ZRLocksTakenTogether callbackAndEngineLocks (const ZRManager& manager)
{
    return ZRLocksTakenTogether (manager.getPlayhead().getChangeLock(), {&manager.getModel().getLock()});
}
} // namespace

namespace
{
/** A stored channel as one a message can carry. One outside 1 to 16 comes only
    from a damaged or foreign file; it takes the nearest channel, the one such a
    file always played on. */
int toStoredChannel (int stored) noexcept
{
    return juce::jlimit (1, 16, stored);
}
} // namespace

ZRMidiManager::ZRMidiManager (ZRManager& owner)
    : manager (owner),
      deviceProvider (ZRMidiDeviceProvider::getCurrent())
{
    for (size_t bar = 0; bar < triggerBarMidiChannels.size(); ++bar)
        triggerBarMidiChannels[bar] = ZRGlobal::triggerBarMidiChannelsDefault[bar];

    midiInputs = deviceProvider.getInputDevices();
    midiOutputs = deviceProvider.getOutputDevices();

    // The plug-in's MIDI goes to the host: its lists are read once, for show.
    if (ZRManager::isStandalone())
        startTimer (devicePollIntervalMs);
}

ZRMidiManager::~ZRMidiManager()
{
    stopTimer();
    pendingNotifications.stop();

    std::unique_ptr<ZRMidiOutputDevice> closing;

    {
        const juce::ScopedLock sl (lock);
        std::swap (closing, midiOutput);
    }

    retire (std::move (closing));
}

void ZRMidiManager::timerCallback()
{
    if (!ZRManager::isStandalone())
        return;

    // An empty input list is taken for a passing fault: the inputs shown stay.
    if (auto inputs = deviceProvider.getInputDevices(); !inputs.isEmpty() && inputs != midiInputs)
    {
        midiInputs = std::move (inputs);
        pendingNotifications.deliverOrPost (inputsUpdatedSlot);
    }

    if (auto outputs = deviceProvider.getOutputDevices(); outputs != midiOutputs)
    {
        midiOutputs = std::move (outputs);
        pendingNotifications.deliverOrPost (outputsUpdatedSlot);
    }
}

void ZRMidiManager::deliverNotification (int slot)
{
    switch (slot)
    {
        case inputsUpdatedSlot:
            listeners.call ([] (Listener& l)
                            { l.midiInputsUpdated(); });
            break;
        case connectionsUpdatedSlot:
            listeners.call ([] (Listener& l)
                            { l.midiConnectionsUpdated(); });
            break;
        case outputsUpdatedSlot:
            listeners.call ([] (Listener& l)
                            { l.midiOutputsUpdated(); });
            break;
        case outputDeviceChangedSlot:
            listeners.call ([] (Listener& l)
                            { l.midiOutputDevicelChanged(); });
            break;
        case outputChannelChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.midiOutputChannelChanged (outputChannel.load()); });
            break;
        case outputEnableChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.midiOutputEnableChanged (midiOutputEnable.load()); });
            break;
        case barChannelsChangedSlot:
            listeners.call ([] (Listener& l)
                            { l.midiChannelForTiggerBarChanged(); });
            break;
        default:
            break;
    }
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

    {
        const auto locks = callbackAndEngineLocks (manager);
        stored = channel;
        manager.getModel().requestAllNotesOff();
    }

    pendingNotifications.deliverOrPost (barChannelsChangedSlot);
}

void ZRMidiManager::resetMidiChannelsForTriggers()
{
    {
        const auto locks = callbackAndEngineLocks (manager);

        for (auto& channel : triggerBarMidiChannels)
            channel = 1;

        manager.getModel().requestAllNotesOff();
    }

    pendingNotifications.deliverOrPost (barChannelsChangedSlot);
}

void ZRMidiManager::setMidiOutputEnable (bool shouldBeOn)
{
    if (shouldBeOn == midiOutputEnable.load() || !ZRManager::isStandalone())
        return;

    // The sweep goes out while no block sends to the device (before switching on,
    // after switching off), so the block never waits for it. The switch itself
    // changes under the callback lock: a block sends either all of its MIDI or none.
    if (shouldBeOn)
        sendNoteOffSweep();

    {
        const auto locks = callbackAndEngineLocks (manager);
        midiOutputEnable = shouldBeOn;
        manager.getModel().requestAllNotesOff();
    }

    if (!shouldBeOn)
    {
        sendNoteOffSweep();

        // The engine's all-notes-off goes out with the next block, which no longer
        // reaches the device.
        const juce::ScopedLock sl (lock);

        if (midiOutput != nullptr)
            midiOutput->endSoundingNotes();
    }

    pendingNotifications.deliverOrPost (outputEnableChangedSlot);
}

void ZRMidiManager::sendNoteOffSweep()
{
    const juce::ScopedLock sl (lock);

    if (midiOutput == nullptr)
        return;

    const auto channel = juce::jlimit (1, 16, outputChannel.load());

    for (int note = 0; note < 128; ++note)
        midiOutput->sendMessageNow (juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0));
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

            setOutputConnectionChannel (toStoredChannel (ZRStoredValues::getWholeNumber (*outputs, "output-channel", 1)));
            pendingNotifications.deliverOrPost (connectionsUpdatedSlot);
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
        setMidiChannelForTiggerBar (bar, toStoredChannel (channel));
    }
}

//==============================================================================
void ZRMidiManager::setOutputConnectionDevice (int index)
{
    if (!ZRManager::isStandalone())
        return;

    juce::MidiDeviceInfo chosen;
    std::unique_ptr<ZRMidiOutputDevice> device;

    // No lock is held while a device opens or closes, which may take seconds: the
    // blocks keep sending to the old device meanwhile.
    if (index >= 1 && index <= midiOutputs.size())
    {
        chosen = midiOutputs.getReference (index - 1);
        device = deviceProvider.openOutputDevice (chosen);
    }

    const auto opened = device != nullptr;
    outputDeviceInfo = opened ? chosen : juce::MidiDeviceInfo();

    {
        const juce::ScopedLock sl (lock);
        std::swap (midiOutput, device);
    }

    // The previous device: the next block sends to the new one.
    retire (std::move (device));

    pendingNotifications.deliverOrPost (opened ? outputDeviceChangedSlot : outputsUpdatedSlot);
}

void ZRMidiManager::retire (std::unique_ptr<ZRMidiOutputDevice> device)
{
    if (device == nullptr)
        return;

    device->endSoundingNotes();
    device.reset();
}

void ZRMidiManager::setOutputConnectionChannel (int channel)
{
    {
        const ZRPlayhead::ScopedChangeLock callbackLock (manager.getPlayhead());
        outputChannel = channel;
    }

    pendingNotifications.deliverOrPost (outputChannelChangedSlot);
}

void ZRMidiManager::sendToOutputDevice (const juce::MidiBuffer& midi)
{
    if (!midiOutputEnable.load())
        return;

    const juce::ScopedLock sl (lock);

    if (!midi.isEmpty() && midiOutput != nullptr)
        midiOutput->sendBlockOfMessagesNow (midi);
}
