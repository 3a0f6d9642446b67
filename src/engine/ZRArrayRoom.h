#pragma once

#include <JuceHeader.h>

#include <algorithm>

//==============================================================================
/**
    Edits of a juce::Array that keep the room it was given.

    juce::Array gives storage back whenever a removal leaves it less than half
    full, so removing from an array sized up front for the audio thread would
    reallocate there, and the next add would reallocate again.
*/
namespace ZRArrayRoom
{
/** Removes every element equal to value, keeping the order of the others and
    the array's allocated room. */
template <typename ElementType>
void removeAllInstancesOf (juce::Array<ElementType>& array, ElementType value) noexcept
{
    auto* const first = array.begin();
    auto* const last = array.end();
    auto* const kept = std::remove (first, last, value);
    const auto numKept = (int) (kept - first);

    if (kept == last)
        return;

    // Only clearQuick and adds within the room leave the storage alone.
    auto* const data = array.getRawDataPointer();
    array.clearQuick();

    for (int i = 0; i < numKept; ++i)
    {
        const auto element = data[i];
        array.add (element);
    }
}
} // namespace ZRArrayRoom
