/*
 * Checks the limit on preset names, first in the helpers that judge and shorten a name, then where
 * names enter: a restored state, the header bar, a save and a rename. One table of names with
 * known verdicts drives both the helper test and the state test, so the two must agree. The save
 * and rename tests work on real folders: a name past the limit must raise a popup and leave names
 * and files as they were, while the longest name within it must go through.
 */
#include "PresetEditsRig.h"

#include "core/ZRFileReader.h"
#include "library/ZRPresetController.h"
#include "library/ZRPresetName.h"
#include "widgets/ZRTextButton.h"

#include <sys/stat.h>

namespace
{
using lumenfold::test::LibraryTreeFixture;
using lumenfold::test::PresetEditsRig;

// Start of the popup text the rename tests expect; the refused name follows directly, which ties a
// popup to its attempt.
const juce::String failedSaving = "Failed to save preset with name:\r\n\r\n";

// Goes through fromUTF8 because the pieces hold raw bytes such as "\xc3\xa9", one character that
// takes two bytes in a file name; times counts pieces, not bytes.
juce::String repeated (const char* utf8, int times)
{
    return juce::String::repeatedString (juce::String::fromUTF8 (utf8), times);
}

//==============================================================================
/** A name made of one piece (UTF-8) repeated; made when its test runs, as
    every test process starts by building the tables of all of them. */
struct NameCase
{
    const char* description;
    const char* piece;
    int times;
    // The verdict for both suites that use the table: fitsFileName must return it, and a restored
    // state must keep the name when it is true and end with no current preset when it is false.
    bool fits;

    juce::String name() const { return repeated (piece, times); }
};

// GoogleTest finds this overload by argument type and prints the description on a failure instead
// of the bytes of the struct.
void PrintTo (const NameCase& c, std::ostream* os) { *os << c.description; }

// With ".lumfold" and the 13 bytes the writer adds for its temporary file, a
// name may take 234 of a file name's 255 bytes.
const NameCase nameCases[] = {
    {"an ordinary name", "Alpha", 1, true},
    {"234 ASCII characters", "a", 234, true},
    {"235 ASCII characters", "a", 235, false},
    {"117 two-byte characters", "\xc3\xa9", 117, true},
    {"118 two-byte characters", "\xc3\xa9", 118, false},
    {"78 three-byte characters", "\xe2\x82\xac", 78, true},
    {"79 three-byte characters", "\xe2\x82\xac", 79, false},
    {"three megabytes", "Long name ", 300000, false},
    {"a folder separator", "Sub/Alpha", 1, false},
    {"nothing", "", 1, false},
};

class PresetNameFits : public ::testing::TestWithParam<NameCase>
{
};

TEST_P (PresetNameFits, OnlyNamesAFileCanCarryFit)
{
    EXPECT_EQ (ZRPresetName::fitsFileName (GetParam().name()), GetParam().fits);
}

// GoogleTest accepts letters, digits and underscores in these names, so spaces and hyphens are
// replaced: "117 two-byte characters" becomes "117_two_byte_characters".
INSTANTIATE_TEST_SUITE_P (Names, PresetNameFits, ::testing::ValuesIn (nameCases),
                          [] (const auto& info)
                          { return juce::String (info.param.description).replaceCharacters (" -", "__").toStdString(); });

TEST (PresetNameShown, ShortNamesStayWholeAndLongOnesAreCutWithFullStops)
{
    const auto longest = juce::String::repeatedString ("x", ZRPresetName::maximumShownCharacters);
    EXPECT_EQ (ZRPresetName::shownName ("Alpha"), "Alpha");
    EXPECT_EQ (ZRPresetName::shownName (""), "");
    EXPECT_EQ (ZRPresetName::shownName (longest), longest);

    // One character over the limit is enough for a cut. The three full stops count towards the
    // limit, so maximumShownCharacters - 3 characters of the original remain, and they must be its
    // beginning.
    const auto cut = ZRPresetName::shownName (longest + "y");
    EXPECT_EQ (cut.length(), ZRPresetName::maximumShownCharacters);
    EXPECT_TRUE (cut.endsWith ("..."));
    EXPECT_TRUE (longest.startsWith (cut.dropLastCharacters (3)));

    const auto huge = repeated ("\xc3\xa9", 1000000);
    const auto shown = ZRPresetName::shownName (huge);
    EXPECT_EQ (shown.length(), ZRPresetName::maximumShownCharacters);
    EXPECT_TRUE (huge.startsWith (shown.dropLastCharacters (3)));
}

//==============================================================================
class StoredPresetName : public LibraryTreeFixture, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P (StoredPresetName, AStateTakesOnlyANameAFileCanCarry)
{
    auto& lib = startManager();
    // Set first so that a state which is merely ignored shows up: a name that cannot fit must
    // leave an empty current name, not "Before".
    lib.currentPresetName = "Before";

