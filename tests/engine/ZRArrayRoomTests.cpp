#include "engine/ZRArrayRoom.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

using namespace lumenfold::test;

TEST (ArrayRoom, RemovingKeysKeepsTheOrderAndTakesNoNewStorage)
{
    juce::Array<int> keys;
    keys.ensureStorageAllocated (128);

    for (const int key : { 60, 64, 67, 60, 72 })
        keys.add (key);

    const auto* storage = keys.getRawDataPointer();
    ScopedAllocationCounter counter;

    ZRArrayRoom::removeAllInstancesOf (keys, 60);
    EXPECT_EQ (keys, juce::Array<int> ({ 64, 67, 72 }));

    ZRArrayRoom::removeAllInstancesOf (keys, 99);
    ZRArrayRoom::removeAllInstancesOf (keys, 67);
    ZRArrayRoom::removeAllInstancesOf (keys, 64);
    EXPECT_EQ (keys, juce::Array<int> ({ 72 }));

    // Filling up again stays within the first storage.
    for (int key = 0; key < 127; ++key)
        keys.add (key);

    EXPECT_EQ (counter.getCount(), 0);
    EXPECT_EQ (keys.getRawDataPointer(), storage);
}
