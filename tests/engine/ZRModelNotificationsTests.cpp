/*
 * Checks that a slot number handed to ZRModelNotifications::deliver leads to one particular
 * listener callback, carrying the value the model holds at that moment. setDistinctValues first
 * fills a model, a recording listener is then attached, and the one line of text it writes down is
 * compared with the entry slotCases has for that slot. The numbers in setDistinctValues and
 * slotCases belong together, so a change in one needs the same change in the other. A new slot
 * needs a recording override, a value in the model where it announces one, and a table entry at
 * the position of its slot number.
 */
#include <gtest/gtest.h>

#include "ModelTestHarness.h"
#include "engine/ZRModelNotifications.h"

#include <ostream>
#include <string>

using namespace lumenfold::test;
using Slots = ZRModelNotifications;

//==============================================================================
namespace
{
// Both the listener and the expected table build their text here, so a value is formatted the same
// way on both sides as long as it has the same type. That is why the table passes 0.5f for a float
// callback and 0.5 for a double one. For example, call ("scaleChanged", 3) gives "scaleChanged 3".
template <typename Value>
juce::String call (const char* name, Value value)
{
    return juce::String (name) + " " + juce::String (value);
}

// For callbacks that hand over no value: the text is the bare name, without a trailing space.
juce::String call (const char* name)
{
    return name;
}

/** Writes down every callback the model's listener interface has, with what it
    was handed, in the order they arrive. */
class EveryCallbackListener : public ZRLumenfoldModel::Listener
{
public:
    // Grows by one line per callback and is not cleared here, so a test that wants a fresh record
    // makes a new listener.
    juce::StringArray calls;

    void noteCollectionChanged (int v) override { calls.add (call ("noteCollectionChanged", v)); }
    void freeOffsetChanged (double v) override { calls.add (call ("freeOffsetChanged", v)); }
    void scaleChanged (int v) override { calls.add (call ("scaleChanged", v)); }
    void rootNoteChanged (int v) override { calls.add (call ("rootNoteChanged", v)); }
    // Flags and enums are cast to int throughout, so the table can name them as plain numbers such
    // as 0, 1 or 3.
    void playChanged (bool v) override { calls.add (call ("playChanged", (int) v)); }
    // Two values, step first and then bar, separated by a space.
    void triggerNoteChanged (int step, int bar) override { calls.add (call ("triggerNoteChanged", step) + " " + juce::String (bar)); }
    void numOfArpStepsChanged (int v) override { calls.add (call ("numOfArpStepsChanged", v)); }
    void notesDutarionChanged (float v) override { calls.add (call ("notesDutarionChanged", v)); }
    void minNoteChanged (int v) override { calls.add (call ("minNoteChanged", v)); }
    void maxNoteChanged (int v) override { calls.add (call ("maxNoteChanged", v)); }
    void linkRangeNotesActiveChanged (bool v) override { calls.add (call ("linkRangeNotesActiveChanged", (int) v)); }
    void keyboardModeActiveChanged (bool v) override { calls.add (call ("keyboardModeActiveChanged", (int) v)); }
    void retriggerActiveChanged (bool v) override { calls.add (call ("retriggerActiveChanged", (int) v)); }
    void quantizedOffsetIndexChanged (int v) override { calls.add (call ("quantizedOffsetIndexChanged", v)); }
    void loopLengthChanged (ZRLoopLength v) override { calls.add (call ("loopLengthChanged", (int) v)); }
    void arpSpeedChanged (double v) override { calls.add (call ("arpSpeedChanged", v)); }
    void syncActiveChanged (bool v) override { calls.add (call ("syncActiveChanged", (int) v)); }
    void triggerBarActiveChanged() override { calls.add (call ("triggerBarActiveChanged")); }
    void forceStepsPostionUIToCenterChanged() override { calls.add (call ("forceStepsPostionUIToCenterChanged")); }
    void showNotesChanged (bool v) override { calls.add (call ("showNotesChanged", (int) v)); }
    void showLinesChanged (bool v) override { calls.add (call ("showLinesChanged", (int) v)); }
    void probabilityChanged (int v) override { calls.add (call ("probabilityChanged", v)); }
    void speedOffsetChanged (float v) override { calls.add (call ("speedOffsetChanged", v)); }
    void globalOffsetChanged (double v) override { calls.add (call ("globalOffsetChanged", v)); }
    void linkPlayWithDAWChanged (bool v) override { calls.add (call ("linkPlayWithDAWChanged", (int) v)); }
    void minVelocityChanged (int v) override { calls.add (call ("minVelocityChanged", v)); }
    void maxVelocityChanged (int v) override { calls.add (call ("maxVelocityChanged", v)); }
    void randomVelocityActiveChanged (bool v) override { calls.add (call ("randomVelocityActiveChanged", (int) v)); }
    void invertDirectionChanged (bool v) override { calls.add (call ("invertDirectionChanged", (int) v)); }
    void notesWithTypeChanged (ZRNoteEditorType v) override { calls.add (call ("notesWithTypeChanged", (int) v)); }
    void noteEditorSelectedTypeChanged (ZRNoteEditorType v) override { calls.add (call ("noteEditorSelectedTypeChanged", (int) v)); }
    void stepsSelectedChanged() override { calls.add (call ("stepsSelectedChanged")); }
    void useInputNotesChanged (bool v) override { calls.add (call ("useInputNotesChanged", (int) v)); }
    void evenOffsetChanged (float v) override { calls.add (call ("evenOffsetChanged", v)); }
    void showScaleEditorChanged (bool v) override { calls.add (call ("showScaleEditorChanged", (int) v)); }
    void useTempoInHzChanged (bool v) override { calls.add (call ("useTempoInHzChanged", (int) v)); }
    void octaveOptionSelectedChanged (ZROctaveOptions v) override { calls.add (call ("octaveOptionSelectedChanged", (int) v)); }
    void showOrbitsChanged (bool v) override { calls.add (call ("showOrbitsChanged", (int) v)); }
    void maintainControlVisibilityChanged (bool v) override { calls.add (call ("maintainControlVisibilityChanged", (int) v)); }
    void triggerBarOctavesChanged() override { calls.add (call ("triggerBarOctavesChanged")); }
    void toggleRandomOctaveModeChanged() override { calls.add (call ("toggleRandomOctaveModeChanged")); }
    void quantizeActiveChanged (bool v) override { calls.add (call ("quantizeActiveChanged", (int) v)); }
    void gridSizeChanged (int v) override { calls.add (call ("gridSizeChanged", v)); }
    void quantizeNoteDurationActivechanged (bool v) override { calls.add (call ("quantizeNoteDurationActivechanged", (int) v)); }
    void quantizedNoteDurationChanged (double v) override { calls.add (call ("quantizedNoteDurationChanged", v)); }

