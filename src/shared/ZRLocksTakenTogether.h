#pragma once

#include <JuceHeader.h>

#include <array>
#include <initializer_list>

//==============================================================================
/**
    The processor's callback lock and locks that come after it in the lock order
    (see ZRManager), taken together so that no lock is waited for while another
    is held.

    Every audio block waits while the callback lock is held. A change that took
    it and then waited for a lock another thread holds for a while (a host
    saving the state holds the engine's lock) would keep every block waiting
    too. So each further lock is only tried while the callback lock is held;
    when one is taken, all are let go, that one is waited for while nothing is
    held, and the whole is tried again. The order of taking stays the lock order.

    On a thread that holds these locks already (a nested change, the audio
    thread with the callback lock) taking them again costs nothing.
*/
class ZRLocksTakenTogether
{
public:
    static constexpr int maxLocksAfterCallbackLock = 6;

    /** Takes callbackLock and then each of locksAfterIt, given in the lock order. */
    ZRLocksTakenTogether (const juce::CriticalSection& callbackLock,
                          std::initializer_list<const juce::CriticalSection*> locksAfterIt)
    {
        jassert (locksAfterIt.size() <= (size_t) maxLocksAfterCallbackLock);
        const juce::CriticalSection* busy = nullptr;

        for (;;)
        {
            if (busy != nullptr)
            {
                busy->enter();
                busy->exit();
            }

            callbackLock.enter();
            held[0] = &callbackLock;
            numHeld = 1;
            busy = nullptr;

            for (const auto* lock : locksAfterIt)
            {
                if (lock == nullptr || numHeld > maxLocksAfterCallbackLock)
                    continue;

                if (!lock->tryEnter())
                {
                    busy = lock;
                    break;
                }

                held[(size_t) numHeld++] = lock;
            }

            if (busy == nullptr)
                return;

            release();
        }
    }

    ~ZRLocksTakenTogether() { release(); }

private:
    void release() noexcept
    {
        while (numHeld > 0)
            held[(size_t) --numHeld]->exit();
    }

    std::array<const juce::CriticalSection*, maxLocksAfterCallbackLock + 1> held{};
    int numHeld = 0;

    JUCE_DECLARE_NON_COPYABLE (ZRLocksTakenTogether)
};
