/*
 * Builds the settings window: a centred card over a tinted veil, holding the title, the icon
 * buttons, the settings blocks and the two update buttons. State flows one way into the controls:
 * prepareToShow reads the manager and the model and pushes their values into the blocks, and the
 * listener callbacks do the same for later changes. Clicks go the other way, to the manager.
 * Painting, layout and the click test take the card from cardBounds, so they agree on where it
 * lies. The listener callbacks use the child controls directly, so those must exist for as long as
 * the panel is registered.
 */
#include "settings/ZRSettingsPanel.h"

#include "editor/ZRToolTips.h"
#include "engine/ZRLumenfoldModel.h"
#include "shared/ZRParametersIDs.h"

namespace
{
// Out of 255, so the veil is about 10 % opaque, an icon that is off 40 % and the auto-fit icon 60
// %.
constexpr juce::uint8 veilAlpha = 0x1A;
constexpr juce::uint8 iconOffAlpha = 0x66;
constexpr juce::uint8 autoFitIconAlpha = 0x99;
constexpr int buttonTextMargin = 15;

/** A fraction of a length, rounded to the nearest whole pixel. */
int nearest (float fraction, int length) { return juce::roundToInt (fraction * (float) length); }

/** A fraction of a length, truncated toward zero. */
int truncated (float fraction, int length) { return (int) (fraction * (float) length); }

/** The update button's share of the button row: the single-precision value just
    below 0.6, so a 500 px row gives 299 px. */
constexpr float updateButtonShare = 0.59999996f;

// The row is a copy, so cutting it does not touch the caller's rectangle. The alerts button gets
// what the cut leaves, so the two always fill the row without a gap: 500 px splits into 299 and
// 201.
void placeButtonRow (juce::Rectangle<int> row, juce::Component& update, juce::Component& alerts)
{
    const auto updateWidth = juce::jmin (row.getWidth(), truncated (updateButtonShare, row.getWidth()));
    update.setBounds (row.removeFromLeft (updateWidth));
    alerts.setBounds (row);
}
} // namespace

//==============================================================================
ZRSettingsPanel::ZRSettingsPanel (ZRManager& owner)
    : manager (owner)
{
    titleLAF.fontHeightPercent = 51.0f;

    titleLabel = std::make_unique<juce::Label>();
    titleLabel->setText ("SETTINGS", juce::dontSendNotification);
    titleLabel->setLookAndFeel (&titleLAF);
    titleLabel->setJustificationType (juce::Justification::centredBottom);
    titleLabel->setEditable (false, false);
    // The title spans the whole width of the card. Letting clicks through sends them to the panel,
    // where mouseUp finds them inside the card and leaves the window open.
    titleLabel->setInterceptsMouseClicks (false, false);
    titleLabel->setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (*titleLabel);

    closeButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("close");
    closeButton->iconInsetPercent = 32.0f;
    closeButton->setClickingTogglesState (false);
    closeButton->onClick = [this]
    { manager.setShowSettingsPanel (false); };
    addAndMakeVisible (*closeButton);

    // The plug-in leaves these two pointers null, so prepareToShow and colourWasUpdated test them
    // first. The two-column branch of resized does not, and relies on both blocks having been
    // built.
    if (ZRManager::isStandalone())
    {
        audioDeviceComponent = std::make_unique<ZRAudioDeviceComponent> (manager);
        addAndMakeVisible (*audioDeviceComponent);

        midiInputComponent = std::make_unique<ZRMidiInputComponent> (manager);
        addAndMakeVisible (*midiInputComponent);
    }

    midiOutputComponent = std::make_unique<ZRMidiOutputComponent> (manager);
    addAndMakeVisible (*midiOutputComponent);

    uiButtons = std::make_unique<ZRUIButtonsSettingsComponent> (manager);
    addAndMakeVisible (*uiButtons);

    autoFitButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("force_screen_size");
    autoFitButton->iconInsetPercent = 25.0f;
    autoFitButton->setClickingTogglesState (false);
    autoFitButton->setComponentID (ZRParametersIDs::autoFitWindow);
    autoFitButton->setTooltip (ZRToolTips::getToolTipFor (ZRParametersIDs::autoFitWindow));
    autoFitButton->onClick = [this]
    { manager.autoFitWindow(); };
    addAndMakeVisible (*autoFitButton);

    // The button flips on every click, which only changes its look.
    updateButton = std::make_unique<ZRRadialGradientTextButton>();
    updateButton->textMarginX = buttonTextMargin;
    updateButton->onClick = [this]
    {
        if (!manager.versionIsUptoDate.load())
            manager.checkIfNewVersionAvailable();
    };
    addAndMakeVisible (*updateButton);

    alertsButton = std::make_unique<ZRRadialGradientTextButton>();
    alertsButton->textMarginX = buttonTextMargin;
    alertsButton->setClickingTogglesState (true);
    // JUCE flips the toggle before it calls onClick, so the state read here is already the new
    // one.
    alertsButton->onClick = [this]
    { manager.setUpdateAlertActive (alertsButton->getToggleState()); };
    addAndMakeVisible (*alertsButton);

    prepareToShow();
    // Sets the first colours by hand, since the panel is not yet registered for colour changes.
    colourWasUpdated();

    // Registered last: the callbacks use the labels, buttons and blocks built above without
    // testing them.
    manager.listeners.add (this);
    manager.getLookManager().listeners.add (this);
}

