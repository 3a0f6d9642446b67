/*
 * Tests the edits made to a single preset: rename, favourite mark, author, duplicate and move to
 * the trash. Presets are written to disk before the manager starts, so that its scan lists them;
 * an edit is then made and compared with the files, the lists, the listener log and the popups.
 * Many tests change a file after the scan, because an edit has to go by what is on disk at that
 * moment and not by the list. A refused or failed edit must leave the whole file tree as it was.
 */
#include "PresetEditsRig.h"

#include "../core/CoreTestHelpers.h"

namespace
{
using lumenfold::test::PresetEditsRig;

// What the popup shows ahead of the preset's name, so tests append the name they expect to it.
const juce::String failedSaving = "Failed to save preset with name:\r\n\r\n";

//==============================================================================
struct RenameCase
{
    const char* description;
    const char* present; // presets laid out besides Sub/Alpha, "|"-separated relative paths
    const char* newName;
    const char* expectedFile; // where Alpha's content ends, relative to the root; empty when refused
    const char* expectedName; // its "name" and the current preset name afterwards
};

// GoogleTest finds this by argument lookup and prints the description for a failed case instead of
// the raw bytes of the struct.
void PrintTo (const RenameCase& c, std::ostream* os) { *os << c.description; }

// Both the typed name and what is left after stripping are compared with the presets, in any
// folder. "Be/ta" and "Beta?" both become "Beta", so either is refused when a Beta exists. Letter
// case counts, so "beta" may stand beside "Beta".
const RenameCase renameCases[] = {
    {"a new name moves the file to the root", "", "Beta", "Beta.lumfold", "Beta"},
    {"an existing name is refused", "Deep/Down/Beta", "Beta", "", ""},
    {"a separator that would leave an existing name is refused", "Beta", "Be/ta", "", ""},
    {"a stripped character that would leave an existing name is refused", "Beta", "Beta?", "", ""},
    {"an existing legal name below the root is refused", "Deep/Beta", "Beta?", "", ""},
    {"stripped characters give the legal name", "", "Beta?", "Beta.lumfold", "Beta"},
    {"a name differing in letter case is accepted", "Beta", "beta", "beta.lumfold", "beta"},
    {"a name of stripped characters only is refused", "", "?*", "", ""},
};

class RenameTable : public PresetEditsRig, public ::testing::WithParamInterface<RenameCase>
{
};

TEST_P (RenameTable, RenamesOrRefusesWithoutReplacingAnyFile)
{
    const auto& c = GetParam();
    // Alpha starts in a subfolder, so an accepted rename shows both the new name and the move to
    // the root.
    writeFile (presetFile ("Sub/Alpha"), presetText ("Ann", 1, 1));

    // An empty list gives no tokens, so those cases have Alpha alone. The path goes into each
    // author, which makes the contents differ.
    for (const auto& path : juce::StringArray::fromTokens (c.present, "|", {}))
        writeFile (presetFile (path), presetText ("Other " + path, 2, 2));

    auto& lib = startManager();
    // Makes Alpha current, so that the rename has to carry the current name along, and a refusal
    // has to leave it.
    lib.currentPresetName = "Alpha";
    const auto before = tree();

    Log log;
    lib.listeners.add (&log);
    lib.renamePreset (rowOf ("Alpha"), c.newName);
    lib.listeners.remove (&log);

    if (juce::String (c.expectedFile).isEmpty())
    {
        EXPECT_EQ (tree(), before) << "no file changes";
        // The popup quotes the name as it was typed, not the stripped one: "Beta?" stays "Beta?".
        EXPECT_EQ (popupTexts (ZRPopupType::failedSavingPreset), juce::StringArray (failedSaving + c.newName));
        EXPECT_EQ (log.calls.joinIntoString (","), "list") << "the list shows the old name again";
        EXPECT_EQ (lib.currentPresetName, "Alpha");
        return;
    }

    const auto moved = root.getChildFile (c.expectedFile);
    EXPECT_FALSE (presetFile ("Sub/Alpha").exists());
    ASSERT_TRUE (moved.existsAsFile());
    EXPECT_EQ (attributeOf (moved, "name"), c.expectedName);
    EXPECT_EQ (attributeOf (moved, "author"), "Ann");
    EXPECT_EQ (lib.currentPresetName, c.expectedName);
    EXPECT_TRUE (namesOf (lib.allPresets).contains (c.expectedName));
    EXPECT_FALSE (namesOf (lib.allPresets).contains ("Alpha"));
    // The new current name is reported before the list, and each of them once.
    EXPECT_EQ (log.calls.joinIntoString (","), "loaded " + juce::String (c.expectedName) + ",list");
    EXPECT_EQ (popupKinds (*manager), std::vector<juce::String>{});

    // Every other file is as it was.
    auto after = tree();
    // Alpha is taken out of both maps, under its new path here and its old one below. What remains
    // must match in paths and contents, which would expose a replaced file.
    after.erase (moved.getRelativePathFrom (root));
    auto expected = before;
    expected.erase ("Sub/Alpha.lumfold");
    EXPECT_EQ (after, expected);
}

INSTANTIATE_TEST_SUITE_P (Names, RenameTable, ::testing::ValuesIn (renameCases),
                          [] (const auto& info)
                          { return lumenfold::test::caseName (info.param.description); });

TEST_F (PresetEditsRig, RenameNeverReplacesAFileWrittenSinceTheLastScan)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 1, 1));
    auto& lib = startManager();

    // Another instance saves Beta after this one scanned.
    writeFile (presetFile ("Beta"), presetText ("Someone else", 2, 2));
    const auto before = tree();

    // The list knows nothing of Beta yet, so the refusal has to come from a look at the disk.
    lib.renamePreset (rowOf ("Alpha"), "Beta");

    EXPECT_EQ (tree(), before);
    EXPECT_EQ (popupTexts (ZRPopupType::failedSavingPreset), juce::StringArray (failedSaving + "Beta"));
}

