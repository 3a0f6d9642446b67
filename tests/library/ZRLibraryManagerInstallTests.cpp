/*
 * Starts the library manager on a folder tree prepared by the fixture and checks which presets it
 * installs, lists and finds. Files are laid out first and startManager() comes after, because the
 * lists compared here are filled by the scan at the start. A factory folder that already exists
 * stops the install, so the tests that want only their own files create it empty beforehand.
 * Failures are read from the popups the manager raises, and lookups by name go back to the disk
 * tree through getPresetFile and findFileRecursively.
 */
#include "LibraryTestTree.h"

#include <BinaryData.h>

#include "library/ZRFactoryPresets.h"

namespace
{
using lumenfold::test::LibraryTreeFixture;

// The 19 factory names in the order a fresh manager lists them: by name, descending, compared by
// code point. ZRNotes comes first and Alert last; a new factory preset needs its place here and a
// higher count in the tests below.
const char* const namesFromHighestCodePoint =
    "ZRNotes|Wait me in the forest|Up|Three legs|Star|Seashell|Quake|Pedal|Kioto|Happy|Hansel|Focus"
    "|Fantasy|Earth|Down|Circus|Charm|Bermudas|Alert";
} // namespace

TEST_F (LibraryTreeFixture, FirstStartCreatesTheFoldersAndInstallsTheFactoryPresets)
{
    ASSERT_FALSE (root.exists());
    auto& lib = startManager();

    EXPECT_TRUE (root.isDirectory());
    ASSERT_TRUE (factory.isDirectory());
    EXPECT_EQ (factory.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 19);

    // Each embedded resource must arrive on disk byte for byte, under its preset name plus the
    // extension. getNamedResource reports the length through size, and the comparison uses that
    // length, so a truncated or padded file fails.
    for (const auto& entry : ZRFactoryPresets::factoryPresets)
    {
        const auto file = factory.getChildFile (ZRFactoryPresets::presetNameOf (entry.resourceName) + ".lumfold");
        int size = 0;
        const auto* data = BinaryData::getNamedResource (entry.resourceName, size);
        juce::MemoryBlock written;
        ASSERT_TRUE (file.loadFileAsData (written)) << file.getFullPathName();
        EXPECT_TRUE (written == juce::MemoryBlock (data, (size_t) size)) << entry.resourceName;
    }

    EXPECT_TRUE (factory.getChildFile ("Three legs.lumfold").existsAsFile());
    EXPECT_TRUE (factory.getChildFile ("Wait me in the forest.lumfold").existsAsFile());
    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), namesFromHighestCodePoint);
    EXPECT_EQ (namesOf (lib.filteredPresets).joinIntoString ("|"), namesFromHighestCodePoint);
    EXPECT_EQ (lib.factoryPresetNames.size(), 19);
    EXPECT_TRUE (popupKinds (*manager).empty());

    for (const auto& item : lib.allPresets)
        EXPECT_EQ (item.author, "Brannock") << item.name;
}

// The existence of the folder decides, not its contents: an empty factory folder counts as
// installed and stays empty. The user's own preset is still scanned and listed.
TEST_F (LibraryTreeFixture, AnExistingEmptyFactoryFolderInstallsNothing)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    writeFile (presetFile ("Mine"), presetText ("Me", 1, 2));

    auto& lib = startManager();

    EXPECT_EQ (factory.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "Mine");
    EXPECT_TRUE (popupKinds (*manager).empty());
}

TEST_F (LibraryTreeFixture, AFactoryFolderThatCannotBeMadeRaisesPopup16AndInstallsNothing)
{
    // The root has to exist before the link can be placed in it, and with the root in place the
    // factory folder is the one thing that cannot be made.
    ASSERT_TRUE (root.createDirectory().wasOk());
    // A link to nowhere stands where the folder would go: it does not exist, and
    // nothing can be made in its place.
    ASSERT_TRUE (juce::File ("/nonexistent/lumenfold").createSymbolicLink (factory, true));

    auto& lib = startManager();

    EXPECT_EQ (popupKinds (*manager), std::vector<juce::String> { "16" });
    EXPECT_TRUE (lib.allPresets.empty());
    EXPECT_EQ (lib.factoryPresetNames.size(), 19) << "the names are known all the same";
}