ZRSettingsPanel::~ZRSettingsPanel()
{
    // Comes first, while the panel is still registered and its controls exist, so a callback set
    // off by this call finds them alive.
    manager.setShowSettingsPanel (false);

    manager.listeners.remove (this);
    manager.getLookManager().listeners.remove (this);

    closeButton = nullptr;
    // The label holds a plain pointer to titleLAF and does not own it, so it is let go here,
    // before the members are destroyed.
    titleLabel = nullptr;
    autoFitButton = nullptr;
    alertsButton = nullptr;
    updateButton = nullptr;
    uiButtons = nullptr;
    midiInputComponent = nullptr;
    audioDeviceComponent = nullptr;
}

//==============================================================================
void ZRSettingsPanel::prepareToShow()
{
    // isShowing needs the panel and its parents to be visible in a window, so the panel must be on
    // screen before this is called; otherwise no control is refreshed.
    if (!isShowing())
        return;

    if (ZRManager::isStandalone())
    {
        if (audioDeviceComponent != nullptr && audioDeviceComponent->isShowing())
            audioDeviceComponent->updateAudioDevices();

        if (midiInputComponent != nullptr)
        {
            midiInputComponent->midiInputsUpdated();
            midiInputComponent->midiConnectionsUpdated();
        }
    }

    // The plug-in has no MIDI-out switch: its notes always leave through the host.
    auto& output = *midiOutputComponent;
    output.midiOutputEnableChanged (ZRManager::isStandalone() ? manager.getMidiManager().midiOutputEnable.load()
                                                              : true);
    output.midiOutputsUpdated();
    output.midiOutputDevicelChanged();
    output.midiChannelForTiggerBarChanged();
    output.triggerBarOctavesChanged();
    output.toggleRandomOctaveModeChanged();
    output.triggerBarActiveChanged();

    auto& model = manager.getModel();
    // Calls the block's change callbacks directly with the current values, so it catches up
    // without the manager or the model announcing a change.
    uiButtons->showToolTipsChnaged (manager.showToolTips.load());
    uiButtons->showNotesChanged (model.getShowNotes());
    uiButtons->showLinesChanged (model.getShowLines());
    uiButtons->showOrbitsChanged (model.getShowOrbits());

    versionIsUptoDateChanged (manager.versionIsUptoDate.load());
    updateAlertActiveChanged (manager.updateAlertActive.load());
}

