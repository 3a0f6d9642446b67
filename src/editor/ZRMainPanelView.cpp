// The main panel's layout, painting, colours and visibility: how it follows
// the window size, the look, spectator mode and the model's view flags.

#include "editor/ZRMainPanel.h"

#include "editor/ZRLumenfoldPanel.h"
#include "editor/ZRMainPanelLayout.h"
#include "editor/ZROctaveSelectorComponent.h"
#include "editor/ZROpenGLProbe.h"
#include "editor/ZRPatternsComponent.h"
#include "editor/ZRScaleKeyboard.h"
#include "editor/ZRStepsActionsButtons.h"

namespace
{
/** The dimmed strength of off buttons and of the look-bar toggle. */
constexpr juce::uint8 offAlpha = 0x99;
} // namespace

//==============================================================================
void ZRMainPanel::resized()
{
    const ZRMainPanelLayout layout (getWidth(), getHeight(), isSpectatorMode());

    randomButton->setBounds (layout.randomButton);
    lumenfoldPanel->setBounds (layout.orbitArea);
    showColoursEditorButton->setBounds (layout.lookBarToggle);

    speedOffsetWidget->setBounds (layout.leftLevels[0]);
    quantizedOffsetWidget->setBounds (layout.leftLevels[1]);
    freeOffsetWidget->setBounds (layout.leftLevels[2]);
    evenOffsetWidget->setBounds (layout.leftLevels[3]);
    globalOffsetWidget->setBounds (layout.leftLevels[4]);

    quantizeButton->setBounds (layout.gridToggle);
    gridSizeSlider->setBounds (layout.gridSizeSlider);

    numOfArpStepsWidget->setBounds (layout.rightLevels[0]);
    notesDurationWidget->setBounds (layout.rightLevels[1]);
    // Both duration widgets take the same slot. The model's note-duration quantize flag shows one
    // and hides the other, so changing the flag needs no new layout.
    quantizedNotesDurationWidget->setBounds (layout.rightLevels[1]);
    quantizeNoteDurationButton->setBounds (layout.durationQuantizeToggle);
    loopLengthWidget->setBounds (layout.rightLevels[2]);
    probabilityWidget->setBounds (layout.rightLevels[3]);
    tempoWidget->setBounds (layout.rightLevels[4]);

    octaveSelector->setBounds (layout.octaveSelector);
    useInputNotesButton->setBounds (layout.useInputNotesToggle);
    noteCollectionWidget->setBounds (layout.noteCollection);
    rootNoteWidget->setBounds (layout.rootNote);
    scaleWidget->setBounds (layout.scale);
    showScaleEditorButton->setBounds (layout.showScaleEditorToggle);
    scaleKeyboard->setBounds (layout.scaleKeyboard);
    stepsActionsButtons->setBounds (layout.stepActions);
    maintainControlVisibilityButton->setBounds (layout.pinToggle);
    patterns->setBounds (layout.patterns);

    // Has to come last: each label's place is worked out from the bounds its widget has just been
    // given.
    placeLabels (layout);
}

// The pairs borrow raw pointers for the length of the call. The duration label follows
// notesDurationWidget alone, which serves the quantized widget too, since resized() gives both the
// same bounds.
void ZRMainPanel::placeLabels (const ZRMainPanelLayout& layout)
{
    const std::pair<juce::Label*, juce::Component*> pairs[] = {
        {numOfArpStepsLabel.get(), numOfArpStepsWidget.get()},
        {quantizedOffsetLabel.get(), quantizedOffsetWidget.get()},
        {freeOffsetLabel.get(), freeOffsetWidget.get()},
        {notesDurationLabel.get(), notesDurationWidget.get()},
        {tempoLabel.get(), tempoWidget.get()},
        {loopLengthLabel.get(), loopLengthWidget.get()},
        {probabilityLabel.get(), probabilityWidget.get()},
        {speedOffsetLabel.get(), speedOffsetWidget.get()},
        {scaleLabel.get(), scaleWidget.get()},
        {rootNoteLabel.get(), rootNoteWidget.get()},
        {noteCollectionLabel.get(), noteCollectionWidget.get()},
        {globalOffsetLabel.get(), globalOffsetWidget.get()},
        {evenOffsetLabel.get(), evenOffsetWidget.get()},
        {octaveLabel.get(), octaveSelector.get()},
    };

    for (const auto& [label, widget] : pairs)
        label->setBounds (layout.labelFor (widget->getBounds()));
}

