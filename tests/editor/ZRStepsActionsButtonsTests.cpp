/*
 * Tests the row of six buttons that act on the sequencer's steps: switch on, switch off, flip,
 * randomise, select or clear, and reset. The fixture prepares the steps in the model with no, one
 * or all steps selected and then builds the row over them. Clicks go from the row to the model
 * and, for every button but select or clear, into the undo history; changes of selection come back
 * from the model and enable or fade the first four buttons. A table of cases checks each button
 * against each kind of selection, and the other tests cover undo, ignored clicks, layout and
 * colour.
 */
#include "editor/ZRStepsActionsButtons.h"

#include "EditorMouseRig.h"
#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using namespace lumenfold::test;

// The tables below write this number out as 82.
constexpr int numSteps = ZRLumenfoldModel::numSteps;

enum class Selection
{
    none,
    one,
    all
};

struct ActionRow
{
    // The steps are prepared before the row exists, so the row can't have heard the notification
    // and must read the selection while it's being built.
    explicit ActionRow (Selection selection)
    {
        // Even steps on, odd ones off, so every action has something to change.
        for (int i = 0; i < numSteps; ++i)
        {
            auto& step = model.getStep (i);
            step.active = (i % 2 == 0);
            // A single selection is always step 5, which is odd and therefore starts switched off.
            step.selected = selection == Selection::all || (selection == Selection::one && i == 5);
        }

        model.notifyUpdateStepSelection();
        row = std::make_unique<ZRStepsActionsButtons> (engine.manager);
        row->setBounds (0, 0, 300, 50);
    }

    int selectedCount() const
    {
        int n = 0;

        for (int i = 0; i < numSteps; ++i)
            n += model.getStep (i).selected.load() ? 1 : 0;

        return n;
    }

    EditorEngine engine;
    ZRLumenfoldModel& model = engine.model;
    ZRActionManager& actions = engine.manager.getActionManager();
    std::unique_ptr<ZRStepsActionsButtons> row;
};

// Tells whether the whole row is in the expected state. Buttons 0 to 3 need a selection and follow
// the flag; buttons 4 and 5 must be enabled and fully opaque either way. One wrong button makes
// the result false.
bool selectionButtonsUsable (ZRStepsActionsButtons& row, bool usable)
{
    bool ok = true;

    // An opacity of 0.3 is 76.5 in eight bits. Stored as 76 it reads back as about 0.298, so an
    // exact comparison would fail, and one step of 1/255 is allowed.
    for (int i = 0; i < 4; ++i)
        ok = ok && row.getButton (i).isEnabled() == usable
             // The component keeps its opacity in eight bits.
             && std::abs (row.getButton (i).getAlpha() - (usable ? 1.0f : 0.3f)) <= 1.0f / 255;

    for (int i = 4; i < 6; ++i)
        ok = ok && row.getButton (i).isEnabled() && row.getButton (i).getAlpha() == 1.0f;

    return ok;
}

// One row of the table below: the selection to start from, the button to click and what must be
// left afterwards. Selecting and clearing record no undo step, so button 4 always has 0 there.
struct ActionCase
{
    Selection selection;
    int button;
    bool acts;             // the click reaches the model
    int selectedAfter;
    int undoSteps;
};

