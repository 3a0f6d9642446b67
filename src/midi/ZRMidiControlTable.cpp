/*
 * Turns one controller message into changes of the controls bound to it. The constructor lays out
 * the rows once; findRows marks those bound to a controller number, and perform walks the marks in
 * order, filtering by value, trying each row's locks, checking its condition and calling its
 * effect. Nothing about a message is kept here, so after an early stop the caller passes the same
 * marks and value again with the returned row number. A row's position matters: it sets the order
 * of effects and tells the pattern rows from the rest.
 */
#include "midi/ZRMidiControlTable.h"

#include "core/ZRManager.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiCommandQueue.h"
#include "midi/ZRMidiRecorder.h"
#include "shared/ZRParametersIDs.h"
#include "sampler/ZRSampler.h"

#include <cmath>

namespace
{
using Hit = ZRMidiControlTable::Hit;
using Condition = ZRMidiControlTable::Condition;

// Truncates toward zero, so a range that starts at 0 or above reaches its top step only at
// controller value 127: with v * 80 + 2, value 126 gives 81.37 and thus 81, while 127 gives 82.
int whole (double x) noexcept
{
    return (int) std::trunc (x);
}

ZRLumenfoldModel& modelOf (const Hit& h)
{
    return h.manager.getModel();
}

// The model's generator is shared with the editor's random buttons on the
// message thread, so every draw holds the model lock (in the block, already
// held around the row).
int randomBelow (ZRLumenfoldModel& model, int bound)
{
    // The lock is re-entrant, so a row that already holds it draws without waiting. The result
    // runs from 0 to bound - 1, so bound must be above 0.
    const juce::ScopedLock sl (model.getLock());
    return model.getRandom().nextInt (bound);
}

double randomFraction (ZRLumenfoldModel& model)
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandom().nextDouble();
}

float randomFloat (ZRLumenfoldModel& model)
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandom().nextFloat();
}

int numScales() noexcept { return (int) ZRGlobal::musicalScales.size(); }

// Null when there is no sampler. The sampler effects use the result unchecked, which is why their
// rows need one of the two standalone conditions: conditionHolds tests the pointer before the
// effect runs.
ZRSampler* samplerOf (const Hit& h)
{
    return h.manager.getSampler();
}
} // namespace

