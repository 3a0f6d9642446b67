#include "editor/ZREditorAspectFit.h"

#include <cstdlib>

namespace
{
/** 10/9 of a height, to the nearest whole pixel; tenths of a ninth never fall
    on a half, so no tie is ever broken. */
int widthForHeight (int height) noexcept
{
    return (int) ((20LL * height + 9) / 18);
}
} // namespace

bool ZREditorAspectFit::keepsRatio (juce::Point<int> size) noexcept
{
    // |width - 10/9 height| < 1, in whole numbers.
    return std::llabs (9LL * size.x - 10LL * size.y) < 9;
}

bool ZREditorAspectFit::isWithin (juce::Point<int> size, const ZREditorLayout::Limits& limits) noexcept
{
    return size.x >= limits.minimumWidth && size.x <= limits.maximumWidth
           && size.y >= limits.minimumHeight && size.y <= limits.maximumHeight;
}

juce::Point<int> ZREditorAspectFit::largestInside (juce::Point<int> area, const ZREditorLayout::Limits& limits) noexcept
{
    // The tallest height whose 10:9 width still fits the area's width.
    auto height = juce::jmin (area.y, limits.maximumHeight, (int) ((9LL * juce::jmax (0, area.x)) / 10));
    height = juce::jmax (height, limits.minimumHeight, 1);

    const auto width = juce::jlimit (juce::jmax (1, limits.minimumWidth), juce::jmax (1, limits.minimumWidth, limits.maximumWidth),
                                     widthForHeight (height));
    return { width, height };
}

juce::Point<int> ZREditorAspectFit::fitted (juce::Point<int> size, const ZREditorLayout::Limits& limits) noexcept
{
    if (keepsRatio (size) && isWithin (size, limits))
        return size;

    return largestInside (size, limits);
}

juce::Point<int> ZREditorAspectFit::openingSize (int storedWidth, int storedHeight, const ZREditorLayout::Limits& limits) noexcept
{
    return fitted (ZREditorLayout::usableStoredSize (storedWidth, storedHeight), limits);
}

ZREditorLayout::Limits ZREditorAspectFit::limitsOf (const juce::ComponentBoundsConstrainer& constrainer) noexcept
{
    ZREditorLayout::Limits limits;
    limits.minimumWidth = constrainer.getMinimumWidth();
    limits.minimumHeight = constrainer.getMinimumHeight();
    limits.maximumWidth = constrainer.getMaximumWidth();
    limits.maximumHeight = constrainer.getMaximumHeight();
    return limits;
}
