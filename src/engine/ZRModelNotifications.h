#pragma once

#include "ZRGlobal.h"

class ZRLumenfoldModel;

//==============================================================================
/**
    The model's notification slots and what each one calls on the model's
    listeners.

    A setter names its slot; the slot is delivered at once on the message thread
    or posted through the model's pending calls, which coalesce a slot raised
    again before its delivery. Delivery reads the model's values as they are
    then, so a posted call hands over the latest value.

    The slots are numbered in the order of the listener's callbacks; the
    second-voice callbacks take one slot per bar, so that a change of one bar
    never hides another bar's. Each slot has one line in the table of
    ZRModelNotifications.cpp, checked against this order when it compiles.
*/
class ZRModelNotifications
{
public:
    /** What a slot announces: callbacks in listener order, then one slot per bar
        for each of the two second-voice callbacks. */
    enum Slot : int
    {
        noteCollectionChangedSlot,
        freeOffsetChangedSlot,
        scaleChangedSlot,
        rootNoteChangedSlot,
        playChangedSlot,
        triggerNoteChangedSlot,
        numOfArpStepsChangedSlot,
        notesDutarionChangedSlot,
        minNoteChangedSlot,
        maxNoteChangedSlot,
        linkRangeNotesActiveChangedSlot,
        keyboardModeActiveChangedSlot,
        retriggerActiveChangedSlot,
        quantizedOffsetIndexChangedSlot,
        loopLengthChangedSlot,
        arpSpeedChangedSlot,
        syncActiveChangedSlot,
        triggerBarActiveChangedSlot,
        forceStepsPostionUIToCenterChangedSlot,
        showNotesChangedSlot,
        showLinesChangedSlot,
        probabilityChangedSlot,
        speedOffsetChangedSlot,
        globalOffsetChangedSlot,
        linkPlayWithDAWChangedSlot,
        minVelocityChangedSlot,
        maxVelocityChangedSlot,
        randomVelocityActiveChangedSlot,
        invertDirectionChangedSlot,
        notesWithTypeChangedSlot,
        noteEditorSelectedTypeChangedSlot,
        stepsSelectedChangedSlot,
        useInputNotesChangedSlot,
        evenOffsetChangedSlot,
        showScaleEditorChangedSlot,
        useTempoInHzChangedSlot,
        octaveOptionSelectedChangedSlot,
        showOrbitsChangedSlot,
        maintainControlVisibilityChangedSlot,
        triggerBarOctavesChangedSlot,
        toggleRandomOctaveModeChangedSlot,
        quantizeActiveChangedSlot,
        gridSizeChangedSlot,
        quantizeNoteDurationActivechangedSlot,
        quantizedNoteDurationChangedSlot,
        secondVoiceForBarActiveChangedSlot,                                                                    // one per bar
        secondVoiceForBarTransposeChangedSlot = secondVoiceForBarActiveChangedSlot + ZRGlobal::numTriggerBars, // one per bar
        numSlots = secondVoiceForBarTransposeChangedSlot + ZRGlobal::numTriggerBars
    };

    /** Runs the listeners of slot on the model's listeners; message thread only. A
        number outside 0..numSlots - 1, and the trigger-note slot (whose callback
        carries the note engine's own step and bar), call nobody. */
    static void deliver (ZRLumenfoldModel& model, int slot);

private:
    ZRModelNotifications() = delete;
};
