/*
 * Shows a centred card with five instrument buttons, a no-sound button and a close button. A click
 * on a sound goes through selectSound to the sampler as one action, and the sampler's callback
 * then lights the button of the chosen index, with -1 for no sound. The order in soundButtons ties
 * each button to its index. The look manager supplies the colours, both at the start and on later
 * changes. Layout and painting take the card from cardBounds, so the buttons stay on the drawn
 * card. There may be no sampler, in which case the panel still opens but its sound buttons select
 * nothing.
 */
#include "editor/ZRSoundSelectorPanel.h"

#include "core/ZRManager.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"

namespace
{
// 102 of 255, or 40 % opacity, for the icons of sounds that are not selected and for the card's
// shadow.
constexpr juce::uint8 dimAlpha = 0x66;
// 178 of 255, or about 70 % opacity, for the no-sound icon in both of its states.
constexpr juce::uint8 noSoundAlpha = 0xB2;
} // namespace

ZRSoundSelectorPanel::ZRSoundSelectorPanel (ZRManager& owner)
    : manager (owner)
{
    // Only the buttons take clicks; elsewhere the editor under the card gets them.
    setInterceptsMouseClicks (false, true);

    // Builds one toggling sound button and shows it. The caller must store the returned pointer,
    // since the panel's child list does not own it.
    const auto makeSoundButton = [this] (const char* imageName)
    {
        auto button = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
        button->setClickingTogglesState (true);
        button->iconInsetPercent = iconInsetPercent;
        addAndMakeVisible (*button);
        return button;
    };

    kalimbaButton = makeSoundButton ("sound_kalimba");
    guitarButton = makeSoundButton ("sound_guitar");
    xylophoneButton = makeSoundButton ("sound_xylophone");
    glassButton = makeSoundButton ("sound_glass");
    pianoButton = makeSoundButton ("sound_piano");

    noSoundButton = std::make_unique<ZRButtonWithTwoIconCustomColour> ("sound_speaker_off", "sound_speaker_on");
    noSoundButton->setClickingTogglesState (true);
    noSoundButton->iconInsetPercent = iconInsetPercent;
    addAndMakeVisible (*noSoundButton);

    closeButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("close");
    closeButton->iconInsetPercent = iconInsetPercent;
    addAndMakeVisible (*closeButton);
    // Closing is a single command, so this button keeps no on or off state.
    closeButton->setClickingTogglesState (false);

    // The position in this array is the index sent to the sampler, so the handlers below and the
    // highlight agree as long as both use soundButtons.
    const auto sounds = soundButtons();

    for (int i = 0; i < (int) sounds.size(); ++i)
        sounds[(size_t) i]->onClick = [this, i]
        { selectSound (i); };

    // The no-sound button uses the same path as the others, with -1 as the index.
    noSoundButton->onClick = [this]
    { selectSound (-1); };
    closeButton->onClick = [this]
    { manager.setShowSamplePanel (false); };

    // In a JUCE radio group, lighting one button turns its siblings off, and a click on the lit
    // one leaves it lit. The no-sound button is outside the group, so it and the five sounds are
    // matched up in selectedFactorySoundChanged.
    for (auto* button : sounds)
        button->setRadioGroupId (radioGroup);

    auto* sampler = manager.getSampler();

    // Without a sampler no button is lit at first and no callback is registered.
    if (sampler != nullptr)
    {
        // The callback reports only changes, so the sound already loaded is shown by calling it
        // directly.
        selectedFactorySoundChanged (sampler, sampler->loadedFactorySampleIndex.load());
        sampler->listeners.add (this);
    }

    manager.getLookManager().listeners.add (this);
    // Fetches the first colours by hand for the same reason. All buttons must exist by now,
    // because they are recoloured here.
    colourWasUpdated();
}

// Leaves both listener lists before the buttons are destroyed, as either callback would use them.
ZRSoundSelectorPanel::~ZRSoundSelectorPanel()
{
    if (auto* sampler = manager.getSampler())
        sampler->listeners.remove (this);

    manager.getLookManager().listeners.remove (this);
}

// Gives the five buttons in the order of their sound indices: 0 is kalimba and 4 is piano. The
// pointers are borrowed from the members, so they are only valid while the panel lives and after
// the constructor has made the buttons.
std::array<ZRButtonWithOneIconCustomColour*, 5> ZRSoundSelectorPanel::soundButtons() const noexcept
{
    return {kalimbaButton.get(), guitarButton.get(), xylophoneButton.get(), glassButton.get(), pianoButton.get()};
}

//==============================================================================
void ZRSoundSelectorPanel::selectSound (int index)
{
    auto* sampler = manager.getSampler();

    // Returns before an action is opened, so no undo step is recorded without a sampler.
    if (sampler == nullptr)
        return;

    auto& actions = manager.getActionManager();
    actions.startAction();
    // The highlight is not set here. It follows from the sampler's callback, which also covers
    // changes that did not start with a click on this panel.
    sampler->setSelectedFactorySoundIndex (index);
    actions.endAction();
}

// Makes the buttons match the sampler's index. Index 2 lights the xylophone alone and -1 lights
// the no-sound button; an index outside -1 to 4 lights none.
void ZRSoundSelectorPanel::selectedFactorySoundChanged (ZRSampler*, int index)
{
    const auto sounds = soundButtons();

    // Set without notification, because a notified change would count as a click and select the
    // sound again through onClick.
    for (int i = 0; i < (int) sounds.size(); ++i)
        sounds[(size_t) i]->setToggleState (index == i, juce::dontSendNotification);

    noSoundButton->setToggleState (index == -1, juce::dontSendNotification);
}

