#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    The callback lock as a whole state is applied under it (a state or preset
    load, an undo step, a pattern recall), taken only once the engine's lock is
    free.

    Applying a state takes the callback lock and then the engine's lock. Another
    thread may hold the engine's lock for a while without the callback lock (a
    host saving the state on a worker thread); taking the callback lock first
    and then waiting for that thread would keep every audio block waiting too.
    Waiting for the engine's lock before the callback lock is taken leaves the
    blocks running meanwhile; nothing is held while waiting, so the lock order
    stays callback lock, then engine lock.

    Never used on the audio thread, which must not wait for the engine.
*/
class ZRStateApplyLock
{
public:
    ZRStateApplyLock (const juce::CriticalSection& callbackLock, const juce::CriticalSection& engineLock)
        : callback (callbackLock)
    {
        for (;;)
        {
            waitUntilFree (engineLock);
            callback.enter();

            // The callback lock may have been held by a block while another
            // thread took the engine's lock again; waiting for it now would
            // keep every block waiting too, so let go and wait once more.
            if (engineLock.tryEnter())
            {
                engineLock.exit();
                return;
            }

            callback.exit();
        }
    }

    ~ZRStateApplyLock() { callback.exit(); }

private:
    static void waitUntilFree (const juce::CriticalSection& engineLock)
    {
        const juce::ScopedLock wait (engineLock);
    }

    const juce::CriticalSection& callback;

    JUCE_DECLARE_NON_COPYABLE (ZRStateApplyLock)
};
