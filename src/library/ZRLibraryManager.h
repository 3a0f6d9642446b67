#pragma once

#include <JuceHeader.h>

#include <array>
#include <memory>

#include "engine/ZRListenerList.h"
#include "library/ZRPatternState.h"
#include "library/ZRSortPresetsByTypes.h"

class ZRManager;

//==============================================================================
/**
    The user's preset collection: where the presets live, which preset is the
    current one, the sort key, the eight pattern slots with their stored
    patterns, and the library's part of the saved state.

    The fields are read directly, on the message thread and without the lock.
    A state load writes the saved fields under the processor's callback lock
    instead of the library lock.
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

    /** Takes the preset folders from the per-user folder record; every slot
        starts unoccupied and the pattern store empty. */
    explicit ZRLibraryManager (ZRManager& owner);

    ~ZRLibraryManager();

    //==============================================================================
    /** The first file below folder, at any depth, whose name (extension
        included) equals fileName exactly; the empty path when there is none. */
    static juce::File findFileRecursively (const juce::File& folder, const juce::String& fileName);

    /** The file of the preset called name: the first match below the presets
        root, then, for a factory preset name, below the factory folder. */
    juce::File getPresetFile (const juce::String& name) const;

    /** Makes name the current preset when a preset file of that name exists,
        and tells the listeners; otherwise nothing changes. Undo and redo use it,
        so a step never brings back the name of a preset that was deleted. */
    void setCurrentPresetName (const juce::String& name);

    //==============================================================================
    /** One press on pattern slot n (0..7): empties it in delete mode, recalls
        it when occupied, stores the engine state in it otherwise. Then tells
        the listeners patternWasChanged. */
    void patternPressed (juce::uint8 slot);

    /** Arms or disarms the delete mode of the pattern slots. */
    void setDeletePatternActive (bool active);

    //==============================================================================
    /** Fills the library's element of a saved state ("LibraryManager"): in the
        full form the loaded preset's name and the sort key (only while a preset
        is loaded), in both forms the pattern slot states, and in the full form a
        copy of the pattern store as the last child. */
    void saveStateToXml (juce::XmlElement& libraryElement, bool isPreset) const;

    /** Applies the "LibraryManager" child of a saved state or preset, when
        there is one, and tells the listeners patternWasChanged then
        loadedPresetChanged. A slot number outside 0..7 is skipped, a selected
        slot outside -1..7 reads as none and a sort key outside 0..4 keeps the
        current one. The caller holds the processor's callback lock. */
    void loadStateFromXml (const juce::XmlElement& state, bool isPreset);

    //==============================================================================
    ZRManager& manager;

    /** The folder tree that holds every preset. */
    const juce::File presetsRoot;

    /** The installed factory presets, inside presetsRoot. */
    const juce::File factoryFolder;

    /** Display names of the built-in factory presets. */
    juce::StringArray factoryPresetNames;

    /** The preset list's sort key and direction. */
    ZRSortPresetsByTypes sortPresetsByType = byName;
    bool sortAscending = false;

    /** Name of the current preset; empty when there is none. */
    juce::String currentPresetName;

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLibraryManager)
};
