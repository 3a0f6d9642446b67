/*
 * Tests case folding of single characters and the text search that ignores case. Hand-picked
 * characters pin down known foldings and known exceptions, a walk through the whole folding table
 * checks its order and its agreement with fold(), and pairs of names and search texts check the
 * result a user would see. The folding and search tests switch the process to the "C" locale while
 * they run and put the old one back afterwards.
 */
#include "shared/ZRUnicodeCase.h"
#include "shared/ZRUnicodeCaseFoldings.h"
#include "shared/ZRUnicodeLetters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <string>

namespace
{
/** A test's texts are written in UTF-8. */
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

// A character without a folding is listed with itself as the result. The description is printed
// when the check fails.
struct FoldCase
{
    juce::juce_wchar character;
    juce::juce_wchar folded;
    const char* what;
};

// The pairs show why no fixed offset would do: 'A' moves up by 0x20, U+0178 moves down to U+00FF,
// and U+212A lands on the ASCII 'k'. Several characters may share a result, as U+01C4 and U+01C5
// do. U+10400 needs more than 16 bits.
const FoldCase foldCases[] = {
    {'A', 'a', "ASCII capital"},
    {'Z', 'z', "ASCII capital"},
    {'a', 'a', "ASCII small letter"},
    {'0', '0', "digit"},
    {'@', '@', "at sign, just before the capitals"},
    {'[', '[', "bracket, just after them"},
    {0x00c0, 0x00e0, "A with grave"},
    {0x00c7, 0x00e7, "C with cedilla"},
    {0x00d1, 0x00f1, "N with tilde"},
    {0x00d8, 0x00f8, "O with stroke"},
    {0x00dc, 0x00fc, "U with diaeresis"},
    {0x00de, 0x00fe, "thorn"},
    {0x00d7, 0x00d7, "multiplication sign among the capitals"},
    {0x00df, 0x00df, "sharp s: one character stays one"},
    {0x00b5, 0x03bc, "micro sign to Greek mu"},
    {0x0178, 0x00ff, "Y with diaeresis, whose small letter is Latin-1"},
    {0x0141, 0x0142, "L with stroke"},
    {0x0152, 0x0153, "ligature OE"},
    {0x017f, 's', "long s"},
    {0x01c4, 0x01c6, "DZ with caron"},
    {0x01c5, 0x01c6, "titlecase Dz with caron"},
    {0x0130, 0x0130, "I with dot above: no simple folding"},
    {0x0131, 0x0131, "dotless i: no folding"},
    {0x1e9e, 0x00df, "capital sharp s"},
    {0x0391, 0x03b1, "Greek Alpha"},
    {0x03a3, 0x03c3, "Greek Sigma"},
    {0x03c2, 0x03c3, "Greek final sigma"},
    {0x0386, 0x03ac, "Greek Alpha with tonos"},
    {0x03c9, 0x03c9, "Greek omega"},
    {0x0401, 0x0451, "Cyrillic Io"},
    {0x0416, 0x0436, "Cyrillic Zhe"},
    {0x042f, 0x044f, "Cyrillic Ya"},
    {0x0490, 0x0491, "Cyrillic Ghe with upturn"},
    {0x2126, 0x03c9, "Ohm sign"},
    {0x212a, 'k', "Kelvin sign"},
    {0xff21, 0xff41, "fullwidth A"},
    {0x10400, 0x10428, "Deseret Long I, beyond the basic plane"},
    {0x65e5, 0x65e5, "CJK ideograph: no case"},
    {0x10ffff, 0x10ffff, "last code point"},
};

TEST (UnicodeCase, FoldsEveryLetterToItsSimpleCaseFolding)
{
    // The C library's mapping in the "C" locale a Linux process starts in knows
    // only ASCII; the answer must not depend on it.
    const std::string saved (std::setlocale (LC_CTYPE, nullptr));
    // The old name was copied into a string first, because this call may overwrite the buffer that
    // setlocale returned.
    std::setlocale (LC_CTYPE, "C");

    // The casts make a failure print code points as numbers.
    for (const auto& c : foldCases)
        EXPECT_EQ ((std::uint32_t) ZRUnicodeCase::fold (c.character), (std::uint32_t) c.folded) << c.what;

    // The locale belongs to the whole process, so later tests would inherit "C" without this. The
    // checks above are EXPECTs, which do not leave the function, so a failure still gets here.
    std::setlocale (LC_CTYPE, saved.c_str());
}

TEST (UnicodeCase, TheTableIsSortedAndEveryFoldingFoldsNoFurther)
{
    const auto& foldings = ZRUnicodeCaseFoldings::foldings;
    const auto count = std::size (foldings);
    // An empty or badly shortened table would pass the loop below with little or nothing checked.
    ASSERT_GT (count, 1000u);

    for (size_t i = 0; i < count; ++i)
    {
        const auto from = (juce::juce_wchar) foldings[i].from;
        const auto to = (juce::juce_wchar) foldings[i].to;

        if (i > 0)
        {
            // Strictly greater, so a duplicate fails as well as a wrong order; a character listed
            // twice could have two foldings.
            EXPECT_GT (foldings[i].from, foldings[i - 1].from) << i;
        }

        // A character that folds to itself must not be listed.
        EXPECT_NE (foldings[i].from, foldings[i].to) << i;
        EXPECT_EQ (ZRUnicodeCase::fold (from), to) << i;
        // One pass has to be final: U+1E9E folds to U+00DF, which then stays as it is. Otherwise
        // two texts could still differ after folding although a second pass would make them equal.
        EXPECT_EQ (ZRUnicodeCase::fold (to), to) << "folding twice changes U+" << juce::String::toHexString ((int) from);
    }

    // Both tables must come from the same Unicode version, so an update has to replace them
    // together.
    EXPECT_EQ (ZRUnicodeCase::getUnicodeVersion(), ZRUnicodeLetters::getUnicodeVersion());
}

//==============================================================================
struct SearchCase
{
    const char* name;   // UTF-8
    const char* search; // UTF-8
    bool found;
};

// GoogleTest finds this function through the namespace of SearchCase and uses it to show the two
// texts in its messages.
void PrintTo (const SearchCase& c, std::ostream* os) { *os << "\"" << c.search << "\" in \"" << c.name << "\""; }

// Each entry holds a name, a search text and whether it is found. Folding maps one character to
// one character, so "GRÜSSE" misses "Grüße": the sharp s never becomes two letters. "ΣΟΦΌΣ" finds
// "σοφός" because both forms of the small sigma and the capital fold to U+03C3, while "ΣΟΦΟΣ"
// fails on the missing accent. An empty search text is found in any name.
const SearchCase searchCases[] = {
    // ASCII letters, digits and the search box's punctuation " -_()/=!<>+".
    {"Bass Lead 808", "bass", true},
    {"Bass Lead 808", "LEAD 8", true},
    {"bass lead", "BASS LEAD", true},
    {"Bass Lead 808", "809", false},
    {"Bass Lead", "bassl", false},
    {"Pad (soft) - v_2", "(SOFT) - V_2", true},
    {"a/b=c!d<e>f+g", "A/B=C!D<E>F+G", true},
    {"Pad (soft)", "(soft]", false},
    {"Anything", "", true},
    {"", "a", false},
    {"Ab", "abc", false},
    // Latin-1.
    {"Grüße Ünïcode", "ünïcode", true},
    {"Grüße Ünïcode", "ÜNÏCODE", true},
    {"Grüße Ünïcode", "grüße", true},
    {"Ça va Ñandú Øre", "ñandú", true},
    {"Ça va Ñandú Øre", "ÑANDÚ", true},
    {"Ça va Ñandú Øre", "ça va", true},
    {"Ça va Ñandú Øre", "øre", true},
    {"Æther Þorn", "æTHER þORN", true},
    {"µ-Bass", "μ-bass", true},
    // Accents and letters that simple folding keeps apart.
    {"Ça va Ñandú Øre", "nandu", false},
    {"Ça va", "ca va", false},
    {"Grüße", "GRÜSSE", false},
    // Latin Extended.
    {"Łódź Œuvre", "łÓDŹ œUVRE", true},
    {"Ÿes", "ÿES", true},
    {"Ǆemal", "ǆemal", true},
    {"ǅemal", "ǄEMAL", true},
    {"Ĳssel", "ĳSSEL", true},
    {"Şarkı", "ŞARKı", true},
    {"Şarkı", "şarki", false},
    {"Maße", "MAẞE", true},
    // Greek.
    {"Άλφα Ωμέγα", "ωμέγα", true},
    {"Άλφα Ωμέγα", "ΆΛΦΑ", true},
    {"σοφός", "ΣΟΦΟΣ", false},
    {"σοφός", "ΣΟΦΌΣ", true},
    {"ΣΟΦΌΣ", "σοφός", true},
    // Cyrillic.
    {"Жёлтый Бас", "жЁЛТЫЙ", true},
    {"Жёлтый Бас", "БАС", true},
    {"Ґанок Їжак", "ґанок їЖАК", true},
    {"Жёлтый", "желтый", false},
};

// Holds no state; it only gives TEST_P its parameter type.
class SearchTable : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P (SearchTable, FindsTheSearchTextInAnyLetterCase)
{
    const std::string saved (std::setlocale (LC_CTYPE, nullptr));
    std::setlocale (LC_CTYPE, "C");

    // Both texts go through utf8() because a juce::String made directly from a char pointer
    // expects plain ASCII.
    EXPECT_EQ (ZRUnicodeCase::containsIgnoringCase (utf8 (GetParam().name), utf8 (GetParam().search)), GetParam().found);

    std::setlocale (LC_CTYPE, saved.c_str());
}

// Without this line the parameterised test would have no cases to run. Each entry becomes a test
// of its own, so one failing pair does not hide the others.
INSTANTIATE_TEST_SUITE_P (NamesAndSearchTexts, SearchTable, ::testing::ValuesIn (searchCases));
} // namespace
