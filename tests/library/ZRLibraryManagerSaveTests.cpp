/*
 * Saves presets through the manager and checks the written file, the current name, the listener
 * calls and the popups. A successful save writes the file, makes the name current and then
 * refreshes the list. A refused or failed save returns false and leaves the current name as it
 * was, in some cases with popup 10 and in others silently. The last test covers
 * setCurrentPresetName, which accepts a name only while its file exists.
 */
#include "ScopedFileSizeLimit.h"
#include "LibraryEventLog.h"
#include "LibraryTestTree.h"

#include <sys/resource.h>
#include <csignal>

#include "shared/ZRXmlReading.h"
#include "support/FileBytes.h"

namespace
{
using lumenfold::test::LibraryTreeFixture;

// Creates the factory folder empty but does not start the manager, so a test can still put files
// in place for the first scan.
struct SaveFixture : public LibraryTreeFixture
{
    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        ASSERT_TRUE (factory.createDirectory().wasOk());
    }

    struct Log : public lumenfold::test::LibraryEventLog
    {
        Log() : LibraryEventLog ({ lumenfold::test::LibraryCall::list, lumenfold::test::LibraryCall::loaded }) {}
    };
};

using lumenfold::test::ScopedFileSizeLimit;
using lumenfold::test::bytesOf;
} // namespace

