/*
 * Drives the main panel's widgets and checks that values reach the right model setter with the
 * right number of undo steps, and that model changes come back to the widgets without echo. Undo
 * steps are counted by reading the undo index before and after an action, so preparation has to
 * happen before the first reading. Two kinds of delivery matter: slider and combo changes are sent
 * synchronously, while button clicks and changes from another thread need the message queue to
 * run. The tests build their own rigs, so no state passes from one to the next.
 */
#include "editor/ZRMainPanel.h"

#include "MainPanelRig.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace lumenfold::test;
namespace IDs = ZRParametersIDs;

/** Clicks a button the way the framework does for a press and release. */
void clickButton (juce::Button& button)
{
    // triggerClick only posts a message, so the handler has not run when it returns. Draining the
    // queue delivers the click before the caller checks its effect.
    button.triggerClick();
    drainMessageQueue (5);
}

//==============================================================================
TEST (MainPanelRouting, ASliderDragIsOneUndoStepAndUndoReturnsToTheStart)
{
    MainPanelRig rig;
    rig.model.setNumOfSteps (10, false);
    auto& slider = rig.slider (IDs::numOfArpSteps);
    ASSERT_EQ (slider.getValue(), 10.0);

    const auto before = rig.undoIndex();
    // The drag callbacks are called on the panel directly, as no mouse is involved. They bracket
    // the ten value changes, and without the opening call the changes would record no step to
    // undo.
    rig.panel->sliderDragStarted (&slider);

    // Ten values from 11 to 20 are sent one by one and reach the model at once, yet they must
    // merge into a single step.
    for (int v = 11; v <= 20; ++v)
        slider.setValue (v, juce::sendNotificationSync);

    rig.panel->sliderDragEnded (&slider);

    EXPECT_EQ (rig.model.getNumOfArpSteps(), 20);
    EXPECT_EQ (stepsBetween (before, rig.undoIndex()), 1);

    rig.actions.undo();
    drainMessageQueue (5);
    // Undo has to return to 10, the value before the drag. Landing on 19 would mean the last
    // movement had been recorded alone.
    EXPECT_EQ (rig.model.getNumOfArpSteps(), 10);
    EXPECT_EQ (slider.getValue(), 10.0);
}

TEST (MainPanelRouting, EverySliderReachesItsSetterWithoutAStepOfItsOwn)
{
    MainPanelRig rig;
    // Sync is switched off first because a synced plugin drops tempo edits, and the tempo case
    // below needs its value to arrive.
    rig.model.setSyncActive (false, false);

    struct Case
    {
        const juce::String* id;
        double value;
        std::function<double (ZRLumenfoldModel&)> read;
    };

    // The getters return different number types, so the lambdas bring them to double for one
    // common comparison.
    const Case cases[] = {
        {&IDs::numOfArpSteps, 33.0, [] (ZRLumenfoldModel& m) { return (double) m.getNumOfArpSteps(); }},
        {&IDs::freeOffset, 0.25, [] (ZRLumenfoldModel& m) { return m.getFreeOffset(); }},
        {&IDs::globalOffset, 0.5, [] (ZRLumenfoldModel& m) { return m.getGlobalOffset(); }},
        {&IDs::evenOffset, 0.75, [] (ZRLumenfoldModel& m) { return (double) m.getEvenOffset(); }},
        {&IDs::tempoBpm, 97.5, [] (ZRLumenfoldModel& m) { return m.getTempoBpm(); }},
        {&IDs::notesDutarion, 2.5, [] (ZRLumenfoldModel& m) { return (double) m.getNotesDurationInSeconds(); }},
        {&IDs::quantizedNotesDuration, 64.0, [] (ZRLumenfoldModel& m) { return m.getQuantizedNoteDuration(); }},
        {&IDs::probability, 42.0, [] (ZRLumenfoldModel& m) { return (double) m.getProbability(); }},
        {&IDs::speedOffset, -0.5, [] (ZRLumenfoldModel& m) { return (double) m.getSpeedOffset(); }},
        {&IDs::gridSize, 12.0, [] (ZRLumenfoldModel& m) { return (double) m.getGridSize(); }},
    };

    for (const auto& c : cases)
    {
        const auto before = rig.undoIndex();
        // No drag surrounds this change, so the value must arrive while the undo index stays put.
        // Sliders leave the recording to the drag callbacks; a setter opening its own step would
        // split a drag into many.
        rig.slider (*c.id).setValue (c.value, juce::sendNotificationSync);
        EXPECT_NEAR (c.read (rig.model), c.value, 1.0e-6) << *c.id;
        EXPECT_EQ (rig.undoIndex(), before) << *c.id;
    }
}

