/*
 * Checks how the library list is ordered and filtered, and what listeners hear about it. The table
 * tests fill allPresets and the sort fields directly and call sortPresetsList(), while the later
 * tests go through setSortPresetsByType and setSearchFilterText with real files. Sorting compares
 * text by code point, so capitals come before small letters, while the search ignores letter case.
 * A manager starts with names in descending order, which is why many expected lists run backwards.
 */
#include "LibraryEventLog.h"
#include "LibraryTestTree.h"

#include "../core/CoreTestHelpers.h"

namespace
{
using lumenfold::test::LibraryTreeFixture;

// Names, authors, root notes and scales chosen so every key gives its own order;
// favourites are "b" and "d".
const std::vector<ZRPresetItemWithOptions> sampleItems {
    {"b", "Zoe", "Major", "A#", true},
    {"a", "amy", "Dorian", "C", false},
    {"D", "Bob", "Blues", "", true},
    {"c", "Amy", "Chromatic", "A", false},
    {"E", "bob", "Lydian", "B", false},
};

struct SortCase
{
    // Also turned into the name of the test by caseName, so each description has to stay distinct.
    const char* description;
    ZRSortPresetsByTypes key;
    bool ascending;
    // The expected names, joined with "|" as the tests join the list.
    const char* order;
};

// Found by GoogleTest through the argument type; a failing case then prints its description
// instead of raw bytes.
void PrintTo (const SortCase& c, std::ostream* os) { *os << c.description; }

// No two sample items share a value under these four keys, so there are no ties and each
// descending row is the exact reverse of its ascending one. By author, for example, Amy, Bob, Zoe,
// amy, bob gives c, D, b, a, E.
const SortCase sortCases[] = {
    {"names ascending by code point", byName, true, "D|E|a|b|c"},
    {"names descending", byName, false, "c|b|a|E|D"},
    {"authors ascending, capitals first", byAuthor, true, "c|D|b|a|E"},
    {"authors descending", byAuthor, false, "E|a|b|D|c"},
    {"root notes by name: blank, A, A#, B, C", byRootNote, true, "D|c|b|E|a"},
    {"root notes descending", byRootNote, false, "a|E|b|c|D"},
    {"scales ascending", byScale, true, "D|c|a|E|b"},
    {"scales descending", byScale, false, "b|E|a|c|D"},
};

class SortTable : public LibraryTreeFixture, public ::testing::WithParamInterface<SortCase>
{
};

TEST_P (SortTable, OrdersTheListByTheKey)
{
    auto& lib = startManager();
    const auto& c = GetParam();

    // Replaces whatever the start has scanned. Setting the fields directly avoids
    // setSortPresetsByType, which picks the direction itself.
    lib.allPresets = sampleItems;
    lib.sortPresetsByType = c.key;
    lib.sortAscending = c.ascending;
    lib.sortPresetsList();

    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), c.order);
}

INSTANTIATE_TEST_SUITE_P (Keys, SortTable, ::testing::ValuesIn (sortCases),
                          [] (const auto& info)
                          { return lumenfold::test::caseName (info.param.description); });

TEST_F (LibraryTreeFixture, TheFavouriteKeyPutsOneGroupFirst)
{
    auto& lib = startManager();

    for (const auto ascending : {true, false})
    {
        lib.allPresets = sampleItems;
        lib.sortPresetsByType = byFavorite;
        lib.sortAscending = ascending;
        lib.sortPresetsList();

        for (size_t i = 0; i < lib.allPresets.size(); ++i)
            EXPECT_EQ (lib.allPresets[i].favorite, ascending ? i >= 3 : i < 2) << i;
    }
}

TEST_F (LibraryTreeFixture, AnUnknownKeyLeavesTheOrderAsItIs)
{
    auto& lib = startManager();
    lib.allPresets = sampleItems;
    // No key has the value 44, so nothing decides between two entries and they must keep the
    // places they had.
    lib.sortPresetsByType = (ZRSortPresetsByTypes) 44;
    lib.sortPresetsList();

    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "b|a|D|c|E") << "every entry compares equal";
}

//==============================================================================
struct ListenerLog : public lumenfold::test::LibraryEventLog
{
    // Names the calls worth recording: list refreshes, sort keys and search texts.
    ListenerLog() : LibraryEventLog ({ lumenfold::test::LibraryCall::list, lumenfold::test::LibraryCall::sortKey, lumenfold::test::LibraryCall::search }) {}
};

TEST_F (LibraryTreeFixture, ChoosingKeysGoesAuthorUpAuthorDownThenNameUp)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    writeFile (presetFile ("b"), presetText ("Zoe", 1, 0));
    writeFile (presetFile ("a"), presetText ("Amy", 1, 0));
    writeFile (presetFile ("c"), presetText ("Bob", 1, 0));

    auto& lib = startManager();
    ListenerLog log;
    // Added after the start, so the refresh made by the first scan is not in the log.
    lib.listeners.add (&log);

    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "c|b|a") << "names from the highest code point";

    // A key that differs from the current one starts ascending, and choosing the same key again
    // flips the direction. The authors Amy, Bob and Zoe belong to a, c and b, hence a|c|b and then
    // b|c|a.
    lib.setSortPresetsByType (byAuthor);
    EXPECT_TRUE (lib.sortAscending);
    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "a|c|b");

    lib.setSortPresetsByType (byAuthor);
    EXPECT_FALSE (lib.sortAscending);
    EXPECT_EQ (namesOf (lib.filteredPresets).joinIntoString ("|"), "b|c|a");

    lib.setSortPresetsByType (byName);
    EXPECT_TRUE (lib.sortAscending);
    EXPECT_EQ (namesOf (lib.filteredPresets).joinIntoString ("|"), "a|b|c");

    // The key is announced before the refreshed list, also when only the direction has changed.
    EXPECT_EQ (log.calls.joinIntoString (","), "key 1,list,key 1,list,key 0,list");
    lib.listeners.remove (&log);
}

