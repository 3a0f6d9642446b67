/*
 * Checks the sample arithmetic that places arpeggiator steps on a loop, called the orbit here:
 * loop length, start of each step, wrapping, speed spread, grid snapping and bar positions. The
 * tests are mostly tables of input and expected result, run through one function each, with a
 * label or the inputs printed on failure. Shared themes are lengths that need more than 32 bits,
 * and unusable input, which has to give 0 or a position inside the loop rather than an undefined
 * conversion.
 */
#include "engine/ZROrbitTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
/** A note-length table entry the way the playhead computes it. */
double noteLength (double bpm, double sampleRate, int loopLengthIndex)
{
    // 240 / bpm is the length of four beats in seconds, and each index step doubles the length,
    // with index 4 as one whole note. At 120 bpm and 44.1 kHz that note is 88200 samples, so index
    // 6 gives 352800 and index 0 gives 5512.5.
    return std::ldexp (240.0 / bpm * sampleRate, loopLengthIndex - 4);
}

//==============================================================================
struct LoopLengthCase
{
    const char* what;
    double noteLengthInSamples;
    juce::int64 expected;
};

TEST (OrbitTiming, LoopLengthsAreWholeSamplesAndUnusableLengthsGiveZero)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    // Fractions are cut off, not rounded: 5512.5 becomes 5512 and 0.999 becomes 0. The last row, 2
    // to the power 54, lies above 2 to the power 53, up to which a double holds every whole
    // number, and is refused with 0.
    const LoopLengthCase cases[] = {
        { "\"4\" at 120 bpm, 44.1 kHz", noteLength (120.0, 44100.0, 6), 352800 },
        { "\"1/16\" at 120 bpm, 44.1 kHz, truncated", noteLength (120.0, 44100.0, 0), 5512 },
        { "\"128\" at 120 bpm, 48 kHz", noteLength (120.0, 48000.0, 11), 12288000 },
        { "\"128\" at the slowest tempo, beyond 32 bits", noteLength (0.1, 44100.0, 11), 13547520000LL },
        { "\"128\" at the slowest tempo at 768 kHz", noteLength (0.1, 768000.0, 11), 235929600000LL },
        { "\"1/16\" at the fastest tempo, 8 kHz", noteLength (999.0, 8000.0, 0), 120 },
        { "exactly one sample", 1.0, 1 },
        { "below one sample", 0.999, 0 },
        { "zero", 0.0, 0 },
        { "negative", -352800.0, 0 },
        { "not a number", nan, 0 },
        { "infinite", inf, 0 },
        { "beyond exact double counting", std::ldexp (1.0, 54), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZROrbitTiming::loopLengthInSamples (c.noteLengthInSamples), c.expected) << c.what;
}

//==============================================================================
struct StartOffsetCase
{
    const char* what;
    juce::int64 loop;
    double freeOffset, globalOffset, divider;
    float evenOffset;
    std::vector<double> expectedFractions; // start of steps 0, 1, ... as a fraction of the loop
};

std::vector<juce::int64> walkStartOffsets (const StartOffsetCase& c)
{
    // The walk carries its position from one step to the next, so next has to be called once per
    // step and in step order.
    ZROrbitTiming::StartOffsets walk (c.loop, c.freeOffset, c.globalOffset, c.divider);
    std::vector<juce::int64> starts;

    for (size_t i = 0; i < c.expectedFractions.size(); ++i)
    {
        // The index counts from 0, so an odd index is the second, fourth, sixth step, the ones the
        // even offset applies to.
        const bool odd = (i % 2) == 1;
        starts.push_back (walk.next (odd ? ZROrbitTiming::evenShiftFor (c.evenOffset, c.loop) : 0.0f));
    }

    return starts;
}

TEST (OrbitTiming, StartOffsetsFollowSpacingGlobalAndEvenOffsets)
{
    constexpr juce::int64 L = 352800; // "4" at 120 bpm and 44.1 kHz
    constexpr juce::int64 longest = 13547520000LL; // "128" at 0.1 bpm and 44.1 kHz

    // Steps are placed backwards from the loop's start by free offset + 1 / divider. With 0.1 and
    // 16 that is 0.1625 of the loop, so step 1 lands on 0.8375 and step 2 on 0.675. The even
    // offset moves only the step it is given for and does not add up: with 0.5, step 1 goes from
    // 15/16 to 7/16 while step 2 stays on 14/16.
    const StartOffsetCase cases[] = {
        { "defaults: one sixteenth apart", L, 0.0, 0.0, 16.0, 0.0f, { 0.0, 15.0 / 16, 14.0 / 16, 13.0 / 16, 12.0 / 16, 11.0 / 16 } },
        { "even offset 0.5 moves odd steps only", L, 0.0, 0.0, 16.0, 0.5f, { 0.0, 7.0 / 16, 14.0 / 16, 5.0 / 16, 12.0 / 16, 3.0 / 16 } },
        { "global offset 0.25 moves every step back", L, 0.0, 0.25, 16.0, 0.0f, { 12.0 / 16, 11.0 / 16, 10.0 / 16 } },
        { "free offset 0.1 widens the spacing", L, 0.1, 0.0, 16.0, 0.0f, { 0.0, 0.8375, 0.675 } },
        { "divider 1 stacks every step", L, 0.0, 0.0, 1.0, 0.0f, { 0.0, 0.0, 0.0, 0.0 } },
        { "spacing beyond the loop still lands on the orbit", L, 1.0, 0.0, 1.0, 0.0f, { 0.0, 0.0, 0.0 } },
        { "loop beyond 32 bits", longest, 0.0, 0.25, 16.0, 0.5f, { 12.0 / 16, 3.0 / 16, 10.0 / 16, 1.0 / 16 } },
    };

    for (const auto& c : cases)
    {
        const auto starts = walkStartOffsets (c);

        for (size_t i = 0; i < starts.size(); ++i)
        {
            // The expected fractions give whole samples for these loops, such as 352800 / 16 =
            // 22050, so the rounding only removes floating-point error from the expected value and
            // hides no difference in the result.
            EXPECT_EQ (starts[i], (juce::int64) std::llround (c.expectedFractions[i] * (double) c.loop)) << c.what << ", step " << i;
            EXPECT_GE (starts[i], 0) << c.what;
            EXPECT_LT (starts[i], c.loop) << c.what;
        }
    }
}