TEST (MainPanelRouting, SliderWidgetArrowsChangeTheModelWithNoUndoStep)
{
    MainPanelRig rig;
    rig.model.setProbability (50, false);
    const auto before = rig.undoIndex();

    clickButton (rig.button (IDs::incrementProbability));
    // The wait ends when the model shows the value, so the test does not depend on the click's
    // effect arriving within the short drain in clickButton.
    EXPECT_TRUE (drainMessageQueueUntil ([&] { return rig.model.getProbability() == 51; }));
    clickButton (rig.button (IDs::decrementProbability));
    clickButton (rig.button (IDs::decrementProbability));
    // Two clicks down from 51 pass 50 and end at 49, which shows that both were counted.
    EXPECT_TRUE (drainMessageQueueUntil ([&] { return rig.model.getProbability() == 49; }));

    EXPECT_EQ (rig.undoIndex(), before);
}

TEST (MainPanelRouting, EachComboChoiceIsOneUndoStep)
{
    MainPanelRig rig;

    struct Case
    {
        const juce::String* id;
        // Item ids start at 1 because the framework uses 0 for no selection, while the model
        // counts from 0. Id 20 therefore has to arrive as quantized offset index 19.
        int itemId;
        std::function<int (ZRLumenfoldModel&)> read;
    };

    const Case cases[] = {
        {&IDs::loopLength, 3, [] (ZRLumenfoldModel& m) { return (int) m.getLoopLength(); }},
        {&IDs::noteCollection, 8, [] (ZRLumenfoldModel& m) { return m.getNoteCollection(); }},
        {&IDs::scale, 5, [] (ZRLumenfoldModel& m) { return m.getScale(); }},
        {&IDs::rootNote, 10, [] (ZRLumenfoldModel& m) { return m.getRootNote(); }},
        {&IDs::quantizedOffsetIndex, 20, [] (ZRLumenfoldModel& m) { return m.getQuantizedOffsetIndex(); }},
    };

    for (const auto& c : cases)
    {
        const auto before = rig.undoIndex();
        rig.combo (*c.id).setSelectedId (c.itemId, juce::sendNotificationSync);
        EXPECT_EQ (c.read (rig.model), c.itemId - 1) << *c.id;
        // A combo choice is complete in itself, with no drag around it, so its handler has to open
        // and close the step on its own.
        EXPECT_EQ (stepsBetween (before, rig.undoIndex()), 1) << *c.id;
    }
}

//==============================================================================
struct ButtonCase
{
    const char* what;
    // The button is looked up through a function because the rig it belongs to does not exist
    // until the test loop builds it.
    std::function<juce::Button& (MainPanelRig&)> button;
    // Passing nullptr for this or for check leaves the function empty. Calling an empty one would
    // throw, so the loop tests both before use.
    std::function<void (ZRLumenfoldModel&)> setUp;
    std::function<bool (MainPanelRig&)> check;
    // The look bar and the pin expect 0 because they leave no trace in the undo history; the other
    // rows expect 1.
    int undoSteps;
};

// The widget must own an icon, since the pointer is followed without a check.
juce::Button& iconOf (MainPanelRig& rig, const juce::String& sliderId) { return *rig.sliderWidget (sliderId).icon; }

