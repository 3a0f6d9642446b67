#pragma once

#include <JuceHeader.h>

#include <functional>
#include <memory>
#include <vector>

#include "library/ZRLibraryManager.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "look/ZRPopupLAF.h"

class ZRManager;
class ZRPresetItem;

//==============================================================================
/**
    The table of presets inside the library panel: one row per preset of the
    library's filtered list. A double click loads the row's preset; a right
    click opens the row menu (rename, author, duplicate, remove, import, export,
    show the folder); a right click below the rows offers the import.

    The list keeps no preset data: it reads the library's lists at every
    refresh and calls the library's operations. Message thread only.
*/
class ZRPresetsList : public juce::Component,
                      public juce::ListBoxModel,
                      private ZRLibraryManager::Listener,
                      private ZRLookManager::Listener
{
public:
    //==============================================================================
    /** The row menu's item ids. */
    enum MenuItem
    {
        renamePresetItem = 1,
        renameAuthorItem = 2,
        duplicateItem = 3,
        importItem = 4,
        exportItem = 5,
        removeItem = 6,
        showInExplorerItem = 7
    };

    /** The background menu's one item id. */
    static constexpr int importPresetsItem = 1;

    /** One menu line: an item, or a separator when id is 0. */
    struct MenuEntry
    {
        int id = 0;
        juce::String text;

        bool operator== (const MenuEntry& other) const { return id == other.id && text == other.text; }
    };

    /** The row menu of a preset, in its order; a factory preset's has no
        rename entries and starts with "DUPLICATE". */
    static std::vector<MenuEntry> rowMenuEntries (bool isFactoryPreset);

    /** The row menu of the filtered list's preset at row; empty for a row
        outside the list. */
    std::vector<MenuEntry> menuEntriesForRow (int row) const;

    /** The menu of the area below the rows. */
    static std::vector<MenuEntry> backgroundMenuEntries();

    /** Fills menu with the entries, every item enabled and unticked. */
    static void fillMenu (juce::PopupMenu& menu, const std::vector<MenuEntry>& entries);

    //==============================================================================
    explicit ZRPresetsList (ZRManager& manager);
    ~ZRPresetsList() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    int getNumRows() override;
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int row, bool isRowSelected, juce::Component* existing) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void backgroundClicked (const juce::MouseEvent&) override;

    /** The pointing hand: the row components take no clicks themselves, so
        the list box's row under them decides the cursor. */
    juce::MouseCursor getMouseCursorForRow (int row) override;

    /** Opens the row menu of a row; a negative row does nothing. */
    void showPopupForRow (int row);

    /** What a row menu's answer does; 0 (dismissed) does nothing. */
    void handleRowMenuResult (int row, int result);

    /** What the background menu's answer does. */
    void handleBackgroundMenuResult (int result);

    /** The row component of a row on screen, or null. */
    ZRPresetItem* getItemForRow (int row) const;

    /** Commits of the row labels' editors (see the class's comment). */
    void commitName (ZRPresetItem& item, int row);
    void commitAuthor (ZRPresetItem& item, int row);

    //==============================================================================
    void colourWasUpdated() override;
    void presetsListWasChanged() override;
    void loadedPresetChanged (juce::String name) override;
    void favoritePresetChanged() override;
    void sortPresetsByTypeChanged (ZRSortPresetsByTypes) override;
    void searchFilterTextChanged (juce::String) override;

    //==============================================================================
    ZRPopupLAF popupLook;
    ZRManager& manager;
    ZRLibraryManager& library;
    std::unique_ptr<juce::ListBox> listBox;
    std::unique_ptr<juce::PopupMenu> popupMenu;
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

private:
    void bindCallbacks (ZRPresetItem& item);
    void showMenu (std::function<void (int)> handleResult);

    /** Selects the row of the preset called name: preferredRow when it shows
        that preset, else the first row that does; none when no row does. */
    void selectRowShowing (const juce::String& name, int preferredRow);

    /** Whether row still shows the preset called name. */
    bool rowShows (int row, const juce::String& name) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPresetsList)
};
