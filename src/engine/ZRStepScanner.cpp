#include "ZRStepScanner.h"

#include "ZROrbitTiming.h"

#include <cmath>

namespace
{
/** value modulo period (1 or more), brought into 0 .. period - 1. */
juce::int64 wrap (juce::int64 value, juce::int64 period) noexcept
{
    // The usual case, positions within 32 bits, costs a 32-bit division.
    if (value >= 0 && value <= 0xffffffffLL && period <= 0xffffffffLL)
        return (juce::int64) ((juce::uint32) value % (juce::uint32) period);

    const auto remainder = value % period;
    return remainder < 0 ? remainder + period : remainder;
}

/** The counter's low 32 bits as a signed number. */
juce::int32 low32 (juce::int64 counter) noexcept
{
    return (juce::int32) (juce::uint32) (juce::uint64) counter;
}
} // namespace

//==============================================================================
void ZRStepScanner::beginBlock (const Block& block) noexcept
{
    numStepsInUse = juce::jlimit (0, maxSteps, block.numStepsInUse);
    loopLength = block.loopLength;
    exactSpeed = block.exactSpeed;
    bars = block.bars;
    scanned = false;

    mergeBarRanges();

    for (int i = 0; i < numStepsInUse; ++i)
    {
        const auto index = (size_t) i;
        auto& step = *steps[index];
        auto stepPeriod = step.loopPeriod.load (std::memory_order_relaxed);

        // Keep the orbit equal to the loop; the lock is taken only when the loop
        // length changed and the offsets have not been laid out anew yet.
        if (stepPeriod != loopLength)
        {
            const juce::ScopedLock sl (step.lock);
            stepPeriod = step.loopPeriod.load();

            if (stepPeriod != loopLength && stepPeriod != step.previousLoopPeriod.load())
            {
                step.previousLoopPeriod = stepPeriod;
                step.loopPeriod = loopLength;
                stepPeriod = loopLength;
            }
        }

        period[index] = stepPeriod;
        start[index] = step.startOffset.load (std::memory_order_relaxed);
        factor[index] = step.speedFactor.load (std::memory_order_relaxed);
        startAsFloat[index] = (float) start[index];
        backwards[index] = step.invertDirection.load (std::memory_order_relaxed);
        triggered[index] = step.hasTriggered.load (std::memory_order_relaxed);

        // The values may have changed since the last block: look at every step at
        // the first sample.
        nextCheck[index] = scans;
    }

    earliestCheck = scans;
}

void ZRStepScanner::endBlock() noexcept
{
    if (!scanned)
        return;

    for (int i = 0; i < numStepsInUse; ++i)
        if (period[(size_t) i] >= 1)
            steps[(size_t) i]->position.store (positionAt (i, lastCounter), std::memory_order_relaxed);
}

void ZRStepScanner::mergeBarRanges() noexcept
{
    numRuns = 0;

    if (loopLength < 1)
        return;

    // Only positions on the orbit exist: a range is cut to it.
    for (int j = 0; j < bars.count; ++j)
    {
        const auto first = juce::jmax ((juce::int64) 0, bars.from[(size_t) j]);
        const auto last = juce::jmin (loopLength - 1, bars.to[(size_t) j]);

        if (first > last)
            continue;

        // Insertion in rising order of the first position.
        auto k = numRuns++;

        for (; k > 0 && runFirst[(size_t) k - 1] > first; --k)
        {
            runFirst[(size_t) k] = runFirst[(size_t) k - 1];
            runLast[(size_t) k] = runLast[(size_t) k - 1];
        }

        runFirst[(size_t) k] = first;
        runLast[(size_t) k] = last;
    }

    // Ranges that overlap or touch make one.
    int merged = 0;

    for (int k = 0; k < numRuns; ++k)
    {
        if (merged > 0 && runFirst[(size_t) k] <= runLast[(size_t) merged - 1] + 1)
        {
            runLast[(size_t) merged - 1] = juce::jmax (runLast[(size_t) merged - 1], runLast[(size_t) k]);
            continue;
        }

        runFirst[(size_t) merged] = runFirst[(size_t) k];
        runLast[(size_t) merged] = runLast[(size_t) k];
        ++merged;
    }

    numRuns = merged;
}

//==============================================================================
juce::int64 ZRStepScanner::positionAt (int i, juce::int64 counter) const noexcept
{
    const auto index = (size_t) i;
    const auto orbit = period[index];

    if (orbit < 1)
        return 0;

    if (exactSpeed)
    {
        const auto travelled = backwards[index] ? -counter : counter;

        if (factor[index] == 1.0f)
            return wrap (travelled + start[index], orbit);

        return ZROrbitTiming::wrapOntoOrbit ((double) travelled * (double) factor[index] + (double) start[index], orbit);
    }

    juce::int64 x = 0;
    return unwrappedSinglePrecision (i, counter, x) ? wrap (x, orbit) : 0;
}

