/*
 * The frame is added to the content before anything is compared with the user area, so callers
 * pass bare content sizes and bounds, and get back a position for the content, not for the frame.
 */
#include "QDWindowPlacement.h"

bool QDWindowPlacement::needsFit (juce::Point<int> contentSize, juce::BorderSize<int> frame, juce::Rectangle<int> userArea) noexcept
{
    return contentSize.x + frame.getLeftAndRight() > userArea.getWidth() || contentSize.y + frame.getTopAndBottom() > userArea.getHeight();
}

juce::Point<int> QDWindowPlacement::placeContent (juce::Point<int> contentSize, juce::BorderSize<int> frame, juce::Rectangle<int> userArea) noexcept
{
    const auto outerWidth = contentSize.x + frame.getLeftAndRight();
    const auto outerHeight = contentSize.y + frame.getTopAndBottom();

    // Content 900 wide with 8-pixel edges in an area 1920 wide from x 0: outer width 916, left
    // 502, content at 510.
    const auto left = userArea.getX() + juce::jmax (0, (userArea.getWidth() - outerWidth) / 2);
    const auto top = userArea.getY() + juce::jmax (0, (userArea.getHeight() - outerHeight) / 2);

    return {left + frame.getLeft(), top + frame.getTop()};
}

bool QDWindowPlacement::isWhollyInside (juce::Rectangle<int> content, juce::BorderSize<int> frame, juce::Rectangle<int> userArea) noexcept
{
    return userArea.contains (frame.addedTo (content));
}
