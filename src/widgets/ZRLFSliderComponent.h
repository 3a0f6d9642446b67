#pragma once

#include <JuceHeader.h>

#include <memory>

#include "look/QDStepperSliderLAF.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRFineSlider.h"

/**
    The numeric control of the editor: a rounded box whose whole face is a
    vertical bar slider showing its value as text, with an icon button at the
    left end and two repeating arrow buttons at the right end.

    The owner sets the slider's range, listens to the slider and the icon,
    gives the identifiers and pushes colour changes; it may set fillBackground
    and sliderOffsetPercent right after construction. Everything here runs on
    the message thread.
*/
class ZRLFSliderComponent : public juce::Component
{
public:
    /** fineDrag: a drag of 1000 px covers the range in whole numbers, and the
        icon is a toggling metronome instead of a momentary dice.
        showNoteNames: the value reads and shows as a note name.
        showIcon: the icon is visible (it is always laid out).
        fractionText: the value shows as "1/N" and drags in whole numbers.
        Note names win over fractions when both are asked for. */
    ZRLFSliderComponent (bool fineDrag, bool showNoteNames, bool showIcon, bool fractionText);
    ~ZRLFSliderComponent() override;

    //==============================================================================
    /** Recolours the outline, the value text and the three buttons (their off
        colour at half strength). Repaints nothing of the widget's own face. */
    void setMainColour (juce::Colour colour);

    /** Gives the widget and its slider the identifier and the slider the help
        text stored for it (an empty tip when there is none). The buttons get
        theirs from the owner. */
    void addSliderIdAndToolTip (const juce::String& identifier);

    /** The value area between the icon and the arrows, in the widget's
        coordinates; the panel hit-tests context clicks with it. */
    juce::Rectangle<int> getSliderBounds() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** paint fills the face with backgroundColour before the outline. */
    bool fillBackground = false;

    /** Horizontal shift of the slider in percent of the widget's height;
        negative moves it left. */
    float sliderOffsetPercent = 0.0f;

    /** The arrows exist and are laid out. Always set: every widget has arrows. */
    bool showArrows = true;

    QDStepperSliderLAF stepperLook;

    std::unique_ptr<ZRButtonWithOneIconCustomColour> icon;
    std::unique_ptr<ZRFineSlider> slider;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> upArrow;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> downArrow;

    juce::Colour backgroundColour;
    juce::Colour mainColour;

private:
    void stepBy (bool up);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLFSliderComponent)
};
