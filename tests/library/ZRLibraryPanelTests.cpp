/*
 * Runs a ZRLibraryPanel against a library of eleven generated user presets. Tests act from one
 * side and check the other: clicks and typed text are checked in the library's sort and filter
 * fields, while direct library calls are checked in the panel's rows, header and bounds. Widget
 * actions that report through the message queue need drainMessageQueue before the check. The
 * expected pixel positions hold only for the 900 by 648 panel that makePanel builds, and the
 * expected names and row counts depend on the presets written in SetUp.
 */
#include "LibraryPanelRig.h"

#include "support/MouseDriver.h"
#include "support/Painting.h"
#include "TestHelpers.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

namespace
{
using namespace lumenfold::test;
using Panel = ZRLibraryPanel;

/** User presets only, sorted by name ascending, and a visible panel at the
    centre area's default size. */
struct LibraryPanelTest : public LibraryPanelRig
{
    void SetUp() override
    {
        LibraryPanelRig::SetUp();
        withoutFactoryPresets();

        // Names and authors run in opposite directions, so a sort by author is told apart from one
        // by name: i = 3 gives "Preset 03" by "Author 7", i = 10 gives "Preset 10" by "Author 0".
        // The zero padding keeps name order equal to number order.
        for (int i = 0; i < 11; ++i)
            addPreset ("Preset " + juce::String (i).paddedLeft ('0', 2), "Author " + juce::String (10 - i), i % 5 + 1, i);

        // The preset files must exist before the manager starts, so that the library already lists
        // them when the panel is built.
        startManager();
        library().setSortPresetsByType (byName);
        makePanel();
    }

    // The panel was built on *manager, so it goes before the base class tears down. Left to the
    // fixture's destructor, it would outlive that call.
    void TearDown() override
    {
        panel = nullptr;
        LibraryPanelRig::TearDown();
    }

    // Can be called again within a test to rebuild the panel. The new panel is complete before the
    // assignment destroys the old one, so both briefly exist on the same manager.
    void makePanel()
    {
        panel = std::make_unique<Panel> (*manager);
        panel->setVisible (true);
        panel->setBounds (0, 0, 900, 648);
    }

    // Valid only while a panel exists, that is between makePanel and TearDown.
    ZRPresetAttributesRow& header() const { return *panel->attributesRow; }

    /** "invertList" of the five header buttons and which one is on. */
    juce::String headerState() const
    {
        juce::String state;

        // The order of the keys fixes the positions in the result: name, author, root note, scale,
        // favourite.
        for (const auto key : {byName, byAuthor, byRootNote, byScale, byFavorite})
        {
            auto& button = header().getButtonFor (key);
            // A set "invertList" reads as ascending here, despite its name. With the name key in
            // force and ascending, the text starts "on/asc off/asc".
            state << (button.getToggleState() ? "on" : "off") << (button.getProperties()["invertList"] ? "/asc " : "/desc ");
        }

        return state.trimEnd();
    }

