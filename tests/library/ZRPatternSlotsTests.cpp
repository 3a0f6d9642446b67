/*
 * Checks how pattern slots are stored, recalled and deleted, both in the library's memory and in
 * the file of the current preset. The tests press slots through patternPressed(), then compare
 * three views of the result: the text from slots(), the preset file parsed again, and the log of
 * listener calls. A press depends on what came before it: an empty slot takes the engine's state,
 * an occupied one gives it back, and in delete mode it is emptied. The later tests change the
 * current preset's name and the slots separately, to show when a store may reach a file.
 */
#include "LibraryEventLog.h"
#include "LibraryTestTree.h"

#include "TestHelpers.h"
#include "shared/ZRXmlReading.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRPresetController.h"
#include "widgets/ZRTextButton.h"

namespace
{
using lumenfold::test::LibraryTreeFixture;

// Starts a manager for each test and attaches the log at once, so the log covers every press a
// test makes. The helpers below read the library afresh on each call and keep no copy of its
// state.
struct SlotFixture : public LibraryTreeFixture
{
    struct Log : public lumenfold::test::LibraryEventLog
    {
        // The two kinds given here are the ones the tests expect in the log, so a save or load in
        // between leaves no entry in the compared strings.
        Log() : LibraryEventLog ({ lumenfold::test::LibraryCall::pattern, lumenfold::test::LibraryCall::deletePattern }) {}
    };

    Log log;

    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        ASSERT_TRUE (factory.createDirectory().wasOk());
        startManager().listeners.add (&log);
    }

    void TearDown() override
    {
        // Detached before the base fixture tears down, while library() can still be reached; the
        // log itself lives as long as the fixture.
        library().listeners.remove (&log);
        LibraryTreeFixture::TearDown();
    }

    ZRLumenfoldModel& model() const { return manager->getModel(); }

    // One character for each slot, then the loaded pattern's index. With slot 2 stored and loaded
    // this gives "--x----- 2"; with nothing stored or loaded it gives "-------- -1".
    juce::String slots() const
    {
        juce::String text;

        for (const auto& slot : library().patternsStates)
            text << (slot.occupied ? "x" : "-");

        return text + " " + juce::String (library().loadedPattern);
    }

    // Parses the file on each call, so it shows what is on disk now and not what the library
    // holds. Null means that the file is no readable XML or has no such element.
    std::unique_ptr<juce::XmlElement> libraryElementOf (const juce::String& name) const
    {
        auto document = juce::parseXML (presetFile (name));

        if (document == nullptr)
            return {};

        if (auto* library = ZRXmlReading::findChild (*document, "LibraryManager"))
            return std::make_unique<juce::XmlElement> (*library);

        return {};
    }
};
} // namespace

TEST_F (SlotFixture, StoreRecallAndDeleteWithoutACurrentPreset)
{
    auto& lib = library();
    // Counted through all folders below the root, so that a file written anywhere there by the
    // store would show.
    const auto filesBefore = root.findChildFiles (juce::File::findFiles, true).size();

    model().setProbability (70, false);
    lib.patternPressed (2);
    EXPECT_EQ (slots(), "--x----- 2") << "stored";
    EXPECT_EQ (root.findChildFiles (juce::File::findFiles, true).size(), filesBefore) << "no preset, no file";

    // Moves the engine away from the stored 70, so that the second press can be told apart from
    // one that does nothing or stores again.
    model().setProbability (20, false);
    lib.patternPressed (2);
    EXPECT_EQ (model().getProbability(), 70) << "recalled";
    EXPECT_EQ (slots(), "--x----- 2");

    lib.setDeletePatternActive (true);
    lib.patternPressed (2);
    // Emptying the slot that was loaded also sets the loaded pattern back to -1.
    EXPECT_EQ (slots(), "-------- -1");
    EXPECT_FALSE (lib.deletePatternActive) << "the last slot emptied ends delete mode";
    EXPECT_EQ (lib.patterns->getNumChildElements(), 0);

    // Store, recall and delete each report a pattern change. The end of delete mode comes last,
    // after the change that emptied the final slot.
    EXPECT_EQ (log.calls.joinIntoString (","), "pattern,pattern,delete on,pattern,delete off");
}

