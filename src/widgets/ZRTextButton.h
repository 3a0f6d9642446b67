#pragma once

#include <JuceHeader.h>

/**
    A text button that leaves right-button and ctrl clicks to its panel: while
    ignoreContextClicks is on, such presses and releases never reach the
    framework's button, so it neither shows a press nor clicks, and the panel
    listening to its children can open its context menu instead. Its drawing
    comes from the look-and-feel set on it.
*/
class ZRTextButton : public juce::TextButton
{
public:
    /** An empty text, the switch on and the pointing-hand cursor. */
    ZRTextButton();

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** True when the event's modifiers hold the right button or ctrl. */
    static bool isContextClick (const juce::MouseEvent& event) noexcept;

    /** Drop right-button and ctrl presses and releases. */
    bool ignoreContextClicks = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTextButton)
};