// Random rows mostly have no check, as a draw may land on the old value; their undo step is the
// evidence. The note count must fall in 2 to 81, since n - 2 has to lie in 0 to 79. For lists the
// arrows follow the order on screen, so up lowers the index (5 to 4) and down raises it (5 to 6).
// The quantized offset runs the same way but wraps at 0 and 23, while the loop length stops at its
// ends and still records a step there.
const ButtonCase buttonCases[] = {
    {"random note count", [] (MainPanelRig& r) -> juce::Button& { return iconOf (r, IDs::numOfArpSteps); },
     [] (ZRLumenfoldModel& m) { m.setNumOfSteps (82, false); },
     [] (MainPanelRig& r) { return juce::isPositiveAndBelow (r.model.getNumOfArpSteps() - 2, 80); }, 1},
    {"input notes", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::useInputNotes); }, nullptr,
     [] (MainPanelRig& r) { return r.model.getUseInputNotes(); }, 1},
    {"random quantized offset", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::randomQuantizedOffset); }, nullptr, nullptr, 1},
    {"random even offset", [] (MainPanelRig& r) -> juce::Button& { return iconOf (r, IDs::evenOffset); }, nullptr, nullptr, 1},
    {"quantized offset down wraps 23 to 0", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::decrementQuantizedOffset); },
     [] (ZRLumenfoldModel& m) { m.setQuantizedOffsetIndex (23, false); },
     [] (MainPanelRig& r) { return r.model.getQuantizedOffsetIndex() == 0; }, 1},
    {"quantized offset up wraps 0 to 23", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::incrementQuantizedOffset); },
     [] (ZRLumenfoldModel& m) { m.setQuantizedOffsetIndex (0, false); },
     [] (MainPanelRig& r) { return r.model.getQuantizedOffsetIndex() == 23; }, 1},
    {"random free offset", [] (MainPanelRig& r) -> juce::Button& { return iconOf (r, IDs::freeOffset); }, nullptr, nullptr, 1},
    {"random seconds duration", [] (MainPanelRig& r) -> juce::Button& { return iconOf (r, IDs::notesDutarion); }, nullptr, nullptr, 1},
    {"random loop length", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::randomLoopLength); }, nullptr, nullptr, 1},
    {"loop length down stops at 128", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::decrementLoopLength); },
     [] (ZRLumenfoldModel& m) { m.setLoopLength (loopLength128, false); },
     [] (MainPanelRig& r) { return r.model.getLoopLength() == loopLength128; }, 1},
    {"loop length up stops at 1/16", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::incrementLoopLength); },
     [] (ZRLumenfoldModel& m) { m.setLoopLength (loopLength1_16, false); },
     [] (MainPanelRig& r) { return r.model.getLoopLength() == loopLength1_16; }, 1},
    {"loop length down", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::decrementLoopLength); },
     [] (ZRLumenfoldModel& m) { m.setLoopLength (loopLength4, false); },
     [] (MainPanelRig& r) { return r.model.getLoopLength() == loopLength8; }, 1},
    {"random probability", [] (MainPanelRig& r) -> juce::Button& { return iconOf (r, IDs::probability); }, nullptr, nullptr, 1},
    {"random speed offset", [] (MainPanelRig& r) -> juce::Button& { return iconOf (r, IDs::speedOffset); }, nullptr, nullptr, 1},
    {"collection up goes to the previous", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::incrementNoteCollection); },
     [] (ZRLumenfoldModel& m) { m.setNoteCollectionSelected (5, false); },
     [] (MainPanelRig& r) { return r.model.getNoteCollection() == 4; }, 1},
    {"collection down goes to the next", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::decrementNoteCollection); },
     [] (ZRLumenfoldModel& m) { m.setNoteCollectionSelected (5, false); },
     [] (MainPanelRig& r) { return r.model.getNoteCollection() == 6; }, 1},
    {"random collection", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::randomNoteCollection); }, nullptr, nullptr, 1},
    {"random root", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::randomRootNote); }, nullptr, nullptr, 1},
    {"root up goes to the previous", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::incrementRootNote); },
     [] (ZRLumenfoldModel& m) { m.setRootNote (3, false); },
     [] (MainPanelRig& r) { return r.model.getRootNote() == 2; }, 1},
    {"root down goes to the next", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::decrementRootNote); },
     [] (ZRLumenfoldModel& m) { m.setRootNote (3, false); },
     [] (MainPanelRig& r) { return r.model.getRootNote() == 4; }, 1},
    {"random scale", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::randomScale); }, nullptr, nullptr, 1},
    {"scale up goes to the previous", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::incrementScale); },
     [] (ZRLumenfoldModel& m) { m.setScale (6, false); },
     [] (MainPanelRig& r) { return r.model.getScale() == 5; }, 1},
    {"scale down goes to the next", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::decrementScale); },
     [] (ZRLumenfoldModel& m) { m.setScale (6, false); },
     [] (MainPanelRig& r) { return r.model.getScale() == 7; }, 1},
    {"random global offset", [] (MainPanelRig& r) -> juce::Button& { return iconOf (r, IDs::globalOffset); }, nullptr, nullptr, 1},
    {"random all", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::random); }, nullptr, nullptr, 1},
    {"scale editor", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::showScaleEditor); }, nullptr,
     [] (MainPanelRig& r) { return r.model.getShowScaleEditor(); }, 1},
    {"look bar", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::showColoursEditor); }, nullptr,
     [] (MainPanelRig& r) { return r.engine.manager.showLookBar.load(); }, 0},
    {"pin", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::maintainControlVisibility); }, nullptr,
     [] (MainPanelRig& r) { return r.model.getMaintainControlVisibility(); }, 0},
    {"grid", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::quantizeActive); }, nullptr,
     [] (MainPanelRig& r) { return r.model.getQuantizeActive(); }, 1},
    {"Q", [] (MainPanelRig& r) -> juce::Button& { return r.button (IDs::quantizeNoteDurationActive); }, nullptr,
     [] (MainPanelRig& r) { return r.model.getQuantizeNoteDurationActive(); }, 1},
    {"random quantized duration", [] (MainPanelRig& r) -> juce::Button& { return iconOf (r, IDs::quantizedNotesDuration); }, nullptr, nullptr, 1},
};

