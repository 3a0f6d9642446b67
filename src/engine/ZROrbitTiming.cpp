#include "ZROrbitTiming.h"

#include <cmath>

//==============================================================================
juce::int64 ZROrbitTiming::loopLengthInSamples (double noteLengthInSamples) noexcept
{
    // Written so that a NaN fails the test too.
    if (! (noteLengthInSamples >= 1.0 && noteLengthInSamples <= (double) maxLoopLengthInSamples))
        return 0;

    return (juce::int64) noteLengthInSamples;
}

//==============================================================================
ZROrbitTiming::StartOffsets::StartOffsets (juce::int64 loopLength, double freeOffset, double globalOffset, double divider) noexcept
    : loop (juce::jmax ((juce::int64) 1, loopLength))
{
    const auto length = (double) loop;
    spacing = freeOffset * length + length / divider;
    base = (1.0 - globalOffset) * length;
}

juce::int64 ZROrbitTiming::StartOffsets::next (float evenShift) noexcept
{
    const auto start = wrapOntoOrbit ((base + accumulated) + (double) evenShift, loop);

    // One loop at most is added back, so with a spacing longer than the loop the
    // distance keeps falling; wrapping the next step's position makes up for it.
    accumulated -= spacing;

    if (accumulated < 0.0)
        accumulated += (double) loop;

    return start;
}

float ZROrbitTiming::evenShiftFor (float evenOffset, juce::int64 loopLength) noexcept
{
    return evenOffset * (float) loopLength;
}

juce::int64 ZROrbitTiming::wrapOntoOrbit (double position, juce::int64 loopLength) noexcept
{
    if (loopLength < 1 || ! std::isfinite (position))
        return 0;

    // fmod is exact, and every whole number below 2^53 is a double, so this works
    // for positions far outside the 32-bit range without converting them first.
    const auto length = (double) loopLength;
    auto remainder = std::fmod (std::trunc (position), length);

    if (remainder < 0.0)
        remainder += length;

    return juce::jlimit ((juce::int64) 0, loopLength - 1, (juce::int64) remainder);
}

//==============================================================================
float ZROrbitTiming::speedFactorIncrement (float speedOffset, int numSteps) noexcept
{
    if (numSteps < 1)
        return 0.0f;

    // (s + 1) x 0.49 - 0.49 rather than 0.49 x s: the single-precision result is
    // part of how existing patterns sound.
    const float spread = speedOffset > 0.0f ? (speedOffset + 1.0f) * 0.49f - 0.49f
                                            : speedOffset;
    const float magnitude = std::abs (spread);
    const float increment = (magnitude + magnitude) / (float) numSteps;

    return speedOffset > 0.0f ? -increment : increment;
}

//==============================================================================
double ZROrbitTiming::snapToGrid (double value, int gridSize) noexcept
{
    // Divided by the unit rather than multiplied by the grid size: the two can
    // differ in the last bit, and a snapped value must compare equal with the one
    // snapped and stored before, or every re-snap would announce a change.
    const double unit = 1.0 / (double) juce::jmax (1, gridSize);
    return std::round (value / unit) * unit;
}

//==============================================================================
juce::int64 ZROrbitTiming::barPosition (int barIndex, juce::int64 loopLength) noexcept
{
    return ((juce::int64) barIndex * loopLength) / 8;
}
