/*
 * Exercises the preset list at three levels: the column layout and menu tables as plain functions,
 * then a live list over five preset files on disk. The fixture writes the files, starts the
 * manager, sorts by name and only then builds the list. Tests act through menu results, label
 * editors, list box rows or button clicks, and compare the rows shown with the library's filtered
 * list and the files. Button clicks and colour changes take effect through the message queue, so
 * those tests drain it before checking.
 */
#include "LibraryPanelRig.h"

#include "TestHelpers.h"
#include "library/ZRFolderRevealer.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

namespace
{
using namespace lumenfold::test;
using List = ZRPresetsList;
using Entry = List::MenuEntry;

//==============================================================================
TEST (PresetsListColumns, TrashThenFavouriteSquaresThenTheFractionsOfTheFullWidth)
{
    // The expected columns for one row size. Both squares have the row height as their side, and
    // the percentages are rounded: at 830 wide, 25 % is 207.5, hence 208, and 8.5 % is 70.55,
    // hence 71. At 40 wide the trash square takes its 30 first, the favourite gets the remaining
    // 10 and the text columns are empty.
    struct Case
    {
        int width, height;
        juce::Rectangle<int> favourite, name, author, rootNote, scale, trash;
    };

    const Case cases[] = {
        // 31 %, 25 % and 8.5 % of 600: 186, 150, 51; the scale takes the rest.
        {600, 30, {0, 0, 30, 30}, {30, 0, 186, 30}, {216, 0, 150, 30}, {366, 0, 51, 30}, {417, 0, 153, 30}, {570, 0, 30, 30}},
        {830, 31, {0, 0, 31, 31}, {31, 0, 257, 31}, {288, 0, 208, 31}, {496, 0, 71, 31}, {567, 0, 232, 31}, {799, 0, 31, 31}},
        // Narrow: no column is wider than what is left.
        {100, 30, {0, 0, 30, 30}, {30, 0, 31, 30}, {61, 0, 9, 30}, {70, 0, 0, 30}, {70, 0, 0, 30}, {70, 0, 30, 30}},
        {40, 30, {0, 0, 10, 30}, {10, 0, 0, 30}, {10, 0, 0, 30}, {10, 0, 0, 30}, {10, 0, 0, 30}, {10, 0, 30, 30}},
    };

    for (const auto& c : cases)
    {
        const auto columns = ZRPresetItem::columnsFor (c.width, c.height);
        EXPECT_EQ (columns.favourite, c.favourite) << c.width;
        EXPECT_EQ (columns.name, c.name) << c.width;
        EXPECT_EQ (columns.author, c.author) << c.width;
        EXPECT_EQ (columns.rootNote, c.rootNote) << c.width;
        EXPECT_EQ (columns.scale, c.scale) << c.width;
        EXPECT_EQ (columns.trash, c.trash) << c.width;
    }
}

TEST (PresetsListMenus, EntriesInTheirOrderWithTheirIds)
{
    // The ids do not follow the position in the menu: REMOVE is 6 but stands before IMPORT, which
    // is 4. A default entry stands for a separator, and fillMenu must turn it into a real
    // separator item.
    const std::vector<Entry> user{
        {1, "RENAME PRESET"},
        {2, "RENAME AUTHOR"},
        {},
        {3, "DUPLICATE"},
        {},
        {6, "REMOVE"},
        {},
        {4, "IMPORT"},
        {5, "EXPORT"},
        {},
        {7, "SHOW IN EXPLORER"},
    };
    // A factory preset's menu is the user menu without its first three entries, the two renames
    // and the separator after them.
    const std::vector<Entry> factory (user.begin() + 3, user.end());

    EXPECT_EQ (List::rowMenuEntries (false), user);
    EXPECT_EQ (List::rowMenuEntries (true), factory);
    EXPECT_EQ (List::rowMenuEntries (true).front().text, "DUPLICATE");
    EXPECT_EQ (List::backgroundMenuEntries(), std::vector<Entry> ({{1, "IMPORT PRESETS"}}));

    juce::PopupMenu menu;
    List::fillMenu (menu, List::rowMenuEntries (true));
    juce::StringArray shown;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        shown.add (item.isSeparator ? "-" : juce::String (item.itemID) + " " + item.text);
    }

    EXPECT_EQ (shown.joinIntoString ("|"), "3 DUPLICATE|-|6 REMOVE|-|4 IMPORT|5 EXPORT|-|7 SHOW IN EXPLORER");
}

