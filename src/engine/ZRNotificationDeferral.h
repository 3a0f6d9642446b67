#pragma once

#include <JuceHeader.h>

#include <functional>

//==============================================================================
/**
    Holds back the listener calls made on the message thread while it lives, and
    makes them when the outermost one on that thread ends.

    A change that holds a lock other threads need (the callback lock while a
    state is applied or an undo step restored, the engine model's lock in a
    setter) opens one of these *before* it takes the lock; the calls it makes
    run after the lock is released, so the audio block never waits while the
    editor redraws. Calls are made in the order they were raised. Scopes nest:
    only the outermost one on a thread delivers.

    On any thread other than the message thread a scope changes nothing: the
    listener lists and pending calls post from there anyway. Opening and ending
    a scope only counts on the calling thread, so the audio thread may pass
    through one without allocating.
*/
class ZRNotificationDeferral
{
public:
    ZRNotificationDeferral() noexcept;
    ~ZRNotificationDeferral();

    /** True when the calling thread is the message thread and a scope is open
        on it. */
    static bool isHoldingCalls() noexcept;

    /** Keeps call for the end of the outermost scope; message thread only, and
        only while isHoldingCalls(). */
    static void hold (std::function<void()> call);

    /** While one lives, scopes opened on this thread hold nothing back. The
        audio block opens one: it holds the callback lock itself, so holding its
        calls back helps nothing, and keeping them would allocate. A block only
        runs on the message thread where a test drives it there. */
    class ScopedPassThrough
    {
    public:
        ScopedPassThrough() noexcept;
        ~ScopedPassThrough();

    private:
        JUCE_DECLARE_NON_COPYABLE (ScopedPassThrough)
    };

private:
    JUCE_DECLARE_NON_COPYABLE (ZRNotificationDeferral)
};
