// The mouse side of ZRPresetsList: clicks on the rows and below them, the
// menus a right click opens and what each entry does.

#include "library/ZRPresetsList.h"

#include "library/ZRFolderRevealer.h"
#include "library/ZRPresetItem.h"

//==============================================================================
std::vector<ZRPresetsList::MenuEntry> ZRPresetsList::rowMenuEntries (bool isFactoryPreset)
{
    // The rows follow the order of the pushes, and the ids only name the answer, so reordering the
    // menu needs no change in handleRowMenuResult.
    std::vector<MenuEntry> entries;

    // A separator at the top of a menu is not shown, so none is put there.
    if (!isFactoryPreset)
    {
        entries.push_back ({renamePresetItem, "RENAME PRESET"});
        entries.push_back ({renameAuthorItem, "RENAME AUTHOR"});
        // An entry left at its defaults has id 0, which fillMenu turns into a separator. A real
        // item can't use 0 either, because PopupMenu reports a dismissed menu with that value.
        entries.push_back ({});
    }

    entries.push_back ({duplicateItem, "DUPLICATE"});
    entries.push_back ({});
    entries.push_back ({removeItem, "REMOVE"});
    entries.push_back ({});
    entries.push_back ({importItem, "IMPORT"});
    entries.push_back ({exportItem, "EXPORT"});
    entries.push_back ({});
    entries.push_back ({showInExplorerItem, "SHOW IN EXPLORER"});
    return entries;
}

std::vector<ZRPresetsList::MenuEntry> ZRPresetsList::menuEntriesForRow (int row) const
{
    // The size is cast to int because isPositiveAndBelow compares values of one type. With 5
    // presets, rows 0 to 4 pass, and -1 and 5 give an empty menu.
    if (!juce::isPositiveAndBelow (row, (int) library.filteredPresets.size()))
        return {};

    // Exact comparison: a user preset called "focus" is not the factory's Focus.
    return rowMenuEntries (library.factoryPresetNames.contains (library.filteredPresets[(size_t) row].name));
}

std::vector<ZRPresetsList::MenuEntry> ZRPresetsList::backgroundMenuEntries()
{
    return {{importPresetsItem, "IMPORT PRESETS"}};
}

void ZRPresetsList::fillMenu (juce::PopupMenu& menu, const std::vector<MenuEntry>& entries)
{
    for (const auto& entry : entries)
    {
        if (entry.id == 0)
            menu.addSeparator();
        else
            menu.addItem (entry.id, entry.text, true, false);
    }
}

//==============================================================================
void ZRPresetsList::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        showPopupForRow (row);
}

void ZRPresetsList::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    // The row is checked before it indexes filteredPresets, since operator[] of a vector checks
    // nothing itself.
    if (juce::isPositiveAndBelow (row, getNumRows()))
        library.loadPresetWithName (library.filteredPresets[(size_t) row].name);
}

void ZRPresetsList::backgroundClicked (const juce::MouseEvent& e)
{
    if (!e.mods.isRightButtonDown())
        return;

    // One PopupMenu object serves both the row menu and the background menu, so it is emptied
    // before each use; otherwise the entries of the last menu would stay in front.
    popupMenu->clear();
    fillMenu (*popupMenu, backgroundMenuEntries());
    // The menu answers later, from the message loop, and the list may be deleted by then. The
    // SafePointer turns null in that case and the answer is dropped.
    showMenu ([list = juce::Component::SafePointer<ZRPresetsList> (this)] (int result)
              {
                  if (list != nullptr)
                      list->handleBackgroundMenuResult (result); });
}

juce::MouseCursor ZRPresetsList::getMouseCursorForRow (int)
{
    return juce::MouseCursor::PointingHandCursor;
}

void ZRPresetsList::showPopupForRow (int row)
{
    // Without this check a row outside the list would open a menu with no entries, as
    // menuEntriesForRow returns none for it.
    if (!juce::isPositiveAndBelow (row, getNumRows()))
        return;

    popupMenu->clear();
    fillMenu (*popupMenu, menuEntriesForRow (row));

    showMenu ([list = juce::Component::SafePointer<ZRPresetsList> (this), row] (int result)
              {
                  if (list != nullptr)
                      list->handleRowMenuResult (row, result); });
}

void ZRPresetsList::showMenu (std::function<void (int)> handleResult)
{
    // The order of the options counts: withTargetComponent sets the target area to the list's
    // bounds, and withMousePosition then replaces it with the pointer's position. The parent
    // component makes the menu a child of the top-level component instead of a desktop window of
    // its own.
    popupMenu->showMenuAsync (juce::PopupMenu::Options()
                                  .withTargetComponent (this)
                                  .withMousePosition()
                                  .withParentComponent (getTopLevelComponent())
                                  .withStandardItemHeight (35),
                              std::move (handleResult));
}

void ZRPresetsList::handleRowMenuResult (int row, int result)
{
    auto* parent = getTopLevelComponent();

    // The entries that need the row's labels do nothing once it is off screen.
    switch (result)
    {
        case renamePresetItem:
            if (auto* item = getItemForRow (row))
                item->nameLabel->showEditor();
            return;

        case renameAuthorItem:
            if (auto* item = getItemForRow (row))
                item->authorLabel->showEditor();
            return;

        case exportItem:
            if (auto* item = getItemForRow (row))
                library.openExportPresetDialog (item->nameLabel->getText(), parent);
            return;

        case importItem:
            // Importing concerns no particular row, so it returns before the row check below and
            // works whatever row was clicked.
            library.openImportPresetsDialog (parent);
            return;

        default:
            break;
    }

    // The row was valid when the menu opened, but the list may have become shorter while it waited
    // for an answer.
    if (!juce::isPositiveAndBelow (row, getNumRows()))
        return;

    // The name is copied, not referenced: the library calls below may rebuild filteredPresets,
    // which would leave a reference dangling. A result of 0 gets this far too, and matches none of
    // the branches.
    const auto name = library.filteredPresets[(size_t) row].name;

    if (result == duplicateItem)
        library.duplicatePreset (name);
    else if (result == removeItem)
        library.removePreset (name);
    else if (result == showInExplorerItem)
        ZRFolderRevealer::revealInFileBrowser (library.getPresetFile (name));
}

void ZRPresetsList::handleBackgroundMenuResult (int result)
{
    // importPresetsItem has the same value as renamePresetItem, 1, so the two menus' answers must
    // go to separate handlers.
    if (result == importPresetsItem)
        library.openImportPresetsDialog (getTopLevelComponent());
}
