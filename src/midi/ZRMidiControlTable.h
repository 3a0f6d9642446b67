#pragma once

#include <JuceHeader.h>

#include "midi/ZRLearnedCommandLocks.h"

#include <bitset>
#include <map>
#include <unordered_set>
#include <vector>

class ZRManager;
class ZRMidiCommandQueue;

//==============================================================================
/**
    What a learned controller does to each of the 110 controls and commands it
    can be bound to: one row per identifier, each with the condition under which
    it acts and its effect, in the fixed order in which one controller drives
    several controls.

    The rows are data: a lookup walks them and asks the binding table for each
    identifier, and acting on a message runs the matching rows' effects. Neither
    allocates. Effects run on the caller's thread (the audio thread inside the
    block) through the owners' setters, which hand their notifications to the
    message thread through pending slots. Loading a random preset and pressing
    a pattern slot are only pushed onto a command queue for the message thread;
    undo and redo hand themselves over likewise.

    Each row names the locks its effect takes (ZRLearnedCommandLocks::Needs).
    They are tried before the effect runs and held until it ends, so the
    setters' own takes inside it never wait; a row whose locks are busy is not
    run, and the caller goes on from that row in a later block.
*/
class ZRMidiControlTable
{
public:
    /** The number of rows. */
    static constexpr int numRows = 110;

    using RowSet = std::bitset<numRows>;

    /** When a row acts, given the controller's value. */
    enum class Condition : juce::uint8
    {
        anyValue,
        at127,
        noteDurationNotQuantized,
        noteDurationQuantized,
        minNoteFits,
        maxNoteFits,
        standalone,
        standaloneAt127
    };

    /** What one row's effect gets to work with. */
    struct Hit
    {
        ZRManager& manager;
        ZRMidiCommandQueue& commands;

        /** The controller value, 0..127. */
        int value;

        /** value / 127. */
        double v;

        /** The row's bar or slot index, 0..7; 0 for rows of one control. */
        int index;
    };

    using Effect = void (*) (const Hit&);
    using Needs = ZRLearnedCommandLocks::Needs;

    struct Row
    {
        const juce::String* identifier;
        Condition condition;
        Effect effect;
        int index;

        /** The locks the effect takes, held around it. */
        Needs needs;
    };

    /** Builds the rows (allocates: message thread, before any block). */
    ZRMidiControlTable();

    /** The rows in dispatch order. */
    const std::vector<Row>& getRows() const noexcept { return rows; }

    /** Marks the rows whose identifier is bound to controller cc in bindings. Of
        the pattern slots only the first bound one is marked. Allocates nothing;
        the caller holds the bindings' lock. */
    void findRows (const std::map<juce::String, int>& bindings, int cc, RowSet& found) const noexcept;

    /** Whether some row acts for identifier. */
    bool hasRowFor (const juce::String& identifier) const;

    /** Runs, in row order from firstRow on, the effect of every marked row
        whose condition holds for value (0..127), each with its locks held.
        Stops at the first such row whose locks another thread holds and
        returns its number, to go on from there later; returns numRows when
        every row is done. Never waits for a lock. */
    int perform (const RowSet& found, int firstRow, int value, ZRManager& manager, ZRMidiCommandQueue& commands) const;

    /** Whether the row's condition holds for value. */
    static bool conditionHolds (Condition condition, int value, ZRManager& manager);

    /** False when the value alone keeps the row from acting (a button's row
        and any value but 127). */
    static bool valueMayAct (Condition condition, int value) noexcept;

private:
    std::vector<Row> rows;

    /** The rows' identifiers, for hasRowFor. */
    std::unordered_set<juce::String> identifiers;

    /** Where the eight pattern-slot rows begin: a message presses only the first
        slot bound to it. */
    int firstPatternRow = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiControlTable)
};
