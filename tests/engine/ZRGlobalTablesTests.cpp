/*
 * Pins the contents of two global tables, scales and note collections, by integer key: their names
 * in key order, the interval lists of selected entries, and rules that hold across a whole table.
 * Helpers flatten a table into a vector of keys or names, so one comparison covers count, order
 * and values at once. Renaming, inserting or moving an entry breaks the name lists here, and the
 * expected lists have to change together with the table.
 */
#include <gtest/gtest.h>

#include "engine/ZRGlobal.h"

#include <set>
#include <vector>

namespace
{
// Turns a JUCE array into the type that IntervalCase holds, so the two can be compared directly.
std::vector<int> toVector (const juce::Array<int>& values)
{
    return { values.begin(), values.end() };
}

// Names come out in the map's own iteration order. Position i stands for key i only because a
// separate test pins the keys as 0 to 57 in that same order.
template <typename Map>
std::vector<juce::String> namesInKeyOrder (const Map& map)
{
    std::vector<juce::String> names;

    for (const auto& entry : map)
        names.push_back (entry.second.name);

    return names;
}

template <typename Map>
std::vector<int> keysInOrder (const Map& map)
{
    std::vector<int> keys;

    for (const auto& entry : map)
        keys.push_back (entry.first);

    return keys;
}

std::vector<int> zeroToFiftySeven()
{
    std::vector<int> keys;

    for (int key = 0; key < 58; ++key)
        keys.push_back (key);

    return keys;
}

// The position is the key: "Chromatic" is 0 and "Custom" is 57. Spelling, spaces and punctuation
// are compared exactly.
const std::vector<juce::String> expectedScaleNames {
        "Chromatic", "Major", "Major triad", "Major 7th", "Major Dominant", "Major 6th", "Major 9th",
        "Major Add 9", "Major Augmented", "Minor", "Minor triad", "Minor 7th", "Minor Major 7th",
        "Minor 6th", "Minor 9th", "Minor Add 9", "Minor Augmented", "Blues", "Dorian", "Mixolydian",
        "Phrygian", "Lydian", "Locrian", "Harmonic Minor", "Melodic Minor", "Pentatonic Neutral",
        "Pentatonic Minor", "Pentatonic Major", "Dim Half", "Dim Whole", "Augmented", "Roumanian Minor",
        "Spanish - Gypsy", "Diatonic", "Double Harmonic", "Eight-Tone Spanish", "Enigmatic", "Algerian",
        "Arabian A", "Arabian B", "Balinese", "Byzantine", "Chinese", "Egyptian", "Hindu", "Hirajoshi",
        "Hungarian Gypsy", "H.Gypsy - Persian", "Japanese A", "Japanese B", "Persian", "Prometheus",
        "Six-Tone Symetrical", "Super Locrian", "Wholetone", "Diminished", "Half Diminished", "Custom"
};

// Keys do not carry over from the scales: "Major" is key 0 here and key 1 there.
const std::vector<juce::String> expectedCollectionNames {
        "Major", "Minor", "Blues", "magicNotes", "brannockNotes", "Major Scale", "Major6", "Major7",
        "Major9", "Minor Scale", "Minor/Major7", "Minor6", "Minor7", "Minor9", "Minor7#5", "Minor7b9",
        "Minor/Major9", "Augmented", "Augmented9", "AugmentedMajor7", "Augmented7(7#5)", "AugmentedMajor9",
        "Diminished", "Diminished7", "Diminished9", "DiminishedMinor9", "HalfDiminished7(m7b5)",
        "HalfDiminished9", "HalfDimMinor9", "Dominant", "Dominant7", "Dominant9", "Dominant7b9",
        "Dominant7#9", "Dominant7#5b9", "add9", "add11", "6add9", "7add11", "7add13", "madd9", "madd11",
        "m6add9", "m7add11", "m7add13", "maj7add11", "mMaj7add11", "Maj7add13", "Maj7Sus4",
        "mMaj7add13#Suspended", "Sus2", "Sus4", "6Sus4", "7Sus4", "7Sus4b9", "9Sus4", "Maj9Sus4",
        "Chromatic"
};
}

//==============================================================================
TEST (ZRGlobalTables, BothTablesHoldFiftyEightEntriesKeyedZeroToFiftySevenWithoutGaps)
{
    // Comparing the whole key list makes a gap, an extra key or a wrong start fail, which a
    // comparison of sizes alone would miss.
    EXPECT_EQ (keysInOrder (ZRGlobal::musicalScales), zeroToFiftySeven());
    EXPECT_EQ (keysInOrder (ZRGlobal::notesCollectionsMap), zeroToFiftySeven());
}

