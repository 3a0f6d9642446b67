/*
 * Follows patterns stored in a preset's slots through memory, the preset file and the host's saved
 * state, and checks that the three agree where they should. Tests press slots with a distinct
 * probability as the mark of each pattern, then compare compact texts that show the occupied flags
 * and those marks. Saving a preset makes it current, and from then on a press also writes to its
 * file, so most tests save before they press. Loads run on a thread pool and must be waited for.
 * The last tests let host saves and a rename overlap with such loads.
 */
#include "LibraryTestTree.h"

#include "TestHelpers.h"
#include "core/ZRFileReader.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "shared/ZRXmlReading.h"

#include <atomic>
#include <thread>

// What a user stores in a pattern slot stays in that slot of that preset: in
// its file, through saves, loads, host restores, edits and restarts. A restart
// is a new processor on the same user folders.

namespace
{
using lumenfold::test::LibraryTreeFixture;
using lumenfold::test::runMessageLoopUntil;

/** "[x-x-----] pattern0=11 pattern2=33": the slot flags of a state's or a
    preset's library part, then its stored slot elements in document order,
    each with the probability it holds. */
juce::String describeSlots (const juce::XmlElement& stateOrPreset)
{
    // A host state and a preset file both carry this element directly under their root, so one
    // description serves for both.
    const auto* library = ZRXmlReading::findChild (stateOrPreset, "LibraryManager");

    if (library == nullptr)
        return "no library";

    juce::String text ("[");

    // Flags come from the P elements in document order, not from their index attribute. Either
    // part may be missing: a preset with flags but no store gives "[xx------]" with nothing after
    // it.
    if (const auto* states = ZRXmlReading::findChild (*library, "patternsStates"))
        for (const auto* p : states->getChildIterator())
            text << (p->getBoolAttribute ("occupied") ? "x" : "-");

    text << "]";

    if (const auto* store = ZRXmlReading::findChild (*library, "patterns"))
        for (const auto* slot : store->getChildIterator())
            text << " " << slot->getTagName() << "=" << slot->getStringAttribute ("probability", "?");

    return text;
}

// Runs a whole processor on the fixture's folders, so that a preset load, a host save and a press
// take the same path as in the program.
struct SlotFilesFixture : public LibraryTreeFixture
{
    std::unique_ptr<ZRProcessor> processor;

    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        // Created before the first processor starts, because restart() below already builds one on
        // these folders.
        ASSERT_TRUE (factory.createDirectory().wasOk());
        restart();
    }

    void TearDown() override
    {
        // The processor goes first, so it no longer uses the folders when the base class tears
        // down.
        processor.reset();
        LibraryTreeFixture::TearDown();
    }

    void restart()
    {
        // Destroys the old processor before the new one is built; a plain assignment would build
        // the new one while the old was still alive, and the two would share the user folders.
        processor.reset();
        processor = std::make_unique<ZRProcessor>();
    }

    ZRLibraryManager& lib() const { return processor->manager.getLibraryManager(); }
    ZRLumenfoldModel& model() const { return processor->manager.getModel(); }

    /** A press on slot with the engine at this probability. */
    void press (int slot, int probability)
    {
        // Stores the pattern only if the slot is empty; a press on an occupied slot recalls what
        // it holds and this probability is lost. Tests that want to replace a pattern therefore
        // delete it first.
        model().setProbability (probability, false);
        lib().patternPressed ((juce::uint8) slot);
    }

    /** The probability a press on an occupied slot brings back. */
    int recall (int slot)
    {
        // 100 differs from the values the tests store, so a press that brings nothing back is seen
        // as 100 instead of passing by chance.
        model().setProbability (100, false);
        lib().patternPressed ((juce::uint8) slot);
        return model().getProbability();
    }

    bool load (const juce::String& name)
    {
        // The load is queued on the thread pool, so both conditions are needed: the name alone may
        // already be current from before, and an empty pool alone does not show that the load
        // succeeded.
        lib().loadPresetWithName (name);
        return runMessageLoopUntil ([this, name]
                                    { return processor->manager.getThreadPool().getNumJobs() == 0 && lib().currentPresetName.get() == name; });
    }

    juce::String slotsOfFile (const juce::String& name) const
    {
        // Parses the file itself, without the library's loading code, so it shows what is on disk
        // even where a load would drop it.
        const auto document = juce::parseXML (presetFile (name));
        return document != nullptr ? describeSlots (*document) : juce::String ("unreadable");
    }