//==============================================================================
ZRMidiControlTable::ZRMidiControlTable()
{
    namespace ids = ZRParametersIDs;
    using C = Condition;

    rows.reserve (numRows);

    // Most rows change the engine; the others say what they take instead.
    auto needs = Needs::engine;

    // A row keeps the identifier's address, not a copy, so the string passed in must outlive the
    // table; a temporary would leave the pointer dangling. The effect is a plain function pointer,
    // so its lambda can capture nothing and gets its bar or slot through Hit::index.
    const auto add = [this, &needs] (const juce::String& identifier, Condition condition, Effect effect, int index = 0)
    { rows.push_back ({&identifier, condition, effect, index, needs}); };

    // Adds a row that takes other locks than the engine's.
    const auto addTaking = [&] (Needs taken, const juce::String& identifier, Condition condition, Effect effect, int index = 0)
    {
        // Has to come before add, which copies needs into the row. Going back to engine afterwards
        // keeps the next plain add from inheriting these locks.
        needs = taken;
        add (identifier, condition, effect, index);
        needs = Needs::engine;
    };

    add (ids::numOfArpSteps, C::anyValue, [] (const Hit& h)
         { modelOf (h).setNumOfSteps (whole (h.v * 80.0 + 2.0), false); });
    // Scaling by the count less one makes 127 land on the last index: with ten collections, 127
    // gives 9 and 64 gives 4.54, so 4.
    add (ids::noteCollection, C::anyValue, [] (const Hit& h)
         { modelOf (h).setNoteCollectionSelected (whole (h.v * (ZRGlobal::numNoteCollections() - 1)), false); });
    add (ids::quantizedOffsetIndex, C::anyValue, [] (const Hit& h)
         { modelOf (h).setQuantizedOffsetIndex (whole (h.v * 23.0), false); });
    add (ids::freeOffset, C::anyValue, [] (const Hit& h)
         { modelOf (h).setFreeOffset (h.v, false); });
    add (ids::evenOffset, C::anyValue, [] (const Hit& h)
         { modelOf (h).setEvenOffset ((float) h.v, false); });
    add (ids::scale, C::anyValue, [] (const Hit& h)
         { modelOf (h).setScale (whole (h.v * (numScales() - 1)), false); });
    add (ids::rootNote, C::anyValue, [] (const Hit& h)
         { modelOf (h).setRootNote (whole (h.v * (ZRGlobal::numRootNotes() - 1)), false); });
    // This row and the next have opposite conditions, so a controller bound to both durations
    // moves just the one the current mode selects: 0.01 to 10 seconds here, whole steps 1 to 1024
    // there.
    add (ids::notesDutarion, C::noteDurationNotQuantized, [] (const Hit& h)
         { modelOf (h).setNotesDurationInSeconds ((float) (h.v * 9.99 + 0.01), false); });
    add (ids::quantizedNotesDuration, C::noteDurationQuantized, [] (const Hit& h)
         { modelOf (h).setQuantizedNoteDuration (whole (h.v * 1023.0 + 1.0), false); });
    // The note limits take the raw controller value. With one controller on both, this row runs
    // first and the maximum is tested against its result: from limits 36 and 60, value 50 raises
    // the minimum to 50 and then leaves the maximum alone, since 50 is not above 52.
    add (ids::minNote, C::minNoteFits, [] (const Hit& h)
         { modelOf (h).setMinNote (h.value, false); });
    add (ids::maxNote, C::maxNoteFits, [] (const Hit& h)
         { modelOf (h).setMaxNote (h.value, false); });
    // A switch row flips the current state instead of following the value, so a button sending 127
    // on press and 0 on release flips it once per press. Reading and setting happen under one hold
    // of the row's locks.
    add (ids::randomVelocityActive, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setRandomVelocityActive (! m.getRandomVelocityActive(), false); });
    add (ids::useInputNotes, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setUseInputNotes (! m.getUseInputNotes(), false); });
    add (ids::minVelocity, C::anyValue, [] (const Hit& h)
         { modelOf (h).setMinVelocity (h.value, false); });
    add (ids::maxVelocity, C::anyValue, [] (const Hit& h)
         { modelOf (h).setMaxVelocity (h.value, false); });
    add (ids::linkRangeNotesActive, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setLinkRangeNotesActive (! m.getLinkRangeNotesActive(), false); });

    // The standalone application never links play to a host: its switch counts
    // as off, and the model refuses the resulting request to switch it on.
    add (ids::linkPlayWithDaw, C::at127, [] (const Hit& h)
         {
             auto& m = modelOf (h);
             const auto linked = ! ZRManager::isStandalone() && m.getLinkPlayWithDAW();
             m.setLinkPlayWithDAW (! linked); });

    add (ids::invertDirection, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setInvertDirection (! m.getInvertDirection(), false); });
    add (ids::keyboardModeActive, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setKeyboardModeActive (! m.getKeyboardModeActive(), false); });
    add (ids::retriggerActive, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setRetriggerActive (! m.getRetriggerActive(), false); });
    // Gives 0 to 11, with 11 only at 127. The random loop length row draws below 12 and so covers
    // the same choices, each equally likely.
    add (ids::loopLength, C::anyValue, [] (const Hit& h)
         { modelOf (h).setLoopLength ((ZRLoopLength) whole (h.v * 11.0), false); });
    add (ids::tempoBpm, C::anyValue, [] (const Hit& h)
         { modelOf (h).setTempoBpm (h.v * 998.0 + 1.0, false); });
    // Every taker of the recorder's lock holds the callback lock first.
    addTaking (Needs::callback, ids::captureMidi, C::at127, [] (const Hit& h)
               { auto& r = h.manager.getMidiRecorder(); r.setArmedRecording (! r.isArmed(), false); });
    add (ids::probability, C::anyValue, [] (const Hit& h)
         { modelOf (h).setProbability (whole (h.v * 100.0), false); });
    // Maps 0 to 127 onto -1 to 1. The random row for this offset uses the same formula on a
    // fraction below 1, so it stays just short of 1.
    add (ids::speedOffset, C::anyValue, [] (const Hit& h)
         { modelOf (h).setSpeedOffset ((float) h.v * 2.0f - 1.0f, false); });
    add (ids::globalOffset, C::anyValue, [] (const Hit& h)
         { modelOf (h).setGlobalOffset (h.v, false); });
    add (ids::randomFreeOffset, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setFreeOffset (randomFraction (m), false); });
    add (ids::randomGlobalOffset, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setGlobalOffset (randomFraction (m), false); });
    add (ids::randomNoteCollection, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setNoteCollectionSelected (randomBelow (m, ZRGlobal::numNoteCollections()), false); });
    add (ids::randomQuantizedOffset, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setQuantizedOffsetIndex (randomBelow (m, 24), false); });
    add (ids::randomSpeedOffset, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setSpeedOffset ((float) (randomFraction (m) * 2.0 - 1.0), false); });
    add (ids::resetAll, C::at127, [] (const Hit& h)
         { modelOf (h).resetAll(); });
    addTaking (Needs::nothing, ids::undo, C::at127, [] (const Hit& h)
               { h.manager.getActionManager().undo(); });
    addTaking (Needs::nothing, ids::redo, C::at127, [] (const Hit& h)
               { h.manager.getActionManager().redo(); });
    addTaking (Needs::manager, ids::showPresetsPanel, C::at127, [] (const Hit& h)
               { h.manager.setShowLibraryPanel (!h.manager.showLibraryPanel.load()); });
    addTaking (Needs::manager, ids::showSavePresetPanel, C::at127, [] (const Hit& h)
               { h.manager.setShowSavePresetPanel (!h.manager.showSavePresetPanel.load()); });
    addTaking (Needs::manager, ids::showSamplePanel, C::at127, [] (const Hit& h)
               { h.manager.setShowSamplePanel (!h.manager.showSamplePanel.load()); });

    // The filtered list belongs to the message thread: whether it is empty is
    // decided there, when the command runs.
    addTaking (Needs::nothing, ids::randomPresetLoaded, C::at127, [] (const Hit& h)
               { h.commands.pushLoadRandomPreset(); });

    add (ids::randomEvenOffset, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setEvenOffset (randomFloat (m), false); });
    add (ids::randomScale, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setScale (randomBelow (m, numScales()), false); });
    add (ids::randomRootNote, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setRootNote (randomBelow (m, ZRGlobal::numRootNotes()), false); });
    // Draws 0 to 79 and adds the minimum of 2, giving 2 to 81 steps.
    add (ids::randomNumOfArpSteps, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setNumOfSteps (randomBelow (m, 80) + 2, false); });
    add (ids::randomNotesDutarion, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setNotesDurationInSeconds ((float) (randomFraction (m) * 9.99 + 0.01), false); });
    add (ids::random, C::at127, [] (const Hit& h)
         { modelOf (h).randomAll(); });
    add (ids::randomLoopLength, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setLoopLength ((ZRLoopLength) randomBelow (m, 12), false); });
    add (ids::randomNotesProbability, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setProbability (randomBelow (m, 100), false); });
    add (ids::quantizeNoteDurationActive, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setQuantizeNoteDurationActive (! m.getQuantizeNoteDurationActive(), false); });
    // Five choices in uneven bands because of the truncation: 0 to 31 gives 0, 32 to 63 gives 1,
    // 64 to 95 gives 2, 96 to 126 gives 3, and 127 alone gives 4.
    add (ids::octave, C::anyValue, [] (const Hit& h)
         { modelOf (h).setSelecteOctave ((ZROctaveOptions) whole (h.v * 4.0), false); });

    // Identifiers count bars from 1, while the model and Hit::index count from 0, hence bar - 1:
    // the row for bar 3 carries index 2.
    for (int bar = 1; bar <= ZRParametersIDs::numPerBarIdentifiers; ++bar)
        add (
            ZRParametersIDs::getTriggerBarIdentifier (bar), C::at127, [] (const Hit& h)
            {
                 auto& m = modelOf (h);
                 m.setTriggerBarActive ((unsigned char) h.index, ! m.getTriggerBarActive (h.index), false); },
            bar - 1);

    // Gives channels 1 to 16. Neighbouring values share a channel, such as 60 to 67 for channel 8,
    // and the setter returns early when the channel is unchanged, so moving the knob within such a
    // band does not ask the engine to silence its notes.
    for (int bar = 1; bar <= ZRParametersIDs::numPerBarIdentifiers; ++bar)
        add (
            ZRParametersIDs::getTriggerBarMidiChannelIdentifier (bar), C::anyValue, [] (const Hit& h)
            { h.manager.getMidiManager().setMidiChannelForTiggerBar (h.index, whole (h.v * 15.0 + 1.0)); },
            bar - 1);

    for (int bar = 1; bar <= ZRParametersIDs::numPerBarIdentifiers; ++bar)
        add (
            ZRParametersIDs::getTriggerBarToggleRandomOctaveIdentifier (bar), C::at127, [] (const Hit& h)
            {
                 auto& m = modelOf (h);
                 m.setToggleRandomOctaveModeActive (h.index, ! m.getTriggerRandomBarActive (h.index), false); },
            bar - 1);

    for (int bar = 1; bar <= ZRParametersIDs::numPerBarIdentifiers; ++bar)
        add (
            ZRParametersIDs::getTriggerBarOctaveIdentifier (bar), C::anyValue, [] (const Hit& h)
            { modelOf (h).setOctaveForTiggerBar (h.index, (ZROctaveOptions) whole (h.v * 4.0), false); },
            bar - 1);

    add (ids::quantizeActive, C::at127, [] (const Hit& h)
         { auto& m = modelOf (h); m.setQuantizeActive (! m.getQuantizeActive(), false); });
    add (ids::gridSize, C::anyValue, [] (const Hit& h)
         { modelOf (h).setGridSize (whole (h.v * 127.0 + 1.0), false); });
    add (ids::setNoteActive, C::at127, [] (const Hit& h)
         { modelOf (h).setStepsSelectedAction (stepsActivate); });
    add (ids::setNoteInactive, C::at127, [] (const Hit& h)
         { modelOf (h).setStepsSelectedAction (stepsDeactivate); });
    add (ids::toggleActiveNotes, C::at127, [] (const Hit& h)
         { modelOf (h).setStepsSelectedAction (stepsToggle); });
    add (ids::resetActiveNotes, C::at127, [] (const Hit& h)
         { modelOf (h).setStepsSelectedAction (stepsReset); });
    add (ids::selectOrUnSelectAllNotes, C::at127, [] (const Hit& h)
         { modelOf (h).setStepsSelectedAction (stepsSelectOrUnselectAll); });
    add (ids::randomActiveSelectedNotes, C::at127, [] (const Hit& h)
         { modelOf (h).setStepsSelectedAction (stepsRandom); });

    // A press may write the current preset's file: the message thread runs it.
    firstPatternRow = (int) rows.size();

    // These rows must follow one another directly from firstPatternRow, because findRows
    // recognises them by position alone. A row added in between would be taken for a pattern slot,
    // and the last slot would no longer be.
    for (int slot = 1; slot <= ZRParametersIDs::numPerBarIdentifiers; ++slot)
        addTaking (
            Needs::nothing, ZRParametersIDs::getPatternIdentifier (slot), C::at127, [] (const Hit& h)
            { h.commands.pushPatternPress (h.index); },
            slot - 1);

    // The preview sampler's rows, to the end of the table.
    needs = Needs::sampler;

    // The rows from here on use plain add. A call to addTaking among them would set needs back to
    // engine, and the rows after it would then be run under the wrong locks.
    add (ids::samplerAttack, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setAttack ((float) h.v, false); });
    add (ids::samplerDecay, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setDecay ((float) (h.v * 3.0), false); });
    add (ids::samplerSustain, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setSustain ((float) h.v, false); });
    add (ids::samplerRelease, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setRelease ((float) (h.v * 6.0), false); });
    // Runs linearly from -100 at 0 to 6 at 127.
    add (ids::samplerVolume, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setVolume ((float) (h.v * 106.0 - 100.0), false); });
    add (ids::samplerStartPosition, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setStartPosition ((float) h.v, false); });
    add (ids::samplerEndPosition, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setEndPosition ((float) h.v, false); });
    add (ids::samplerStartLoop, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setStartLoop ((float) h.v, false); });
    add (ids::samplerEndLoop, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setEndLoop ((float) h.v, false); });
    add (ids::samplerLoopActive, C::standaloneAt127, [] (const Hit& h)
         { auto* s = samplerOf (h); s->setLoopActive (! s->loopActive.load(), false); });
    // Covers -24 to 24. Truncation toward zero widens the middle: values 61 to 66 all give 0,
    // while 60 gives -1 and 67 gives 1.
    add (ids::samplerTranspose, C::standalone, [] (const Hit& h)
         { samplerOf (h)->setTranspose (whole (h.v * 48.0 - 24.0), false); });
    add (ids::samplerActive, C::standaloneAt127, [] (const Hit& h)
         { auto* s = samplerOf (h); s->setActive (! s->active.load()); });
    add (ids::samplerSolo, C::standaloneAt127, [] (const Hit& h)
         { auto* s = samplerOf (h); s->setSolo (! s->solo.load(), false); });
    add (ids::clearSampleFile, C::standaloneAt127, [] (const Hit& h)
         { samplerOf (h)->reset (true); });

    needs = Needs::engine;
    // The total is 48 single rows, 32 for the bars, 8 single rows, 8 pattern slots and 14 sampler
    // rows. RowSet has numRows bits and perform indexes rows up to numRows, so the constant must
    // change with any row added or removed.
    jassert ((int) rows.size() == numRows);

    // Filled last, from the finished rows, so hasRowFor cannot disagree with the table.
    for (const auto& row : rows)
        identifiers.insert (*row.identifier);
}