TEST (MainPanelRouting, EachButtonReachesItsCallWithItsUndoSteps)
{
    for (const auto& c : buttonCases)
    {
        // A fresh rig per row keeps one button's effect, and its undo history, out of the next
        // row.
        MainPanelRig rig;

        if (c.setUp)
            c.setUp (rig.model);

        // The index is read after setUp, so whatever the preparation records is not counted as the
        // button's work.
        const auto before = rig.undoIndex();
        clickButton (c.button (rig));

        EXPECT_EQ (stepsBetween (before, rig.undoIndex()), c.undoSteps) << c.what;

        if (c.check)
        {
            EXPECT_TRUE (c.check (rig)) << c.what;
        }
    }
}

TEST (MainPanelRouting, TheRandomNoteCountIsNeverTheFullEightyTwo)
{
    // The dice draws from the model's generator. From this seed, the first
    // forty draws hold one in the top eighty-first of the range and one in the
    // bottom eighty-first, so a bound one too large shows 82, one too small
    // never reaches 81, and a wrong offset misses 2.
    constexpr juce::int64 seed = 1003;
    constexpr int draws = 40;

    juce::Random reference (seed);
    bool reachesTop = false, reachesBottom = false;

    for (int i = 0; i < draws; ++i)
    {
        // This draw over 81 marks numbers that are extreme for a range of 80 as well. A fraction
        // of at least 80/81 also exceeds 79/80, so the panel's draw gives 79 and the count 79 + 2
        // = 81. A fraction below 1/81 is also below 1/80, so it gives 0 and the count 2.
        const auto eightyOne = reference.nextInt (81);
        reachesTop = reachesTop || eightyOne == 80;
        reachesBottom = reachesBottom || eightyOne == 0;
    }

    // If the generator's sequence ever changes, this stops the test with a clear reason instead of
    // blaming the dice. A new seed would then be needed.
    ASSERT_TRUE (reachesTop && reachesBottom) << "the seed no longer reaches both ends of the range";

    MainPanelRig rig;
    auto& dice = iconOf (rig, IDs::numOfArpSteps);
    // The seed is set after the rig is built, so numbers drawn during construction cannot shift
    // the sequence away from the reference.
    rig.model.getRandom().setSeed (seed);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    int lowest = 82, highest = 0;

    for (int i = 0; i < draws; ++i)
    {
        // The handler is called directly, without the queue. The forty calls match the forty
        // reference draws as long as a click takes exactly one number from the generator.
        rig.panel->buttonClicked (&dice);
        lowest = juce::jmin (lowest, rig.model.getNumOfArpSteps());
        highest = juce::jmax (highest, rig.model.getNumOfArpSteps());
    }

    EXPECT_EQ (lowest, 2);
    EXPECT_EQ (highest, 81);
}

