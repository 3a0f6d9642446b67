#include "ZRMidiManager.h"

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