//==============================================================================
TEST_F (LibraryTreeFixture, TheScanListsEveryPresetFileWithTheAttributesOfTheFileFoundFirst)
{
    // presetText takes the author, the scale index, the root note index and optionally the
    // favourite mark. Scale 58 and root note 12 below sit at the edge of what has a name, while 99
    // and -1 lie outside it.
    ASSERT_TRUE (factory.createDirectory().wasOk());
    writeFile (factory.getChildFile ("Alert.lumfold"), presetText ("Factory author", 1, 0));
    writeFile (presetFile ("Deep/Down/Alert"), presetText ("User author", 9, 3, "1"));
    writeFile (presetFile ("Custom one"), presetText ("Zed", 58, 12));
    writeFile (presetFile ("Damaged"), presetText ("Someone", 99, -1));
    writeFile (presetFile ("Not xml"), "this is no preset");
    // Neither this file nor the text file may show up in the list: the extension is matched with
    // its letter case.
    writeFile (root.getChildFile ("Other case.LUMFOLD"), presetText ("Nobody", 1, 1));
    writeFile (root.getChildFile ("notes.txt"), "not a preset");

    auto& lib = startManager();

    // A file that does not read as a preset is not listed.
    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "Damaged|Custom one|Alert|Alert");
    EXPECT_EQ (presetFile ("Not xml").loadFileAsString(), "this is no preset");

    // Two files share the name Alert, so the expected author is taken from whichever one the
    // search by name returns. Both list entries must then carry that author, even the entry that
    // stems from the other file.
    const auto firstAlert = lib.getPresetFile ("Alert");
    const auto expectedAuthor = firstAlert.getParentDirectory() == factory ? "Factory author" : "User author";

    for (const auto& item : lib.allPresets)
    {
        if (item.name == "Alert")
        {
            EXPECT_EQ (item.author, expectedAuthor) << "both entries show the file a search by name finds";
        }
        else if (item.name == "Custom one")
        {
            EXPECT_EQ (item.author, "Zed");
            EXPECT_EQ (item.scaleName, "Custom");
            EXPECT_EQ (item.rootNoteName, "") << "root note 12 names no note";
            EXPECT_FALSE (item.favorite);
        }
        else if (item.name == "Damaged")
        {
            EXPECT_EQ (item.scaleName, "") << "an index that names no scale";
            EXPECT_EQ (item.rootNoteName, "");
        }
    }
}

TEST_F (LibraryTreeFixture, FindingByNameIsExactAndTakesTheFactoryFolderLast)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    writeFile (presetFile ("Mine"), presetText ("Me", 1, 2));
    writeFile (factory.getChildFile ("Alert.lumfold"), presetText ("F", 1, 0));

    auto& lib = startManager();

    EXPECT_EQ (lib.getPresetFile ("Mine"), presetFile ("Mine"));
    EXPECT_EQ (lib.getPresetFile ("mine"), juce::File()) << "letter case counts";
    EXPECT_EQ (lib.getPresetFile ("Alert"), factory.getChildFile ("Alert.lumfold"));
    EXPECT_EQ (lib.getPresetFile ("Nothing"), juce::File());
    // An empty File as the starting folder gives an empty File back, the same answer as for a name
    // that is not found.
    EXPECT_EQ (ZRLibraryManager::findFileRecursively (juce::File(), "Mine.lumfold"), juce::File());
    EXPECT_EQ (ZRLibraryManager::findFileRecursively (presetFile ("Mine"), "Mine.lumfold"), juce::File()) << "not a folder";
}

TEST_F (LibraryTreeFixture, AFolderLinkingToItsParentEndsTheScan)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    writeFile (presetFile ("Sub/Inner"), presetText ("Me", 1, 2));
    // The argument is the link to create and root is its target, so Sub/Back leads back up to
    // root. A walk that followed it without a limit would meet Sub/Inner again and again.
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("Sub/Back"), true));

    auto& lib = startManager();

    EXPECT_EQ (namesOf (lib.allPresets).joinIntoString ("|"), "Inner");
    EXPECT_EQ (lib.getPresetFile ("Inner"), presetFile ("Sub/Inner"));
    // A name that does not exist forces the search through the whole tree, link included, so this
    // line also proves that a failed search comes to an end.
    EXPECT_EQ (ZRLibraryManager::findFileRecursively (root, "Missing.lumfold"), juce::File());
}

TEST_F (LibraryTreeFixture, IntegerAttributesComeFromTheRootOrItsNamedChild)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    writeFile (presetFile ("Mine"), presetText ("Me", 17, 5));
    auto& lib = startManager();

    // The last argument names the child element to read and ignores letter case, while an empty
    // one reads the root element itself, which is where v is found. A missing preset or a missing
    // attribute both give 0, so a caller cannot tell them from a stored 0.
    EXPECT_EQ (lib.getPresetIntAttribute ("Mine", "scale", "Lumenweave"), 17);
    EXPECT_EQ (lib.getPresetIntAttribute ("Mine", "rootNote", "LUMENWEAVE"), 5);
    EXPECT_EQ (lib.getPresetIntAttribute ("Mine", "v", ""), 1);
    EXPECT_EQ (lib.getPresetIntAttribute ("Mine", "Scale", "Lumenweave"), 0) << "attribute names are exact";
    EXPECT_EQ (lib.getPresetIntAttribute ("Missing", "scale", "Lumenweave"), 0);
}
