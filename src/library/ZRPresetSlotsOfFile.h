#pragma once

#include <JuceHeader.h>

#include <memory>

/**
    Changes one pattern slot in a preset file's library part ("LibraryManager")
    and leaves every other slot as the file holds it.

    The slots in memory need not be the file's: a host may have restored a
    state saved before other slots were stored into the preset. Writing them
    all would remove from the file slots the user never deleted, so a store or
    a delete changes its own slot only, and the selected slot.
*/
class ZRPresetSlotsOfFile
{
public:
    static constexpr int numSlots = 8;

    /** Sets slot's flag to occupied and its pattern to pattern (none removes
        it), and the selected slot to selected. The other slots keep the flag
        and the pattern a load reads from the file (the last flag given for a
        slot, the first element of its tag in any letter case). The library
        part then ends with one "patternsStates" holding eight "P" in slot
        order and one "patterns" holding the slots' elements in slot order;
        its other children keep their order. Linear in the part's size. */
    static void replaceSlot (juce::XmlElement& library,
                             int slot,
                             bool occupied,
                             std::unique_ptr<juce::XmlElement> pattern,
                             int selected);

private:
    ZRPresetSlotsOfFile() = delete;
};
