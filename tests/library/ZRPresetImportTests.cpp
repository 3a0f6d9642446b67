/*
 * Exercises the way preset files enter and leave the library: imports of files and folders,
 * answers to name clashes, removal of duplicates, and exports through a save dialog. A typical
 * test writes files into the presets tree and into a folder beside it, starts the manager, calls
 * the library, and compares the tree, the trash, the listed names and the popups with what should
 * result. Imports run as jobs, so results are read after finishImports, and a popup answer that
 * starts a further job needs another finishImports. Failed writes are provoked with a temporary
 * limit on file size.
 */
#include "ScopedFileSizeLimit.h"
#include "PresetEditsRig.h"

#include "../core/CoreTestHelpers.h"
#include "../core/FakeSaveDialog.h"

#include "editor/ZREditorFileDrops.h"

#include <csignal>
#include <sys/resource.h>

namespace
{
using lumenfold::test::PresetEditsRig;

using lumenfold::test::ScopedFileSizeLimit;

// Gives the rig a second folder beside the presets root, so that files written there reach tree()
// through an import alone. The folder is worked out from root when the member is initialised,
// which works because the base class is constructed first.
struct ImportRig : public PresetEditsRig
{
    // Outside the presets tree, where the user's downloads would be.
    const juce::File outside = root.getParentDirectory().getChildFile ("Elsewhere");

    void SetUp() override
    {
        PresetEditsRig::SetUp();
        // The folder has a fixed name, so remains of an interrupted run could otherwise be picked
        // up by a folder import.
        outside.deleteRecursively();
    }

    void TearDown() override
    {
        // Links go first, as links: one test makes Pack/Sub/Loop point back to Pack. Not following
        // them keeps this walk finite, and the recursive delete below then meets only real files
        // and folders.
        for (const auto& entry : juce::RangedDirectoryIterator (outside, true, "*", juce::File::findFilesAndDirectories,
                                                                juce::File::FollowSymlinks::no))
            if (entry.getFile().isSymbolicLink())
                entry.getFile().deleteFile();

        outside.deleteRecursively();
        PresetEditsRig::TearDown();
    }

    juce::File outsideFile (const juce::String& relativePath) const { return outside.getChildFile (relativePath); }

    // Starts an import and waits for it. A clash popup is still open on return, for the test to
    // answer; tests that must act while the import is under way call importPresetFiles themselves.
    void import (const juce::StringArray& paths)
    {
        library().importPresetFiles (paths);
        finishImports();
    }
};

//==============================================================================
TEST_F (ImportRig, AFolderIsFlattenedIntoThePresetsRoot)
{
    writeFile (outsideFile ("Pack/A.lumfold"), presetText ("a", 1, 1));
    writeFile (outsideFile ("Pack/Sub/B.lumfold"), presetText ("b", 1, 1));
    writeFile (outsideFile ("Pack/Sub/Deeper/C.lumfold"), presetText ("c", 1, 1));
    // Shares its file name with Pack/A.lumfold. Once the folder part is dropped, both want to be
    // A.lumfold in the root.
    writeFile (outsideFile ("Pack/Sub/Deeper/A.lumfold"), presetText ("second A", 1, 1));
    writeFile (outsideFile ("Pack/readme.txt"), "not a preset");
    auto& lib = startManager();
    int started = 0;
    lib.onImportStarted = [&started]
    { ++started; };

    import ({outsideFile ("Pack").getFullPathName()});

    const auto files = tree();
    // Four presets go in and three come out, because the two A files share one place. Which of
    // them wins is not fixed, so either text is accepted below.
    ASSERT_EQ (files.size(), 3u);
    EXPECT_EQ (files.at ("B.lumfold"), outsideFile ("Pack/Sub/B.lumfold").loadFileAsString());
    EXPECT_EQ (files.at ("C.lumfold"), outsideFile ("Pack/Sub/Deeper/C.lumfold").loadFileAsString());
    EXPECT_TRUE (files.at ("A.lumfold") == presetText ("a", 1, 1) || files.at ("A.lumfold") == presetText ("second A", 1, 1))
        << "one of the two files called A";

    // Joining the names checks their order as well as their presence.
    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "C|B|A") << "rescanned";
    EXPECT_EQ (started, 1);
    EXPECT_EQ (lib.importProgress.load(), 1.0);
    EXPECT_EQ (manager->getPopupController().getNumPopups(), 0) << "the progress popup is closed";
    EXPECT_FALSE (trash.exists());
}

