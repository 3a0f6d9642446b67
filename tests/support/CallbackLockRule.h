#pragma once

#include <JuceHeader.h>

#include <vector>

namespace lumenfold::test
{
/**
    The rule of the lock order that every test keeps: a thread that holds a
    callback lock (see ZRLockRegistry) never waits for another callback lock
    or for a lock others may hold for a while. Every audio block waits while
    the callback lock is held, so such a wait keeps the blocks waiting too.

    While the rule is on, each such wait is noted when it begins, with the
    lock, the thread that held it and what that thread was waiting for in
    turn; the test main turns it on and fails the test during which one was
    noted. It only sees waits that happen: a lock found free costs nothing.

    It rides on the lock-wait recorder's hold of pthread_mutex_lock, so it
    sees nothing in a sanitizer's build (isAvailable() is false there; the
    ThreadSanitizer checks the order of locks itself).
*/
class CallbackLockRule
{
public:
    struct Breach
    {
        int waiter = 0;
        const void* lock = nullptr;
        const char* lockName = "";
        const char* heldName = "";
        int holder = 0;
        const char* holderWaitsFor = nullptr;
        char waiterName[32]{};
        char holderName[32]{};
    };

    static bool isAvailable() noexcept;

    /** Turns the rule on for the whole process. */
    static void turnOn() noexcept;

    /** Forgets the breaches noted so far. */
    static void startNoting() noexcept;

    /** The breaches noted since startNoting (at most a few dozen). */
    static std::vector<Breach> takeBreaches();

    static juce::String describe (const Breach& breach);

    /** While one lives, waits are not held against the rule: for the few tests
        that make a thread wait with the callback lock held on purpose, to show
        what the rule or the recorder sees. */
    class ScopedExemption
    {
    public:
        ScopedExemption() noexcept;
        ~ScopedExemption();

        JUCE_DECLARE_NON_COPYABLE (ScopedExemption)
    };
};
} // namespace lumenfold::test
