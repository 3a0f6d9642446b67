/*
 * Tests which characters count as letters or digits, first on chosen code points from many scripts
 * and then along the whole range table. The chosen points fix the meaning, for example that
 * combining marks count and symbols do not. The walk over the table checks its order and gaps, and
 * that isLetterOrDigit() agrees at both edges of each range.
 */
#include "shared/ZRUnicodeLetterRanges.h"
#include "shared/ZRUnicodeLetters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <string>

namespace
{
// One code point, whether it counts as a letter or digit, and a description for the failure
// message.
struct CodePointCase
{
    juce::juce_wchar character;
    bool kept;
    const char* what;
};

// The ASCII signs sit right beside the digit and letter ranges, such as '/' before '0' and ':'
// after '9', and so catch limits that are off by one. Not all that looks numeric counts: the Roman
// numeral four does, superscript two and one half do not. Values above 0x10ffff must simply give
// false. The last one needs its cast where juce_wchar is a signed 32-bit type, since braces allow
// no narrowing.
const CodePointCase codePointCases[] = {
    {'0', true, "ASCII digit"},
    {'9', true, "ASCII digit"},
    {'A', true, "ASCII capital"},
    {'z', true, "ASCII small letter"},
    {'/', false, "slash"},
    {':', false, "colon"},
    {'@', false, "at sign"},
    {'[', false, "bracket"},
    {'`', false, "grave accent"},
    {'{', false, "brace"},
    {' ', false, "blank"},
    {0x00, false, "nul"},
    {0x7f, false, "delete"},
    {0x00a0, false, "no-break space"},
    {0x00b7, false, "middle dot"},
    {0x00b2, false, "superscript two"},
    {0x00bd, false, "one half"},
    {0x00d7, false, "multiplication sign"},
    {0x00df, true, "sharp s"},
    {0x00fc, true, "u with diaeresis"},
    {0x0308, true, "combining diaeresis"},
    {0x0416, true, "Cyrillic Zhe"},
    {0x03a9, true, "Greek Omega"},
    {0x05d0, true, "Hebrew Alef"},
    {0x0627, true, "Arabic Alef"},
    {0x0660, true, "Arabic-Indic digit zero"},
    {0x0915, true, "Devanagari Ka"},
    {0x093f, true, "Devanagari vowel sign I"},
    {0x094d, true, "Devanagari virama"},
    {0x0e51, true, "Thai digit one"},
    {0x200b, false, "zero-width space"},
    {0x2013, false, "en dash"},
    {0x20ac, false, "euro sign"},
    {0x2163, true, "Roman numeral four"},
    {0x266a, false, "eighth note"},
    {0x3042, true, "Hiragana A"},
    {0x3000, false, "ideographic space"},
    {0x3002, false, "ideographic full stop"},
    {0x65e5, true, "CJK ideograph sun"},
    {0xac00, true, "Hangul syllable Ga"},
    {0xd800, false, "surrogate"},
    {0xe000, false, "private use"},
    {0xfeff, false, "byte-order mark"},
    {0xff21, true, "fullwidth A"},
    {0x1f600, false, "emoji"},
    {0x20000, true, "CJK extension B ideograph"},
    {0x10ffff, false, "last code point"},
    {0x110000, false, "beyond Unicode"},
    {(juce::juce_wchar) 0xffffffff, false, "no code point"},
};

TEST (UnicodeLetters, LettersMarksAndDigitsOfEveryScriptAndNothingElse)
{
    // In the "C" locale a Linux process starts in, the C library counts only
    // ASCII letters; the answer must not depend on it.
    const std::string saved (std::setlocale (LC_CTYPE, nullptr));
    // Applies to the whole process, so the saved name is set again after the loop.
    std::setlocale (LC_CTYPE, "C");

    for (const auto& c : codePointCases)
        EXPECT_EQ (ZRUnicodeLetters::isLetterOrDigit (c.character), c.kept) << c.what;

    std::setlocale (LC_CTYPE, saved.c_str());
}

TEST (UnicodeLetters, TheTableIsSortedAndDisjointSoTheSearchFindsEveryRange)
{
    const auto& ranges = ZRUnicodeLetterRanges::ranges;
    const auto count = std::size (ranges);
    // An empty table would let the loop pass without checking anything.
    ASSERT_GT (count, 0u);

    for (size_t i = 0; i < count; ++i)
    {
        // Both ends belong to the range, so a single character has first equal to last.
        EXPECT_LE (ranges[i].first, ranges[i].last) << i;
        EXPECT_LE (ranges[i].last, 0x10ffffu) << i;

        if (i > 0)
        {
            // At least one code point must lie between two ranges. After a range ending at 0x39
            // the next may start at 0x3b, not at 0x3a, where the two should be one range.
            EXPECT_GT (ranges[i].first, ranges[i - 1].last + 1) << "ranges " << i - 1 << " and " << i << " touch";
        }

        // Both ends and the code points just outside them.
        EXPECT_TRUE (ZRUnicodeLetters::isLetterOrDigit ((juce::juce_wchar) ranges[i].first)) << i;
        EXPECT_TRUE (ZRUnicodeLetters::isLetterOrDigit ((juce::juce_wchar) ranges[i].last)) << i;
        EXPECT_FALSE (ZRUnicodeLetters::isLetterOrDigit ((juce::juce_wchar) ranges[i].first - 1)) << i;
        // Holds only because of the gap demanded above: if ranges touched, the point after one
        // would be the start of the next.
        EXPECT_FALSE (ZRUnicodeLetters::isLetterOrDigit ((juce::juce_wchar) ranges[i].last + 1)) << i;
    }

    // The version's value is left open here; it only has to be present.
    EXPECT_FALSE (ZRUnicodeLetters::getUnicodeVersion().isEmpty());
}
} // namespace