TEST_F (ImportRig, ADropOfAPresetAndAFolderOnTheEditorImportsBoth)
{
    writeFile (outsideFile ("Single.lumfold"), presetText ("single", 1, 1));
    writeFile (outsideFile ("Pack/Sub/B.lumfold"), presetText ("b", 1, 1));
    auto& lib = startManager();
    const juce::StringArray dropped { outsideFile ("Single.lumfold").getFullPathName(), outsideFile ("Pack").getFullPathName() };

    // A drop that mixes a preset file with a folder still has to count as a presets drop as a
    // whole.
    ASSERT_EQ (ZREditorFileDrops::targetOf (dropped), ZREditorFileDrops::Target::presets);
    ZREditorFileDrops::importPresets (*manager, dropped);
    finishImports();

    const auto files = tree();
    ASSERT_EQ (files.size(), 2u);
    EXPECT_EQ (files.at ("Single.lumfold"), presetText ("single", 1, 1));
    EXPECT_EQ (files.at ("B.lumfold"), presetText ("b", 1, 1));
    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "Single|B");
}

TEST_F (ImportRig, TheNextChooserOpensInTheFolderOfTheImport)
{
    writeFile (outsideFile ("Pack/A.lumfold"), presetText ("a", 1, 1));
    writeFile (outsideFile ("Pack/B.lumfold"), presetText ("b", 1, 1));
    auto& lib = startManager();
    // With no import made yet, the chooser starts in the home directory.
    EXPECT_EQ (lib.getChooserStartLocation(), juce::File::getSpecialLocation (juce::File::userHomeDirectory));

    import ({outsideFile ("Pack/A.lumfold").getFullPathName(), outsideFile ("Pack/B.lumfold").getFullPathName()});

    EXPECT_EQ (lib.getChooserStartLocation(), outsideFile ("Pack"));

    {
        const juce::ScopedLock sl (manager->getLock());
        // A remembered folder that no longer exists makes the chooser fall back to the presets
        // root, not to the home directory it used before the first import.
        manager->lastPath = outsideFile ("Missing");
    }
    EXPECT_EQ (lib.getChooserStartLocation(), root);
}

TEST_F (ImportRig, OnlyFilesWithThePresetExtensionAreTaken)
{
    writeFile (outsideFile ("Loud.LUMFOLD"), presetText ("a", 1, 1));
    writeFile (outsideFile ("notes.txt"), "text");
    auto& lib = startManager();

    import ({outsideFile ("Loud.LUMFOLD").getFullPathName(), outsideFile ("notes.txt").getFullPathName(), "relative/Path.lumfold"});

    EXPECT_TRUE (tree().empty());
    // One popup for the whole call: the text file and the relative path add none of their own.
    EXPECT_EQ (popupKinds (*manager), std::vector<juce::String>{"13"}) << "the capitals pass the first look, not the job";
    EXPECT_TRUE (lib.allPresets.empty());
}