TEST_F (LibraryTreeFixture, TheSearchLooksAtNamesOnlyInAnyLetterCase)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    writeFile (presetFile ("alpine"), presetText ("X", 1, 0));
    writeFile (presetFile ("Sub/Alps"), presetText ("X", 1, 0));
    writeFile (presetFile ("beta"), presetText ("Alpha author", 1, 0));
    writeFile (presetFile ("gamma"), presetText ("X", 1, 0));

    auto& lib = startManager();
    ListenerLog log;
    lib.listeners.add (&log);

    // "beta" has a matching author but is left out. The small a of "alpine" has a higher code
    // point than the capital of "Alps", so it comes first. The full list keeps its four entries.
    lib.setSearchFilterText ("ALP");
    EXPECT_EQ (namesOf (lib.filteredPresets).joinIntoString ("|"), "alpine|Alps");
    EXPECT_EQ (lib.allPresets.size(), 4u);

    // The text may occur anywhere in a name, so "calp" matches as well.
    writeFile (presetFile ("calp"), presetText ("X", 1, 0));
    lib.setSearchFilterText ("alp");
    EXPECT_EQ (namesOf (lib.filteredPresets).joinIntoString ("|"), "calp|alpine|Alps") << "each edit rescans";

    lib.setSearchFilterText ({});
    EXPECT_EQ (lib.filteredPresets.size(), 5u);

    // Here the list comes before the search text, the reverse of the order for sort keys. The last
    // entry ends in a blank because the text is empty.
    EXPECT_EQ (log.calls.joinIntoString (","), "list,search ALP,list,search alp,list,search ");
    lib.listeners.remove (&log);
}

// Letter case by Unicode, whatever the C library's locale knows; the names
// keep their order by code point, from the highest down.
TEST_F (LibraryTreeFixture, TheSearchIgnoresTheCaseOfLettersOfEveryScript)
{
    // The literals hold UTF-8 beyond ASCII, which juce::String has to be told about explicitly.
    const auto utf8 = [] (const char* text)
    { return juce::String::fromUTF8 (text); };

    ASSERT_TRUE (factory.createDirectory().wasOk());

    for (const auto* name : {"Grüße Ünïcode", "Ça va Ñandú Øre", "Жёлтый Бас", "Ωμέγα 808", "Bass (Lead) - v_2"})
        writeFile (presetFile (utf8 (name)), presetText ("X", 1, 0));

    auto& lib = startManager();

    // Letter case is folded one letter at a time and nothing more: "GRÜSSE" does not find "Grüße",
    // and "nandu" without its accents finds nothing. The Latin "a" likewise does not match the
    // Cyrillic letter in "Бас" that looks the same.
    const std::pair<const char*, const char*> searches[] = {
        {"", "Жёлтый Бас|Ωμέγα 808|Ça va Ñandú Øre|Grüße Ünïcode|Bass (Lead) - v_2"},
        {"ñandú", "Ça va Ñandú Øre"},
        {"Ñandú", "Ça va Ñandú Øre"},
        {"ÇA VA ÑANDÚ ØRE", "Ça va Ñandú Øre"},
        {"ünïcode", "Grüße Ünïcode"},
        {"GRÜSSE", ""},
        {"ü", "Grüße Ünïcode"},
        {"жЁЛТЫЙ бас", "Жёлтый Бас"},
        {"ΩΜΈΓΑ", "Ωμέγα 808"},
        {"808", "Ωμέγα 808"},
        {"(LEAD) - V_2", "Bass (Lead) - v_2"},
        {"a", "Ça va Ñandú Øre|Bass (Lead) - v_2"},
        {"nandu", ""},
    };

    for (const auto& [search, found] : searches)
    {
        lib.setSearchFilterText (utf8 (search));
        EXPECT_EQ (namesOf (lib.filteredPresets).joinIntoString ("|"), utf8 (found)) << search;
    }

    // Every other use of a name compares it exactly.
    EXPECT_TRUE (lib.getPresetFile (utf8 ("Ça va Ñandú Øre")).existsAsFile());
    EXPECT_EQ (lib.getPresetFile (utf8 ("ça va ñandú øre")), juce::File());
}

TEST_F (LibraryTreeFixture, AStoredSortKeyOf300Becomes44AndLeavesTheListAsItWas)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    writeFile (presetFile ("b"), presetText ("X", 1, 0));
    writeFile (presetFile ("a"), presetText ("X", 1, 0));
    auto& lib = startManager();

    const auto state = juce::parseXML (R"(<s><LibraryManager loadedPreset="a" sortPresetsByType="300"/></s>)");
    // 300 keeps its low eight bits, 300 - 256 = 44, which is no known key. The list therefore
    // stays in the descending name order of the first scan.
    lib.loadStateFromXml (*state, false);

    EXPECT_EQ ((int) lib.sortPresetsByType, 44);
    EXPECT_FALSE (lib.sortAscending);
    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "b|a");
}
} // namespace
