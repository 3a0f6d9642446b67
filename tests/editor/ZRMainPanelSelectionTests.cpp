/*
 * Feeds mouse events to a main panel and checks which steps end up selected or muted and which
 * menu is asked for. SelectionRig writes known boxes and flags into the model, its press, drag and
 * release call the panel's handlers directly, and selected() reads the flags back. Menu requests
 * are caught by PopupCalls, which has to be installed on the panel before a right-click can be
 * recorded. The tests that send clicks through a real window skip themselves where there is no
 * display.
 */
#include "editor/ZRMainPanel.h"

#include "EditorMouseRig.h"
#include "MainPanelRig.h"
#include "PanelDesktopRig.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace lumenfold::test;
namespace IDs = ZRParametersIDs;
using juce::ModifierKeys;

// Counts the steps the model holds, not those sounding, so loops up to it also reach the silent
// steps past the first four.
constexpr int numSteps = ZRLumenfoldModel::numSteps;

/**
    A main panel whose orbit view is kept from painting, with four sounding
    steps at known boxes in the view's coordinates: 0 and 3 overlap, 1 and 2
    stand alone. Step 10, beyond the sounding ones, is selected.
*/
struct SelectionRig : MainPanelRig
{
    SelectionRig()
    {
        view().setVisible (false);
        // The 4 has to agree with the number of boxes below and with the i < 4 test, which keeps
        // the index inside the array.
        model.setNumOfSteps (4, false);

        // On both axes box 0 runs from 100 to 110 and box 3 from 104 to 114, so they share 104 to
        // 110. The other two are far enough away that a hit on one cannot be taken for another.
        const juce::Rectangle<float> boxes[] = {{100, 100, 10, 10}, {200, 100, 10, 10}, {300, 300, 10, 10}, {104, 104, 10, 10}};

        for (int i = 0; i < numSteps; ++i)
        {
            auto& step = model.getStep (i);
            // Steps from 4 on all share one box at 380, away from the sounding ones, so a click
            // there shows whether silent steps can be hit.
            step.bounds = i < 4 ? boxes[i] : juce::Rectangle<float> (380, 380, 10, 10);
            // Writes the flag of every step, so each new rig starts with the selection {10}.
            step.selected = (i == 10);
            step.active = true;
        }
    }

    juce::Component& view() { return orbitArea().getSequencer(); }

    /** A point of the view in the panel's coordinates. */
    juce::Point<float> at (float x, float y) { return panel->getLocalPoint (&view(), juce::Point<float> (x, y)); }

    // Reads the box at the time of the call and converts it: step 1 gives (205, 105) in the view,
    // then the matching point of the panel.
    juce::Point<float> centreOf (int step) { return at (model.getStep (step).bounds.getCentreX(), model.getStep (step).bounds.getCentreY()); }

    void press (juce::Point<float> p, ModifierKeys mods = ModifierKeys::leftButtonModifier)
    {
        // Kept so that later drags and the release report the same starting point. Call press
        // first, or they start from (0, 0) or from the previous press.
        down = p;
        panel->mouseDown (mouseEventAt (*panel, p, mods, p));
    }

    void drag (juce::Point<float> p, ModifierKeys mods = ModifierKeys::leftButtonModifier)
    {
        panel->mouseDrag (mouseEventAt (*panel, p, mods, down));
    }

    void release (juce::Point<float> p, ModifierKeys mods = ModifierKeys::leftButtonModifier)
    {
        // JUCE reports on a mouse-up the buttons that were held until then, so mods still names
        // the button.
        panel->mouseUp (mouseEventAt (*panel, p, mods, down));
    }

    // Presses and releases at one point with no drag between, which is how the panel tells a click
    // from a lasso.
    void click (juce::Point<float> p, ModifierKeys mods = ModifierKeys::leftButtonModifier)
    {
        press (p, mods);
        release (p, mods);
    }

    // Walks the steps in rising order, so expected lists have to be written in rising order too.
    std::vector<int> selected()
    {
        std::vector<int> result;

        for (int i = 0; i < numSteps; ++i)
            if (model.getStep (i).selected.load())
                result.push_back (i);

        return result;
    }

    juce::Point<float> down;
};

// JUCE keeps buttons and keys in one set of flags, so the left button must be named along with
// shift.
const ModifierKeys shift (ModifierKeys::leftButtonModifier | ModifierKeys::shiftModifier);

//==============================================================================
TEST (MainPanelSelection, AClickSelectsOneStepAloneAndAnEmptyClickClearsAllEightyTwo)
{
    SelectionRig rig;

    rig.click (rig.centreOf (1));
    // Step 10 was selected at the start and is gone, so a plain click also clears steps that are
    // not sounding.
    EXPECT_EQ (rig.selected(), std::vector<int> ({1}));

    for (int i = 0; i < numSteps; ++i)
        rig.model.getStep (i).selected = true;

    // This point is outside every hit box: the nearest, around step 2, starts at 292 on both axes.
    rig.click (rig.at (250.0f, 250.0f));
    EXPECT_TRUE (rig.selected().empty());
}