TEST_F (ImportRig, ClashesAskAndNoKeepsBothFiles)
{
    // The existing Alpha lies in a subfolder while an import writes to the root, so the clash is
    // found by file name anywhere in the tree, not by equal paths.
    writeFile (presetFile ("Sub/Alpha"), presetText ("mine", 1, 1));
    writeFile (outsideFile ("Alpha.lumfold"), presetText ("theirs", 2, 2));
    writeFile (outsideFile ("New.lumfold"), presetText ("new", 2, 2));
    auto& lib = startManager();

    import ({outsideFile ("Alpha.lumfold").getFullPathName(), outsideFile ("New.lumfold").getFullPathName(),
             outsideFile ("Alpha.lumfold").getFullPathName()});

    EXPECT_TRUE (presetFile ("New").existsAsFile()) << "new presets come in before the answer";
    // Alpha was passed twice, yet the popup text holds its path once, followed by one newline.
    EXPECT_EQ (popupTexts (ZRPopupType::confirmReplacePresets),
               juce::StringArray (outsideFile ("Alpha.lumfold").getFullPathName() + "\n"));
    // Taken after New has come in, so answering no must leave exactly this state: New stays and
    // Alpha is untouched.
    const auto before = tree();

    popupOfKind (ZRPopupType::confirmReplacePresets)->pressButton (ZRPopupController::ButtonSlot::no);
    finishImports();

    EXPECT_EQ (tree(), before);
    EXPECT_EQ (attributeOf (presetFile ("Sub/Alpha"), "author"), "mine");
    EXPECT_EQ (attributeOf (outsideFile ("Alpha.lumfold"), "author"), "theirs");
    EXPECT_EQ (manager->getPopupController().getNumPopups(), 0);
    juce::ignoreUnused (lib);
}

TEST_F (ImportRig, YesReplacesTheClashingPreset)
{
    writeFile (presetFile ("Sub/Alpha"), presetText ("mine", 1, 1));
    writeFile (outsideFile ("Alpha.lumfold"), presetText ("theirs", 2, 2));
    auto& lib = startManager();

    import ({outsideFile ("Alpha.lumfold").getFullPathName()});
    popupOfKind (ZRPopupType::confirmReplacePresets)->pressButton (ZRPopupController::ButtonSlot::yes);
    finishImports();

    // The second job may add the file to the root; the clean-up then keeps one.
    const auto files = tree();
    // Has to be an ASSERT, since files.begin() is dereferenced next.
    ASSERT_EQ (files.size(), 1u);
    EXPECT_EQ (files.begin()->second, presetText ("theirs", 2, 2));
    EXPECT_EQ (namesOf (lib.allPresets), juce::StringArray ("Alpha"));
    EXPECT_EQ (lib.allPresets.front().author, "theirs");

    // Passes on an empty trash too, which is the case when no second copy was made. The replaced
    // text "mine" must not turn up here.
    for (const auto& [name, text] : trashed())
        EXPECT_EQ (text, presetText ("theirs", 2, 2)) << "only the older copy of the chosen file";

    EXPECT_EQ (manager->getPopupController().getNumPopups(), 0);
}

TEST_F (ImportRig, AFailedReplacementShowsPopup13AndKeepsTheOldFile)
{
    writeFile (presetFile ("Alpha"), presetText ("mine", 1, 1));
    writeFile (outsideFile ("Alpha.lumfold"), presetText ("theirs and much longer than mine", 2, 2));
    startManager();
    const auto before = tree();

    // The first pass only raises the question; the answer is given below by calling its handler
    // directly instead of pressing the button.
    library().importPresetFiles ({outsideFile ("Alpha.lumfold").getFullPathName()});
    finishImports();

    {
        // The limit covers the answer alone and is lifted before finishImports, so the write that
        // fails is the one made inside this call.
        const ScopedFileSizeLimit diskFull (50);
        library().replacePresetsAnswered ({outsideFile ("Alpha.lumfold")}, ZRPopupController::yesResult);
    }

    finishImports();
    // Comparing the whole tree shows both that the old text survived and that no partly written
    // file was left among the presets.
    EXPECT_EQ (tree(), before);
    EXPECT_EQ (popupTexts (ZRPopupType::failedImportingPresets), juce::StringArray ("Failed Importing presets."));
}

TEST_F (ImportRig, APresetOfTheTreeItselfIsNoClash)
{
    writeFile (presetFile ("Sub/Alpha"), presetText ("mine", 1, 1));
    startManager();
    const auto before = tree();

    import ({presetFile ("Sub/Alpha").getFullPathName(), root.getFullPathName()});

    // Sub/Alpha is offered twice, by its own path and through the root folder, and is neither
    // asked about nor flattened into the root.
    EXPECT_EQ (tree(), before);
    EXPECT_EQ (manager->getPopupController().getNumPopups(), 0);
}