TEST (MainPanelRouting, PluginTempoChangesAreDroppedWhileSynced)
{
    // The run mode is set before the rig so that the panel is built as a plugin. Being declared
    // first, the override also outlives the rig.
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    MainPanelRig rig;
    auto& tempo = rig.slider (IDs::tempoBpm);
    auto& sync = iconOf (rig, IDs::tempoBpm);

    EXPECT_TRUE (sync.isEnabled());
    rig.model.setSyncActive (false, false);
    rig.model.setTempoBpm (100.0, false);
    clickButton (sync);
    ASSERT_TRUE (rig.model.getSyncActive());
    EXPECT_FALSE (tempo.isEnabled());

    // The tempo is read again here, because switching sync on may have moved it away from 100.
    const auto synced = rig.model.getTempoBpm();
    // Disabling a slider blocks the mouse but not setValue, so the notification is still sent. The
    // edit has to be dropped further along, and the model keeps the synced tempo.
    tempo.setValue (synced + 33.0, juce::sendNotificationSync);
    EXPECT_EQ (rig.model.getTempoBpm(), synced);

    clickButton (sync);
    EXPECT_TRUE (tempo.isEnabled());
    // With sync off again the same path must carry the value through, which shows that the earlier
    // edit was dropped because of sync.
    tempo.setValue (140.0, juce::sendNotificationSync);
    EXPECT_EQ (rig.model.getTempoBpm(), 140.0);
}

TEST (MainPanelRouting, TheApplicationsSyncIconIsDisabledAndShowsOff)
{
    const ZRManager::ScopedRunModeOverride app (ZRManager::RunMode::standalone);
    MainPanelRig rig;
    auto& sync = iconOf (rig, IDs::tempoBpm);

    // In standalone mode the icon cannot be clicked and shows off, whatever the model's flag
    // holds, and the tempo slider stays usable.
    EXPECT_FALSE (sync.isEnabled());
    EXPECT_FALSE (sync.getToggleState());
    EXPECT_TRUE (rig.slider (IDs::tempoBpm).isEnabled());

    // A later sync flag, from a preset say, still locks the tempo.
    rig.panel->syncActiveChanged (true);
    EXPECT_FALSE (sync.isEnabled());
    EXPECT_FALSE (rig.slider (IDs::tempoBpm).isEnabled());
}

//==============================================================================
TEST (MainPanelValues, HostChangesOffTheMessageThreadArriveWithoutEchoOrUndoStep)
{
    MainPanelRig rig;
    const auto before = rig.undoIndex();

    // The setters run on another thread, where widgets may not be touched, so the new values have
    // to wait in the message queue until it is drained below.
    runOnAudioThread ([&]
                      {
                          // Three quick changes to one parameter may arrive together; what counts
                          // is that the slider ends on the last one, 0.3.
                          rig.model.setFreeOffset (0.1, true);
                          rig.model.setFreeOffset (0.2, true);
                          rig.model.setFreeOffset (0.3, true);
                          rig.model.setProbability (37, true);
                          rig.model.setNumOfSteps (1, true); });

    EXPECT_TRUE (drainMessageQueueUntil ([&] { return rig.slider (IDs::probability).getValue() == 37.0; }));
    EXPECT_NEAR (rig.slider (IDs::freeOffset).getValue(), 0.3, 1.0e-9);

    // The slider starts at 2 and shows 2; nothing goes back to the model.
    EXPECT_EQ (rig.slider (IDs::numOfArpSteps).getValue(), 2.0);
    // The 1 lies below the slider's minimum of 2, so the slider clamps it. If that clamped value
    // were sent back, the model would read 2 here.
    EXPECT_EQ (rig.model.getNumOfArpSteps(), 1);
    EXPECT_EQ (rig.undoIndex(), before);
}