//==============================================================================
/** Five user presets besides the built-in ones, and the list at a size that
    shows every row. */
struct PresetsListRig : public LibraryPanelRig
{
    // The files are written before the manager starts so that its first list contains them. A test
    // that adds or deletes a file later has to call updatePresetList itself for the rows to
    // follow.
    void SetUp() override
    {
        LibraryPanelRig::SetUp();
        withoutFactoryPresets();
        addPreset ("Alpha", "Zoe", 1, 4);
        addPreset ("Sub/Beta", "Ann", 3, 2, true);
        addPreset ("Charm", "Mia", 2, 0); // a user preset named like a factory one
        addPreset ("delta", "Bob", 5, 11);
        addPreset ("Echo", "Kai", 4, 7);
        startManager();
        library().setSortPresetsByType (byName); // ascending
        makeList();
    }

    void TearDown() override
    {
        // The list was built on the manager, so it has to go before the base class takes the rig
        // down.
        list = nullptr;
        LibraryPanelRig::TearDown();
    }

    void makeList()
    {
        list = std::make_unique<List> (*manager);
        // Five rows of 40 pixels need 200 of the 500, which leaves every row with a component for
        // item() to find.
        list->setBounds (0, 0, 600, 500);
    }

    // The row must be in view, because getItemForRow gives null for others. A row component
    // belongs to a position and not to a preset, so fetch it again after anything that re-sorts
    // the list.
    ZRPresetItem& item (int row) const
    {
        auto* found = list->getItemForRow (row);
        EXPECT_NE (found, nullptr) << "row " << row;
        return *found;
    }

    juce::StringArray rowTexts (int row) const
    {
        auto& i = item (row);
        juce::StringArray texts;
        texts.add (i.nameLabel->getText());
        texts.add (i.authorLabel->getText());
        texts.add (i.rootNoteLabel->getText());
        texts.add (i.scaleLabel->getText());
        return texts;
    }

    /** Opens the label's editor and commits text, as Return does. */
    static void editAndCommit (juce::Label& label, const juce::String& text)
    {
        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        // Setting the text sends no change message; the commit comes from hideEditor (false),
        // which keeps the text where true would discard it. A failed ASSERT_NE above leaves only
        // this helper, not the calling test.
        label.getCurrentTextEditor()->setText (text, false);
        label.hideEditor (false);
    }

    std::unique_ptr<List> list;
};

TEST_F (PresetsListRig, RowsShowTheFilteredListInItsOrder)
{
    ASSERT_EQ (list->getNumRows(), 5);
    // Names are compared with their case, so delta comes after Echo. Tests below count on this
    // order when they use row 3 for Echo and row 4 for delta.
    EXPECT_EQ (shownNames (*list), juce::StringArray ({"Alpha", "Beta", "Charm", "Echo", "delta"}));
    EXPECT_EQ (rowTexts (1).joinIntoString ("|"), "Beta|Ann|D|" + library().filteredPresets[1].scaleName);
    EXPECT_TRUE (library().filteredPresets[1].scaleName.isNotEmpty());
    EXPECT_TRUE (item (1).favouriteButton->getToggleState());
    EXPECT_FALSE (item (0).favouriteButton->getToggleState());
    EXPECT_EQ (list->listBox->getRowHeight(), 40);
    EXPECT_EQ (list->getItemForRow (5), nullptr);
}

TEST_F (PresetsListRig, SearchAndSortRefreshTheRows)
{
    // The search ignores case: HA is found in Alpha and in Charm.
    library().setSearchFilterText ("HA");
    EXPECT_EQ (shownNames (*list), juce::StringArray ({"Alpha", "Charm"}));

    library().setSearchFilterText ({});
    library().setSortPresetsByType (byAuthor);
    EXPECT_EQ (shownNames (*list), juce::StringArray ({"Beta", "delta", "Echo", "Charm", "Alpha"}));

    // Choosing the sort type already in use reverses its direction: the authors ran from Ann to
    // Zoe and now run from Zoe to Ann.
    library().setSortPresetsByType (byAuthor);
    EXPECT_EQ (shownNames (*list), juce::StringArray ({"Alpha", "Charm", "Echo", "delta", "Beta"}));
}

