#include "editor/ZRKeyboardBottomPanel.h"

#include "core/ZRManager.h"

namespace
{
// 0.3 and 0.7 of full opacity, as bytes.
constexpr juce::uint8 faintAlpha = 76;
constexpr juce::uint8 buttonAlpha = 178;
} // namespace

ZRKeyboardBottomPanel::ZRKeyboardBottomPanel (ZRManager& owner)
    : manager (owner)
{
    keyboard = std::make_unique<ZRMidiKeyboardComponent> (manager);
    keyboard->setBlackNoteLengthProportion (blackNoteLengthProportion);
    addAndMakeVisible (*keyboard);

    colourWasUpdated();
    keyboardModeActiveChanged (manager.getModel().getKeyboardModeActive());

    manager.getLookManager().listeners.add (this);
    manager.getModel().listeners.add (this);
}

ZRKeyboardBottomPanel::~ZRKeyboardBottomPanel()
{
    manager.getLookManager().listeners.remove (this);
    manager.getModel().listeners.remove (this);
    keyboard.reset();
}

//==============================================================================
void ZRKeyboardBottomPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZRKeyboardBottomPanel::resized()
{
    const auto keyWidth = (float) getWidth() * keyWidthProportion;

    // A strip not laid out yet keeps the framework's width rather than a zero
    // one, which the keyboard cannot draw with.
    if (keyWidth > 0.0f)
        keyboard->setKeyWidth (keyWidth);

    // Scrolling away is undone on every layout: the strip always opens on the
    // same keys.
    keyboard->setLowestVisibleKey (lowestVisibleKey);
    keyboard->setBounds (getLocalBounds());
}

void ZRKeyboardBottomPanel::keyboardModeActiveChanged (bool active)
{
    if (active)
    {
        // Shown from scratch: whatever the keys show now, the next look compares with this.
        for (int note = 0; note < 128; ++note)
            shownSounding[(size_t) note] = keyboard->isSounding (note);

        keyboard->repaint();
        startTimer (repaintIntervalMs);
        return;
    }

    stopTimer();
    // Clears the markers the last running frame left behind.
    keyboard->repaint();
}

void ZRKeyboardBottomPanel::timerCallback()
{
    for (int note = 0; note < 128; ++note)
    {
        const auto sounding = keyboard->isSounding (note);

        if (sounding == shownSounding[(size_t) note])
            continue;

        shownSounding[(size_t) note] = sounding;

        // The key's own box, a pixel wider for the anti-aliased edges; a key
        // scrolled out of view has no box on screen and repaints nothing.
        keyboard->repaint (keyboard->getRectangleForKey (note).getSmallestIntegerContainer().expanded (1));
    }
}

void ZRKeyboardBottomPanel::colourWasUpdated()
{
    const auto& look = manager.getLookManager();
    backgroundColour = look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 255);
    mainColour = look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 255);

    keyboard->setColour (juce::MidiKeyboardComponent::whiteNoteColourId, mainColour.withAlpha (faintAlpha));
    keyboard->setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, mainColour.withAlpha (faintAlpha));
    keyboard->setColour (juce::MidiKeyboardComponent::textLabelColourId, mainColour.withAlpha (faintAlpha));
    keyboard->setColour (juce::KeyboardComponentBase::upDownButtonBackgroundColourId, mainColour.withAlpha (buttonAlpha));
    keyboard->setColour (juce::KeyboardComponentBase::upDownButtonArrowColourId, backgroundColour);

    keyboard->backgroundColour = backgroundColour;
    keyboard->mainColour = mainColour;

    repaint();
}
