/*
 * Feeds values straight into the slider's snapping function, with no mouse, to check when they are
 * rounded to whole numbers.
 */
#include <gtest/gtest.h>

#include "widgets/ZRFineSlider.h"

TEST (ZRFineSlider, RoundsToWholeNumbersOnlyWhileDraggingWithTheSwitchOn)
{
    ZRFineSlider slider;
    EXPECT_TRUE (slider.snapToIntegersWhileDragging);

    struct Case
    {
        bool snap;
        juce::Slider::DragMode mode;
        double in, out;
    };

    // Rounding needs both the switch and a drag: 120.5 passes unchanged if either is missing.
    const Case cases[] = {
        { true, juce::Slider::absoluteDrag, 120.4, 120.0 },
        { true, juce::Slider::absoluteDrag, 120.6, 121.0 },
        { true, juce::Slider::velocityDrag, -3.7, -4.0 },
        { true, juce::Slider::absoluteDrag, 2.5, 2.0 }, // halves go to the even neighbour
        { true, juce::Slider::absoluteDrag, 3.5, 4.0 },
        { true, juce::Slider::notDragging, 120.5, 120.5 },
        { false, juce::Slider::absoluteDrag, 120.5, 120.5 },
        { false, juce::Slider::notDragging, 0.25, 0.25 },
    };

    for (const auto& c : cases)
    {
        slider.snapToIntegersWhileDragging = c.snap;
        // Exact comparison works because results are either whole numbers or the input handed back
        // untouched.
        EXPECT_EQ (slider.snapValue (c.in, c.mode), c.out) << c.in << " snap " << c.snap << " mode " << (int) c.mode;
    }
}
