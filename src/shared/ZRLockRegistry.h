#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>

//==============================================================================
/**
    Test seam: the locks that the one lock order (see ZRManager) is about,
    entered here with a name for as long as they live, so that a test can tell
    which lock a thread waited for and whether it held a callback lock then.

    Every audio block waits while the callback lock is held, so a thread that
    holds it never waits for another callback lock or for a lock that other
    threads may hold for a while (heldForAWhile). The tests check that rule
    for every test they run.

    Entering and leaving cost a few atomic operations when such a lock is made
    or destroyed; nothing reads the entries in the program. A lock made while
    every entry is taken is simply not entered.
*/
class ZRLockRegistry
{
public:
    enum class Role
    {
        /** A processor's callback lock, or what stands for it in a headless engine. */
        callback,
        /** A lock others may hold for a while, which a thread holding the
            callback lock never waits for. */
        heldForAWhile
    };

private:
    struct Entry
    {
        std::atomic<const void*> lock;
        Role role;
        const char* name;
    };

public:
    static constexpr int capacity = 2048;

    /** Enters a lock for as long as it lives; a member declared after the lock. */
    class Registration
    {
    public:
        Registration (const juce::CriticalSection& lock, Role role, const char* name) noexcept
        {
            auto& entries = table();

            for (auto& candidate : entries)
            {
                const void* expected = nullptr;

                if (candidate.lock.load (std::memory_order_relaxed) == nullptr && candidate.lock.compare_exchange_strong (expected, claimingMark()))
                {
                    candidate.role = role;
                    candidate.name = name;
                    candidate.lock.store (&lock, std::memory_order_release);
                    entry = &candidate;
                    bumpEnd ((int) (&candidate - entries.data()) + 1);
                    return;
                }
            }
        }

        ~Registration()
        {
            if (entry != nullptr)
                entry->lock.store (nullptr, std::memory_order_release);
        }

    private:
        Entry* entry = nullptr;

        JUCE_DECLARE_NON_COPYABLE (Registration)
    };

    /** Calls visit (lock, role, name) for each entered lock; for the tests. */
    template <typename Visitor>
    static void forEach (Visitor&& visit) noexcept
    {
        const auto end = usedEnd().load (std::memory_order_acquire);
        const auto& entries = table();

        for (int i = 0; i < end; ++i)
        {
            const auto& candidate = entries[(size_t) i];
            const auto* lock = candidate.lock.load (std::memory_order_acquire);

            if (lock != nullptr && lock != claimingMark())
                visit (lock, candidate.role, candidate.name);
        }
    }

private:
    static std::array<Entry, capacity>& table() noexcept
    {
        static std::array<Entry, capacity> entries{};
        return entries;
    }

    static std::atomic<int>& usedEnd() noexcept
    {
        static std::atomic<int> end{0};
        return end;
    }

    /** What an entry holds while it is being filled in. */
    static const void* claimingMark() noexcept
    {
        static const char mark = 0;
        return &mark;
    }

    static void bumpEnd (int end) noexcept
    {
        auto current = usedEnd().load();

        while (end > current && !usedEnd().compare_exchange_weak (current, end))
        {
        }
    }
};
