/*
 * Checks the undo history of the engine, the look and the preset name through a headless manager.
 * Tables of actions and of single-field edits drive parameterised tests, while separate tests
 * cover the limits of the ring, threads, teardown and values with special rules. The common path
 * is startAction, one or more changes, endAction, then undo and redo with the live value read
 * after them. Requests made on another thread are queued, so those tests also have to pump the
 * message loop before they look at the result.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRStorage.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"

namespace
{
/** A headless manager with its engine, library and look, as the editor's
    panels see them. */
struct UndoFixture : public ::testing::Test
{
    // The order of these members matters: the manager takes the playhead, and the two references
    // come from the manager, so each must be declared after what it uses. Destruction runs the
    // other way round.
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRActionManager& undo = manager.getActionManager();
    ZRLumenfoldModel& model = manager.getModel();

    /** One user edit as the panels make it: a step around one change. */
    void edit (int collection)
    {
        undo.startAction();
        model.setNoteCollectionSelected (collection, false);
        undo.endAction();
    }
};

//==============================================================================
enum class Op
{
    edit,         // a whole recorded step that sets the value
    openEdit,     // a step opened and the value set, the step left open
    changeInStep, // the value set while a step is open
    unrecorded,   // the value set with no step (no snapshot taken)
    undo,
    redo
};

// One move of a scenario with its own expected result, so a failure names the move that went wrong
// and not just a wrong end state. For undo and redo the tables put 0 in value, and it is not read.
struct Action
{
    Op op;
    int value;    // for the edits
    int expected; // the engine's note collection after the action
};