TEST (MainPanelValues, UndoMovesEveryKindOfWidgetBack)
{
    MainPanelRig rig;
    // Three edits make three steps, in the order scale, loop length, grid. Undo takes them back in
    // reverse, so the grid button is checked first.
    rig.combo (IDs::scale).setSelectedId (9, juce::sendNotificationSync);
    rig.combo (IDs::loopLength).setSelectedId (2, juce::sendNotificationSync);
    clickButton (rig.button (IDs::quantizeActive));

    rig.actions.undo();
    drainMessageQueue (5);
    EXPECT_FALSE (rig.button (IDs::quantizeActive).getToggleState());
    EXPECT_TRUE (rig.model.getQuantizeActive() == false);

    rig.actions.undo();
    rig.actions.undo();
    drainMessageQueue (5);
    // The combo's id is compared with the model's value plus one. The next line fixes that value,
    // so the two cannot agree on a wrong one.
    EXPECT_EQ (rig.combo (IDs::loopLength).getSelectedId(), (int) rig.model.getLoopLength() + 1);
    EXPECT_EQ (rig.model.getLoopLength(), loopLength4);
    EXPECT_EQ (rig.combo (IDs::scale).getSelectedId(), rig.model.getScale() + 1);

    // The widgets record nothing on the way back: all three steps can be redone.
    EXPECT_EQ (rig.actions.getRedoDepth(), 3);
}

TEST (MainPanelValues, QuantizeWithAGridOfSixteenStepsTheOffsetsBySixteenths)
{
    MainPanelRig rig;

    // With quantize off, the three offset sliders move in steps of 0.001, whatever the grid size
    // is.
    for (const auto* id : {&IDs::freeOffset, &IDs::evenOffset, &IDs::globalOffset})
        EXPECT_DOUBLE_EQ (rig.slider (*id).getInterval(), 0.001);

    // The grid size is set while quantize is still off, so switching quantize on must pick up the
    // stored 16. The interval becomes 1/16 = 0.0625.
    rig.model.setGridSize (16, true);
    rig.model.setQuantizeActive (true, true);

    for (const auto* id : {&IDs::freeOffset, &IDs::evenOffset, &IDs::globalOffset})
        EXPECT_DOUBLE_EQ (rig.slider (*id).getInterval(), 0.0625) << *id;

    EXPECT_TRUE (rig.button (IDs::quantizeActive).getToggleState());

    // Here the grid changes while quantize is already on, the other order, and the interval must
    // follow at once: 1/4 = 0.25.
    rig.model.setGridSize (4, true);
    EXPECT_DOUBLE_EQ (rig.slider (IDs::freeOffset).getInterval(), 0.25);
    EXPECT_EQ (rig.slider (IDs::gridSize).getValue(), 4.0);
}

TEST (MainPanelValues, DurationQuantizeSwapsTheDurationWidgetsAndRenamesTheLabel)
{
    MainPanelRig rig;
    ASSERT_NE (findLabel (*rig.panel, "NOTE DURATION"), nullptr);
    // The two duration widgets lie in the same place, so exactly one may be visible; otherwise one
    // would cover the other.
    EXPECT_TRUE (rig.sliderWidget (IDs::notesDutarion).isVisible());
    EXPECT_FALSE (rig.sliderWidget (IDs::quantizedNotesDuration).isVisible());

    rig.model.setQuantizeNoteDurationActive (true, true);

    EXPECT_NE (findLabel (*rig.panel, "QUANT. NOTE DURATION"), nullptr);
    EXPECT_FALSE (rig.sliderWidget (IDs::notesDutarion).isVisible());
    EXPECT_TRUE (rig.button (IDs::quantizeNoteDurationActive).getToggleState());
    // The slider's value is the denominator of the note length, so 16 reads as "1/16". The text is
    // asked for directly, without changing the slider.
    EXPECT_EQ (rig.sliderWidget (IDs::quantizedNotesDuration).slider->getTextFromValue (16.0), "1/16");
}

