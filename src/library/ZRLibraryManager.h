#pragma once

#include <JuceHeader.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/ZRThreadPool.h"
#include "engine/ZRListenerList.h"
#include "library/ZRLockedString.h"
#include "library/ZRPatternState.h"
#include "library/ZRPresetItemWithOptions.h"
#include "library/ZRSortPresetsByTypes.h"

class ZRManager;

//==============================================================================
/**
    The user's preset collection: where the presets live, which preset is the
    current one, the sort key, the eight pattern slots with their stored
    patterns, and the library's part of the saved state.

    The lists and slot fields are read directly on the message thread without
    the lock; the current preset name is read through its own short lock, as a
    preset load on a worker thread replaces it.

    Lock order: the processor's callback lock, then the library lock, then the
    engine model's and the MIDI manager's locks (see ZRManager). Listeners run
    inside the library lock on the message thread, so nothing they reach may
    take the callback lock.
*/
class ZRLibraryManager
{
public:
    //==============================================================================
    /** Observer of the library. Callbacks always arrive on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void presetsListWasChanged() {}

        /** Receives the current preset name as it is when called. */
        virtual void loadedPresetChanged (juce::String) {}

        virtual void favoritePresetChanged() {}
        virtual void sortPresetsByTypeChanged (ZRSortPresetsByTypes) {}
        virtual void searchFilterTextChanged (juce::String) {}
        virtual void patternWasChanged() {}
        virtual void deletePatternActiveChanged (bool) {}
    };

    //==============================================================================
    /** The number of pattern slots of a preset. */
    static constexpr int numPatterns = 8;

    /** Takes the preset folders from the per-user folder record and creates
        them; a factory folder that did not exist receives the built-in factory
        presets (popup 16 when it cannot be made). Then scans the presets. */
    explicit ZRLibraryManager (ZRManager& owner);

    ~ZRLibraryManager();

    //==============================================================================
    /** The first file below folder, at any depth, whose name (extension
        included) equals fileName exactly; the empty path when there is none.
        A folder link that leads back up the tree is not followed again. */
    static juce::File findFileRecursively (const juce::File& folder, const juce::String& fileName);

    /** The file of the preset called name: the first match below the presets
        root, then, for a factory preset name, below the factory folder. */
    juce::File getPresetFile (const juce::String& name) const;

    /** One whole-number attribute of a preset file: of the root element, or,
        with a childTag, of the root's first child of that tag (any letter case).
        0 for a missing file, document or attribute. */
    int getPresetIntAttribute (const juce::String& presetName,
                               const juce::String& attributeName,
                               const juce::String& childTag);

    /** Makes name the current preset when a preset file of that name exists,
        and tells the listeners; otherwise nothing changes. Undo and redo call it
        under the callback lock, so it answers from the scanned list and checks
        that one file, without walking the folders. */
    void setCurrentPresetName (const juce::String& name);

    //==============================================================================
    /** Rescans the preset tree, sorts and filters the lists, then tells the
        listeners presetsListWasChanged. */
    void updatePresetList();

    /** Sorts allPresets by the sort key and direction. The caller holds the lock. */
    void sortPresetsList();

    /** Rebuilds filteredPresets from allPresets and the search text. The caller
        holds the lock. */
    void filterPresetsList();

    /** Chooses the sort key, or reverses the direction when it is the key in use. */
    void setSortPresetsByType (const ZRSortPresetsByTypes& key);

    /** Sets the search text and rescans. */
    void setSearchFilterText (const juce::String& text);

    //==============================================================================
    /** Writes the current state as the preset called name into the presets root
        and makes it the current preset. Empty and factory names are refused
        silently; a name that would not give a file directly in the presets
        root, or a failed write, shows popup 10 and leaves any old file as it
        was. Message thread. */
    bool savePreset (const juce::String& name, const juce::String& author);

    /** Replaces file with document in the stored text form; false leaves the
        old file as it was. */
    static bool saveXmlInFile (const juce::File& file, const juce::XmlElement& document);

    /** Queues the load of the preset called name on the worker pool. A load
        still queued for this library is dropped and a running one is waited
        for, so the last request wins. Message thread (it may wait for a load
        and it walks the folders). */
    void loadPresetWithName (const juce::String& name);

    /** A pool job that applies one preset file; its name is "LoadProjectJob". */
    class LoadProjectJob : public ZRThreadPool::OwnedJob
    {
    public:
        LoadProjectJob (ZRLibraryManager& library, const juce::File& file, std::function<void (bool)> finished);

        JobStatus runJob() override;

        ZRLibraryManager& owner;
        const juce::File presetFile;
        const std::function<void (bool)> onFinished;
    };

    //==============================================================================
    /** One press on pattern slot n (0..7): empties it in delete mode, recalls
        it when occupied, stores the engine state in it otherwise. Then tells
        the listeners patternWasChanged. */
    void patternPressed (juce::uint8 slot);

    /** Arms or disarms the delete mode of the pattern slots. */
    void setDeletePatternActive (bool active);

    /** Writes the slot states and the stored patterns into the current preset's
        file. The caller holds the lock. */
    void applyChangesToCurrentPresetFile();

    //==============================================================================
    /** Fills the library's element of a saved state ("LibraryManager"): in the
        full form the loaded preset's name and the sort key (only while a preset
        is loaded), in both forms the pattern slot states, and in the full form a
        copy of the pattern store as the last child. */
    void saveStateToXml (juce::XmlElement& libraryElement, bool isPreset) const;

    /** Applies the "LibraryManager" child of a saved state or preset, when
        there is one, and tells the listeners patternWasChanged then
        loadedPresetChanged. A slot number outside 0..7 is skipped, a selected
        slot outside -1..7 reads as none and a sort key keeps its low eight
        bits (a key above 4 leaves the list unsorted). The caller holds the processor's callback lock. */
    void loadStateFromXml (const juce::XmlElement& state, bool isPreset);

    //==============================================================================
    ZRManager& manager;

    /** The folder tree that holds every preset. */
    const juce::File presetsRoot;

    /** The installed factory presets, inside presetsRoot. */
    const juce::File factoryFolder;

    /** Display names of the built-in factory presets. */
    juce::StringArray factoryPresetNames;

    /** One entry per preset file of the last scan, in sort order. */
    std::vector<ZRPresetItemWithOptions> allPresets;

    /** The entries of allPresets whose name contains the search text. */
    std::vector<ZRPresetItemWithOptions> filteredPresets;

    /** The preset list's sort key and direction. */
    ZRSortPresetsByTypes sortPresetsByType = byName;
    bool sortAscending = false;

    /** Name of the current preset; empty when there is none. */
    ZRLockedString currentPresetName;

    /** The text the preset names are searched for (any letter case). */
    juce::String searchFilterText;

    /** The library lock. */
    juce::CriticalSection lock;

    /** Observers, not owned. */
    ZRListenerList<Listener> listeners;

    /** The pattern slot last stored or recalled, -1 for none. */
    int loadedPattern = -1;

    /** Pattern delete mode: a press empties the slot. */
    bool deletePatternActive = false;

    /** The eight pattern slots' states, in slot order. */
    std::array<ZRPatternState, numPatterns> patternsStates;

    /** The stored patterns, an element "patterns" holding one element per slot. */
    std::unique_ptr<juce::XmlElement> patterns;

private:
    /** Every slot i to {i, unoccupied} and no slot selected. */
    void resetPatternStates() noexcept;

    void installFactoryPresets();

    /** Appends "patternsStates": the selected slot and one "P" per slot. */
    void writePatternsStates (juce::XmlElement& libraryElement) const;
    void savePattern (int slot);
    void loadPattern (int slot);
    void removePattern (int slot);
    void finishLoad (const juce::String& name, bool success);
    static ZRPresetItemWithOptions readPresetItem (const juce::String& name, const juce::File& file);

    /** The first file of each preset name in the last scan's walk order: the
        file getPresetFile would find, without walking the folders again. */
    std::map<juce::String, juce::File> firstFileOfName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLibraryManager)
};
