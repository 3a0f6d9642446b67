/*
 * Pins down how slider values turn into text and back, for note names and for "1/n" fractions. The
 * tables list input and expected output, and a failing row prints its input while the remaining
 * rows still run. The tests share no fixture or state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "widgets/ZRSliderValueTexts.h"

#include <limits>

TEST (ZRSliderValueTexts, NoteNamesFromValues)
{
    // The value is rounded to a whole note before the 0 to 127 range check, so 127.4 still gives
    // G8 while 127.6 becomes 128 and gives an empty text. Octaves start at -2: 60 / 12 - 2 = 3,
    // hence C3.
    const std::pair<double, const char*> cases[] = {
        { 60.0, "C3" }, { 63.0, "D#3" }, { 0.0, "C-2" }, { 127.0, "G8" },
        { 59.6, "C3" }, { 61.0, "C#3" }, { 21.0, "A-1" }, { 71.0, "B3" },
        { 128.0, "" }, { -1.0, "" }, { 127.4, "G8" }, { 127.6, "" }, { -0.6, "" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (ZRSliderValueTexts::noteNameFromValue (value), juce::String (text)) << value;
}

TEST (ZRSliderValueTexts, ValuesFromTypedNotes)
{
    // A name gives semitone + 12 * (octave + 2), with octave 1 when none is typed: "E" is 4 + 12 *
    // 3 = 40. An empty name counts as C, and an unknown one as semitone -1, so "X4" is -1 + 72 =
    // 71. The leading space keeps " 4" from being read as a bare number, making it octave 4.
    const std::pair<const char*, double> cases[] = {
        { "c3", 60.0 },  { "C3", 60.0 },  { "Eb3", 63.0 }, { "D#3", 63.0 }, { "eB3", 63.0 },
        { "64", 64.0 },  { "-3", -3.0 },  { "E", 40.0 },   { "A-1", 21.0 }, { "X4", 71.0 },
        { "", 36.0 },    { " 4", 72.0 },  { "G8", 127.0 }, { "C-2", 0.0 },  { " Bb 2 ", 58.0 },
        { "12abc", 12.0 }, { "F#", 42.0 }, { "Cb3", 59.0 }, // no flat entry for C: one below C3
        { "B", 47.0 },   { "Bb", 46.0 },  { "-", 0.0 },
        { "C+1", 35.0 }, // a plus sign is part of the name, which is then unknown
    };

    for (const auto& [text, value] : cases)
        EXPECT_EQ (ZRSliderValueTexts::valueFromNoteName (text), value) << '"' << text << '"';
}

TEST (ZRSliderValueTexts, HugeNumbersAreHeldWithoutOverflow)
{
    // Thirty nines exceed even a 64-bit integer, so plain accumulation of the digits would
    // overflow.
    const juce::String digits = juce::String::repeatedString ("9", 30);
    constexpr auto maxInt = std::numeric_limits<int>::max();
    constexpr auto minInt = std::numeric_limits<int>::min();

    // A bare number is held at the int limits.
    EXPECT_EQ (ZRSliderValueTexts::valueFromNoteName (digits), (double) maxInt);
    EXPECT_EQ (ZRSliderValueTexts::valueFromNoteName ("-" + digits), (double) minInt);

    // After a name the octave is held first, then multiplied.
    const auto limit = ZRSliderValueTexts::octaveLimit;
    EXPECT_EQ (ZRSliderValueTexts::valueFromNoteName ("C" + digits), 12.0 * (limit + 2));
    EXPECT_EQ (ZRSliderValueTexts::valueFromNoteName ("D-" + digits), 2.0 + 12.0 * (2 - limit));
    EXPECT_EQ (ZRSliderValueTexts::valueFromNoteName ("X" + digits), -1.0 + 12.0 * (limit + 2));
}

TEST (ZRSliderValueTexts, Fractions)
{
    const std::pair<double, const char*> toText[] = {
        { 4.0, "1/4" }, { 2.5, "1/2.5" }, { 16.0, "1/16" }, { 0.0, "1/0" }, { 0.125, "1/0.125" },
    };

    for (const auto& [value, text] : toText)
        EXPECT_EQ (ZRSliderValueTexts::fractionFromValue (value), juce::String (text)) << value;

    // Only the text after the first slash is read, up to where its leading number ends: "1/1/4"
    // leaves "1/4", which reads as 1. Without a slash the whole text is read.
    const std::pair<const char*, double> toValue[] = {
        { "1/8", 8.0 }, { "8", 8.0 }, { "1/", 0.0 }, { "", 0.0 }, { "x", 0.0 },
        { "1/2.5", 2.5 }, { "  12", 12.0 }, { "1/ 3", 3.0 }, { "1", 1.0 }, { "1/1/4", 1.0 },
    };

    for (const auto& [text, value] : toValue)
        EXPECT_EQ (ZRSliderValueTexts::valueFromFraction (text), value) << '"' << text << '"';
}
