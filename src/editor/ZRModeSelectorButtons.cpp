/*
 * Turns clicks on two buttons into control mode changes in the manager and shows the mode that the
 * manager reports back. A click only calls setControlMode; this class writes the toggle states in
 * controlModeChanged alone, which the constructor also calls once so that the mode already stored
 * is lit before any change arrives.
 */
#include "editor/ZRModeSelectorButtons.h"

#include "look/ZRColours.h"

ZRModeSelectorButtons::ZRModeSelectorButtons (ZRManager& owner)
    : manager (owner)
{
    setOpaque (true);

    globalButton = std::make_unique<ZRRadialGradientTextButton>();
    globalButton->setButtonText ("GLOBAL");
    addAndMakeVisible (*globalButton);

    controlButton = std::make_unique<ZRRadialGradientTextButton>();
    controlButton->setButtonText ("CONTROL");
    addAndMakeVisible (*controlButton);

    // The framework has toggled the clicked button by the time these run;
    // controlModeChanged, called back inside setControlMode, puts both buttons
    // right again.
    globalButton->onClick = [this] { manager.setControlMode (ZRControlMode::global); };
    controlButton->onClick = [this] { manager.setControlMode (ZRControlMode::control); };

    controlModeChanged (manager.controlMode.load());
    manager.listeners.add (this);
}

ZRModeSelectorButtons::~ZRModeSelectorButtons()
{
    // Leave the manager's list first: a callback arriving after the resets below would dereference
    // null buttons.
    manager.listeners.remove (this);
    controlButton.reset();
    globalButton.reset();
}

//==============================================================================
void ZRModeSelectorButtons::paint (juce::Graphics& g)
{
    g.fillAll (ZRColours::background);
}

void ZRModeSelectorButtons::resized()
{
    const auto half = getWidth() / 2;
    globalButton->setBounds (0, 0, half, getHeight());
    // The cap keeps both halves equal: a width of 101 gives 50 here, not the remaining 51.
    controlButton->setBounds (half, 0, juce::jmin (getWidth() - half, half), getHeight());
}

void ZRModeSelectorButtons::controlModeChanged (ZRControlMode mode)
{
    globalButton->setToggleState (mode == ZRControlMode::global, juce::dontSendNotification);
    controlButton->setToggleState (mode == ZRControlMode::control, juce::dontSendNotification);
}
