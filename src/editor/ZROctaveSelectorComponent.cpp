/*
 * Builds a row of radio buttons for the octave options and keeps them in step with the model. A
 * press runs buttonPressed, which writes the option to the model inside an undoable action; the
 * lit button is set from the model's side through octaveOptionSelectedChanged. The index of a
 * button in the array is also the numeric value of its option, so the order of the buttons must
 * match the enum.
 */
#include "editor/ZROctaveSelectorComponent.h"

#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "editor/ZREvenSlices.h"
#include "editor/ZRToolTips.h"
#include "engine/ZRGlobal.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"

ZROctaveSelectorComponent::ZROctaveSelectorComponent (ZRManager& owner)
    : manager (owner),
      mainColour (ZRColours::mainColour),
      backgroundColour (ZRColours::background)
{
    for (int i = 0; i < numOctaveOptions; ++i)
    {
        auto button = std::make_unique<ZRRadialGradientTextButton>();
        button->ignoreContextClicks = true;
        button->hideBackground = true;
        button->setOpaque (false);
        // Makes onClick run while the mouse is still held, which the test in buttonPressed depends
        // on; a click sent on release would be ignored there.
        button->setTriggeredOnMouseDown (true);
        // An option without a text gets an empty label instead of an index past the end of the
        // list.
        button->setButtonText (i < ZRGlobal::octaveStrings.size() ? ZRGlobal::octaveStrings[i] : juce::String());
        button->setRadioGroupId (radioGroup);
        button->setClickingTogglesState (true);
        button->textHeightPercent = 40.0f;
        button->setComponentID (ZRParametersIDs::octave);
        button->setTooltip (ZRToolTips::getToolTipFor (ZRParametersIDs::octave));
        addAndMakeVisible (*button);

        button->onClick = [this, i] { buttonPressed (i); };
        octaveButtons[(size_t) i] = std::move (button);
    }

    // Light the stored option before listening, since the model only reports later changes.
    octaveOptionSelectedChanged (manager.getModel().getOctaveOptionSelected());
    manager.getModel().listeners.add (this);
}

ZROctaveSelectorComponent::~ZROctaveSelectorComponent()
{
    manager.getModel().listeners.remove (this);

    for (auto it = octaveButtons.rbegin(); it != octaveButtons.rend(); ++it)
        it->reset();
}

//==============================================================================
void ZROctaveSelectorComponent::resized()
{
    const auto slices = ZREvenSlices::slice (getWidth(), getHeight(), numOctaveOptions);

    for (size_t i = 0; i < octaveButtons.size(); ++i)
        octaveButtons[i]->setBounds (slices[i]);
}

void ZROctaveSelectorComponent::octaveOptionSelectedChanged (ZROctaveOptions option)
{
    // Writes every button, so exactly the matching one ends up lit; without notifications, none of
    // these writes comes back as a click.
    for (int i = 0; i < numOctaveOptions; ++i)
        octaveButtons[(size_t) i]->setToggleState (i == (int) option, juce::dontSendNotification);
}

void ZROctaveSelectorComponent::setMainColour (juce::Colour colour)
{
    if (colour == mainColour)
        return;

    mainColour = colour;

    for (auto& button : octaveButtons)
        button->mainColour = colour;
}

void ZROctaveSelectorComponent::setBackgroundColour (juce::Colour colour)
{
    if (colour == backgroundColour)
        return;

    backgroundColour = colour;

    for (auto& button : octaveButtons)
        button->backgroundColour = colour;
}

void ZROctaveSelectorComponent::buttonPressed (int option)
{
    auto& button = *octaveButtons[(size_t) option];

    // Only a mouse held on this very button selects: the radio group also sends
    // a click to the button it switches off, and a keyboard or accessibility
    // click briefly shows the button as down without any mouse on it.
    if (! (button.isDown() && button.isMouseButtonDown()))
    {
        // Such a click has already lit its button; the model did not change, so
        // light the model's option again.
        const auto selected = manager.getModel().getOctaveOptionSelected();

        // With option 3 stored, a key click on button 1 lights 1; as 1 differs from 3, button 3 is
        // lit again. The button being switched off is already unlit and changes nothing.
        if (button.getToggleState() && option != (int) selected)
            octaveOptionSelectedChanged (selected);

        return;
    }

    auto& actions = manager.getActionManager();
    // The ignored clicks have returned by now, so they open no action.
    actions.startAction();
    manager.getModel().setSelecteOctave ((ZROctaveOptions) option, false);
    actions.endAction();
}
