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

    Inside another one on the same thread (a nested change) nothing can be let
    go of: the outer one keeps the callback lock. There every try must succeed,
    so the outer one takes every lock its changes need; then taking them again
    costs nothing, as it does on the audio thread once the block has taken the
    engine's lock itself. A thread that holds the callback lock without the
    others (a nested change whose outer change took too little, or the audio
    thread without the engine's lock) would wait with the callback lock held:
    no path does, a debug build stops at it, and the tests fail any test in
    which a thread waits so.
*/
class ZRLocksTakenTogether
{
public:
    static constexpr int maxLocksAfterCallbackLock = 6;

    /** Takes callbackLock and then each of locksAfterIt, given in the lock order. */
    ZRLocksTakenTogether (const juce::CriticalSection& callbackLock,
                          std::initializer_list<const juce::CriticalSection*> locksAfterIt)
        : outer (innermost())
    {
        jassert (locksAfterIt.size() <= (size_t) maxLocksAfterCallbackLock);
        const auto nested = isHeldByAnOuterOne (callbackLock);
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
                    if (nested)
                    {
                        // The outer change took too little: letting go of this
                        // level would still leave the callback lock held.
                        jassertfalse;
                        lock->enter();
                    }
                    else
                    {
                        busy = lock;
                        break;
                    }
                }

                held[(size_t) numHeld++] = lock;
            }

            if (busy == nullptr)
                break;

            release();
        }

        innermost() = this;
    }

    ~ZRLocksTakenTogether()
    {
        innermost() = outer;
        release();
    }

private:
    static ZRLocksTakenTogether*& innermost() noexcept
    {
        thread_local ZRLocksTakenTogether* current = nullptr;
        return current;
    }

    bool isHeldByAnOuterOne (const juce::CriticalSection& callbackLock) const noexcept
    {
        for (const auto* scope = outer; scope != nullptr; scope = scope->outer)
            if (scope->numHeld > 0 && scope->held[0] == &callbackLock)
                return true;

        return false;
    }

    void release() noexcept
    {
        while (numHeld > 0)
            held[(size_t) --numHeld]->exit();
    }

    ZRLocksTakenTogether* const outer;
    std::array<const juce::CriticalSection*, maxLocksAfterCallbackLock + 1> held{};
    int numHeld = 0;

    JUCE_DECLARE_NON_COPYABLE (ZRLocksTakenTogether)
};
