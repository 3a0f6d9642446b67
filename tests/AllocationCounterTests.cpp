/*
 * Checks ScopedAllocationCounter against real allocations: a table of different kinds, one on
 * another thread, and two around a nested counter. A counter works through the thread it is built
 * on, so where it is declared and destroyed decides what it sees.
 */
#include "AllocationCounter.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using lumenfold::test::ScopedAllocationCounter;

namespace
{
// A write to a volatile object must really happen, so the stored pointer escapes the optimiser.
void* volatile allocationSink = nullptr;

/** Keeps the optimiser from removing an allocation whose result is unused. */
void keep (void* pointer)
{
    allocationSink = pointer;
}
} // namespace

TEST (AllocationCounter, CountsEveryKindOfHeapAllocationOnItsThread)
{
    struct Case
    {
        const char* name;
        void (*allocate)();
    };

    const Case cases[] = {
        {"operator new", []
         { auto p = std::make_unique<int> (1); keep (p.get()); }},
        {"operator new[]", []
         { std::unique_ptr<int[]> p (new int[8]); keep (p.get()); }},
        {"std::vector growth", []
         { std::vector<int> v; v.push_back (1); keep (v.data()); }},
        {"juce::Array growth", []
         { juce::Array<int> a; a.add (1); keep (a.data()); }},
        {"juce::MidiBuffer growth", []
         { juce::MidiBuffer b; b.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 0); keep (&b); }},
        {"juce::String", []
         { juce::String s ("a string long enough to need the heap"); keep (&s); }},
    };

    for (const auto& c : cases)
    {
        // A new counter for each case, so an earlier case's allocations cannot make a later one
        // pass.
        ScopedAllocationCounter counter;
        c.allocate();
        EXPECT_GT (counter.getCount(), 0) << c.name;
    }
}

TEST (AllocationCounter, IgnoresOtherThreadsAndCodeThatDoesNotAllocate)
{
    ScopedAllocationCounter counter;

    std::thread other ([]
                       { auto p = std::make_unique<std::vector<int>> (100); keep (p.get()); });
    other.join();
    // Read only after the join, when the other thread can no longer run.
    const auto afterThread = counter.getCount();

    int onStack[16]{};
    keep (onStack);

    // Creating and joining the thread itself may allocate here; the thread's own
    // vector must not be counted, and plain stack work adds nothing.
    EXPECT_EQ (counter.getCount(), afterThread);

    counter.reset();
    EXPECT_EQ (counter.getCount(), 0);
}

TEST (AllocationCounter, InnermostCounterCounts)
{
    ScopedAllocationCounter outer;

    {
        ScopedAllocationCounter inner;
        keep (std::make_unique<int> (2).get());
        EXPECT_EQ (inner.getCount(), 1);
    }

    // The inner counter's destructor has put the outer one back: the first allocation left it at
    // 0, the next brings it to 1.
    EXPECT_EQ (outer.getCount(), 0);
    keep (std::make_unique<int> (3).get());
    EXPECT_EQ (outer.getCount(), 1);
}
