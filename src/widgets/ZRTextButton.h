#pragma once

#include <JuceHeader.h>

/**
    A framework text button that, while ignoreContextClicks is on, drops
    right-button and ctrl presses and releases so that its panel can open a
    context menu instead. Its drawing comes from the look set on it.
*/
class ZRTextButton : public juce::TextButton
{
public:
    ZRTextButton();
    ~ZRTextButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    bool ignoreContextClicks = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTextButton)
};
