#include "library/ZRLibraryManager.h"

#include "shared/ZRThreadActivity.h"

#include "core/ZRFileReader.h"
#include "core/ZRFileWriter.h"
#include "core/ZRManager.h"
#include "core/ZRPopupController.h"
#include "core/ZRStorage.h"
#include "shared/ZRUnicodeCase.h"
#include "shared/ZRXmlReading.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRStoredValues.h"
#include "library/ZRFactoryPresets.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRLibraryStateLoad.h"
#include "library/ZRPresetDocument.h"
#include "library/ZRPresetFolderLister.h"
#include "library/ZRPresetName.h"
#include "library/ZRPresetScanCache.h"

#include <BinaryData.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::String presetFileName (const juce::String& name)
{
    return name + "." + ZRGlobal::presetFileExtension;
}

/** Whether a file exists and may not be written: the access check, and for the
    superuser, who may write any file, a file without a single write bit. */
bool isReadOnlyFile (const juce::File& file)
{
    struct stat info {};

    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
           || ::access (file.getFullPathName().toRawUTF8(), W_OK) != 0;
}

// A link from a folder back to one of its parents would otherwise make every
// walk endless.
juce::RangedDirectoryIterator walkFiles (const juce::File& folder, const juce::String& pattern)
{
    return juce::RangedDirectoryIterator (folder, true, pattern, juce::File::findFiles,
                                          juce::File::FollowSymlinks::noCycles);
}
} // namespace

ZRLibraryManager::ZRLibraryManager (ZRManager& owner)
    : manager (owner)
    , presetsRoot (ZRStorage::getInstance().presetsRoot)
    , factoryFolder (ZRStorage::getInstance().factoryFolder)
    , patterns (std::make_unique<juce::XmlElement> ("patterns"))
{
    resetPatternStates();

    // A failure here is left to the preset operations that need the folder.
    if (!presetsRoot.isDirectory())
        presetsRoot.createDirectory();

    for (const auto& entry : ZRFactoryPresets::factoryPresets)
        factoryPresetNames.addIfNotAlreadyThere (ZRFactoryPresets::presetNameOf (entry.resourceName));

    // An existing factory folder is left as it is, whatever it holds: the user may
    // have removed presets from it on purpose. A new one receives the factory
    // presets; when it cannot be made, the user is told and nothing is installed.
    if (!factoryFolder.exists())
    {
        if (factoryFolder.createDirectory().failed())
            manager.getPopupController().addPopupMessage (ZRPopupType::failedInstallingFactoryPresets, {});
        else
            installFactoryPresets();
    }

    updatePresetList();
}

ZRLibraryManager::~ZRLibraryManager() = default;

void ZRLibraryManager::installFactoryPresets()
{
    for (const auto& entry : ZRFactoryPresets::factoryPresets)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (juce::String (entry.resourceName).replaceCharacter ('.', '_').toRawUTF8(), size);

        if (data == nullptr || size <= 0)
            continue;

        const auto target = factoryFolder.getChildFile (presetFileName (ZRFactoryPresets::presetNameOf (entry.resourceName)));

        // An empty folder left behind by failed writes is removed, so the next
        // start tries the whole installation again; deleteFile never removes a
        // folder that holds anything.
        if (!ZRFileWriter::writeBytes (target, data, (size_t) size) && factoryFolder.isDirectory())
            factoryFolder.deleteFile();
    }
}

//==============================================================================
juce::File ZRLibraryManager::findFileRecursively (const juce::File& folder, const juce::String& fileName)
{
    if (folder.getFullPathName().isEmpty() || !folder.isDirectory())
        return {};

    for (const auto& entry : walkFiles (folder, "*"))
        if (entry.getFile().getFileName() == fileName)
            return entry.getFile();

    return {};
}

juce::File ZRLibraryManager::getPresetFile (const juce::String& name) const
{
    const auto fileName = presetFileName (name);
    auto file = findFileRecursively (presetsRoot, fileName);

    if (file.existsAsFile())
        return file;

    // A name listed from a file name that is not UTF-8, which the framework's
    // walk never matches.
    if (ZRPresetFolderLister::mayNameLatin1File (name))
        if (const auto listed = ZRPresetFolderLister::findFirst (presetsRoot, name, "." + ZRGlobal::presetFileExtension);
            listed.existsAsFile())
            return listed;

    if (factoryPresetNames.contains (name))
        return findFileRecursively (factoryFolder, fileName);

    return file;
}