//==============================================================================
struct DuplicateCase
{
    const char* description;
    // Both paths are relative to the presets root and lack the extension, which presetFile adds.
    const char* newer;
    const char* older;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo (const DuplicateCase& c, std::ostream* os) { *os << c.description; }

// The older file is placed in the root, below it, and in a different subfolder, so that age and
// not location must decide which one stays.
const DuplicateCase duplicateCases[] = {
    {"the older one below the root", "Beta", "Sub/Beta"},
    {"the older one in the root", "Sub/Beta", "Beta"},
    {"both below the root", "A/Beta", "B/C/Beta"},
};

class DuplicateTable : public ImportRig, public ::testing::WithParamInterface<DuplicateCase>
{
};

TEST_P (DuplicateTable, OfTwoSameNamedFilesTheNewerStaysAndTheOlderIsInTheTrash)
{
    const auto& c = GetParam();
    writeFile (presetFile (c.newer), presetText ("newer", 1, 1));
    writeFile (presetFile (c.older), presetText ("older", 1, 1));
    // Both files were written moments apart and could carry nearly the same time, so the older one
    // is set back a full hour.
    ASSERT_TRUE (presetFile (c.older).setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));
    writeFile (root.getChildFile ("Sub/Beta.txt"), "not a preset");
    writeFile (root.getChildFile ("Beta.txt"), "not a preset either");
    // A folder with no preset in it: the import adds nothing, but its clean-up of duplicates still
    // has to run.
    writeFile (outsideFile ("Empty/readme.txt"), "nothing to import");
    auto& lib = startManager();

    import ({outsideFile ("Empty").getFullPathName()});

    const auto files = tree();
    // The newer Beta and the two text files, which share its base name but not its extension.
    EXPECT_EQ (files.size(), 3u);
    EXPECT_EQ (files.at (presetFile (c.newer).getRelativePathFrom (root)), presetText ("newer", 1, 1));
    EXPECT_TRUE (files.count ("Sub/Beta.txt") == 1 && files.count ("Beta.txt") == 1) << "other kinds are untouched";
    // The trash is flat: an older file from B/C is also stored there as plain Beta.lumfold.
    EXPECT_EQ (trashed(), (std::map<juce::String, juce::String>{{"Beta.lumfold", presetText ("older", 1, 1)}}));
    EXPECT_TRUE (trashInfoOf ("Beta.lumfold").existsAsFile());
    EXPECT_EQ (namesOf (lib.allPresets), juce::StringArray ("Beta"));
}

// GoogleTest does not allow spaces in test names, so the descriptions are converted first.
INSTANTIATE_TEST_SUITE_P (Places, DuplicateTable, ::testing::ValuesIn (duplicateCases),
                          [] (const auto& info)
                          { return lumenfold::test::caseName (info.param.description); });

TEST_F (ImportRig, SymlinkLoopsEndTheWalksAndAFolderLinkedTwiceLosesNothing)
{
    writeFile (outsideFile ("Pack/A.lumfold"), presetText ("a", 1, 1));
    ASSERT_TRUE (outsideFile ("Pack/Sub").createDirectory().wasOk());
    // The object is the link's target and the argument is the link to create: Loop leads from
    // Pack/Sub back up to Pack.
    ASSERT_TRUE (outsideFile ("Pack").createSymbolicLink (outsideFile ("Pack/Sub/Loop"), true));
    writeFile (presetFile ("Real/Kept"), presetText ("k", 1, 1));
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("Real/Up"), true));
    // Makes one file visible as both Real/Kept and Again/Kept. Treating these as duplicates would
    // trash the only copy.
    ASSERT_TRUE (root.getChildFile ("Real").createSymbolicLink (root.getChildFile ("Again"), true));
    auto& lib = startManager();

    import ({outsideFile ("Pack").getFullPathName()});

    EXPECT_TRUE (presetFile ("A").existsAsFile());
    EXPECT_TRUE (presetFile ("Real/Kept").existsAsFile());
    EXPECT_TRUE (trashed().empty()) << "one file seen through two folders is no duplicate";
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("A"));
}

