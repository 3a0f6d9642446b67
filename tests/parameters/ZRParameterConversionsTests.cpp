/*
 * Pins down the free functions that convert between host values, indices and texts. Two rounding
 * rules stand side by side, one for storing a choice and one for naming it, and a shared table
 * shows where they part. The remaining tests cover number formatting, the switch threshold,
 * display names and table lookups outside the valid range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "parameters/ZRParameterConversions.h"

namespace conv = ZRParameterConversions;

namespace
{
struct RoundingCase
{
    float value;
    int halfUp;
    int halfEven;
};

// The columns differ only at exact halves, and there only when the half-even result is the
// neighbour nearer zero: 2.5 gives 3 and 2, whereas 1.5 gives 2 both ways. For negative halves the
// first column moves away from zero, -2.5 giving -3.
const RoundingCase roundingCases[] = {
    {0.0f, 0, 0},
    {0.5f, 1, 0},
    {1.5f, 2, 2},
    {2.5f, 3, 2},
    {12.5f, 13, 12},
    {28.5f, 29, 28},
    {62.5f, 63, 62},
    {512.5f, 513, 512},
    {0.49999997f, 0, 0},
    {28.4f, 28, 28},
    {28.6f, 29, 29},
    {-0.5f, -1, 0},
    {-2.5f, -3, -2},
};
} // namespace

TEST (ParameterConversions, HalvesGoUpWhenSettingAndToTheEvenNeighbourInTexts)
{
    for (const auto& c : roundingCases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (conv::roundHalfUp (c.value), c.halfUp);
        EXPECT_EQ (conv::roundHalfEven (c.value), c.halfEven);
    }
}

TEST (ParameterConversions, HalfUpRoundingAddsInSinglePrecision)
{
    // In double precision 28.5 + 0.49999997 stays below 29; in single precision
    // the sum rounds to 29, which is the entry saved automation expects.
    EXPECT_EQ (conv::roundHalfUp (57.0f * 0.5f), 29);
    // 4 * 0.125 is exactly 0.5 and goes up to 1. One float lower the product is 0.49999997; adding
    // 0.49999997 gives 0.99999994, still below 1, so the result is 0.
    EXPECT_EQ (conv::roundHalfUp (4.0f * 0.125f), 1);
    EXPECT_EQ (conv::roundHalfUp (4.0f * std::nextafter (0.125f, 0.0f)), 0);
}

// The expected texts follow printf's %g: trailing zeros are dropped, and the exponent form starts
// below 0.0001 and at seven integer digits, so 1234567 becomes 1.23457e+06.
TEST (ParameterConversions, DecimalTextUsesSixSignificantDigitsInGeneralNotation)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.25, "0.25"},
        {120.0, "120"},
        {1.0 / 3.0, "0.333333"},
        {1.0e-5, "1e-05"},
        {0.0001, "0.0001"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+06"},
        {-1.0, "-1"},
        {0.0, "0"},
        {999.0, "999"},
        {0.1, "0.1"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (conv::decimalText (c.value), juce::String (c.text)) << c.value;
}

TEST (ParameterConversions, DecimalTextKeepsThePointWhateverTheLocale)
{
    const char* previous = std::setlocale (LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = previous != nullptr ? previous : "C";

    if (std::setlocale (LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma locale installed";

    EXPECT_EQ (conv::decimalText (0.25), "0.25");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale (LC_NUMERIC, saved.c_str());
}

TEST (ParameterConversions, SwitchIsOnOnlyStrictlyAboveOneHalf)
{
    const struct
    {
        float value;
        bool on;
    } cases[] = {
        {0.0f, false},
        {0.5f, false},
        {std::nextafter (0.5f, 1.0f), true},
        {0.51f, true},
        {1.0f, true},
        {-1.0f, false},
        {2.0f, true},
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (conv::isSwitchOn (c.value), c.on) << c.value;
        EXPECT_EQ (conv::switchText (c.value), c.on ? "ON" : "OFF") << c.value;
    }
}

// Only underscores and letter case change. Blanks and slashes stay, and a capital inside a word
// does not split it: triggerBar_1 becomes TRIGGERBAR 1.
TEST (ParameterConversions, DisplayNameTurnsUnderscoresIntoBlanksInUpperCase)
{
    const struct
    {
        const char* identifier;
        const char* name;
    } cases[] = {
        {"Number_Of_Arp_Notes", "NUMBER OF ARP NOTES"},
        {"triggerBar_1", "TRIGGERBAR 1"},
        {"triggerBar_toggle_Random_Octave_1", "TRIGGERBAR TOGGLE RANDOM OCTAVE 1"},
        {"quantize_Note_Duration_Active", "QUANTIZE NOTE DURATION ACTIVE"},
        {"Octave Transpose", "OCTAVE TRANSPOSE"},
        {"Toggle Active/Inactive Notes", "TOGGLE ACTIVE/INACTIVE NOTES"},
        {"resetALl", "RESETALL"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (conv::displayName (c.identifier), juce::String (c.name));
}

TEST (ParameterConversions, EntriesOutsideATableGiveAnEmptyText)
{
    const juce::StringArray entries{"a", "b", "c"};
    EXPECT_EQ (conv::entryOrEmpty (entries, 0), "a");
    EXPECT_EQ (conv::entryOrEmpty (entries, 2), "c");
    // Index 3 is one past the last of three entries, the nearest miss on the upper side.
    EXPECT_EQ (conv::entryOrEmpty (entries, 3), "");
    EXPECT_EQ (conv::entryOrEmpty (entries, -1), "");
}