    // The bar comes before the value: bar 1 switched on is written as
    // "secondVoiceForBarActiveChanged 1 1".
    void secondVoiceForBarActiveChanged (int bar, bool v) override
    {
        calls.add (call ("secondVoiceForBarActiveChanged", bar) + " " + juce::String ((int) v));
    }

    void secondVoiceForBarTransposeChanged (int bar, int v) override
    {
        calls.add (call ("secondVoiceForBarTransposeChanged", bar) + " " + juce::String (v));
    }
};

/** Gives every value a slot announces a value other than its start value (where
    the value can take one), so that a slot reading the wrong value is seen. */
void setDistinctValues (ZRLumenfoldModel& model)
{
    // Linking is off before the two range notes are set further down, and the table expects both
    // 40 and 90 to come back as they were given.
    model.setLinkRangeNotesActive (false, false);
    model.setNoteCollectionSelected (7, false);
    model.setFreeOffset (0.25, false);
    model.setScale (3, false);
    model.setRootNote (5, false);
    model.setNumOfSteps (21, false);
    model.setNotesDurationInSeconds (0.5f, false);
    model.setMinNote (40, false);
    model.setMaxNote (90, false);
    model.setKeyboardModeActive (true, false);
    model.setUseInputNotes (true, false);
    model.setRetriggerActive (false, false);
    model.setQuantizedOffsetIndex (7, false);
    model.setLoopLength ((ZRLoopLength) 3, false);
    model.setSyncActive (false, false);
    // The tempo is what arpSpeedChanged announces, so its row in the table expects 133.0.
    model.setTempoBpm (133.0, false);
    model.setShowNotes (true);
    model.setShowLines (false);
    model.setProbability (70, false);
    model.setSpeedOffset (0.5f, false);
    model.setGlobalOffset (0.5, false);
    model.setMinVelocity (20, false);
    model.setMaxVelocity (110, false);
    model.setRandomVelocityActive (false, false);
    model.setInvertDirection (true, false);
    // This one value serves two slots: notesWithTypeChanged and noteEditorSelectedTypeChanged are
    // both expected to announce 2.
    model.setNoteEditorSelectedType ((ZRNoteEditorType) 2);
    model.setEvenOffset (0.125f, false);
    model.setShowScaleEditor (true);
    model.setSelecteOctave ((ZROctaveOptions) 4, false);
    model.setShowOrbits (false);
    model.setMaintainControlVisibility (true);
    model.setQuantizeActive (true, false);
    model.setGridSize (32, false);
    model.setQuantizeNoteDurationActive (true, false);
    model.setQuantizedNoteDuration (8.0, false);

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        // Odd bars on, even bars off, so neighbouring bars differ and a slot that reads the bar
        // next to its own is seen.
        model.setSecondVoiceForBarActive (bar, bar % 2 == 1, false);
        // Gives each bar its own transposition: -5, -2, 1, 4 and so on. It is never 0, since 3 *
        // bar cannot equal 5, so a value left unset cannot pass for a set one.
        model.setSecondVoiceForBarTransposeSemitones (bar, 3 * bar - 5, false);
    }
}

