/*
 * Turns a slot number into the matching callback on the model's listeners. The slots form one
 * unbroken row of numbers, and a constant table maps each to a small function that reads the
 * current value from the model and hands it to one listener. A compile-time check keeps the table
 * in step with the slot list, and deliver searches it and runs the function found for each
 * listener. A slot carries no value of its own, so listeners get what the model holds at delivery,
 * which may be newer than the change that raised the slot.
 */
#include "ZRModelNotifications.h"

#include "ZRLumenfoldModel.h"

namespace
{
using Model = ZRLumenfoldModel;
using Listener = ZRLumenfoldModel::Listener;

/** One line of the table: the slot, what it calls on one listener, and how many
    slots in a row it covers (one per bar for the per-bar callbacks, which are
    handed the bar as the distance from the first of them). */
struct Entry
{
    // For a per-bar family this is the slot of bar 0; the other bars follow directly after it.
    int slot;
    // A plain function pointer, so the table can be a compile-time constant. The lambdas that fill
    // it can therefore capture nothing, and model, listener and bar all come in as parameters. It
    // may be nullptr for a slot that has no callback here, and bar is 0 for an entry that covers a
    // single slot.
    void (*call) (const Model& model, Listener& listener, int bar);
    int count = 1;
};

// Taking the array by reference lets the compiler deduce its size, so a new line in the table
// needs no count kept elsewhere.
template <size_t size>
constexpr bool coversEverySlotInOrder (const Entry (&table)[size])
{
    // The slot the next entry has to start at, which is also the number of slots covered so far.
    int next = 0;

    for (const auto& entry : table)
    {
        // Catches a gap, a duplicate and a swapped pair alike. After entries for slots 0, 1 and 2
        // next is 3, so an entry for slot 4 or a second one for slot 2 fails. A count below 1
        // would cover nothing and let the following entry claim the same slot.
        if (entry.slot != next || entry.count < 1)
            return false;

        next += entry.count;
    }

    // The loop alone would accept a table that stops early, so the total must also reach the
    // number of slots. A slot added at the end of the list without a line here thus breaks the
    // build.
    return next == ZRModelNotifications::numSlots;
}
} // namespace