TEST_F (PresetsListRig, ADoubleClickOnARowLoadsItsPresetAndASingleClickOnlySelects)
{
    // Row 1 is Echo under this search but Beta in the full list, so the load below shows that row
    // numbers are looked up in the filtered list. Alpha drops out although its author Zoe has an
    // e: the search does not look at authors.
    library().setSearchFilterText ("e");
    ASSERT_EQ (shownNames (*list), juce::StringArray ({"Beta", "Echo", "delta"}));

    // Through the list box's own row component, as the mouse reaches it.
    auto* row = list->listBox->getComponentForRowNumber (1)->getParentComponent();
    row->mouseDown (mouseEventOn (*row));
    row->mouseUp (mouseEventOn (*row));
    // Waiting here gives a load started by the single click time to finish, so the empty current
    // name below really means that none was started.
    finishLoads();

    EXPECT_EQ (list->listBox->getSelectedRow(), 1);
    EXPECT_TRUE (item (1).isSelected);
    EXPECT_TRUE (library().currentPresetName.isEmpty());

    row->mouseDoubleClick (mouseEventOn (*row));
    finishLoads();

    EXPECT_EQ (library().currentPresetName, "Echo");
    EXPECT_TRUE (item (1).isCurrentPreset);
}

TEST_F (PresetsListRig, CurrentAndSelectedRowsUnderTheFactoryLook)
{
    library().setCurrentPresetName ("Charm");
    list->listBox->selectRow (3);
    drainMessageQueue (5);

    for (int row = 0; row < 5; ++row)
    {
        auto& i = item (row);
        // Being current turns the texts white, while being selected leaves them in the main colour
        // at 0xcc. The two states are put on different rows so that each can be checked alone.
        const auto expected = row == 2 ? ZRColours::whiteActiveText : ZRColours::mainColour.withAlpha ((juce::uint8) 0xcc);

        EXPECT_EQ (i.isCurrentPreset, row == 2) << row;
        EXPECT_EQ (i.isSelected, row == 3) << row;

        for (auto* label : {i.nameLabel.get(), i.authorLabel.get(), i.rootNoteLabel.get(), i.scaleLabel.get()})
            EXPECT_EQ (label->findColour (juce::Label::textColourId), expected) << row;
    }

    // The current row is filled with the main colour at 0x0D; the selected
    // one is outlined at 0x80, in the middle of its left edge.
    const auto current = paintFrame (item (2));
    const auto selected = paintFrame (item (3));
    const auto plain = paintFrame (item (4));
    const auto fill = ZRColours::background.overlaidWith (ZRColours::mainColour.withAlpha ((juce::uint8) 0x0d));

    // Blending in the renderer may round differently from overlaidWith, so each channel may be off
    // by one.
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1 && std::abs (a.getBlue() - b.getBlue()) <= 1;
    };

    EXPECT_TRUE (near (current.getPixelAt (300, 5), fill)) << current.getPixelAt (300, 5).toString();
    EXPECT_EQ (plain.getPixelAt (300, 5), ZRColours::background);
    EXPECT_GT (selected.getPixelAt (1, 20).getGreen(), plain.getPixelAt (1, 20).getGreen() + 40);
}

TEST_F (PresetsListRig, AnotherMainColourReachesEveryRowsTexts)
{
    library().setCurrentPresetName ("Charm");
    const juce::Colour orange (0xffff8800);
    // The colour is set with alpha 0x20, but the list keeps only its opaque form and the parts
    // apply their own alpha, such as 0x80 for the trash button. Unlike under the factory look, the
    // current row is not white here: all five rows expect the same orange.
    look().setColouForDestination (mainDestination, orange.withAlpha ((juce::uint8) 0x20));
    drainMessageQueue (5);

    EXPECT_EQ (list->mainColour, orange);
    EXPECT_EQ (list->popupLook.mainColour, orange);

    for (int row = 0; row < 5; ++row)
    {
        EXPECT_EQ (item (row).nameLabel->findColour (juce::Label::textColourId), orange) << row;
        EXPECT_EQ (item (row).trashButton->offColour, orange.withAlpha ((juce::uint8) 0x80));
        EXPECT_EQ (item (row).favouriteButton->mainColour, orange);
    }
}