TEST_F (PresetEditsRig, RenamingAnotherPresetLeavesTheCurrentName)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 1, 1));
    auto& lib = startManager();
    lib.currentPresetName = "Other";

    lib.renamePreset (rowOf ("Alpha"), "Beta");

    EXPECT_TRUE (presetFile ("Beta").existsAsFile());
    EXPECT_EQ (lib.currentPresetName, "Other");
}

TEST_F (PresetEditsRig, ARenameOfAnUnreadableOrVanishedPresetChangesNothing)
{
    // Listed, then damaged or removed behind the list's back.
    writeFile (presetFile ("Broken"), presetText ("A", 1, 1));
    writeFile (presetFile ("Gone"), presetText ("A", 1, 1));
    auto& lib = startManager();
    // Makes sure the preset was listed; otherwise the rename below would get no valid row and
    // prove nothing about damaged files.
    ASSERT_GE (rowOf ("Broken"), 0);
    writeFile (presetFile ("Broken"), "not xml at all");
    ASSERT_TRUE (presetFile ("Gone").deleteFile());
    const auto before = tree();

    lib.renamePreset (rowOf ("Broken"), "Fixed");
    lib.renamePreset (rowOf ("Gone"), "Back");
    // A row far beyond the list is ignored like the two before it, with no popup.
    lib.renamePreset (99, "Nowhere");

    EXPECT_EQ (tree(), before);
    EXPECT_TRUE (popupKinds (*manager).empty());
}