//==============================================================================
void ZRModelNotifications::deliver (ZRLumenfoldModel& model, int slot)
{
    using N = ZRModelNotifications;
    // The length of each per-bar run, taken from the same constant as the bars themselves, so the
    // bar handed to a callback stays below the number of bars.
    constexpr auto perBar = ZRGlobal::numTriggerBars;

    // Defined here, inside the model's friend, so that the two callbacks that
    // hand over a setter's argument can read it.
    // clang-format off
    static constexpr Entry table[] = {
        {N::noteCollectionChangedSlot, [] (const Model& m, Listener& l, int) { l.noteCollectionChanged (m.getNoteCollection()); }},
        {N::freeOffsetChangedSlot, [] (const Model& m, Listener& l, int) { l.freeOffsetChanged (m.getFreeOffset()); }},
        {N::scaleChangedSlot, [] (const Model& m, Listener& l, int) { l.scaleChanged (m.getScale()); }},
        {N::rootNoteChangedSlot, [] (const Model& m, Listener& l, int) { l.rootNoteChanged (m.getRootNote()); }},
        {N::playChangedSlot, [] (const Model& m, Listener& l, int) { l.playChanged (m.getPlay()); }},
        // The note engine delivers its own trigger notes, with their step and bar.
        {N::triggerNoteChangedSlot, nullptr},
        {N::numOfArpStepsChangedSlot, [] (const Model& m, Listener& l, int) { l.numOfArpStepsChanged (m.getNumOfArpSteps()); }},
        {N::notesDutarionChangedSlot, [] (const Model& m, Listener& l, int) { l.notesDutarionChanged (m.getNotesDurationInSeconds()); }},
        {N::minNoteChangedSlot, [] (const Model& m, Listener& l, int) { l.minNoteChanged (m.getMinNote()); }},
        {N::maxNoteChangedSlot, [] (const Model& m, Listener& l, int) { l.maxNoteChanged (m.getMaxNote()); }},
        {N::linkRangeNotesActiveChangedSlot, [] (const Model& m, Listener& l, int) { l.linkRangeNotesActiveChanged (m.getLinkRangeNotesActive()); }},
        {N::keyboardModeActiveChangedSlot, [] (const Model& m, Listener& l, int) { l.keyboardModeActiveChanged (m.keyboardModeActiveArgument.load()); }},
        {N::retriggerActiveChangedSlot, [] (const Model& m, Listener& l, int) { l.retriggerActiveChanged (m.getRetriggerActive()); }},
        {N::quantizedOffsetIndexChangedSlot, [] (const Model& m, Listener& l, int) { l.quantizedOffsetIndexChanged (m.getQuantizedOffsetIndex()); }},
        {N::loopLengthChangedSlot, [] (const Model& m, Listener& l, int) { l.loopLengthChanged (m.getLoopLength()); }},
        {N::arpSpeedChangedSlot, [] (const Model& m, Listener& l, int) { l.arpSpeedChanged (m.getTempoBpm()); }},
        {N::syncActiveChangedSlot, [] (const Model& m, Listener& l, int) { l.syncActiveChanged (m.syncActiveArgument.load()); }},
        {N::triggerBarActiveChangedSlot, [] (const Model&, Listener& l, int) { l.triggerBarActiveChanged(); }},
        {N::forceStepsPostionUIToCenterChangedSlot, [] (const Model&, Listener& l, int) { l.forceStepsPostionUIToCenterChanged(); }},
        {N::showNotesChangedSlot, [] (const Model& m, Listener& l, int) { l.showNotesChanged (m.getShowNotes()); }},
        {N::showLinesChangedSlot, [] (const Model& m, Listener& l, int) { l.showLinesChanged (m.getShowLines()); }},
        {N::probabilityChangedSlot, [] (const Model& m, Listener& l, int) { l.probabilityChanged (m.getProbability()); }},
        {N::speedOffsetChangedSlot, [] (const Model& m, Listener& l, int) { l.speedOffsetChanged (m.getSpeedOffset()); }},
        {N::globalOffsetChangedSlot, [] (const Model& m, Listener& l, int) { l.globalOffsetChanged (m.getGlobalOffset()); }},
        {N::linkPlayWithDAWChangedSlot, [] (const Model& m, Listener& l, int) { l.linkPlayWithDAWChanged (m.getLinkPlayWithDAW()); }},
        {N::minVelocityChangedSlot, [] (const Model& m, Listener& l, int) { l.minVelocityChanged (m.getMinVelocity()); }},
        {N::maxVelocityChangedSlot, [] (const Model& m, Listener& l, int) { l.maxVelocityChanged (m.getMaxVelocity()); }},
        {N::randomVelocityActiveChangedSlot, [] (const Model& m, Listener& l, int) { l.randomVelocityActiveChanged (m.getRandomVelocityActive()); }},
        {N::invertDirectionChangedSlot, [] (const Model& m, Listener& l, int) { l.invertDirectionChanged (m.getInvertDirection()); }},
        {N::notesWithTypeChangedSlot, [] (const Model& m, Listener& l, int) { l.notesWithTypeChanged (m.getNoteEditorSelectedType()); }},
        {N::noteEditorSelectedTypeChangedSlot, [] (const Model& m, Listener& l, int) { l.noteEditorSelectedTypeChanged (m.getNoteEditorSelectedType()); }},
        {N::stepsSelectedChangedSlot, [] (const Model&, Listener& l, int) { l.stepsSelectedChanged(); }},
        {N::useInputNotesChangedSlot, [] (const Model& m, Listener& l, int) { l.useInputNotesChanged (m.getUseInputNotes()); }},
        {N::evenOffsetChangedSlot, [] (const Model& m, Listener& l, int) { l.evenOffsetChanged (m.getEvenOffset()); }},
        {N::showScaleEditorChangedSlot, [] (const Model& m, Listener& l, int) { l.showScaleEditorChanged (m.getShowScaleEditor()); }},
        {N::useTempoInHzChangedSlot, [] (const Model&, Listener& l, int) { l.useTempoInHzChanged (false); }},
        {N::octaveOptionSelectedChangedSlot, [] (const Model& m, Listener& l, int) { l.octaveOptionSelectedChanged (m.getOctaveOptionSelected()); }},
        {N::showOrbitsChangedSlot, [] (const Model& m, Listener& l, int) { l.showOrbitsChanged (m.getShowOrbits()); }},
        {N::maintainControlVisibilityChangedSlot, [] (const Model& m, Listener& l, int) { l.maintainControlVisibilityChanged (m.getMaintainControlVisibility()); }},
        {N::triggerBarOctavesChangedSlot, [] (const Model&, Listener& l, int) { l.triggerBarOctavesChanged(); }},
        {N::toggleRandomOctaveModeChangedSlot, [] (const Model&, Listener& l, int) { l.toggleRandomOctaveModeChanged(); }},
        {N::quantizeActiveChangedSlot, [] (const Model& m, Listener& l, int) { l.quantizeActiveChanged (m.getQuantizeActive()); }},
        {N::gridSizeChangedSlot, [] (const Model& m, Listener& l, int) { l.gridSizeChanged (m.getGridSize()); }},
        {N::quantizeNoteDurationActivechangedSlot, [] (const Model& m, Listener& l, int) { l.quantizeNoteDurationActivechanged (m.getQuantizeNoteDurationActive()); }},
        {N::quantizedNoteDurationChangedSlot, [] (const Model& m, Listener& l, int) { l.quantizedNoteDurationChanged (m.getQuantizedNoteDuration()); }},
        {N::secondVoiceForBarActiveChangedSlot, [] (const Model& m, Listener& l, int bar) { l.secondVoiceForBarActiveChanged (bar, m.getSecondVoiceForBarActive (bar)); }, perBar},
        {N::secondVoiceForBarTransposeChangedSlot, [] (const Model& m, Listener& l, int bar) { l.secondVoiceForBarTransposeChanged (bar, m.getSecondVoiceForBarTranspose (bar)); }, perBar},
    };
    // clang-format on

    static_assert (coversEverySlotInOrder (table), "one line per slot, in slot order");

    // A linear search is enough for a table this short. Entries don't overlap, so at most one
    // matches, and a slot outside the table, such as a negative one, ends the loop without calling
    // anyone.
    for (const auto& entry : table)
    {
        // The range is half open: an entry at slot s with count 8 takes s to s + 7, and s + 8
        // belongs to the next entry.
        if (slot < entry.slot || slot >= entry.slot + entry.count)
            continue;

        // A slot without a callback still counts as found: it calls nobody and leaves through the
        // return below.
        if (entry.call != nullptr)
        {
            const auto call = entry.call;
            // The slot three past the first of a family gives bar 3, counted from 0, as the
            // model's per-bar getters expect.
            const auto bar = slot - entry.slot;
            // Read-only access makes the compiler reject a table line that would change the model
            // while reporting a change.
            const Model& reader = model;
            // The model is captured by reference, which holds because the listeners are called
            // before this statement ends. The getter runs anew for each listener, so a value
            // changed between two of them reaches the later one in its new state.
            model.listeners.call ([call, bar, &reader] (Listener& l)
                                  { call (reader, l, bar); });
        }

        return;
    }
}
