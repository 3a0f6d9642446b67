#pragma once

#include <JuceHeader.h>

#include "library/ZRPatternState.h"
#include "library/ZRSortPresetsByTypes.h"

#include <array>
#include <memory>
#include <optional>

class ZRLibraryManager;

//==============================================================================
/**
    The library's part of a saved state or a preset ("LibraryManager"), read,
    checked and copied with no lock held, on any thread: the current preset's
    name and the sort key (a state's only), the pattern slots' flags and the
    selected slot, and what a load keeps of the pattern store (see
    ZRKeptPatterns), which may be megabytes.

    ZRLibraryManager::applyState then only sets these values and exchanges the
    store, while every audio block waits: the store it replaces comes back in
    here, so that whoever holds this frees it once the callback lock is let go.
*/
class ZRLibraryStateLoad
{
public:
    /** Everything the library takes from state, the root element a state or
        preset load receives. */
    static ZRLibraryStateLoad read (const juce::XmlElement& state, bool isPreset);

    ZRLibraryStateLoad (ZRLibraryStateLoad&&) noexcept = default;
    ZRLibraryStateLoad& operator= (ZRLibraryStateLoad&&) noexcept = default;
    ~ZRLibraryStateLoad();

private:
    ZRLibraryStateLoad() = default;

    friend class ZRLibraryManager;

    static constexpr int numPatterns = 8;

    /** False when the state has no library part: the library is left as it is. */
    bool hasLibraryPart = false;
    bool isPreset = false;

    /** A state's current preset: empty when it names none (or no usable name). */
    juce::String presetName;

    /** A state's sort key, when it carries one. */
    std::optional<ZRSortPresetsByTypes> sortKey;

    /** Every slot's flags and the selected slot, as the load leaves them. */
    std::array<ZRPatternState, numPatterns> slots{};
    int selectedSlot = -1;

    /** What is kept of the state's pattern store, or null when it has none;
        after the apply, the store it replaced. */
    std::unique_ptr<juce::XmlElement> patterns;

    JUCE_DECLARE_NON_COPYABLE (ZRLibraryStateLoad)
};