TEST_F (SlotFixture, ARecallKeepsTheValuesOfTheKeepList)
{
    auto& lib = library();
    // Stores the untouched state, whose probability is 100. Both values changed below differ from
    // it, yet the recall brings back just the probability and leaves keyboard mode on.
    lib.patternPressed (4);

    model().setKeyboardModeActive (true, false);
    model().setProbability (30, false);
    lib.patternPressed (4);

    EXPECT_TRUE (model().getKeyboardModeActive());
    EXPECT_EQ (model().getProbability(), 100);
}

TEST_F (SlotFixture, StoringRewritesTheCurrentPresetsSlotsAndPatterns)
{
    auto& lib = library();
    // Saving makes this the current preset, which gives the store below a file to rewrite.
    ASSERT_TRUE (lib.savePreset ("Current", "me"));

    lib.patternPressed (0);

    const auto document = juce::parseXML (presetFile ("Current"));
    ASSERT_NE (document, nullptr);
    // Slot 0 is loaded by now, but the store exchanges the slot elements inside the library
    // element and leaves this attribute of the root alone.
    EXPECT_EQ (document->getStringAttribute ("isPatternLoaded"), "0") << "left as the save wrote it";

    const auto* libraryElement = ZRXmlReading::findChild (*document, "LibraryManager");
    ASSERT_NE (libraryElement, nullptr);
    ASSERT_EQ (libraryElement->getNumChildElements(), 2);

    const auto* states = libraryElement->getChildElement (0);
    EXPECT_EQ (states->getTagName(), "patternsStates");
    EXPECT_EQ (states->getStringAttribute ("loadedPattern"), "0");
    ASSERT_EQ (states->getNumChildElements(), 8);

    // The states list all eight slots, empty ones included, while the patterns element further
    // down has a child just for the occupied one.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (states->getChildElement (i)->getStringAttribute ("index"), juce::String (i));
        EXPECT_EQ (states->getChildElement (i)->getStringAttribute ("occupied"), i == 0 ? "1" : "0");
    }

    const auto* stored = libraryElement->getChildElement (1);
    EXPECT_EQ (stored->getTagName(), "patterns");
    ASSERT_EQ (stored->getNumChildElements(), 1);

    const auto* slot = stored->getChildElement (0);
    EXPECT_EQ (slot->getTagName(), "pattern0");
    // Attributes are checked by position too: pv comes first, index second, and the engine's own
    // attributes after them.
    EXPECT_EQ (slot->getAttributeName (0), "pv");
    EXPECT_EQ (slot->getStringAttribute ("pv"), "1.3.1");
    EXPECT_EQ (slot->getAttributeName (1), "index");
    EXPECT_EQ (slot->getStringAttribute ("index"), "0");
    EXPECT_TRUE (slot->hasAttribute ("probability")) << "the engine state follows";
    EXPECT_NE (ZRXmlReading::findChild (*slot, "STEPS"), nullptr);
}