TEST_F (PresetsListRig, RowMenusFollowThePresetShownAlsoUnderASearch)
{
    // "Charm" is a user preset here, but a factory name: no rename entries.
    EXPECT_EQ (list->menuEntriesForRow (2), List::rowMenuEntries (true));
    EXPECT_EQ (list->menuEntriesForRow (0), List::rowMenuEntries (false));
    EXPECT_TRUE (list->menuEntriesForRow (5).empty());
    EXPECT_TRUE (list->menuEntriesForRow (-1).empty());

    // Only Charm contains "arm", so it moves from row 2 to row 0. Duplicating row 0 must then
    // create Charm Copy; in the unfiltered list that row is Alpha.
    library().setSearchFilterText ("arm");
    EXPECT_EQ (list->menuEntriesForRow (0), List::rowMenuEntries (true));

    list->handleRowMenuResult (0, List::duplicateItem);
    EXPECT_TRUE (presetFile ("Charm Copy").existsAsFile());
}

TEST_F (PresetsListRig, RemoveAsksAboutThePresetOfTheRow)
{
    list->handleRowMenuResult (1, List::removeItem);

    auto* popup = manager->getPopupController().getTopPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getKind(), ZRPopupType::confirmMoveToTrash);
    // The question shows the bare name, without the folder Sub. Until it is answered with yes the
    // file has to stay, which the check after pressing no confirms.
    EXPECT_EQ (popup->getTextBox()->getText(), "Beta");
    popup->pressButton (ZRPopupController::ButtonSlot::no);
    EXPECT_TRUE (presetFile ("Sub/Beta").existsAsFile());
}

TEST_F (PresetsListRig, TheTrashButtonAsksAfterTheClickAndTheFavouriteButtonWritesTheMark)
{
    item (3).trashButton->triggerClick();
    // triggerClick only posts the click as a message, so there is no popup before the queue is
    // drained.
    drainMessageQueue (5);

    auto* popup = manager->getPopupController().getTopPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getTextBox()->getText(), "Echo");
    popup->pressButton (ZRPopupController::ButtonSlot::no);

    item (0).favouriteButton->triggerClick();
    drainMessageQueue (5);

    EXPECT_EQ (juce::parseXML (presetFile ("Alpha"))->getStringAttribute ("favorite"), "1");
    EXPECT_TRUE (item (0).favouriteButton->getToggleState());
}

TEST_F (PresetsListRig, TheSelectionStaysOnItsPresetWhenAFavouriteClickReSortsTheRows)
{
    // By favourite mark, so every click moves the clicked preset to the other end.
    library().setSortPresetsByType (byFavorite);
    const juce::StringArray names {"Alpha", "Beta", "Charm", "delta", "Echo"};

    const auto rowOf = [this] (const juce::String& name)
    { return shownNames (*list).indexOf (name); };

    // The marks carry over from one pair to the next. Each outer pass clicks every star once and
    // so inverts all five marks, which lets the next pass start from the opposite state. Rows are
    // looked up by name each time, since the previous click may have moved them.
    for (const auto& selected : names)
    {
        for (const auto& clicked : names)
        {
            SCOPED_TRACE ("selected " + selected + ", star of " + clicked);
            list->listBox->selectRow (rowOf (selected));
            drainMessageQueue (5);

            item (rowOf (clicked)).favouriteButton->triggerClick();
            drainMessageQueue (5);

            // The selected index has to move along with its preset; left alone, it would point to
            // whatever the re-sort put there. The library, the label and the row's own flag are
            // checked separately because each could lag behind.
            const auto row = list->listBox->getSelectedRow();
            ASSERT_TRUE (juce::isPositiveAndBelow (row, list->getNumRows()));
            EXPECT_EQ (library().filteredPresets[(size_t) row].name, selected);
            EXPECT_EQ (item (row).nameLabel->getText(), selected);
            EXPECT_TRUE (item (row).isSelected);
            EXPECT_EQ (list->listBox->getNumSelectedRows(), 1);
        }
    }

    // Without a selection a click selects nothing.
    list->listBox->deselectAllRows();
    item (0).favouriteButton->triggerClick();
    drainMessageQueue (5);
    EXPECT_EQ (list->listBox->getNumSelectedRows(), 0);
}

