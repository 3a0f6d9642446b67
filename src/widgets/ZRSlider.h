#pragma once

#include <JuceHeader.h>

#include <optional>

/**
    The value slider of the slider widget. Presses with the right button or
    with ctrl held never reach the framework's slider, on every platform, so
    they neither start a drag nor touch the value: the panel around the widget
    opens its context menu on their release instead.

    The value text box would still open its editor on the release of a ctrl
    click, which only the right button prevents on this platform, so the box
    is kept from editing until that click is over.

    A press on an editable value box reaches the framework's slider only once
    the mouse has really dragged. The framework starts a drag, and tells its
    listeners, on every press, and a plain click that only opens the box's
    editor would then be a drag that changed nothing: the panels record an
    undo step for every drag. The typed value, once entered, is its own drag.
*/
class ZRSlider : public juce::Slider
{
public:
    ZRSlider();
    ~ZRSlider() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void restoreTextBoxEditing();
    bool mayOpenTextBoxEditor() const;

    bool textBoxEditingHeld = false;

    // The press held back until the mouse drags; the framework's drag starts
    // from it, so the value moves exactly as if it had been passed on at once.
    std::optional<juce::MouseEvent> heldPress;

    // Whether the framework's slider heard the present press.
    bool pressPassedOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSlider)
};
