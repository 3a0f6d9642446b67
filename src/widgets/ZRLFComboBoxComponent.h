#pragma once

#include <JuceHeader.h>

#include <memory>

#include "look/ZRComboLAF.h"
#include "widgets/ComboBoxWithCallback.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

/**
    The choice control of the editor, built to line up with the slider widget:
    a rounded box whose whole face is a combo box, with an icon button at the
    left end and two repeating arrow buttons at the right end.

    The arrows and the icon have no action of their own: the owner listens to
    them as buttons and decides what they do, and listens to the combo box for
    the choice itself. The owner may clear hasIcon and set comboOffsetPercent
    right after construction. Everything here runs on the message thread.
*/
class ZRLFComboBoxComponent : public juce::Component
{
public:
    /** iconImageName is the registry name of the icon at the left end. */
    explicit ZRLFComboBoxComponent (juce::String iconImageName);
    ~ZRLFComboBoxComponent() override;

    /** Recolours the combo look (with its arrow) and the buttons, the icon only
        while hasIcon. */
    void setMainColour (juce::Colour colour);

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** The icon is laid out and recoloured. Cleared by an owner, the icon keeps
        the size it had, zero when cleared before the first layout. */
    bool hasIcon = true;

    /** Horizontal shift of the combo box in percent of the widget's height;
        negative moves it left. */
    float comboOffsetPercent = 0.0f;

    ZRComboLAF comboLook;

    std::unique_ptr<ZRButtonWithOneIconCustomColour> icon;
    std::unique_ptr<ComboBoxWithCallback> comboBox;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> upArrow;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> downArrow;

    juce::Colour mainColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLFComboBoxComponent)
};