struct Scenario
{
    const char* name;
    std::vector<Action> actions;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; otherwise it
// would show the bytes of the struct.
void PrintTo (const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

// The scenario test asserts this against a new model before its first action, so a changed engine
// default shows up there and not as a puzzling undo failure.
constexpr int start = 4; // the engine's note collection at start

// A record holds the state before its step. In FirstUndoKeepsUnrecordedChangesForTheLastRedo the
// two edits record 4 and 10, then 30 is set without a step. The first undo keeps the live 30 as
// the newest state and restores 10, the second restores 4, and the redos give 10 and then 30; the
// 20 is gone. In NewEditAfterUndoDiscardsTheRedoStates the edit to 7 is made back at 4, so 10 and
// 20 can no longer be reached and redo stays at 7.
const Scenario scenarios[] = {
    {"NothingRecordedUndoAndRedoChangeNothing",
     {{Op::undo, 0, start}, {Op::redo, 0, start}}},

    {"RedoRightAfterRecordingChangesNothing",
     {{Op::edit, 10, 10}, {Op::redo, 0, 10}}},

    {"TwoEditsUndoneAndRedoneInOrder",
     {{Op::edit, 10, 10}, {Op::edit, 20, 20}, {Op::undo, 0, 10}, {Op::undo, 0, start}, {Op::redo, 0, 10}, {Op::redo, 0, 20}}},

    {"FirstUndoKeepsUnrecordedChangesForTheLastRedo",
     {{Op::edit, 10, 10}, {Op::edit, 20, 20}, {Op::unrecorded, 30, 30}, {Op::undo, 0, 10}, {Op::undo, 0, start}, {Op::redo, 0, 10}, {Op::redo, 0, 30}}},

    {"NewEditAfterUndoDiscardsTheRedoStates",
     {{Op::edit, 10, 10}, {Op::edit, 20, 20}, {Op::undo, 0, 10}, {Op::undo, 0, start}, {Op::edit, 7, 7}, {Op::redo, 0, 7}, {Op::undo, 0, start}, {Op::undo, 0, start}}},

    {"EveryChangeWhileAStepIsOpenIsOneStep",
     {{Op::openEdit, 10, 10}, {Op::changeInStep, 11, 11}, {Op::changeInStep, 12, 12}, {Op::undo, 0, start}, {Op::redo, 0, 12}}},

    {"UndoWhileAStepIsOpenClosesItFirst",
     {{Op::edit, 10, 10}, {Op::openEdit, 20, 20}, {Op::undo, 0, 10}, {Op::undo, 0, start}, {Op::redo, 0, 10}, {Op::redo, 0, 20}}},

    {"UndoAfterUndoingEverythingChangesNothing",
     {{Op::edit, 10, 10}, {Op::undo, 0, start}, {Op::undo, 0, start}, {Op::redo, 0, 10}}},
};

// GoogleTest builds a new fixture object for each table entry, so a scenario starts with its own
// manager and an empty history.
class UndoScenario : public UndoFixture,
                     public ::testing::WithParamInterface<Scenario>
{
};

TEST_P (UndoScenario, LeavesTheEngineAsExpectedAfterEveryAction)
{
    ASSERT_EQ (model.getNoteCollection(), start);

    int step = 0;

    for (const auto& action : GetParam().actions)
    {
        switch (action.op)
        {
            case Op::edit:
                edit (action.value);
                break;
            case Op::openEdit:
                undo.startAction();
                model.setNoteCollectionSelected (action.value, false);
                break;
            case Op::changeInStep:
                // This startAction comes while a step is already open and must not add a record:
                // after 10, 11 and 12 a single undo goes straight back to 4.
                undo.startAction();
                model.setNoteCollectionSelected (action.value, false);
                break;
            case Op::unrecorded:
                model.setNoteCollectionSelected (action.value, false);
                break;
            case Op::undo:
                undo.undo();
                break;
            case Op::redo:
                undo.redo();
                break;
        }

        // EXPECT lets the remaining actions run after a mismatch, and the number in the message
        // counts from 0.
        EXPECT_EQ (model.getNoteCollection(), action.expected) << "after action " << step;
        ++step;
    }
}

// The scenario names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P (Undo, UndoScenario, ::testing::ValuesIn (scenarios),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
TEST_F (UndoFixture, AtMostThirtyNineStepsCanBeUndoneInARow)
{
    // 45 edits wrap the ring of 40; the oldest records are overwritten. Edit i
    // selects collection 10 + i.
    for (int i = 1; i <= 45; ++i)
        edit (10 + i);

    // The live value is 55 after the last edit, so undo number i gives 55 - i and the 39th gives
    // 16. That fits a ring of 40 holding 39 earlier states and the live one kept for redo.
    for (int i = 1; i <= 39; ++i)
    {
        undo.undo();
        EXPECT_EQ (model.getNoteCollection(), 10 + 45 - i) << "undo " << i;
    }

    // An index that simply wrapped round the ring would bring back a much newer state here.
    undo.undo();
    EXPECT_EQ (model.getNoteCollection(), 16) << "a 40th undo in a row does nothing";

    for (int i = 1; i <= 39; ++i)
        undo.redo();

    EXPECT_EQ (model.getNoteCollection(), 55);

    // The same limit at the other end: redo must stop at the newest state and not wrap to the
    // oldest.
    undo.redo();
    EXPECT_EQ (model.getNoteCollection(), 55);
}

TEST_F (UndoFixture, FewerStepsThanTheRingStopAtTheOldestRecord)
{
    for (int i = 1; i <= 10; ++i)
        edit (10 + i);

    // Most of the ring has not been written yet, so undo must stop at the first record and not
    // restore an empty slot.
    for (int i = 0; i < 10; ++i)
        undo.undo();

    EXPECT_EQ (model.getNoteCollection(), start);

    undo.undo();
    EXPECT_EQ (model.getNoteCollection(), start);
    // The refused eleventh undo must not be counted, or redo would have one state too many to go
    // through.
    EXPECT_EQ (undo.getRedoDepth(), 10);
}

//==============================================================================
TEST_F (UndoFixture, UndoRestoresStepFlagsWithoutTouchingOtherSteps)
{
    undo.startAction();
    // The flags are written directly and not through a setter, so the record must have been taken
    // before this line.
    model.getStep (3).active = false;
    model.getStep (81).active = false;
    undo.endAction();

    undo.undo();

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        EXPECT_TRUE (model.getStep (i).active.load()) << "step " << i;

    undo.redo();
    EXPECT_FALSE (model.getStep (3).active.load());
    EXPECT_FALSE (model.getStep (81).active.load());
    EXPECT_TRUE (model.getStep (4).active.load());
}

TEST_F (UndoFixture, UndoRestoresACustomScaleIntervalEdit)
{
    // Without a reference, auto copies the scales, so the edit below cannot change what the test
    // compares with.
    const auto before = model.getMidiScales().scales;

    undo.startAction();
    model.setCustomScaleIntervals (1, false);
    undo.endAction();

    // The custom scale is the last entry. Editing its intervals also selects it, as the asserts
    // check, so one undo has two things to bring back: the old intervals and the selected scale,
    // which was 0.
    const auto customPlace = model.getMidiScales().scales.size() - 1;
    const auto edited = model.getMidiScales().scales[customPlace].intervals;
    ASSERT_NE (edited, before[customPlace].intervals);
    ASSERT_EQ (model.getScale(), customPlace);

    undo.undo();
    EXPECT_EQ (model.getMidiScales().scales[customPlace].intervals, before[customPlace].intervals);
    EXPECT_EQ (model.getScale(), 0);

    undo.redo();
    EXPECT_EQ (model.getMidiScales().scales[customPlace].intervals, edited);
    EXPECT_EQ (model.getScale(), customPlace);
}

TEST_F (UndoFixture, UndoRestoresTheLookColoursOpaque)
{
    auto& look = manager.getLookManager();
    const auto original = look.mainColour;

    undo.startAction();
    look.setColouForDestination (mainDestination, juce::Colour (0xff123456));
    // Half transparent, unlike the colour before it. The redo brings 0x80abcdef back as
    // 0xffabcdef, while 0xff123456 is already opaque and returns unchanged.
    look.setColouForDestination (outerNotesDestination, juce::Colour (0x80abcdef));
    undo.endAction();

    undo.undo();
    EXPECT_EQ (look.mainColour, original);
    // Both destinations are expected to start with the same colour, so the one saved value serves
    // for both.
    EXPECT_EQ (look.outerNotesColour, original);

    undo.redo();
    EXPECT_EQ (look.mainColour.getARGB(), 0xff123456u);
    EXPECT_EQ (look.outerNotesColour.getARGB(), 0xffabcdefu) << "records keep colours fully opaque";
}

TEST_F (UndoFixture, UndoToADeletedPresetKeepsTheCurrentPresetName)
{
    auto& library = manager.getLibraryManager();
    const auto root = ZRStorage::getInstance().presetsRoot;
    // Undo brings a preset name back only while its file exists, so both files are made first.
    // Empty ones are enough.
    const auto presetA = root.getChildFile ("Undo A." + ZRGlobal::presetFileExtension);
    const auto presetB = root.getChildFile ("Undo B." + ZRGlobal::presetFileExtension);
    ASSERT_TRUE (presetA.create().wasOk());
    ASSERT_TRUE (presetB.create().wasOk());

    library.setCurrentPresetName ("Undo A");
    ASSERT_EQ (library.currentPresetName, "Undo A");

    undo.startAction();
    library.setCurrentPresetName ("Undo B");
    undo.endAction();

    undo.undo();
    EXPECT_EQ (library.currentPresetName, "Undo A");

    undo.redo();
    EXPECT_EQ (library.currentPresetName, "Undo B");

    // Undo B is the current name at this point, so the next undo asks for a name whose file has
    // just gone.
    ASSERT_TRUE (presetA.deleteFile());
    undo.undo();
    EXPECT_EQ (library.currentPresetName, "Undo B") << "the file of Undo A is gone";

    presetB.deleteFile();
}

//==============================================================================
TEST_F (UndoFixture, UndoAskedOffTheMessageThreadRunsOnTheMessageThread)
{
    edit (10);
    edit (20);

    std::thread audioThread ([this]
                             { undo.undo(); undo.undo(); undo.redo(); });
    // The join makes sure that the three requests have been made before the model is read. This
    // thread has not run its message loop since, so nothing can have been applied yet.
    audioThread.join();

    EXPECT_EQ (model.getNoteCollection(), 20) << "nothing is applied on the asking thread";

    // The value 10 occurs twice on the way: 20 to 10, then 4, then the redo to 10 again. The wait
    // may therefore end after the first undo, and the drain below lets the other two requests run
    // before the final check.
    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([this]
                                                       { return model.getNoteCollection() == 10; }));
    lumenfold::test::drainMessageQueue();
    EXPECT_EQ (model.getNoteCollection(), 10) << "undo, undo, redo in the order asked";
    // Two undos and one redo leave one state to redo, which tells the finished sequence from a
    // single undo that also shows 10 only by order, so the value is checked as well.
    EXPECT_EQ (undo.getRedoDepth(), 1);
}

TEST_F (UndoFixture, OnceTeardownHasBegunNoUndoOrRedoRunsFromTheQueueOrTheMessageThread)
{
    edit (10);
    edit (20);
    edit (30);

    std::thread audioThread ([this]
                             { undo.undo(); undo.undo(); });
    audioThread.join();

    // Two undos are already waiting in the queue when the gate closes, so the gate must be looked
    // at when a request runs and not just when it is made.
    manager.stopBackgroundWork();
    EXPECT_TRUE (manager.getTeardownGate().isClosed());

    // Asked now, on either thread.
    std::thread lateThread ([this]
                            { undo.undo(); undo.redo(); });
    lateThread.join();
    undo.undo();
    undo.redo();

    // Gives the waiting requests their chance to run; without it the checks below would pass for
    // the queued ones whatever the gate did.
    lumenfold::test::drainMessageQueue();
    EXPECT_EQ (model.getNoteCollection(), 30);
    EXPECT_EQ (undo.getRedoDepth(), 0);
}
} // namespace

