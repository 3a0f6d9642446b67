#pragma once

#include <JuceHeader.h>

#include <array>
#include <memory>

#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRStepActiveAction.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

class ZRManager;

//==============================================================================
/**
    The row of six icon buttons that edit the selected steps in bulk: button i
    applies step action i (activate, deactivate, toggle, randomise, select or
    unselect all, reset).

    Every action but select/unselect-all is one undo step, recorded even when
    it changes nothing. The four buttons that act on the selection are
    disabled, and drawn at 0.3 opacity, while no step is selected.
*/
class ZRStepsActionsButtons : public juce::Component,
                              public ZRLumenfoldModel::Listener
{
public:
    static constexpr int numButtons = 6;

    /** The opacity of a button that waits for a selection. */
    static constexpr float disabledAlpha = 0.3f;

    explicit ZRStepsActionsButtons (ZRManager& manager);
    ~ZRStepsActionsButtons() override;

    //==============================================================================
    /** Six equal slices of width / 6, their edges rounded to whole pixels. */
    void resized() override;

    /** Enables the four selection buttons when at least one step is selected. */
    void stepsSelectedChanged() override;

    //==============================================================================
    /** Recolours the icons when the colour differs from the last one pushed. */
    void setMainColour (juce::Colour colour);

    ZRButtonWithOneIconCustomColour& getButton (int action) noexcept { return *actionButtons[(size_t) action]; }

    /** The embedded icon and the identifier of the button of an action. */
    static const char* iconFor (ZRStepActiveAction action) noexcept;
    static juce::String identifierFor (ZRStepActiveAction action);

private:
    void applyAction (ZRStepActiveAction action);

    ZRManager& manager;
    std::array<std::unique_ptr<ZRButtonWithOneIconCustomColour>, numButtons> actionButtons;
    juce::Colour mainColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRStepsActionsButtons)
};
