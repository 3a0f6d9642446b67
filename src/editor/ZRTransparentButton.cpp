/*
 * Sets the hand cursor, the only hover cue the button itself gives.
 */
#include "editor/ZRTransparentButton.h"

ZRTransparentButton::ZRTransparentButton()
    : juce::Button ({})
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}