TEST (MainPanelSelection, ShiftClickTogglesOneStepAndShiftClickElsewhereChangesNothing)
{
    SelectionRig rig;

    rig.click (rig.centreOf (2), shift);
    // Shift keeps what was selected, here step 10, and changes the clicked step alone. The same
    // click on step 2 further down takes it out again.
    EXPECT_EQ (rig.selected(), std::vector<int> ({2, 10}));

    rig.click (rig.centreOf (1), shift);
    EXPECT_EQ (rig.selected(), std::vector<int> ({1, 2, 10}));

    rig.click (rig.centreOf (2), shift);
    EXPECT_EQ (rig.selected(), std::vector<int> ({1, 10}));

    rig.click (rig.at (250.0f, 250.0f), shift);
    EXPECT_EQ (rig.selected(), std::vector<int> ({1, 10}));
}

TEST (MainPanelSelection, HitBoxesReachEightPixelsBeyondTheStepAndTheLowerIndexWins)
{
    // A point in the view's coordinates and the step a plain click there should select.
    struct Case
    {
        float x, y;
        int selected; // -1: none
    };

    // Step 1's box is (200, 100, 10, 10): its hit box runs from 192 up to, not
    // including, 218.
    const Case cases[] = {
        {192.0f, 105.0f, 1},
        {191.9f, 105.0f, -1},
        {217.9f, 117.9f, 1},
        {218.0f, 105.0f, -1},
        {205.0f, 92.0f, 1},
        {205.0f, 91.9f, -1},
        // Inside both 0 and 3.
        {106.0f, 106.0f, 0},
        {120.0f, 120.0f, 3},
        // Step 10 is not sounding.
        {385.0f, 385.0f, -1},
    };

    for (const auto& c : cases)
    {
        // A new rig for each case, so that no click sees the selection left by the one before.
        SelectionRig rig;
        rig.click (rig.at (c.x, c.y));

        // A miss expects an empty list, not {10}, because a plain click on nothing clears step 10
        // as well.
        const auto expected = c.selected < 0 ? std::vector<int>() : std::vector<int> ({c.selected});
        EXPECT_EQ (rig.selected(), expected) << c.x << ", " << c.y;
    }
}

TEST (MainPanelSelection, ALassoReplacesTheSoundingSelectionAndShiftAddsToIt)
{
    {
        SelectionRig rig;
        rig.model.getStep (2).selected = true;

        // Lies outside the hit boxes of 0 and 3, which start at 92 and 96, so the press begins a
        // lasso. The press itself must not clear as an empty click does, or step 10 would be lost.
        rig.press (rig.at (90.0f, 90.0f));
        // The lasso now spans 90 to 150 across and 90 to 120 down, which takes in boxes 0 and 3.
        // Step 2 is sounding but outside it, so it loses its flag.
        rig.drag (rig.at (150.0f, 120.0f));
        rig.release (rig.at (150.0f, 120.0f));

        // Step 10 is beyond the sounding steps and keeps its flag.
        EXPECT_EQ (rig.selected(), std::vector<int> ({0, 3, 10}));
        EXPECT_EQ ((findByType<juce::LassoComponent<void*>> (*rig.panel)), nullptr);
    }
    {
        SelectionRig rig;
        rig.model.getStep (2).selected = true;

        rig.press (rig.at (90.0f, 90.0f), shift);
        rig.drag (rig.at (150.0f, 120.0f), shift);
        rig.release (rig.at (150.0f, 120.0f), shift);

        // The same lasso with shift held: step 2 stays and 0 and 3 join it.
        EXPECT_EQ (rig.selected(), std::vector<int> ({0, 2, 3, 10}));
    }
}

TEST (MainPanelSelection, ALassoTouchingOnlyTheMarginSelectsTheStep)
{
    SelectionRig rig;

    // Ends five pixels left of step 1's box, inside its eight-pixel margin.
    rig.press (rig.at (150.0f, 90.0f));
    // The start at x = 150 is past the hit boxes of 0 and 3, which end at 118 and 122, so step 1,
    // reached from 192 on, is the one step the lasso can touch.
    rig.drag (rig.at (195.0f, 120.0f));
    rig.release (rig.at (195.0f, 120.0f));
    EXPECT_EQ (rig.selected(), std::vector<int> ({1, 10}));
}

