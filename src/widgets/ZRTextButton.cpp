#include "widgets/ZRTextButton.h"

#include "widgets/ZRButtonWithOneIconCustomColour.h"

ZRTextButton::ZRTextButton()
    : juce::TextButton (juce::String())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ZRTextButton::~ZRTextButton() = default;

void ZRTextButton::mouseDown (const juce::MouseEvent& e)
{
    if (ignoreContextClicks && ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::TextButton::mouseDown (e);
}

void ZRTextButton::mouseUp (const juce::MouseEvent& e)
{
    if (ignoreContextClicks && ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::TextButton::mouseUp (e);
}
