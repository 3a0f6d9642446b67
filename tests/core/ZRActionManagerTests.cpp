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

void PrintTo (const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

constexpr int start = 4; // the engine's note collection at start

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

        EXPECT_EQ (model.getNoteCollection(), action.expected) << "after action " << step;
        ++step;
    }
}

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

    for (int i = 1; i <= 39; ++i)
    {
        undo.undo();
        EXPECT_EQ (model.getNoteCollection(), 10 + 45 - i) << "undo " << i;
    }

    undo.undo();
    EXPECT_EQ (model.getNoteCollection(), 16) << "a 40th undo in a row does nothing";

    for (int i = 1; i <= 39; ++i)
        undo.redo();

    EXPECT_EQ (model.getNoteCollection(), 55);

    undo.redo();
    EXPECT_EQ (model.getNoteCollection(), 55);
}

TEST_F (UndoFixture, FewerStepsThanTheRingStopAtTheOldestRecord)
{
    for (int i = 1; i <= 10; ++i)
        edit (10 + i);

    for (int i = 0; i < 10; ++i)
        undo.undo();

    EXPECT_EQ (model.getNoteCollection(), start);

    undo.undo();
    EXPECT_EQ (model.getNoteCollection(), start);
    EXPECT_EQ (undo.getRedoDepth(), 10);
}

//==============================================================================
TEST_F (UndoFixture, UndoRestoresStepFlagsWithoutTouchingOtherSteps)
{
    undo.startAction();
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
    const auto before = model.getMidiScales().scales;

    undo.startAction();
    model.setCustomScaleIntervals (1, false);
    undo.endAction();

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
    look.setColouForDestination (outerNotesDestination, juce::Colour (0x80abcdef));
    undo.endAction();

    undo.undo();
    EXPECT_EQ (look.mainColour, original);
    EXPECT_EQ (look.outerNotesColour, original);

    undo.redo();
    EXPECT_EQ (look.mainColour.getARGB(), 0xff123456u);
    EXPECT_EQ (look.outerNotesColour.getARGB(), 0xffabcdefu) << "records keep colours fully opaque";
}

TEST_F (UndoFixture, UndoToADeletedPresetKeepsTheCurrentPresetName)
{
    auto& library = manager.getLibraryManager();
    const auto root = ZRStorage::getInstance().presetsRoot;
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
    audioThread.join();

    EXPECT_EQ (model.getNoteCollection(), 20) << "nothing is applied on the asking thread";

    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([this]
                                                       { return model.getNoteCollection() == 10; }));
    lumenfold::test::drainMessageQueue();
    EXPECT_EQ (model.getNoteCollection(), 10) << "undo, undo, redo in the order asked";
    EXPECT_EQ (undo.getRedoDepth(), 1);
}
} // namespace