TEST (MainPanelValues, InputNotesDimTheCollectionAndItsLabel)
{
    MainPanelRig rig;
    auto& collection = rig.comboWidget (IDs::noteCollection);
    auto* label = findLabel (*rig.panel, "NOTE COLLECTION");

    rig.model.setUseInputNotes (true, true);
    // The framework keeps opacity in eight bits.
    EXPECT_NEAR (collection.getAlpha(), 0.5f, 0.005f);
    EXPECT_NEAR (label->getAlpha(), 0.5f, 0.005f);
    EXPECT_FALSE (collection.isEnabled());
    EXPECT_TRUE (rig.button (IDs::useInputNotes).getToggleState());

    rig.model.setUseInputNotes (false, true);
    // Full opacity is 255 out of 255 and survives the rounding exactly, so no wider tolerance is
    // needed here.
    EXPECT_FLOAT_EQ (collection.getAlpha(), 1.0f);
    EXPECT_TRUE (collection.isEnabled());
}

TEST (MainPanelValues, WidgetsShowTheirDecimalPlaces)
{
    MainPanelRig rig;
    rig.model.setProbability (40, true);
    rig.model.setTempoBpm (121.5, true);
    rig.model.setFreeOffset (0.25, true);

    // The text is made from the slider's current value, so both the model's update and the number
    // of decimals are tested. Padding zeros count: 121.5 has to read "121.50" and 0.25 "0.250".
    EXPECT_EQ (rig.slider (IDs::probability).getTextFromValue (rig.slider (IDs::probability).getValue()), "40");
    EXPECT_EQ (rig.slider (IDs::tempoBpm).getTextFromValue (rig.slider (IDs::tempoBpm).getValue()), "121.50");
    EXPECT_EQ (rig.slider (IDs::freeOffset).getTextFromValue (rig.slider (IDs::freeOffset).getValue()), "0.250");
}

TEST (MainPanelValues, ScaleItemsAreBuiltOnceFromTheModelsList)
{
    MainPanelRig rig;
    auto& scale = rig.combo (IDs::scale);
    const auto items = scale.getNumItems();
    EXPECT_EQ (items, rig.model.getMidiScales().scales.size());
    // getItemText takes a position counted from 0, unlike the item ids, so the last item is at
    // items - 1.
    EXPECT_EQ (scale.getItemText (items - 1), "CUSTOM");

    rig.model.setScale (3, true);
    // Scale 3 is item id 4. The unchanged item count afterwards shows that selecting a scale
    // neither adds to the list nor fills it a second time.
    EXPECT_EQ (scale.getSelectedId(), 4);
    EXPECT_EQ (scale.getNumItems(), items);
}
} // namespace

namespace
{
TEST (MainPanelValues, APresetLoadMovesTheWidgetsWithoutAnUndoStep)
{
    // The source engine has no panel. It serves to write the preset, so the panel under test must
    // get these values from the XML alone.
    EditorEngine source;
    source.model.setProbability (64, false);
    source.model.setLoopLength (loopLength1_2, false);
    source.model.setRootNote (7, false);
    source.model.setSpeedOffset (0.25f, false);

    juce::XmlElement preset ("ZRPresetTag");
    // The state goes into a child of the preset element, which owns it, and loading later receives
    // the outer element. The tag has to be the model's own for the load to find the state.
    auto* element = preset.createNewChildElement (ZRLumenfoldModel::stateElementTag);
    source.model.saveStateToXml (element, true);

    MainPanelRig rig;
    // The index is read after the rig is built and before the load, so a step recorded by the load
    // or by a widget reacting to it would show.
    const auto before = rig.undoIndex();
    rig.model.loadStateFromXml (preset, true, false);
    drainMessageQueue (5);

    EXPECT_EQ (rig.slider (IDs::probability).getValue(), 64.0);
    EXPECT_EQ (rig.combo (IDs::loopLength).getSelectedId(), (int) loopLength1_2 + 1);
    // Root notes count semitones from C at 0, so 7 is G.
    EXPECT_EQ (rig.combo (IDs::rootNote).getText(), "G");
    EXPECT_DOUBLE_EQ (rig.slider (IDs::speedOffset).getValue(), 0.25);
    EXPECT_EQ (rig.undoIndex(), before);
    // The model is read once more at the end to show that the widgets, while moving, did not write
    // a different value back.
    EXPECT_EQ (rig.model.getProbability(), 64);
}
} // namespace
