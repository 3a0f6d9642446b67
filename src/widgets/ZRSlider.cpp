#include "widgets/ZRSlider.h"

#include "widgets/ZRButtonWithOneIconCustomColour.h"

ZRSlider::ZRSlider() = default;

ZRSlider::~ZRSlider() = default;

bool ZRSlider::mayOpenTextBoxEditor() const
{
    // Only the bar styles leave a press that does not move to the text box;
    // the others move the value on the press itself.
    const auto style = getSliderStyle();
    return isEnabled() && isTextBoxEditable() && (style == LinearBar || style == LinearBarVertical);
}

void ZRSlider::mouseDown (const juce::MouseEvent& e)
{
    heldPress.reset();
    pressPassedOn = false;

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

    if (mayOpenTextBoxEditor())
    {
        heldPress.emplace (e);
        return;
    }

    juce::Slider::mouseDown (e);
    pressPassedOn = true;
}

void ZRSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (heldPress.has_value())
    {
        // Until the mouse has moved far enough or the press has lasted, the
        // framework's bar slider ignores the drag as well, and the release
        // will open the text box's editor.
        if (! e.mouseWasDraggedSinceMouseDown())
            return;

        const auto press = *heldPress;
        heldPress.reset();
        juce::Slider::mouseDown (press);
        pressPassedOn = true;
    }

    // The framework's slider keeps the state of its last drag: a drag of a
    // press it never heard of would move the value on from there.
    if (pressPassedOn)
        juce::Slider::mouseDrag (e);
}

void ZRSlider::mouseUp (const juce::MouseEvent& e)
{
    restoreTextBoxEditing();

    // A press that never dragged was a click into the text box, and a context
    // press is the panel's: the framework's slider never heard of either, so
    // there is no drag to end.
    heldPress.reset();

    if (! pressPassedOn)
        return;

    pressPassedOn = false;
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
