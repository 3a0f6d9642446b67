/*
 * Checks how the look manager writes its four colours to files and reads them back, using real
 * files. A LookRig supplies a manager and a folder; a test sets colours, writes them, changes them
 * and then reads, so that a read without effect is noticed. Exported looks and the default look
 * are separate formats with their own root and element tags, and the default look also feeds the
 * start of a manager and the reset of single colours. Tests that put a default look into the
 * storage folder must delete it again, because the next manager would start with it.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "LookManagerRig.h"
#include "core/FakeSaveDialog.h"
#include "LookTestHelpers.h"
#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"
#include "core/ZRPopupController.h"
#include "core/ZRStorage.h"
#include "engine/ZRGlobal.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"

// Look files, the default look file and the default-skin question: what is
// written, what is read back, and that nothing is lost when a write fails.

namespace
{
using lumenfold::test::argbOf;
using lumenfold::test::LookLog;
using lumenfold::test::LookRig;
using Colours = ZRLookManager::Colours;

// The order is background, main, centre notes, outer notes, the same as that of the destinations,
// which serve as indexes into Colours. Three of the four entries are the same colour, so this look
// cannot reveal those being swapped.
const Colours factoryLook { ZRColours::background, ZRColours::mainColour, ZRColours::mainColour, ZRColours::mainColour };
// Four different colours, chosen to cover a value of zero, a partly transparent colour and a red
// byte with a leading zero, so a write or read that drops transparency or mixes up destinations
// shows.
const Colours someLook { juce::Colour (0x00000000), juce::Colour (0xff00f0ff), juce::Colour (0x80405060), juce::Colour (0xff0a0b0c) };
// Shares no colour with the other two looks. It serves to overwrite the current colours between a
// write and a read, or as the state a refused import must leave alone.
const Colours otherLook { juce::Colour (0xff111111), juce::Colour (0xff222222), juce::Colour (0xff333333), juce::Colour (0xff444444) };

// Keeps the order of the attributes in the document, so comparing the joined names checks their
// order as well as their presence.
juce::StringArray attributeNames (const juce::XmlElement& element)
{
    juce::StringArray names;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));

    return names;
}

//==============================================================================
TEST (LookFiles, StartsWithTheFactoryLookNoCopiedColourAndEveryDestinationOpenToRandom)
{
    // The factory colours can be expected only while the storage folder has no default look file,
    // since a new manager takes its colours from there.
    LookRig rig;

    EXPECT_EQ (argbOf (rig.colours()), argbOf (factoryLook));
    EXPECT_FALSE (rig.look.copiedColour.has_value());
    EXPECT_EQ (rig.look.editedDestination, backgroundDestination);
    EXPECT_FALSE (rig.look.spectatorMode);
    EXPECT_EQ (rig.look.coloursCanBeRandomized, (ZRLookManager::Permissions { true, true, true, true }));
    EXPECT_EQ (rig.look.defaultLookFile, ZRStorage::getInstance().dataFolder.getChildFile ("lookDefault.lflook"));
}

TEST (LookFiles, ExportThenImportRestoresTheFourColoursWithOneNotificationEach)
{
    LookRig rig;
    rig.setColours (someLook);
    const auto file = rig.folder.getChildFile ("Night Drive.lflook");

    // Everything below reads this file, so the test stops here if the export fails.
    ASSERT_TRUE (rig.look.exportLookFile (file));

    const auto text = file.loadFileAsString();
    // The XML header and its line ending are part of the expected format: the line ends in CR LF
    // on every platform.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;

    const auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "ZRLFLookTag");
    ASSERT_EQ (document->getNumChildElements(), 1);

    const auto* look = document->getChildElement (0);
    EXPECT_EQ (look->getTagName(), "look");
    EXPECT_EQ (attributeNames (*look).joinIntoString (" "), "name backgroundColour mainColour centerNotesColour outerNotesColour");
    // The name is not passed in; it is the file name without its extension.
    EXPECT_EQ (look->getStringAttribute ("name"), "Night Drive");
    // Fully transparent black has the value 0 and is written as a single digit, without padding.
    EXPECT_EQ (look->getStringAttribute ("backgroundColour"), "0");
    EXPECT_EQ (look->getStringAttribute ("mainColour"), "ff00f0ff");
    EXPECT_EQ (look->getStringAttribute ("centerNotesColour"), "80405060");
    EXPECT_EQ (look->getStringAttribute ("outerNotesColour"), "ff0a0b0c");

    rig.setColours (otherLook);
    // The log starts after the colours were set, so it counts the notifications of the import
    // alone: one for each of the four colours.
    LookLog log (rig.look);
    rig.look.importLookFile (file);

    EXPECT_EQ (argbOf (rig.colours()), argbOf (someLook));
    EXPECT_EQ (log.colourUpdates, 4);
}

TEST (LookFiles, ExportOntoAnExistingFileReplacesIt)
{
    LookRig rig;
    const auto file = rig.folder.getChildFile ("look.lflook");
    // This text is not XML, and an import ignores such a file. If the export left it in place or
    // appended to it, the factory colours set below would remain and the test would fail.
    file.replaceWithText ("old");

    rig.setColours (otherLook);
    ASSERT_TRUE (rig.look.exportLookFile (file));

    rig.setColours (factoryLook);
    rig.look.importLookFile (file);
    EXPECT_EQ (argbOf (rig.colours()), argbOf (otherLook));
}

TEST (LookFiles, ACancelledDialogOrAFolderWritesNothing)
{
    LookRig rig;
    // A folder whose name ends in the look extension, so the name alone cannot be what makes the
    // export refuse it.
    const auto folderNamedLikeALook = rig.folder.getChildFile ("folder.lflook");
    folderNamedLikeALook.createDirectory();

    // A default-constructed File stands for a cancelled dialog.
    EXPECT_FALSE (rig.look.exportLookFile (juce::File()));
    EXPECT_FALSE (rig.look.exportLookFile (folderNamedLikeALook));
    EXPECT_TRUE (folderNamedLikeALook.isDirectory());
    // Counts files only, so the folder made above does not matter but a leftover temporary file
    // would.
    EXPECT_EQ (rig.folder.getNumberOfChildFiles (juce::File::findFiles), 0);
}

//==============================================================================
struct TypedNameCase
{
    const char* typed;
    const char* written;
};

// What the user types in the export dialog, and the file that must result.
const TypedNameCase typedLookNames[] = {
    {"Night", "Night.lflook"},
    {"Night.lflook", "Night.lflook"},
    {"Night.LFLOOK", "Night.LFLOOK"},
    {"Night.v2", "Night.lflook"},
    {"Night Drive.2", "Night Drive.lflook"},
};

// The extension is kept as typed when it is the look extension in any case, and added otherwise.
// An ending such as .v2 counts as an extension and is replaced, so Night.v2 becomes Night.lflook.
TEST (LookFiles, AnExportUnderATypedNameEndsInTheLookExtensionAndImportsBack)
{
    for (const auto& c : typedLookNames)
    {
        SCOPED_TRACE (c.typed);
        // Each name gets a rig of its own, so the file count below sees the result of this name
        // only.
        LookRig rig;
        lumenfold::test::FakeSaveDialog dialog (rig.look.exportDialog);
        rig.setColours (someLook);

        rig.look.openExportLookFileDialog (nullptr);
        dialog.choose (rig.folder.getChildFile (c.typed));

        const auto written = rig.folder.getChildFile (c.written);
        EXPECT_TRUE (written.existsAsFile());
        // Exactly one file means that nothing was left under the name as typed.
        EXPECT_EQ (rig.folder.getNumberOfChildFiles (juce::File::findFiles), 1);
        EXPECT_FALSE (dialog.isOpen());

        // The import chooser offers files of the extension; the import takes it.
        EXPECT_TRUE (juce::WildcardFileFilter ("*." + ZRGlobal::lookFileExtension, {}, {}).isFileSuitable (written));
        rig.setColours (otherLook);
        rig.look.importLookFile (written);
        EXPECT_EQ (argbOf (rig.colours()), argbOf (someLook));
    }
}

TEST (LookFiles, AnExportWhoseAddedExtensionNamesAnExistingLookAsksFirst)
{
    LookRig rig;
    lumenfold::test::FakeSaveDialog dialog (rig.look.exportDialog);
    const auto existing = rig.folder.getChildFile ("Night.lflook");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));
    rig.setColours (someLook);

    rig.look.openExportLookFileDialog (nullptr);
    // The typed name has no extension and no file is called Night, so a dialog would see nothing
    // to replace. Only adding the extension leads to the existing file, which is why the export
    // itself has to ask.
    dialog.choose (rig.folder.getChildFile ("Night"));

    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    // The first entry comes from opening the dialog and the second from the export asking again.
    ASSERT_EQ (dialog.startingPlaces.size(), 2u);
    EXPECT_EQ (dialog.startingPlaces[1], existing) << "asked again about the file that would be replaced";

    // Cancelling the second dialog must end the export with the old content still in place.
    dialog.choose ({});
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    EXPECT_EQ (rig.folder.getNumberOfChildFiles (juce::File::findFiles), 1);

    // The same steps again, but now the existing file is chosen in the second dialog. That choice
    // counts as consent, so the file is replaced without a third question.
    rig.look.openExportLookFileDialog (nullptr);
    dialog.choose (rig.folder.getChildFile ("Night"));
    dialog.choose (existing);

    rig.setColours (otherLook);
    rig.look.importLookFile (existing);
    EXPECT_EQ (argbOf (rig.colours()), argbOf (someLook));
}

//==============================================================================
struct ImportCase
{
    const char* name;
    const char* fileName;
    const char* content;     // null: no file at all
    bool applied;            // four notifications and the colours below
    // In the order of the destinations. Left empty in the rows that are not applied, where the
    // test compares with the untouched colours instead.
    std::vector<juce::uint32> expected;

    // GoogleTest finds this function by its name and signature and uses it to print a parameter.
    // The name of the row then stands in a failure message in place of raw bytes.
    friend void PrintTo (const ImportCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state. The test body makes its own rig, so each row starts with a fresh manager.
class LookFileImport : public ::testing::TestWithParam<ImportCase>
{
};

// The manager starts with otherLook, which no row of the table expects. Colours that are still
// otherLook therefore prove that the import was refused, and the count of notifications must
// agree: four or none, never a part of them.
TEST_P (LookFileImport, AppliesOnlyALookFileAndFillsWhatIsMissing)
{
    const auto& c = GetParam();
    LookRig rig;
    rig.setColours (otherLook);

    const auto file = rig.folder.getChildFile (c.fileName);

    // An empty text still creates a file, so an empty file and a missing one are separate rows.
    if (c.content != nullptr)
        file.replaceWithText (c.content);

    LookLog log (rig.look);
    rig.look.importLookFile (file);

    EXPECT_EQ (argbOf (rig.colours()), c.applied ? c.expected : argbOf (otherLook));
    EXPECT_EQ (log.colourUpdates, c.applied ? 4 : 0);
}

// All twelve colour bytes differ, so neither swapped destinations nor swapped channels can go
// unnoticed.
const char* const fullLook = R"(<ZRLFLookTag><look name="x" backgroundColour="ff010203" mainColour="ff040506" centerNotesColour="ff070809" outerNotesColour="ff0a0b0c"/></ZRLFLookTag>)";
const std::vector<juce::uint32> fullColours { 0xff010203, 0xff040506, 0xff070809, 0xff0a0b0c };
// Written as numbers rather than taken from ZRColours, so a changed factory colour makes these
// rows fail instead of shifting the expectation along with it.
const std::vector<juce::uint32> factoryColours { 0xff060909, 0xff00f0ff, 0xff00f0ff, 0xff00f0ff };

// Tag names match in any case, attribute names exactly. The first look element counts and later
// ones are ignored, so the row with two gives ff040506 and not ff777777. A missing attribute gives
// the factory colour, while an empty one gives 0. In #ff-04-05-06 the characters that are not
// hexadecimal digits drop out and ff040506 remains. The extension, the root tag and a look element
// are all required; if one is wrong, nothing changes.
INSTANTIATE_TEST_SUITE_P (Table, LookFileImport, ::testing::Values (
    ImportCase { "a look file", "a.lflook", fullLook, true, fullColours },
    ImportCase { "the extension in capitals", "a.LFLOOK", fullLook, true, fullColours },
    ImportCase { "the root tag in another case", "a.lflook",
                 R"(<zrlflooktag><LOOK backgroundColour="ff010203" mainColour="ff040506" centerNotesColour="ff070809" outerNotesColour="ff0a0b0c"/></zrlflooktag>)",
                 true, fullColours },
    ImportCase { "the look after other children", "a.lflook",
                 R"(<ZRLFLookTag><other mainColour="ff999999"/><look mainColour="ff040506"/><look mainColour="ff777777"/></ZRLFLookTag>)",
                 true, { 0xff060909, 0xff040506, 0xff00f0ff, 0xff00f0ff } },
    ImportCase { "no colour attributes give the factory look", "a.lflook", R"(<ZRLFLookTag><look name="bare"/></ZRLFLookTag>)", true, factoryColours },
    ImportCase { "an empty colour text gives 00000000", "a.lflook",
                 R"(<ZRLFLookTag><look backgroundColour="" mainColour="ff040506"/></ZRLFLookTag>)",
                 true, { 0x00000000, 0xff040506, 0xff00f0ff, 0xff00f0ff } },
    ImportCase { "characters that are no digits are skipped", "a.lflook",
                 R"(<ZRLFLookTag><look mainColour="#ff-04-05-06"/></ZRLFLookTag>)",
                 true, { 0xff060909, 0xff040506, 0xff00f0ff, 0xff00f0ff } },
    ImportCase { "attribute names are matched exactly", "a.lflook",
                 R"(<ZRLFLookTag><look MAINCOLOUR="ff040506"/></ZRLFLookTag>)", true, factoryColours },
    ImportCase { "another extension", "a.xml", fullLook, false, {} },
    ImportCase { "no extension", "lflook", fullLook, false, {} },
    ImportCase { "another root tag", "a.lflook", R"(<quorvale.lumenfold_State><look mainColour="ff040506"/></quorvale.lumenfold_State>)", false, {} },
    ImportCase { "no look element", "a.lflook", R"(<ZRLFLookTag><looks mainColour="ff040506"/></ZRLFLookTag>)", false, {} },
    ImportCase { "not XML", "a.lflook", "ff040506", false, {} },
    ImportCase { "an empty file", "a.lflook", "", false, {} },
    ImportCase { "no file", "missing.lflook", nullptr, false, {} }),
    [] (const auto& info) { return lumenfold::test::caseName (info.param.name); });

//==============================================================================
TEST (LookFiles, YesToTheQuestionWritesTheDefaultLookAndTheResetsFollowIt)
{
    LookRig rig;
    // Points the manager at a file in the rig's own folder, so the default look in the storage
    // folder, which other managers start from, is not touched.
    rig.look.defaultLookFile = rig.folder.getChildFile ("lookDefault.lflook");
    rig.setColours (someLook);

    rig.look.setAsDefaultSkin();

    auto& popups = rig.manager.getPopupController();
    ASSERT_EQ (popups.getNumPopups(), 1);
    EXPECT_EQ (popups.getTopPopup()->getKind(), ZRPopupType::confirmSetDefaultColours);
    // Pressing the button covers the way from the popup to the answer handler. Later tests call
    // handleSetAsDefaultAnswer directly when they only need a written file.
    popups.getTopPopup()->pressButton (ZRPopupController::ButtonSlot::yes);

    const auto document = juce::parseXML (rig.look.defaultLookFile);
    ASSERT_NE (document, nullptr);
    // The default look uses the root tag of the saved state and a lookDefault element without a
    // name, so it cannot be imported as a look file.
    EXPECT_EQ (document->getTagName(), ZRGlobal::stateXmlTag);
    ASSERT_EQ (document->getNumChildElements(), 1);
    EXPECT_EQ (document->getChildElement (0)->getTagName(), "lookDefault");
    EXPECT_EQ (attributeNames (*document->getChildElement (0)).joinIntoString (" "), "backgroundColour mainColour centerNotesColour outerNotesColour");
    EXPECT_TRUE (rig.look.defaultLookFile.loadFileAsString().contains ("\r\n"));

    // The current colours stay; a per-destination reset now gives the saved colour.
    rig.setColours (otherLook);
    EXPECT_EQ (argbOf (rig.colours()), argbOf (otherLook));

    // Resets the destinations one at a time, as there is a default colour for each. The current
    // colours are otherLook by now, so someLook can come only from the file.
    for (int d = 0; d < numDestinationsColours; ++d)
    {
        const auto destination = (ZRDestinationsColours) d;
        rig.look.setColouForDestination (destination, rig.look.getDefaultColouForDestination (destination));
    }

    EXPECT_EQ (argbOf (rig.colours()), argbOf (someLook));
}

TEST (LookFiles, NoToTheQuestionLeavesTheDefaultLookFileAlone)
{
    LookRig rig;
    rig.look.defaultLookFile = rig.folder.getChildFile ("lookDefault.lflook");
    rig.setColours (otherLook);
    // Writes otherLook as the existing default without going through the popup.
    rig.look.handleSetAsDefaultAnswer (ZRPopupController::yesResult);
    const auto before = lumenfold::test::bytesOf (rig.look.defaultLookFile);

    // The current colours must differ from the saved ones, or a write after the answer no would
    // leave the same bytes and go unnoticed.
    rig.setColours (someLook);
    rig.look.setAsDefaultSkin();
    rig.manager.getPopupController().getTopPopup()->pressButton (ZRPopupController::ButtonSlot::no);

    EXPECT_EQ (rig.manager.getPopupController().getNumPopups(), 0);
    EXPECT_EQ (lumenfold::test::bytesOf (rig.look.defaultLookFile), before);
    // This is the main colour of otherLook, so the default that is read still comes from the first
    // write.
    EXPECT_EQ (rig.look.getDefaultColouForDestination (mainDestination).getARGB(), 0xff222222u);
}

TEST (LookFiles, ANewManagerStartsWithTheDefaultLook)
{
    // The real path in the storage folder is needed here: a manager reads the file while it is
    // being constructed, before a test could set another defaultLookFile.
    const auto defaultFile = ZRStorage::getInstance().dataFolder.getChildFile ("lookDefault.lflook");

    {
        // The first rig ends with this block, so the file is the only thing that can carry the
        // colours to the second one.
        LookRig rig;
        rig.setColours (someLook);
        rig.look.handleSetAsDefaultAnswer (ZRPopupController::yesResult);
        ASSERT_TRUE (defaultFile.existsAsFile());
    }

    {
        LookRig rig;
        EXPECT_EQ (argbOf (rig.colours()), argbOf (someLook));
    }

    // If the file stayed, later tests that expect the factory look from a new manager would start
    // with these colours.
    defaultFile.deleteFile();
}

struct DefaultFileCase
{
    const char* name;
    const char* content; // null: a folder in the file's place
    // The same four colours are expected from a new manager and from a later read of the defaults.
    std::vector<juce::uint32> expected;

    friend void PrintTo (const DefaultFileCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultLookFile : public ::testing::TestWithParam<DefaultFileCase>
{
};

// Each row puts its file in place before the rig exists, because the first of the two checks is
// about what the constructor reads.
TEST_P (DefaultLookFile, GivesItsColoursWhenUsableAndTheFactoryLookOtherwise)
{
    const auto& c = GetParam();
    const auto defaultFile = ZRStorage::getInstance().dataFolder.getChildFile ("lookDefault.lflook");
    // Deletes recursively because the path may hold a folder instead of a file, as it does in the
    // last row.
    defaultFile.deleteRecursively();

    if (c.content != nullptr)
    {
        // The storage folder may not exist yet, and writing a file does not create its parent
        // folder.
        defaultFile.getParentDirectory().createDirectory();
        defaultFile.replaceWithText (c.content);
    }
    else
    {
        defaultFile.createDirectory();
    }

    {
        // The rig lives in a block of its own, so the manager is gone before its file is deleted.
        LookRig rig;
        EXPECT_EQ (argbOf (rig.colours()), c.expected) << "at construction";

        Colours defaults;

        // Asks for each default separately, which covers the path a reset of a single colour
        // takes. The destination doubles as the index into the array.
        for (int d = 0; d < numDestinationsColours; ++d)
            defaults[(size_t) d] = rig.look.getDefaultColouForDestination ((ZRDestinationsColours) d);

        EXPECT_EQ (argbOf (defaults), c.expected) << "read afresh";
    }

    defaultFile.deleteRecursively();
}

// A wrong root, a wrong element, text that is not XML and a folder in the file's place all give
// the factory look and no error. A usable file may be incomplete: with the main colour alone, the
// other three come from the factory look. As in look files, tags match in any case.
INSTANTIATE_TEST_SUITE_P (Table, DefaultLookFile, ::testing::Values (
    DefaultFileCase { "a default look", R"(<quorvale.lumenfold_State><lookDefault backgroundColour="ff010203" mainColour="ff040506" centerNotesColour="ff070809" outerNotesColour="ff0a0b0c"/></quorvale.lumenfold_State>)",
                      { 0xff010203, 0xff040506, 0xff070809, 0xff0a0b0c } },
    DefaultFileCase { "tags in another case", R"(<QUORVALE.LUMENFOLD_STATE><LOOKDEFAULT mainColour="ff040506"/></QUORVALE.LUMENFOLD_STATE>)",
                      { 0xff060909, 0xff040506, 0xff00f0ff, 0xff00f0ff } },
    DefaultFileCase { "a look file's root", R"(<ZRLFLookTag><lookDefault mainColour="ff040506"/></ZRLFLookTag>)", factoryColours },
    DefaultFileCase { "no lookDefault element", R"(<quorvale.lumenfold_State><look mainColour="ff040506"/></quorvale.lumenfold_State>)", factoryColours },
    DefaultFileCase { "not XML", "lookDefault", factoryColours },
    DefaultFileCase { "a folder", nullptr, factoryColours }),
    [] (const auto& info) { return lumenfold::test::caseName (info.param.name); });

//==============================================================================
TEST (LookFiles, FailedWritesLeaveTheDefaultAndExportedFilesByteIdentical)
{
    LookRig rig;
    rig.look.defaultLookFile = rig.folder.getChildFile ("lookDefault.lflook");
    const auto exported = rig.folder.getChildFile ("mine.lflook");

    // Writes both files successfully first, so there is something a failed write could damage.
    rig.setColours (otherLook);
    rig.look.handleSetAsDefaultAnswer (ZRPopupController::yesResult);
    ASSERT_TRUE (rig.look.exportLookFile (exported));

    const auto defaultBefore = lumenfold::test::bytesOf (rig.look.defaultLookFile);
    const auto exportedBefore = lumenfold::test::bytesOf (exported);
    // Two empty blocks would compare equal, so the default file must hold something for the
    // comparison below to mean anything.
    ASSERT_GT (defaultBefore.getSize(), 0u);

    // Different colours, so a write that went through in spite of the lock would change the bytes.
    rig.setColours (someLook);
    // Applied recursively, which locks the two files as well as the folder, so neither replacing a
    // file nor creating a temporary one beside it can succeed.
    ASSERT_TRUE (rig.folder.setReadOnly (true, true));

    // Starts as true, so the expectation below fails if the export is not reached.
    bool exportSucceeded = true;
    // An account with full rights can write to a read-only folder, so the writes run inside a
    // helper instead of relying on the permissions alone.
    lumenfold::test::runWithFolderPermissionsEnforced ([&]
    {
        rig.look.handleSetAsDefaultAnswer (ZRPopupController::yesResult);
        exportSucceeded = rig.look.exportLookFile (exported);
    });

    // Lifts the lock again so that the contents of the folder can be deleted afterwards.
    rig.folder.setReadOnly (false, true);

    EXPECT_FALSE (exportSucceeded);
    EXPECT_EQ (lumenfold::test::bytesOf (rig.look.defaultLookFile), defaultBefore);
    EXPECT_EQ (lumenfold::test::bytesOf (exported), exportedBefore);
    // The two are the default look and the exported one.
    EXPECT_EQ (rig.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << "no temporary file is left";
    // Still the outer notes colour of otherLook, so reading the default works after the failed
    // write and gives the old value.
    EXPECT_EQ (rig.look.getDefaultColouForDestination (outerNotesDestination).getARGB(), 0xff444444u);
}

//==============================================================================
TEST (LookFiles, ColourSelectorsNameTheirDestinationsExactly)
{
    const std::pair<juce::String, ZRDestinationsColours> cases[] = {
        { ZRParametersIDs::backgroundColourSelector, backgroundDestination },
        { ZRParametersIDs::mainColourSelector, mainDestination },
        { ZRParametersIDs::centerNotesColourSelector, centerNotesDestination },
        { ZRParametersIDs::outerNotesColourSelector, outerNotesDestination },
        { ZRParametersIDs::mainColourSelector.toUpperCase(), backgroundDestination },
        { "", backgroundDestination },
        { "anything", backgroundDestination },
    };

    for (const auto& [id, destination] : cases)
        EXPECT_EQ (ZRLookManager::getColourDestinationEnumTypeByID (id), destination) << id;
}

// The text is the ARGB value as a plain number, so its length varies: 0a0b0c0d has eight digits
// but is written as the seven of a0b0c0d. A reader must take it as one number and not as fixed
// pairs of digits, or a colour with a small alpha would come back wrong.
TEST (LookFiles, ColourTextIsLowerCaseHexadecimalWithoutLeadingZeros)
{
    EXPECT_EQ (ZRLookManager::colourToText (juce::Colour (0xff00f0ffu)), "ff00f0ff");
    EXPECT_EQ (ZRLookManager::colourToText (juce::Colour (0x00000000u)), "0");
    EXPECT_EQ (ZRLookManager::colourToText (juce::Colour (0x000000abu)), "ab");
    EXPECT_EQ (ZRLookManager::colourToText (juce::Colour (0x0a0b0c0du)), "a0b0c0d");
}
} // namespace
