/*
 * Builds a row of colour swatches and buttons whose clicks are passed on to the look manager,
 * which reports changes back through the listener callbacks that refresh the swatches and the
 * spectator button. Clicking a swatch builds a picker, wires it to this bar and hands it to a
 * call-out box. The selector's changes then arrive in changeListenerCallback and are written to
 * the look manager's editedDestination, between the start and end of an undo action. The bar holds
 * picker and box weakly, so closeColourPicker has to cut the wiring before a new picker opens or
 * the bar goes away.
 */
#include "editor/ZRColoursBar.h"

#include "core/ZRManager.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColourPicker.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"

namespace
{
// Forces alpha to 255. paint relies on this to cover every pixel, and the swatches compare colours
// in this form, so a look colour that differs in alpha alone counts as unchanged.
juce::Colour opaque (juce::Colour colour)
{
    return colour.withAlpha ((juce::uint8) 0xff);
}
} // namespace

ZRColoursBar::ZRColoursBar (ZRManager& owner)
    : manager (owner)
    , lookManager (&owner.getLookManager())
{
    // Promises the framework that paint fills the whole bounds, so nothing behind the bar is drawn
    // first. The first fillAll in paint keeps that promise.
    setOpaque (true);

    backgroundColourButton = makeSwatch ("BACKGROUND", backgroundDestination,
                                         ZRParametersIDs::backgroundColourSelector, ZRParametersIDs::backgroundResetColour);
    mainColourButton = makeSwatch ("MAIN", mainDestination,
                                   ZRParametersIDs::mainColourSelector, ZRParametersIDs::mainResetColour);
    centerNotesColourButton = makeSwatch ("CENTER NOTES", centerNotesDestination,
                                          ZRParametersIDs::centerNotesColourSelector, ZRParametersIDs::centerNotesResetColour);
    outerNotesColourButton = makeSwatch ("OUTER NOTES", outerNotesDestination,
                                         ZRParametersIDs::outerNotesColourSelector, ZRParametersIDs::outerNotesResetColour);

    setAsDefaultSkinButton = makeTextButton ("SET AS DEFAULT SKIN", ZRParametersIDs::setAsDefaultSkin, true);
    setAsDefaultSkinButton->onClick = [this]
    { lookManager->setAsDefaultSkin(); };

    resetToFactoryButton = makeTextButton ("RESET TO FACTORY", ZRParametersIDs::resetToFactoryColours, false);
    resetToFactoryButton->onClick = [this]
    { lookManager->resetToFactoryColours(); };

    spectatorButton = makeIconButton ("viewer", ZRParametersIDs::spectatorMode);
    // The button flips its state before onClick runs, so the handler below reads the new mode, not
    // the old one.
    spectatorButton->setClickingTogglesState (true);
    spectatorButton->onClick = [this]
    { lookManager->setSpectatorMode (spectatorButton->getToggleState()); };

    importLookButton = makeIconButton ("import", ZRParametersIDs::importLook);
    // The top-level component is looked up at click time, because during construction the bar has
    // no parent yet.
    importLookButton->onClick = [this]
    { lookManager->openImportLookFileDialog (getTopLevelComponent()); };

    exportLookButton = makeIconButton ("export", ZRParametersIDs::exportLook);
    exportLookButton->onClick = [this]
    { lookManager->openExportLookFileDialog (getTopLevelComponent()); };

    randomColoursButton = makeIconButton ("dice", ZRParametersIDs::randomColours);
    randomColoursButton->onClick = [this]
    { lookManager->randomColours(); };

    // Both callbacks are called by hand to load the current look, since registering comes after
    // them. They dereference the swatches and the spectator button, so every button must exist by
    // this point.
    colourWasUpdated();
    spectatorModeChanged (lookManager->spectatorMode);
    lookManager->listeners.add (this);
}

ZRColoursBar::~ZRColoursBar()
{
    // Unregisters first, so the look manager can't call into a bar being torn down. The picker is
    // then closed while callOutBoxLAF and the other members are still alive.
    lookManager->listeners.remove (this);
    closeColourPicker();
}

//==============================================================================
std::unique_ptr<ZRColourButton> ZRColoursBar::makeSwatch (const juce::String& title, ZRDestinationsColours destination,
                                                          const juce::String& swatchID, const juce::String& resetID)
{
    auto swatch = std::make_unique<ZRColourButton> (title);
    swatch->setComponentID (swatchID);
    swatch->setTooltip (ZRToolTips::getToolTipFor (swatchID));
    // The destination is captured by value, as the parameter is gone by the time of a click.
    swatch->onClick = [this, destination]
    { showColourComponent (destination); };

    swatch->resetButton->setComponentID (resetID);
    swatch->resetButton->setTooltip (ZRToolTips::getToolTipFor (resetID));
    swatch->resetButton->onClick = [this, destination]
    { resetColour (destination); };

    addAndMakeVisible (*swatch);
    return swatch;
}

