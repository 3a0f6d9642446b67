/*
 * Pins down how text from stored XML attributes becomes whole numbers, doubles and switches. A
 * table covers the number formats, and the other tests cover the fallback for missing attributes
 * and the accepted spellings of a switch.
 */
#include "engine/ZRStoredValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct WholeNumberCase
{
    const char* text;
    int expected;
};

// Fractions are cut toward zero, so "-1.9E0" gives -1. An exponent without digits is ignored, so
// "7e+" gives 7, and values beyond the int range stop at its nearest end.
const WholeNumberCase wholeNumberCases[] = {
    { "16", 16 },
    { "  42", 42 },
    { "\t\n7", 7 },
    { "-3", -3 },
    { "+5", 5 },
    { "12abc", 12 },
    { "abc", 0 },
    { "", 0 },
    { "-", 0 },
    { "+-4", 0 },
    { "3.9", 3 },
    { "1e5", 100000 },
    { "2.5e1", 25 },
    { "-1.9E0", -1 },
    { "1e308", std::numeric_limits<int>::max() },
    { "-1e308", std::numeric_limits<int>::min() },
    { "1e-320", 0 },
    { "7e", 7 },
    { "7e+", 7 },
    { "7.5", 7 },
    { "e5", 0 },
    { "2147483647", std::numeric_limits<int>::max() },
    { "2147483648", std::numeric_limits<int>::max() },
    { "99999999999999999999999999", std::numeric_limits<int>::max() },
    { "-2147483648", std::numeric_limits<int>::min() },
    { "-99999999999999999999999999", std::numeric_limits<int>::min() },
};
} // namespace

TEST (StoredValues, WholeNumbersReadLikeAtoiOrAsTheirExponentFormAndSaturateInsteadOfOverflowing)
{
    for (const auto& c : wholeNumberCases)
        EXPECT_EQ (ZRStoredValues::toWholeNumber (c.text), c.expected) << "text: \"" << c.text << "\"";
}

TEST (StoredValues, MissingAttributesGiveTheFallback)
{
    juce::XmlElement e ("E");
    e.setAttribute ("present", "9");
    e.setAttribute ("empty", "");

    // The fallback is for a missing attribute only. An empty one counts as stored text and reads
    // as 0 or off, even where the fallback is 4 or true.
    EXPECT_EQ (ZRStoredValues::getWholeNumber (e, "present", 4), 9);
    EXPECT_EQ (ZRStoredValues::getWholeNumber (e, "missing", 4), 4);
    EXPECT_EQ (ZRStoredValues::getWholeNumber (e, "empty", 4), 0);
    EXPECT_DOUBLE_EQ (ZRStoredValues::getDouble (e, "missing", 0.25), 0.25);
    EXPECT_TRUE (ZRStoredValues::getSwitch (e, "missing", true));
    EXPECT_FALSE (ZRStoredValues::getSwitch (e, "empty", true));
}

TEST (StoredValues, SwitchesAreOnForTheUsualTrueSpellingsOnly)
{
    struct SwitchCase
    {
        const char* text;
        bool expected;
    };

    const SwitchCase cases[] = { { "1", true }, { " true", true }, { "T", true }, { "yes", true }, { "Y", true },
                                 { "0", false }, { "false", false }, { "on", false }, { "2", false }, { "", false } };

    for (const auto& c : cases)
    {
        juce::XmlElement e ("E");
        e.setAttribute ("s", c.text);
        // The fallback is the opposite of the expected value, so a result that merely returns the
        // fallback fails.
        EXPECT_EQ (ZRStoredValues::getSwitch (e, "s", ! c.expected), c.expected) << "text: \"" << c.text << "\"";
    }
}
