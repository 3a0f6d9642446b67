#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <functional>
#include <memory>

//==============================================================================
/**
    A fixed set of numbered calls that any thread can ask to run on the message
    thread, without allocating per request.

    post() marks a slot pending (a slot already pending stays as it is); a timer on
    the message thread hands the pending slots to the delivery function in the order
    in which they were first posted. A slot posted several times before it runs is
    delivered once, so the delivery function should read the current value of
    whatever changed.

    Posting only writes atomics: no lock, no allocation and no message. Posting a
    framework message would not do from the audio thread, since the framework's
    message queue gives its storage back whenever it runs empty and takes it anew
    with the next message; so the message thread looks for pending slots every
    intervalMs milliseconds instead.

    The object may be destroyed on any thread with calls still pending: they are
    dropped, and a delivery that the timer is running on the message thread at
    that moment is waited for.

    Locks: the timer delivers under a lock of its own, so a delivery may take its
    owner's locks; deliverOrPost takes no lock, so an owner may call it while
    holding them. stop() must not be called with a lock held that a delivery
    takes.
*/
class ZRPendingCalls
{
public:
    /** Creates numSlots slots (0 .. numSlots - 1); deliver is called on the message
        thread with each pending slot, which is looked for every intervalMs
        milliseconds. */
    ZRPendingCalls (int numSlots, std::function<void (int slot)> deliver, int intervalMs = 10);

    ~ZRPendingCalls();

    /** Asks for slot to be delivered on the message thread. Any thread; slots outside
        the range are ignored. */
    void post (int slot) noexcept;

    /** Delivers slot at once when called on the message thread, else posts it:
        what an owner's change notification does, so that a change made on the
        message thread is announced before the setter returns. Inside a
        ZRNotificationDeferral on the message thread the slot is delivered when
        the outermost deferral ends. After stop() it does
        nothing. */
    void deliverOrPost (int slot);

    /** True while slot waits for delivery. */
    bool isPending (int slot) const noexcept;

    /** Delivers every pending slot now rather than at the next look; message thread
        only. */
    void deliverPending();

    /** Drops everything pending and ignores every later post. An owner calls this
        first thing in its destructor so nothing is delivered into a half-destroyed
        object. */
    void stop() noexcept;

private:
    //==============================================================================
    /** The timer that looks for pending slots. It is shared with a pending last
        reference handed to the message thread, so that it is never destroyed on
        another thread while the framework may be about to call it. */
    struct Collector : public juce::Timer, public juce::ReferenceCountedObject
    {
        using Ptr = juce::ReferenceCountedObjectPtr<Collector>;

        void timerCallback() override;

        juce::CriticalSection lock;
        ZRPendingCalls* owner = nullptr;
    };

    void deliverDue (Collector& collector);

    const int numSlots;
    std::function<void (int)> deliver;

    /** 0 when a slot is idle, else the order number of its first pending post. */
    std::unique_ptr<std::atomic<juce::uint64>[]> tickets;
    std::atomic<juce::uint64> nextTicket{1};
    std::atomic<bool> anyPending{false};
    std::atomic<bool> stopped{false};

    Collector::Ptr collector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPendingCalls)
};
