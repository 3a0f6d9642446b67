/*
 * Shows the library's filtered presets in a list box and passes the user's edits back to the
 * library. Library and look notifications mostly end in updateContent(), which makes the list box
 * call refreshComponentForRow() for its visible rows, and that copies the current entry, colours
 * and state into a row component. In the other direction, the callbacks bound to each row call the
 * library by preset name or by row index. As rows can shift between the start of an action and its
 * end, the code remembers names and compares them with the row before it uses an index.
 */
#include "library/ZRPresetsList.h"

#include "core/ZRManager.h"
#include "library/ZRPresetItem.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

#include <algorithm>

//==============================================================================
ZRPresetsList::ZRPresetsList (ZRManager& owner)
    : manager (owner)
    , library (owner.getLibraryManager())
{
    setOpaque (true);

    listBox = std::make_unique<juce::ListBox> ("Presets List", this);
    listBox->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    listBox->setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*listBox);

    popupMenu = std::make_unique<juce::PopupMenu>();
    popupMenu->setLookAndFeel (&popupLook);

    // Registered only once the list box exists, because the listener callbacks use it; the direct
    // call after that fetches the first colours.
    library.listeners.add (this);
    manager.getLookManager().listeners.add (this);
    colourWasUpdated();
}

ZRPresetsList::~ZRPresetsList()
{
    setLookAndFeel (nullptr);
    // Unregistering comes before the list box is destroyed, so no notification can reach a null
    // listBox.
    manager.getLookManager().listeners.remove (this);
    library.listeners.remove (this);

    popupMenu = nullptr;
    listBox = nullptr;
}

void ZRPresetsList::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZRPresetsList::resized()
{
    listBox->setBounds (getLocalBounds());
    // A list 500 pixels high gets rows of 40; the lower limit of 1 covers a component that has no
    // height yet.
    listBox->setRowHeight (juce::jmax (1, juce::roundToInt (0.08f * (float) getHeight())));
    listBox->updateContent();
}

//==============================================================================
int ZRPresetsList::getNumRows()
{
    return (int) library.filteredPresets.size();
}

// The list box hands over ownership of existing, so it must be returned, or deleted and replaced
// by a new component or null. The result is either the reused row or a new one with its callbacks
// bound, filled from the entry at row.
juce::Component* ZRPresetsList::refreshComponentForRow (int row, bool isRowSelected, juce::Component* existing)
{
    auto* item = dynamic_cast<ZRPresetItem*> (existing);

    if (item == nullptr)
    {
        delete existing;
        item = new ZRPresetItem();
        bindCallbacks (*item);
    }

    // A list box may ask for rows past the end to fill its visible area; those get no component.
    if (!juce::isPositiveAndBelow (row, getNumRows()))
    {
        delete item;
        return nullptr;
    }

    item->row = row;

    // No repaint is needed here, as colourWasUpdated() repaints the whole list, rows included.
    if (backgroundColour != item->backgroundColour)
        item->backgroundColour = backgroundColour;

    if (mainColour != item->mainColour)
    {
        // A label's own colour wins over its look's, so from here on the row's
        // texts take the look's main colour whatever the row's state.
        item->mainColour = mainColour;
        item->labelLook.mainColour = mainColour;
        item->labelLook.setColour (juce::Label::textColourId, mainColour);

        for (auto* label : {item->nameLabel.get(), item->authorLabel.get(), item->scaleLabel.get(), item->rootNoteLabel.get()})
            label->setColour (juce::Label::textColourId, mainColour);

        item->favouriteButton->setMainColour (mainColour);
        item->trashButton->setMainColour (mainColour);
        item->trashButton->setOffColour (mainColour.withAlpha ((juce::uint8) 0x80));
    }

    // This reference points into the library's vector, so nothing that refills or sorts that
    // vector may be called while it is in use.
    const auto& entry = library.filteredPresets[(size_t) row];

    // A label being edited keeps its editor: setting its text would close it
    // and drop what was typed.
    const auto show = [] (juce::Label& label, const juce::String& text)
    {
        if (!label.isBeingEdited())
            label.setText (text, juce::dontSendNotification);
    };

    // The texts are set without notification, so a refresh never runs onTextChange and is not
    // taken for a rename or a new author.
    show (*item->nameLabel, entry.name);
    show (*item->authorLabel, entry.author);
    show (*item->scaleLabel, entry.scaleName);
    show (*item->rootNoteLabel, entry.rootNoteName);

    // The match is by name, so when several rows share the current preset's name, all of them are
    // marked.
    const auto isCurrent = entry.name == library.currentPresetName.get();
    const auto textColour = isCurrent ? ZRColours::whiteActiveText : ZRColours::mainColour.withAlpha ((juce::uint8) 0xcc);
    item->labelLook.mainColour = textColour;
    item->labelLook.setColour (juce::Label::textColourId, textColour);

    item->favouriteButton->setToggleState (entry.favorite, juce::dontSendNotification);

    // The repaint also redraws the labels, which are not told when a colour in their look changes.
    if (item->isSelected != isRowSelected || item->isCurrentPreset != isCurrent)
    {
        item->isSelected = isRowSelected;
        item->isCurrentPreset = isCurrent;
        item->repaint();
    }

    return item;
}

