/*
 * Holds the message manager's lock from engage() until destruction, unless no manager exists or
 * the calling thread already has access.
 */
#include "ZRTeardownLock.h"

ZRTeardownLock::~ZRTeardownLock()
{
    lock.reset();
}

void ZRTeardownLock::engage()
{
    if (lock != nullptr)
        return;

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager == nullptr || messageManager->isThisTheMessageThread() || messageManager->currentThreadHasLockedMessageManager())
        return;

    lock = std::make_unique<juce::MessageManagerLock>();
}