    juce::String slotsInMemory() const
    {
        // Gives the flags alone, in the same bracket form as describeSlots, so a file's flags and
        // the slots in memory can be compared by eye.
        juce::String text ("[");

        for (int i = 0; i < ZRLibraryManager::numPatterns; ++i)
            text << (lib().getPatternSlot (i).occupied ? "x" : "-");

        return text + "]";
    }

    juce::MemoryBlock hostSave() const
    {
        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
        return saved;
    }

    static std::unique_ptr<juce::XmlElement> stateOf (const juce::MemoryBlock& saved)
    {
        // Null when the block cannot be read back as XML, so callers check the result before they
        // describe it.
        return ZRFileReader::readBinaryXml (saved.getData(), (int) saved.getSize());
    }

    /** Rewrites a preset file as the program wrote it before every save kept
        the slots' patterns: the given slots flagged occupied, no store. */
    void keepFlagsOnly (const juce::String& name, std::initializer_list<int> occupied) const
    {
        auto document = juce::parseXML (presetFile (name));
        ASSERT_NE (document, nullptr);
        auto* library = ZRXmlReading::findChild (*document, "LibraryManager");
        ASSERT_NE (library, nullptr);

        if (auto* store = ZRXmlReading::findChild (*library, "patterns"))
            library->removeChildElement (store, true);

        auto* states = ZRXmlReading::findChild (*library, "patternsStates");
        ASSERT_NE (states, nullptr);

        // Matches the index attribute rather than the position of the element. Slots not listed
        // are set to 0, so {0, 1} gives "[xx------]" whatever was saved before.
        for (auto* p : states->getChildIterator())
            p->setAttribute ("occupied", std::find (occupied.begin(), occupied.end(), p->getIntAttribute ("index")) != occupied.end() ? 1 : 0);

        ASSERT_TRUE (document->writeTo (presetFile (name)));
    }
};
} // namespace

//==============================================================================
TEST_F (SlotFilesFixture, ASavedPresetKeepsItsStoredPatternsAcrossARestart)
{
    press (0, 33);
    press (1, 61);
    ASSERT_TRUE (lib().savePreset ("Saved", "me"));

    EXPECT_EQ (slotsOfFile ("Saved"), "[xx------] pattern0=33 pattern1=61");

    // Drops the slots held in memory, so the values recalled below can come only from the file.
    restart();
    ASSERT_TRUE (load ("Saved"));
    EXPECT_EQ (slotsInMemory(), "[xx------]");
    EXPECT_EQ (recall (0), 33);
    EXPECT_EQ (recall (1), 61);
}

TEST_F (SlotFilesFixture, ASavedPresetWritesOnlyTheOccupiedSlotsPatterns)
{
    press (2, 40);
    press (5, 50);
    // While deleting is active, a press empties the slot instead of recalling it. Slot 2 must then
    // lose both its flag and its element, leaving slot 5 alone in the file.
    lib().setDeletePatternActive (true);
    lib().patternPressed (2);
    lib().setDeletePatternActive (false);

    ASSERT_TRUE (lib().savePreset ("Saved", "me"));
    EXPECT_EQ (slotsOfFile ("Saved"), "[-----x--] pattern5=50");
}

TEST_F (SlotFilesFixture, AFileWithOccupiedFlagsAndNoPatternsLoadsEmptySlots)
{
    ASSERT_TRUE (lib().savePreset ("Flagged", "me"));
    keepFlagsOnly ("Flagged", {0, 1});
    ASSERT_EQ (slotsOfFile ("Flagged"), "[xx------]");

    restart();
    ASSERT_TRUE (load ("Flagged"));
    // A flag without a stored pattern counts as empty: shown as occupied, the slot would have
    // nothing to recall.
    EXPECT_EQ (slotsInMemory(), "[--------]");

    const auto state = stateOf (hostSave());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (describeSlots (*state), "[--------]") << "the host is given no slot occupied with nothing";
    EXPECT_EQ (slotsOfFile ("Flagged"), "[xx------]") << "a load does not rewrite what it does not change";
}