void ZRSoundSelectorPanel::colourWasUpdated()
{
    const auto& look = manager.getLookManager();
    // The look's own alpha is replaced by full opacity, so the card hides what lies behind it and
    // the dimmed variants below start from a known strength.
    backgroundColour = look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 255);
    mainColour = look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 255);

    auto sounds = soundButtons();

    // The close button takes the same pair of colours as the sounds. The no-sound button has
    // another type with a single icon colour, so it is handled apart.
    for (auto* button : {sounds[0], sounds[1], sounds[2], sounds[3], sounds[4], closeButton.get()})
    {
        button->setMainColour (mainColour);
        button->setOffColour (mainColour.withAlpha (dimAlpha));
    }

    noSoundButton->setIconColour (mainColour.withAlpha (noSoundAlpha));
    repaint();
}

//==============================================================================
juce::Rectangle<int> ZRSoundSelectorPanel::cardBounds (int width, int height) noexcept
{
    // The card takes 45 % of the width and 28 % of the height. A panel of 1000 by 700 gives a card
    // of 450 by 196 at (275, 252).
    const auto cardWidth = juce::roundToInt (0.45f * (float) width);
    const auto cardHeight = juce::roundToInt (0.28f * (float) height);
    return {(width - cardWidth) / 2, (height - cardHeight) / 2, cardWidth, cardHeight};
}

void ZRSoundSelectorPanel::resized()
{
    const auto card = cardBounds (getWidth(), getHeight());
    const auto cw = card.getWidth();
    const auto ch = card.getHeight();

    // The close button is a square in the card's top right corner, sized from the card's width
    // alone. At a card width of 450 its side is 49.
    const auto closeSide = juce::jmax (0, (int) (0.11f * (float) cw));
    closeButton->setBounds (card.getRight() - closeSide, card.getY(), closeSide, closeSide);

    const auto margin = (int) (0.06f * (float) cw);
    // The margins are taken off on both sides before the division: a card 450 wide has margins of
    // 27 and three columns of 132. The clamp keeps the width from going negative.
    const auto column = juce::jmax (0, cw - 2 * margin) / 3;
    // At a card height of 196 the buttons are 83 high and the rows start 34 and 100 pixels down,
    // so the first row reaches 17 pixels into the second.
    const auto buttonHeight = juce::jmax (0, (int) (0.425047f * (float) ch));

    // The rows overlap; the icons, inset by 30 % of the height, do not.
    const int rows[] = {card.getY() + (int) (0.173645f * (float) ch), card.getY() + (int) (0.514766f * (float) ch)};
    const auto sounds = soundButtons();
    juce::Button* const grid[] = {sounds[0], sounds[1], sounds[2], sounds[3], sounds[4], noSoundButton.get()};

    // Fills the grid row by row: i % 3 is the column and i / 3 the row. The no-sound button, i =
    // 5, lands in column 2 of row 1, the bottom right.
    for (int i = 0; i < 6; ++i)
        grid[i]->setBounds (card.getX() + margin + (i % 3) * column, rows[i / 3], column, buttonHeight);
}

void ZRSoundSelectorPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto card = cardBounds (getWidth(), getHeight());
    const auto cardF = card.toFloat();

    {
        // The shadow's shape is slightly larger than the card on every side, so it shows around
        // the edge: 6.5 pixels at a panel width of 1000.
        const auto grow = 0.0065f * w;
        juce::Path shadowPath;
        shadowPath.addRoundedRectangle (cardF.getX() - grow, cardF.getY() - grow,
                                        juce::jmax (0.0f, cardF.getWidth() + 2.0f * grow),
                                        juce::jmax (0.0f, cardF.getHeight() + 2.0f * grow), 0.019f * h);

        // The middle of the card, well inside its edge, is left out of the shadow drawing because
        // the card's fill covers it anyway.
        const auto shrink = juce::roundToInt (0.03f * w);
        const juce::Rectangle<int> hidden (card.getX() + shrink, card.getY() + shrink,
                                           juce::jmax (0, card.getWidth() - 2 * shrink),
                                           juce::jmax (0, card.getHeight() - 2 * shrink));

        // Restores the clip at the end of this block. Without it the excluded middle would stay
        // excluded, and the card's fill would have a hole there.
        const juce::Graphics::ScopedSaveState saved (g);
        g.excludeClipRegion (hidden);
        // Set at each paint, so the shadow follows a change of the background colour.
        dropShadow.colour = backgroundColour.withAlpha (dimAlpha);
        dropShadow.drawForPath (g, shadowPath);
    }

    const auto corner = 0.031f * cardF.getHeight();
    juce::Path cardPath;
    cardPath.addRoundedRectangle (cardF, corner);
    // This clip stays on for the rest of the method, so the fill takes the card's rounded shape
    // and neither the outline nor the title can leave the card.
    g.reduceClipRegion (cardPath);
    g.fillAll (backgroundColour);

    // Stroked on the card's edge: the clip keeps the inner half of the line.
    g.setColour (mainColour);
    g.strokePath (cardPath, juce::PathStrokeType (1.0f));

    // The title is centred in a strip along the top of the card, 16.7 % of its height, which ends
    // just above the first row of buttons at about 17.4 %.
    ZRTextFit::draw (g, title, ZRFonts::bold (0.0726171f * cardF.getHeight()),
                     cardF.withHeight (juce::jmax (0.0f, 0.167f * cardF.getHeight())), juce::Justification::centred);
}