TEST_F (PresetsListRig, ShowInExplorerHandsTheFolderUnchangedAsOneArgument)
{
    // A shell would expand or split this name. It has to arrive as one unchanged argument, and the
    // last check of the test looks for the file x that running the embedded touch would have
    // created.
    const juce::String folderName ("$(touch x) 'q\" `id`");
    addPreset (folderName + "/Deep", "Eve");
    library().updatePresetList();

    std::vector<juce::StringArray> started;
    // Stands in for the process start while it is in scope: it records the arguments and reports
    // success, so no file manager opens during the test.
    const ZRFolderRevealer::ScopedProcessStarter starter ([&started] (const juce::StringArray& arguments)
                                                          {
                                                              started.push_back (arguments);
                                                              return true; });

    const auto row = namesOf (library().filteredPresets).indexOf ("Deep");
    ASSERT_GE (row, 0);
    list->handleRowMenuResult (row, List::showInExplorerItem);

    ASSERT_EQ (started.size(), 1u);
    ASSERT_EQ (started[0].size(), 2);
    EXPECT_EQ (started[0][0], "xdg-open");
    EXPECT_EQ (started[0][1], root.getChildFile (folderName).getFullPathName());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("x").exists());
}

TEST_F (PresetsListRig, ShowInExplorerStartsNothingForAPresetWithoutAFile)
{
    auto calls = 0;
    const ZRFolderRevealer::ScopedProcessStarter starter ([&calls] (const juce::StringArray&)
                                                          { return ++calls > 0; });

    // There is no rescan after the deletion, so row 3 still shows Echo. The missing file has to be
    // noticed when the menu entry is used.
    ASSERT_TRUE (presetFile ("Echo").deleteFile());
    list->handleRowMenuResult (3, List::showInExplorerItem);
    EXPECT_EQ (calls, 0);
}

//==============================================================================
TEST_F (PresetsListRig, AnInlineRenameRenamesTheFileOfThePresetShown)
{
    editAndCommit (*item (0).nameLabel, "Aurora");

    EXPECT_FALSE (presetFile ("Alpha").exists());
    EXPECT_TRUE (presetFile ("Aurora").existsAsFile());
    EXPECT_EQ (shownNames (*list), juce::StringArray ({"Aurora", "Beta", "Charm", "Echo", "delta"}));
}

TEST_F (PresetsListRig, AnEmptyOrUnchangedNameWritesNothingAndShowsTheStoredName)
{
    // The snapshot is shared by all three edits, so a write by any of them would show in the
    // comparison at the end.
    const auto before = snapshotOfTree();

    editAndCommit (*item (0).nameLabel, {});
    EXPECT_EQ (item (0).nameLabel->getText(), "Alpha");

    editAndCommit (*item (0).nameLabel, "Alpha");
    EXPECT_EQ (item (0).nameLabel->getText(), "Alpha");

    editAndCommit (*item (0).authorLabel, {});
    EXPECT_EQ (item (0).authorLabel->getText(), "Zoe");

    EXPECT_EQ (snapshotOfTree(), before);
    EXPECT_EQ (manager->getPopupController().getNumPopups(), 0);
}

TEST_F (PresetsListRig, ARenameWhoseRowARescanGaveAnotherPresetDoesNothing)
{
    // The editor opens on Beta; an import then puts a preset before it.
    auto& label = *item (1).nameLabel;
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());

    addPreset ("Aardvark", "New");
    library().updatePresetList();
    // Aardvark pushes every preset down by one, so the row whose editor was opened on Beta now
    // holds Alpha. A commit that went by the row number alone would rename Alpha, and therefore it
    // has to be dropped.
    ASSERT_EQ (library().filteredPresets[1].name, "Alpha");
    ASSERT_TRUE (label.isBeingEdited()) << "the refresh keeps the editor open";
    const auto before = snapshotOfTree();

    label.getCurrentTextEditor()->setText ("Renamed", false);
    label.hideEditor (false);

    EXPECT_EQ (snapshotOfTree(), before);
    EXPECT_EQ (shownNames (*list), juce::StringArray ({"Aardvark", "Alpha", "Beta", "Charm", "Echo", "delta"}));
}

