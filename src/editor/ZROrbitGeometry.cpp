#include "ZROrbitGeometry.h"

#include <cmath>

ZROrbitGeometry::ZROrbitGeometry (int w, int h, int steps) noexcept
    : width (w), height (h), numSteps (steps)
{
    margin = 0.05f * (float) w;
    orbit = { margin, margin, juce::jmax (0.0f, (float) w - 2.0f * margin), juce::jmax (0.0f, (float) h - 2.0f * margin) };
    centre = orbit.getCentre();
    radius = orbit.getWidth() / 2.0f;
    stepSize = steps > 0 ? juce::jmax (0.0f, radius / (float) steps * 0.5f) : 0.0f;
    innerRadius = (float) juce::roundToInt (0.035f * (float) h);
    outerRadius = 0.53f * orbit.getHeight() - stepSize / 2.0f;
}

float ZROrbitGeometry::stepRadius (int i) const noexcept
{
    // With a single step there is no spread to share out: it runs on the innermost orbit.
    const auto fraction = numSteps > 1 ? (float) i / (float) (numSteps - 1) : 0.0f;
    return innerRadius + 0.9f * fraction * (outerRadius - innerRadius);
}

juce::Point<float> ZROrbitGeometry::pointAt (double r, double phase) const noexcept
{
    const auto angle = juce::MathConstants<double>::twoPi * (1.0 - phase);
    return { (float) ((double) centre.x + r * std::cos (angle)),
             (float) ((double) centre.y + r * std::sin (angle)) };
}

juce::Point<float> ZROrbitGeometry::barEnd (int bar) const noexcept
{
    const auto angle = (double) bar * juce::MathConstants<double>::pi / 4.0;
    return { (float) ((double) centre.x + (double) radius * std::cos (angle)),
             (float) ((double) centre.y - (double) radius * std::sin (angle)) };
}

double ZROrbitGeometry::displayPhase (juce::int64 position, juce::int64 period) noexcept
{
    if (period <= 0)
        return 0.0;

    // The note engine keeps position inside the period; a reading taken across a
    // change of the period may not be, and the display only needs the angle.
    const auto phase = (double) position / (double) period;
    return phase - std::floor (phase);
}