bool ZRMidiControlTable::hasRowFor (const juce::String& identifier) const
{
    return identifiers.count (identifier) != 0;
}

//==============================================================================
void ZRMidiControlTable::findRows (const std::map<juce::String, int>& bindings, int cc, RowSet& found) const noexcept
{
    // The caller may hand in a set used before; marks left from an earlier message would run rows
    // this controller is not bound to.
    found.reset();
    bool patternFound = false;

    // Goes through the rows rather than the bindings, so the first pattern slot found is the first
    // in table order, whatever order the map keeps.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        const auto isPattern = (int) i >= firstPatternRow && (int) i < firstPatternRow + ZRParametersIDs::numPerBarIdentifiers;

        // With slots 2 and 5 on the same controller, slot 2 is marked and slot 5 is skipped here,
        // so one message presses one pattern.
        if (isPattern && patternFound)
            continue;

        // The map leads from identifier to controller number, so several identifiers may share a
        // controller, and each of them marks its row. An identifier absent from the map is
        // unbound.
        if (const auto it = bindings.find (*row.identifier); it != bindings.end() && it->second == cc)
        {
            found.set (i);
            patternFound = patternFound || isPattern;
        }
    }
}

// Reads state that effects change, so perform calls it with the row's locks held and right before
// the effect; an answer obtained earlier could be out of date.
bool ZRMidiControlTable::conditionHolds (Condition condition, int value, ZRManager& manager)
{
    auto& model = manager.getModel();

    switch (condition)
    {
        case Condition::anyValue:
            return true;
        case Condition::at127:
            return value == 127;
        case Condition::noteDurationNotQuantized:
            return !model.getQuantizeNoteDurationActive();
        case Condition::noteDurationQuantized:
            return model.getQuantizeNoteDurationActive();
        case Condition::minNoteFits:
            // Keeps the minimum at least three below the maximum: with a maximum of 60, value 57
            // passes and 58 does not. Keyboard mode blocks the row at any value.
            return !model.getKeyboardModeActive() && value < model.getMaxNote() - 2;
        case Condition::maxNoteFits:
            // The same distance seen from above: with a minimum of 36, value 39 passes and 38 does
            // not. Keyboard mode plays no part here.
            return value > model.getMinNote() + 2;
        case Condition::standalone:
            return manager.getSampler() != nullptr;
        case Condition::standaloneAt127:
            return manager.getSampler() != nullptr && value == 127;
    }

    // Reached only by a value outside the enum. The switch has no default label, so a compiler
    // that checks enum switches can point out a condition added without a case.
    return false;
}