TEST_F (SlotFixture, DeleteModeOnAnEmptySlotRewritesAndStaysOn)
{
    auto& lib = library();
    ASSERT_TRUE (lib.savePreset ("Current", "me"));
    lib.patternPressed (1);
    lib.patternPressed (3);

    lib.setDeletePatternActive (true);
    // A repeated call with the same value is not reported: the log below holds a single "delete
    // on".
    lib.setDeletePatternActive (true);
    // Clears the slot elements from the file, so that finding patternsStates afterwards proves
    // that the press on the empty slot wrote it.
    ASSERT_TRUE (presetFile ("Current").replaceWithText ("<ZRPresetTag><LibraryManager/></ZRPresetTag>"));

    lib.patternPressed (5);

    EXPECT_TRUE (lib.deletePatternActive);
    EXPECT_EQ (slots(), "-x-x---- 3");
    const auto element = libraryElementOf ("Current");
    ASSERT_NE (element, nullptr);
    EXPECT_NE (element->getChildByName ("patternsStates"), nullptr) << "rewritten";
    EXPECT_EQ (log.calls.joinIntoString (","), "pattern,pattern,delete on,pattern");

    // Slot 3 was the loaded one, so the index falls to -1. Slot 1 is still occupied, which keeps
    // delete mode on until the next press.
    lib.patternPressed (3);
    EXPECT_EQ (slots(), "-x------ -1");
    lib.patternPressed (1);
    EXPECT_FALSE (lib.deletePatternActive);
    // The patterns element itself stays in the file when its last child is gone.
    EXPECT_EQ (libraryElementOf ("Current")->getChildByName ("patterns")->getNumChildElements(), 0);
}

TEST_F (SlotFixture, StoringAfterAPresetWithoutPatternsRecallsTheNewContent)
{
    auto& lib = library();
    // Three values keep the outcomes apart: 70 at the end would mean the old pattern came back, 90
    // that nothing was recalled, and 30 is what the second store wrote.
    model().setProbability (70, false);
    lib.patternPressed (1);

    // A preset that carries no pattern store brings an empty one: the old
    // pattern1 is no pattern of its.
    const auto preset = juce::parseXML (R"(<ZRPresetTag><LibraryManager><patternsStates loadedPattern="-1"/></LibraryManager></ZRPresetTag>)");
    lib.loadStateFromXml (*preset, true);
    ASSERT_EQ (slots(), "-------- -1");
    ASSERT_EQ (lib.patterns->getNumChildElements(), 0);

    model().setProbability (30, false);
    lib.patternPressed (1);
    model().setProbability (90, false);
    lib.patternPressed (1);

    EXPECT_EQ (model().getProbability(), 30);
    // A second child would mean that the new pattern1 was added beside an old one.
    EXPECT_EQ (lib.patterns->getNumChildElements(), 1);
}

TEST_F (SlotFixture, AFileThatIsNotAPresetIsLeftAlone)
{
    auto& lib = library();
    ASSERT_TRUE (lib.savePreset ("Current", "me"));
    // The library element is there, so it is the root's tag that has to stop the rewrite.
    const juce::String foreign ("<Other><LibraryManager/></Other>");
    ASSERT_TRUE (presetFile ("Current").replaceWithText (foreign));

    lib.patternPressed (6);

    EXPECT_EQ (presetFile ("Current").loadFileAsString(), foreign);
    // The store still takes place in memory, whether or not the file can take it.
    EXPECT_EQ (slots(), "------x- 6");
}

TEST_F (SlotFixture, StoringReplacesEveryOldSlotElementAndKeepsTheOthersInOrder)
{
    auto& lib = library();
    ASSERT_TRUE (lib.savePreset ("Current", "me"));

    auto document = juce::parseXML (presetFile ("Current"));
    ASSERT_NE (document, nullptr);
    auto* libraryElement = ZRXmlReading::findChild (*document, "LibraryManager");
    ASSERT_NE (libraryElement, nullptr);
    libraryElement->deleteAllChildElements();

    // The tags to be replaced differ in letter case and stand between others. All three must go,
    // the rest keep their order, and the fresh pair is appended at the end.
    for (const auto* tag : { "a", "patterns", "b", "PATTERNSSTATES", "c", "Patterns", "d" })
        libraryElement->createNewChildElement (tag);

    ASSERT_TRUE (document->writeTo (presetFile ("Current")));

    lib.patternPressed (0);

    const auto written = libraryElementOf ("Current");
    ASSERT_NE (written, nullptr);
    juce::StringArray tags;

    for (const auto* child : written->getChildIterator())
        tags.add (child->getTagName());

    EXPECT_EQ (tags.joinIntoString (","), "a,b,c,d,patternsStates,patterns");
}

