#include "library/ZRLibraryStateLoad.h"

#include "engine/ZRStoredValues.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRLibraryManager.h"
#include "library/ZRPresetName.h"
#include "shared/ZRXmlReading.h"

static_assert (ZRLibraryManager::numPatterns == 8, "the prepared slots are the library's");

ZRLibraryStateLoad::~ZRLibraryStateLoad() = default;

ZRLibraryStateLoad ZRLibraryStateLoad::read (const juce::XmlElement& state, bool isPreset)
{
    ZRLibraryStateLoad prepared;
    prepared.isPreset = isPreset;

    const auto* library = ZRXmlReading::findChild (state, "LibraryManager");

    if (library == nullptr)
        return prepared;

    prepared.hasLibraryPart = true;

    // Copied here, before any lock: a store as the reader may take it is
    // several megabytes.
    if (const auto* stored = ZRXmlReading::findChild (*library, "patterns"))
        prepared.patterns = ZRKeptPatterns::keep (*stored);

    if (!isPreset)
    {
        // A state saved while no preset was current (a host's undo, an A/B
        // compare, its own presets) leaves none current: the slots it brings
        // are no preset's, and a store must not write them into the preset
        // that was current. A text no file name could hold names no preset.
        const auto& stored = library->getStringAttribute ("loadedPreset");
        prepared.presetName = ZRPresetName::fitsFileName (stored) ? stored : juce::String();

        // The key is one byte wide; a value this version does not know is kept
        // as it is and leaves the list unsorted, as the saving version meant.
        if (library->hasAttribute ("sortPresetsByType"))
            prepared.sortKey = (ZRSortPresetsByTypes) (juce::uint8) (ZRStoredValues::getWholeNumber (*library, "sortPresetsByType", 0) & 0xff);
    }

    for (size_t i = 0; i < prepared.slots.size(); ++i)
        prepared.slots[i] = {(juce::uint8) i, false};

    if (const auto* states = ZRXmlReading::findChild (*library, "patternsStates"))
    {
        const auto selected = ZRStoredValues::getWholeNumber (*states, "loadedPattern", -1);
        prepared.selectedSlot = (selected >= -1 && selected < numPatterns) ? selected : -1;

        for (const auto* p : states->getChildIterator())
        {
            if (!p->getTagName().equalsIgnoreCase ("P"))
                continue;

            // Eight slots exist; a slot number from a damaged or foreign file
            // must not reach past them.
            const auto slot = ZRStoredValues::getWholeNumber (*p, "index", 0);

            if (!juce::isPositiveAndBelow (slot, numPatterns))
                continue;

            prepared.slots[(size_t) slot] = {(juce::uint8) slot, ZRStoredValues::getSwitch (*p, "occupied", false)};
        }
    }

    return prepared;
}