TEST_F (SlotFilesFixture, APresetNeverRecallsOrStoresAnotherPresetsPattern)
{
    ASSERT_TRUE (lib().savePreset ("Other", "me"));
    // "Other" is current after its save, so this press reaches its file without a further save.
    press (0, 77);
    ASSERT_EQ (slotsOfFile ("Other"), "[x-------] pattern0=77");

    ASSERT_TRUE (lib().savePreset ("Flagged", "me"));
    keepFlagsOnly ("Flagged", {0, 1});

    // Loading "Other" first puts a real pattern in slot 0 of the memory. "Flagged" claims that
    // slot too but has no pattern for it, so a load that did not clear the slot would show 77
    // under the wrong preset.
    ASSERT_TRUE (load ("Other"));
    ASSERT_EQ (slotsInMemory(), "[x-------]");
    ASSERT_TRUE (load ("Flagged"));

    EXPECT_EQ (slotsInMemory(), "[--------]");
    // Memory has slots 0 and 1 empty while the file flags them. The press must add slot 3 to what
    // the file says and not write the flags from memory, which would turn "[xx-x----]" into
    // "[---x----]".
    press (3, 20);
    EXPECT_EQ (slotsOfFile ("Flagged"), "[xx-x----] pattern3=20") << "the other slots are left as the file holds them";
    EXPECT_EQ (slotsOfFile ("Other"), "[x-------] pattern0=77");

    restart();
    ASSERT_TRUE (load ("Flagged"));
    EXPECT_EQ (slotsInMemory(), "[---x----]");
    EXPECT_EQ (recall (3), 20);
}

TEST_F (SlotFilesFixture, StoringIntoAnOccupiedSlotReplacesItsPattern)
{
    ASSERT_TRUE (lib().savePreset ("Current", "me"));
    press (4, 30);
    // Without the deletion, the second press would recall 30 instead of storing 45. The file must
    // end with one pattern4 element, not an old and a new one.
    lib().setDeletePatternActive (true);
    lib().patternPressed (4);
    lib().setDeletePatternActive (false);
    press (4, 45);

    EXPECT_EQ (slotsOfFile ("Current"), "[----x---] pattern4=45");
    EXPECT_EQ (recall (4), 45);

    restart();
    ASSERT_TRUE (load ("Current"));
    EXPECT_EQ (recall (4), 45);
}

//==============================================================================
namespace
{
struct AfterRestoreCase
{
    // Also used as the test's name, so it may hold only characters that are valid there.
    const char* name;
    std::function<void (SlotFilesFixture&)> action;
    // The slots expected in the file after the action, in the form describeSlots gives. The file
    // starts with slots 0 and 1, while the restored memory has just slot 0.
    const char* file;
};

void PrintTo (const AfterRestoreCase& c, std::ostream* os) { *os << c.name; }

const AfterRestoreCase afterRestoreCases[] = {
    {"StoreIntoAnEmptySlot", [] (SlotFilesFixture& f)
     { f.press (2, 33); },
     "[xxx-----] pattern0=11 pattern1=22 pattern2=33"},
    {"DeleteASlotTheStateHolds", [] (SlotFilesFixture& f)
     {
         f.lib().setDeletePatternActive (true);
         f.lib().patternPressed (0);
     },
     "[-x------] pattern1=22"},
    {"DeleteAnEmptySlot", [] (SlotFilesFixture& f)
     {
         f.lib().setDeletePatternActive (true);
         f.lib().patternPressed (5);
     },
     "[xx------] pattern0=11 pattern1=22"},
};

class AfterAHostRestore : public SlotFilesFixture, public ::testing::WithParamInterface<AfterRestoreCase>
{
};
} // namespace

