#pragma once

#include <JuceHeader.h>

#include <array>
#include <memory>

#include "engine/ZRLumenfoldModel.h"
#include "engine/ZROctaveOptions.h"
#include "widgets/ZRRadialGradientTextButton.h"

class ZRManager;

//==============================================================================
/**
    The global octave: five radio buttons labelled with the octave texts, one
    per octave option.

    A press with the left button selects its option at once, on the press, as
    one undo step (recorded also when the option is already selected). Right
    and ctrl presses are left to the panel's context menu, and clicks that do
    not come from a mouse held on the button (keyboard, accessibility, the
    radio group switching the old button off) do nothing. The lit button
    follows the model's option whatever changed it.

    All five carry the octave's identifier, so they share one help text and
    count as one control for MIDI learn and the context menu.
*/
class ZROctaveSelectorComponent : public juce::Component,
                                  public ZRLumenfoldModel::Listener
{
public:
    /** The radio group of the five buttons. */
    static constexpr int radioGroup = 49;

    explicit ZROctaveSelectorComponent (ZRManager& manager);
    ~ZROctaveSelectorComponent() override;

    //==============================================================================
    /** Five equal slices of width / 5, their edges rounded to whole pixels. */
    void resized() override;

    void octaveOptionSelectedChanged (ZROctaveOptions option) override;

    //==============================================================================
    /** Writes the colour into the buttons when it differs from the last one
        written. The caller repaints. */
    void setMainColour (juce::Colour colour);

    /** Writes the colour into the buttons' background when it differs from the
        last one written. The caller repaints. */
    void setBackgroundColour (juce::Colour colour);

    ZRRadialGradientTextButton& getButton (int option) noexcept { return *octaveButtons[(size_t) option]; }

private:
    void buttonPressed (int option);

    ZRManager& manager;
    std::array<std::unique_ptr<ZRRadialGradientTextButton>, numOctaveOptions> octaveButtons;
    juce::Colour mainColour;
    juce::Colour backgroundColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZROctaveSelectorComponent)
};
