#pragma once

#include <JuceHeader.h>

#include <memory>

//==============================================================================
/**
    The observer list of every manager that has listeners.

    call() runs a callback on every listener at once when the caller is on the
    message thread; from any other thread it posts the same call to the message
    thread. add() and remove() belong to the message thread.

    A posted call can still be queued when its list is destroyed (a plug-in
    instance closed while a notification waits), so it holds a weak token of the
    list and does nothing once the list is gone.
*/
template <typename ListenerType>
class ZRListenerList
{
public:
    ZRListenerList() = default;

    ~ZRListenerList()
    {
        // Expire the token first: queued calls check it before they touch the list.
        alive.reset();
    }

    /** Registers a listener at the end; a listener already registered is ignored. */
    void add (ListenerType* listener) { listeners.add (listener); }

    /** Unregisters a listener; calls in progress stay exact. */
    void remove (ListenerType* listener) { listeners.remove (listener); }

    /** The number of registered listeners. */
    int size() const noexcept { return listeners.size(); }

    /** Runs callback (taking a ListenerType&) on every listener, on the message
        thread: at once when already there, otherwise posted there. */
    template <typename Callback>
    void call (Callback&& callback)
    {
        if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && mm->isThisTheMessageThread())
        {
            listeners.call (callback);
            return;
        }

        std::weak_ptr<bool> token (alive);
        juce::MessageManager::callAsync ([this, token, f = std::forward<Callback> (callback)]() mutable
        {
            if (token.lock() != nullptr)
                listeners.call (f);
        });
    }

private:
    juce::ListenerList<ListenerType, juce::Array<ListenerType*, juce::DummyCriticalSection>> listeners;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (ZRListenerList)
};