int ZRLibraryManager::getPresetIntAttribute (const juce::String& presetName,
                                             const juce::String& attributeName,
                                             const juce::String& childTag)
{
    const juce::ScopedLock sl (lock);

    const auto document = ZRFileReader::readXml (getPresetFile (presetName));

    if (document == nullptr)
        return 0;

    const auto* element = childTag.isEmpty() ? document.get() : ZRXmlReading::findChild (*document, childTag);
    return element != nullptr ? ZRStoredValues::getWholeNumber (*element, attributeName, 0) : 0;
}

void ZRLibraryManager::setCurrentPresetName (const juce::String& name)
{
    const juce::ScopedLock sl (lock);

    if (name.isEmpty())
        return;

    // Undo calls this while audio blocks wait, so no folder walk here: the file
    // the last scan found for the name, else the place a save writes it (or, for
    // a factory name, where the installation put it).
    auto exists = [] (const juce::File& f) { return f.existsAsFile(); };
    const auto found = firstFileOfName.find (name);

    if (!((found != firstFileOfName.end() && exists (found->second))
          || exists (presetsRoot.getChildFile (presetFileName (name)))
          || (factoryPresetNames.contains (name) && exists (factoryFolder.getChildFile (presetFileName (name))))))
        return;

    currentPresetName = name;
    listeners.call ([this] (Listener& l)
                    { l.loadedPresetChanged (currentPresetName.get()); });
}

//==============================================================================
ZRPresetItemWithOptions ZRLibraryManager::presetItemOf (const juce::String& name, const ZRPresetScanCache::Record& record)
{
    ZRPresetItemWithOptions item;
    item.name = name;
    item.author = record.author;
    item.favorite = record.favorite;

    const auto numScales = (int) ZRGlobal::musicalScales.size();

    // An index that names no scale comes from a damaged file: shown blank, and
    // the preset is listed all the same.
    if (record.scale == numScales)
        item.scaleName = "Custom";
    else if (const auto s = ZRGlobal::musicalScales.find (record.scale); s != ZRGlobal::musicalScales.end())
        item.scaleName = s->second.name;

    if (juce::isPositiveAndBelow (record.rootNote, ZRGlobal::rootNoteNames.size()))
        item.rootNoteName = ZRGlobal::rootNoteNames[record.rootNote];

    return item;
}

void ZRLibraryManager::updatePresetList()
{
    // The folder is walked and the changed files read before the list's lock is
    // taken: a preset load and an undo step wait for that lock while holding the
    // callback lock, so disk work under it would stall the audio. The scan has a
    // lock of its own, which nothing holding the callback lock ever takes.
    const juce::ScopedLock scanning (scanLock);

    // Names are taken from the directory entries' bytes: the framework's walk
    // drops files whose names are not UTF-8.
    std::vector<juce::File> files;
    std::vector<juce::String> names;
    std::vector<std::optional<ZRFileStamp>> stamps;

    if (presetsRoot.isDirectory())
    {
        for (auto& entry : ZRPresetFolderLister::list (presetsRoot, "." + ZRGlobal::presetFileExtension))
        {
            files.push_back (std::move (entry.file));
            names.push_back (std::move (entry.name));
            stamps.push_back (entry.stamped ? std::optional<ZRFileStamp> (entry.stamp) : std::nullopt);
        }
    }

    // Every search keystroke rescans: only files changed since the last scan
    // are read again, and the walk's own stamps tell which.
    const auto records = scanCache.scan (files, stamps);

    // Every entry of a name shows the file a search by that name meets first,
    // which is the first of that name in the same walk.
    std::map<juce::String, size_t> firstOfName;
    std::map<juce::String, juce::File> firstFiles;

    for (size_t i = 0; i < files.size(); ++i)
        if (firstOfName.emplace (names[i], i).second)
            firstFiles.emplace (names[i], files[i]);

    std::vector<ZRPresetItemWithOptions> presets;
    presets.reserve (files.size());

    for (size_t i = 0; i < files.size(); ++i)
    {
        // A damaged or foreign file would be listed as a preset that does
        // nothing when loaded; it is left in place, unread beyond its root.
        if (!records[i].readsAsPreset)
            continue;

        presets.push_back (presetItemOf (names[i], records[firstOfName[names[i]]]));
    }

    {
        const juce::ScopedLock sl (lock);

        allPresets = std::move (presets);
        firstFileOfName = std::move (firstFiles);

        sortPresetsList();
        filterPresetsList();
    }

    listeners.call ([] (Listener& l)
                    { l.presetsListWasChanged(); });
}

