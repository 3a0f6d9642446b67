#pragma once

#include <JuceHeader.h>

#include <memory>

//==============================================================================
/**
    Keeps the framework's message thread still while an object is torn down on
    another thread.

    A host may destroy the plug-in on a thread of its own while the framework's
    message thread runs timers, posted calls and deliveries of ours. engage(),
    called first thing in a destructor, takes the message manager's lock when
    the calling thread is not the message thread and does not hold the lock
    already, and keeps it until this object is destroyed. Declared before the
    members it guards, it is destroyed after them, so nothing of ours runs on
    the message thread while any of them goes.

    On the message thread, or without a message manager, it does nothing. The
    engaging thread must not hold a lock that the message thread may be waiting
    for, or the two would wait for each other.
*/
class ZRTeardownLock
{
public:
    ZRTeardownLock() = default;
    ~ZRTeardownLock();

    /** Takes the message manager's lock where it is needed (see the class). */
    void engage();

    /** True while this object holds the message manager's lock. */
    bool isHeld() const noexcept { return lock != nullptr; }

private:
    std::unique_ptr<juce::MessageManagerLock> lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTeardownLock)
};
