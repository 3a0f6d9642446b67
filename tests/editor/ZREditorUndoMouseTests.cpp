// Undo steps as a user makes them in the whole editor: presses and drags fed
// through the window's peer, typing sent to the value box's editor, and undo
// pressed on the header's button.

#include "EditorFrameRig.h"
#include "EditorMouseRig.h"
#include "MainPanelRig.h"
#include "TestHelpers.h"
#include "editor/ZROctaveSelectorComponent.h"
#include "shared/ZRParametersIDs.h"
#include "widgets/ZRLFSliderComponent.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumenfold::test;
namespace IDs = ZRParametersIDs;

/** The editor of a plug-in in a desktop window of its own, far off the screen. */
struct EditorWindow
{
    EditorWindow()
    {
        model.setSelecteOctave (octavePlus12, false);
        model.setNumOfSteps (16, false);
        rig = std::make_unique<EditorMouseRig> (editor, editor.getWidth(), editor.getHeight());
        rig->waitUntilShowing();
        drainMessageQueue (20);

        octaves = findByType<ZROctaveSelectorComponent> (editor);
        steps = findById<ZRLFSliderComponent> (editor, IDs::numOfArpSteps);
        undoButton = findById<juce::Button> (editor, IDs::undo);
    }

    int undoSteps() const { return stepsBetween (startIndex, frame.manager.getActionManager().getCurrentIndex()); }

    /** The model's steps and octave, the two values these tests change. */
    std::pair<int, int> state() const { return {model.getNumOfArpSteps(), (int) model.getOctaveOptionSelected()}; }

    juce::Label* valueBox() const
    {
        for (auto* child : steps->slider->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;

        return nullptr;
    }

    /** Presses undo on the header and waits until the widgets heard the result. */
    void pressUndo()
    {
        rig->click (*undoButton, EditorMouseRig::left());
        drainMessageQueue (20);
    }

    /** Types the text into the open value box's editor and presses Return. */
    void typeAndReturn (const juce::String& text)
    {
        auto* box = valueBox();
        ASSERT_NE (box, nullptr);
        auto* textEditor = box->getCurrentTextEditor();
        ASSERT_NE (textEditor, nullptr) << "the value box has no editor open";

        for (auto c : text)
            textEditor->keyPressed (juce::KeyPress ((int) c, {}, c));

        // The editor hands Return on through a message of its own.
        textEditor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_TRUE (runMessageLoopUntil ([box]
                                          { return !box->isBeingEdited(); }));
        drainMessageQueue (20);
    }

    EditorFrameRig frame;
    ZREditor& editor = frame.openEditor();
    ZRLumenfoldModel& model = frame.manager.getModel();
    const int startIndex = frame.manager.getActionManager().getCurrentIndex();
    std::unique_ptr<EditorMouseRig> rig;
    ZROctaveSelectorComponent* octaves = nullptr;
    ZRLFSliderComponent* steps = nullptr;
    juce::Button* undoButton = nullptr;
};

//==============================================================================
TEST (EditorUndoMouse, AClickIntoTheStepsFieldRecordsNoStepSoEveryUndoChangesSomething)
{
    if (!displayAvailable())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    EditorWindow w;
    ASSERT_NE (w.octaves, nullptr);
    ASSERT_NE (w.steps, nullptr);
    ASSERT_NE (w.undoButton, nullptr);
    const auto atStart = w.state();

    // The octave to "0", then 30 typed into the steps field.
    w.rig->click (w.octaves->getButton (octaveZero), EditorMouseRig::left());
    ASSERT_EQ (w.model.getOctaveOptionSelected(), octaveZero);
    EXPECT_EQ (w.undoSteps(), 1);

    w.rig->click (*w.steps->slider, EditorMouseRig::left());
    ASSERT_TRUE (runMessageLoopUntil ([&w]
                                      { return w.valueBox()->isBeingEdited(); }))
        << "the click did not open the value box";
    EXPECT_EQ (w.undoSteps(), 1) << "the click into the field recorded a step";

    w.typeAndReturn ("30");
    ASSERT_EQ (w.model.getNumOfArpSteps(), 30);
    EXPECT_EQ (w.undoSteps(), 2) << "the typed value is one step";

    // Each press of undo changes something: the steps, then the octave.
    const std::pair<int, int> expected[] = {
        {atStart.first, (int) octaveZero},
        atStart,
    };

    for (const auto& e : expected)
    {
        const auto before = w.state();
        w.pressUndo();
        EXPECT_NE (w.state(), before) << "an undo press changed nothing";
        EXPECT_EQ (w.state(), e);
    }

    // Nothing is left to undo.
    w.pressUndo();
    EXPECT_EQ (w.state(), atStart);
    EXPECT_EQ (w.steps->slider->getValue(), (double) atStart.first);
}

TEST (EditorUndoMouse, ADragOnTheStepsFieldIsStillOneStep)
{
    if (!displayAvailable())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    EditorWindow w;
    ASSERT_NE (w.steps, nullptr);
    auto& mouse = w.rig->mouse;

    mouse.press (*w.steps->slider, EditorMouseRig::left());
    mouse.dragBy (0.0f, -40.0f);
    mouse.dragBy (0.0f, -40.0f);
    mouse.release();
    drainMessageQueue (20);

    EXPECT_GT (w.model.getNumOfArpSteps(), 16);
    EXPECT_FALSE (w.valueBox()->isBeingEdited()) << "a drag opened the value box";
    EXPECT_EQ (w.undoSteps(), 1);

    w.pressUndo();
    EXPECT_EQ (w.model.getNumOfArpSteps(), 16);
}

TEST (EditorUndoMouse, AClickIntoTheFieldLeftWithoutAChangeRecordsNoStep)
{
    if (!displayAvailable())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    EditorWindow w;
    ASSERT_NE (w.steps, nullptr);

    // Entered unchanged, and left with escape.
    w.rig->click (*w.steps->slider, EditorMouseRig::left());
    ASSERT_TRUE (runMessageLoopUntil ([&w]
                                      { return w.valueBox()->isBeingEdited(); }));
    w.typeAndReturn ("16");

    w.rig->click (*w.steps->slider, EditorMouseRig::left());
    ASSERT_TRUE (runMessageLoopUntil ([&w]
                                      { return w.valueBox()->isBeingEdited(); }));
    w.valueBox()->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (runMessageLoopUntil ([&w]
                                      { return !w.valueBox()->isBeingEdited(); }));
    drainMessageQueue (20);

    EXPECT_FALSE (w.valueBox()->isBeingEdited());
    EXPECT_EQ (w.model.getNumOfArpSteps(), 16);
    EXPECT_EQ (w.undoSteps(), 0);
}
} // namespace
