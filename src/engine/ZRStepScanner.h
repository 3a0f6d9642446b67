#pragma once

#include <JuceHeader.h>

#include <array>
#include <limits>
#include <memory>

#include "ZRStep.h"

//==============================================================================
/**
    Moves the steps in use along their orbits, one sample at a time, and finds
    the steps that meet a trigger bar or leave one.

    Where a step stands after the loop counter has reached c:
    - while the speed offset is exactly 0, every step moves one sample per sample
      and its position is c (negated for a step that travels backwards) plus its
      start, in whole samples, wrapped onto its orbit: no bar is ever skipped,
      however long the loop;
    - otherwise the counter's low 32 bits, as a signed number (negated for a step
      that travels backwards), times the step's speed factor plus its start, in
      single precision, truncated toward zero and wrapped onto the orbit. The
      truncation goes through 64 bits, so a position beyond the 32-bit range still
      lands on the orbit.

    A step stands on a bar when its position lies in one of the bars' ranges; it
    fires when it comes to stand on a bar, and leaves when it no longer does.

    This is the innermost loop of the note engine: done naively it visits every
    step in use at every sample. Instead, whenever the scanner looks at a step it
    also works out for how many samples the step cannot possibly come onto or off
    a bar (positions only ever move one way, so one exact evaluation at the far
    end proves it), and does not look at it again before then. The results are
    exactly those of looking at every step at every sample.

    The steps' orbit values are copied once per block (a change made by another
    thread during a block takes effect at the next one), each step's trigger flag
    is mirrored here, and each step's position is stored back once, at the end of
    the block. Nothing here takes a lock except a step's own lock, and that only
    when the loop length has changed; nothing allocates.

    Audio thread only.
*/
class ZRStepScanner
{
public:
    static constexpr int maxSteps = 82;
    static constexpr int maxBars = 8;

    /** The active trigger bars in the order they are tried, each with the positions
        on an orbit of the loop length that match it (from .. to, inclusive). Where
        two bars match, the one listed first wins. */
    struct Bars
    {
        int count = 0;
        std::array<int, maxBars> bar{};
        std::array<juce::int64, maxBars> from{}, to{};
    };

    /** What the scanner needs to know of one block. */
    struct Block
    {
        int numStepsInUse = 0;
        juce::int64 loopLength = 0; // 1 or more when numStepsInUse > 0
        bool exactSpeed = true;     // speed offset exactly 0
        Bars bars;
    };

    /** The half width of a bar's range while the steps move at different speeds:
        a bar matches from this far before it to one less than this far after it. */
    static constexpr juce::int64 barWindow = 100;

    //==============================================================================
    /** Works on the given steps, which must outlive the scanner; the pointers may be
        filled in after construction. */
    explicit ZRStepScanner (const std::array<std::unique_ptr<ZRStep>, maxSteps>& stepsToMove) noexcept
        : steps (stepsToMove)
    {
    }

    /** Takes the steps' orbit values for a block. First brings each step's orbit to
        the loop length, under the step's lock, unless the step's previous period
        already equals its current one. */
    void beginBlock (const Block& block) noexcept;

    /** One sample with the loop counter at counter: moves every step in use and
        calls, in step order, leave (int step) for each step that stood on a bar and
        no longer does, and fire (int step, int bar) for each step that now stands on
        a bar and did not. A step that passes from one bar straight onto another
        neither leaves nor fires. */
    template <typename Fire, typename Leave>
    void scan (juce::int64 counter, Fire&& fire, Leave&& leave)
    {
        lastCounter = counter;
        scanned = true;

        const auto now = scans++;

        if (now < earliestCheck)
            return;

        auto earliest = never;

        for (int i = 0; i < numStepsInUse; ++i)
        {
            const auto index = (size_t) i;

            if (nextCheck[index] <= now)
            {
                const auto p = positionAt (i, counter);
                const auto on = period[index] == loopLength ? isOnBar (p) : findBar (p, period[index]) >= 0;

                if (on != triggered[index])
                {
                    triggered[index] = on;

                    if (on)
                        fire (i, findBar (p, period[index]));
                    else
                        leave (i);
                }

                nextCheck[index] = now + 1 + samplesUnchanged (i, counter, p, on);
            }

            earliest = juce::jmin (earliest, nextCheck[index]);
        }

        earliestCheck = earliest;
    }

    /** Stores each step's position at the last sample scanned, if any. */
    void endBlock() noexcept;

    //==============================================================================
    /** The bar that matches position on an orbit of period samples, or -1. */
    int findBar (juce::int64 position, juce::int64 period) const noexcept;

    /** Where step index stands when the loop counter is at counter, 0 .. its period
        - 1 (0 for a step without a usable orbit). */
    juce::int64 positionAt (int index, juce::int64 counter) const noexcept;

private:
    //==============================================================================
    static constexpr juce::int64 never = std::numeric_limits<juce::int64>::max() / 2;

    bool isOnBar (juce::int64 position) const noexcept;

    /** How many samples after this one step index is sure to stay on (or off) the
        bars, given that it stands at position now. */
    juce::int64 samplesUnchanged (int index, juce::int64 counter, juce::int64 position, bool on) const noexcept;

    /** How far a step at position on the loop's orbit travels in direction (+1 or
        -1) before it comes onto or off the bars; never when it cannot. */
    juce::int64 distanceToChange (juce::int64 position, int direction, bool on) const noexcept;

    /** The single-precision position of step index at counter before wrapping, or
        false when it is not a finite number that fits 64 bits. */
    bool unwrappedSinglePrecision (int index, juce::int64 counter, juce::int64& result) const noexcept;

    void mergeBarRanges() noexcept;

    //==============================================================================
    const std::array<std::unique_ptr<ZRStep>, maxSteps>& steps;

    int numStepsInUse = 0;
    juce::int64 loopLength = 0;
    bool exactSpeed = true;
    Bars bars;

    // The bars' ranges on the loop's orbit, merged, in rising order.
    int numRuns = 0;
    std::array<juce::int64, maxBars> runFirst{}, runLast{};

    // Samples scanned since construction, and the earliest at which a step must be
    // looked at again.
    juce::int64 scans = 0;
    juce::int64 earliestCheck = 0;
    juce::int64 lastCounter = 0;
    bool scanned = false;

    // One place per step.
    std::array<juce::int64, maxSteps> start{}, period{}, nextCheck{};
    std::array<float, maxSteps> factor{}, startAsFloat{};
    std::array<bool, maxSteps> backwards{}, triggered{};
};
