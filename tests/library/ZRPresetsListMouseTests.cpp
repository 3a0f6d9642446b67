/*
 * Drives the preset list with synthetic mouse and key events in a real window, then checks the
 * selection, the menu contents and the preset files. The fixture writes three presets, starts the
 * manager, builds the list on it and puts the list into the mouse rig's window. Menu and edit
 * results may arrive through the message queue, so the tests drain it before reading files.
 */
#include "LibraryPanelRig.h"

#include "editor/EditorMouseRig.h"
#include "TestHelpers.h"
#include "look/ZRDefaultLAF.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

namespace
{
using namespace lumenfold::test;

/** The list in a desktop window whose peer takes synthetic mouse events, so
    clicks go through the framework's hit testing, list box rows and modal
    handling. */
struct PresetsListMouse : public LibraryPanelRig
{
    void SetUp() override
    {
        if (!displayAvailable())
            GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

        LibraryPanelRig::SetUp();
        withoutFactoryPresets();
        addPreset ("Alpha", "Zoe");
        addPreset ("Beta", "Ann");
        addPreset ("Gamma", "Mia");
        startManager();
        library().setSortPresetsByType (byName);

        list = std::make_unique<ZRPresetsList> (*manager);
        rig = std::make_unique<EditorMouseRig> (*list, 600, 400);
        // The window may appear only after some messages are handled, and clicks need it on
        // screen.
        runMessageLoopUntil ([this]
                             { return list->isShowing(); });
    }

    void TearDown() override
    {
        // This order follows the references: an open menu first, then the rig holding the list,
        // then the list, which uses the manager. GoogleTest calls this after a skip too, when both
        // pointers are still null.
        juce::PopupMenu::dismissAllActiveMenus();
        rig = nullptr;
        list = nullptr;
        LibraryPanelRig::TearDown();
    }

    juce::StringArray menuShown() const
    {
        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (*list->popupMenu); it.next();)
            items.add (it.getItem().isSeparator ? "-" : it.getItem().text);

        return items;
    }

    static juce::StringArray textsOf (const std::vector<ZRPresetsList::MenuEntry>& entries)
    {
        juce::StringArray items;

        for (const auto& e : entries)
            items.add (e.id == 0 ? "-" : e.text);

        return items;
    }

    std::unique_ptr<ZRPresetsList> list;
    std::unique_ptr<EditorMouseRig> rig;
};

TEST_F (PresetsListMouse, ARightClickOnARowSelectsItAndOpensItsMenu)
{
    rig->click (*list->getItemForRow (1), EditorMouseRig::right());

    EXPECT_EQ (list->listBox->getSelectedRow(), 1);
    EXPECT_EQ (menuShown(), textsOf (list->menuEntriesForRow (1)));

    // The menu opens inside the editor, here the window.
    EXPECT_EQ (rig->window.getNumChildComponents(), 2);

    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "a menu was open";
    drainMessageQueue (5);

    // A left click only selects.
    rig->click (*list->getItemForRow (2), EditorMouseRig::left());
    EXPECT_EQ (list->listBox->getSelectedRow(), 2);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F (PresetsListMouse, ARightClickBelowTheRowsOffersTheImport)
{
    struct Below : public juce::Component
    {
    } below;

    // A spot under the last row, inside the list box.
    below.setBounds (0, 300, 600, 50);
    list->addAndMakeVisible (below);
    // The component only marks where to click. Since it takes no clicks itself, hit testing passes
    // through it to the list box beneath.
    below.setInterceptsMouseClicks (false, false);

    rig->click (below, EditorMouseRig::right());

    EXPECT_EQ (menuShown(), juce::StringArray ("IMPORT PRESETS"));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F (PresetsListMouse, AnInlineRenameTypedAndCommittedRenamesTheFile)
{
    list->handleRowMenuResult (1, ZRPresetsList::renamePresetItem);
    auto* editor = list->getItemForRow (1)->nameLabel->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    keepSnapshot (paintFrame (rig->window), "presets_list_inline_rename");

    // A click into the field keeps it open; the typed text replaces the
    // selected name.
    rig->click (*editor, EditorMouseRig::left());
    ASSERT_NE (list->getItemForRow (1)->nameLabel->getCurrentTextEditor(), nullptr);
    // The click dropped the initial selection, so without this the letters would be inserted into
    // Beta instead of replacing it.
    editor->selectAll();

    for (auto c : juce::String ("Nova"))
        editor->keyPressed (juce::KeyPress (0, {}, c));

    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    drainMessageQueue (5);

    EXPECT_FALSE (presetFile ("Beta").exists());
    EXPECT_TRUE (presetFile ("Nova").existsAsFile());
    EXPECT_EQ (shownNames (*list), juce::StringArray ({"Alpha", "Gamma", "Nova"}));
}

TEST_F (PresetsListMouse, AClickElsewhereCommitsAnAuthorEdit)
{
    list->handleRowMenuResult (0, ZRPresetsList::renameAuthorItem);
    auto* editor = list->getItemForRow (0)->authorLabel->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    // The editor opens with Zoe selected, so typing replaces it at once.
    for (auto c : juce::String ("Lou"))
        editor->keyPressed (juce::KeyPress (0, {}, c));

    // An open label editor is modal; a click outside it ends the edit and keeps the text.
    rig->click (*list->getItemForRow (2), EditorMouseRig::left());
    drainMessageQueue (5);

    EXPECT_EQ (attributeOf ("Alpha", "author"), "Lou");
    EXPECT_EQ (list->getItemForRow (0)->authorLabel->getText(), "Lou");
}
} // namespace
