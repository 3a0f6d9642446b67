/*
 * Builds one icon button for each bulk step action and sends each click to the model. The action's
 * number serves as the button's index throughout, so the enum's order is also the order on screen.
 * The model's selection callback decides which buttons can be used, and the constructor calls it
 * once to set the first state. Clicks pass through applyAction, which decides whether the change
 * is wrapped as an undoable action.
 */
#include "editor/ZRStepsActionsButtons.h"

#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "editor/ZREvenSlices.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"


ZRStepsActionsButtons::ZRStepsActionsButtons (ZRManager& owner)
    : manager (owner),
      mainColour (ZRColours::mainColour)
{
    // The loop counts through the action values by casting, so the six actions must be numbered 0
    // to 5 without gaps.
    for (int i = 0; i < numButtons; ++i)
    {
        const auto action = (ZRStepActiveAction) i;
        auto button = std::make_unique<ZRButtonWithOneIconCustomColour> (iconFor (action));
        button->iconInsetPercent = 22.0f;
        // Set before the tooltip, which is looked up by this very ID.
        button->setComponentID (identifierFor (action));
        button->setTooltip (ZRToolTips::getToolTipFor (button->getComponentID()));
        addAndMakeVisible (*button);

        // The action is captured by value, as the loop's local is gone by the time a click
        // arrives.
        button->onClick = [this, action] { applyAction (action); };
        // The move leaves the local pointer empty, so everything that uses it has to come before
        // this line.
        actionButtons[(size_t) i] = std::move (button);
    }

    // Sets the enabled state for the selection that already exists. It dereferences the buttons,
    // so it cannot run before the loop has made them.
    stepsSelectedChanged();
    manager.getModel().listeners.add (this);
}

ZRStepsActionsButtons::~ZRStepsActionsButtons()
{
    // Comes first, because a selection callback after the loop below would dereference an empty
    // pointer.
    manager.getModel().listeners.remove (this);

    // Destroys the buttons in the reverse order of their creation.
    for (auto it = actionButtons.rbegin(); it != actionButtons.rend(); ++it)
        it->reset();
}

const char* ZRStepsActionsButtons::iconFor (ZRStepActiveAction action) noexcept
{
    // A value that is no button's action falls through to the empty name.
    switch (action)
    {
        case stepsActivate:            return "point_active";
        case stepsDeactivate:          return "point_inactive";
        case stepsToggle:              return "points_switch";
        case stepsRandom:              return "dice_included";
        case stepsSelectOrUnselectAll: return "selection_clear";
        case stepsReset:               return "reset";
        default:                       break;
    }

    return "";
}

juce::String ZRStepsActionsButtons::identifierFor (ZRStepActiveAction action)
{
    // Maps an action to the shared identifier that serves as both component ID and tooltip key. A
    // value outside the six gives an empty string.
    switch (action)
    {
        case stepsActivate:            return ZRParametersIDs::setNoteActive;
        case stepsDeactivate:          return ZRParametersIDs::setNoteInactive;
        case stepsToggle:              return ZRParametersIDs::toggleActiveNotes;
        case stepsRandom:              return ZRParametersIDs::randomActiveSelectedNotes;
        case stepsSelectOrUnselectAll: return ZRParametersIDs::selectOrUnSelectAllNotes;
        case stepsReset:               return ZRParametersIDs::resetActiveNotes;
        default:                       break;
    }

    return {};
}

//==============================================================================
void ZRStepsActionsButtons::resized()
{
    // The slices come back in button order, and one is needed for each button because they are
    // read by the same index.
    const auto slices = ZREvenSlices::slice (getWidth(), getHeight(), numButtons);

    for (size_t i = 0; i < actionButtons.size(); ++i)
        actionButtons[i]->setBounds (slices[i]);
}

void ZRStepsActionsButtons::stepsSelectedChanged()
{
    const auto& model = manager.getModel();
    bool anySelected = false;

    // Stops at the first selected step, since only the existence of a selection matters, not its
    // size.
    for (int i = 0; i < ZRLumenfoldModel::numSteps && ! anySelected; ++i)
        anySelected = model.getStep (i).selected.load();

    // Select/unselect-all and reset work on every step, so they stay usable.
    for (auto action : { stepsActivate, stepsDeactivate, stepsToggle, stepsRandom })
    {
        auto& button = *actionButtons[(size_t) action];
        // Disabling stops the clicks; the opacity only makes that visible, so the two are set
        // together.
        button.setEnabled (anySelected);
        button.setAlpha (anySelected ? 1.0f : disabledAlpha);
    }
}

void ZRStepsActionsButtons::setMainColour (juce::Colour colour)
{
    // Compares with the colour last handed to this method or, before the first call, with the
    // default, so a repeated colour costs nothing.
    if (colour == mainColour)
        return;

    mainColour = colour;

    // A button that already has the colour is left alone.
    for (auto& button : actionButtons)
        if (button->mainColour != colour)
            button->setMainColour (colour);
}

// Runs one bulk action on the model. The selection action returns early, and the five others go
// between startAction and endAction.
void ZRStepsActionsButtons::applyAction (ZRStepActiveAction action)
{
    auto& model = manager.getModel();

    // Selecting changes what the buttons act on, not the sequence: no undo step.
    if (action == stepsSelectOrUnselectAll)
    {
        model.setStepsSelectedAction (action);
        return;
    }

    // Both calls must be reached in pairs, so an early return between them would leave the action
    // open.
    auto& actions = manager.getActionManager();
    actions.startAction();
    model.setStepsSelectedAction (action);
    actions.endAction();
}