TEST_F (ImportRig, NoChosenFileImportsNothing)
{
    auto& lib = startManager();
    {
        const juce::ScopedLock sl (manager->getLock());
        // Differs from the home directory used by default, so the last check can tell an untouched
        // lastPath from a reset one.
        manager->lastPath = root;
    }

    lib.importChosenFiles ({});

    // Checked without waiting first: an empty choice must not even queue a job.
    EXPECT_EQ (manager->getThreadPool().getNumJobs(), 0);
    EXPECT_EQ (lib.getChooserStartLocation(), root);
}

TEST_F (ImportRig, ChosenFilesAreImported)
{
    writeFile (outsideFile ("A.lumfold"), presetText ("a", 1, 1));
    auto& lib = startManager();

    lib.importChosenFiles ({outsideFile ("A.lumfold")});
    finishImports();

    EXPECT_TRUE (presetFile ("A").existsAsFile());
}

TEST_F (ImportRig, TheManagerGoesWhileAnImportRuns)
{
    // Enough files that the import is likely to be still at work when the manager is destroyed.
    for (int i = 0; i < 200; ++i)
        writeFile (outsideFile ("Many/P" + juce::String (i) + ".lumfold"), presetText ("a", 1, 1));

    startManager();
    library().importPresetFiles ({outsideFile ("Many").getFullPathName()});
    manager.reset();
    // Lets messages posted by the import arrive after the manager is gone; they must cope with
    // that.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    // How many files got through depends on timing, so any number up to 200 is right. The real
    // test is that destroying the manager neither crashes nor hangs.
    EXPECT_LE (tree().size(), 200u);
}

//==============================================================================
TEST_F (ImportRig, ExportCopiesThePresetToTheChosenFile)
{
    writeFile (presetFile ("Sub/Alpha"), presetText ("a", 1, 1));
    writeFile (outsideFile ("Old.lumfold"), "old content");
    auto& lib = startManager();

    lib.exportChosenFile ("Alpha", outsideFile ("Old.lumfold"));
    // Missing parent folders are created, and the name is used as given: the extension is added on
    // the dialog's path, not in exportChosenFile.
    lib.exportChosenFile ("Alpha", outsideFile ("New/Folder/Alpha"));

    EXPECT_EQ (outsideFile ("Old.lumfold").loadFileAsString(), presetText ("a", 1, 1));
    EXPECT_EQ (outsideFile ("New/Folder/Alpha").loadFileAsString(), presetText ("a", 1, 1));
    EXPECT_EQ (lib.getChooserStartLocation(), juce::File::getSpecialLocation (juce::File::userHomeDirectory))
        << "an export leaves lastPath";
}

struct TypedPresetName
{
    const char* typed;
    // Relative to the outside folder, like typed. What follows the last dot is replaced, not
    // extended: Alpha.v2 becomes Alpha.lumfold.
    const char* written;
    const char* importedAs;
};

// What the user types in the export dialog, the file that must result and the
// preset it gives when imported.
const TypedPresetName typedPresetNames[] = {
    {"Alpha", "Alpha.lumfold", "Alpha"},
    {"Alpha.lumfold", "Alpha.lumfold", "Alpha"},
    {"Alpha.v2", "Alpha.lumfold", "Alpha"},
    {"Shared Alpha", "Shared Alpha.lumfold", "Shared Alpha"},
    {"Deep/Folder/Beta.mid", "Deep/Folder/Beta.lumfold", "Beta"},
};