void ZRPresetsList::bindCallbacks (ZRPresetItem& item)
{
    // Bound once: the callbacks read the row the component shows when they
    // run, which every refresh sets, so a reused component always acts on its
    // own row, and no callback is replaced while it runs. Each takes copies of
    // what it needs before calling the library, whose notifications refresh
    // this very component.
    auto* itemPointer = &item;

    // The removal is posted, so it runs after the button's click handling has returned and may
    // then delete or reuse this row. The name is captured rather than the row number, which could
    // mean another preset by then, and the SafePointer turns null if the list is deleted first.
    item.trashButton->onClick = [this, itemPointer]
    {
        const auto name = itemPointer->nameLabel->getText();
        juce::MessageManager::callAsync ([list = juce::Component::SafePointer<ZRPresetsList> (this), name]
                                         {
                                             if (list != nullptr)
                                                 list->library.removePreset (name); });
    };

    item.favouriteButton->onClick = [this, itemPointer]
    {
        const auto name = itemPointer->nameLabel->getText();
        const auto selectedRow = listBox->getSelectedRow();
        // Copied before the library call, which may reorder the vector. With no row selected the
        // index is -1, the name stays empty and the selection is left alone.
        const auto selectedName = juce::isPositiveAndBelow (selectedRow, getNumRows())
                                      ? library.filteredPresets[(size_t) selectedRow].name
                                      : juce::String();

        library.setPresetFavorite (name);

        // The re-sort may move the selected preset: the frame goes with it.
        if (selectedName.isNotEmpty())
            selectRowShowing (selectedName, selectedRow);
    };

    // Remembers which preset the edit is meant for. Both the name and the author editor store the
    // preset's name here, as commitName() and commitAuthor() compare it with the row.
    const auto beginEditing = [this, itemPointer] (juce::Label& label)
    {
        const auto r = itemPointer->row;
        itemPointer->presetNameWhenEditing = juce::isPositiveAndBelow (r, getNumRows())
                                                 ? library.filteredPresets[(size_t) r].name
                                                 : itemPointer->nameLabel->getText();

        // The editor inside the label takes clicks while it is open.
        label.setInterceptsMouseClicks (false, true);

        // Typed in the row's colours, as the search box is.
        if (auto* editor = label.getCurrentTextEditor())
        {
            const auto colour = itemPointer->mainColour;
            editor->setJustification (juce::Justification::centred);
            editor->setColour (juce::TextEditor::highlightColourId, colour.withAlpha ((juce::uint8) 0x4c));
            editor->setColour (juce::CaretComponent::caretColourId, colour);
            // Colours the text already in the editor as well as what is typed next.
            editor->applyColourToAllText (colour);
        }
    };

    for (auto* label : {item.nameLabel.get(), item.authorLabel.get()})
    {
        // beginEditing is captured by copy, because the local lambda is gone by the time an editor
        // opens.
        label->onEditorShow = [beginEditing, label]
        { beginEditing (*label); };
        label->onEditorHide = [label]
        { label->setInterceptsMouseClicks (false, false); };
    }

    item.nameLabel->onTextChange = [this, itemPointer]
    { commitName (*itemPointer, itemPointer->row); };

    item.authorLabel->onTextChange = [this, itemPointer]
    { commitAuthor (*itemPointer, itemPointer->row); };
}

