/*
 * Compares the step scanner with a slow model that works out every step's position at every sample
 * and tries the bars in order. Each round draws a loop, bars and step values from a seeded
 * generator. For each of its blocks the values go into the real steps, then beginBlock, one scan
 * per sample and endBlock follow, while the model runs on the same counter. Both sides append
 * enter and leave events to their own list, and the lists must match at the end of the round.
 * Stored positions are compared after each endBlock.
 */
#include "engine/ZROrbitTiming.h"
#include "engine/ZRStepScanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
/** What happened to a step at one scanned sample. */
struct ScanEvent
{
    juce::int64 sample;
    int step;
    int bar; // -1: left its bar

    // The sample counts too, so an event that comes one sample early or late is a mismatch.
    bool operator== (const ScanEvent& o) const { return sample == o.sample && step == o.step && bar == o.bar; }
};

std::ostream& operator<< (std::ostream& os, const ScanEvent& e)
{
    return os << "{sample " << e.sample << ", step " << e.step << (e.bar < 0 ? ", left" : ", bar ") << (e.bar < 0 ? "" : std::to_string (e.bar)) << "}";
}

/** One step's orbit values as the engine hands them over. */
struct StepValues
{
    juce::int64 start = 0;
    float factor = 1.0f;
    bool backwards = false;
    juce::int64 stalePeriod = 0; // 0: on the loop's orbit; else an orbit that has not caught up
};

/** The plain definition: every step at every sample, bars tried in order. */
struct Reference
{
    ZRStepScanner::Block block;
    std::vector<StepValues> values;
    std::vector<bool> triggered;

    juce::int64 periodOf (size_t i) const { return values[i].stalePeriod != 0 ? values[i].stalePeriod : block.loopLength; }

    juce::int64 position (size_t i, juce::int64 counter) const
    {
        const auto& v = values[i];
        const auto orbit = periodOf (i);

        if (block.exactSpeed)
        {
            // Whole-number arithmetic keeps speed 1 exact on long loops. With orbit 16, start 3,
            // counter 5 and backwards, t is -5, the remainder of -2 is -2, and adding the orbit
            // gives 14.
            const auto t = v.backwards ? -counter : counter;

            if (v.factor == 1.0f)
            {
                auto r = (t + v.start) % orbit;
                return r < 0 ? r + orbit : r;
            }

            return ZROrbitTiming::wrapOntoOrbit ((double) t * (double) v.factor + (double) v.start, orbit);
        }

        // Only the low 32 bits count, read as a signed number: 2^31 becomes -2147483648, and 2^32
        // + 5 becomes 5.
        auto t = (juce::int64) (juce::int32) (juce::uint32) (juce::uint64) counter;
        t = v.backwards ? -t : t;
        // The float rounding is part of the expected result. Above 2^24 a float cannot hold every
        // whole number, so the same sum in double would give other positions.
        const auto x = (float) t * v.factor + (float) v.start;

        // Converting a float that is not finite or does not fit in 64 bits is undefined, so such
        // values give position 0 before the cast. The limit lies a little below 2^63.
        if (!std::isfinite (x) || std::abs (x) >= 9.0e18f)
            return 0;

        // The cast cuts toward zero, so with orbit 16 an x of -2.5 becomes -2 and then 14, while
        // -0.5 becomes 0.
        auto r = ((juce::int64) x) % orbit;
        return r < 0 ? r + orbit : r;
    }

    int bar (juce::int64 p, juce::int64 orbit) const
    {
        // The first match wins, so where the ranges of two bars overlap, their order in the list
        // decides which one is reported.
        for (int j = 0; j < block.bars.count; ++j)
        {
            const auto b = block.bars.bar[(size_t) j];
            auto from = block.bars.from[(size_t) j], to = block.bars.to[(size_t) j];

            // The block's ranges were laid out for its loop length. A step on another orbit needs
            // them worked out again from the bar number, by the same formula as in makeBars.
            if (orbit != block.loopLength)
            {
                const auto place = ZROrbitTiming::barPosition (b, orbit);
                // Exact speed hits a bar at a single position. Spread speed accepts barWindow
                // positions before the place and barWindow from it on, hence the -1 at the upper
                // end. Bar 0 starts at 0, as a spread position is never negative.
                from = block.exactSpeed ? place : (b == 0 ? 0 : place - ZRStepScanner::barWindow);
                to = block.exactSpeed ? place : place + ZRStepScanner::barWindow - 1;
            }

            if (p >= from && p <= to)
                return b;
        }

        return -1;
    }

