/*
 * Finds the lowest alpha, from a preferred one upwards, at which a text colour contrasts enough
 * with its background. readableOn blends each candidate over the opaque background and hands the
 * result to ratio, which compares luminances built from linearised channels.
 */
#include "look/ZRContrast.h"

#include <cmath>

namespace
{
double linearChannel (juce::uint8 value) noexcept
{
    const auto c = (double) value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
}
} // namespace

double ZRContrast::luminance (juce::Colour colour) noexcept
{
    return 0.2126 * linearChannel (colour.getRed()) + 0.7152 * linearChannel (colour.getGreen())
           + 0.0722 * linearChannel (colour.getBlue());
}

double ZRContrast::ratio (juce::Colour a, juce::Colour b) noexcept
{
    const auto la = luminance (a);
    const auto lb = luminance (b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

juce::Colour ZRContrast::readableOn (juce::Colour background, juce::Colour text, float preferredAlpha, double minimumRatio)
{
    const auto opaqueBackground = background.withAlpha ((juce::uint8) 0xff);
    const auto opaqueText = text.withAlpha ((juce::uint8) 0xff);

    // In whole steps of the alpha byte, as the colour will be drawn.
    for (auto alpha = (int) std::ceil (juce::jlimit (0.0f, 1.0f, preferredAlpha) * 255.0f); alpha < 255; ++alpha)
    {
        const auto candidate = opaqueText.withAlpha ((juce::uint8) alpha);

        if (ratio (opaqueBackground.overlaidWith (candidate), opaqueBackground) >= minimumRatio)
            return candidate;
    }

    // Also reached at once for a preferredAlpha of 1, as the loop then starts at 255.
    return opaqueText;
}