//==============================================================================
TEST (StepsActionsButtons, EachButtonOverEachSelectionEnablesSelectsAndRecordsAsItShould)
{
    // Button 4 depends on the state: with nothing selected it selects all 82 steps, and with any
    // selection it clears it. Button 5 works without a selection, records a step and leaves
    // nothing selected.
    const ActionCase cases[] = {
        {Selection::none, 0, false, 0, 0},  {Selection::none, 1, false, 0, 0},
        {Selection::none, 2, false, 0, 0},  {Selection::none, 3, false, 0, 0},
        {Selection::none, 4, true, 82, 0},  {Selection::none, 5, true, 0, 1},

        {Selection::one, 0, true, 1, 1},    {Selection::one, 1, true, 1, 1},
        {Selection::one, 2, true, 1, 1},    {Selection::one, 3, true, 1, 1},
        {Selection::one, 4, true, 0, 0},    {Selection::one, 5, true, 0, 1},

        {Selection::all, 0, true, 82, 1},   {Selection::all, 1, true, 82, 1},
        {Selection::all, 2, true, 82, 1},   {Selection::all, 3, true, 82, 1},
        {Selection::all, 4, true, 0, 0},    {Selection::all, 5, true, 0, 1},
    };

    for (const auto& c : cases)
    {
        ActionRow r (c.selection);
        const auto label = ::testing::Message() << "selection " << (int) c.selection << ", button " << c.button;

        EXPECT_TRUE (selectionButtonsUsable (*r.row, c.selection != Selection::none)) << label;

        // Both flags are copied before the click, because the expected result depends on what was
        // selected then and some buttons clear the selection.
        bool activeBefore[numSteps], selectedBefore[numSteps];

        for (int i = 0; i < numSteps; ++i)
        {
            activeBefore[i] = r.model.getStep (i).active.load();
            selectedBefore[i] = r.model.getStep (i).selected.load();
        }

        const auto indexBefore = r.actions.getCurrentIndex();
        click (r.row->getButton (c.button));

        EXPECT_EQ (r.selectedCount(), c.selectedAfter) << label;
        // The index runs in a ring of numSnapshots places. Going from the last place to 0 gives a
        // difference of 1 - numSnapshots, and adding the ring's size before the modulo turns that
        // into 1.
        EXPECT_EQ ((r.actions.getCurrentIndex() - indexBefore + ZRActionManager::numSnapshots) % ZRActionManager::numSnapshots,
                   c.undoSteps)
            << label;
        // An action left open would run into the next change, so the click must have closed its
        // own.
        EXPECT_FALSE (r.actions.isActionOpen()) << label;
        EXPECT_TRUE (selectionButtonsUsable (*r.row, c.selectedAfter > 0)) << label;

        // What the click did to the steps' active flags.
        for (int i = 0; i < numSteps; ++i)
        {
            const auto active = r.model.getStep (i).active.load();
            auto expected = activeBefore[i];

            // Only steps selected at the time of the click may change. For the random button these
            // are skipped, as their outcome is unknown, while unselected steps are still checked
            // to be untouched.
            if (c.acts && selectedBefore[i])
            {
                if (c.button == 0)
                    expected = true;
                else if (c.button == 1)
                    expected = false;
                else if (c.button == 2)
                    expected = ! activeBefore[i];
                else if (c.button == 3)
                    continue; // random
            }

            // Reset switches on every step, selected or not, so it stands outside the selection
            // check above.
            if (c.button == 5)
                expected = true;

            EXPECT_EQ (active, expected) << label << ", step " << i;
        }
    }
}

TEST (StepsActionsButtons, AnUndoStepIsRecordedEvenWhenTheActionChangesNothing)
{
    // Step 5 starts off and is switched on by hand, so activating it again changes nothing, yet
    // the history must still move on by one.
    ActionRow r (Selection::one);
    r.model.getStep (5).active = true;

    const auto indexBefore = r.actions.getCurrentIndex();
    click (r.row->getButton (0)); // already active
    EXPECT_EQ (r.actions.getCurrentIndex(), (indexBefore + 1) % ZRActionManager::numSnapshots);
    EXPECT_TRUE (r.model.getStep (5).active.load());
}

TEST (StepsActionsButtons, UndoOfADeactivationBringsTheStepBack)
{
    ActionRow r (Selection::one);
    // Being odd, step 5 starts off. It's switched on first so that the deactivation has something
    // to take away and undo something to restore.
    r.model.getStep (5).active = true;

    click (r.row->getButton (1));
    EXPECT_FALSE (r.model.getStep (5).active.load());

    r.actions.undo();
    drainMessageQueue (20);
    EXPECT_TRUE (r.model.getStep (5).active.load());
}

TEST (StepsActionsButtons, ASelectionMadeElsewhereEnablesTheSelectionButtons)
{
    ActionRow r (Selection::none);
    EXPECT_TRUE (selectionButtonsUsable (*r.row, false));

    // The flag is written directly into the step, so the notification has to follow for the row to
    // learn of it.
    r.model.getStep (40).selected = true;
    r.model.notifyUpdateStepSelection();
    EXPECT_TRUE (selectionButtonsUsable (*r.row, true));

    // This goes through the model's own method, and the row must follow without a notification
    // from the test.
    r.model.setStepsSelectedAction (stepsReset);
    EXPECT_TRUE (selectionButtonsUsable (*r.row, false));
}

TEST (StepsActionsButtons, RightAndCtrlClicksChangeNothing)
{
    for (const auto mods : {juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                            juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier)})
    {
        // With all steps selected all six buttons are enabled, so a click without effect is down
        // to the mouse button or modifier and not to a disabled button.
        ActionRow r (Selection::all);
        const auto indexBefore = r.actions.getCurrentIndex();

        for (int i = 0; i < 6; ++i)
            click (r.row->getButton (i), mods);

        EXPECT_EQ (r.selectedCount(), numSteps);
        EXPECT_EQ (r.actions.getCurrentIndex(), indexBefore);

        for (int i = 0; i < numSteps; ++i)
            EXPECT_EQ (r.model.getStep (i).active.load(), i % 2 == 0) << i;
    }
}