//==============================================================================
void ZRMainPanel::paint (juce::Graphics& g)
{
    const auto& look = manager.getLookManager();
    const auto bg = look.backgroundColour.withAlpha ((juce::uint8) 0xff);
    const auto main = look.mainColour.withAlpha ((juce::uint8) 0xff);
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto corner = 0.007f * w;

    // Covers the corners outside the rounded frame as well; everything drawn after the clip below
    // stays inside it.
    g.fillAll (bg);

    juce::Path frame;
    frame.addRoundedRectangle (0.0f, 0.0f, w, h, corner);
    g.saveState();
    g.reduceClipRegion (frame);

    // The gradient is radial, and its second point fixes the radius at the distance to the
    // bottom-left corner. With the centre at (500, 300) and a height of 600, that is about 583 px.
    // The glow starts at one tenth main colour and has faded to the plain background by then.
    const auto orbit = lumenfoldPanel->getBounds().toFloat();
    const juce::Point<float> centre (orbit.getX() + orbit.getWidth() * 0.5f, orbit.getY() + orbit.getHeight() * 0.5f);
    g.setGradientFill (juce::ColourGradient (main.interpolatedWith (bg, 0.9f), centre, bg, {0.0f, h}, true));
    g.fillPath (frame);

    g.setColour (main.interpolatedWith (bg, 0.45f));
    g.strokePath (frame, juce::PathStrokeType (1.0f));

    if (model->getQuantizeActive() && ! isSpectatorMode())
        paintQuantizeBracket (g, main.interpolatedWith (bg, 0.8f));

    g.restoreState();
}

// Draws from the left middle of the free offset to the vertical line at x, down it, and back to
// the left middle of the grid toggle. The shape relies on the toggle lying below the free offset.
// With a height of 600 the radius is 6, so ends at y 200 and 400 give a straight part from 206 to
// 394.
void ZRMainPanel::paintQuantizeBracket (juce::Graphics& g, juce::Colour colour) const
{
    // Joins the three offsets that snap to the grid with the grid toggle.
    const auto x = (float) ZRMainPanelLayout::r (0.0315f * (float) getWidth());
    const auto radius = 0.01f * (float) getHeight();
    const auto leftMiddle = [] (const juce::Component& c)
    { return juce::Point<float> ((float) c.getX(), (float) c.getY() + (float) c.getHeight() / 2.0f); };
    const auto f = leftMiddle (*freeOffsetWidget);
    const auto gridPoint = leftMiddle (*quantizeButton);

    juce::Path bracket;
    bracket.startNewSubPath (f);
    bracket.lineTo (x + radius, f.y);
    bracket.quadraticTo (x, f.y, x, f.y + radius);
    bracket.lineTo (x, gridPoint.y - radius);
    bracket.quadraticTo (x, gridPoint.y, x + radius, gridPoint.y);
    bracket.lineTo (gridPoint);

    g.setColour (colour);
    g.strokePath (bracket, juce::PathStrokeType (1.0f));

    for (const auto* widget : {globalOffsetWidget.get(), evenOffsetWidget.get()})
    {
        const auto wx = (float) widget->getX();
        // Half the line's 1 px height is taken off to centre it: a widget at y 100 with height 40
        // gets a line from 119.5 to 120.5.
        const auto y = (float) widget->getY() + (float) widget->getHeight() * 0.5f - 0.5f;
        g.fillRect (juce::Rectangle<float> (juce::jmin (x, wx), y, juce::jmax (0.0f, wx - x), 1.0f));
    }
}

//==============================================================================
void ZRMainPanel::colourWasUpdated()
{
    // The children and the look objects keep their own copies of the colours, so they are handed
    // the new ones here, while paint() reads the look manager itself and needs only the repaint at
    // the end.
    const auto& look = manager.getLookManager();
    const auto bg = look.backgroundColour.withAlpha ((juce::uint8) 0xff);
    const auto main = look.mainColour.withAlpha ((juce::uint8) 0xff);
    const auto dimmed = main.withAlpha (offAlpha);

    lasso.setColour (juce::LassoComponent<void*>::lassoFillColourId, main.withAlpha ((juce::uint8) 0x1A));
    lasso.setColour (juce::LassoComponent<void*>::lassoOutlineColourId, main);

    labelLook.mainColour = main;
    labelLook.setColour (juce::Label::textColourId, main);

    quantizeButton->setMainColour (main);
    gridSizeSlider->setColour (juce::Slider::textBoxTextColourId, main);

    // The braced list needs one pointer type, so the widgets are grouped by class: those with a
    // stepperLook here, those with a comboLook in the next loop. A new widget belongs in the loop
    // whose look it has.
    for (auto* widget : {numOfArpStepsWidget.get(), freeOffsetWidget.get(), globalOffsetWidget.get(), evenOffsetWidget.get(),
                         tempoWidget.get(), notesDurationWidget.get(), quantizedNotesDurationWidget.get(),
                         probabilityWidget.get(), speedOffsetWidget.get()})
    {
        widget->backgroundColour = bg;
        widget->stepperLook.backgroundColour = bg;
        widget->setMainColour (main);
    }

    for (auto* widget : {noteCollectionWidget.get(), scaleWidget.get(), rootNoteWidget.get(),
                         quantizedOffsetWidget.get(), loopLengthWidget.get()})
    {
        widget->comboLook.comboBackgroundColour = bg;
        widget->setMainColour (main);
    }

    scaleKeyboard->setColours (bg, main);

    for (auto* button : {randomButton.get(), useInputNotesButton.get(), showScaleEditorButton.get()})
    {
        button->setMainColour (main);
        button->setOffColour (dimmed);
    }

    textButtonLook.onColour = main;
    textButtonLook.offColour = main;
    showColoursEditorButton->setMainColour (dimmed);

    octaveSelector->setMainColour (main);
    octaveSelector->setBackgroundColour (bg);
    stepsActionsButtons->setMainColour (main);
    maintainControlVisibilityButton->setMainColour (main);

    patterns->getClearToggle().setMainColour (main);
    patterns->getClearToggle().setOffColour (dimmed);

    repaint();
}

