#include "widgets/ZRSlider.h"

#include "widgets/ZRButtonWithOneIconCustomColour.h"

ZRSlider::ZRSlider() = default;

ZRSlider::~ZRSlider() = default;

void ZRSlider::mouseDown (const juce::MouseEvent& e)
{
    if (ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::Slider::mouseDown (e);
}
