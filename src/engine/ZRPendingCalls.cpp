#include "ZRPendingCalls.h"

#include <algorithm>
#include <utility>
#include <vector>

ZRPendingCalls::ZRPendingCalls (int slots, std::function<void (int)> deliverFunction)
    : numSlots (juce::jmax (0, slots))
    , deliver (std::move (deliverFunction))
    , tickets (new std::atomic<juce::uint64>[(size_t) numSlots])
    , message (new DeliveryMessage())
{
    for (int i = 0; i < numSlots; ++i)
        tickets[(size_t) i].store (0);

    message->owner = this;
}

ZRPendingCalls::~ZRPendingCalls()
{
    stop();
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

    if (!message->onItsWay.exchange (true))
        if (!message->post())
            message->onItsWay = false;
}

bool ZRPendingCalls::isPending (int slot) const noexcept
{
    return slot >= 0 && slot < numSlots && tickets[(size_t) slot].load() != 0;
}

void ZRPendingCalls::stop() noexcept
{
    stopped = true;

    // Taking the message's lock waits for a delivery running on the message thread.
    const juce::ScopedLock sl (message->lock);
    message->owner = nullptr;

    for (int i = 0; i < numSlots; ++i)
        tickets[(size_t) i].store (0);
}

//==============================================================================
void ZRPendingCalls::DeliveryMessage::messageCallback()
{
    const juce::ScopedLock sl (lock);

    // Cleared before delivering, so that a post made while we deliver sends a new
    // message instead of being lost.
    onItsWay = false;

    if (owner != nullptr)
        owner->deliverPending();
}

void ZRPendingCalls::deliverPending()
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
        if (stopped.load())
            return;

        // Idle again at once, so a post made by the delivery itself is kept.
        if (tickets[(size_t) entry.second].exchange (0) != 0)
            deliver (entry.second);
    }
}