//==============================================================================
void ZRMainPanel::spectatorModeChanged (bool on)
{
    // The broad rules come first and the exceptions after them. The duration widgets and the scale
    // keyboard also depend on model flags, so their own lines have to run after the loops to have
    // the last word.
    const auto off = ! on;

    for (auto* c : spectatorHiddenControls())
        c->setVisible (off);

    for (auto* label : allLabels())
        label->setVisible (off);

    const auto durationQuantized = model->getQuantizeNoteDurationActive();
    // At most one of the two shows: outside spectator mode the flag picks it, and in spectator
    // mode off is false and hides both.
    notesDurationWidget->setVisible (off && ! durationQuantized);
    quantizedNotesDurationWidget->setVisible (off && durationQuantized);
    scaleKeyboard->setVisible (off && model->getShowScaleEditor());
    showColoursEditorButton->setVisible (on);

    const auto pinned = model->getMaintainControlVisibility();

    if (on)
    {
        stepsActionsButtons->setVisible (true);
        maintainControlVisibilityButton->setVisible (anyStepSelected() || pinned);
        // This call settles the visibility of both buttons. It asks isSpectatorMode() rather than
        // the argument, so the mode has to be switched before this callback runs.
        stepsSelectedChanged();
        repaint();

        // The context comes up once the panel is on screen, if it is not yet.
        if (openGLInSpectatorMode.load() && ! isOpenGLAttached() && ZROpenGLProbe::contextCanBeCreated())
            openGLContext.attachTo (*this);
    }
    else
    {
        stepsActionsButtons->setVisible (anyStepSelected() || pinned);
        maintainControlVisibilityButton->setVisible (false);
        stepsSelectedChanged();

        openGLContext.detach();
    }

    // The mode is an input of the layout, so the bounds must be worked out again even though the
    // panel's size has not changed.
    resized();
}

// The step actions disappear only in spectator mode with no step selected and no pin. The pin
// button shows only in spectator mode, and there under the very condition that shows the actions.
void ZRMainPanel::stepsSelectedChanged()
{
    const auto spectator = isSpectatorMode();
    const auto selected = anyStepSelected();
    const auto pinned = model->getMaintainControlVisibility();

    stepsActionsButtons->setVisible (! (spectator && ! selected && ! pinned));
    maintainControlVisibilityButton->setVisible (spectator && (selected || pinned));
}

void ZRMainPanel::maintainControlVisibilityChanged (bool pinned)
{
    // Set silently, because this reports a change already made: a notifying toggle could run its
    // click handler and send the change round again.
    maintainControlVisibilityButton->setToggleState (pinned, juce::dontSendNotification);

    // Only spectator mode hides the step actions: outside it they stay, pinned
    // or not.
    stepsSelectedChanged();
}

void ZRMainPanel::showScaleEditorChanged (bool show)
{
    showScaleEditorButton->setToggleState (show, juce::dontSendNotification);
    // The flag alone is not enough: a change made in spectator mode must not bring the keyboard
    // up. spectatorModeChanged() applies the same rule when the mode ends, so the two have to be
    // kept alike.
    scaleKeyboard->setVisible (show && ! isSpectatorMode());
}

void ZRMainPanel::showLookBarChanged (bool show)
{
    showColoursEditorButton->setToggleState (show, juce::dontSendNotification);
}

void ZRMainPanel::quantizeNoteDurationActivechanged (bool on)
{
    // One label serves both widgets, so its text changes with the flag.
    notesDurationLabel->setText (on ? "QUANT. NOTE DURATION" : "NOTE DURATION", juce::dontSendNotification);

    const auto spectator = isSpectatorMode();
    notesDurationWidget->setVisible (! spectator && ! on);
    quantizedNotesDurationWidget->setVisible (! spectator && on);
    quantizeNoteDurationButton->setToggleState (on, juce::dontSendNotification);
}
