/*
 * Checks that a deferral scope on the message thread holds back listener calls and slot
 * deliveries, then makes them in the order raised when the outermost scope ends. Listener lists
 * and pending calls share the one queue of held calls, so their order is kept across both kinds. A
 * list that is gone or calls that were stopped by then deliver nothing, and a scope on another
 * thread holds nothing.
 */
#include "engine/ZRNotificationDeferral.h"

#include "TestHelpers.h"
#include "engine/ZRListenerList.h"
#include "engine/ZRPendingCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace lumenfold::test;

namespace
{
struct Counter
{
    void changed() { ++calls; }
    int calls = 0;
};

TEST (NotificationDeferral, ListenerCallsInsideAScopeRunWhenItEnds)
{
    ZRListenerList<Counter> list;
    Counter counter;
    list.add (&counter);

    {
        const ZRNotificationDeferral deferral;
        list.call ([] (Counter& c) { c.changed(); });
        EXPECT_TRUE (ZRNotificationDeferral::isHoldingCalls());
        EXPECT_EQ (counter.calls, 0);
    }

    EXPECT_FALSE (ZRNotificationDeferral::isHoldingCalls());
    EXPECT_EQ (counter.calls, 1);

    // Without a scope the call is made at once, as before.
    list.call ([] (Counter& c) { c.changed(); });
    EXPECT_EQ (counter.calls, 2);
}

TEST (NotificationDeferral, NestedScopesDeliverOnlyWhenTheOutermostEnds)
{
    ZRListenerList<Counter> list;
    Counter counter;
    list.add (&counter);

    {
        const ZRNotificationDeferral outer;

        {
            const ZRNotificationDeferral inner;
            list.call ([] (Counter& c) { c.changed(); });
        }

        // The inner scope has ended here, yet the call is still held because the outer one is
        // open.
        EXPECT_EQ (counter.calls, 0);
    }

    EXPECT_EQ (counter.calls, 1);
}

TEST (NotificationDeferral, AListRemovedBeforeTheScopeEndsIsNotCalled)
{
    Counter counter;

    {
        const ZRNotificationDeferral deferral;
        // Declared after the deferral, so it is destroyed first: the held call finds its list gone
        // when the scope ends. Swapping the two declarations would test something else.
        ZRListenerList<Counter> list;
        list.add (&counter);
        list.call ([] (Counter& c) { c.changed(); });
    }

    EXPECT_EQ (counter.calls, 0);
}

TEST (NotificationDeferral, SlotsAndListenerCallsAreDeliveredInTheOrderRaisedWhenTheScopeEnds)
{
    std::vector<std::string> delivered;
    ZRPendingCalls calls (3, [&delivered] (int slot) { delivered.push_back ("slot " + std::to_string (slot)); });
    ZRListenerList<Counter> list;
    Counter counter;
    list.add (&counter);

    {
        const ZRNotificationDeferral deferral;
        calls.deliverOrPost (2);
        list.call ([&delivered] (Counter&) { delivered.push_back ("listener"); });
        calls.deliverOrPost (0);
        // Slot 2 is raised a second time on purpose. Held calls are not merged, so it must appear
        // twice, unlike a slot posted repeatedly from another thread, which is delivered once.
        calls.deliverOrPost (2);
        EXPECT_TRUE (delivered.empty());
    }

    // As without the scope: every change announced, in the order made.
    EXPECT_EQ (delivered, (std::vector<std::string> { "slot 2", "listener", "slot 0", "slot 2" }));

    calls.deliverOrPost (1);
    EXPECT_EQ (delivered.back(), "slot 1");
}

TEST (NotificationDeferral, StoppedCallsHeldInAScopeAreDropped)
{
    int delivered = 0;
    ZRPendingCalls calls (1, [&delivered] (int) { ++delivered; });

    {
        const ZRNotificationDeferral deferral;
        calls.deliverOrPost (0);
        calls.stop();
    }

    EXPECT_EQ (delivered, 0);
}

TEST (NotificationDeferral, AListenerThatChangesSomethingAgainIsToldAtOnce)
{
    ZRListenerList<Counter> list;
    Counter counter;
    list.add (&counter);
    int seenInsideFirstCall = -1;

    {
        const ZRNotificationDeferral deferral;
        list.call ([&] (Counter& c)
                   {
                       c.changed();
                       list.call ([] (Counter& inner) { inner.changed(); });
                       // Runs while the held calls are being delivered. The outer call has raised
                       // the count to 1 and the nested one to 2 by now; had the nested call been
                       // held again, this would read 1 although the final total would still be 2.
                       seenInsideFirstCall = c.calls; });
    }

    EXPECT_EQ (seenInsideFirstCall, 2);
    EXPECT_EQ (counter.calls, 2);
}

TEST (NotificationDeferral, AScopeOnAnotherThreadLeavesPostingAsItWas)
{
    std::vector<int> delivered;
    ZRPendingCalls calls (1, [&delivered] (int slot) { delivered.push_back (slot); });

    std::thread other ([&calls]
                       {
                           const ZRNotificationDeferral deferral;
                           // The scope is open on this thread, but holding applies to the message
                           // thread only, so the next call is posted as usual.
                           EXPECT_FALSE (ZRNotificationDeferral::isHoldingCalls());
                           calls.deliverOrPost (0); });
    other.join();

    // Joining does not run the message queue, so the slot is still waiting here and is delivered
    // only by the drain below.
    EXPECT_TRUE (calls.isPending (0));
    EXPECT_TRUE (drainMessageQueueUntil ([&delivered] { return delivered.size() == 1; }));
}
} // namespace