    // Reports changes only: a step that goes straight from one bar into another stays triggered
    // and gives no event. Within one sample, events come in step order.
    void scan (juce::int64 sample, juce::int64 counter, std::vector<ScanEvent>& events)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto b = bar (position (i, counter), periodOf (i));

            if (b < 0 && triggered[i])
            {
                triggered[i] = false;
                events.push_back ({sample, (int) i, -1});
            }
            else if (b >= 0 && !triggered[i])
            {
                triggered[i] = true;
                events.push_back ({sample, (int) i, b});
            }
        }
    }
};

// Keeps the order of the active list, which the caller fills from bar 0 upwards. The range formula
// must stay the same as the one in Reference::bar, or steps on a stale orbit would follow other
// rules than the rest.
ZRStepScanner::Bars makeBars (const std::vector<int>& active, juce::int64 loop, bool exact)
{
    ZRStepScanner::Bars bars;

    for (const auto b : active)
    {
        const auto j = (size_t) bars.count++;
        const auto place = ZROrbitTiming::barPosition (b, loop);
        bars.bar[j] = b;
        bars.from[j] = exact ? place : (b == 0 ? 0 : place - ZRStepScanner::barWindow);
        bars.to[j] = exact ? place : place + ZRStepScanner::barWindow - 1;
    }

    return bars;
}
} // namespace

