#include "look/ZRRandomLook.h"

#include <cmath>

namespace
{
/** (max - min) / max of the channels; 0 for black. */
float saturationOf (juce::Colour colour) noexcept
{
    const auto hi = juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue());
    const auto lo = juce::jmin (colour.getRed(), colour.getGreen(), colour.getBlue());
    return hi == 0 ? 0.0f : (float) (hi - lo) / (float) hi;
}
} // namespace

juce::Colour ZRRandomLook::derivedColour (juce::Colour base, float finalRotation)
{
    auto c = base.withRotatedHue (0.5f);

    if (saturationOf (c) < 0.5f)
        c = c.withSaturation (0.5f);

    // Judged by the base's perceived brightness, not the complement's: halfway
    // to black on a bright background, halfway to white on a dark one.
    const auto r = base.getRed() / 255.0;
    const auto g = base.getGreen() / 255.0;
    const auto b = base.getBlue() / 255.0;
    const auto darken = std::sqrt (0.241 * r * r + 0.691 * g * g + 0.068 * b * b) > 0.5;

    const auto move = [darken] (juce::uint8 x)
    {
        return (juce::uint8) (darken ? (int) (x * 0.5) : (int) (255.0 - (255 - x) * 0.5));
    };

    c = juce::Colour (move (c.getRed()), move (c.getGreen()), move (c.getBlue()), c.getAlpha());

    // Through hue, saturation and brightness even for a rotation of 0, which
    // rounds the channels as the other two destinations are rounded.
    return c.withRotatedHue (finalRotation);
}

ZRRandomLook::Colours ZRRandomLook::make (juce::Colour base, const Colours& current, const Permissions& permissions)
{
    auto look = current;

    if (permissions[backgroundDestination])
        look[backgroundDestination] = base;

    const float rotations[numDestinationsColours] = { 0.0f, 0.0f, 0.1f, 0.2f };

    for (auto d : { mainDestination, centerNotesDestination, outerNotesDestination })
        if (permissions[d])
            look[d] = derivedColour (base, rotations[d]);

    return look;
}

juce::Colour ZRRandomLook::drawBaseColour()
{
    const auto channel = []
    { return (juce::uint8) juce::Random().nextInt (256); };

    // Drawn in this order: red, green, blue.
    const auto red = channel();
    const auto green = channel();
    const auto blue = channel();
    return juce::Colour (red, green, blue);
}