struct SlotCase
{
    int slot;
    juce::String expected; // empty: the slot calls nobody

    // gtest finds this when it has to print a parameter; without it a failing case would be shown
    // as raw bytes instead of by its slot number.
    friend void PrintTo (const SlotCase& c, std::ostream* os) { *os << "slot " << c.slot; }
};

// One entry per slot, in slot order, because the first test below compares each entry's slot with
// its index. The expected values are those setDistinctValues leaves in the model. Play,
// linkPlayWithDAW and useTempoInHz are not set there, so their rows expect 0, the value of a new
// model. The row for triggerNoteChangedSlot stays empty: that callback takes a step and a bar, and
// delivering its slot is expected to call nobody.
std::vector<SlotCase> slotCases()
{
    std::vector<SlotCase> cases{
        {Slots::noteCollectionChangedSlot, call ("noteCollectionChanged", 7)},
        {Slots::freeOffsetChangedSlot, call ("freeOffsetChanged", 0.25)},
        {Slots::scaleChangedSlot, call ("scaleChanged", 3)},
        {Slots::rootNoteChangedSlot, call ("rootNoteChanged", 5)},
        {Slots::playChangedSlot, call ("playChanged", 0)},
        {Slots::triggerNoteChangedSlot, {}},
        {Slots::numOfArpStepsChangedSlot, call ("numOfArpStepsChanged", 21)},
        {Slots::notesDutarionChangedSlot, call ("notesDutarionChanged", 0.5f)},
        {Slots::minNoteChangedSlot, call ("minNoteChanged", 40)},
        {Slots::maxNoteChangedSlot, call ("maxNoteChanged", 90)},
        {Slots::linkRangeNotesActiveChangedSlot, call ("linkRangeNotesActiveChanged", 0)},
        {Slots::keyboardModeActiveChangedSlot, call ("keyboardModeActiveChanged", 1)},
        {Slots::retriggerActiveChangedSlot, call ("retriggerActiveChanged", 0)},
        {Slots::quantizedOffsetIndexChangedSlot, call ("quantizedOffsetIndexChanged", 7)},
        {Slots::loopLengthChangedSlot, call ("loopLengthChanged", 3)},
        {Slots::arpSpeedChangedSlot, call ("arpSpeedChanged", 133.0)},
        {Slots::syncActiveChangedSlot, call ("syncActiveChanged", 0)},
        {Slots::triggerBarActiveChangedSlot, call ("triggerBarActiveChanged")},
        {Slots::forceStepsPostionUIToCenterChangedSlot, call ("forceStepsPostionUIToCenterChanged")},
        {Slots::showNotesChangedSlot, call ("showNotesChanged", 1)},
        {Slots::showLinesChangedSlot, call ("showLinesChanged", 0)},
        {Slots::probabilityChangedSlot, call ("probabilityChanged", 70)},
        {Slots::speedOffsetChangedSlot, call ("speedOffsetChanged", 0.5f)},
        {Slots::globalOffsetChangedSlot, call ("globalOffsetChanged", 0.5)},
        {Slots::linkPlayWithDAWChangedSlot, call ("linkPlayWithDAWChanged", 0)},
        {Slots::minVelocityChangedSlot, call ("minVelocityChanged", 20)},
        {Slots::maxVelocityChangedSlot, call ("maxVelocityChanged", 110)},
        {Slots::randomVelocityActiveChangedSlot, call ("randomVelocityActiveChanged", 0)},
        {Slots::invertDirectionChangedSlot, call ("invertDirectionChanged", 1)},
        {Slots::notesWithTypeChangedSlot, call ("notesWithTypeChanged", 2)},
        {Slots::noteEditorSelectedTypeChangedSlot, call ("noteEditorSelectedTypeChanged", 2)},
        {Slots::stepsSelectedChangedSlot, call ("stepsSelectedChanged")},
        {Slots::useInputNotesChangedSlot, call ("useInputNotesChanged", 1)},
        {Slots::evenOffsetChangedSlot, call ("evenOffsetChanged", 0.125f)},
        {Slots::showScaleEditorChangedSlot, call ("showScaleEditorChanged", 1)},
        {Slots::useTempoInHzChangedSlot, call ("useTempoInHzChanged", 0)},
        {Slots::octaveOptionSelectedChangedSlot, call ("octaveOptionSelectedChanged", 4)},
        {Slots::showOrbitsChangedSlot, call ("showOrbitsChanged", 0)},
        {Slots::maintainControlVisibilityChangedSlot, call ("maintainControlVisibilityChanged", 1)},
        {Slots::triggerBarOctavesChangedSlot, call ("triggerBarOctavesChanged")},
        {Slots::toggleRandomOctaveModeChangedSlot, call ("toggleRandomOctaveModeChanged")},
        {Slots::quantizeActiveChangedSlot, call ("quantizeActiveChanged", 1)},
        {Slots::gridSizeChangedSlot, call ("gridSizeChanged", 32)},
        {Slots::quantizeNoteDurationActivechangedSlot, call ("quantizeNoteDurationActivechanged", 1)},
        {Slots::quantizedNoteDurationChangedSlot, call ("quantizedNoteDurationChanged", 8.0)},
    };

    // A per-bar callback has a run of consecutive slots, one for each bar, and the slot number
    // minus the start of the run is the bar. The 45 rows above take indices 0 to 44, so this run
    // has to start at 45, and the next one right after its last bar.
    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        cases.push_back ({Slots::secondVoiceForBarActiveChangedSlot + bar,
                          call ("secondVoiceForBarActiveChanged", bar) + " " + juce::String (bar % 2)});

    // Bar 1 expects "secondVoiceForBarTransposeChanged 1 -2", from 3 * 1 - 5.
    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        cases.push_back ({Slots::secondVoiceForBarTransposeChangedSlot + bar,
                          call ("secondVoiceForBarTransposeChanged", bar) + " " + juce::String (3 * bar - 5)});

    return cases;
}