bool ZRLibraryManager::readsAsPreset (const juce::File& file)
{
    const auto root = ZRFileReader::readXmlRoot (file);
    return root != nullptr && root->getTagName().equalsIgnoreCase (ZRGlobal::presetXmlTag);
}

void ZRLibraryManager::sortPresetsList()
{
    const auto key = sortPresetsByType.load();
    const auto ascending = sortAscending.load();

    auto textOf = [key] (const ZRPresetItemWithOptions& item) -> const juce::String&
    {
        switch (key)
        {
            case byAuthor:   return item.author;
            case byRootNote: return item.rootNoteName;
            case byScale:    return item.scaleName;
            case byName:
            case byFavorite:
            default:         return item.name;
        }
    };

    std::sort (allPresets.begin(), allPresets.end(), [&] (const ZRPresetItemWithOptions& a, const ZRPresetItemWithOptions& b)
               {
                   switch (key)
                   {
                       case byName:
                       case byAuthor:
                       case byRootNote:
                       case byScale:
                       {
                           // By code point, letter case included.
                           const auto order = textOf (a).compare (textOf (b));
                           return ascending ? order < 0 : order > 0;
                       }
                       case byFavorite:
                           return ascending ? (!a.favorite && b.favorite) : (a.favorite && !b.favorite);
                       default:
                           return false;
                   } });
}

void ZRLibraryManager::filterPresetsList()
{
    filteredPresets.clear();

    // Letter case by Unicode: the C library's mapping, which the framework's
    // case-blind search uses, knows only ASCII in the plug-in's locale.
    for (const auto& item : allPresets)
        if (ZRUnicodeCase::containsIgnoringCase (item.name, searchFilterText))
            filteredPresets.push_back (item);
}

void ZRLibraryManager::setSortPresetsByType (const ZRSortPresetsByTypes& key)
{
    const juce::ScopedLock sl (lock);

    sortAscending = (key == sortPresetsByType.load()) ? ! sortAscending.load() : true;
    sortPresetsByType = key;

    sortPresetsList();
    filterPresetsList();

    listeners.call ([this] (Listener& l)
                    { l.sortPresetsByTypeChanged (sortPresetsByType.load()); });
    listeners.call ([] (Listener& l)
                    { l.presetsListWasChanged(); });
}

void ZRLibraryManager::setSearchFilterText (const juce::String& text)
{
    searchFilterText = text;
    updatePresetList();

    listeners.call ([this] (Listener& l)
                    { l.searchFilterTextChanged (searchFilterText); });
}

//==============================================================================
bool ZRLibraryManager::saveXmlInFile (const juce::File& file, const juce::XmlElement& document)
{
    // The checked writer replaces the file by renaming a new one over it, which
    // the folder allows even when the file itself is read-only; a preset the
    // user has made read-only is kept as it is.
    if (isReadOnlyFile (file))
        return false;

    // Written whole: a slot the user did not delete is never left out. A
    // document that would not read back is refused by the writer, and the
    // caller says so.
    return ZRFileWriter::writeXml (file, document, ZRFileWriter::storedXmlFormat());
}

bool ZRLibraryManager::savePreset (const juce::String& name, const juce::String& author)
{
    if (name.isEmpty() || factoryPresetNames.contains (name))
        return false;

    if (!ZRPresetName::fitsFileName (name))
    {
        manager.getPopupController().addPopupMessage (ZRPopupType::failedSavingPreset, name);
        return false;
    }

    // Whatever follows the last dot counts as an extension and is replaced.
    const auto target = presetsRoot.getChildFile (name).withFileExtension (ZRGlobal::presetFileExtension);

    // A name with a separator or a ".." would write outside the presets root,
    // where no scan lists it and another file may be overwritten.
    auto saved = target.getParentDirectory() == presetsRoot && target.getFileName() != "." + ZRGlobal::presetFileExtension;

    if (saved)
    {
        // Serialised with every other write of a preset file, and taken before
        // the library lock.
        const juce::ScopedLock diskWork (scanLock);

        // The document is made under the lock, so the slots and patterns it
        // holds agree with the pattern flag; the file is written after it is
        // released, since a preset load waits for this lock with the audio
        // stopped.
        std::unique_ptr<juce::XmlElement> document;

        {
            const juce::ScopedLock sl (lock);
            document = ZRPresetDocument::create (manager, name, author, loadedPattern >= 0);
        }

        saved = saveXmlInFile (target, *document);

        if (saved)
        {
            const juce::ScopedLock sl (lock);
            currentPresetName = name;
            patternsPresetName = name;
        }
    }

    if (!saved)
    {
        manager.getPopupController().addPopupMessage (ZRPopupType::failedSavingPreset, name);
        return false;
    }

    listeners.call ([this] (Listener& l)
                    { l.loadedPresetChanged (currentPresetName.get()); });
    updatePresetList();
    return true;
}

