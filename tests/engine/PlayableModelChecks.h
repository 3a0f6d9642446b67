/*
 * Reads a model through its const getters and fails the running test for each value that falls
 * outside its range. It starts with the global settings, goes on to the scale table and the
 * continuous values, and ends with the bars, the steps and two list sizes. All checks are
 * non-fatal expectations, so one call reports every broken range instead of stopping at the first.
 * Nothing in the model is changed, so it can be called again after each operation of a test.
 */
#pragma once

#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumenfold::test
{
/** Checks that every value the note engine uses as an index, a divisor or a count
    lies within its range. */
inline void expectPlayable (const ZRLumenfoldModel& m)
{
    EXPECT_TRUE (m.getNumOfArpSteps() >= 1 && m.getNumOfArpSteps() <= ZRLumenfoldModel::numSteps);
    EXPECT_TRUE (juce::isPositiveAndBelow ((int) m.getLoopLength(), 12));
    EXPECT_GE (m.getGridSize(), 1);
    // Tested by lookup rather than by a range: the number must be one that the lookup finds a
    // collection for.
    EXPECT_NE (ZRGlobal::findNotesCollection (m.getNoteCollection()), nullptr);
    EXPECT_TRUE (juce::isPositiveAndBelow (m.getQuantizedOffsetIndex(), 24));
    EXPECT_TRUE (juce::isPositiveAndBelow (m.getRootNote(), 12));
    EXPECT_TRUE (juce::isPositiveAndBelow ((int) m.getOctaveOptionSelected(), 5));

    const auto& scales = m.getMidiScales().scales;
    EXPECT_FALSE (scales.isEmpty());
    // The limit is the current size of the list, so with 3 scales the index may be 0 to 2, and
    // with none every index fails.
    EXPECT_TRUE (juce::isPositiveAndBelow (m.getScale(), scales.size()));

    for (const auto& scale : scales)
    {
        EXPECT_FALSE (scale.intervals.isEmpty()) << scale.name;

        for (auto interval : scale.intervals)
            EXPECT_TRUE (juce::isPositiveAndBelow (interval, 12)) << scale.name << " " << interval;
    }

    // Both ends count as inside, whereas juce::Range::contains would refuse a value equal to the
    // end.
    const auto within = [] (double value, juce::Range<double> range)
    {
        return std::isfinite (value) && value >= range.getStart() && value <= range.getEnd();
    };

    // Single-precision values are compared with the range's ends in single precision.
    const auto withinAsFloat = [] (float value, juce::Range<double> range)
    {
        return std::isfinite (value) && value >= (float) range.getStart() && value <= (float) range.getEnd();
    };

    EXPECT_TRUE (within (m.getTempoBpm(), ZRGlobal::arpSpeedRange)) << m.getTempoBpm();
    EXPECT_TRUE (within (m.getQuantizedNoteDuration(), ZRGlobal::notesDurationQuantizedRange)) << m.getQuantizedNoteDuration();
    // This alone would accept 0.01f against a start of 0.01, since both round to the same float;
    // the comparison in double below refuses it.
    EXPECT_TRUE (withinAsFloat (m.getNotesDurationInSeconds(), ZRGlobal::notesDurationInSecondsRange)) << m.getNotesDurationInSeconds();

    // The note length's floor holds for the float itself: the float nearest
    // 0.01 lies below it.
    EXPECT_GE ((double) m.getNotesDurationInSeconds(), ZRGlobal::notesDurationInSecondsRange.getStart());
    EXPECT_LE ((double) m.getNotesDurationInSeconds(), ZRGlobal::notesDurationInSecondsRange.getEnd());

    EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (m.getProbability(), 100)) << m.getProbability();
    EXPECT_TRUE (withinAsFloat (m.getSpeedOffset(), ZRGlobal::speedOffsetRange)) << m.getSpeedOffset();
    EXPECT_TRUE (within (m.getFreeOffset(), ZRGlobal::evenOffsetRange)) << m.getFreeOffset();
    EXPECT_TRUE (within (m.getGlobalOffset(), ZRGlobal::evenOffsetRange)) << m.getGlobalOffset();
    EXPECT_TRUE (withinAsFloat (m.getEvenOffset(), ZRGlobal::evenOffsetRange)) << m.getEvenOffset();

    EXPECT_TRUE (m.getMinVelocity() >= 0 && m.getMinVelocity() <= m.getMaxVelocity() && m.getMaxVelocity() <= 127);

    // The range ends may leave MIDI, but never come near the integer limits.
    EXPECT_LE (std::abs ((juce::int64) m.getMinNote()), (juce::int64) 1 << 24);
    EXPECT_LE (std::abs ((juce::int64) m.getMaxNote()), (juce::int64) 1 << 24);

    for (int bar = 0; bar < 8; ++bar)
        EXPECT_TRUE (juce::isPositiveAndBelow ((int) m.getTriggerBarOctave (bar), 5));

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        const auto& step = m.getStep (i);
        EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (step.note.load(), 127)) << "step " << i;
        EXPECT_GE (step.loopPeriod.load(), 1) << "step " << i;
        // The offset must lie strictly inside the loop: a period of 48000 allows 0 to 47999, a
        // period of 1 only 0.
        EXPECT_TRUE (juce::isPositiveAndBelow (step.startOffset.load(), step.loopPeriod.load())) << "step " << i;
        EXPECT_TRUE (std::isfinite (step.speedFactor.load())) << "step " << i;
        EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (step.probability.load(), 100)) << "step " << i;
    }

    EXPECT_LT (m.getRandomList().size(), 100);
    EXPECT_LT (m.getKeepList().size(), 100);
}
} // namespace lumenfold::test