class ModelNotificationSlotTest : public ::testing::TestWithParam<SlotCase>
{
};
} // namespace

//==============================================================================
TEST (ZRModelNotifications, TheCasesNameEverySlotOnceInSlotOrder)
{
    const auto cases = slotCases();
    // Fatal on purpose: a missing or extra row would shift what follows it, and the loop would
    // then report many mismatches for one cause. Together with the loop it shows that no slot is
    // left out or listed twice.
    ASSERT_EQ ((int) cases.size(), (int) Slots::numSlots);

    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ (cases[i].slot, (int) i);
}

TEST_P (ModelNotificationSlotTest, EachSlotCallsItsOwnCallbackOnceWithTheModelsValue)
{
    ModelHarness engine;
    // Has to come before the listener is added, so that callbacks made while the values are being
    // set are not recorded as if the slot had caused them.
    setDistinctValues (engine.model);

    EveryCallbackListener listener;
    engine.model.listeners.add (&listener);

    ZRModelNotifications::deliver (engine.model, GetParam().slot);

    // The model holds a plain pointer to a local object, so it is taken out again before the
    // checks and before the listener goes out of scope.
    engine.model.listeners.remove (&listener);

    // The recorded calls are joined into one text, so a second callback also fails the comparison:
    // it would read "scaleChanged 3, rootNoteChanged 5" instead of "scaleChanged 3". When nothing
    // is expected, the message lists what was called.
    if (GetParam().expected.isEmpty())
        EXPECT_TRUE (listener.calls.isEmpty()) << listener.calls.joinIntoString (", ");
    else
        EXPECT_EQ (listener.calls.joinIntoString (", "), GetParam().expected);
}

// gtest numbers the cases by position, and position equals slot number, so a failing case ending
// in /15 is the slot for arpSpeedChanged.
INSTANTIATE_TEST_SUITE_P (ZRModelNotifications, ModelNotificationSlotTest, ::testing::ValuesIn (slotCases()));

TEST (ZRModelNotifications, ANumberOutsideTheSlotsCallsNobody)
{
    ModelHarness engine;
    EveryCallbackListener listener;
    engine.model.listeners.add (&listener);

    // Covers the first number below the range, the first above it and one far above. The casts
    // give the list a single element type, which the loop needs to deduce it.
    for (const auto slot : {-1, (int) Slots::numSlots, (int) Slots::numSlots + 100})
        ZRModelNotifications::deliver (engine.model, slot);

    engine.model.listeners.remove (&listener);
    // An out-of-range slot has to be ignored altogether; the message names any callback that was
    // made anyway.
    EXPECT_TRUE (listener.calls.isEmpty()) << listener.calls.joinIntoString (", ");
}
