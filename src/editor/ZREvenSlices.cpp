/*
 * Walks a running left edge along the row and rounds only the edges, so neighbours share borders:
 * 100 pixels cut in 3 give edges 0, 33, 67, 100 and widths 33, 34, 33.
 */
#include "editor/ZREvenSlices.h"

std::vector<juce::Rectangle<int>> ZREvenSlices::slice (float x, float rowWidth, int height, int count)
{
    std::vector<juce::Rectangle<int>> result;

    if (count <= 0)
        return result;

    result.reserve ((size_t) count);
    const auto part = juce::jmax (0.0f, rowWidth / (float) count);
    const auto rowEnd = x + juce::jmax (0.0f, rowWidth);
    auto left = x;

    for (int i = 0; i < count; ++i)
    {
        const auto right = left + juce::jmin (part, juce::jmax (0.0f, rowEnd - left));
        const auto l = juce::roundToInt (left);
        result.emplace_back (l, 0, juce::roundToInt (right) - l, height);
        left = right;
    }

    return result;
}
