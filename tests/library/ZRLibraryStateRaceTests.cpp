#include "LibraryTestTree.h"

#include "core/ZRStateApplyLock.h"
#include "shared/ZRXmlReading.h"

#include <atomic>
#include <thread>

namespace
{
using lumenfold::test::LibraryTreeFixture;

/** The pattern slots and the pattern store as one saved state shows them. */
struct SavedSlots
{
    int occupied = 0;
    int stored = 0;
    bool hasStore = false;
};

SavedSlots slotsIn (const juce::XmlElement& state)
{
    SavedSlots slots;
    const auto* library = ZRXmlReading::findChild (state, "LibraryManager");

    if (library == nullptr)
        return slots;

    if (const auto* states = ZRXmlReading::findChild (*library, "patternsStates"))
        for (const auto* p : states->getChildIterator())
            slots.occupied += p->getIntAttribute ("occupied") != 0 ? 1 : 0;

    if (const auto* store = ZRXmlReading::findChild (*library, "patterns"))
    {
        slots.hasStore = true;
        slots.stored = store->getNumChildElements();
    }

    return slots;
}

struct StateRaceFixture : public LibraryTreeFixture
{
    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        ASSERT_TRUE (factory.createDirectory().wasOk());
        startManager();
    }

    /** Saves a preset, then stores the current values into the given slots,
        which writes them into the preset's file. */
    void makePresetWithSlots (const juce::String& name, std::initializer_list<int> slots)
    {
        ASSERT_TRUE (library().savePreset (name, "test"));

        for (const auto slot : slots)
            library().patternPressed ((juce::uint8) slot);
    }
};
} // namespace

TEST_F (StateRaceFixture, SavingTheStateWhilePresetsWithStoredSlotsLoadSeesOnePresetsSlotsWhole)
{
    makePresetWithSlots ("Three", { 0, 1, 2 });
    makePresetWithSlots ("Six", { 3, 4, 5 });

    const juce::File files[] = { presetFile ("Three"), presetFile ("Six") };

    for (const auto& file : files)
    {
        const auto document = juce::parseXML (file);
        ASSERT_NE (document, nullptr);
        const auto slots = slotsIn (*document);
        ASSERT_TRUE (slots.hasStore) << file.getFullPathName();
        ASSERT_EQ (slots.occupied, slots.stored) << file.getFullPathName();
    }

    const std::unique_ptr<juce::XmlElement> documents[] = { juce::parseXML (files[0]), juce::parseXML (files[1]) };

    // A host that saves its project while a preset loads: one thread loads the
    // two presets in turn, the other saves the state. Every tenth load goes the
    // whole way through the load job; the others apply only the library's
    // part, which replaces the slots and their store, as a load does.
    constexpr int rounds = 3000;
    std::atomic<bool> loading { true };

    std::thread loader ([&]
                        {
        for (int round = 0; round < rounds; ++round)
        {
            if (round % 10 == 0)
            {
                ZRLibraryManager::LoadProjectJob job (library(), files[round % 2], [] (ZRLibraryManager::LoadOutcome) {});
                job.runJob();
            }
            else
            {
                // Under the locks a whole-state apply takes together.
                const ZRStateApplyLock applying (playhead.getChangeLock(), *manager);
                library().loadStateFromXml (*documents[round % 2], true);
            }
        }

        loading = false; });

    int saves = 0, torn = 0;

    while (loading.load() || saves < 100)
    {
        juce::XmlElement state ("ZRStateTag");
        manager->saveStateToXml (&state, false);
        const auto slots = slotsIn (state);
        ++saves;

        // The slot states and the store must come from the same preset.
        if (! slots.hasStore || slots.occupied != slots.stored || (slots.stored != 3 && slots.stored != 6))
            ++torn;
    }

    loader.join();

    EXPECT_EQ (torn, 0) << "of " << saves << " saved states";
}

TEST_F (StateRaceFixture, APatternPressBeforeALoadedPresetIsCurrentStoresNothing)
{
    makePresetWithSlots ("Stored", { 0, 1 });
    ASSERT_TRUE (library().savePreset ("Plain", "test"));
    const auto plainBefore = presetFile ("Plain").loadFileAsString();

    // The load job's end is where the loaded preset becomes current; a press
    // that comes before it (here from inside it) would store the new values
    // into the slots and the file of the preset still named current.
    auto pressedDuringTheLoad = false;
    ZRLibraryManager::LoadProjectJob job (library(), presetFile ("Stored"), [&] (ZRLibraryManager::LoadOutcome outcome)
                                          {
        EXPECT_EQ (outcome, ZRLibraryManager::LoadOutcome::applied);
        library().patternPressed (7);
        pressedDuringTheLoad = true; });
    job.runJob();

    ASSERT_TRUE (pressedDuringTheLoad);
    EXPECT_FALSE (library().getPatternSlot (7).occupied);
    EXPECT_EQ (presetFile ("Plain").loadFileAsString(), plainBefore);

    // Once the load is over, the same press stores as always.
    library().patternPressed (7);
    EXPECT_TRUE (library().getPatternSlot (7).occupied);
}