TEST_F (SlotFixture, ASlotBeyondTheEighthDoesNothing)
{
    // Slots count from 0, so 8 is the first index out of range. It is neither stored nor reported.
    library().patternPressed (8);
    EXPECT_EQ (slots(), "-------- -1");
    EXPECT_TRUE (log.calls.isEmpty());
}

//==============================================================================
// A store rewrites only the file of the preset its slots came from.

namespace
{
// Adds presets with known slots and a way to load them. The file text from storedSlotsOf() can be
// set against slots(), which shows memory, to see where a store went.
struct SlotOriginFixture : public SlotFixture
{
    /** Saves a preset called name and stores each of the given slots in it. */
    void savePresetWithSlots (const juce::String& name, std::initializer_list<int> stored)
    {
        ASSERT_TRUE (library().savePreset (name, "me"));

        for (const auto slot : stored)
        {
            // Gives each slot its own content: slot 3 is stored with probability 13.
            model().setProbability (10 + slot, false);
            library().patternPressed ((juce::uint8) slot);
        }
    }

    bool load (const juce::String& name)
    {
        // The load runs on the thread pool, so the message loop is kept going until no job is left
        // and the name has changed.
        library().loadPresetWithName (name);
        return lumenfold::test::runMessageLoopUntil ([this, name]
                                                     { return manager->getThreadPool().getNumJobs() == 0 && library().currentPresetName.get() == name; });
    }

    /** The occupied slots the preset's file lists, and its stored elements. */
    juce::String storedSlotsOf (const juce::String& name) const
    {
        const auto element = libraryElementOf (name);

        if (element == nullptr)
            return "no library";

        juce::String text;

        if (const auto* states = ZRXmlReading::findChild (*element, "patternsStates"))
            for (const auto* p : states->getChildIterator())
                text << (p->getBoolAttribute ("occupied") ? "x" : "-");

        const auto* stored = ZRXmlReading::findChild (*element, "patterns");
        // Occupied flags and stored elements are reported apart, as in "--x--x-- 2". The number is
        // -1 when there is no patterns element at all.
        return text + " " + juce::String (stored != nullptr ? stored->getNumChildElements() : -1);
    }
};
} // namespace

TEST_F (SlotOriginFixture, AHostStateSavedWithoutAPresetLeavesNoneCurrentAndKeepsThePresetsStoredSlots)
{
    auto& lib = library();

    // What a host keeps for its undo, an A/B compare or its own presets.
    juce::XmlElement savedWithoutPreset (ZRGlobal::stateXmlTag);
    // Taken before any preset is saved or loaded, so the state has no preset name to carry.
    manager->saveStateToXml (&savedWithoutPreset, false);
    ASSERT_FALSE (ZRXmlReading::findChild (savedWithoutPreset, "LibraryManager")->hasAttribute ("loadedPreset"));

    savePresetWithSlots ("P8", {0, 1, 2, 3, 4, 5, 6, 7});
    // Makes another preset current, so that the load after it has to bring P8 and its slots back
    // from the file.
    ASSERT_TRUE (lib.savePreset ("Other", "me"));
    ASSERT_TRUE (load ("P8"));
    ASSERT_EQ (storedSlotsOf ("P8"), "xxxxxxxx 8");
    const auto fileBefore = presetFile ("P8").loadFileAsString();

    ZRPresetController header (*manager);
    ASSERT_EQ (header.presetNameButton->getButtonText(), "P8");

    manager->loadStateFromXml (&savedWithoutPreset, false);

    EXPECT_EQ (lib.currentPresetName.get(), juce::String());
    // The button learns of the change through the message loop, hence the wait instead of a direct
    // check.
    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([&header]
                                                       { return header.presetNameButton->getButtonText() == ZRPresetController::noPresetText; }));

    // The restored state has no occupied slots, so this press stores. Written to P8, it would
    // leave one slot there instead of eight.
    lib.patternPressed (0);
    EXPECT_EQ (slots(), "x------- 0") << "stored in memory";
    EXPECT_EQ (presetFile ("P8").loadFileAsString(), fileBefore);
    EXPECT_EQ (storedSlotsOf ("P8"), "xxxxxxxx 8");
}