//==============================================================================
TEST_F (PresetEditsRig, TheFavouriteMarkGoesFromMissingToOneToZero)
{
    // Has no favourite attribute at all, which counts as not marked: the first call writes "1",
    // and the second writes "0" instead of taking the attribute away.
    writeFile (presetFile ("Alpha"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZRPresetTag name=\"Alpha\" author=\"A\"/>\n");
    auto& lib = startManager();
    Log log;
    lib.listeners.add (&log);

    lib.setPresetFavorite ("Alpha");
    EXPECT_EQ (attributeOf (presetFile ("Alpha"), "favorite"), "1");
    EXPECT_TRUE (lib.allPresets.front().favorite);
    // Both lists hold entries of their own, so the mark has to be changed in each when there is no
    // rescan.
    EXPECT_TRUE (lib.filteredPresets.front().favorite);

    lib.setPresetFavorite ("Alpha");
    EXPECT_EQ (attributeOf (presetFile ("Alpha"), "favorite"), "0");
    EXPECT_FALSE (lib.allPresets.front().favorite);

    EXPECT_EQ (log.calls.joinIntoString (","), "favorite,favorite") << "no rescan";
    EXPECT_TRUE (popupKinds (*manager).empty());
    lib.listeners.remove (&log);
}

TEST_F (PresetEditsRig, AReadOnlyPresetKeepsItsMarkAndShowsPopup10)
{
    writeFile (presetFile ("Locked"), presetText ("A", 1, 1, "1"));
    auto& lib = startManager();
    // Locked only after the scan, so the preset is listed with its mark and just the later write
    // fails.
    ASSERT_TRUE (presetFile ("Locked").setReadOnly (true));
    const auto before = tree();
    Log log;
    lib.listeners.add (&log);

    lib.setPresetFavorite ("Locked");

    presetFile ("Locked").setReadOnly (false);
    EXPECT_EQ (tree(), before);
    // The mark in the list changes only with a successful write. Listeners are still told once,
    // and the popup names the preset.
    EXPECT_TRUE (lib.allPresets.front().favorite);
    EXPECT_EQ (popupTexts (ZRPopupType::failedSavingPreset), juce::StringArray (failedSaving + "Locked"));
    EXPECT_EQ (log.calls.joinIntoString (","), "favorite");
    lib.listeners.remove (&log);
}

TEST_F (PresetEditsRig, TheFavouriteOfAFileThatIsNoPresetOnlyNotifies)
{
    writeFile (presetFile ("Foreign"), presetText ("A", 1, 1, "0", "SomethingElse"));
    writeFile (presetFile ("Broken"), "not xml");
    auto& lib = startManager();
    const auto before = tree();
    Log log;
    lib.listeners.add (&log);

    // Three ways to be no preset: another root tag, no XML, and no file. Each call notifies once,
    // writes nothing and shows no popup.
    lib.setPresetFavorite ("Foreign");
    lib.setPresetFavorite ("Broken");
    lib.setPresetFavorite ("Missing");

    EXPECT_EQ (tree(), before);
    EXPECT_EQ (log.calls.joinIntoString (","), "favorite,favorite,favorite");
    EXPECT_TRUE (popupKinds (*manager).empty());
    lib.listeners.remove (&log);
}

//==============================================================================
TEST_F (PresetEditsRig, TheAuthorIsWrittenAndRescanned)
{
    writeFile (presetFile ("Sub/Alpha"), presetText ("Old", 1, 1));
    auto& lib = startManager();

    lib.setPresetAuthor (rowOf ("Alpha"), "New author");

    // The file stays in its subfolder, unlike after a rename, which moves it to the root.
    EXPECT_EQ (attributeOf (presetFile ("Sub/Alpha"), "author"), "New author");
    ASSERT_EQ (lib.allPresets.size(), 1u);
    EXPECT_EQ (lib.allPresets.front().author, "New author");
}

TEST_F (PresetEditsRig, TheAuthorOfAFileThatIsNoPresetOnlyRescans)
{
    // Listed as a preset, then turned into something else behind the list's back.
    writeFile (presetFile ("Foreign"), presetText ("Old", 1, 1));
    auto& lib = startManager();
    ASSERT_GE (rowOf ("Foreign"), 0);
    writeFile (presetFile ("Foreign"), presetText ("Old", 1, 1, "0", "SomethingElse"));

    // A file that appeared since the scan shows up: the list was rescanned.
    writeFile (presetFile ("Later"), presetText ("X", 1, 1));
    // The root tag is read again at this point, so the author is not written although the list
    // still has the preset.
    lib.setPresetAuthor (rowOf ("Foreign"), "New");

    EXPECT_EQ (attributeOf (presetFile ("Foreign"), "author"), "Old");
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Later"));
}

TEST_F (PresetEditsRig, AFailedAuthorWriteNeitherChangesNorRescans)
{
    writeFile (presetFile ("Locked"), presetText ("Old", 1, 1));
    auto& lib = startManager();
    ASSERT_TRUE (presetFile ("Locked").setReadOnly (true));
    Log log;
    lib.listeners.add (&log);

    lib.setPresetAuthor (rowOf ("Locked"), "New");

    presetFile ("Locked").setReadOnly (false);
    EXPECT_EQ (attributeOf (presetFile ("Locked"), "author"), "Old");
    // No list call means no rescan. The failure is silent here, while a failed favourite write
    // notifies and shows a popup.
    EXPECT_TRUE (log.calls.isEmpty());
    EXPECT_TRUE (popupKinds (*manager).empty());
    lib.listeners.remove (&log);
}

//==============================================================================
TEST_F (PresetEditsRig, DuplicatesNameTheirCopyAndReplaceAnOlderCopyThroughTheTrash)
{
    writeFile (presetFile ("Sub/Alpha"), presetText ("Ann", 3, 4, "1"));
    auto& lib = startManager();
    // Kept to show that the copy gets its new name without the source being rewritten.
    const auto source = presetFile ("Sub/Alpha").loadFileAsString();

    lib.duplicatePreset ("Alpha");
    // The copy goes to the root even though its source lies in a subfolder, with all but the name
    // taken over.
    const auto copy = presetFile ("Alpha Copy");
    ASSERT_TRUE (copy.existsAsFile());
    EXPECT_EQ (attributeOf (copy, "name"), "Alpha Copy");
    EXPECT_EQ (attributeOf (copy, "author"), "Ann");
    EXPECT_EQ (attributeOf (copy, "favorite"), "1");
    EXPECT_EQ (presetFile ("Sub/Alpha").loadFileAsString(), source) << "the source is not changed";
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Alpha Copy"));

    // The suffix is added again rather than counted, so a copy of a copy is "Alpha Copy Copy".
    lib.duplicatePreset ("Alpha Copy");
    EXPECT_EQ (attributeOf (presetFile ("Alpha Copy Copy"), "name"), "Alpha Copy Copy");

    // The user edits the copy, then duplicates Alpha again.
    const auto edited = copy.loadFileAsString().replace ("author=\"Ann\"", "author=\"Edited\"");
    ASSERT_TRUE (copy.replaceWithText (edited));
    lib.duplicatePreset ("Alpha");

    EXPECT_EQ (attributeOf (copy, "author"), "Ann");
    const auto inTrash = trashed();
    // Only the third duplicate met an existing file, so exactly one file has been trashed.
    ASSERT_EQ (inTrash.size(), 1u);
    EXPECT_EQ (inTrash.begin()->first, "Alpha Copy.lumfold");
    EXPECT_EQ (inTrash.begin()->second, edited);
    EXPECT_TRUE (trashInfoOf ("Alpha Copy.lumfold").existsAsFile());
    EXPECT_TRUE (popupKinds (*manager).empty());
}

TEST_F (PresetEditsRig, DuplicatingAnUnreadableOrMissingPresetWritesNothing)
{
    writeFile (presetFile ("Broken"), "not xml");
    auto& lib = startManager();
    const auto before = tree();

    lib.duplicatePreset ("Broken");
    // Names a preset that is in neither the list nor the folder; like the unreadable one, it gives
    // no copy.
    lib.duplicatePreset ("Missing");

    EXPECT_EQ (tree(), before);
}

//==============================================================================
TEST_F (PresetEditsRig, RemoveAsksFirstAndNoChangesNothing)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 1, 1));
    auto& lib = startManager();
    lib.currentPresetName = "Alpha";
    const auto before = tree();

    // Only puts up the question. The file is moved once the popup is answered, so both the tree
    // and the name are checked on either side of that.
    lib.removePreset ("Alpha");

    auto* question = popupOfKind (ZRPopupType::confirmMoveToTrash);
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getTextBox()->getText(), "Alpha");
    EXPECT_EQ (tree(), before) << "nothing happens before the answer";

    question->pressButton (ZRPopupController::ButtonSlot::no);

    EXPECT_EQ (tree(), before);
    EXPECT_EQ (lib.currentPresetName, "Alpha");
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Alpha"));
    // Even the trash folder is not made unless a file has to go there.
    EXPECT_FALSE (trash.exists());
}

