#pragma once

#include <JuceHeader.h>

#include <memory>

//==============================================================================
/**
    A first-in first-out queue of a fixed number of items, for handing small
    records from one thread to another without locks or allocation: the audio
    thread writes, the message thread reads.

    The room is taken once, at construction; push() on a full queue refuses the
    item rather than growing. Items are default-constructed, so for a type
    that leaves its members uninitialised a large queue's memory is taken from
    the system only as items first reach it. One writer and one reader at a time (callers with
    several writers serialise them themselves).
*/
template <typename Item>
class ZRFixedFifo
{
public:
    /** Room for capacity items (1 or more). */
    explicit ZRFixedFifo (int capacity)
        : fifo (juce::jmax (1, capacity) + 1)
        , // a fifo of n places holds n - 1 items
        items (new Item[(size_t) juce::jmax (1, capacity) + 1])
    {
    }

    /** Adds item at the end; false, leaving the queue as it was, when it is full. */
    bool push (const Item& item) noexcept
    {
        const auto scope = fifo.write (1);

        if (scope.blockSize1 > 0)
            items[(size_t) scope.startIndex1] = item;
        else if (scope.blockSize2 > 0)
            items[(size_t) scope.startIndex2] = item;
        else
            return false;

        return true;
    }

    /** Takes the oldest item into item; false, leaving item as it was, when the
        queue is empty. */
    bool pop (Item& item) noexcept
    {
        const auto scope = fifo.read (1);

        if (scope.blockSize1 > 0)
            item = items[(size_t) scope.startIndex1];
        else if (scope.blockSize2 > 0)
            item = items[(size_t) scope.startIndex2];
        else
            return false;

        return true;
    }

    /** The number of items waiting. */
    int getNumReady() const noexcept { return fifo.getNumReady(); }

    /** The number of items the queue holds when full. */
    int getCapacity() const noexcept { return fifo.getTotalSize() - 1; }

private:
    juce::AbstractFifo fifo;
    std::unique_ptr<Item[]> items;

    JUCE_DECLARE_NON_COPYABLE (ZRFixedFifo)
};
