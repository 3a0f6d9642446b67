// The edits of single presets of ZRLibraryManager: rename, author, favourite
// mark, duplicate and removal.

#include "library/ZRLibraryManager.h"

#include "core/ZRFileReader.h"
#include "core/ZRManager.h"
#include "core/ZRPopupController.h"
#include "core/ZRTrash.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRStoredValues.h"
#include "library/ZRPresetName.h"

#include <algorithm>

namespace
{
juce::String presetFileName (const juce::String& name)
{
    return name + "." + ZRGlobal::presetFileExtension;
}

/** The document of a file, or null when it is missing, refused or not XML. */
std::unique_ptr<juce::XmlElement> readDocument (const juce::File& file)
{
    return ZRFileReader::readXml (file);
}

bool isPresetDocument (const juce::XmlElement& document)
{
    return document.getTagName().equalsIgnoreCase (ZRGlobal::presetXmlTag);
}

bool containsName (const std::vector<ZRPresetItemWithOptions>& items, const juce::String& name)
{
    return std::any_of (items.begin(), items.end(), [&] (const ZRPresetItemWithOptions& item)
                        { return item.name == name; });
}
} // namespace

//==============================================================================
void ZRLibraryManager::renamePreset (int row, const juce::String& newName)
{
    ScopedRescan rescan (*this);
    const juce::ScopedLock diskWork (scanLock);

    if (!juce::isPositiveAndBelow (row, (int) filteredPresets.size()))
        return;

    const auto oldName = filteredPresets[(size_t) row].name;
    const auto source = getPresetFile (oldName);

    // The name is used as a file name in the presets root, so it loses whatever
    // a file name may not hold, path separators included; the preset's name is
    // then that legal name, which always names its file.
    const auto legalName = juce::File::createLegalFileName (newName);
    const auto target = presetsRoot.getChildFile (presetFileName (legalName));

    // A move replaces what is at the target. Whether the target comes from the
    // stripped characters or from another instance that wrote it since the last
    // scan, a file that is not this preset's own is never replaced.
    const auto isOtherFile = [&source] (const juce::File& f)
    { return (f.exists() || f.isSymbolicLink()) && f != source; };

    const auto nameTaken = containsName (allPresets, newName);
    auto legalNameTaken = false;

    if (legalName != oldName)
        legalNameTaken = containsName (allPresets, legalName) || isOtherFile (findFileRecursively (presetsRoot, presetFileName (legalName)));

    const auto refuse = [this, &newName]
    {
        manager.getPopupController().addPopupMessage (ZRPopupType::failedSavingPreset, newName);
        listeners.call ([] (Listener& l)
                        { l.presetsListWasChanged(); });
    };

    // A name too long for a file would be written into the file and then fail
    // to move: it is refused before anything is written.
    if (!ZRPresetName::fitsFileName (legalName) || nameTaken || legalNameTaken || isOtherFile (target))
    {
        refuse();
        return;
    }

    auto document = readDocument (source);

    if (document == nullptr)
        return;

    document->setAttribute ("name", legalName);

    // The user is told whenever the new name did not take: a rewrite the reader
    // would refuse is never written, and a failed move leaves the file under its
    // old name with the new "name".
    if (!saveXmlInFile (source, *document) || !source.moveFileTo (target))
    {
        refuse();
        return;
    }

    auto renamedCurrent = false;

    {
        const juce::ScopedLock sl (lock);

        if (currentPresetName == oldName)
        {
            currentPresetName = legalName;
            renamedCurrent = true;
        }

        removePresetsWithName (oldName);
    }

    if (renamedCurrent)
        listeners.call ([this] (Listener& l)
                        { l.loadedPresetChanged (currentPresetName.get()); });

    rescan.request();
}

void ZRLibraryManager::setPresetAuthor (int row, const juce::String& author)
{
    ScopedRescan rescan (*this);
    const juce::ScopedLock diskWork (scanLock);

    if (!juce::isPositiveAndBelow (row, (int) filteredPresets.size()))
        return;

    const auto file = getPresetFile (filteredPresets[(size_t) row].name);
    auto document = readDocument (file);

    if (document == nullptr || !isPresetDocument (*document))
    {
        rescan.request();
        return;
    }

    document->setAttribute ("author", author);

    if (saveXmlInFile (file, *document))
        rescan.request();
}

void ZRLibraryManager::setPresetFavorite (const juce::String& name)
{
    {
        const juce::ScopedLock diskWork (scanLock);
        const auto file = getPresetFile (name);

        if (auto document = readDocument (file); document != nullptr && isPresetDocument (*document))
        {
            const auto favorite = !ZRStoredValues::getSwitch (*document, "favorite", false);
            document->setAttribute ("favorite", favorite ? 1 : 0);

            if (saveXmlInFile (file, *document))
            {
                const juce::ScopedLock sl (lock);

                const auto entry = std::find_if (allPresets.begin(), allPresets.end(), [&] (const ZRPresetItemWithOptions& item)
                                                 { return item.name == name; });

                if (entry != allPresets.end())
                    entry->favorite = favorite;

                sortPresetsList();
                filterPresetsList();
            }
            else
            {
                manager.getPopupController().addPopupMessage (ZRPopupType::failedSavingPreset, name);
            }
        }
    }

    listeners.call ([] (Listener& l)
                    { l.favoritePresetChanged(); });
}

void ZRLibraryManager::duplicatePreset (const juce::String& name)
{
    ScopedRescan rescan (*this);
    const juce::ScopedLock diskWork (scanLock);

    const auto source = getPresetFile (name);
    auto document = readDocument (source);

    if (document == nullptr)
        return;

    const auto copyName = name + " Copy";
    const auto target = presetsRoot.getChildFile (presetFileName (copyName));
    document->setAttribute ("name", copyName);

    // The copy it replaces may hold the user's later work: it goes to the trash,
    // and when it cannot go there it stays and nothing is written.
    if (target.existsAsFile() && !ZRTrash::moveToTrash (target))
        return;

    if (saveXmlInFile (target, *document))
        rescan.request();
}

//==============================================================================
void ZRLibraryManager::removePreset (const juce::String& name)
{
    const juce::ScopedLock sl (lock);

    manager.getPopupController().addPopupMessage (ZRPopupType::confirmMoveToTrash, name, [this, name] (int result)
                                                  { removePresetAnswered (name, result); });
}

void ZRLibraryManager::removePresetAnswered (const juce::String& name, int result)
{
    if (result != ZRPopupController::yesResult)
        return;

    ScopedRescan rescan (*this);
    const juce::ScopedLock diskWork (scanLock);

    // A file that vanished meanwhile counts as removed.
    const auto file = getPresetFile (name);

    if ((file.existsAsFile() || file.isSymbolicLink()) && !ZRTrash::moveToTrash (file))
        return;

    auto removedCurrent = false;

    {
        const juce::ScopedLock sl (lock);
        removePresetsWithName (name);

        if (currentPresetName == name)
        {
            currentPresetName = juce::String();
            removedCurrent = true;
        }
    }

    if (removedCurrent)
        listeners.call ([this] (Listener& l)
                        { l.loadedPresetChanged (currentPresetName.get()); });

    rescan.request();
}

void ZRLibraryManager::removePresetsWithName (const juce::String& name)
{
    allPresets.erase (std::remove_if (allPresets.begin(), allPresets.end(), [&] (const ZRPresetItemWithOptions& item)
                                      { return item.name == name; }),
                      allPresets.end());
}
