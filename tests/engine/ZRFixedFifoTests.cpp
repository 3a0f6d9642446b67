/*
 * Checks a bounded first in, first out queue of ints: it takes exactly its stated capacity, keeps
 * its order when its positions wrap, and carries items from one writer thread to one reader
 * without the writer allocating. push and pop tell through their return value whether they did
 * anything, and the loops use that result both to stop and to wait.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/ZRFixedFifo.h"

#include <thread>
#include <vector>

using namespace lumenfold::test;

TEST (FixedFifo, HoldsExactlyItsCapacityAndRefusesMoreWithoutChangingWhatItHolds)
{
    for (const int capacity : {1, 2, 7, 64})
    {
        ZRFixedFifo<int> fifo (capacity);
        EXPECT_EQ (fifo.getCapacity(), capacity);

        for (int i = 0; i < capacity; ++i)
            EXPECT_TRUE (fifo.push (i)) << capacity;

        EXPECT_FALSE (fifo.push (999)) << capacity;
        EXPECT_EQ (fifo.getNumReady(), capacity);

        int item = -1;

        for (int i = 0; i < capacity; ++i)
        {
            ASSERT_TRUE (fifo.pop (item)) << capacity;
            EXPECT_EQ (item, i) << capacity;
        }

        // The loop above left capacity - 1 in item, so the marker has to be set again before the
        // refused pop can be seen to write nothing.
        item = -1;
        EXPECT_FALSE (fifo.pop (item));
        EXPECT_EQ (item, -1) << "an empty queue leaves the item alone";
    }
}

TEST (FixedFifo, KeepsTheOrderAcrossTheEndOfItsStorage)
{
    ZRFixedFifo<int> fifo (5);
    std::vector<int> out;
    int next = 0, item = 0;

    // Three in, two out, many times: the positions wrap round the storage.
    for (int round = 0; round < 20; ++round)
    {
        // The number held at the start of a round goes 0, 1, 2, 3 and then stays at 3. From there
        // two pushes fit and the third is refused; next moves only on success, so the refused
        // number is offered again in the next round and none is skipped.
        for (int i = 0; i < 3 && fifo.push (next); ++i)
            ++next;

        for (int i = 0; i < 2 && fifo.pop (item); ++i)
            out.push_back (item);
    }

    while (fifo.pop (item))
        out.push_back (item);

    ASSERT_EQ ((int) out.size(), next);

    for (int i = 0; i < next; ++i)
        EXPECT_EQ (out[(size_t) i], i);
}

TEST (FixedFifo, OneWriterThreadAndOneReaderPassEveryItemInOrderWithoutAllocating)
{
    constexpr int count = 100000;
    ZRFixedFifo<int> fifo (256);
    // Starts at -1 so that the check for 0 also fails if the writer never stored its count.
    std::int64_t allocations = -1;

    std::thread writer ([&]
                        {
        ScopedAllocationCounter counter;

        for (int i = 0; i < count; ++i)
            while (! fifo.push (i))
                std::this_thread::yield();

        allocations = counter.getCount(); });

    int expected = 0, item = 0;

    while (expected < count)
    {
        if (fifo.pop (item))
            EXPECT_EQ (item, expected++);
        else
            std::this_thread::yield();
    }

    // The join puts the writer's store to allocations before the read below, so a plain integer is
    // enough.
    writer.join();
    EXPECT_EQ (allocations, 0);
}
