#pragma once

#include <JuceHeader.h>

/**
    The value slider of the slider widget. Presses with the right button or
    with ctrl held never reach the framework's slider, on every platform, so
    they neither start a drag nor touch the value: the panel around the widget
    opens its context menu on their release instead.

    The value text box would still open its editor on the release of a ctrl
    click, which only the right button prevents on this platform, so the box
    is kept from editing until that click is over.
*/
class ZRSlider : public juce::Slider
{
public:
    ZRSlider();
    ~ZRSlider() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void restoreTextBoxEditing();

    bool textBoxEditingHeld = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSlider)
};