TEST_F (ImportRig, AnExportUnderATypedNameEndsInThePresetExtensionAndImportsBack)
{
    for (const auto& c : typedPresetNames)
    {
        SCOPED_TRACE (c.typed);
        // Each round starts afresh, and the manager goes first so that none is running while its
        // tree is emptied.
        manager.reset();
        emptyTree();
        outside.deleteRecursively();
        ASSERT_TRUE (factory.createDirectory().wasOk());
        writeFile (presetFile ("Alpha"), presetText ("a", 3, 5));
        auto& lib = startManager();
        // Tied to this manager's exportDialog. Being local to the loop body, it ends before the
        // next round resets the manager.
        lumenfold::test::FakeSaveDialog dialog (lib.exportDialog);

        lib.openExportPresetDialog ("Alpha", nullptr);
        ASSERT_EQ (dialog.startingPlaces.size(), 1u);
        EXPECT_EQ (dialog.startingPlaces[0].getFileName(), "Alpha");
        dialog.choose (outsideFile (c.typed));

        const auto written = outsideFile (c.written);
        ASSERT_TRUE (written.existsAsFile());
        EXPECT_EQ (written.loadFileAsString(), presetText ("a", 3, 5));
        EXPECT_FALSE (dialog.isOpen());

        // Taken back in as a user would, once the original is gone.
        ASSERT_TRUE (presetFile ("Alpha").deleteFile());
        // The library must notice the deletion before the import, or a name such as Alpha could
        // still be taken for a clash.
        lib.updatePresetList();
        import ({written.getFullPathName()});

        EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), c.importedAs);
        EXPECT_EQ (presetFile (c.importedAs).loadFileAsString(), presetText ("a", 3, 5));
        EXPECT_EQ (manager->getPopupController().getNumPopups(), 0);
    }
}

TEST_F (ImportRig, AnExportWhoseAddedExtensionNamesAnExistingFileAsksFirst)
{
    writeFile (presetFile ("Alpha"), presetText ("a", 1, 1));
    writeFile (outsideFile ("Mine.lumfold"), "keep me");
    auto& lib = startManager();
    lumenfold::test::FakeSaveDialog dialog (lib.exportDialog);

    lib.openExportPresetDialog ("Alpha", nullptr);
    // No file is called Mine, so a dialog has nothing to ask about; only the added extension turns
    // the choice into the existing Mine.lumfold.
    dialog.choose (outsideFile ("Mine"));

    EXPECT_EQ (outsideFile ("Mine.lumfold").loadFileAsString(), "keep me");
    EXPECT_FALSE (outsideFile ("Mine").exists());
    // Instead of writing, the export opens the dialog a second time, now proposing the full name.
    ASSERT_EQ (dialog.startingPlaces.size(), 2u);
    EXPECT_EQ (dialog.startingPlaces[1], outsideFile ("Mine.lumfold"));

    // An empty file stands for a cancelled dialog.
    dialog.choose ({});
    EXPECT_EQ (outsideFile ("Mine.lumfold").loadFileAsString(), "keep me");

    lib.openExportPresetDialog ("Alpha", nullptr);
    dialog.choose (outsideFile ("Mine"));
    // Choosing the full name in the second dialog counts as consent, and only then is the file
    // overwritten.
    dialog.choose (outsideFile ("Mine.lumfold"));
    EXPECT_EQ (outsideFile ("Mine.lumfold").loadFileAsString(), presetText ("a", 1, 1));
}

TEST_F (ImportRig, ExportDestroysNothing)
{
    writeFile (presetFile ("Alpha"), presetText ("a", 1, 1));
    writeFile (presetFile ("Gone"), presetText ("g", 1, 1));
    writeFile (outsideFile ("Kept.lumfold"), "kept content");
    auto& lib = startManager();
    // Deleted after the manager has started, so the library can still list a preset whose file is
    // missing.
    ASSERT_TRUE (presetFile ("Gone").deleteFile());
    // Covers the parent folder, and so both the presets tree and the outside folder.
    const auto before = snapshotOf (root.getParentDirectory());

    // Source and target are the same file; clearing the target before copying would lose the
    // preset.
    lib.exportChosenFile ("Alpha", presetFile ("Alpha"));
    // With no source to read, the existing target must keep its content.
    lib.exportChosenFile ("Gone", outsideFile ("Kept.lumfold"));
    lib.exportChosenFile ("Alpha", {});

    {
        // The copy cannot be completed under this limit, so Kept.lumfold must still hold its old
        // text afterwards.
        const ScopedFileSizeLimit diskFull (10);
        lib.exportChosenFile ("Alpha", outsideFile ("Kept.lumfold"));
    }

    EXPECT_EQ (snapshotOf (root.getParentDirectory()), before);
}
} // namespace
