/*
 * Paints in layers, back to front: glow, disc, ring, then dot. The sizes derive from the button's
 * height, so extra width stretches the shapes sideways. The glow must come before the clip to the
 * disc, which would cut it off.
 */
#include "look/ZRCircleButtonLAF.h"

#include "look/ZRLookDrawing.h"

using ZRLookDrawing::nonNegative;

ZRCircleButtonLAF::ZRCircleButtonLAF() = default;

ZRCircleButtonLAF::~ZRCircleButtonLAF() = default;

void ZRCircleButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const juce::Graphics::ScopedSaveState state (g);

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto overOrDown = button.getState() != juce::Button::buttonNormal;

    if (overOrDown)
    {
        const juce::Rectangle<float> r (0.1f * h, 0.1f * h, nonNegative (w - 0.2f * h), nonNegative (h - 0.2f * h));

        // The gradient fades towards the corner of r, beyond the ellipse's edge, so the glow is
        // still faintly visible where the ellipse ends.
        g.setGradientFill (juce::ColourGradient (mainColour.withAlpha ((juce::uint8) 0x1a), r.getCentre(),
                                                 juce::Colours::transparentBlack, r.getBottomLeft(),
                                                 true));

        // Laid on twice, for a stronger glow.
        juce::Path glow;
        glow.addEllipse (r);
        g.fillPath (glow);
        g.fillEllipse (r);
    }

    // For a 20 by 20 button, s is 7 and the disc 6 across; a width of 40 gives a pill 26 by 6.
    const auto s = 0.35f * h;
    const juce::Rectangle<float> c (s, s, nonNegative (w - 2.0f * s), nonNegative (h - 2.0f * s));
    ZRLookDrawing::clipToRoundedRectangle (g, c, 0.5f * c.getHeight());

    g.setColour (backgroundColour);
    g.fillAll();

    // Half of the stroke falls outside the clip, leaving a one-pixel ring.
    g.setColour (mainColour);
    g.drawEllipse (c, 2.0f);

    const auto dot = c.reduced (0.11f * h);

    if (overOrDown)
    {
        g.setColour (mainColour.withAlpha ((juce::uint8) 0x80));
        g.fillEllipse (dot);
    }

    // Drawn last, so the full-strength dot covers the half-strength one.
    if (button.getToggleState())
    {
        g.setColour (mainColour);
        g.fillEllipse (dot);
    }
}
