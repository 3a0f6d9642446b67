#pragma once

#include <JuceHeader.h>

/**
    The value slider of the slider widget. Presses with the right button or
    with ctrl held never reach the framework's slider, on every platform, so
    they neither start a drag nor touch the value: the panel around the widget
    opens its context menu on their release instead.
*/
class ZRSlider : public juce::Slider
{
public:
    ZRSlider();
    ~ZRSlider() override;

    void mouseDown (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSlider)
};