//==============================================================================
TEST (ZRStepScanner, FindsExactlyWhatLookingAtEveryStepAtEverySampleFinds)
{
    // The fixed seed makes every run draw the same cases, so the round number in a failure message
    // is enough to find the case again. An added or removed draw changes all the cases after it.
    juce::Random random (20260101);

    std::array<std::unique_ptr<ZRStep>, ZRStepScanner::maxSteps> steps;

    for (int i = 0; i < ZRStepScanner::maxSteps; ++i)
        steps[(size_t) i] = std::make_unique<ZRStep> (i);

    // The short loops push bars close together. 16777259 lies just above 2^24, where floats start
    // to skip whole numbers, and 3000000017 does not fit in a signed 32-bit integer.
    const juce::int64 loops[] = {1, 2, 7, 8, 15, 16, 90, 199, 720, 1601, 24000, 384000, 16777259, 3000000017LL};

    for (int round = 0; round < 400; ++round)
    {
        ZRStepScanner scanner (steps);
        Reference reference;
        auto& block = reference.block;

        block.loopLength = loops[random.nextInt ((int) std::size (loops))];
        block.exactSpeed = random.nextInt (3) != 0;
        block.numStepsInUse = 1 + random.nextInt (12);

        std::vector<int> active;

        // The list may stay empty, and then neither side may report an event.
        for (int b = 0; b < 8; ++b)
            if (random.nextInt (3) == 0)
                active.push_back (b);

        block.bars = makeBars (active, block.loopLength, block.exactSpeed);

        auto randomValues = [&]
        {
            StepValues v;
            v.start = (juce::int64) (random.nextDouble() * (double) block.loopLength);
            v.backwards = random.nextInt (4) == 0;

            // Exact speed mixes factor 1 with 0.5, so both branches of the model's exact path run.
            // Spread speed draws from -3 to 3, sometimes scaled by 0.001 so that a step stays at
            // one position for many samples, and sometimes 0, which holds it at its start.
            if (block.exactSpeed)
                v.factor = random.nextInt (8) == 0 ? 0.5f : 1.0f;
            else
                v.factor = random.nextInt (10) == 0 ? 0.0f : (random.nextFloat() * 6.0f - 3.0f) * (random.nextInt (4) == 0 ? 0.001f : 1.0f);

            // The period starts at 1, because 0 stands for a step on the loop's own orbit.
            if (random.nextInt (12) == 0)
                v.stalePeriod = 1 + random.nextInt (2000);

            return v;
        };

        reference.values.clear();
        reference.triggered.assign ((size_t) block.numStepsInUse, false);

        for (int i = 0; i < block.numStepsInUse; ++i)
            reference.values.push_back (randomValues());

        // The flags come from the model, so every block starts with both sides in the same state.
        // Steps past numStepsInUse keep whatever an earlier round left in them.
        auto handOver = [&]
        {
            for (int i = 0; i < block.numStepsInUse; ++i)
            {
                auto& step = *steps[(size_t) i];
                const auto& v = reference.values[(size_t) i];
                step.startOffset = v.start;
                step.speedFactor = v.factor;
                step.invertDirection = v.backwards;
                step.hasTriggered = reference.triggered[(size_t) i];

                // An orbit that has not caught up: its period equals its previous one,
                // which the scanner leaves alone.
                step.loopPeriod = v.stalePeriod != 0 ? v.stalePeriod : block.loopLength;
                // Zero differs from every loop length drawn here, so a step on the loop's orbit is
                // not taken for a stale one.
                step.previousLoopPeriod = v.stalePeriod != 0 ? v.stalePeriod : 0;
            }
        };

        // The counter: anywhere for spread speeds (also just below 2^31, where its
        // low 32 bits turn negative), on the loop or just past it at speed 1.
        juce::int64 counter = 0;

        // One exact round in ten starts a whole loop too far and drops to 0 after its first
        // sample. In spread rounds the added multiples of 2^32 check that the higher bits have no
        // effect.
        if (block.exactSpeed)
            counter = (juce::int64) (random.nextDouble() * (double) block.loopLength) + (random.nextInt (10) == 0 ? block.loopLength : 0);
        else
            counter = random.nextBool() ? random.nextInt (100000) : (((juce::int64) 1 << 31) - random.nextInt (3000)) + ((juce::int64) random.nextInt (3) << 32);

        std::vector<ScanEvent> expected, got;
        // Runs on across the blocks while the counter may wrap, so each event keeps its own place
        // in time.
        juce::int64 sample = 0;

        // A step laid out anew keeps its triggered flag. If its new position is off the bars, the
        // leave event is due at the first sample of the next block.
        for (int blockIndex = 0; blockIndex < 6; ++blockIndex)
        {
            // Between blocks a step may be laid out anew.
            if (blockIndex > 0 && random.nextBool())
                reference.values[(size_t) random.nextInt (block.numStepsInUse)] = randomValues();

            handOver();
            scanner.beginBlock (block);

            const auto length = 1 + random.nextInt (1500);
            juce::int64 last = counter;

            for (int s = 0; s < length; ++s, ++sample)
            {
                // Keeps the counter of the sample just scanned, because the counter has already
                // moved on when the stored positions are checked.
                last = counter;
                reference.scan (sample, counter, expected);
                // The callbacks update hasTriggered at once, as the model does with its own flags,
                // so the next sample sees the new state.
                scanner.scan (
                    counter,
                    [&] (int step, int bar)
                    { got.push_back ({ sample, step, bar }); steps[(size_t) step]->hasTriggered = true; },
                    [&] (int step)
                    { got.push_back ({ sample, step, -1 }); steps[(size_t) step]->hasTriggered = false; });

                if (block.exactSpeed)
                    counter = counter + 1 < block.loopLength ? counter + 1 : 0;
                else
                    ++counter;
            }

            scanner.endBlock();

            // Positions are stored once, at the block's last sample.
            for (int i = 0; i < block.numStepsInUse; ++i)
                ASSERT_EQ (steps[(size_t) i]->position.load(), reference.position ((size_t) i, last)) << "round " << round << " step " << i;
        }

        std::ostringstream setup;
        setup << "round " << round << ": loop " << block.loopLength << (block.exactSpeed ? " exact" : " spread") << ", " << block.numStepsInUse << " steps, " << active.size() << " bars";

        // Equal sizes are required first, which keeps got[k] in range in the loop below.
        ASSERT_EQ (got.size(), expected.size()) << setup.str();

        for (size_t k = 0; k < expected.size(); ++k)
            ASSERT_EQ (got[k], expected[k]) << setup.str() << ", event " << k;
    }
}