TEST_P (AfterAHostRestore, APressChangesOnlyItsOwnSlotInThePresetsFile)
{
    ASSERT_TRUE (lib().savePreset ("Revert", "me"));
    press (0, 11);
    // Taken between the two presses, so the state knows slot 0 and not slot 1, while the file gets
    // both. Restoring it makes memory and file differ on purpose.
    const auto saved = hostSave();
    press (1, 22);
    ASSERT_EQ (slotsOfFile ("Revert"), "[xx------] pattern0=11 pattern1=22");

    // The host's undo, an A/B compare or reopening its last save.
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    // The action writes to the current preset's file, so the restore must have kept "Revert"
    // current for the comparison to mean anything.
    ASSERT_EQ (lib().currentPresetName.get(), "Revert");
    ASSERT_EQ (slotsInMemory(), "[x-------]");

    GetParam().action (*this);
    EXPECT_EQ (slotsOfFile ("Revert"), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P (Presses, AfterAHostRestore, ::testing::ValuesIn (afterRestoreCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
namespace
{
/** A preset file whose slot 3 holds one element more than a load keeps (the
    bound is 4,096), beside an ordinary slot 0. */
juce::String presetWithOversizedSlot (const juce::String& loadedPattern)
{
    juce::String slot3;

    // The 4,096 children and the pattern3 element around them make 4,097 elements, one above the
    // bound.
    for (int i = 0; i < 4096; ++i)
        slot3 << "<s/>";

    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZRPresetTag name=\"Huge\" author=\"me\" favorite=\"0\" isPatternLoaded=\"0\" v=\"1\">"
           "<Lumenweave probability=\"90\"/><LibraryManager><patternsStates loadedPattern=\"" +
           loadedPattern + "\"><P index=\"0\" occupied=\"1\"/><P index=\"1\" occupied=\"0\"/><P index=\"2\" occupied=\"0\"/>"
                           "<P index=\"3\" occupied=\"1\"/><P index=\"4\" occupied=\"0\"/><P index=\"5\" occupied=\"0\"/><P index=\"6\" occupied=\"0\"/>"
                           "<P index=\"7\" occupied=\"0\"/></patternsStates><patterns><pattern0 pv=\"1.3.1\" index=\"0\" probability=\"10\"/>"
                           "<pattern3 pv=\"1.3.1\" index=\"3\" probability=\"30\">" +
           slot3 + "</pattern3></patterns></LibraryManager></ZRPresetTag>\n";
}

int elementsOfSlot3 (const juce::File& file)
{
    const auto document = juce::parseXML (file);

    // -1 stands for an unreadable file or a missing slot, which keeps both apart from a slot that
    // is present without children, 0.
    if (document == nullptr)
        return -1;

    const auto* library = ZRXmlReading::findChild (*document, "LibraryManager");
    const auto* store = library != nullptr ? ZRXmlReading::findChild (*library, "patterns") : nullptr;
    const auto* slot = store != nullptr ? ZRXmlReading::findChild (*store, "pattern3") : nullptr;
    return slot != nullptr ? slot->getNumChildElements() : -1;
}
} // namespace

TEST_F (SlotFilesFixture, APlainLoadLeavesAnUnchangedFileAsItIs)
{
    press (0, 12);
    press (6, 67);
    ASSERT_TRUE (lib().savePreset ("Plain", "me"));

    // No slot selected: the load has nothing to change in the file.
    const auto file = presetFile ("Plain");
    auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    document->setAttribute ("isPatternLoaded", 0);
    ZRXmlReading::findChild (*ZRXmlReading::findChild (*document, "LibraryManager"), "patternsStates")->setAttribute ("loadedPattern", -1);
    ASSERT_TRUE (document->writeTo (file));

    const auto before = file.loadFileAsString();
    // An old date makes a write visible even if the bytes come out the same, since it would move
    // the time to the present. Months count from 0 here, so this is 1 January 2020.
    ASSERT_TRUE (file.setLastModificationTime (juce::Time (2020, 0, 1, 0, 0)));
    // Read back rather than taken from the value set above, so rounding by the file system cannot
    // fail the comparison.
    const auto stamp = file.getLastModificationTime();

    restart();
    ASSERT_TRUE (load ("Plain"));

    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (file.getLastModificationTime(), stamp) << "not written at all";
    EXPECT_EQ (slotsInMemory(), "[x-----x-]");
    std::cout << "[ MEASURE  ] plain load of a stored preset: " << before.getNumBytesAsUTF8() << " -> "
              << file.getSize() << " bytes, " << (file.getLastModificationTime() == stamp ? "not rewritten" : "rewritten") << std::endl;
}

TEST_F (SlotFilesFixture, ALoadOfABuiltInPresetInTheUsersFoldersLeavesItsFileAsItIs)
{
    const auto builtIn = juce::File (LUMENFOLD_RESOURCES_DIR).getChildFile ("presets").getChildFile ("Aether Arpeggios.lumfold");
    const auto file = presetFile ("Aether Arpeggios");
    // Works on a copy in the user's folders, so the resource file itself is not touched by the
    // dating or the load.
    ASSERT_TRUE (builtIn.copyFileTo (file));
    ASSERT_TRUE (file.setLastModificationTime (juce::Time (2020, 0, 1, 0, 0)));
    const auto stamp = file.getLastModificationTime();
    const auto before = file.loadFileAsString();

    restart();
    ASSERT_TRUE (load ("Aether Arpeggios"));

    std::cout << "[ MEASURE  ] plain load of a built-in preset: " << before.getNumBytesAsUTF8() << " -> "
              << file.getSize() << " bytes, " << (file.getLastModificationTime() == stamp ? "not rewritten" : "rewritten") << std::endl;
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (file.getLastModificationTime(), stamp);
}

TEST_F (SlotFilesFixture, ALoadThatMustClearTheSelectedSlotWritesOnlyThat)
{
    press (0, 12);
    ASSERT_TRUE (lib().savePreset ("Selected", "me"));

    const auto file = presetFile ("Selected");
    auto text = file.loadFileAsString();
    // Makes sure the replacement below really changes the text; otherwise the load would have no
    // selection to clear and the test would show nothing.
    ASSERT_TRUE (text.contains ("isPatternLoaded=\"1\""));
    // The file now says that no pattern is loaded but still names slot 0 as selected, a mismatch
    // the load has to settle. The null line ending leaves the line breaks as they are.
    ASSERT_TRUE (file.replaceWithText (text.replace ("isPatternLoaded=\"1\"", "isPatternLoaded=\"0\""), false, false, nullptr));

    restart();
    ASSERT_TRUE (load ("Selected"));

    const auto written = file.loadFileAsString();
    // Compares the whole text, so apart from loadedPattern going from "0" to "-1" not one byte of
    // the file may change. The pattern in slot 0 stays, merely unselected.
    EXPECT_EQ (written, text.replace ("isPatternLoaded=\"1\"", "isPatternLoaded=\"0\"").replace ("loadedPattern=\"0\"", "loadedPattern=\"-1\""));
    EXPECT_EQ (lib().getPatternSlot (0).selected, false);
    EXPECT_EQ (slotsOfFile ("Selected"), "[x-------] pattern0=12");
}

namespace
{
class OversizedSlot : public SlotFilesFixture, public ::testing::WithParamInterface<const char*>
{
};
} // namespace

TEST_P (OversizedSlot, IsNeitherDroppedFromTheFileNorShownOccupied)
{
    const auto file = presetFile ("Huge");
    writeFile (file, presetWithOversizedSlot (GetParam()));
    ASSERT_EQ (elementsOfSlot3 (file), 4096);
    const auto sizeBefore = file.getSize();

    restart();
    ASSERT_TRUE (load ("Huge"));

    // File and memory differ here by design: the load refuses the oversized pattern for itself but
    // must not lose it from the user's file, whether or not it rewrites that file.
    EXPECT_EQ (elementsOfSlot3 (file), 4096) << "the load keeps every slot of the file";
    EXPECT_EQ (slotsInMemory(), "[x-------]") << "a slot the load does not keep is empty";
    const auto state = stateOf (hostSave());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (describeSlots (*state), "[x-------] pattern0=10");
    EXPECT_TRUE (popupKinds (processor->manager).empty());
    std::cout << "[ MEASURE  ] load of a preset with an oversized slot 3 (loadedPattern " << GetParam() << "): "
              << sizeBefore << " -> " << file.getSize() << " bytes, pattern3 elements " << elementsOfSlot3 (file) << std::endl;

    // Another slot's store leaves slot 3 as the file holds it; storing into
    // slot 3 is the user's choice and replaces it.
    press (5, 55);
    EXPECT_EQ (elementsOfSlot3 (file), 4096);
    // Compares the beginning only, because the stored patterns follow the flags in the text.
    EXPECT_TRUE (slotsOfFile ("Huge").startsWith ("[x--x-x--]"));

    // Slot 3 is empty in memory, so this press stores instead of recalling. The new element takes
    // its place by slot number, before pattern5, although slot 5 was stored first.
    press (3, 33);
    EXPECT_NE (elementsOfSlot3 (file), 4096);
    EXPECT_EQ (slotsOfFile ("Huge"), "[x--x-x--] pattern0=10 pattern3=33 pattern5=55");
}

// "-1" selects no slot. "2" names a selected slot while isPatternLoaded is 0, the mismatch that
// makes a load rewrite the file, so slot 3 is checked with and without a reason to write.
INSTANTIATE_TEST_SUITE_P (SelectedSlots, OversizedSlot, ::testing::Values ("-1", "2"));

//==============================================================================
// Writes and host saves that race a preset load.

namespace
{
/** What one saved state reopens to in a new processor: its preset, its
    probability, its slots and what they recall. */
juce::String reopened (const juce::MemoryBlock& saved)
{
    // A separate processor, so nothing from the one under test can fill in for what the saved
    // state lacks.
    ZRProcessor fresh;
    fresh.setStateInformation (saved.getData(), (int) saved.getSize());
    auto& library = fresh.manager.getLibraryManager();
    auto& model = fresh.manager.getModel();

    juce::String text;
    text << library.currentPresetName.get() << " " << model.getProbability() << " [";

    for (int i = 0; i < ZRLibraryManager::numPatterns; ++i)
        text << (library.getPatternSlot (i).occupied ? "x" : "-");

    text << "]";

    // Recalls come last because a press changes the engine's values; the probability and the flags
    // are already in the text by then. Empty slots are skipped, as a press would store into them.
    for (int i = 0; i < ZRLibraryManager::numPatterns; ++i)
    {
        if (library.getPatternSlot (i).occupied)
        {
            model.setProbability (100, false);
            library.patternPressed ((juce::uint8) i);
            text << " " << model.getProbability();
        }
    }

    return text;
}

struct LoadRaceFixture : public SlotFilesFixture
{
    /** Lets the notifications of the values applied reach the host
        parameters, so none comes back into the engine later. */
    static void settle()
    {
        // The condition is never true, so the message loop runs for its full limit of 300.
        runMessageLoopUntil ([]
                             { return false; },
                             300);
    }

    /** Two presets, each with its own probability and one stored slot. */
    void makeTwoPresets()
    {
        model().setProbability (40, false);
        ASSERT_TRUE (lib().savePreset ("Forty", "me"));
        // Goes into the file of "Forty" as its slot 0, while the preset's own probability stays
        // 40. The restart then empties the slots, so "Sixty" does not take this pattern along.
        // With 40, 41, 60 and 61 all different, any mixture of the two presets can be told from
        // the text.
        press (0, 41);
        restart();
        model().setProbability (60, false);
        ASSERT_TRUE (lib().savePreset ("Sixty", "me"));
        press (1, 61);
        restart();
    }
};
} // namespace

TEST_F (LoadRaceFixture, AHostSaveAtEachStepOfALoadReopensToOnePresetWithItsOwnValuesAndSlots)
{
    makeTwoPresets();
    ASSERT_TRUE (load ("Forty"));
    settle();
    const auto beforeTheLoad = hostSave();

    // The load's own end (making the preset current and the file's rewrite)
    // is where this test saves: between the apply and the end.
    juce::MemoryBlock betweenApplyAndEnd;
    // Built by hand and run on this thread instead of through the pool, so the save falls at one
    // known point of the load and not at a moment left to chance.
    ZRLibraryManager::LoadProjectJob job (lib(), presetFile ("Sixty"), [&] (ZRLibraryManager::LoadOutcome outcome)
                                          {
                                              EXPECT_EQ (outcome, ZRLibraryManager::LoadOutcome::applied);
                                              betweenApplyAndEnd = hostSave(); });
    job.runJob();
    settle();

    ASSERT_TRUE (load ("Sixty"));
    const auto afterTheLoad = hostSave();

    EXPECT_EQ (reopened (beforeTheLoad), "Forty 40 [x-------] 41");
    EXPECT_EQ (reopened (betweenApplyAndEnd), "Sixty 60 [-x------] 61");
    EXPECT_EQ (reopened (afterTheLoad), "Sixty 60 [-x------] 61");
}

TEST_F (LoadRaceFixture, HostSavesWhileLoadsRunNeverMixTwoPresets)
{
    makeTwoPresets();
    ASSERT_TRUE (load ("Forty"));

    // The host saves on its own thread while the message thread loads the two
    // presets in turn; every state must name the preset its values and slots
    // are from.
    std::atomic<bool> loading{true};
    // Touched by the host thread alone until it is joined, so neither this list nor the count
    // below needs a lock.
    std::vector<juce::String> mixed;
    int saves = 0;

    std::thread host ([&]
                      {
        // Goes on to at least 50 saves even if the loads finish early, so a fast machine still
        // gives a fair number of states.
        while (loading.load() || saves < 50)
        {
            const auto state = stateOf (hostSave());
            ++saves;

            if (state == nullptr)
            {
                mixed.push_back ("unreadable");
                continue;
            }

            const auto* library = ZRXmlReading::findChild (*state, "LibraryManager");
            const auto* engine = ZRXmlReading::findChild (*state, "Lumenweave");
            const auto text = (library != nullptr ? library->getStringAttribute ("loadedPreset", "none") : juce::String ("none"))
                              + " " + (engine != nullptr ? engine->getStringAttribute ("probability") : juce::String ("?")) + " "
                              + describeSlots (*state);

            // Only two texts are right. A state with the name "Sixty" and probability 40, for
            // example, was taken halfway through a load and is kept for the report.
            if (text != "Forty 40 [x-------] pattern0=41" && text != "Sixty 60 [-x------] pattern1=61")
                mixed.push_back (text);
        } });

    // "Forty" is current, so starting with "Sixty" makes each load a change of preset. The calls
    // only queue the loads, which then run while the host thread saves.
    for (int round = 0; round < 60; ++round)
        lib().loadPresetWithName (round % 2 == 0 ? "Sixty" : "Forty");

    // The loads need nothing of the message thread; it is not run while the
    // host saves, so no late notification of an earlier load's values to the
    // host parameters comes back into the engine meanwhile.
    for (int waited = 0; processor->manager.getThreadPool().getNumJobs() > 0 && waited < 10000; ++waited)
        juce::Thread::sleep (1);

    EXPECT_EQ (processor->manager.getThreadPool().getNumJobs(), 0);
    // Must come before the join, because the host thread runs for as long as this is true.
    loading = false;
    host.join();
    settle();

    EXPECT_TRUE (mixed.empty()) << mixed.size() << " of " << saves << " states mixed, the first: " << (mixed.empty() ? juce::String() : mixed.front());
}

TEST_F (SlotFilesFixture, ARenameWhileALoadRewritesThePresetNeverBringsBackTheOldFile)
{
    // A selected slot that the preset does not keep selected: each load
    // rewrites the file, on the worker, while the rename runs here.
    press (0, 10);
    // The last of the three presses leaves slot 2 selected, which the check for loadedPattern="2"
    // confirms below.
    press (1, 20);
    press (2, 30);
    ASSERT_TRUE (lib().savePreset ("Before", "me"));
    auto text = presetFile ("Before").loadFileAsString().replace ("isPatternLoaded=\"1\"", "isPatternLoaded=\"0\"");
    ASSERT_TRUE (text.contains ("loadedPattern=\"2\""));

    int resurrected = 0;
    constexpr int rounds = 40;

    for (int round = 0; round < rounds; ++round)
    {
        // Puts the folder back to its starting point: the new name is free, the old file holds the
        // mismatch again, and the refreshed list has a row to rename.
        presetFile ("After").deleteFile();
        ASSERT_TRUE (presetFile ("Before").replaceWithText (text, false, false, nullptr));
        lib().updatePresetList();

        lib().loadPresetWithName ("Before");
        // Delays of 0 to 19 ms, each used twice in 40 rounds, let the rename meet the load at
        // different points, before, during or after its rewrite.
        juce::Thread::sleep (round % 20);
        lib().renamePreset (namesOf (lib().filteredPresets).indexOf ("Before"), "After");

        ASSERT_TRUE (runMessageLoopUntil ([this]
                                          { return processor->manager.getThreadPool().getNumJobs() == 0; }));
        ASSERT_TRUE (presetFile ("After").existsAsFile());

        // The rename has moved the preset away, so a file under the old name can only come from a
        // load that wrote it back afterwards.
        if (presetFile ("Before").exists())
            ++resurrected;

        // A load that finds its file already renamed may report a failure; that is no fault here,
        // and the popup must not be left for the next round.
        processor->manager.getPopupController().closePopupsOfType (ZRPopupType::failedLoadingPreset);
    }

    EXPECT_EQ (resurrected, 0) << "of " << rounds << " renames";
}
