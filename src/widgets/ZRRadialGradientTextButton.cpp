/*
 * Paints a toggle button in layers: the background, then a clip to the rounded face, then
 * gradient, border and text inside it. While ignoreContextClicks is on, the mouse handlers drop
 * context clicks before juce::Button sees them, so those change neither the pressed nor the toggle
 * state.
 */
#include "widgets/ZRRadialGradientTextButton.h"

#include "look/ZRColours.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

ZRRadialGradientTextButton::ZRRadialGradientTextButton()
    : juce::Button (juce::String())
    , backgroundColour (ZRColours::background)
    , mainColour (ZRColours::mainColour)
{
    // paintButton reads this flag too: an opaque button fills its whole background, another only
    // outlines it.
    setOpaque (true);
    setClickingTogglesState (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ZRRadialGradientTextButton::~ZRRadialGradientTextButton() = default;

void ZRRadialGradientTextButton::mouseDown (const juce::MouseEvent& e)
{
    if (ignoreContextClicks && ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::Button::mouseDown (e);
}

void ZRRadialGradientTextButton::mouseUp (const juce::MouseEvent& e)
{
    if (ignoreContextClicks && ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::Button::mouseUp (e);
}

void ZRRadialGradientTextButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Leaves 2.5 pixels free on each side; below 5 pixels the face shrinks to zero, not to a
    // negative size.
    const auto innerW = juce::jmax (0.0f, w - 5.0f);
    const auto innerH = juce::jmax (0.0f, h - 5.0f);
    const auto corner = cornerPercent / 100.0f * innerH;
    const auto on = getToggleState();

    if (!hideBackground)
    {
        g.setColour (backgroundColour);

        if (isOpaque())
            g.fillAll();
        else
            g.drawRoundedRectangle (0.0f, 0.0f, w, h, corner, 1.0f);
    }

    const juce::Rectangle<float> faceArea (2.5f, 2.5f, innerW, innerH);
    juce::Path face;
    face.addRoundedRectangle (faceArea, corner);
    // Set after the background, which also covers the margin outside the face.
    g.reduceClipRegion (face);

    if (alwaysFilled || on)
    {
        // amount is the background's share of the edge colour: on or pressed
        // buttons glow more.
        const auto amount = on || shouldDrawButtonAsDown ? 0.6f : 0.92f;
        // With 0.92 the edge is 8 percent main colour, with 0.6 it is 40 percent.
        const auto edge = mainColour.interpolatedWith (backgroundColour, amount);

        // The edge colour is reached only at the corners: at 80 by 60 the radius is 50, so the
        // middle of the left side, 40 away, is 80 percent of the way there.
        g.setGradientFill (juce::ColourGradient (backgroundColour, w / 2.0f, h / 2.0f, edge, 0.0f, h, true));
        g.fillPath (face);

        g.setColour (mainColour.interpolatedWith (backgroundColour, 0.45f));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }

    // The text is set inside the face, in at most two lines: a box reaching
    // past the face lets a third line fit the box and lose its top and bottom
    // to the clip.
    const auto textArea = juce::Rectangle<int> (textMarginX, 0, juce::jmax (0, getWidth() - 2 * textMarginX), getHeight())
                              .toFloat()
                              .getIntersection (faceArea);

    // 0xb2 is 178 of 255, about 70 percent opacity.
    g.setColour (on ? mainColour : mainColour.withAlpha ((juce::uint8) 0xb2));
    ZRTextFit::draw (g, getButtonText(), ZRFonts::bold (textHeightPercent / 100.0f * h), textArea,
                     juce::Justification::centred, maxTextLines);
}
