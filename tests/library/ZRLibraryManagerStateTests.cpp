/*
 * Feeds XML states to the library manager's loadStateFromXml and checks the slots, the selected
 * slot, the pattern store, the current name and the sort key afterwards. Its second argument is
 * true for a preset and false for a whole saved state: a preset does not touch the name and the
 * sort key, and one without a pattern store empties the store in memory. The states are written as
 * text in the tests, with a root element whose LibraryManager child holds the data. Old values are
 * often set first, so that a reset or an untouched field can be told apart.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "library/ZRLibraryManager.h"

namespace
{
struct LibraryStateFixture : public ::testing::Test
{
    // The manager takes the playhead in its constructor and the library is a reference into the
    // manager, so these three have to stay in this order.
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRLibraryManager& library = manager.getLibraryManager();

    static std::unique_ptr<juce::XmlElement> parse (const char* text)
    {
        return juce::parseXML (juce::String (text));
    }

    // Writes the slots as one line, with x for occupied and - for empty, so "0- 1x" means that
    // slot 1 alone of the first two is taken. Comparing text shows all slots at once in a failure.
    juce::String slots() const
    {
        juce::String text;

        for (const auto& slot : library.patternsStates)
            text << (int) slot.index << (slot.occupied ? "x" : "-") << " ";

        return text.trim();
    }
};

constexpr auto noSlots = "0- 1- 2- 3- 4- 5- 6- 7-";

//==============================================================================
struct StoredSlotsCase
{
    const char* name;
    const char* state;
    // The slot expected to be selected, or -1 for none.
    int loadedPattern;
    const char* slots;
};

void PrintTo (const StoredSlotsCase& c, std::ostream* os) { *os << c.name; }

// Selection and occupation are independent: the first case selects slot 3 while only 1 and 7 are
// taken. Numbers outside 0 to 7 are dropped for entries and become -1 for the selection. An entry
// without an index counts as slot 0, and "yes" counts as true.
const StoredSlotsCase storedSlotsCases[] = {
    {"SlotNumbersSelectTheirSlots",
     R"(<s><LibraryManager><patternsStates loadedPattern="3"><P index="1" occupied="1"/><P index="7" occupied="1"/></patternsStates></LibraryManager></s>)",
     3, "0- 1x 2- 3- 4- 5- 6- 7x"},
    {"SlotNumbersOutsideTheEightSlotsAreSkipped",
     R"(<s><LibraryManager><patternsStates loadedPattern="2"><P index="8" occupied="1"/><P index="-1" occupied="1"/><P index="99999999999" occupied="1"/><P index="2" occupied="1"/></patternsStates></LibraryManager></s>)",
     2, "0- 1- 2x 3- 4- 5- 6- 7-"},
    {"ASelectedSlotOutsideTheSlotsMeansNone",
     R"(<s><LibraryManager><patternsStates loadedPattern="8"/></LibraryManager></s>)",
     -1, noSlots},
    {"ANegativeSelectedSlotBelowNoneMeansNone",
     R"(<s><LibraryManager><patternsStates loadedPattern="-2"/></LibraryManager></s>)",
     -1, noSlots},
    {"ASlotWithoutNumberIsSlotZero",
     R"(<s><LibraryManager><patternsStates loadedPattern="0"><P occupied="1"/></patternsStates></LibraryManager></s>)",
     0, "0x 1- 2- 3- 4- 5- 6- 7-"},
    {"WithoutSlotStatesNoSlotIsOccupiedOrSelected",
     R"(<s><LibraryManager/></s>)",
     -1, noSlots},
    {"ChildTagsMatchInAnyLetterCase",
     R"(<s><librarymanager><PATTERNSSTATES loadedPattern="5"><p index="5" occupied="yes"/></PATTERNSSTATES></librarymanager></s>)",
     5, "0- 1- 2- 3- 4- 5x 6- 7-"},
    {"ALaterEntryForTheSameSlotWins",
     R"(<s><LibraryManager><patternsStates loadedPattern="4"><P index="4" occupied="1"/><P index="4" occupied="0"/></patternsStates></LibraryManager></s>)",
     4, noSlots},
};

class StoredSlots : public LibraryStateFixture,
                    public ::testing::WithParamInterface<StoredSlotsCase>
{
};

TEST_P (StoredSlots, AreReadIntoTheEightSlots)
{
    // Start from an occupied, selected slot so that every reset shows.
    library.loadedPattern = 6;
    library.patternsStates[6].occupied = true;

    const auto state = parse (GetParam().state);
    ASSERT_NE (state, nullptr);

    // Every slot's pattern is there, so the flags alone decide.
    auto* libraryElement = state->getFirstChildElement();
    ASSERT_NE (libraryElement, nullptr);
    auto* store = libraryElement->createNewChildElement ("patterns");

    // A flagged slot counts as occupied only if the store has its pattern, so all eight are
    // supplied, from pattern0 to pattern7.
    for (int i = 0; i < 8; ++i)
        store->createNewChildElement ("pattern" + juce::String (i));

    library.loadStateFromXml (*state, false);

    EXPECT_EQ (library.loadedPattern, GetParam().loadedPattern);
    EXPECT_EQ (slots(), GetParam().slots);
}

TEST_F (LibraryStateFixture, AFlaggedSlotWithoutItsPatternIsEmpty)
{
    // Slots 1 and 2 are both flagged but the store has pattern2 alone, so slot 1 comes out empty.
    // It stays the selected slot all the same.
    const auto withStore = parse (R"(<s><LibraryManager><patternsStates loadedPattern="1"><P index="1" occupied="1"/><P index="2" occupied="1"/></patternsStates><patterns><pattern2/></patterns></LibraryManager></s>)");
    library.loadStateFromXml (*withStore, false);
    EXPECT_EQ (slots(), "0- 1- 2x 3- 4- 5- 6- 7-");
    EXPECT_EQ (library.loadedPattern, 1);

    // Without a store the one in memory stays, and decides the same way.
    const auto withoutStore = parse (R"(<s><LibraryManager><patternsStates><P index="2" occupied="1"/><P index="5" occupied="1"/></patternsStates></LibraryManager></s>)");
    // The store kept from the first state still holds just pattern2, so the flag for slot 5 has no
    // effect.
    library.loadStateFromXml (*withoutStore, false);
    EXPECT_EQ (slots(), "0- 1- 2x 3- 4- 5- 6- 7-");

    // A preset without a store has none.
    library.loadStateFromXml (*withoutStore, true);
    EXPECT_EQ (slots(), noSlots);
    EXPECT_EQ (library.patterns->getNumChildElements(), 0);
}

// The names go straight into the test names, so they may contain letters, digits and underscores
// but no blanks.
INSTANTIATE_TEST_SUITE_P (LibraryState, StoredSlots, ::testing::ValuesIn (storedSlotsCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
struct SortKeyCase
{
    // Kept as text so that a value which is no number can be tested too.
    const char* stored;
    ZRSortPresetsByTypes expected;
};

TEST_F (LibraryStateFixture, SortKeysKeepTheirLowEightBits)
{
    // Values beyond the known keys are stored as they come: 300 becomes 44 and -1 becomes 255.
    // Text that is no number reads as 0, which is byName.
    const SortKeyCase cases[] = {
        {"0", byName},
        {"4", byFavorite},
        {"2", byRootNote},
        {"5", (ZRSortPresetsByTypes) 5},
        {"255", (ZRSortPresetsByTypes) 255},
        {"300", (ZRSortPresetsByTypes) 44},
        {"-1", (ZRSortPresetsByTypes) 255},
        {"x", byName},
    };

    for (const auto& c : cases)
    {
        // No case expects byAuthor, so a key that was never read would be noticed.
        library.sortPresetsByType = byAuthor;

        juce::XmlElement state ("s");
        auto* element = state.createNewChildElement ("LibraryManager");
        element->setAttribute ("loadedPreset", "Some preset");
        element->setAttribute ("sortPresetsByType", c.stored);

        library.loadStateFromXml (state, false);
        EXPECT_EQ (library.sortPresetsByType, c.expected) << "stored " << c.stored;
    }
}

TEST_F (LibraryStateFixture, APresetLeavesTheLoadedNameAndSortKeyAlone)
{
    library.currentPresetName = "Current";
    library.sortPresetsByType = byScale;

    const auto state = parse (R"(<s><LibraryManager loadedPreset="Other" sortPresetsByType="1"/></s>)");
    // Read as a preset, the XML changes neither field. The same XML read as a whole state below
    // sets both, which shows that the argument and not the content makes the difference.
    library.loadStateFromXml (*state, true);

    EXPECT_EQ (library.currentPresetName, "Current");
    EXPECT_EQ (library.sortPresetsByType, byScale);

    library.loadStateFromXml (*state, false);
    EXPECT_EQ (library.currentPresetName, "Other");
    EXPECT_EQ (library.sortPresetsByType, byAuthor);
}

TEST_F (LibraryStateFixture, AStateWithoutTheLibraryChangesNothing)
{
    library.loadedPattern = 2;
    library.patternsStates[2].occupied = true;
    library.currentPresetName = "Current";

    // The root has no LibraryManager child at all, so the slots keep their values. An empty
    // LibraryManager element, as in the table above, does reset them.
    juce::XmlElement state ("s");
    library.loadStateFromXml (state, false);

    EXPECT_EQ (library.loadedPattern, 2);
    EXPECT_TRUE (library.patternsStates[2].occupied);
    EXPECT_EQ (library.currentPresetName, "Current");
}

TEST_F (LibraryStateFixture, OfThePatternStoreTheSlotsAreTakenOrTheStoreKept)
{
    // Only what a store of ours holds: the first element of each slot, in slot
    // order, without the store's own attributes or anything else.
    const auto withStore = parse (R"(<s><LibraryManager><patterns a="1"><slot0 x="2"/><pattern2 x="5"/><PATTERN1 x="3"/><pattern1 x="4"/></patterns></LibraryManager></s>)");
    // slot0 names no pattern and is dropped. PATTERN1 matches in capitals and comes before
    // pattern1, so its x="3" is kept and the later x="4" is lost. Slot 1 then precedes slot 2
    // although it came later in the text.
    library.loadStateFromXml (*withStore, true);

    ASSERT_NE (library.patterns, nullptr);
    EXPECT_EQ (library.patterns->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               R"(<patterns><PATTERN1 x="3"/><pattern2 x="5"/></patterns>)");

    const auto withoutStore = parse (R"(<s><LibraryManager/></s>)");
    library.loadStateFromXml (*withoutStore, false);
    // The child keeps the spelling it was read with, so it is looked up in capitals.
    EXPECT_NE (library.patterns->getChildByName ("PATTERN1"), nullptr);
}
} // namespace