TEST_F (SaveFixture, ASavedPresetMatchesTheGoldenFile)
{
    auto& lib = startManager();
    Log log;
    lib.listeners.add (&log);

    ASSERT_TRUE (lib.savePreset ("Alpha", "Beta"));

    const auto file = presetFile ("Alpha");
    const auto text = file.loadFileAsString();
    const auto golden = juce::File (LUMENFOLD_TEST_GOLDEN_DIR).getChildFile ("preset_alpha.lumfold");

    // Removing the CR LF pairs must leave no single CR or LF behind. A text such as "a\r\nb\n"
    // would become "ab\n" on the left but "ab" on the right, and fail.
    EXPECT_EQ (text.replace ("\r\n", ""), text.replace ("\r\n", "").removeCharacters ("\r\n")) << "CR LF line ends only";

    // With the variable set to 1 the golden file is replaced first, so the comparison after it
    // passes; the change then has to be judged by comparing the golden file with its old text.
    if (juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_UPDATE_GOLDEN", {}) == "1")
    {
        ASSERT_TRUE (golden.replaceWithText (text.replace ("\r\n", "\n"), false, false, "\n"));
    }

    // The golden file keeps LF line ends, so no checkout setting can change it.
    EXPECT_EQ (text, golden.loadFileAsString().replace ("\n", "\r\n")) << "differs from " << golden.getFullPathName()
                                                                      << "; LUMENFOLD_UPDATE_GOLDEN=1 rewrites it";

    EXPECT_EQ (lib.currentPresetName, "Alpha");
    // The new name is announced before the list is refreshed, and each of the two happens once.
    EXPECT_EQ (log.calls.joinIntoString (","), "loaded Alpha,list");
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Alpha"));
    lib.listeners.remove (&log);
}

TEST_F (SaveFixture, ThePresetHoldsTheRootAttributesAndChildrenInOrder)
{
    auto& lib = startManager();
    lib.loadedPattern = 3;
    ASSERT_TRUE (lib.savePreset ("Slots", ""));

    const auto document = juce::parseXML (presetFile ("Slots"));
    ASSERT_NE (document, nullptr);

    juce::StringArray attributes;

    // Attributes are read by position because their order is part of the format tested here. An
    // empty author is still written, and isPatternLoaded is 1 because slot 3 was selected above.
    for (int i = 0; i < document->getNumAttributes(); ++i)
        attributes.add (document->getAttributeName (i) + "=" + document->getAttributeValue (i));

    EXPECT_EQ (attributes.joinIntoString (" "),
               "plugin-version=1.3.1 name=Slots author= favorite=0 isPatternLoaded=1 v=1 pv=1.3.1 controlMode=0");

    juce::StringArray children;

    for (auto* child : document->getChildIterator())
        children.add (child->getTagName());

    EXPECT_EQ (children.joinIntoString (" "), "midiManager Lumenweave LibraryManager");

    const auto* library = ZRXmlReading::findChild (*document, "LibraryManager");
    ASSERT_NE (library, nullptr);
    // The single child is patternsStates, which holds the selected slot; a preset file carries no
    // store of patterns.
    EXPECT_EQ (library->getNumChildElements(), 1) << "no pattern contents";
    EXPECT_EQ (library->getChildByName ("patternsStates")->getIntAttribute ("loadedPattern"), 3);
}

struct NameCase
{
    const char* name;
    const char* fileName;
};

TEST_F (SaveFixture, WhatFollowsTheLastDotIsReplacedByTheExtension)
{
    auto& lib = startManager();

    // The file becomes A.lumfold while the name attribute keeps the full "A.B", so the name inside
    // a preset can differ from its file name.
    ASSERT_TRUE (lib.savePreset ("A.B", "x"));
    EXPECT_TRUE (root.getChildFile ("A.lumfold").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("A.B.lumfold").exists());
    EXPECT_EQ (juce::parseXML (root.getChildFile ("A.lumfold"))->getStringAttribute ("name"), "A.B");
}

TEST_F (SaveFixture, EmptyAndFactoryNamesAreRefusedSilently)
{
    auto& lib = startManager();
    Log log;
    lib.listeners.add (&log);

    EXPECT_FALSE (lib.savePreset ("", "x"));
    // The factory folder is empty in this fixture, so the refusal comes from the known factory
    // names and not from a file that is in the way.
    EXPECT_FALSE (lib.savePreset ("Three legs", "x"));
    EXPECT_FALSE (root.getChildFile ("Three legs.lumfold").exists());
    EXPECT_TRUE (popupKinds (*manager).empty());
    EXPECT_TRUE (log.calls.isEmpty());
    EXPECT_EQ (lib.currentPresetName, "");

    EXPECT_TRUE (lib.savePreset ("three legs", "x")) << "another letter case is another name";
    EXPECT_TRUE (root.getChildFile ("three legs.lumfold").existsAsFile());
    lib.listeners.remove (&log);
}

TEST_F (SaveFixture, ANameThatLeavesThePresetsRootIsRefusedWithPopup10)
{
    auto& lib = startManager();

    // The names climb out of the root, point into a subfolder, mean the parent itself or give an
    // absolute path. "Sub/Inner" would stay below the root and is refused too: a save writes
    // directly into the root and creates no folders.
    for (const auto* name : {"../Outside", "Sub/Inner", "..", "/tmp/elsewhere"})
    {
        // Clears the popup of the previous name, so that each round has to raise its own.
        manager->getPopupController().closePopupsOfType (ZRPopupType::failedSavingPreset);
        EXPECT_FALSE (lib.savePreset (name, "x")) << name;
        EXPECT_EQ (popupKinds (*manager), std::vector<juce::String> { "10" }) << name;
    }

    EXPECT_FALSE (root.getParentDirectory().getChildFile ("Outside.lumfold").exists());
    EXPECT_FALSE (root.getChildFile ("Sub").exists());
    EXPECT_EQ (lib.currentPresetName, "");
}

TEST_F (SaveFixture, AFailedWriteShowsPopup10AndLeavesTheOldFile)
{
    auto& lib = startManager();
    ASSERT_TRUE (lib.savePreset ("Kept", "Old author"));
    // The first save made Kept the current name. Another value is set so that a failed save which
    // still changed the name would be noticed.
    lib.currentPresetName = "Other";
    const auto before = bytesOf (presetFile ("Kept"));
    const auto listed = lib.allPresets.size();

    {
        // The block confines the limit to this one save. The preset is larger than the limit, so
        // the write breaks off, and the old file must survive with all its bytes.
        const ScopedFileSizeLimit diskFull (1000);
        EXPECT_FALSE (lib.savePreset ("Kept", "New author"));
    }

    EXPECT_TRUE (bytesOf (presetFile ("Kept")) == before);
    EXPECT_EQ (popupKinds (*manager), std::vector<juce::String> { "10" });
    EXPECT_EQ (manager->getPopupController().getPopup (0)->getLabel().getText(),
               "Failed to save preset with name:\r\n\r\nKept");
    EXPECT_EQ (lib.currentPresetName, "Other");
    EXPECT_EQ (lib.allPresets.size(), listed);
}

TEST_F (SaveFixture, AFolderInTheWayFailsTheSave)
{
    auto& lib = startManager();
    // A folder that bears the exact file name of the preset cannot be replaced by a file, and the
    // save must not remove it.
    ASSERT_TRUE (presetFile ("Folder").createDirectory().wasOk());

    EXPECT_FALSE (lib.savePreset ("Folder", "x"));
    EXPECT_TRUE (presetFile ("Folder").isDirectory());
    EXPECT_EQ (popupKinds (*manager), std::vector<juce::String> { "10" });
}

TEST_F (SaveFixture, SavingOverAFavouriteResetsItsMarkAndAuthor)
{
    // The last argument marks the preset as a favourite. A save writes a fresh file and carries
    // over neither the mark nor the author from the old one.
    writeFile (presetFile ("Fav"), presetText ("Someone", 1, 1, "1"));
    auto& lib = startManager();

    ASSERT_TRUE (lib.savePreset ("Fav", "Me"));
    const auto document = juce::parseXML (presetFile ("Fav"));
    EXPECT_EQ (document->getStringAttribute ("favorite"), "0");
    EXPECT_EQ (document->getStringAttribute ("author"), "Me");
}

//==============================================================================
TEST_F (SaveFixture, SettingTheCurrentNameNeedsAnExistingFile)
{
    writeFile (presetFile ("Deep/Listed"), presetText ("X", 1, 1));
    auto& lib = startManager();

    lib.setCurrentPresetName ("Listed");
    EXPECT_EQ (lib.currentPresetName, "Listed") << "found by the scan";

    // Written after the scan, so it is not in the list; the name is accepted because the file lies
    // directly in the root.
    writeFile (presetFile ("Saved later"), presetText ("X", 1, 1));
    lib.setCurrentPresetName ("Saved later");
    EXPECT_EQ (lib.currentPresetName, "Saved later") << "where a save puts it";

    // An unknown or an empty name is ignored and does not clear the current one.
    lib.setCurrentPresetName ("Missing");
    lib.setCurrentPresetName ({});
    EXPECT_EQ (lib.currentPresetName, "Saved later");

    // The list still holds the entry from the scan, so being listed is not enough: the file itself
    // is looked for at the time of the call.
    ASSERT_TRUE (presetFile ("Deep/Listed").deleteFile());
    lib.setCurrentPresetName ("Listed");
    EXPECT_EQ (lib.currentPresetName, "Saved later") << "its file is gone";
}