TEST (MainPanelSelection, TheLassoIsClampedToThePanelAndLeavesWhenReleased)
{
    SelectionRig rig;
    // These points are in the panel's own coordinates, so they skip at().
    rig.press ({400.0f, 300.0f});
    rig.drag ({-50.0f, 2000.0f});

    const auto* lasso = findByType<juce::LassoComponent<void*>> (*rig.panel);
    // Stops the test here when there is no lasso, since the next line reads through the pointer.
    ASSERT_NE (lasso, nullptr);
    // The corner dragged to (-50, 2000) is pulled back to (0, 648), while the pressed corner stays
    // at (400, 300).
    EXPECT_EQ (lasso->getBounds(), juce::Rectangle<int>::leftTopRightBottom (0, 300, 400, 648));

    rig.release ({-50.0f, 2000.0f});
    EXPECT_EQ (findByType<juce::LassoComponent<void*>> (*rig.panel), nullptr);
}

TEST (MainPanelSelection, ADoubleClickFlipsTheStepWithoutAnUndoStep)
{
    SelectionRig rig;
    // Taken before the first double click and compared at the very end, so it covers all four of
    // them.
    const auto before = rig.undoIndex();

    rig.panel->mouseDoubleClick (mouseEventAt (*rig.panel, rig.centreOf (2)));
    EXPECT_FALSE (rig.model.getStep (2).active.load());

    rig.panel->mouseDoubleClick (mouseEventAt (*rig.panel, rig.centreOf (2)));
    EXPECT_TRUE (rig.model.getStep (2).active.load());

    // With shift held the double click leaves the step as it was, still active.
    rig.panel->mouseDoubleClick (mouseEventAt (*rig.panel, rig.centreOf (2), shift));
    EXPECT_TRUE (rig.model.getStep (2).active.load());

    // With one step muted beforehand, the loop below shows that a double click on nothing neither
    // mutes other steps nor wakes this one.
    rig.model.getStep (1).active = false;
    rig.panel->mouseDoubleClick (mouseEventAt (*rig.panel, rig.at (250.0f, 250.0f)));

    for (int i = 0; i < numSteps; ++i)
        EXPECT_EQ (rig.model.getStep (i).active.load(), i != 1) << i;

    EXPECT_EQ (rig.undoIndex(), before);
}

//==============================================================================
struct PopupCalls
{
    // The callback holds a pointer to this object, so it must stay alive and in place for as long
    // as the panel may ask for a menu.
    void install (ZRMainPanel& panel)
    {
        panel.onShowPopupForComponent = [this] (juce::String id, juce::Component* c)
        {
            // Both lists grow together, so entries at the same index belong to the same request.
            ids.add (id);
            components.push_back (c);
        };
    }

    juce::StringArray ids;
    std::vector<juce::Component*> components;
};

/** A right-click release on component at a point of its own, as the panel
    hears it as a mouse listener of the component. */
void rightRelease (ZRMainPanel& panel, juce::Component& component, juce::Point<int> at,
                   ModifierKeys mods = ModifierKeys::rightButtonModifier)
{
    // Sends a release without a press before it, so the menu has to be decided on the release
    // alone. The position is relative to component, not to the panel.
    panel.mouseUp (mouseEventAt (component, at.toFloat(), mods, at.toFloat()));
}

TEST (MainPanelSelection, RightClicksInAValueAreaAskForTheSlidersMenu)
{
    MainPanelRig rig;
    PopupCalls calls;
    calls.install (*rig.panel);

    for (const auto* id : {&IDs::numOfArpSteps, &IDs::evenOffset, &IDs::freeOffset, &IDs::notesDutarion,
                           &IDs::tempoBpm, &IDs::probability, &IDs::speedOffset, &IDs::globalOffset})
    {
        auto& widget = rig.sliderWidget (*id);
        auto& slider = *widget.slider;
        // The value area is given in the widget's coordinates, but the event goes to the slider
        // inside it, so the point has to be converted.
        const auto centre = slider.getLocalPoint (&widget, widget.getSliderBounds().getCentre());
        calls.ids.clear();
        calls.components.clear();

        rightRelease (*rig.panel, slider, centre);
        // Has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ (calls.ids, juce::StringArray (*id)) << *id;
        EXPECT_EQ (calls.components.front(), &slider);

        // The icon and arrows are buttons of their own.
        for (auto* part : {(juce::Component*) widget.icon.get(), (juce::Component*) widget.upArrow.get(), (juce::Component*) widget.downArrow.get()})
            rightRelease (*rig.panel, *part, part->getLocalBounds().getCentre());

        // Still the one request from the slider: the three releases on its buttons added none.
        EXPECT_EQ (calls.ids.size(), 1) << *id;
    }

    calls.ids.clear();
    // A left button with ctrl held has to ask for the menu just as the right button does.
    rightRelease (*rig.panel, rig.slider (IDs::gridSize), {5, 5}, ModifierKeys (ModifierKeys::leftButtonModifier | ModifierKeys::ctrlModifier));
    EXPECT_EQ (calls.ids, juce::StringArray (IDs::gridSize));

    calls.ids.clear();
    rig.model.setQuantizeNoteDurationActive (true, true);
    auto& quantized = rig.sliderWidget (IDs::quantizedNotesDuration);
    rightRelease (*rig.panel, *quantized.slider, quantized.slider->getLocalPoint (&quantized, quantized.getSliderBounds().getCentre()));
    EXPECT_EQ (calls.ids, juce::StringArray (IDs::quantizedNotesDuration));
}