// A caller that gets back less than numRows passes that number as firstRow next time, with the
// same marks and value. Starting from 0 again would repeat effects already run, and a switch
// flipped twice ends where it began.
int ZRMidiControlTable::perform (const RowSet& found, int firstRow, int value, ZRManager& manager, ZRMidiCommandQueue& commands) const
{
    if (found.none())
        return numRows;

    // A negative firstRow counts as 0; numRows or more runs nothing and reports the message as
    // done.
    for (int i = juce::jmax (0, firstRow); i < numRows; ++i)
    {
        if (!found.test ((size_t) i))
            continue;

        const auto& row = rows[(size_t) i];

        // A button's row ignores other values whatever the engine is doing.
        if (!valueMayAct (row.condition, value))
            continue;

        // Lives for one pass of the loop, so a row's locks are released before the next row tries
        // its own.
        const ZRLearnedCommandLocks locks (row.needs, manager);

        // Returns this row and not the next, since its effect has not run. The marked rows behind
        // it wait too, which keeps the order.
        if (!locks.isLocked())
            return i;

        // Each row sees the state the rows before it left, as a knob bound to two
        // controls moves them one after the other.
        if (conditionHolds (row.condition, value, manager))
            row.effect ({manager, commands, value, (double) value / 127.0, row.index});
    }

    return numRows;
}

// Needs no lock, so perform can pass over a button's row without being held up by busy locks. True
// only means the row may act; conditionHolds still decides. A new condition that requires 127 must
// be added here as well.
bool ZRMidiControlTable::valueMayAct (Condition condition, int value) noexcept
{
    return value == 127 || (condition != Condition::at127 && condition != Condition::standaloneAt127);
}
