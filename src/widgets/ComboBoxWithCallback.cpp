#include "widgets/ComboBoxWithCallback.h"

ComboBoxWithCallback::ComboBoxWithCallback()
    : juce::ComboBox (juce::String())
{
    addMouseListener (this, true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ComboBoxWithCallback::~ComboBoxWithCallback()
{
    removeMouseListener (this);
}

void ComboBoxWithCallback::mouseDown (const juce::MouseEvent& e)
{
    // The framework shows the list asynchronously, so on the second pass of
    // the press it is requested but not yet on screen.
    if (callback != nullptr && isPopupActive())
        callback();

    juce::ComboBox::mouseDown (e);
}
