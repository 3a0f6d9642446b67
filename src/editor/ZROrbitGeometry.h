#pragma once

#include <JuceHeader.h>

/**
    Where things sit in the orbit display of a given size: the orbit rectangle,
    its centre and radius, the size of a step and the orbit of each step.

    Every value is finite whatever the size and step count: a display with one
    step keeps that step on the innermost orbit, and a display with no steps has
    steps of size 0.
*/
struct ZROrbitGeometry
{
    /** The geometry of a view width by height pixels showing numSteps steps. */
    ZROrbitGeometry (int width, int height, int numSteps) noexcept;

    /** Radius of the orbit of step i (0-based): step 0 innermost, the last step
        90 % of the way from the inner to the outer radius. */
    float stepRadius (int i) const noexcept;

    /** The point at the given radius round the centre for a display phase:
        phase 0 at three o'clock, growing phase counter-clockwise. Computed in
        double precision, so the phases of the longest loops keep their places. */
    juce::Point<float> pointAt (double radius, double phase) const noexcept;

    /** The outer end of trigger bar k (0..7), k x 45 degrees counter-clockwise
        from three o'clock, on the orbit rectangle's edge. */
    juce::Point<float> barEnd (int bar) const noexcept;

    /** position / period in double precision, wrapped into 0..1; 0 for a period
        of 0 or less. A 64-bit orbit passes 2^33 samples at the slowest tempos,
        far beyond what 32-bit or single-precision arithmetic keeps exact. */
    static double displayPhase (juce::int64 position, juce::int64 period) noexcept;

    int width = 0, height = 0, numSteps = 0;

    /** Margin round the orbit rectangle: 5 % of the width. */
    float margin = 0.0f;

    /** The orbit rectangle: the outer ring and the clip of everything inside. */
    juce::Rectangle<float> orbit;

    /** Centre of the orbit rectangle. */
    juce::Point<float> centre;

    /** Half the orbit rectangle's width. */
    float radius = 0.0f;

    /** Side of a step's screen box. */
    float stepSize = 0.0f;

    /** Radius of the innermost orbit, a whole number of pixels. */
    float innerRadius = 0.0f;

    /** Radius the outermost step would reach at 100 %. */
    float outerRadius = 0.0f;
};