    juce::XmlElement state ("STATE");
    state.createNewChildElement ("LibraryManager")->setAttribute ("loadedPreset", GetParam().name());
    lib.loadStateFromXml (state, false);

    // A stored name that no preset file can have means that no preset is current.
    EXPECT_TRUE (lib.currentPresetName.get() == (GetParam().fits ? GetParam().name() : juce::String()));
}

INSTANTIATE_TEST_SUITE_P (Names, StoredPresetName, ::testing::ValuesIn (nameCases),
                          [] (const auto& info)
                          { return juce::String (info.param.description).replaceCharacters (" -", "__").toStdString(); });

TEST_F (LibraryTreeFixture, TheHeaderBarShowsABoundedPartOfAnOverlongName)
{
    auto& lib = startManager();
    const auto huge = juce::String::repeatedString ("Long name ", 300000);
    // Assigned directly, so the overlong name reaches the bar without passing the checks of a
    // save, a rename or a restore.
    lib.currentPresetName = huge;

    ZRPresetController bar (*manager);
    bar.setSize (400, 60);
    const auto shown = bar.presetNameButton->getButtonText();

    EXPECT_EQ (shown.length(), ZRPresetName::maximumShownCharacters);
    EXPECT_TRUE (huge.startsWith (shown.dropLastCharacters (3)));

    // And it is painted.
    const auto image = bar.createComponentSnapshot (bar.getLocalBounds());
    EXPECT_EQ (image.getWidth(), 400);
}

//==============================================================================
TEST_F (LibraryTreeFixture, ASaveUnderANameNoFileCanCarryIsRefusedWithPopup10)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    auto& lib = startManager();
    lib.currentPresetName = "Before";

    // 5,800 characters outside ASCII, alone and after a full stop (which would
    // leave a short file name but an overlong "name" inside).
    for (const auto& name : {repeated ("\xc3\xa9", 5800), "A." + repeated ("\xc3\xa9", 5800), repeated ("\xc3\xa9", 118)})
    {
        // Closes the popup of the round before, so the comparison below sees just the one this
        // name raises.
        manager->getPopupController().closePopupsOfType (ZRPopupType::failedSavingPreset);
        EXPECT_FALSE (lib.savePreset (name, "x"));
        EXPECT_EQ (popupKinds (*manager), std::vector<juce::String> { "10" });
    }

    EXPECT_EQ (root.getNumberOfChildFiles (juce::File::findFiles, "*.lumfold"), 0);
    EXPECT_EQ (lib.currentPresetName, "Before");
}

TEST_F (LibraryTreeFixture, ASaveUnderTheLongestNameAFileCarriesReadsBack)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    auto& lib = startManager();
    const auto name = repeated ("\xc3\xa9", 117);

    ASSERT_TRUE (lib.savePreset (name, "x"));

    const auto document = ZRFileReader::readXml (presetFile (name));
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("name"), name);
    EXPECT_TRUE (namesOf (lib.allPresets).contains (name));
}

//==============================================================================
TEST_F (PresetEditsRig, ARenameToANameNoFileCanCarryIsRefusedWithPopup10)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 1, 1));
    auto& lib = startManager();
    lib.currentPresetName = "Alpha";
    const auto before = tree();

    for (const auto& name : {repeated ("\xc3\xa9", 5800), repeated ("\xc3\xa9", 118)})
    {
        lib.renamePreset (rowOf ("Alpha"), name);
        EXPECT_EQ (tree(), before) << "nothing is written";
        const auto texts = popupTexts (ZRPopupType::failedSavingPreset);
        // Popups are not closed between the two rounds, so the newest text is the one compared
        // with this round's name.
        ASSERT_FALSE (texts.isEmpty());
        EXPECT_EQ (texts[texts.size() - 1], failedSaving + name);
    }

    EXPECT_EQ (lib.currentPresetName, "Alpha");
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Alpha"));

    // The longest name that fits is taken.
    const auto longest = repeated ("\xc3\xa9", 117);
    lib.renamePreset (rowOf ("Alpha"), longest);
    EXPECT_TRUE (presetFile (longest).existsAsFile());
    EXPECT_EQ (lib.currentPresetName.get(), longest);
}

TEST_F (PresetEditsRig, ARenameThatCannotBeWrittenSaysSo)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 1, 1));
    auto& lib = startManager();
    // Mode 0444 denies writing to an ordinary user, though not to root, so this rename fails for
    // want of permission and not because of its name.
    ASSERT_EQ (::chmod (presetFile ("Alpha").getFullPathName().toRawUTF8(), 0444), 0);
    const auto before = tree();

    lib.renamePreset (rowOf ("Alpha"), "Beta");

    EXPECT_EQ (tree(), before);
    EXPECT_EQ (popupTexts (ZRPopupType::failedSavingPreset), juce::StringArray (failedSaving + "Beta"));
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Alpha"));
    ::chmod (presetFile ("Alpha").getFullPathName().toRawUTF8(), 0644);
}
} // namespace
