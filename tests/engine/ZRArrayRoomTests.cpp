/*
 * Checks that taking every copy of a value out of a juce::Array keeps the others in order and
 * neither allocates nor moves the storage.
 */
#include "engine/ZRArrayRoom.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

using namespace lumenfold::test;

TEST (ArrayRoom, RemovingKeysKeepsTheOrderAndTakesNoNewStorage)
{
    juce::Array<int> keys;
    keys.ensureStorageAllocated (128);

    for (const int key : {60, 64, 67, 60, 72})
        keys.add (key);

    const juce::Array<int> afterFirst ({64, 67, 72}), afterAll ({72});
    const auto* storage = keys.getRawDataPointer();
    std::int64_t allocations = -1;
    // Filled while the counter runs and asserted after its scope, so nothing an assertion
    // allocates is counted.
    bool firstRight = false, allRight = false;

    {
        ScopedAllocationCounter counter;

        ZRArrayRoom::removeAllInstancesOf (keys, 60);
        firstRight = keys == afterFirst;

        ZRArrayRoom::removeAllInstancesOf (keys, 99);
        ZRArrayRoom::removeAllInstancesOf (keys, 67);
        ZRArrayRoom::removeAllInstancesOf (keys, 64);
        // Only 72 is left, so the 127 keys added next make exactly the 128 reserved.
        allRight = keys == afterAll;

        // Filling up again stays within the first storage.
        for (int key = 0; key < 127; ++key)
            keys.add (key);

        allocations = counter.getCount();
    }

    EXPECT_TRUE (firstRight);
    EXPECT_TRUE (allRight);
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (keys.getRawDataPointer(), storage);
}
