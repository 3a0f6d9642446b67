#pragma once

#include <JuceHeader.h>

#include "ZRNotificationDeferral.h"

#include <utility>

//==============================================================================
/**
    The list of observers that every manager with listeners keeps.

    Listeners are called only on the message thread: call() runs the callback on
    every listener at once when the caller is on the message thread (at the end
    of the outermost ZRNotificationDeferral open there), and otherwise posts the
    same call to the message thread and returns.

    Listeners are visited in the order they registered. A call fixes its end when
    it begins, so a listener added during a call is first called by the next one;
    a listener removed during a call is not called afterwards in that call, and
    removing a listener (the current one included) never makes the call skip or
    repeat any other listener.

    We keep our own array instead of juce::ListenerList because the JUCE release
    we build against visits listeners last-registered first.

    add(), remove() and the iteration run on the message thread only; call() may
    be started on any thread. A call posted from another thread holds no pointer
    to the list itself, only a shared guard that the list clears when it is
    destroyed, so a call still queued then does nothing.
*/
template <class ListenerType>
class ZRListenerList
{
public:
    //==============================================================================
    ZRListenerList()
        : guard (new Guard (*this))
    {
    }

    ~ZRListenerList()
    {
        // Waits for a posted call that is running on the message thread right now
        // (when the list dies on another thread), then stops every later one.
        const juce::ScopedLock sl (guard->lock);
        guard->list = nullptr;
    }

    //==============================================================================
    /** Registers a listener at the end of the list; a listener already registered,
        or a null pointer, changes nothing. */
    void add (ListenerType* listenerToAdd)
    {
        if (listenerToAdd != nullptr)
            listeners.addIfNotAlreadyThere (listenerToAdd);
    }

    /** Unregisters a listener; one that is not registered changes nothing. Safe to
        call from inside a callback of this list, also for the listener being called. */
    void remove (ListenerType* listenerToRemove)
    {
        const auto index = listeners.indexOf (listenerToRemove);

        if (index < 0)
            return;

        listeners.remove (index);

        for (auto* it = activeIterations; it != nullptr; it = it->next)
        {
            if (index < it->end)
                --it->end;

            // The current listener and those before it move down by one place; step
            // back with them so that the next listener is not skipped.
            if (index <= it->index)
                --it->index;
        }
    }

    /** Runs callback (a callable taking ListenerType&) on every listener: now on the
        message thread, else later on the message thread. The callable is copied into
        the posted call, with whatever it captured. */
    template <typename Callback>
    void call (Callback&& callback)
    {
        const auto holding = ZRNotificationDeferral::isHoldingCalls();

        if (! holding && juce::MessageManager::existsAndIsCurrentThread())
        {
            callNow (callback);
            return;
        }

        auto later = [g = guard, fn = std::forward<Callback> (callback)]() mutable
        {
            const juce::ScopedLock sl (g->lock);

            if (g->list != nullptr)
                g->list->callNow (fn);
        };

        // On the message thread inside a deferral (a lock the audio block needs is
        // held), the call is made once that lock is released.
        if (holding)
            ZRNotificationDeferral::hold (std::move (later));
        else
            juce::MessageManager::callAsync (std::move (later));
    }

    //==============================================================================
    /** The number of registered listeners. */
    int size() const noexcept { return listeners.size(); }

    /** True when no listener is registered. */
    bool isEmpty() const noexcept { return listeners.isEmpty(); }

    /** True when the listener is registered. */
    bool contains (ListenerType* listener) const noexcept { return listeners.contains (listener); }

private:
    //==============================================================================
    struct Guard : public juce::ReferenceCountedObject
    {
        explicit Guard (ZRListenerList& owner)
            : list (&owner)
        {
        }

        juce::CriticalSection lock;
        ZRListenerList* list;
    };

    /** One call in progress; calls nest when a callback calls the list again. */
    struct Iteration
    {
        int index;
        int end;
        Iteration* next;
    };

    template <typename Callback>
    void callNow (Callback& callback)
    {
        Iteration iteration{0, listeners.size(), activeIterations};
        activeIterations = &iteration;

        for (; iteration.index < iteration.end; ++iteration.index)
            callback (*listeners.getUnchecked (iteration.index));

        // Calls end in the reverse order of their beginning, so ours is the head.
        activeIterations = iteration.next;
    }

    //==============================================================================
    juce::Array<ListenerType*> listeners;
    Iteration* activeIterations = nullptr;
    juce::ReferenceCountedObjectPtr<Guard> guard;

    JUCE_DECLARE_NON_COPYABLE (ZRListenerList)
};
