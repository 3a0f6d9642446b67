/*
 * Paints a round number button in two passes over one graphics context: the background pass clips
 * to the ring and paints it, then the text pass sets the number inside that clip, with the toggle
 * state choosing the colours in both.
 */
#include "look/ZRIndexButtonLAF.h"

#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"

ZRIndexButtonLAF::ZRIndexButtonLAF() = default;

ZRIndexButtonLAF::~ZRIndexButtonLAF() = default;

juce::Rectangle<float> ZRIndexButtonLAF::ringArea (float width, float height) noexcept
{
    // A 40 by 30 button gets d = 27, with the ring's corner at 6.5, 1.5.
    const auto d = juce::jmin (0.9f * width, 0.9f * height);
    return { (width - d) * 0.5f, (height - d) * 0.5f, d, d };
}

void ZRIndexButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto ring = ringArea ((float) button.getWidth(), (float) button.getHeight());

    juce::Path circle;
    circle.addEllipse (ring);

    // The clip stays reduced for the number, which is drawn next.
    g.reduceClipRegion (circle);

    if (button.getToggleState())
    {
        g.setColour (mainColour.withAlpha ((juce::uint8) 0xB2));
        g.fillPath (circle);
    }

    // The clip cuts off the outer half of the 2 px stroke, which leaves 1 px inside the ring.
    g.setColour (mainColour);
    g.strokePath (circle, juce::PathStrokeType (2.0f));
}

juce::Font ZRIndexButtonLAF::getTextButtonFont (juce::TextButton& button, int)
{
    return ZRFonts::semiBold (fontPercentage * 0.01f * (float) button.getHeight());
}

void ZRIndexButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (button.getToggleState() ? backgroundColour : mainColour);
    ZRTextFit::draw (g, button.getButtonText(), getTextButtonFont (button, button.getHeight()), button.getLocalBounds(),
                     juce::Justification::centred);
}