TEST (ZRGlobalTables, ScaleNamesRunInKeyOrder)
{
    EXPECT_EQ (namesInKeyOrder (ZRGlobal::musicalScales), expectedScaleNames);
}

TEST (ZRGlobalTables, CollectionNamesRunInKeyOrder)
{
    EXPECT_EQ (namesInKeyOrder (ZRGlobal::notesCollectionsMap), expectedCollectionNames);
}

// One table entry to check. isScale chooses the table in which key is looked up, since the same
// key means different entries: 57 is "Custom" as a scale and "Chromatic" as a collection.
struct IntervalCase
{
    bool isScale;
    int key;
    const char* name;
    std::vector<int> intervals;
};

// gtest finds this overload through the argument's type and uses it to show a failing parameter by
// table, key and name instead of as raw bytes.
void PrintTo (const IntervalCase& c, std::ostream* os)
{
    *os << (c.isScale ? "scale " : "collection ") << c.key << " " << c.name;
}

class ZRGlobalIntervalLists : public ::testing::TestWithParam<IntervalCase> {};

TEST_P (ZRGlobalIntervalLists, EntryHoldsTheListAsWritten)
{
    const auto& c = GetParam();

    if (c.isScale)
    {
        // at() throws for an absent key, which gtest reports as a failure of this one case.
        const auto& scale = ZRGlobal::musicalScales.at (c.key);
        EXPECT_EQ (scale.name, juce::String (c.name));
        EXPECT_EQ (toVector (scale.intervals), c.intervals);
    }
    else
    {
        const auto& collection = ZRGlobal::notesCollectionsMap.at (c.key);
        EXPECT_EQ (collection.name, juce::String (c.name));
        EXPECT_EQ (toVector (collection.intervals), c.intervals);
    }
}

