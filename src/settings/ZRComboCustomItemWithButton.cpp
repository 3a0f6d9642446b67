/*
 * Splits one drop-down item into a toggle at the left and a text that lets presses through to the
 * item itself. A press on the text therefore arrives in mouseDown, while one on the toggle stays
 * with the toggle. The colour setters pass a changed colour on to the children and then repaint.
 */
#include "settings/ZRComboCustomItemWithButton.h"

#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"

ZRComboCustomItemWithButton::ZRComboCustomItemWithButton (const juce::String& iconName, const juce::String& itemText,
                                                          int identifier)
    : backgroundColour (ZRColours::background)
    , mainColour (ZRColours::mainColour)
    , imageName (iconName)
    , text (itemText)
    , itemId (identifier)
{
    labelLook.fontHeightPercent = 50.0f;
    labelLook.mainColour = mainColour;
    labelLook.setColour (juce::Label::textColourId, mainColour);

    includeToggle = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    includeToggle->setClickingTogglesState (true);
    includeToggle->setComponentID (ZRParametersIDs::includeItemWhenRandom);
    includeToggle->setTooltip (ZRToolTips::getToolTipFor (ZRParametersIDs::includeItemWhenRandom));
    includeToggle->iconInsetPercent = 24.0f;
    addAndMakeVisible (*includeToggle);

    label = std::make_unique<juce::Label> (juce::String(), juce::String());
    label->setText (text, juce::dontSendNotification);
    label->setInterceptsMouseClicks (false, false);
    label->setLookAndFeel (&labelLook);
    label->setJustificationType (juce::Justification::centred);
    label->setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (*label);
}

ZRComboCustomItemWithButton::~ZRComboCustomItemWithButton()
{
    // Detached while both still exist, since labelLook must not be destroyed with a label
    // referring to it.
    label->setLookAndFeel (nullptr);
}

void ZRComboCustomItemWithButton::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    label->setAlpha (selected ? 1.0f : 0.5f);
}

void ZRComboCustomItemWithButton::setMainColour (juce::Colour colour)
{
    if (colour == mainColour)
        return;

    mainColour = colour;
    includeToggle->setMainColour (colour);
    // 0x80 of 0xFF is about half opacity, so the off state is a dimmed form of the same colour.
    includeToggle->setOffColour (colour.withAlpha ((juce::uint8) 0x80));
    labelLook.mainColour = colour;
    labelLook.setColour (juce::Label::textColourId, colour);
    label->setColour (juce::Label::textColourId, colour);
    repaint();
}

void ZRComboCustomItemWithButton::setBackgroundColour (juce::Colour colour)
{
    if (colour == backgroundColour)
        return;

    backgroundColour = colour;

    if (includeToggle->backgroundColour != colour)
        includeToggle->setBackgroundColour (colour);

    repaint();
}

//==============================================================================
void ZRComboCustomItemWithButton::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void ZRComboCustomItemWithButton::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void ZRComboCustomItemWithButton::mouseDown (const juce::MouseEvent&)
{
    // Reported before the menus are dismissed, so the identifier is passed on while the menu
    // holding this item is still open.
    if (onItemSelected)
        onItemSelected (itemId);

    juce::PopupMenu::dismissAllActiveMenus();
}

void ZRComboCustomItemWithButton::paint (juce::Graphics& g)
{
    // 0x1A of 0xFF tints the item with about a tenth of the main colour.
    if (hover)
        g.fillAll (mainColour.withAlpha ((juce::uint8) 0x1A));
}

void ZRComboCustomItemWithButton::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The toggle is a square as long as the item is wider than high: 100 by 20 gives a 20 by 20
    // toggle and 80 for the text. At 15 by 20 the toggle takes all 15 and the text gets no width.
    const auto s = juce::jmin (w, h);

    includeToggle->setBounds (0, 0, s, h);
    label->setBounds (s, 0, w - s, h);
}
