#pragma once

#include <atomic>
#include <cstdint>

namespace lumenfold::test
{
//==============================================================================
/**
    Counts the heap allocations made on one thread while it is alive.

    The test binary replaces the global operator new (every form) and, with glibc,
    malloc, calloc and realloc, which JUCE's containers use directly. Each
    replacement counts one allocation when the calling thread has a counter
    installed and then allocates as usual, so counting costs nothing on the other
    threads.

    In a build under AddressSanitizer or ThreadSanitizer nothing is replaced, as
    the sanitizer's heap must see every block: the sanitizer's allocation hook
    counts instead, for the same functions.

    Set LUMENFOLD_ALLOCATION_BACKTRACES in the environment to have every counted
    allocation write its stack to standard error (glibc only).

    Create the counter on the thread whose allocations matter (for example a
    thread that plays the part of the audio thread); counters nest, the innermost
    one counts. The count may be read from any thread.

    @code
    ScopedAllocationCounter counter;
    runTheRealTimeCode();
    EXPECT_EQ (counter.getCount(), 0);
    @endcode
*/
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter() noexcept;
    ~ScopedAllocationCounter() noexcept;

    /** The number of allocations counted so far. */
    std::int64_t getCount() const noexcept { return count.load(); }

    /** Starts counting from 0 again. */
    void reset() noexcept { count = 0; }

    /** Called by the replaced allocation functions; counts into the calling
        thread's innermost counter, if any. */
    static void countAllocationOnThisThread() noexcept;

private:
    std::atomic<std::int64_t> count{0};
    ScopedAllocationCounter* const previous;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
} // namespace lumenfold::test