    std::unique_ptr<Panel> panel;
};

TEST_F (LibraryPanelTest, LayoutAtTheDefaultCentreSize)
{
    // The close button ends at 843 + 59 = 902, so it overhangs the panel's right edge by 2.
    EXPECT_EQ (panel->closeButton->getBounds(), juce::Rectangle<int> (843, 0, 59, 59));
    EXPECT_EQ (panel->searchBox->getBounds(), juce::Rectangle<int> (324, 31, 252, 35));
    EXPECT_EQ (panel->importButton->getBounds(), juce::Rectangle<int> (639, 38, 137, 24));

    // Content: 32 in from the sides, 18 from top and bottom, then 78 off its top.
    EXPECT_EQ (header().getBounds(), juce::Rectangle<int> (32, 96, 836, 31));
    // The list starts where the header ends, 96 + 31 = 127, and runs to the content's bottom at
    // 648 - 18 = 630, which leaves a height of 503.
    EXPECT_EQ (panel->presetsList->getBounds(), juce::Rectangle<int> (32, 127, 836, 503));
    EXPECT_EQ (panel->presetsList->listBox->getRowHeight(), 31);
}

// The limit is crossed in both directions. Twelve rows of 31 take only 372 of the list's 503, so
// the header already narrows while the rows still fit.
TEST_F (LibraryPanelTest, FromTwelvePresetsTheSortHeaderLeavesRoomForTheScrollBar)
{
    EXPECT_EQ (header().getWidth(), panel->presetsList->getWidth());

    // The list changes while the panel shows: it is laid out again at once.
    addPreset ("Preset 11", "Author");
    library().updatePresetList();
    EXPECT_EQ (header().getWidth(), panel->presetsList->getWidth() - 9);

    // Matches "Preset 00" to "Preset 09", ten rows, which is below twelve again.
    library().setSearchFilterText ("Preset 0");
    EXPECT_EQ (header().getWidth(), panel->presetsList->getWidth());

    // A hidden panel keeps its layout until it is shown again.
    library().setSearchFilterText ({});
    panel->setVisible (false);
    library().setSearchFilterText ("Preset 0");
    // Ten rows are listed by now, yet the width still belongs to the twelve from before the panel
    // was hidden.
    EXPECT_EQ (header().getWidth(), panel->presetsList->getWidth() - 9);

    panel->setVisible (true);
    EXPECT_EQ (header().getWidth(), panel->presetsList->getWidth());
}

// A click on another key selects it in ascending order; a click on the key in force flips the
// direction. The direction is shared, so "invertList" changes on all five buttons and not just on
// the one that is on.
TEST_F (LibraryPanelTest, HeaderClicksChooseTheKeyAndReverseTheOneInForce)
{
    EXPECT_EQ (headerState(), "on/asc off/asc off/asc off/asc off/asc");

    click (*header().authorButton);
    EXPECT_EQ (library().sortPresetsByType, byAuthor);
    EXPECT_TRUE (library().sortAscending);
    EXPECT_EQ (headerState(), "off/asc on/asc off/asc off/asc off/asc");
    EXPECT_EQ (library().filteredPresets.front().name, "Preset 10"); // "Author 0"

    click (*header().authorButton);
    EXPECT_EQ (library().sortPresetsByType, byAuthor);
    EXPECT_FALSE (library().sortAscending);
    EXPECT_EQ (headerState(), "off/desc on/desc off/desc off/desc off/desc");

    // A right click on a text button sorts like a left click.
    click (*header().scaleButton, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (library().sortPresetsByType, byScale);
    // The author sort was descending just before, so this also shows that a new key starts
    // ascending instead of inheriting the direction.
    EXPECT_EQ (headerState(), "off/asc off/asc off/asc on/asc off/asc");

    click (*header().rootButton);
    EXPECT_EQ (library().sortPresetsByType, byRootNote);

    click (*header().favouriteButton);
    EXPECT_EQ (library().sortPresetsByType, byFavorite);
    EXPECT_EQ (headerState(), "off/asc off/asc off/asc off/asc on/asc");
}

TEST_F (LibraryPanelTest, TheToggledTextButtonShowsTheDirection)
{
    EXPECT_EQ (ZRTextButtonLAF::getSortArrowImageName (*header().nameButton), "arrow_down_off");
    click (*header().nameButton);
    EXPECT_EQ (ZRTextButtonLAF::getSortArrowImageName (*header().nameButton), "arrow_up_off");

    // The arrow is drawn at the bottom right of the toggled button only.
    const auto drawn = [] (juce::Button& button)
    {
        // Counts bright pixels in the lower half of the rightmost fifth of the button, where the
        // arrow sits. For a width of 100 that is x from 80 to 99. The button's text must stay out
        // of this area, or the count for the untoggled button would not be 0.
        const auto image = paintFrame (button);
        auto lit = 0;

        for (int y = image.getHeight() / 2; y < image.getHeight(); ++y)
            for (int x = image.getWidth() - image.getWidth() / 5; x < image.getWidth(); ++x)
                lit += image.getPixelAt (x, y).getGreen() > 120 ? 1 : 0;

        return lit;
    };

    EXPECT_GT (drawn (*header().nameButton), 0);
    EXPECT_EQ (drawn (*header().authorButton), 0);
}

TEST_F (LibraryPanelTest, TheSearchBoxFiltersTheListAndTheClearButtonShowsAllAgain)
{
    // The text editor reports a change through a posted message, so the library sees the filter
    // only after the queue is drained. The lower case text also checks that case is ignored, and
    // the padded numbers leave "Preset 10" as the only match.
    panel->searchBox->textEditor->insertTextAtCaret ("preset 1");
    drainMessageQueue();
    EXPECT_EQ (library().searchFilterText, "preset 1");
    EXPECT_EQ (namesOf (library().filteredPresets), juce::StringArray ({"Preset 10"}));
    EXPECT_EQ (panel->presetsList->getNumRows(), 1);

    panel->searchBox->clearButton->triggerClick();
    drainMessageQueue();
    EXPECT_EQ (library().searchFilterText, "");
    EXPECT_EQ (panel->presetsList->getNumRows(), 11);
}

TEST_F (LibraryPanelTest, ARebuiltPanelShowsTheSearchTextTheListIsFilteredBy)
{
    // Set on the library before the panel is rebuilt, so the new search box can only get the text
    // from there.
    library().setSearchFilterText ("03");
    makePanel();

    EXPECT_EQ (panel->searchBox->textEditor->getText(), "03");
    EXPECT_EQ (panel->presetsList->getNumRows(), 1);
}

TEST_F (LibraryPanelTest, TheCloseButtonClearsTheLibraryFlag)
{
    // Raised first, so that the false at the end comes from the click.
    manager->setShowLibraryPanel (true);
    panel->closeButton->triggerClick();
    drainMessageQueue (5);
    EXPECT_FALSE (manager->showLibraryPanel.load());
}

TEST_F (LibraryPanelTest, RightAndCtrlClicksOnTheImportButtonDoNothing)
{
    auto clicks = 0;
    // Assigning onClick replaces any handler set there before, so the left click at the end runs
    // this counter instead.
    panel->importButton->onClick = [&clicks]
    { ++clicks; };

    click (*panel->importButton, juce::ModifierKeys::rightButtonModifier);
    click (*panel->importButton, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (clicks, 0);

    click (*panel->importButton);
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (panel->importButton->getButtonText(), "IMPORT PRESETS");
}

TEST_F (LibraryPanelTest, ALookChangeReachesEveryPartOfThePanel)
{
    const juce::Colour orange (0xffff8800), navy (0xff101830);
    // Both colours are set almost transparent, at alpha 0x10, but the parts are expected to hold
    // them opaque. Only the favourite button's off colour has an alpha of its own, 0x80.
    look().setColouForDestination (backgroundDestination, navy.withAlpha ((juce::uint8) 0x10));
    look().setColouForDestination (mainDestination, orange.withAlpha ((juce::uint8) 0x10));
    drainMessageQueue (5);

    EXPECT_EQ (panel->backgroundColour, navy);
    EXPECT_EQ (panel->mainColour, orange);
    EXPECT_EQ (panel->closeButton->mainColour, orange);
    EXPECT_EQ (panel->searchBox->mainColour, orange);
    EXPECT_EQ (panel->searchBox->clearButton->mainColour, orange);
    EXPECT_EQ (panel->importButton->colour, orange);
    EXPECT_EQ (panel->importButton->icon->colour, orange);
    EXPECT_EQ (header().textButtonLook.onColour, orange);
    EXPECT_EQ (header().nameButton->backgroundColour, navy);
    EXPECT_EQ (header().favouriteButton->offColour, orange.withAlpha ((juce::uint8) 0x80));

    // The panel's own drawing: the background at the corner, the list frame
    // in the background colour.
    const auto image = paintFrame (*panel);
    EXPECT_EQ (image.getPixelAt (0, 0), navy);
    // One pixel left of the list, which starts at x = 32, and within its height, so this point
    // lies on the frame.
    EXPECT_EQ (image.getPixelAt (31, 400), navy);
}

TEST_F (LibraryPanelTest, AnEmptyListKeepsItsHeaderAndOffersTheImportBelow)
{
    library().setSearchFilterText ("matches nothing");

    EXPECT_EQ (panel->presetsList->getNumRows(), 0);
    EXPECT_TRUE (header().isVisible());
    // The entries come from a static function, so this part does not depend on the filter or on
    // the panel.
    EXPECT_EQ (ZRPresetsList::backgroundMenuEntries().front().text, "IMPORT PRESETS");
}
} // namespace
