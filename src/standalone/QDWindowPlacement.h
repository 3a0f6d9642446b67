#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    Where the standalone window goes on the screen it opens on: the content and
    the window manager's frame around it (title bar included) inside the
    display's user area. Plain arithmetic, so it is tested without a screen.
*/
struct QDWindowPlacement
{
    /** True when the content with its frame needs more room than the area has,
        in either direction. */
    static bool needsFit (juce::Point<int> contentSize, juce::BorderSize<int> frame, juce::Rectangle<int> userArea) noexcept;

    /** The content's top-left corner: the framed window centred in the area,
        or against the area's top and left edges where it is larger, so the
        title bar is always reachable. */
    static juce::Point<int> placeContent (juce::Point<int> contentSize, juce::BorderSize<int> frame, juce::Rectangle<int> userArea) noexcept;

    /** True when the framed window lies wholly inside the area. */
    static bool isWhollyInside (juce::Rectangle<int> content, juce::BorderSize<int> frame, juce::Rectangle<int> userArea) noexcept;

    /** The frame counted on before the window manager has told its own: a
        title bar as tall as the tallest common ones and thin edges. */
    static juce::BorderSize<int> assumedFrame() noexcept { return {40, 8, 8, 8}; }
};
