/*
 * Screens each press and release by its own modifiers before juce::TextButton sees it.
 */
#include "ZRTextButton.h"

ZRTextButton::ZRTextButton()
    : juce::TextButton (juce::String())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

bool ZRTextButton::isContextClick (const juce::MouseEvent& event) noexcept
{
    // Ctrl counts on every platform, whereas JUCE's own popup-menu test includes it only on macOS.
    return event.mods.isRightButtonDown() || event.mods.isCtrlDown();
}

void ZRTextButton::mouseDown (const juce::MouseEvent& event)
{
    if (ignoreContextClicks && isContextClick (event))
        return;

    juce::TextButton::mouseDown (event);
}

void ZRTextButton::mouseUp (const juce::MouseEvent& event)
{
    if (ignoreContextClicks && isContextClick (event))
        return;

    juce::TextButton::mouseUp (event);
}