namespace
{
//==============================================================================
/** Every value an undo record covers, read from the live objects. */
juce::String fingerprint (ZRManager& manager)
{
    const auto& m = manager.getModel();
    // The values go in a fixed order, separated by spaces, so a difference between two
    // fingerprints can be found by its position. A model value newly added to the records needs a
    // line here, or its loss would go unseen. Flags and enums are cast to int so that they appear
    // as numbers.
    juce::StringArray v;

    v.add (juce::String (m.getTempoBpm()));
    v.add (juce::String (m.getNoteCollection()));
    v.add (juce::String (m.getFreeOffset()));
    v.add (juce::String (m.getQuantizedOffsetIndex()));
    v.add (juce::String (m.getNumOfArpSteps()));
    v.add (juce::String (m.getNotesDurationInSeconds()));
    v.add (juce::String ((int) m.getKeyboardModeActive()));
    v.add (juce::String ((int) m.getRetriggerActive()));
    v.add (juce::String (m.getMinNote()));
    v.add (juce::String (m.getMaxNote()));
    v.add (juce::String ((int) m.getLinkRangeNotesActive()));
    v.add (juce::String ((int) m.getLoopLength()));
    v.add (juce::String ((int) m.getSyncActive()));
    v.add (juce::String (m.getScale()));
    v.add (juce::String (m.getRootNote()));
    v.add (juce::String (m.getProbability()));
    v.add (juce::String (m.getSpeedOffset()));
    v.add (juce::String ((int) m.getLinkPlayWithDAW()));

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        v.add (juce::String ((int) m.getTriggerBarActive (bar)));

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        v.add (juce::String ((int) m.getTriggerBarOctave (bar)));

    v.add (juce::String ((int) m.getRandomVelocityActive()));
    v.add (juce::String (m.getMinVelocity()));
    v.add (juce::String (m.getMaxVelocity()));
    v.add (juce::String ((int) m.getInvertDirection()));
    v.add (juce::String (m.getGlobalOffset()));
    v.add (juce::String ((int) m.getUseInputNotes()));
    v.add (juce::String (m.getEvenOffset()));
    v.add (juce::String ((int) m.getShowScaleEditor()));
    v.add (juce::String ((int) m.getOctaveOptionSelected()));
    v.add (juce::String (m.getQuantizedNoteDuration()));
    v.add (juce::String ((int) m.getQuantizeNoteDurationActive()));
    v.add (juce::String ((int) m.getQuantizeActive()));
    v.add (juce::String (m.getGridSize()));

    return v.joinIntoString (" ");
}

// A named change to the model. It must alter at least one value in the fingerprint, or the test
// stops before it reaches the undo.
struct FieldEdit
{
    const char* name;
    std::function<void (ZRLumenfoldModel&)> change;
};

void PrintTo (const FieldEdit& edit, std::ostream* os) { *os << edit.name; }

// Some entries change several values in one step, so a single undo has to bring back the whole
// group; Velocities, for example, switches the random flag and moves both limits. LinkedNoteRange
// moves the minimum while the ends are linked, whereas UnlinkedNoteRange drops the link first and
// then sets the maximum to 100 and the minimum to 40.
const FieldEdit fieldEdits[] = {
    {"Tempo", [] (ZRLumenfoldModel& m)
     { m.setTempoBpm (90.5, false); }},
    {"NoteCollection", [] (ZRLumenfoldModel& m)
     { m.setNoteCollectionSelected (12, false); }},
    {"FreeOffset", [] (ZRLumenfoldModel& m)
     { m.setFreeOffset (0.25, false); }},
    {"QuantizedOffsetIndex", [] (ZRLumenfoldModel& m)
     { m.setQuantizedOffsetIndex (3, false); }},
    {"NumberOfSteps", [] (ZRLumenfoldModel& m)
     { m.setNumOfSteps (30, false); }},
    {"NoteDuration", [] (ZRLumenfoldModel& m)
     { m.setNotesDurationInSeconds (0.5f, false); }},
    {"KeyboardMode", [] (ZRLumenfoldModel& m)
     { m.setKeyboardModeActive (true, false); }},
    {"Retrigger", [] (ZRLumenfoldModel& m)
     { m.setRetriggerActive (false, false); }},
    {"LinkedNoteRange", [] (ZRLumenfoldModel& m)
     { m.setMinNote (50, false); }},
    {"UnlinkedNoteRange", [] (ZRLumenfoldModel& m)
     { m.setLinkRangeNotesActive (false, false); m.setMaxNote (100, false); m.setMinNote (40, false); }},
    {"LoopLength", [] (ZRLumenfoldModel& m)
     { m.setLoopLength (loopLength1_4, false); }},
    {"Sync", [] (ZRLumenfoldModel& m)
     { m.setSyncActive (false, false); }},
    {"ScaleAndRoot", [] (ZRLumenfoldModel& m)
     { m.setScale (5, false); m.setRootNote (7, false); }},
    {"Probability", [] (ZRLumenfoldModel& m)
     { m.setProbability (50, false); }},
    {"SpeedOffset", [] (ZRLumenfoldModel& m)
     { m.setSpeedOffset (0.5f, false); }},
    {"LinkPlayWithHost", [] (ZRLumenfoldModel& m)
     { m.setLinkPlayWithDAW (true); }},
    {"TriggerBars", [] (ZRLumenfoldModel& m)
     { m.setTriggerBarActive (3, true, false); m.setTriggerBarActive (0, false, false); }},
    {"TriggerBarOctaves", [] (ZRLumenfoldModel& m)
     { m.setOctaveForTiggerBar (2, octavePlus12, false); m.setOctaveForTiggerBar (7, octaveMinus24, false); }},
    {"Velocities", [] (ZRLumenfoldModel& m)
     { m.setRandomVelocityActive (false, false); m.setMinVelocity (20, false); m.setMaxVelocity (90, false); }},
    {"InvertDirection", [] (ZRLumenfoldModel& m)
     { m.setInvertDirection (true, false); }},
    {"GlobalOffset", [] (ZRLumenfoldModel& m)
     { m.setGlobalOffset (0.5, false); }},
    {"UseInputNotes", [] (ZRLumenfoldModel& m)
     { m.setUseInputNotes (true, false); }},
    {"EvenOffset", [] (ZRLumenfoldModel& m)
     { m.setEvenOffset (0.3f, false); }},
    {"ScaleEditorShown", [] (ZRLumenfoldModel& m)
     { m.setShowScaleEditor (true); }},
    {"Octave", [] (ZRLumenfoldModel& m)
     { m.setSelecteOctave (octavePlus24, false); }},
    {"QuantizedNoteDuration", [] (ZRLumenfoldModel& m)
     { m.setQuantizeNoteDurationActive (true, false); m.setQuantizedNoteDuration (8.0, false); }},
    {"QuantizeAndGrid", [] (ZRLumenfoldModel& m)
     { m.setFreeOffset (0.3, false); m.setGridSize (4, false); m.setQuantizeActive (true, false); }},
};

class UndoOfOneField : public UndoFixture,
                       public ::testing::WithParamInterface<FieldEdit>
{
public:
    // The table has entries for sync and link play, and the standalone mode does not restore sync,
    // so this suite needs plugin mode. As a member of the derived class the override starts after
    // the fixture's manager is built and ends before it is destroyed.
    ZRManager::ScopedRunModeOverride pluginMode{ZRManager::RunMode::plugin};
};

TEST_P (UndoOfOneField, BringsBackEveryRecordedValueAndRedoesIt)
{
    const auto before = fingerprint (manager);

    undo.startAction();
    GetParam().change (model);
    undo.endAction();

    const auto after = fingerprint (manager);
    // Catches a table entry whose new value equals the default, for which undo and redo would
    // prove nothing.
    ASSERT_NE (before, after);

    undo.undo();
    EXPECT_EQ (fingerprint (manager), before);

    undo.redo();
    EXPECT_EQ (fingerprint (manager), after);
}

INSTANTIATE_TEST_SUITE_P (Undo, UndoOfOneField, ::testing::ValuesIn (fieldEdits),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
TEST_F (UndoFixture, TheStandaloneApplicationNeverUndoesSyncOrLinkPlay)
{
    const ZRManager::ScopedRunModeOverride standalone{ZRManager::RunMode::standalone};

    undo.startAction();
    model.setSyncActive (false, false);
    model.setNoteCollectionSelected (9, false);
    undo.endAction();

    undo.undo();
    EXPECT_EQ (model.getNoteCollection(), start);
    EXPECT_FALSE (model.getSyncActive());

    // The state to be redone was left with sync off, so turning it on first makes a redo that
    // touched it visible.
    model.setSyncActive (true, false);
    undo.redo();
    EXPECT_EQ (model.getNoteCollection(), 9);
    EXPECT_TRUE (model.getSyncActive());
}

TEST_F (UndoFixture, ValuesNoRecordCoversStayAsTheyAre)
{
    undo.startAction();
    // Changed in the same step as the note collection, whose return to 4 proves that the undo ran.
    model.setToggleRandomOctaveModeActive (2, true, false);
    model.setNoteCollectionSelected (9, false);
    undo.endAction();

    undo.undo();
    EXPECT_EQ (model.getNoteCollection(), start);
    EXPECT_TRUE (model.getTriggerRandomBarActive (2));
}
} // namespace

namespace
{
struct NoteRangeCase
{
    int min, max;
    bool linked;
};

TEST_F (UndoFixture, NoteRangesComeBackWhicheverWayTheEndsMoved)
{
    // Every pair of these, as the state before and after one step.
    const NoteRangeCase ranges[] = {
        {60, 97, true},
        {40, 100, false},
        {70, 90, false},
        {20, 30, true},
        {100, 120, false},
        {10, 127, true},
        {64, 65, false},
    };

    const auto setRange = [this] (const NoteRangeCase& r)
    {
        model.setLinkRangeNotesActive (false, false);

        // Picks the order that keeps the minimum from passing the maximum on the way. From 20..30
        // to 100..120, the minimum 100 is above 30, so the maximum goes up to 120 first. From
        // 100..120 to 20..30, 20 is not above 120, so the minimum goes down first and the maximum
        // follows.
        if (r.min > model.getMaxNote())
        {
            model.setMaxNote (r.max, false);
            model.setMinNote (r.min, false);
        }
        else
        {
            model.setMinNote (r.min, false);
            model.setMaxNote (r.max, false);
        }

        // The link is set last, so it cannot act on one end while the other is being moved.
        model.setLinkRangeNotesActive (r.linked, false);
    };

    const auto describe = [this]
    {
        return juce::String (model.getMinNote()) + ".." + juce::String (model.getMaxNote()) + (model.getLinkRangeNotesActive() ? " linked" : " free");
    };

    // Seven ranges give 49 pairs, including those where both are the same and the step changes
    // nothing. The manager is shared by the pairs, and setRange (from) runs outside a step, so
    // undo must return to what startAction recorded and not to the end of the previous pair.
    for (const auto& from : ranges)
    {
        for (const auto& to : ranges)
        {
            setRange (from);
            const auto before = describe();

            undo.startAction();
            setRange (to);
            undo.endAction();
            const auto after = describe();

            undo.undo();
            EXPECT_EQ (describe(), before) << "undo from " << after << " to " << before;

            undo.redo();
            EXPECT_EQ (describe(), after) << "redo from " << before << " to " << after;
        }
    }
}
} // namespace
