#pragma once

#include <JuceHeader.h>

#include <array>
#include <memory>

#include "library/ZRPatternState.h"
#include "library/ZRSortPresetsByTypes.h"

//==============================================================================
/**
    What the library takes from a saved state's or a preset's library part
    ("LibraryManager"), read, checked and copied before any lock is taken, so
    that applying it (ZRLibraryManager::applyState) only assigns values and
    exchanges the store while the audio waits.

    The slots are those of the element read, never another's: a preset's store
    replaces the one in memory, and is empty when the file holds none. A slot
    is occupied only when its flag says so and its pattern is kept
    (ZRKeptPatterns), so no slot is ever occupied with nothing in it, in
    memory or in a state given to the host. A preset without a library part
    brings empty slots; a saved state without one changes nothing, and one
    without a store keeps the store in memory (its flags are then checked
    against that store as it is applied).
*/
class ZRLibraryStateLoad
{
public:
    static constexpr int numSlots = 8;

    /** Reads the library's part of state, the root element a state or preset
        load receives. presetName is the preset a preset load makes current
        together with its values; empty for a state, and for a preset applied
        without becoming current. Any thread, no lock. */
    static ZRLibraryStateLoad read (const juce::XmlElement& state, bool isPreset, const juce::String& presetName = {});

    ZRLibraryStateLoad (ZRLibraryStateLoad&&) noexcept = default;
    ZRLibraryStateLoad& operator= (ZRLibraryStateLoad&&) noexcept = default;

    /** Whether the apply changes the library at all. */
    bool changesLibrary = false;

    /** Whether the current preset is replaced, and by which name (empty for
        none: a saved state that names no preset leaves none current). */
    bool setsCurrentPreset = false;
    juce::String currentPreset;

    /** The sort key, when the element brings one. */
    bool setsSortKey = false;
    ZRSortPresetsByTypes sortKey = byName;

    /** The slots and the selected slot, -1 for none. */
    std::array<ZRPatternState, numSlots> slots{};
    int selected = -1;

    /** The store that replaces the library's; null when the element brings
        none and the library's is kept (a saved state only). */
    std::unique_ptr<juce::XmlElement> store;

    /** Whether store holds an element for slot (any letter case). */
    static bool holdsSlot (const juce::XmlElement& store, int slot);

private:
    ZRLibraryStateLoad() = default;

    JUCE_DECLARE_NON_COPYABLE (ZRLibraryStateLoad)
};
