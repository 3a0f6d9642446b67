/*
 * Shows four on/off buttons in a framed block and keeps them in step with the flags they stand
 * for. A click passes the button's new state to a setter on the manager or the engine model; the
 * listener callbacks then set caption and state from the flag's value. The same callbacks fill the
 * buttons once during construction, before the block registers as a listener.
 */
#include "settings/ZRUIButtonsSettingsComponent.h"

#include "editor/ZRToolTips.h"
#include "shared/ZRParametersIDs.h"
#include "settings/ZRSettingsBlockFrame.h"

ZRUIButtonsSettingsComponent::ZRUIButtonsSettingsComponent (ZRManager& owner)
    : manager (owner)
{
    // Makes a button, adds it as a child and hands over ownership. An empty identifier, as for
    // tooltips and orbits, leaves it without a component ID and tooltip.
    const auto makeToggle = [this] (const juce::String& identifier)
    {
        auto button = std::make_unique<ZRRadialGradientTextButton>();
        button->setClickingTogglesState (true);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);

        if (identifier.isNotEmpty())
        {
            button->setComponentID (identifier);
            button->setTooltip (ZRToolTips::getToolTipFor (identifier));
        }

        addAndMakeVisible (*button);
        return button;
    };

    auto& model = manager.getModel();

    toolTipsButton = makeToggle ({});
    toolTipsButton->onClick = [this]
    { manager.setShowToolTips (toolTipsButton->getToggleState()); };

    notesButton = makeToggle (ZRParametersIDs::showNotes);
    // Capturing model by reference binds to the manager's object, not to the constructor's local
    // name, so the callback stays valid after construction for as long as that model lives.
    notesButton->onClick = [this, &model]
    { model.setShowNotes (notesButton->getToggleState()); };

    linesButton = makeToggle (ZRParametersIDs::showLines);
    linesButton->onClick = [this, &model]
    { model.setShowLines (linesButton->getToggleState()); };

    orbitsButton = makeToggle ({});
    orbitsButton->onClick = [this, &model]
    { model.setShowOrbits (orbitsButton->getToggleState()); };

    showToolTipsChnaged (manager.showToolTips.load());
    showNotesChanged (model.getShowNotes());
    showLinesChanged (model.getShowLines());
    showOrbitsChanged (model.getShowOrbits());

    // Registered last, because the callbacks dereference all four buttons.
    manager.listeners.add (this);
    model.listeners.add (this);
}

ZRUIButtonsSettingsComponent::~ZRUIButtonsSettingsComponent()
{
    // Both lists must drop this block before the buttons go, since a later callback would use a
    // null pointer.
    manager.listeners.remove (this);
    manager.getModel().listeners.remove (this);

    toolTipsButton = nullptr;
    orbitsButton = nullptr;
    linesButton = nullptr;
    notesButton = nullptr;
}

//==============================================================================
void ZRUIButtonsSettingsComponent::show (ZRRadialGradientTextButton& button, const char* what, bool on)
{
    // "NOTES" with on set gives "SHOW NOTES ON". The state is set without notification so that
    // onClick does not run and send the value to its owner again.
    button.setButtonText (juce::String ("SHOW ") + what + (on ? " ON" : " OFF"));
    button.setToggleState (on, juce::dontSendNotification);
}

void ZRUIButtonsSettingsComponent::showToolTipsChnaged (bool on) { show (*toolTipsButton, "TOOLTIPS", on); }
void ZRUIButtonsSettingsComponent::showNotesChanged (bool on) { show (*notesButton, "NOTES", on); }
void ZRUIButtonsSettingsComponent::showLinesChanged (bool on) { show (*linesButton, "LINES", on); }
void ZRUIButtonsSettingsComponent::showOrbitsChanged (bool on) { show (*orbitsButton, "ORBITS", on); }

//==============================================================================
void ZRUIButtonsSettingsComponent::setColours (juce::Colour background, juce::Colour main)
{
    backgroundColour = background;
    mainColour = main;

    for (auto* button : {notesButton.get(), linesButton.get(), orbitsButton.get(), toolTipsButton.get()})
    {
        // These are plain fields, so assigning them redraws nothing until the repaint below.
        button->backgroundColour = background;
        button->mainColour = main;
        button->repaint();
    }

    repaint();
}

void ZRUIButtonsSettingsComponent::paint (juce::Graphics& g)
{
    ZRSettingsBlockFrame::paint (g, getLocalBounds(), backgroundColour, mainColour);
}

void ZRUIButtonsSettingsComponent::resized()
{
    // The margin comes from the height on both axes. A height of 205 gives a margin of 16, an
    // inner height of 173 and rows of 43, with one pixel left over at the bottom. In a very small
    // block the inner size stops at zero instead of going negative.
    const auto margin = juce::roundToInt (0.08f * (float) getHeight());
    auto inner = juce::Rectangle<int> (margin, margin, juce::jmax (0, getWidth() - 2 * margin),
                                       juce::jmax (0, getHeight() - 2 * margin));
    const auto rowHeight = inner.getHeight() / 4;

    for (auto* button : {notesButton.get(), linesButton.get(), orbitsButton.get(), toolTipsButton.get()})
        button->setBounds (inner.removeFromTop (juce::jmin (rowHeight, inner.getHeight())));
}