TEST_F (SlotOriginFixture, AHostStateNamingAPresetKeepsItCurrentAndStoresIntoIt)
{
    auto& lib = library();
    savePresetWithSlots ("Named", {2});

    juce::XmlElement saved (ZRGlobal::stateXmlTag);
    manager->saveStateToXml (&saved, false);

    // Moves the current name away from "Named", so that the restore has to bring it back together
    // with slot 2.
    ASSERT_TRUE (lib.savePreset ("Other", "me"));
    manager->loadStateFromXml (&saved, false);
    EXPECT_EQ (lib.currentPresetName.get(), "Named");

    lib.patternPressed (5);
    EXPECT_EQ (storedSlotsOf ("Named"), "--x--x-- 2");
}

TEST_F (SlotOriginFixture, UndoAndRedoOfTheNameAloneNeverStoreAnotherPresetsSlots)
{
    auto& lib = library();
    savePresetWithSlots ("One", {3});
    savePresetWithSlots ("Eight", {0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ (storedSlotsOf ("One"), "---x---- 1");
    ASSERT_EQ (storedSlotsOf ("Eight"), "xxxxxxxx 8");
    ASSERT_TRUE (load ("Eight"));
    ASSERT_TRUE (load ("One"));
    const auto eightBefore = presetFile ("Eight").loadFileAsString();

    // Undo brings back the name of the preset before, not its slots.
    lib.setCurrentPresetName ("Eight");
    ASSERT_EQ (lib.currentPresetName.get(), "Eight");
    // The slots in memory are still those of "One", where slot 0 is empty, so the press stores.
    // Written to "Eight", it would replace all eight patterns.
    lib.patternPressed (0);
    EXPECT_EQ (presetFile ("Eight").loadFileAsString(), eightBefore);

    // A state saved meanwhile names no preset, so its restore cannot either.
    juce::XmlElement saved (ZRGlobal::stateXmlTag);
    manager->saveStateToXml (&saved, false);
    EXPECT_FALSE (ZRXmlReading::findChild (saved, "LibraryManager")->hasAttribute ("loadedPreset"));

    // Redo brings back the preset the slots came from; stores reach it again,
    // each with its own slot only.
    lib.setCurrentPresetName ("One");
    lib.patternPressed (6);
    // The two are slots 3 and 6. Slot 0, pressed while the name was "Eight", does not follow into
    // this file.
    EXPECT_EQ (storedSlotsOf ("One"), "---x--x- 2");
    EXPECT_EQ (presetFile ("Eight").loadFileAsString(), eightBefore);
}

TEST_F (SlotOriginFixture, ARenamedCurrentPresetTakesItsSlotsAlongAndARemovedOneNone)
{
    auto& lib = library();
    savePresetWithSlots ("Before", {1});

    const auto names = namesOf (lib.filteredPresets);
    // Takes a row of the filtered list, not a name, hence the lookup.
    lib.renamePreset (names.indexOf ("Before"), "After");
    ASSERT_EQ (lib.currentPresetName.get(), "After");

    lib.patternPressed (4);
    EXPECT_EQ (storedSlotsOf ("After"), "-x--x--- 2");

    lib.removePresetAnswered ("After", ZRPopupController::yesResult);
    ASSERT_EQ (lib.currentPresetName.get(), juce::String());
    // With the name cleared the store has no file to go to, so it must not bring the removed one
    // back.
    lib.patternPressed (6);
    EXPECT_FALSE (presetFile ("After").exists());
}
