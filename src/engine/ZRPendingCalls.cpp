#include "ZRPendingCalls.h"

#include "ZRNotificationDeferral.h"

#include <algorithm>
#include <utility>
#include <vector>

ZRPendingCalls::ZRPendingCalls (int slots, std::function<void (int)> deliverFunction, int intervalMs)
    : numSlots (juce::jmax (0, slots))
    , deliver (std::move (deliverFunction))
    , tickets (new std::atomic<juce::uint64>[(size_t) numSlots])
    , collector (new Collector())
{
    for (int i = 0; i < numSlots; ++i)
        tickets[(size_t) i].store (0);

    collector->owner = this;
    collector->startTimer (juce::jmax (1, intervalMs));
}

ZRPendingCalls::~ZRPendingCalls()
{
    stop();

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        collector->stopTimer();
        return;
    }

    // The framework may be about to call the timer on the message thread right now;
    // it is stopped there, and dies there with the last reference.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager == nullptr || !messageManager->callAsync ([c = collector]
                                                                 { c->stopTimer(); }))
        collector->stopTimer();
}

//==============================================================================
void ZRPendingCalls::post (int slot) noexcept
{
    if (slot < 0 || slot >= numSlots || stopped.load())
        return;

    // Only an idle slot takes a new order number, so a slot keeps its place in the
    // delivery order however often it is posted again before it runs.
    juce::uint64 idle = 0;
    tickets[(size_t) slot].compare_exchange_strong (idle, nextTicket.fetch_add (1));

    // Raised after the ticket, so a look that lowers the flag first still finds it.
    anyPending = true;
}

void ZRPendingCalls::deliverOrPost (int slot)
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        post (slot);
        return;
    }

    if (stopped.load() || slot < 0 || slot >= numSlots)
        return;

    // Without the collector's lock, here and below: the caller is inside its
    // owner, whose life it answers for, and owners announce changes while
    // holding their own locks, which a delivery from the timer (made under the
    // collector's lock) may take too. Taking it here as well would take the two
    // in both orders.

    // A change made while a lock is held that the audio block needs: the slot is
    // delivered once that lock is released, in its place among the other held
    // calls (host reports and listener calls), so listeners hear of changes in
    // the order they were made. Only this thread can stop the owner before then,
    // and stopping clears the collector's owner, so a held delivery finds out.
    if (ZRNotificationDeferral::isHoldingCalls())
    {
        ZRNotificationDeferral::hold ([c = collector, slot]
                                      {
                                          if (auto* owner = c->owner; owner != nullptr && ! owner->stopped.load())
                                              owner->deliver (slot); });
        return;
    }

    deliver (slot);
}

bool ZRPendingCalls::isPending (int slot) const noexcept
{
    return slot >= 0 && slot < numSlots && tickets[(size_t) slot].load() != 0;
}

void ZRPendingCalls::deliverPending()
{
    const Collector::Ptr keepAlive (collector);
    const juce::ScopedLock sl (keepAlive->lock);

    if (keepAlive->owner != nullptr)
    {
        anyPending = false;
        deliverDue (*keepAlive);
    }
}

void ZRPendingCalls::stop() noexcept
{
    stopped = true;

    // Taking the collector's lock waits for a delivery running on the message thread.
    const juce::ScopedLock sl (collector->lock);
    collector->owner = nullptr;

    for (int i = 0; i < numSlots; ++i)
        tickets[(size_t) i].store (0);
}

//==============================================================================
void ZRPendingCalls::Collector::timerCallback()
{
    // A delivery may destroy the owner, and with it the last other reference.
    const Ptr keepAlive (this);
    const juce::ScopedLock sl (lock);

    if (owner != nullptr && owner->anyPending.exchange (false))
        owner->deliverDue (*this);
}

void ZRPendingCalls::deliverDue (Collector& c)
{
    // Runs on the message thread only, where allocating is fine; a local list keeps
    // a nested delivery (a callback running a modal loop) from disturbing this one.
    std::vector<std::pair<juce::uint64, int>> due;
    due.reserve ((size_t) numSlots);

    for (int i = 0; i < numSlots; ++i)
        if (const auto ticket = tickets[(size_t) i].load(); ticket != 0)
            due.emplace_back (ticket, i);

    std::sort (due.begin(), due.end());

    for (const auto& entry : due)
    {
        // A delivery may have stopped or destroyed us: then only the collector,
        // kept alive by the caller, may still be touched.
        if (c.owner == nullptr)
            return;

        // Idle again at once, so a post made by the delivery itself is kept.
        if (tickets[(size_t) entry.second].exchange (0) != 0)
            deliver (entry.second);
    }
}