bool ZRStepScanner::unwrappedSinglePrecision (int i, juce::int64 counter, juce::int64& result) const noexcept
{
    const auto index = (size_t) i;

    // Negating the float is the same as converting the negated count: rounding is
    // symmetric.
    const auto travelled = (float) low32 (counter);
    const auto x = (backwards[index] ? -travelled : travelled) * factor[index] + startAsFloat[index];

    if (!(std::abs (x) < 9.0e18f))
        return false;

    result = (juce::int64) x;
    return true;
}

bool ZRStepScanner::isOnBar (juce::int64 p) const noexcept
{
    for (int k = 0; k < numRuns; ++k)
        if (p >= runFirst[(size_t) k] && p <= runLast[(size_t) k])
            return true;

    return false;
}

int ZRStepScanner::findBar (juce::int64 p, juce::int64 orbit) const noexcept
{
    // Tried in order: where two ranges overlap, the bar listed first wins.
    for (int j = 0; j < bars.count; ++j)
    {
        const auto index = (size_t) j;
        auto from = bars.from[index], to = bars.to[index];

        // An orbit that is not the loop's (its period has not caught up yet) has its
        // bars in other places.
        if (orbit != loopLength)
        {
            const auto bar = bars.bar[index];
            const auto place = ZROrbitTiming::barPosition (bar, orbit);
            from = exactSpeed ? place : (bar == 0 ? 0 : place - barWindow);
            to = exactSpeed ? place : place + barWindow - 1;
        }

        if (p >= from && p <= to)
            return bars.bar[index];
    }

    return -1;
}

//==============================================================================
juce::int64 ZRStepScanner::samplesUnchanged (int i, juce::int64 counter, juce::int64 p, bool on) const noexcept
{
    const auto index = (size_t) i;

    if (period[index] < 1)
        return never;

    // An orbit that has not caught up with the loop is looked at every sample.
    if (period[index] != loopLength)
        return 0;

    if (exactSpeed)
    {
        // At speed 1 on a counter that runs round the loop, the step moves exactly
        // one place per sample, wrapping round the orbit with the counter.
        if (factor[index] != 1.0f || counter < 0 || counter >= loopLength)
            return 0;

        const auto d = distanceToChange (p, backwards[index] ? -1 : 1, on);
        return d >= never ? never : d - 1;
    }

    const auto f = factor[index];
    juce::int64 x0 = 0;

    if (!unwrappedSinglePrecision (i, counter, x0))
        return 0;

    if (f == 0.0f)
        return never;

    // The position only ever moves one way: up with the counter for a positive
    // factor, down for a negative one, the other way round for a step that travels
    // backwards.
    const auto direction = (f > 0.0f) != backwards[index] ? 1 : -1;
    const auto d = distanceToChange (p, direction, on);

    if (d >= never)
        return never;

    // A guess from the speed, proved (or halved until it can be) by one exact
    // evaluation at its far end: the positions in between lie between the two ends.
    // The counter's low 32 bits must not wrap on the way.
    const auto toWrap = (juce::int64) std::numeric_limits<juce::int32>::max() - low32 (counter);
    auto j = (juce::int64) juce::jmin ((double) ((juce::int64) 1 << 30), (double) (d - 1) / (double) std::abs (f));
    j = juce::jmin (j, toWrap, (juce::int64) 1 << 30);

    for (; j > 0; j /= 2)
    {
        juce::int64 x1 = 0;

        if (unwrappedSinglePrecision (i, counter + j, x1))
        {
            const auto moved = direction > 0 ? x1 - x0 : x0 - x1;

            if (moved >= 0 && moved < d)
                return j;
        }
    }

    return 0;
}

juce::int64 ZRStepScanner::distanceToChange (juce::int64 p, int direction, bool on) const noexcept
{
    if (numRuns == 0 || (numRuns == 1 && runFirst[0] == 0 && runLast[0] == loopLength - 1))
        return never;

    const auto last = (size_t) numRuns - 1;

    // The range that holds p, or the last one before it.
    int m = -1;

    for (int k = 0; k < numRuns && runFirst[(size_t) k] <= p; ++k)
        m = k;

    if (direction > 0)
    {
        // A range that goes on across the loop's end is simply looked at again there.
        if (on)
            return runLast[(size_t) m] - p + 1;

        if (m + 1 < numRuns)
            return runFirst[(size_t) m + 1] - p;

        return loopLength - p + runFirst[0];
    }

    if (on)
        return p - runFirst[(size_t) m] + 1;

    if (m >= 0)
        return p - runLast[(size_t) m];

    return p + loopLength - runLast[last];
}