// Tries preferredRow first so that duplicates do not move the selection: with "Pad" in rows 2 and
// 5 and row 5 selected, a plain search would jump to row 2. If no row has the name any more,
// nothing stays selected.
void ZRPresetsList::selectRowShowing (const juce::String& name, int preferredRow)
{
    if (rowShows (preferredRow, name))
    {
        // The first true keeps the list from scrolling, the second clears any other selection.
        listBox->selectRow (preferredRow, true, true);
        return;
    }

    // Names need not be unique; of several rows of one name the first is taken.
    const auto& filtered = library.filteredPresets;
    const auto found = std::find_if (filtered.begin(), filtered.end(), [&name] (const ZRPresetItemWithOptions& entry)
                                     { return entry.name == name; });

    if (found != filtered.end())
        listBox->selectRow ((int) std::distance (filtered.begin(), found), true, true);
    else
        listBox->deselectAllRows();
}

// The range test runs first, so a row of -1 or one past a shortened list gives false without
// touching the vector.
bool ZRPresetsList::rowShows (int row, const juce::String& name) const
{
    return juce::isPositiveAndBelow (row, (int) library.filteredPresets.size()) && library.filteredPresets[(size_t) row].name == name;
}

// Ends in one of three ways: the row is refreshed if it now shows another preset, the old name
// returns if the text is empty, or the library renames the preset. The editor is already closed
// when onTextChange runs, so the refresh can overwrite the typed text.
void ZRPresetsList::commitName (ZRPresetItem& item, int row)
{
    const auto newName = item.nameLabel->getText();
    const auto editedName = item.presetNameWhenEditing;

    // A rescan (an import's, say) moved another preset into the row while the
    // editor was open: the typed name was meant for a preset no longer here.
    if (!rowShows (row, editedName))
    {
        listBox->updateContent();
        return;
    }

    if (newName.isEmpty())
    {
        item.nameLabel->setText (editedName, juce::dontSendNotification);
        return;
    }

    // Comes last, as the library may refresh this row during the call; the check above makes sure
    // that row still shows the edited name.
    library.renamePreset (row, newName);
}

void ZRPresetsList::commitAuthor (ZRPresetItem& item, int row)
{
    const auto newAuthor = item.authorLabel->getText();
    const auto editedName = item.presetNameWhenEditing;

    if (!rowShows (row, editedName))
    {
        listBox->updateContent();
        return;
    }

    if (newAuthor.isEmpty())
    {
        // The old author is read from the entry, since only the preset's name was remembered when
        // the editor opened.
        item.authorLabel->setText (library.filteredPresets[(size_t) row].author, juce::dontSendNotification);
        return;
    }

    library.setPresetAuthor (row, newAuthor);
}

// Gives null for a row that has no component at the moment, such as one scrolled out of view.
ZRPresetItem* ZRPresetsList::getItemForRow (int row) const
{
    return dynamic_cast<ZRPresetItem*> (listBox->getComponentForRowNumber (row));
}

//==============================================================================
void ZRPresetsList::colourWasUpdated()
{
    auto& look = manager.getLookManager();
    // Full alpha is forced because this list and its rows are declared opaque and fill themselves
    // with this colour.
    backgroundColour = look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 0xff);
    mainColour = look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 0xff);

    popupLook.backgroundColour = backgroundColour;
    popupLook.mainColour = mainColour;

    listBox->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, mainColour);
    // Hands the new colours to the visible rows; others take them when they are next refreshed.
    listBox->updateContent();
    repaint();
}

void ZRPresetsList::presetsListWasChanged()
{
    listBox->updateContent();
}

void ZRPresetsList::loadedPresetChanged (juce::String name)
{
    // The list box must learn the new row count before it is asked to scroll to a row. The
    // selection is not changed here, and a preset the filter hides sends the list to the top.
    listBox->updateContent();

    const auto& items = library.filteredPresets;
    const auto found = std::find_if (items.begin(), items.end(), [&name] (const ZRPresetItemWithOptions& item)
                                     { return item.name == name; });

    if (found != items.end())
        listBox->scrollToEnsureRowIsOnscreen ((int) std::distance (items.begin(), found));
    else
        listBox->setVerticalPosition (0.0);
}

void ZRPresetsList::favoritePresetChanged()
{
    listBox->updateContent();
}

void ZRPresetsList::sortPresetsByTypeChanged (ZRSortPresetsByTypes)
{
    repaint();
}

// The text itself is not needed: the rows are read from filteredPresets, which has to hold the new
// result by the time this is called.
void ZRPresetsList::searchFilterTextChanged (juce::String)
{
    listBox->updateContent();
}