std::unique_ptr<ZRColourTextButton> ZRColoursBar::makeTextButton (const juce::String& text, const juce::String& componentID,
                                                                  bool drawRightLine)
{
    auto button = std::make_unique<ZRColourTextButton>();
    button->setButtonText (text);
    button->drawRightLine = drawRightLine;
    button->setComponentID (componentID);
    button->setTooltip (ZRToolTips::getToolTipFor (componentID));
    addAndMakeVisible (*button);
    return button;
}

std::unique_ptr<ZRButtonWithOneIconCustomColour> ZRColoursBar::makeIconButton (const juce::String& imageName,
                                                                               const juce::String& componentID)
{
    auto button = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    button->iconInsetPercent = 20.0f;
    button->setMainColour (ZRColours::mainColour);
    button->setComponentID (componentID);
    button->setTooltip (ZRToolTips::getToolTipFor (componentID));
    addAndMakeVisible (*button);
    return button;
}

//==============================================================================
void ZRColoursBar::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    g.fillAll (opaque (lookManager->backgroundColour));

    // The face is inset 2.5 px at the sides and 1 px at top and bottom: a 1000 x 40 bar gives 995
    // x 38, with corners of about 7 px. jmax keeps the size from going negative on tiny bounds.
    const juce::Rectangle<float> face (2.5f, 1.0f, juce::jmax (width - 5.0f, 0.0f), juce::jmax (height - 2.0f, 0.0f));
    const auto corner = 0.007f * face.getWidth();

    juce::Path outline;
    outline.addRoundedRectangle (face.getX(), face.getY(), face.getWidth(), face.getHeight(), corner, corner);
    // Clipping to the rounded outline makes the next fillAll colour the face alone, leaving the
    // look's background visible as a frame around it.
    g.reduceClipRegion (outline);
    g.fillAll (ZRColours::background);
}

void ZRColoursBar::resized()
{
    const auto width = getWidth();
    // Proportions are of the full width, not of what remains in area, so changing one part leaves
    // the requested sizes of the others alone.
    const auto part = [width] (double proportion)
    { return juce::roundToInt (width * proportion); };

    auto area = juce::Rectangle<int> (1, 1, juce::jmax (width - 2, 0), juce::jmax (getHeight() - 2, 0));

    area.removeFromLeft (1);
    backgroundColourButton->setBounds (area.removeFromLeft (part (0.15)));
    area.removeFromLeft (part (0.004));
    mainColourButton->setBounds (area.removeFromLeft (part (0.1)));
    area.removeFromLeft (part (0.004));
    centerNotesColourButton->setBounds (area.removeFromLeft (part (0.155)));
    area.removeFromLeft (part (0.004));
    outerNotesColourButton->setBounds (area.removeFromLeft (part (0.155)));

    // Three equal icons; what the integer division leaves over stays empty.
    auto icons = area.removeFromLeft (part (0.182897));
    // At a width of 800 the block is 146 px, so each icon gets 48 and 2 px stay empty.
    const auto iconWidth = icons.getWidth() / 3;
    randomColoursButton->setBounds (icons.removeFromLeft (iconWidth));
    exportLookButton->setBounds (icons.removeFromLeft (iconWidth));
    importLookButton->setBounds (icons.removeFromLeft (iconWidth));

    // Taken from the right edge inwards, so the spectator button sits outermost. A removal never
    // takes more than is left, so the last button absorbs rounding and margins: at a width of 1000
    // it gets 78 px, not 80.
    spectatorButton->setBounds (area.removeFromRight (part (0.0585981)));
    setAsDefaultSkinButton->setBounds (area.removeFromRight (part (0.105)));
    resetToFactoryButton->setBounds (area.removeFromRight (part (0.08)));
}

//==============================================================================
void ZRColoursBar::colourWasUpdated()
{
    // Relies on the destinations being numbered from 0 up to numDestinationsColours.
    for (int d = 0; d < numDestinationsColours; ++d)
    {
        const auto destination = (ZRDestinationsColours) d;
        auto& swatch = getColourButton (destination);
        const auto colour = opaque (lookManager->getColourForDestination (destination));

        if (colour != swatch.swatchColour)
        {
            swatch.swatchColour = colour;
            swatch.repaint();
        }
    }

    // The frame shows the look's background colour, so the bar itself is repainted too.
    repaint();
}

void ZRColoursBar::spectatorModeChanged (bool on)
{
    // Without dontSendNotification, setting the state would count as a click and call
    // setSpectatorMode again from inside its own callback.
    spectatorButton->setToggleState (on, juce::dontSendNotification);
    spectatorButton->setButtonText (on ? "SPECTATOR MODE ON" : "SPECTATOR MODE OFF");
}

void ZRColoursBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The picker is registered as a broadcaster as well as its selector; the cast lets only a
    // colour selector through, and a null source also ends here.
    auto* selector = dynamic_cast<juce::ColourSelector*> (source);

    if (selector == nullptr)
        return;

    // The framework may deliver the change here before the selector hears of
    // it; the run, and with it the undo step, must be open before the colour
    // is written, or the step would record the new colour as the old one.
    if (auto* ours = dynamic_cast<ZRColourSelector*> (selector))
        ours->noteChange();

    lookManager->setColouForDestination (lookManager->editedDestination, selector->getCurrentColour());
}

void ZRColoursBar::resetColour (ZRDestinationsColours destination)
{
    auto& actions = manager.getActionManager();
    // The action is opened before the write so that the reset is recorded as a step of its own.
    actions.startAction();
    lookManager->setColouForDestination (destination, lookManager->getDefaultColouForDestination (destination));
    actions.endAction();
}

ZRColourButton& ZRColoursBar::getColourButton (ZRDestinationsColours destination) const noexcept
{
    // An unexpected value falls through to the background swatch, so a valid reference is returned
    // in every case.
    switch (destination)
    {
        case mainDestination:
            return *mainColourButton;
        case centerNotesDestination:
            return *centerNotesColourButton;
        case outerNotesDestination:
            return *outerNotesColourButton;
        case backgroundDestination:
        default:
            return *backgroundColourButton;
    }
}

//==============================================================================
ZRColourPicker* ZRColoursBar::getColourPicker() const noexcept
{
    return colourPicker.getComponent();
}

std::unique_ptr<ZRColourPicker> ZRColoursBar::createColourPicker (ZRDestinationsColours destination)
{
    // One picker at a time: an older one still closing must no longer reach the bar.
    closeColourPicker();

    auto picker = std::make_unique<ZRColourPicker>();
    auto& selector = picker->getSelector();

    // The picker takes a quarter of the window's width and two fifths of its height: 300 x 320 in
    // a 1200 x 800 window.
    auto* top = getTopLevelComponent();
    picker->setSize (juce::roundToInt (0.25f * (float) top->getWidth()),
                     juce::roundToInt (0.4f * (float) top->getHeight()));

    picker->addChangeListener (this);
    selector.addChangeListener (this);

    // The callbacks hold a weak pointer instead of this, because the picker belongs to its box and
    // may outlive the bar; they then do nothing.
    juce::Component::SafePointer<ZRColoursBar> bar (this);
    selector.onChangeStart = [bar]
    {
        if (bar != nullptr)
            bar->manager.getActionManager().startAction();
    };
    selector.onChangeEnd = [bar]
    {
        if (bar != nullptr)
            bar->manager.getActionManager().endAction();
    };

    // Must be set before the selector gets its colour: a change it reports is written to
    // editedDestination, which would otherwise still name the previous swatch.
    if (lookManager->editedDestination != destination)
        lookManager->editedDestination = destination;

    selector.setCurrentColour (lookManager->getColourForDestination (destination));

    // Only a weak reference is kept, and it turns null by itself when the picker is deleted.
    // Ownership goes to the caller.
    colourPicker = picker.get();
    return picker;
}

void ZRColoursBar::showColourComponent (const ZRDestinationsColours& destination)
{
    auto picker = createColourPicker (destination);
    // Screen coordinates are needed because the box is launched without a parent component,
    // directly on the desktop.
    const auto target = getColourButton (destination).getScreenBounds();

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (picker), target, nullptr);
    // The look belongs to this bar, so it must be taken off the box before the bar is destroyed,
    // which closeColourPicker does.
    box.setLookAndFeel (&callOutBoxLAF);
    callOutBox = &box;
}

void ZRColoursBar::closeColourPicker()
{
    // The picker is already gone if the user dismissed the box, in which case there is nothing to
    // detach.
    if (auto* picker = colourPicker.getComponent())
    {
        auto& selector = picker->getSelector();

        // Close a run that is going on while the undo history is surely there,
        // then cut every way back to this bar.
        selector.endRun();
        selector.onChangeStart = nullptr;
        selector.onChangeEnd = nullptr;
        selector.removeChangeListener (this);
        picker->removeChangeListener (this);
    }

    if (auto* box = callOutBox.getComponent())
    {
        // The box is deleted later by the modal manager; it must not draw with
        // this bar's look in between.
        box->setLookAndFeel (nullptr);
        box->exitModalState (0);
        // Hides the box at once instead of leaving it on screen until its deletion.
        box->setVisible (false);
    }

    // Cleared even though both objects may live a little longer, so the getters return null from
    // here on and a second call does nothing.
    colourPicker = nullptr;
    callOutBox = nullptr;
}
