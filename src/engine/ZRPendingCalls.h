#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <functional>
#include <memory>

//==============================================================================
/**
    A fixed set of numbered calls that any thread can ask to run on the message
    thread, without allocating per request.

    post() marks a slot pending (a slot already pending stays as it is) and makes
    sure one message is on its way; on the message thread the pending slots are
    handed to the delivery function in the order in which they were first posted.
    A slot posted several times before it runs is delivered once, so the delivery
    function should read the current value of whatever changed.

    Posting takes no lock and allocates nothing of its own; only the framework's
    message queue is touched, and only when no message is already on its way.

    The object may be destroyed on any thread with calls still queued: the queued
    message outlives it and does nothing, and a delivery running on the message
    thread at that moment is waited for.
*/
class ZRPendingCalls
{
public:
    /** Creates numSlots slots (0 .. numSlots - 1); deliver is called on the message
        thread with each pending slot. */
    ZRPendingCalls (int numSlots, std::function<void (int slot)> deliver);

    ~ZRPendingCalls();

    /** Asks for slot to be delivered on the message thread. Any thread; slots outside
        the range are ignored. */
    void post (int slot) noexcept;

    /** True while slot waits for delivery. */
    bool isPending (int slot) const noexcept;

    /** Drops everything pending and ignores every later post. An owner calls this
        first thing in its destructor so nothing is delivered into a half-destroyed
        object. */
    void stop() noexcept;

private:
    //==============================================================================
    struct DeliveryMessage : public juce::CallbackMessage
    {
        void messageCallback() override;

        juce::CriticalSection lock;
        ZRPendingCalls* owner = nullptr;
        std::atomic<bool> onItsWay{false};
    };

    void deliverPending();

    const int numSlots;
    std::function<void (int)> deliver;

    /** 0 when a slot is idle, else the order number of its first pending post. */
    std::unique_ptr<std::atomic<juce::uint64>[]> tickets;
    std::atomic<juce::uint64> nextTicket{1};
    std::atomic<bool> stopped{false};

    juce::ReferenceCountedObjectPtr<DeliveryMessage> message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPendingCalls)
};
