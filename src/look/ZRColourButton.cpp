/*
 * Paints a clickable swatch from left to right as reset area, separator, colour dot and title,
 * each cut from what the previous one left. The reset button is a child with its own mouse
 * handling, so clicks on it do not reach the swatch. Paint and dotArea work out the same dot
 * separately, so a change to the spacing must be made in both.
 */
#include "look/ZRColourButton.h"

#include "look/ZRColours.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"

ZRColourButton::ZRColourButton (const juce::String& title)
    : juce::Button (title)
    , swatchColour (ZRColours::mainColour)
    , resetButton (std::make_unique<ZRButtonWithOneIconCustomColour> ("reset_on"))
{
    setButtonText (title);
    // Opaque promises that paint covers every pixel; the fillAll at the start of paintButton keeps
    // that promise, corners included.
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    resetButton->iconInsetPercent = 23.0f;
    resetButton->setMainColour (ZRColours::mainColour);
    addAndMakeVisible (*resetButton);
}

ZRColourButton::~ZRColourButton() = default;

//==============================================================================
void ZRColourButton::mouseDown (const juce::MouseEvent& e)
{
    // Press and release are both dropped, so the base class sees neither half of a context click
    // and triggers no click for it.
    if (ignoreContextClicks && ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::Button::mouseDown (e);
}

void ZRColourButton::mouseUp (const juce::MouseEvent& e)
{
    if (ignoreContextClicks && ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::Button::mouseUp (e);
}

void ZRColourButton::resized()
{
    resetButton->setBounds (0, 0, juce::jmin (getWidth(), getHeight()), getHeight());
}

//==============================================================================
juce::Rectangle<float> ZRColourButton::dotArea (float width, float height) noexcept
{
    // For 120 by 20, the first three cuts take 22, 1 and 4, so the dot's square starts at x 27.
    // The inset of 3.4 then leaves a dot 13.2 across at x 30.4.
    juce::Rectangle<float> rest (0.0f, 0.0f, width, height);

    rest.removeFromLeft (1.1f * height); // the reset button
    rest.removeFromLeft (1.0f);          // the separator
    rest.removeFromLeft (0.2f * height);

    return rest.removeFromLeft (height).reduced (0.17f * height);
}

void ZRColourButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const juce::Rectangle<float> bounds (0.0f, 0.0f, width, height);

    g.fillAll (ZRColours::background);

    const auto corner = 0.3f * height;
    {
        juce::Path outline;
        outline.addRoundedRectangle (bounds, corner);
        // Must follow the fillAll above, which has to reach the corners; from here on, all drawing
        // stays inside the rounded shape.
        g.reduceClipRegion (outline);
    }

    // Down is tested first because a pressed button is usually highlighted too. The fill's opacity
    // steps from about 5 to 8 to 10 percent.
    const auto fillAlpha = shouldDrawButtonAsDown ? 0x1A : (shouldDrawButtonAsHighlighted ? 0x14 : 0x0D);
    const auto lineAlpha = shouldDrawButtonAsDown ? 0x33 : (shouldDrawButtonAsHighlighted ? 0x26 : 0x1A);
    g.setColour (ZRColours::mainColour.withAlpha ((juce::uint8) fillAlpha));
    g.fillRoundedRectangle (bounds, corner);
    g.setColour (ZRColours::mainColour.withAlpha ((juce::uint8) lineAlpha));
    g.drawRoundedRectangle (bounds, corner, 1.0f);

    auto rest = bounds;
    rest.removeFromLeft (1.1f * height);

    const auto separator = rest.removeFromLeft (1.0f);
    g.setColour (ZRColours::mainColour.withAlpha ((juce::uint8) (shouldDrawButtonAsHighlighted ? 0x66 : 0x4C)));
    g.fillRect (separator.getX(), 0.15f * height, separator.getWidth(), 0.7f * height);

    rest.removeFromLeft (0.2f * height);

    const auto dot = rest.removeFromLeft (height).reduced (0.17f * height);
    // A swatch narrower than its reset button has no room left for the dot.
    if (!dot.isEmpty())
    {
        g.setColour (swatchColour);
        g.fillEllipse (dot);
        g.setColour (ZRColours::mainColour);
        g.drawEllipse (dot, 1.0f);
    }

    rest.removeFromLeft (0.2f * height);

    const auto textAlpha = shouldDrawButtonAsDown ? 0xFF : (shouldDrawButtonAsHighlighted ? 0xCC : 0x99);
    g.setColour (ZRColours::mainColour.withAlpha ((juce::uint8) textAlpha));
    ZRTextFit::draw (g, getButtonText(), ZRFonts::bold (0.45f * height), rest, juce::Justification::centredLeft);
}