TEST_F (PresetEditsRig, YesMovesTheFileToATrashThatDidNotExistWithAValidEntry)
{
    ASSERT_FALSE (trash.exists());
    // The space and the ampersand test the escaping of the path, and the subfolder shows that the
    // trash keeps just the file's name.
    writeFile (presetFile ("Sub dir/Alpha & more"), presetText ("Ann", 1, 1));
    writeFile (presetFile ("Beta"), presetText ("Bob", 1, 1));
    const auto original = presetFile ("Sub dir/Alpha & more");
    const auto text = original.loadFileAsString();
    auto& lib = startManager();
    lib.currentPresetName = "Alpha & more";
    Log log;
    lib.listeners.add (&log);

    // Taken before the removal, as the reference for the deletion time written into the entry.
    const auto before = juce::Time::getCurrentTime();
    lib.removePreset ("Alpha & more");
    popupOfKind (ZRPopupType::confirmMoveToTrash)->pressButton (ZRPopupController::ButtonSlot::yes);
    lib.listeners.remove (&log);

    EXPECT_FALSE (original.exists());
    EXPECT_EQ (trashed(), (std::map<juce::String, juce::String>{{"Alpha & more.lumfold", text}}));
    EXPECT_EQ (namesOf (lib.allPresets), juce::StringArray ("Beta"));
    EXPECT_EQ (lib.currentPresetName, "");
    // Clearing the current preset is reported with an empty name, ahead of the new list.
    EXPECT_EQ (log.calls.joinIntoString (","), "loaded ,list");

    const auto lines = juce::StringArray::fromLines (trashInfoOf ("Alpha & more.lumfold").loadFileAsString().trim());
    ASSERT_EQ (lines.size(), 3);
    EXPECT_EQ (lines[0], "[Trash Info]");
    // The entry holds the full original path, percent-encoded: a space becomes %20 and an
    // ampersand %26, while the slashes stay.
    EXPECT_EQ (lines[1], "Path=" + original.getFullPathName().replace (" ", "%20").replace ("&", "%26"));
    ASSERT_TRUE (lines[2].startsWith ("DeletionDate="));

    const auto date = lines[2].fromFirstOccurrenceOf ("=", false, false);
    // Reads the fields from fixed positions, as in YYYY-MM-DDThh:mm:ss, 19 characters in all.
    // juce::Time counts months from 0, so "03" has to become 2.
    const auto deleted = juce::Time (date.substring (0, 4).getIntValue(), date.substring (5, 7).getIntValue() - 1,
                                     date.substring (8, 10).getIntValue(), date.substring (11, 13).getIntValue(),
                                     date.substring (14, 16).getIntValue(), date.substring (17, 19).getIntValue());
    EXPECT_EQ (date.length(), 19) << date;
    // The text holds whole seconds, so it may lie slightly before the reference; hence the
    // absolute difference. A time in UTC would be off by the zone's whole offset.
    EXPECT_LE (std::abs ((deleted - before).inSeconds()), 60.0) << "local time: " << date;

    // One file and one entry: nothing temporary or doubled is left in either folder.
    EXPECT_EQ (trash.getChildFile ("files").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (trash.getChildFile ("info").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetEditsRig, RemovingAVanishedFileJustDropsItFromTheList)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 1, 1));
    auto& lib = startManager();
    ASSERT_TRUE (presetFile ("Alpha").deleteFile());

    lib.removePreset ("Alpha");
    popupOfKind (ZRPopupType::confirmMoveToTrash)->pressButton (ZRPopupController::ButtonSlot::yes);

    EXPECT_TRUE (lib.allPresets.empty());
    // The question has closed, and no error has taken its place: a file that is already gone
    // counts as removed.
    EXPECT_EQ (manager->getPopupController().getNumPopups(), 0);
}

TEST_F (PresetEditsRig, ATrashThatCannotBeMadeLeavesThePreset)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 1, 1));
    auto& lib = startManager();
    lib.currentPresetName = "Alpha";

    // A file where the trash folder should be.
    ASSERT_TRUE (trash.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (trash.replaceWithText ("in the way"));
    const auto before = tree();

    lib.removePresetAnswered ("Alpha", ZRPopupController::yesResult);

    // When the move fails the preset stays where it is; it is not deleted for good instead. The
    // name and the list stay too, and no popup appears.
    EXPECT_EQ (tree(), before);
    EXPECT_EQ (lib.currentPresetName, "Alpha");
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Alpha"));
    EXPECT_TRUE (popupKinds (*manager).empty());
}

TEST_F (PresetEditsRig, RemovePresetsWithNameKeepsTheOrderOfTheRest)
{
    auto& lib = startManager();
    // Filled by hand, with no files behind it. The two "x" are not neighbours, so both have to be
    // found, and the order c, b, a would give away any sorting.
    for (const auto* name : {"c", "x", "b", "x", "a"})
        lib.allPresets.push_back ({name, {}, {}, {}, false});

    lib.removePresetsWithName ("x");

    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "c|b|a");
}
} // namespace
