#include "library/ZRLibraryStateLoad.h"

#include "engine/ZRStoredValues.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRPresetName.h"
#include "shared/ZRXmlReading.h"

ZRLibraryStateLoad ZRLibraryStateLoad::read (const juce::XmlElement& state, bool isPreset, const juce::String& presetName)
{
    ZRLibraryStateLoad load;

    for (int i = 0; i < numSlots; ++i)
        load.slots[(size_t) i] = {(juce::uint8) i, false};

    const auto* library = ZRXmlReading::findChild (state, "LibraryManager");

    if (isPreset)
    {
        // A preset brings its own slots, none when its file holds none: the
        // slots of the preset before must never show, recall or be written
        // under its name.
        load.changesLibrary = true;
        load.store = std::make_unique<juce::XmlElement> ("patterns");

        // The preset becomes current together with its values, so a host
        // saving meanwhile never gives one preset's values another's name.
        if (presetName.isNotEmpty())
        {
            load.setsCurrentPreset = true;
            load.currentPreset = presetName;
        }
    }

    if (library == nullptr)
        return load;

    load.changesLibrary = true;

    if (!isPreset)
    {
        // A state saved while no preset was current (a host's undo, an A/B
        // compare, its own presets) leaves none current: the slots it brings
        // are no preset's. A text no file name could hold names no preset.
        const auto& stored = library->getStringAttribute ("loadedPreset");
        load.setsCurrentPreset = true;
        load.currentPreset = ZRPresetName::fitsFileName (stored) ? stored : juce::String();

        // The key is one byte wide; a value this version does not know is kept
        // as it is and leaves the list unsorted, as the saving version meant.
        if (library->hasAttribute ("sortPresetsByType"))
        {
            load.setsSortKey = true;
            load.sortKey = (ZRSortPresetsByTypes) (juce::uint8) (ZRStoredValues::getWholeNumber (*library, "sortPresetsByType", 0) & 0xff);
        }
    }

    // Only what writes back readable is kept (ZRKeptPatterns); a store as the
    // reader may take it is several megabytes, so this is done before any lock.
    if (const auto* stored = ZRXmlReading::findChild (*library, "patterns"))
        load.store = ZRKeptPatterns::keep (*stored);

    if (const auto* states = ZRXmlReading::findChild (*library, "patternsStates"))
    {
        const auto selected = ZRStoredValues::getWholeNumber (*states, "loadedPattern", -1);
        load.selected = (selected >= -1 && selected < numSlots) ? selected : -1;

        for (const auto* p : states->getChildIterator())
        {
            if (!p->getTagName().equalsIgnoreCase ("P"))
                continue;

            // Eight slots exist; a slot number from a damaged or foreign file
            // must not reach past them.
            const auto slot = ZRStoredValues::getWholeNumber (*p, "index", 0);

            if (!juce::isPositiveAndBelow (slot, numSlots))
                continue;

            load.slots[(size_t) slot] = {(juce::uint8) slot, ZRStoredValues::getSwitch (*p, "occupied", false)};
        }
    }

    // A preset saved without a pattern loaded selects none, whatever slot its
    // file names.
    if (isPreset && !ZRStoredValues::getSwitch (state, "isPatternLoaded", false))
        load.selected = -1;

    // A slot flagged occupied without a kept pattern (files saved before every
    // save kept the patterns, or a slot past the bounds) is empty: a press
    // then stores into it rather than recall nothing.
    if (load.store != nullptr)
        for (auto& slot : load.slots)
            slot.occupied = slot.occupied && holdsSlot (*load.store, slot.index);

    return load;
}

bool ZRLibraryStateLoad::holdsSlot (const juce::XmlElement& store, int slot)
{
    return ZRXmlReading::findChild (store, ZRKeptPatterns::slotTag (slot)) != nullptr;
}