//==============================================================================
juce::Rectangle<int> ZRSettingsPanel::cardBounds (int width, int height, bool standalone) noexcept
{
    // In a 1200 x 810 window the plug-in's card is 660 x 729 at (270, 40) and the app's 1140 x 648
    // at (30, 81). The halves are whole-number divisions, so an odd pixel falls to the right or
    // below: 81 spare rows give 40 above and 41 below.
    const auto cardWidth = nearest (standalone ? 0.95f : 0.55f, width);
    const auto cardHeight = nearest (standalone ? 0.8f : 0.9f, height);
    return {(width - cardWidth) / 2, (height - cardHeight) / 2, cardWidth, cardHeight};
}

// The place of the release decides, not that of the press: a drag from a bare part of the card out
// onto the veil closes the window too.
void ZRSettingsPanel::mouseUp (const juce::MouseEvent& e)
{
    // An event's position is relative to the component it came from, so one from a child would be
    // compared with the card from the wrong origin.
    if (e.eventComponent != this)
        return;

    // The card's right and bottom edges lie outside it, so a release exactly
    // there closes the window.
    if (!cardBounds (getWidth(), getHeight(), isStandaloneLayout()).contains (e.getPosition()))
        manager.setShowSettingsPanel (false);
}

void ZRSettingsPanel::paint (juce::Graphics& g)
{
    // Must come before the clip below, which would keep the veil from reaching the area around the
    // card.
    g.fillAll (mainColour.withAlpha (veilAlpha));

    const auto card = cardBounds (getWidth(), getHeight(), isStandaloneLayout()).toFloat();
    const auto corner = 0.01f * (float) getHeight();

    juce::Path outline;
    outline.addRoundedRectangle (card, corner);
    // The stroke is centred on the outline, so this clip leaves just its inner half.
    g.reduceClipRegion (outline);

    g.setColour (backgroundColour);
    g.fillPath (outline);

    g.setColour (mainColour);
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

void ZRSettingsPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto card = cardBounds (W, H, isStandaloneLayout());
    const auto cw = card.getWidth();
    const auto ch = card.getHeight();

    // Truncated, so a 660 px card gives 52 px squares; auto-fit sits directly left of close.
    const auto icon = juce::jmax (0, truncated (0.08f, cw));
    closeButton->setBounds (card.getRight() - icon, card.getY(), icon, icon);
    autoFitButton->setBounds (card.getRight() - 2 * icon, card.getY(), icon, icon);

    // 15 px from the default height up; below it the margin shrinks with the
    // window, so the two-line alerts text still fits the smallest window.
    const auto textMargin = juce::jmin (buttonTextMargin, nearest ((float) buttonTextMargin / 810.0f, H));
    updateButton->textMarginX = textMargin;
    alertsButton->textMarginX = textMargin;

    const auto titleHeight = juce::jmin (ch, nearest (0.047f, H));
    titleLabel->setBounds (card.getX(), card.getY(), cw, titleHeight);

    // Taken from the window's width but used above and below the content as well, so a very low
    // window can use up the card's height; h then stops at 0.
    const auto m = nearest (0.04f, W);
    const auto x = card.getX() + m;
    const auto y = card.getY() + titleHeight + m;
    const auto w = juce::jmax (0, cw - 2 * m);
    const auto h = juce::jmax (0, ch - titleHeight - 2 * m);

    if (!isStandaloneLayout())
    {
        // At 1200 x 810, h is 595: the output block gets 416 px and 179 remain. The negative share
        // lifts the block by 23 px into the margin under the title, and the toggles and the button
        // row hang from its bottom edge, so they move up with it.
        const auto outputHeight = juce::jmin (h, truncated (0.7f, h));
        const auto rest = h - outputHeight;
        midiOutputComponent->setBounds (x, y + truncated (-0.13018699f, rest), w, outputHeight);

        const auto togglesTop = midiOutputComponent->getBottom();
        uiButtons->setBounds (x, togglesTop, w, juce::jmin (rest, truncated (0.93f, rest)));

        const juce::Rectangle<int> row ((W - w) / 2, uiButtons->getBottom() + nearest (0.01f, H),
                                        w, nearest (0.0529907f, H));
        placeButtonRow (row, *updateButton, *alertsButton);
        // Leaves before the two-column layout, which uses the blocks the plug-in does not have.
        return;
    }

    // The gap is taken off both sides of the middle, so the columns stand two gaps apart.
    const auto half = juce::jmin (w, truncated (0.5f, w));
    const auto gap = nearest (0.011f, W);
    midiOutputComponent->setBounds (x, y, juce::jmax (0, half - gap), h);

    juce::Rectangle<int> column (x + half + gap, y, juce::jmax (0, w - half - gap), h);
    // Holds the column by reference, so each call shortens it and the order of the calls is the
    // order on screen. A request is limited to what is left; once the column is used up, later
    // blocks get no height.
    const auto take = [&column] (int height)
    { return column.removeFromTop (juce::jmin (juce::jmax (0, height), column.getHeight())); };
    const auto blockGap = nearest (0.022f, H);

    audioDeviceComponent->setBounds (take (nearest (0.126822f, H)));
    take (blockGap);
    midiInputComponent->setBounds (take (nearest (0.174486f, H)));
    take (blockGap);
    uiButtons->setBounds (take (nearest (0.24f, H)));
    take (blockGap);
    // The buttons get the remainder. In an 810 px high window the blocks and gaps above take 103 +
    // 18 + 141 + 18 + 194 + 18 = 492 px, so raising one of those shares shrinks this row.
    placeButtonRow (column, *updateButton, *alertsButton);
}