TEST (StepsActionsButtons, ButtonsCarryTheirIconsIdentifiersAndHelpTexts)
{
    ActionRow r (Selection::none);

    const char* icons[] = {"point_active", "point_inactive", "points_switch", "dice_included", "selection_clear", "reset"};
    const char* ids[] = {"Activate Selected Notes", "Deactivate Selected Notes", "Toggle Active/Inactive Notes",
                         "Randomize Notes State", "Select/Deselect All Notes", "Reset Notes State"};

    // The arrays go by button index, so a place in one belongs to the same place in the other. The
    // identifier is also the key for the help text, which ties the row to the tooltip table.
    for (int i = 0; i < 6; ++i)
    {
        auto& button = r.row->getButton (i);
        EXPECT_EQ (button.getImageName(), icons[i]);
        EXPECT_EQ (button.getComponentID(), ids[i]);
        EXPECT_EQ (button.getTooltip(), ZRToolTips::getToolTipFor (ids[i]));
        EXPECT_FLOAT_EQ (button.iconInsetPercent, 22.0f);
        EXPECT_FALSE (button.getClickingTogglesState());
        EXPECT_TRUE (button.ignoreContextClicks);
    }
}

TEST (StepsActionsButtons, SixSlicesOfASixthOfTheWidthWithWholePixelEdges)
{
    ActionRow r (Selection::none);

    // 100 / 6 = 16.67: edges at 0, 16.67, 33.33, 50, 66.67, 83.33, 100.
    r.row->setBounds (0, 0, 100, 30);
    // Each width is the distance between two rounded edges, not a rounded sixth. The edges 0, 17,
    // 33, 50, 67, 83 and 100 give widths of 17, 16, 17, 17, 16 and 17, which add up to 100 without
    // gaps or overlaps.
    const int expected[][2] = {{0, 17}, {17, 16}, {33, 17}, {50, 17}, {67, 16}, {83, 17}};

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (r.row->getButton (i).getBounds(), juce::Rectangle<int> (expected[i][0], 0, expected[i][1], 30)) << i;

    // 270 divides evenly.
    r.row->setBounds (0, 0, 270, 40);

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (r.row->getButton (i).getBounds(), juce::Rectangle<int> (45 * i, 0, 45, 40)) << i;
}

TEST (StepsActionsButtons, SetMainColourRecoloursEveryIcon)
{
    // The icons are registered in black before the row is built, so any red in the picture must
    // come from the recolouring.
    for (const auto* icon : {"point_active", "point_inactive", "points_switch", "dice_included", "selection_clear", "reset"})
        addBlackIcon (icon);

    ActionRow r (Selection::all);
    const auto red = juce::Colour (0xffff2000);
    r.row->setMainColour (red);

    for (int i = 0; i < 6; ++i)
    {
        auto& button = r.row->getButton (i);
        EXPECT_EQ (button.mainColour, red) << i;

        // The icon fills the button inset by 22 % of the height, at half opacity.
        const auto image = paintFrame (button);
        const auto centre = image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
        // Red is at its maximum and must match exactly. Green and alpha may be off by one, since
        // storing a half-transparent colour in eight bits rounds it.
        EXPECT_EQ (centre.getRed(), 0xff) << i;
        EXPECT_NEAR (centre.getGreen(), 0x20, 1) << i;
        EXPECT_NEAR (centre.getAlpha(), 0x80, 1) << i;
    }

    r.row->setBounds (0, 0, 270, 40);
    keepSnapshot (paintFrame (*r.row), "StepsActionsButtons_red");

    // Without a selection the four selection buttons fade to 0.3 of their
    // half-opaque icons.
    r.model.setStepsSelectedAction (stepsReset);
    const auto faded = paintFrame (*r.row);
    keepSnapshot (faded, "StepsActionsButtons_none_selected");
    // Half opacity is 0x80 = 128, and 0.3 of that is 38. The point (22, 20) is the middle of the
    // first 45 by 40 slice; x = 247 is the middle of the last one, which must not fade.
    EXPECT_NEAR (faded.getPixelAt (22, 20).getAlpha(), 0x80 * 3 / 10, 2);
    EXPECT_NEAR (faded.getPixelAt (5 * 45 + 22, 20).getAlpha(), 0x80, 1);
}
} // namespace
