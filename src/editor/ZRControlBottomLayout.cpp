/*
 * Turns the strip's width and height into the cells of one row, all sharing a single y and height.
 * Widths are handed out from a budget per group: a widget takes its share or what remains, so a
 * group never outgrows its own width.
 */
#include "editor/ZRControlBottomLayout.h"

ZRControlBottomLayout ZRControlBottomLayout::layOut (int width, int height)
{
    ZRControlBottomLayout r;
    const auto w = (float) width;
    const auto h = (float) height;
    const auto rowHeight = juce::roundToInt (0.34f * h);
    // Centred, then nudged down: at height 100 the row is 34 high and starts at 1 + 33 = 34.
    const auto rowY = juce::roundToInt (0.0136449f * h) + (height - rowHeight) / 2;

    const auto cell = [rowY, rowHeight] (int x, int cellWidth)
    { return juce::Rectangle<int> (x, rowY, juce::jmax (0, cellWidth), rowHeight); };

    r.capture = cell (juce::roundToInt (0.715607f * w), juce::roundToInt (0.269f * w));

    {
        auto x = juce::roundToInt (0.0174765f * w);
        auto left = juce::jmax (0, juce::roundToInt (0.25f * w));
        const auto toggleWidth = juce::roundToInt (0.045f * w);

        for (auto& toggle : r.toggles)
        {
            const auto taken = juce::jmax (0, juce::jmin (left, toggleWidth));
            toggle = cell (x, taken);
            x += taken;
            left -= taken;
        }
    }

    const auto groupWidth = juce::jmax (0, juce::roundToInt (0.196916f * w));
    // Truncated, not rounded: at width 1000 a group is 197 wide and a slider 70, which leaves 57
    // for the link button.
    const auto sliderWidth = (int) ((float) groupWidth * 0.358601f);

    {
        const auto x = juce::roundToInt (0.271681f * w);
        const auto minWidth = juce::jmin (groupWidth, sliderWidth);
        const auto maxWidth = juce::jmin (groupWidth - minWidth, sliderWidth);
        r.minNote = cell (x, minWidth);
        r.maxNote = cell (x + groupWidth - maxWidth, maxWidth);
        r.linkRange = cell (x + minWidth, groupWidth - minWidth - maxWidth);
    }

    {
        const auto x = juce::roundToInt (0.485f * w);
        auto rest = groupWidth;
        const auto maxWidth = juce::jmin (rest, sliderWidth);
        // Filled from the right edge inwards: of 197, high velocity takes 70, the gap 1, low
        // velocity 70, and random velocity keeps 56.
        r.maxVelocity = cell (x + rest - maxWidth, maxWidth);
        rest -= maxWidth;

        // One pixel between the two velocity widgets.
        rest = juce::jmax (0, rest - 1);

        const auto minWidth = juce::jmin (rest, sliderWidth);
        r.minVelocity = cell (x + rest - minWidth, minWidth);
        rest -= minWidth;
        r.randomVelocity = cell (x, rest);
    }

    r.labelLift = juce::roundToInt (0.07f * h);
    return r;
}