//==============================================================================
void ZRLibraryManager::loadStateFromXml (const juce::XmlElement& state, bool isPreset, const juce::String& presetName)
{
    applyState (ZRLibraryStateLoad::read (state, isPreset, presetName));
}

void ZRLibraryManager::applyState (ZRLibraryStateLoad&& prepared)
{
    if (!prepared.changesLibrary)
        return;

    {
        // The caller holds the callback lock, which comes before this one.
        const juce::ScopedLock sl (lock);

        if (prepared.setsCurrentPreset)
            currentPresetName = prepared.currentPreset;

        if (prepared.setsSortKey)
            sortPresetsByType = prepared.sortKey;

        patternsStates = prepared.slots;
        loadedPattern = prepared.selected;

        if (prepared.store != nullptr)
        {
            std::swap (patterns, prepared.store);
        }
        else if (patterns != nullptr)
        {
            // A state without a store keeps the one in memory; a slot it
            // flags that the store does not hold stays empty. The store in
            // memory holds at most one element per slot.
            for (auto& slot : patternsStates)
                slot.occupied = slot.occupied && ZRLibraryStateLoad::holdsSlot (*patterns, slot.index);
        }

        // The slots are now those of the preset made current with them: a
        // state's are the preset's it names, a preset's its own. A preset
        // applied without becoming current leaves them no preset's.
        patternsPresetName = prepared.setsCurrentPreset ? currentPresetName.get() : juce::String();
    }

    // The store replaced is freed with prepared, by the caller.
    listeners.call ([] (Listener& l)
                    { l.patternWasChanged(); });
    listeners.call ([this] (Listener& l)
                    { l.loadedPresetChanged (currentPresetName.get()); });
}

void ZRLibraryManager::saveStateToXml (juce::XmlElement& libraryElement, bool isPreset) const
{
    // A host may save the state on its own thread while a preset load on a
    // worker replaces the slots and the pattern store under the lock. Only
    // copies are made while it is held; the element is built after.
    juce::String presetName;
    auto slotsArePresets = false;
    std::array<ZRPatternState, numPatterns> slots;
    int selected = -1;
    std::unique_ptr<juce::XmlElement> storedPatterns;

    {
        const ZRThreadActivity::Scope copying (ZRThreadActivity::Kind::copyingForSave);
        const juce::ScopedLock sl (lock);
        presetName = currentPresetName.get();
        slotsArePresets = presetName == patternsPresetName;
        slots = patternsStates;
        selected = loadedPattern;

        if (patterns != nullptr)
        {
            if (!isPreset)
            {
                storedPatterns = std::make_unique<juce::XmlElement> (*patterns);
            }
            else
            {
                // A preset file holds the pattern of every occupied slot, so
                // the slots come back whole with the preset; a preset with no
                // slot occupied carries no store.
                for (const auto& slot : slots)
                {
                    if (!slot.occupied)
                        continue;

                    if (const auto* stored = ZRXmlReading::findChild (*patterns, ZRKeptPatterns::slotTag (slot.index)))
                    {
                        if (storedPatterns == nullptr)
                            storedPatterns = std::make_unique<juce::XmlElement> ("patterns");

                        storedPatterns->addChildElement (new juce::XmlElement (*stored));
                    }
                }
            }
        }
    }

    // A state names the current preset only when the slots it carries are
    // that preset's, so its restore never stores another preset's slots into
    // that preset's file (see patternsPresetName).
    if (!isPreset && presetName.isNotEmpty() && slotsArePresets)
    {
        libraryElement.setAttribute ("loadedPreset", presetName);
        libraryElement.setAttribute ("sortPresetsByType", (int) sortPresetsByType.load());
    }

    writePatternsStates (libraryElement, slots, selected);

    if (storedPatterns != nullptr)
        libraryElement.addChildElement (storedPatterns.release());
}

void ZRLibraryManager::resetPatternStates() noexcept
{
    loadedPattern = -1;

    for (size_t i = 0; i < patternsStates.size(); ++i)
        patternsStates[i] = {(juce::uint8) i, false};
}
