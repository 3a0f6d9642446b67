#include "widgets/ZRSlider.h"

#include "widgets/ZRButtonWithOneIconCustomColour.h"

ZRSlider::ZRSlider() = default;

ZRSlider::~ZRSlider() = default;

void ZRSlider::mouseDown (const juce::MouseEvent& e)
{
    if (ZRButtonWithOneIconCustomColour::isContextClick (e))
    {
        // The text box hears the release before this slider does; without
        // editing it cannot open its editor on it.
        if (isTextBoxEditable())
        {
            setTextBoxIsEditable (false);
            textBoxEditingHeld = true;
        }

        return;
    }

    restoreTextBoxEditing();
    juce::Slider::mouseDown (e);
}

void ZRSlider::mouseUp (const juce::MouseEvent& e)
{
    restoreTextBoxEditing();
    juce::Slider::mouseUp (e);
}

void ZRSlider::restoreTextBoxEditing()
{
    if (textBoxEditingHeld)
    {
        textBoxEditingHeld = false;
        setTextBoxIsEditable (true);
    }
}