// Scale cases stay at or below 11, while a collection may run past the octave: magicNotes ends at
// 30 and brannockNotes at 36.
INSTANTIATE_TEST_SUITE_P (
    SelectedEntries,
    ZRGlobalIntervalLists,
    ::testing::Values (
        IntervalCase { true, 0, "Chromatic", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        IntervalCase { true, 1, "Major", { 0, 2, 4, 5, 7, 9, 11 } },
        IntervalCase { true, 5, "Major 6th", { 0, 4, 7, 8 } },
        IntervalCase { true, 13, "Minor 6th", { 0, 3, 7, 8 } },
        IntervalCase { true, 28, "Dim Half", { 0, 1, 3, 4, 6, 7, 10 } },
        IntervalCase { true, 30, "Augmented", { 0, 3, 4, 6, 8, 11 } },
        IntervalCase { true, 35, "Eight-Tone Spanish", { 0, 1, 3, 4, 5, 6, 8, 10 } },
        IntervalCase { true, 47, "H.Gypsy - Persian", { 0, 1, 4, 5, 7, 8, 11 } },
        IntervalCase { true, 52, "Six-Tone Symetrical", { 0, 1, 4, 5, 8, 9 } },
        IntervalCase { true, 57, "Custom", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        IntervalCase { false, 3, "magicNotes", { 0, 2, 4, 6, 9, 11, 12, 14, 16, 18, 20, 21, 23, 25, 28, 30 } },
        IntervalCase { false, 4, "brannockNotes", { 0, 2, 4, 7, 11, 12, 14, 16, 19, 23, 24, 26, 28, 31, 35, 36 } },
        IntervalCase { false, 5, "Major Scale", { 0, 4, 7 } },
        IntervalCase { false, 9, "Minor Scale", { 0, 3, 7 } },
        IntervalCase { false, 20, "Augmented7(7#5)", { 0, 4, 8, 10 } },
        IntervalCase { false, 26, "HalfDiminished7(m7b5)", { 0, 3, 6, 10 } },
        IntervalCase { false, 29, "Dominant", { 0, 4, 6, 10 } },
        IntervalCase { false, 49, "mMaj7add13#Suspended", { 0, 3, 7, 9, 11 } },
        IntervalCase { false, 56, "Maj9Sus4", { 0, 5, 7, 11, 14 } },
        IntervalCase { false, 57, "Chromatic", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } }));

TEST (ZRGlobalTables, EveryListStartsAtZeroAndRisesStrictlyWithinItsBounds)
{
    // The ASSERT returns from the lambda only, so a list that is too short skips its own remaining
    // checks and the loops below go on with the next entry. SCOPED_TRACE adds the entry's name to
    // each failure.
    auto checkList = [] (const juce::String& name, const juce::Array<int>& list, int minSize, int maxSize, int maxValue)
    {
        SCOPED_TRACE (name);
        ASSERT_GE (list.size(), minSize);
        EXPECT_LE (list.size(), maxSize);
        EXPECT_EQ (list.getFirst(), 0);

        // A first value of 0 and a strict rise rule out negative and repeated values, so checking
        // the last value is enough to bound the whole list.
        for (int i = 1; i < list.size(); ++i)
            EXPECT_LT (list[i - 1], list[i]);

        EXPECT_LE (list.getLast(), maxValue);
    };

    // A scale lies within one octave. Twelve distinct values are all that fit between 0 and 11, so
    // the size limit and the value limit agree.
    for (const auto& [key, scale] : ZRGlobal::musicalScales)
        checkList (scale.name, scale.intervals, 3, 12, 11);

    int collectionsPastTheOctave = 0;

    for (const auto& [key, collection] : ZRGlobal::notesCollectionsMap)
    {
        // Collections may reach 36, which is three octaves of 12 semitones.
        checkList (collection.name, collection.intervals, 3, 16, 36);

        // 11 is the last semitone of the first octave: a list ending at 14, such as Maj9Sus4, is
        // counted, and one ending at 11 is not.
        if (collection.intervals.getLast() > 11)
            ++collectionsPastTheOctave;
    }

    // The count is exact, so moving the last value of any collection across the octave border
    // means updating it.
    EXPECT_EQ (collectionsPastTheOctave, 29);
}

TEST (ZRGlobalTables, NamesAreUniqueWithinEachTableAndShortPrintableAscii)
{
    auto checkNames = [] (const std::vector<juce::String>& names)
    {
        std::set<juce::String> seen;

        for (const auto& name : names)
        {
            SCOPED_TRACE (name);
            // insert gives false in second when the name is already in the set, so a duplicate is
            // reported under its own name.
            EXPECT_TRUE (seen.insert (name).second);
            // The longest names, such as "HalfDiminished7(m7b5)", have exactly 21 characters, so
            // there is no room to spare.
            EXPECT_LE (name.length(), 21);
            EXPECT_TRUE (name.containsOnly (" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"));
        }
    };

    // Each call has its own set, because names need to be unique within a table only: "Major" and
    // "Chromatic" occur in both.
    checkNames (namesInKeyOrder (ZRGlobal::musicalScales));
    checkNames (namesInKeyOrder (ZRGlobal::notesCollectionsMap));
}

TEST (ZRGlobalTables, EqualListsUnderDifferentNamesStaySeparateEntries)
{
    // These are pairs of keys. Keys 0 and 57, for example, are "Chromatic" and "Custom", which
    // both hold all twelve semitones; merging equal lists would lose a name and leave a gap in the
    // keys.
    const std::pair<int, int> scalePairs[] = { { 25, 43 }, { 29, 38 }, { 32, 34 }, { 41, 47 }, { 0, 57 } };

    for (const auto& [first, second] : scalePairs)
    {
        EXPECT_NE (ZRGlobal::musicalScales.at (first).name, ZRGlobal::musicalScales.at (second).name);
        EXPECT_EQ (ZRGlobal::musicalScales.at (first).intervals, ZRGlobal::musicalScales.at (second).intervals);
    }
}

TEST (ZRGlobalTables, NamesSharedByBothTablesCarryTheListsAsWritten)
{
    // A shared name does not promise a shared list, and sameList records which is the case. The
    // scale "Augmented" is 0, 3, 4, 6, 8, 11, and the collection of that name holds something
    // else.
    struct Shared { const char* name; int scaleKey; int collectionKey; bool sameList; };

    const Shared cases[] = { { "Major", 1, 0, true },
                             { "Minor", 9, 1, true },
                             { "Blues", 17, 2, true },
                             { "Chromatic", 0, 57, true },
                             { "Augmented", 30, 17, false },
                             { "Diminished", 55, 22, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& scale = ZRGlobal::musicalScales.at (c.scaleKey);
        const auto& collection = ZRGlobal::notesCollectionsMap.at (c.collectionKey);
        EXPECT_EQ (scale.name, juce::String (c.name));
        EXPECT_EQ (collection.name, juce::String (c.name));
        EXPECT_EQ (scale.intervals == collection.intervals, c.sameList);
    }
}

TEST (ZRGlobalTables, LookupOutsideTheKeysFindsNothing)
{
    // -1 and 58 are the direct neighbours of the valid keys 0 to 57.
    for (const int key : { -1, 58, 1000 })
    {
        EXPECT_EQ (ZRGlobal::findMusicalScale (key), nullptr);
        EXPECT_EQ (ZRGlobal::findNotesCollection (key), nullptr);
    }

    // Comparing addresses shows that the lookup hands out the table's own entry and not a copy of
    // it.
    EXPECT_EQ (ZRGlobal::findMusicalScale (57), &ZRGlobal::musicalScales.at (57));
    EXPECT_EQ (ZRGlobal::findNotesCollection (4), &ZRGlobal::notesCollectionsMap.at (4));
}