TEST (MainPanelSelection, NoMenuInSpectatorModeOnEmptyOrbitOrWithoutTheRoad)
{
    SelectionRig rig;
    auto& slider = *rig.sliderWidget (IDs::probability).slider;
    const auto centre = slider.getLocalBounds().getCentre();

    // No road installed yet: nothing to call.
    rightRelease (*rig.panel, slider, centre);

    PopupCalls calls;
    calls.install (*rig.panel);

    // Joins step 10, so there is a selection for the right-click to clear.
    rig.model.getStep (1).selected = true;
    // A right-click on empty orbit clears the selection like a left one, but asks for no menu.
    rig.click (rig.at (250.0f, 250.0f), ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (calls.ids.isEmpty());
    EXPECT_TRUE (rig.selected().empty());

    rig.setSpectatorMode (true);
    // The same release on the same slider as at the start, now with a callback in place, so
    // spectator mode alone accounts for the silence.
    rightRelease (*rig.panel, slider, centre);
    EXPECT_TRUE (calls.ids.isEmpty());
}

//==============================================================================
TEST (MainPanelSelection, MouseClicksThroughTheWindowSelectMuteAndOfferTheMenu)
{
    if (! displayAvailable())
        GTEST_SKIP() << "needs a display";

    SelectionRig rig;
    PopupCalls calls;
    calls.install (*rig.panel);
    // Declared after the rig and so destroyed before it: the window goes while the panel still
    // exists.
    PanelDesktopRig desk (*rig.panel, 900, 648);

    const auto stepPoint = rig.centreOf (1).roundToInt();
    desk.click (stepPoint);
    EXPECT_EQ (rig.selected(), std::vector<int> ({1}));

    // A second click at once is a double click: the step goes quiet.
    desk.click (stepPoint);
    // Waits for the change while handling messages instead of reading the flag straight after the
    // click.
    EXPECT_TRUE (drainMessageQueueUntil ([&] { return ! rig.model.getStep (1).active.load(); }));

    auto& widget = rig.sliderWidget (IDs::numOfArpSteps);
    const auto valuePoint = rig.panel->getLocalPoint (&widget, widget.getSliderBounds().getCentre());
    desk.click (valuePoint, ModifierKeys (ModifierKeys::rightButtonModifier));
    EXPECT_EQ (calls.ids, juce::StringArray (IDs::numOfArpSteps));

    desk.click (rig.panel->getLocalPoint (widget.icon.get(), widget.icon->getLocalBounds().getCentre()),
                ModifierKeys (ModifierKeys::rightButtonModifier));
    // The count stays at the one request made by the value area, so the icon added none.
    EXPECT_EQ (calls.ids.size(), 1);
}
} // namespace

namespace
{
TEST (MainPanelSelection, MouseDragOfASliderThroughTheWindowIsOneUndoStep)
{
    if (! displayAvailable())
        GTEST_SKIP() << "needs a display";

    MainPanelRig rig;
    // Sets the value that the undo at the end has to bring back.
    rig.model.setProbability (10, false);
    PanelDesktopRig desk (*rig.panel, 900, 648);

    auto& widget = rig.sliderWidget (IDs::probability);
    const auto start = rig.panel->getLocalPoint (&widget, widget.getSliderBounds().getCentre());
    const auto before = rig.undoIndex();
    const ModifierKeys left (ModifierKeys::leftButtonModifier);

    desk.move (start);
    desk.send (start, left);

    // Twenty moves of two pixels each, 40 pixels up in all, so that a slider storing an undo step
    // per move would be caught.
    for (int dy = 2; dy <= 40; dy += 2)
        desk.send (start.translated (0, -dy), left);

    // Empty modifiers mean that no button is down any more, which ends the drag where the last
    // move left it.
    desk.send (start.translated (0, -40), {});
    drainMessageQueue (5);

    EXPECT_GT (rig.model.getProbability(), 10);
    EXPECT_EQ (stepsBetween (before, rig.undoIndex()), 1);

    rig.actions.undo();
    drainMessageQueue (5);
    EXPECT_EQ (rig.model.getProbability(), 10);
    // The slider has to follow the model back, not just the model itself. The queue is drained
    // first so that updates sent as messages can arrive.
    EXPECT_EQ (widget.slider->getValue(), 10.0);
}
} // namespace