TEST (OrbitTiming, OffsetsFarOutsideTheirRangeStillLandOnTheOrbit)
{
    // Only the range is checked, since at these sizes a double has few or no digits left for the
    // exact position. The negative values matter because a plain remainder would keep their sign
    // and leave the orbit.
    const double offsets[] = { -1.0e12, -3.5, 1.0e15, 123456.789 };

    for (const auto free : offsets)
        for (const auto global : offsets)
        {
            ZROrbitTiming::StartOffsets walk (5512, free, global, 1024.0);

            for (int i = 0; i < 82; ++i)
            {
                const auto start = walk.next (i % 2 == 1 ? 1.0e9f : 0.0f);
                EXPECT_GE (start, 0);
                EXPECT_LT (start, 5512);
            }
        }
}

//==============================================================================
struct WrapCase
{
    double position;
    juce::int64 loop;
    juce::int64 expected;
};

TEST (OrbitTiming, PositionsWrapOntoTheOrbitTruncatingTowardZero)
{
    // The fraction is cut off before the wrap, so -10.7 becomes -10 and lands on 0, while -11.0
    // becomes -11 and lands on 9. Values that are not finite, and a loop of 0, give 0 instead of a
    // remainder by zero.
    const WrapCase cases[] = {
        { 0.0, 10, 0 },
        { 9.99, 10, 9 },
        { 10.0, 10, 0 },
        { -1.0, 10, 9 },
        { -0.5, 10, 0 }, // truncated to 0 before wrapping
        { -10.7, 10, 0 },
        { -11.0, 10, 9 },
        { 5.0e12 + 3.0, 7, (juce::int64) (5000000000003LL % 7) },
        { 3.0e9, 13547520000LL, 3000000000LL },
        { std::numeric_limits<double>::quiet_NaN(), 10, 0 },
        { std::numeric_limits<double>::infinity(), 10, 0 },
        { 5.0, 0, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZROrbitTiming::wrapOntoOrbit (c.position, c.loop), c.expected) << c.position << " on " << c.loop;
}

//==============================================================================
struct SpeedCase
{
    float speedOffset;
    int steps;
    float expectedIncrement;
};

TEST (OrbitTiming, SpeedSpreadSlowsOrSpeedsUpLaterSteps)
{
    // The two directions are scaled differently: a positive offset by 0.98 and a negative one by
    // 2, divided by the number of steps. Offset 1 over 16 steps gives -0.98 / 16 = -0.06125, and
    // offset -1 gives 2 / 16 = 0.125. Zero steps give 0 rather than a division by zero.
    const SpeedCase cases[] = {
        { 0.0f, 16, 0.0f },
        { 1.0f, 16, -0.06125f },
        { -1.0f, 16, 0.125f },
        { 0.5f, 10, -0.049f },
        { -0.5f, 1, 1.0f },
        { 1.0f, 0, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (ZROrbitTiming::speedFactorIncrement (c.speedOffset, c.steps), c.expectedIncrement, 1.0e-6f)
            << c.speedOffset << " over " << c.steps;
}

//==============================================================================
struct SnapCase
{
    double value;
    int grid;
    double expected;
};

TEST (OrbitTiming, GridSnappingRoundsHalvesAwayFromZero)
{
    // The value is multiplied by the grid, rounded and divided again: 0.1 x 64 = 6.4 becomes 6,
    // and 6 / 64 = 0.09375. The rows with 0.5 / 64 sit exactly on a half and pin the direction of
    // rounding for both signs.
    const SnapCase cases[] = {
        { 0.1, 64, 0.09375 },
        { 0.095, 64, 0.09375 },
        { 0.5 / 64.0, 64, 1.0 / 64.0 },
        { -0.5 / 64.0, 64, -1.0 / 64.0 },
        { 0.3, 1, 0.0 },
        { 0.5, 1, 1.0 },
        { 0.75, 4, 0.75 },
        { 0.2, 0, 0.0 }, // a grid below 1 is taken as 1
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (ZROrbitTiming::snapToGrid (c.value, c.grid), c.expected) << c.value << " on " << c.grid;
}

//==============================================================================
TEST (OrbitTiming, BarPositionsAreEighthsOfTheLoopWithoutOverflow)
{
    struct Case
    {
        int bar;
        juce::int64 loop;
        juce::int64 expected;
    };

    // The position is bar x loop / 8, with bars counted from 0: 3 x 5512 / 8 = 2067. The product
    // has to be formed in 64 bits.
    const Case cases[] = {
        { 0, 352800, 0 },
        { 1, 352800, 44100 },
        { 7, 352800, 308700 },
        { 3, 5512, 2067 },
        { 7, 13547520000LL, 11854080000LL },
        { 7, 400000000, 350000000 }, // 7 x 400000000 does not fit 32 bits
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZROrbitTiming::barPosition (c.bar, c.loop), c.expected) << c.bar << " on " << c.loop;
}

} // namespace
