#pragma once

#include <JuceHeader.h>


class ZRManager;

//==============================================================================
/**
    The keyboard-mode panel with its on-screen keyboard.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRKeyboardBottomPanel : public juce::Component
{
public:
    explicit ZRKeyboardBottomPanel (ZRManager& manager);
    ~ZRKeyboardBottomPanel() override;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKeyboardBottomPanel)
};
