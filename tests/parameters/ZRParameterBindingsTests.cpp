/*
 * Exercises the factories that turn a pair of engine callbacks into a parameter binding working on
 * the host's 0 to 1 scale. Each test builds a binding over a small fake value, pushes host values
 * through set and reads them back through get and toText. The shapes covered are the switch, the
 * indexed choice, the linear range and the plain offset. Rounding is the delicate part, since
 * setting a choice and naming it treat exact halves differently.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "parameters/ZRParameterBindings.h"
#include "parameters/ZRParameterConversions.h"

namespace
{
/** Stands in for one engine value and counts the setter calls. */
template <typename Value>
struct FakeEngineValue
{
    // The braces value-initialise, so a fake starts at 0 or false whichever type it holds.
    Value value{};
    int setterCalls = 0;

    void set (Value newValue)
    {
        value = newValue;
        ++setterCalls;
    }
};

// Builds a choice over the indices 0 to lastIndex and names each entry by its own number, so a
// text shows directly which index was picked. The step count passed is lastIndex + 2, for example
// 13 for lastIndex 11. The callbacks capture the engine by reference, so it must outlive the
// returned binding.
ZRExposedParameterBinding choiceOver (FakeEngineValue<int>& engine, int lastIndex, int defaultIndex = 0)
{
    return ZRParameterBindings::makeChoice (
        "CHOICE", lastIndex, lastIndex + 2, defaultIndex,
        [&engine] (int i)
        { engine.set (i); },
        [&engine]
        { return engine.value; },
        [] (int i)
        { return juce::String (i); });
}
} // namespace

//==============================================================================
TEST (ParameterBindings, SwitchShapeHasTwoDiscreteStepsAndReadsOnOnlyAboveOneHalf)
{
    FakeEngineValue<bool> engine;
    const auto binding = ZRParameterBindings::makeSwitch (
        "SWITCH", true, [&engine] (bool on)
        { engine.set (on); },
        [&engine]
        { return engine.value; });

    EXPECT_EQ (binding.numSteps, 2);
    EXPECT_TRUE (binding.isDiscrete);
    EXPECT_TRUE (binding.isMetaParameter);
    EXPECT_EQ (binding.defaultValue, 1.0f);

    const struct
    {
        float v;
        bool on;
        const char* text;
    } cases[] = {
        {0.0f, false, "OFF"},
        {0.5f, false, "OFF"},
        {0.51f, true, "ON"},
        {1.0f, true, "ON"},
        {std::nextafter (0.5f, 1.0f), true, "ON"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.v);
        binding.set (c.v);
        EXPECT_EQ (engine.value, c.on);
        // Reading back gives only the two ends: after setting 0.51 the binding reports 1, not
        // 0.51.
        EXPECT_EQ (binding.get(), c.on ? 1.0f : 0.0f);
        EXPECT_EQ (binding.toText (c.v, 2), juce::String (c.text));
    }
}

// Setting and naming scale the host value by lastIndex but round differently. With lastIndex 57, a
// host value of 0.5 lands on 28.5: set stores 29, while toText names 28. With lastIndex 11 it
// lands on 5.5, where both rules give 6, so the two differ only when the lower neighbour is even.
TEST (ParameterBindings, ChoiceMidpointsSetHalvesUpButNameTheEvenNeighbour)
{
    const struct
    {
        int lastIndex;
        float v;
        int stored;
        int named;
    } cases[] = {
        {57, 0.5f, 29, 28}, // scale and note collection
        {11, 0.5f, 6, 6},   // root note and loop length
        {23, 0.5f, 12, 12}, // quantized offset
        {4, 0.125f, 1, 0},  // octave midpoints
        {4, 0.375f, 2, 2},
        {4, 0.625f, 3, 2},
        {4, 0.875f, 4, 4},
        {4, std::nextafter (0.125f, 0.0f), 0, 0},
        {100, 0.125f, 13, 12}, // probability
        {100, 0.625f, 63, 62},
        {57, -0.5f, 0, 0}, // out of range values act as the ends
        {57, 1.5f, 57, 57},
        {23, 0.0f, 0, 0},
        {23, 1.0f, 23, 23},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.lastIndex) + " at " + juce::String (c.v, 9));
        FakeEngineValue<int> engine;
        // No valid index is negative, so a set that never reached the engine shows up even in the
        // rows that expect 0.
        engine.value = -1;
        const auto binding = choiceOver (engine, c.lastIndex);

        binding.set (c.v);
        EXPECT_EQ (engine.value, c.stored);
        EXPECT_EQ (binding.toText (c.v, 0), juce::String (c.named));
    }
}

// For each index x, get must report a host value that toText names as x and set turns back into x.
// The midpoint disagreement tested above must therefore never touch a value the binding reports
// itself.
TEST (ParameterBindings, EveryChoiceEntrySurvivesTheTripThroughTheHost)
{
    for (const int lastIndex : {4, 11, 23, 57, 100})
    {
        FakeEngineValue<int> engine;
        const auto binding = choiceOver (engine, lastIndex);

        for (int x = 0; x <= lastIndex; ++x)
        {
            SCOPED_TRACE (juce::String (lastIndex) + ": " + juce::String (x));
            engine.value = x;
            const float reported = binding.get();
            EXPECT_EQ (binding.toText (reported, 0), juce::String (x));

            // Overwritten first, so the value compared below can only come from set and not from
            // the assignment above.
            engine.value = -1;
            binding.set (reported);
            EXPECT_EQ (engine.value, x);
        }

        // The ends are compared exactly: the first entry must report 0 and the last one 1, without
        // rounding residue.
        engine.value = 0;
        EXPECT_EQ (binding.get(), 0.0f);
        engine.value = lastIndex;
        EXPECT_EQ (binding.get(), 1.0f);
    }
}