//==============================================================================
void ZRSettingsPanel::versionIsUptoDateChanged (bool)
{
    // The flag is read again instead of using the argument, so the button shows the state at the
    // time of the call.
    const auto upToDate = manager.versionIsUptoDate.load();

    updateButton->setButtonText (upToDate ? latestVersionText : checkForUpdatesText);
    updateButton->setEnabled (!upToDate);
    updateButton->setAlpha (upToDate ? 0.5f : 1.0f);
}

void ZRSettingsPanel::updateAlertActiveChanged (bool)
{
    const auto active = manager.updateAlertActive.load();

    // Silent, because a notification would run onClick and send the value straight back to the
    // manager.
    alertsButton->setToggleState (active, juce::dontSendNotification);
    alertsButton->setButtonText (active ? alertsActiveText : alertsDisabledText);
}

void ZRSettingsPanel::colourWasUpdated()
{
    const auto& look = manager.getLookManager();
    // withAlpha replaces the alpha, so both colours are kept opaque and the tints are made from
    // them where needed. The cast picks the 0 to 255 overload; a plain int would be ambiguous with
    // the float one.
    backgroundColour = look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 255);
    mainColour = look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 255);

    titleLAF.mainColour = mainColour;
    titleLabel->setColour (juce::Label::textColourId, mainColour);

    for (auto* button : {updateButton.get(), alertsButton.get()})
    {
        button->backgroundColour = backgroundColour;
        button->mainColour = mainColour;
    }

    if (audioDeviceComponent != nullptr)
        audioDeviceComponent->setColours (backgroundColour, mainColour);

    if (midiInputComponent != nullptr)
        midiInputComponent->setColours (backgroundColour, mainColour);

    midiOutputComponent->setBackgroundColour (backgroundColour);
    midiOutputComponent->setMainColour (mainColour);

    uiButtons->setColours (backgroundColour, mainColour);

    closeButton->setMainColour (mainColour);
    closeButton->setOffColour (mainColour.withAlpha (iconOffAlpha));
    autoFitButton->setMainColour (mainColour.withAlpha (autoFitIconAlpha));
    autoFitButton->setOffColour (mainColour.withAlpha (iconOffAlpha));

    // Repainting the panel redraws its children too, which covers the colours set above as plain
    // fields.
    repaint();
}
