#pragma once

#include <JuceHeader.h>

#include <functional>
#include <memory>

#include "look/ZRLabelLAF.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

//==============================================================================
/**
    One item of a trigger-bar row's octave drop-down: an include toggle (may
    random-octave mode pick this octave?) and the octave's text.

    A press on the text picks the octave: onItemSelected runs with the item's
    identifier and every open menu closes. A press on the toggle only flips
    the toggle, whose owner listens to it; the menu stays open. The item of
    the bar's current octave shows its text fully opaque, the others at half.
*/
class ZRComboCustomItemWithButton : public juce::Component
{
public:
    ZRComboCustomItemWithButton (const juce::String& imageName, const juce::String& text, int itemId);
    ~ZRComboCustomItemWithButton() override;

    /** Marks the item as the current choice, which shows its text opaque. */
    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }

    /** Recolours the toggle's icon and the text; nothing when unchanged. */
    void setMainColour (juce::Colour colour);

    /** Gives the item and its toggle the background; nothing when unchanged. */
    void setBackgroundColour (juce::Colour colour);

    int getItemId() const noexcept { return itemId; }
    bool isHovered() const noexcept { return hover; }

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** Runs with the item identifier when the item is picked; may be empty. */
    std::function<void (int)> onItemSelected;

    ZRLabelLAF labelLook;
    juce::Colour backgroundColour;
    juce::Colour mainColour;

    const juce::String imageName;
    const juce::String text;
    const int itemId;

    std::unique_ptr<ZRButtonWithOneIconCustomColour> includeToggle;
    std::unique_ptr<juce::Label> label;

private:
    bool selected = false;
    bool hover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRComboCustomItemWithButton)
};
