#pragma once

#include <JuceHeader.h>

#include <functional>

/**
    A combo box that runs callback once for each press that opens its list,
    after the framework has asked for the list and before the list shows, so
    that an owner can refresh the entries. A press the framework treats as a
    popup-menu click (the right button) opens nothing and runs nothing.

    The box listens to its own mouse events, so each press arrives twice: the
    first pass asks for the list, the second finds it asked for and runs the
    callback.
*/
class ComboBoxWithCallback : public juce::ComboBox
{
public:
    ComboBoxWithCallback();
    ~ComboBoxWithCallback() override;

    void mouseDown (const juce::MouseEvent& e) override;

    /** May be set or replaced at any time; empty runs nothing. */
    std::function<void()> callback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxWithCallback)
};
