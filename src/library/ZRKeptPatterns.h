#pragma once

#include <JuceHeader.h>

#include "core/ZRXmlWriteCost.h"

#include <memory>

/**
    What a load keeps of a stored pattern store (the "patterns" element of a
    saved state or a preset file), which is written back into every state the
    host is given. A slot it leaves out is empty once loaded; the preset file
    keeps it as it is (see ZRPresetSlotsOfFile).

    Only what this program writes there is kept: the element of each slot,
    "pattern0" to "pattern7", the first of each tag in any letter case (the one
    a recall finds), and only while its written form costs no more than a slot
    of the largest state this program writes. The store's attributes and text,
    other elements and slot elements beyond those bounds are left out. Eight
    slots at the bounds, beside the largest state of everything else, still
    write back within what the reader accepts.
*/
class ZRKeptPatterns
{
public:
    /** The number of pattern slots. */
    static constexpr int numSlots = 8;

    /** The depth of a slot's element in a state or a preset file: the outer
        element, "LibraryManager", "patterns", the slot. */
    static constexpr int slotDepth = 4;

    /** The most one slot's element may cost, written at slotDepth. A slot of
        the largest engine state this program writes (every scale it keeps,
        each with the longest name it keeps, written all in references) costs
        145 KB, 4.7 million of reference work, 1,760 elements and 2,230
        attributes, so every slot of ours is kept. Eight slots at these bounds
        beside the largest state of everything else (190 KB, 156 million,
        1,900 elements, 2,700 attributes) come to 2.3 MB, 223 million, 34,700
        elements and 51,900 attributes: within every bound of the reader. */
    static constexpr ZRXmlWriteCost::Cost slotBound{256 * 1024, juce::int64 (8) << 20, 4096, 6144};

    /** The most distinct attribute names the kept slots may use together; a
        slot of ours uses about 150, all of them names of the engine's state. */
    static constexpr int maximumAttributeNames = 1024;

    /** The tag of slot n's element. */
    static juce::String slotTag (int slot);

    /** A new "patterns" element holding copies of what is kept of stored. */
    static std::unique_ptr<juce::XmlElement> keep (const juce::XmlElement& stored);

    /** Empties the pattern store of a saved state's "LibraryManager" and marks
        every slot empty and none selected, so the state reads back whole and
        agrees with itself. */
    static void leaveOutStore (juce::XmlElement& state);

private:
    ZRKeptPatterns() = delete;
};