// The default is passed as an index and must come out divided by lastIndex, not by the number of
// entries: index 4 of 57 gives 4/57.
TEST (ParameterBindings, ChoiceDefaultIsTheNormalisedPositionOfTheEngineDefault)
{
    FakeEngineValue<int> engine;
    EXPECT_FLOAT_EQ (choiceOver (engine, 57, 4).defaultValue, 4.0f / 57.0f);
    EXPECT_FLOAT_EQ (choiceOver (engine, 11, 6).defaultValue, 6.0f / 11.0f);
    EXPECT_FLOAT_EQ (choiceOver (engine, 23, 15).defaultValue, 15.0f / 23.0f);
    EXPECT_EQ (choiceOver (engine, 4, 2).defaultValue, 0.5f);
}

TEST (ParameterBindings, LinearRangeScalesInSinglePrecisionAndClampsBothWays)
{
    FakeEngineValue<float> engine;
    const auto binding = ZRParameterBindings::makeLinear (
        "TEMPO", 0.1f, 999.0f, 1000, true, 0.1f,
        [&engine] (float t)
        { engine.set (t); },
        [&engine]
        { return engine.value; },
        [] (float t)
        { return ZRParameterConversions::decimalText ((double) t) + " bpm"; });

    EXPECT_EQ (binding.defaultValue, 0.0f);
    EXPECT_EQ (binding.toText (0.0f, 0), "0.1 bpm");
    EXPECT_EQ (binding.toText (1.0f, 0), "999 bpm");
    // Halfway is 0.1 + 998.9 * 0.5 = 499.55.
    EXPECT_EQ (binding.toText (0.5f, 0), "499.55 bpm");
    EXPECT_EQ (binding.toText (-3.0f, 0), "0.1 bpm");
    EXPECT_EQ (binding.toText (3.0f, 0), "999 bpm");

    binding.set (0.5f);
    // Compared without tolerance, so the expectation repeats the float arithmetic step by step.
    // Working in double or regrouping the terms could change the last bit.
    EXPECT_EQ (engine.value, 0.1f + (999.0f - 0.1f) * 0.5f);
    binding.set (7.0f);
    EXPECT_EQ (engine.value, 999.0f);

    engine.value = 120.0f;
    EXPECT_EQ (binding.get(), (120.0f - 0.1f) / (999.0f - 0.1f));
    EXPECT_EQ (binding.toText (binding.get(), 0), "120 bpm");

    // An engine value outside the range must not leak to the host: 5000 reports 1 and -5 reports
    // 0.
    engine.value = 5000.0f;
    EXPECT_EQ (binding.get(), 1.0f);
    engine.value = -5.0f;
    EXPECT_EQ (binding.get(), 0.0f);
}

TEST (ParameterBindings, UnitOffsetPassesTheHostValueOnUnchanged)
{
    FakeEngineValue<float> engine;
    const auto binding = ZRParameterBindings::makeUnitOffset (
        "OFFSET", [&engine] (float v)
        { engine.set (v); },
        [&engine]
        { return engine.value; });

    EXPECT_EQ (binding.numSteps, 1001);
    EXPECT_FALSE (binding.isDiscrete);
    EXPECT_EQ (binding.defaultValue, 0.0f);

    // 0.25 is exact in binary, so set and get can be compared for equality; only the text is
    // shortened, to six significant digits.
    binding.set (0.25f);
    EXPECT_EQ (engine.value, 0.25f);
    EXPECT_EQ (binding.get(), 0.25f);
    EXPECT_EQ (binding.toText (0.25f, 0), "0.25");
    EXPECT_EQ (binding.toText (1.0f / 3.0f, 0), "0.333333");
}

TEST (ParameterBindings, EveryShapeConvertsEveryTextToZero)
{
    FakeEngineValue<int> choice;
    FakeEngineValue<bool> flag;
    FakeEngineValue<float> offset;

    // One binding of each shape. The linear one has a nonzero default and getter, so a fromText
    // that fell back to the current or default value would not pass as 0.
    const ZRExposedParameterBinding bindings[] = {
        choiceOver (choice, 11, 6),
        ZRParameterBindings::makeSwitch (
            "S", true, [&flag] (bool b)
            { flag.set (b); },
            [&flag]
            { return flag.value; }),
        ZRParameterBindings::makeUnitOffset (
            "O", [&offset] (float v)
            { offset.set (v); },
            [&offset]
            { return offset.value; }),
        ZRParameterBindings::makeLinear (
            "L", 0.0f, 127.0f, 128, true, 50.0f, [] (float) {}, []
            { return 50.0f; },
            [] (float)
            { return juce::String(); }),
    };

    for (const auto& binding : bindings)
        for (const auto* text : {"ON", "1", "0.75", "120 bpm", ""})
            EXPECT_EQ (binding.fromText (text), 0.0f) << binding.name << " / " << text;
}
