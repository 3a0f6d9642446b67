/*
 * Looks up an embedded sound by index, in BinaryData or through a replacement function if one is
 * set.
 */
#include "ZRFactorySounds.h"

#include <BinaryData.h>

namespace ZRFactorySounds
{
const std::array<const char*, numSounds> soundsNames { "KALIMBA", "ACUSTIC GUITAR", "MARIMBA", "GLASS", "PIANO" };

const std::array<const char*, numSounds> resourceNames { "kalimba_C3_wav", "Acustic_Guitar_C3_wav", "Marimba_C3_wav",
                                                         "Glass_C3_wav", "Piano_C3_wav" };

namespace
{
std::function<Entry (int)>& replacement()
{
    // Built on first use, so it is ready however early a caller comes.
    static std::function<Entry (int)> lookup;
    return lookup;
}
} // namespace

Entry get (int index)
{
    // Checked first, so a replacement sees indices 0 to 4 only.
    if (! juce::isPositiveAndBelow (index, numSounds))
        return {};

    if (const auto& lookup = replacement())
        return lookup (index);

    Entry entry;
    entry.data = BinaryData::getNamedResource (resourceNames[(size_t) index], entry.size);

    if (entry.data == nullptr)
        entry.size = 0;

    return entry;
}

// Keeps the earlier lookup, so scopes nested on one thread unwind in reverse order.
ScopedReplacement::ScopedReplacement (std::function<Entry (int)> lookup)
    : previous (std::move (replacement()))
{
    replacement() = std::move (lookup);
}

ScopedReplacement::~ScopedReplacement()
{
    replacement() = std::move (previous);
}
} // namespace ZRFactorySounds
