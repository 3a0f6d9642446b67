#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    The arithmetic of the steps' orbits, kept apart from the model so it can be
    checked on its own: the loop length in whole samples, the start offset of each
    step, the spread of the steps' speeds, the snapping of an offset to the grid,
    and the trigger bars' places on an orbit.

    Loop lengths are 64-bit: 128 whole notes at the slowest tempo already exceed
    32 bits at any common sample rate. Nothing here takes a lock or allocates.
*/
class ZROrbitTiming
{
public:
    //==============================================================================
    /** The longest loop the engine uses, in samples. Orbit positions are computed
        in double precision, which counts whole samples exactly only up to 2^53;
        the slowest tempo and the longest loop at 768 kHz stay far below it. */
    static constexpr juce::int64 maxLoopLengthInSamples = (juce::int64) 1 << 53;

    /** The loop length for one entry of the playhead's note-length table, truncated
        toward zero to whole samples. Returns 0 when the entry cannot be used as a
        loop (not a number, below one sample or above maxLoopLengthInSamples); the
        caller then leaves the steps where they are. */
    static juce::int64 loopLengthInSamples (double noteLengthInSamples) noexcept;

    //==============================================================================
    /**
        Walks the start offsets of the steps in index order.

        Each step stands one spacing (the loop divided by the quantized divider plus
        the free offset's share of the loop) below its predecessor, the whole set is
        moved back by the global offset's share, and odd steps are moved forward by
        their even shift. The distance is accumulated step by step in double
        precision, with one loop added back whenever it goes below zero, so the
        results match the order in which the steps have always been laid out.
    */
    class StartOffsets
    {
    public:
        /** Starts the walk for a loop of loopLength samples (1 or more). */
        StartOffsets (juce::int64 loopLength, double freeOffset, double globalOffset, double divider) noexcept;

        /** The start offset of the next step, 0 to loopLength - 1, given that step's
            even shift in samples (0 for even steps). */
        juce::int64 next (float evenShift) noexcept;

    private:
        juce::int64 loop;
        double spacing;
        double base;
        double accumulated = 0.0;
    };

    /** The even shift, in samples, of an odd step: evenOffset times the loop, in
        single precision as it is stored in the step. */
    static float evenShiftFor (float evenOffset, juce::int64 loopLength) noexcept;

    /** Reduces a position (in samples, any sign or size) onto an orbit of
        loopLength samples: truncated toward zero, then brought into 0 .. loopLength - 1.
        A position that is not a finite number gives 0. */
    static juce::int64 wrapOntoOrbit (double position, juce::int64 loopLength) noexcept;

    //==============================================================================
    /** The amount by which each step's speed factor differs from its predecessor's,
        for numSteps steps in use (1 or more). Step 0 moves at factor 1; a positive
        offset slows each later step, a negative one speeds it up. The factor 0.49
        keeps the slowest step moving forward at an offset of 1. */
    static float speedFactorIncrement (float speedOffset, int numSteps) noexcept;

    //==============================================================================
    /** Snaps an offset to a grid of 1 / gridSize (gridSize 1 or more), halves
        rounded away from zero. */
    static double snapToGrid (double value, int gridSize) noexcept;

    //==============================================================================
    /** Where trigger bar barIndex (0 to 7) stands on an orbit of loopLength samples:
        barIndex eighths of the loop, rounded toward zero, without 32-bit overflow. */
    static juce::int64 barPosition (int barIndex, juce::int64 loopLength) noexcept;
};
