/*
 * Builds and lays out a combo box with buttons over its ends. The constructor creates the
 * children, resized splits the width between them, and paint draws the outline. A colour change
 * goes through setMainColour, which hands it to comboLook and to the buttons.
 */
#include "widgets/ZRLFComboBoxComponent.h"

#include "look/ZRColours.h"
#include "widgets/ZRStepperArrows.h"

ZRLFComboBoxComponent::ZRLFComboBoxComponent (juce::String iconImageName)
    : mainColour (ZRColours::mainColour)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    comboBox = std::make_unique<ComboBoxWithCallback>();

    // The widget draws the face and outline; the look only the text and arrow.
    comboLook.drawsBackground = false;
    comboLook.textHeightPercent = 35;
    comboBox->setLookAndFeel (&comboLook);
    // Added before the buttons, so that they lie above it and get the clicks at its ends.
    addAndMakeVisible (*comboBox);

    if (hasIcon)
    {
        icon = std::make_unique<ZRButtonWithOneIconCustomColour> (iconImageName);
        icon->iconInsetPercent = 31.0f;
        icon->setClickingTogglesState (false);
        addAndMakeVisible (*icon);
    }

    upArrow = ZRStepperArrows::make (true);
    downArrow = ZRStepperArrows::make (false);
    addAndMakeVisible (*upArrow);
    addAndMakeVisible (*downArrow);
}

ZRLFComboBoxComponent::~ZRLFComboBoxComponent()
{
    // comboLook is a member that the box only points to, so it is detached before the members are
    // destroyed.
    comboBox->setLookAndFeel (nullptr);
}

void ZRLFComboBoxComponent::setMainColour (juce::Colour colour)
{
    mainColour = colour;
    comboLook.setMainColour (colour);

    for (auto* button : {hasIcon ? icon.get() : nullptr, downArrow.get(), upArrow.get()})
    {
        if (button == nullptr)
            continue;

        button->setMainColour (colour);
        button->setOffColour (colour.withAlpha ((juce::uint8) 0x80));
    }
}

void ZRLFComboBoxComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto corner = 0.21f * h;

    juce::Path face;
    face.addRoundedRectangle (0.0f, 0.0f, w, h, corner);
    // The stroke is centred on the edge, so the clip keeps its inner half: at height 40, 0.9 of
    // 1.8 pixels.
    g.reduceClipRegion (face);

    g.setColour (comboLook.comboMainColour);
    g.drawRoundedRectangle (0.0f, 0.0f, w, h, corner, 0.045f * h);
}

void ZRLFComboBoxComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    int iconW = 0;

    if (hasIcon && icon != nullptr)
    {
        iconW = juce::jmin (w, h);
        icon->setBounds (0, 0, iconW, h);
    }

    // At 200 by 31 the icon takes 31 and the arrows 31 from x 169; a width of 50 leaves the arrows
    // 19.
    const auto arrowW = juce::jmin (w - iconW, h);
    const auto x = w - arrowW;
    const auto upH = juce::jmin (h, (int) ((float) h * 0.5f));
    upArrow->setBounds (x, 0, arrowW, upH);
    downArrow->setBounds (x, upH, arrowW, h - upH);

    // The box spans the whole face; the icon and arrows lie over its ends.
    comboBox->setBounds (juce::roundToInt ((float) h * comboOffsetPercent / 100.0f), 0, w, h);
}
