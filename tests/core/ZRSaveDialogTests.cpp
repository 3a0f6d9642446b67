/*
 * Drives the save dialog through a fake that takes the place of the native chooser. A test opens
 * the dialog with a writer, answers through the fake, then checks where the dialog started and
 * which files the writer received. An empty file is the answer for a cancel. One table of names
 * serves both the pure name test and the test that writes real files in a temporary folder.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "FakeSaveDialog.h"
#include "TestHelpers.h"
#include "core/ZRSaveDialog.h"

#include <memory>
#include <vector>

using lumenfold::test::FakeSaveDialog;

namespace
{
struct ExtensionCase
{
    const char* extension;
    const char* chosen;
    const char* written;
};

const ExtensionCase extensionCases[] = {
    {"lflook", "Night", "Night.lflook"},
    {"lflook", "Night.lflook", "Night.lflook"},
    {"lflook", "Night.LFLOOK", "Night.LFLOOK"},
    {"lflook", "Night.v2", "Night.lflook"},
    {"lflook", "Night.drive.lumfold", "Night.drive.lflook"},
    {"lumfold", "Up", "Up.lumfold"},
    {"lumfold", "Up.lumfold", "Up.lumfold"},
    {"lumfold", "Up.LumFold", "Up.LumFold"},
    {"lumfold", "Up.lflook", "Up.lumfold"},
    {"lumfold", "Up.lumfolder", "Up.lumfold"},
    {"mid", "take", "take.mid"},
};

/** A save dialog whose written files and told-of choices the test reads. */
struct DialogRig
{
    explicit DialogRig (const juce::String& extension)
        : dialog ("title", extension, chooser)
    {
    }

    ZRSaveDialog::Writer writer()
    {
        // The writer keeps a pointer to the rig, so it must not be called after the rig is gone.
        return [this] (const juce::File& target)
        {
            written.push_back (target);
            target.replaceWithText ("new");
        };
    }

    // Declared before the dialog, which takes it by reference, and the fake comes after the dialog
    // it is attached to. Members are built in this order and destroyed in reverse.
    std::unique_ptr<juce::FileChooser> chooser;
    ZRSaveDialog dialog;
    FakeSaveDialog fake{dialog};
    std::vector<juce::File> written;
    // Picks a name that is still free, so that deleting the folder at the end cannot hit a folder
    // the user already had. The folder itself is made by inFolder().
    const juce::File folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                  .getNonexistentChildFile ("lumenfold-save-dialog", {}, false);

    DialogRig& inFolder()
    {
        folder.createDirectory();
        return *this;
    }

    // Runs even when a failed ASSERT leaves the test early, so the folder does not stay behind in
    // the user's home.
    ~DialogRig() { folder.deleteRecursively(); }
};
} // namespace

//==============================================================================
TEST (ZRSaveDialog, TheFileWrittenAlwaysEndsInTheExtension)
{
    // The dot in the folder's name must not be mistaken for the start of a file extension, for
    // example with the plain name Night.
    const auto folder = juce::File ("/some/where.d");

    for (const auto& c : extensionCases)
        EXPECT_EQ (ZRSaveDialog::withExtension (folder.getChildFile (c.chosen), c.extension), folder.getChildFile (c.written))
            << c.extension << " " << c.chosen;
}

TEST (ZRSaveDialog, WritesTheChosenNameWithTheExtensionWhenNothingIsInTheWay)
{
    for (const auto& c : extensionCases)
    {
        // A new rig for each row gives it an empty folder. With a shared one, the Night.lflook
        // written by the first row would make the Night.v2 row ask again instead of writing.
        DialogRig rig (c.extension);
        rig.inFolder();
        rig.dialog.open (rig.folder, rig.writer());

        ASSERT_EQ (rig.fake.startingPlaces.size(), 1u);
        EXPECT_EQ (rig.fake.startingPlaces[0], rig.folder);

        rig.fake.choose (rig.folder.getChildFile (c.chosen));

        EXPECT_EQ (rig.written, std::vector<juce::File>{rig.folder.getChildFile (c.written)}) << c.chosen;
        EXPECT_FALSE (rig.fake.isOpen()) << c.chosen;
    }
}

TEST (ZRSaveDialog, AnAddedExtensionThatNamesAnExistingFileAsksAgainOnThatFile)
{
    DialogRig rig ("lflook");
    rig.inFolder();
    const auto existing = rig.folder.getChildFile ("Night.lflook");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));

    rig.dialog.open (rig.folder, rig.writer());
    rig.fake.choose (rig.folder.getChildFile ("Night"));

    // Nothing written yet: the dialog is up again, on the file that would go.
    EXPECT_TRUE (rig.written.empty());
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    ASSERT_EQ (rig.fake.startingPlaces.size(), 2u);
    EXPECT_EQ (rig.fake.startingPlaces[1], existing);

    // Cancelled there: still nothing.
    rig.fake.choose ({});
    EXPECT_TRUE (rig.written.empty());
    EXPECT_EQ (existing.loadFileAsString(), "keep me");

    // Asked again and confirmed: written once.
    rig.dialog.open (rig.folder, rig.writer());
    // Replacing .old also leads to Night.lflook, so a replaced extension has to ask again just as
    // an added one does.
    rig.fake.choose (rig.folder.getChildFile ("Night.old"));
    // Two openings and two repeated questions make four starting places; the cancel added none.
    ASSERT_EQ (rig.fake.startingPlaces.size(), 4u);
    EXPECT_EQ (rig.fake.startingPlaces[3], existing);
    // Choosing the very name that is written counts as the confirmation, so the existing file is
    // replaced without a further question.
    rig.fake.choose (existing);
    EXPECT_EQ (rig.written, std::vector<juce::File>{existing});
    EXPECT_EQ (existing.loadFileAsString(), "new");
}

TEST (ZRSaveDialog, ACancelWritesNothingAndTellsNobody)
{
    DialogRig rig ("mid");
    std::vector<juce::File> told;
    rig.dialog.onChosen = [&told] (const juce::File& f)
    { told.push_back (f); };

    rig.dialog.open ({}, rig.writer());
    rig.fake.choose ({});

    EXPECT_TRUE (rig.written.empty());
    EXPECT_TRUE (told.empty());

    rig.inFolder();
    rig.dialog.open ({}, rig.writer());
    rig.fake.choose (rig.folder.getChildFile ("take"));
    // The listener hears the name as it was chosen, take, and not take.mid, the name that the
    // writer gets.
    EXPECT_EQ (told, std::vector<juce::File>{rig.folder.getChildFile ("take")});
}

TEST (ZRSaveDialog, AnAnswerAfterTheDialogsOwnerWentDoesNothing)
{
    std::function<void (const juce::File&)> lateAnswer;
    std::vector<juce::File> written;

    {
        std::unique_ptr<juce::FileChooser> chooser;
        ZRSaveDialog dialog ("title", "lflook", chooser);
        // Replaces the function that shows the dialog by one that just keeps the answer callback,
        // so the test can call it after the dialog is destroyed.
        dialog.dialog = [&lateAnswer] (const juce::File&, std::function<void (const juce::File&)> chosen)
        { lateAnswer = std::move (chosen); };

        dialog.open ({}, [&written] (const juce::File& f)
                     { written.push_back (f); });
    }

    ASSERT_TRUE (lateAnswer != nullptr);
    // Both the dialog and the chooser are gone by now, so the callback has to find that out
    // without touching them.
    lateAnswer (juce::File ("/tmp/late"));
    EXPECT_TRUE (written.empty());
}