TEST_F (PresetsListRig, AnAuthorEditWhoseRowARescanGaveAnotherPresetDoesNothing)
{
    auto& label = *item (4).authorLabel; // delta's
    label.showEditor();

    // With Alpha gone four presets remain, and delta moves from row 4 to row 3.
    ASSERT_TRUE (presetFile ("Alpha").deleteFile());
    library().updatePresetList();
    const auto before = snapshotOfTree();

    // Row 4 is now past the end; the component was deleted with its editor,
    // or shows nothing: either way no author is written.
    if (auto* stillThere = list->getItemForRow (4))
    {
        stillThere->authorLabel->getCurrentTextEditor()->setText ("Written", false);
        stillThere->authorLabel->hideEditor (false);
    }

    EXPECT_EQ (snapshotOfTree(), before);
    EXPECT_EQ (attributeOf ("delta", "author"), "Bob");

    // A commit for a row outside the list does nothing either.
    auto& first = item (0);
    // Row 0 holds Beta after the deletion, so the remembered name fits and only the row number 99
    // is left to stop the write. The text is set without a notification so that the label does not
    // commit by itself.
    first.presetNameWhenEditing = "Beta";
    first.authorLabel->setText ("Nobody", juce::dontSendNotification);
    list->commitAuthor (first, 99);
    EXPECT_EQ (snapshotOfTree(), before);
}

TEST_F (PresetsListRig, AnAuthorEditWritesTheAuthor)
{
    editAndCommit (*item (3).authorLabel, "Lou");

    EXPECT_EQ (attributeOf ("Echo", "author"), "Lou");
    EXPECT_EQ (item (3).authorLabel->getText(), "Lou");
}

TEST_F (PresetsListRig, RenameEntriesOpenTheRowLabelsEditorsWithTheTextSelected)
{
    list->handleRowMenuResult (2, List::renameAuthorItem);
    auto* editor = item (2).authorLabel->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "Mia");
    EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, 3));
    EXPECT_EQ (editor->getJustificationType(), juce::Justification (juce::Justification::centred));
    // Closes the editor and discards its text. An open label editor is modal, so one left open
    // here would be found by the last check of this test, which takes a modal component as the
    // sign that an editor opened.
    item (2).authorLabel->hideEditor (true);

    // Off screen there is no row component and nothing opens.
    for (int i = 0; i < 30; ++i)
        addPreset ("Many " + juce::String (i).paddedLeft ('0', 2), "M");

    library().updatePresetList();
    // The 35 presets need 1400 pixels and the list now has 200, so about five rows are in view.
    // Row 30 starts at 1200 and has no component while the list is at the top.
    list->setBounds (0, 0, 600, 200);
    ASSERT_EQ (list->getItemForRow (30), nullptr);
    list->handleRowMenuResult (30, List::renamePresetItem);
    list->handleRowMenuResult (30, List::renameAuthorItem);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (PresetsListRig, ALoadedPresetIsScrolledIntoViewAndAnUnknownOneScrollsToTheTop)
{
    for (int i = 0; i < 30; ++i)
        addPreset ("Many " + juce::String (i).paddedLeft ('0', 2), "M");

    library().updatePresetList();
    list->setBounds (0, 0, 600, 200);

    // Capitals sort first, so all thirty added presets stand before delta, which becomes row 34 of
    // 35. The vertical position runs from 0 at the top to 1 at the bottom.
    library().setCurrentPresetName ("delta"); // the last row
    drainMessageQueue (5);
    EXPECT_GT (list->listBox->getVerticalPosition(), 0.9);

    // The name is written straight to the field and the callback is called by hand, so the scroll
    // happens at once and no queue has to be drained.
    library().currentPresetName = "Gone";
    list->loadedPresetChanged ("Gone");
    EXPECT_EQ (list->listBox->getVerticalPosition(), 0.0);
}

TEST_F (PresetsListRig, TheRowButtonsAndLabelsLeaveContextClicksAlone)
{
    auto& row = item (0);
    EXPECT_TRUE (row.trashButton->ignoreContextClicks);
    EXPECT_TRUE (row.favouriteButton->ignoreContextClicks);
    EXPECT_FALSE (row.favouriteButton->getWantsKeyboardFocus());
    // The call writes its answers into these two. A name label lets clicks fall through, and the
    // row takes none itself but lets its children have them: the buttons get theirs, and a click
    // elsewhere reaches the list box row that selects, loads or opens the menu.
    bool self = true, children = false;
    row.nameLabel->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    row.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);

    EXPECT_EQ (list->getMouseCursorForRow (0), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // Alpha starts without the mark, so a right click wrongly taken as a press would turn the
    // stored 0 into 1.
    click (*row.favouriteButton, juce::ModifierKeys::rightButtonModifier);
    drainMessageQueue (5);
    EXPECT_EQ (juce::parseXML (presetFile ("Alpha"))->getStringAttribute ("favorite"), "0");
}
} // namespace
