#include "settings/ZRMidiOutputComponent.h"

#include "MidiOutputRig.h"
#include "widgets/WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using namespace lumenfold::test;

int modalCount()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

/** Presses and releases at a point of target (its centre by default)
    through the peer of the window it lies in, as the windowing system
    would deliver the clicks. */
void clickAt (juce::Component& target, juce::ModifierKeys mods = MouseRig::left(), std::optional<juce::Point<int>> where = {})
{
    auto* peer = target.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto local = where.value_or (target.getLocalBounds().getCentre());
    PeerMouse mouse (peer->getComponent());
    mouse.press (peer->getComponent().getLocalPoint (&target, local).toFloat(), mods);
    mouse.release();
}

/** The part of a combo widget's box that neither its icon nor its arrows
    cover, where a click reaches the box itself. */
juce::Point<int> openFaceOf (ZRLFComboBoxComponent& widget)
{
    const auto left = widget.icon->getRight();
    const auto right = widget.upArrow->getX();
    return widget.comboBox->getLocalPoint (&widget, juce::Point<int> ((left + right) / 2, widget.getHeight() / 2));
}

struct BlockMouse : ::testing::Test
{
    void SetUp() override
    {
        if (!hasDisplay())
            GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

        // The plug-in's block in the default editor, whose combo widgets show
        // some of their box between the icon and the arrows.
        mouse = std::make_unique<MouseRig> (false, 423, 433);
        rig = std::make_unique<MidiOutputRig> (423, 433);
        mouse->window.addAndMakeVisible (*rig->block);
        rig->block->setBounds (0, 0, 423, 433);
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        drainMessageQueue (50);

        if (rig != nullptr)
            mouse->window.removeAllChildren();
    }

    struct Call
    {
        juce::String identifier;
        juce::Component* component;
    };

    void installMenu()
    {
        rig->block->onShowPopupForComponent = [this] (const juce::String& id, juce::Component* c)
        { calls.push_back ({id, c}); };
    }

    std::unique_ptr<MouseRig> mouse;
    std::unique_ptr<MidiOutputRig> rig;
    std::vector<Call> calls;
};

TEST_F (BlockMouse, RightClicksOnRowControlsAskForTheirMenuWithoutActing)
{
    installMenu();
    auto& row = rig->block->getRow (2);

    ASSERT_GT (row.octaveCombo->upArrow->getX(), row.octaveCombo->icon->getRight());
    clickAt (*row.octaveCombo->comboBox, MouseRig::right(), openFaceOf (*row.octaveCombo));
    mouse->click (row.getRandomOctaveToggle(), MouseRig::right());
    mouse->click (*row.indexButton, MouseRig::ctrlLeft());
    drainMessageQueue (50);

    ASSERT_EQ (calls.size(), 3u);
    EXPECT_EQ (calls[0].identifier, "triggerBar_Octave_3");
    EXPECT_EQ (calls[0].component, row.octaveCombo->comboBox.get());
    EXPECT_EQ (calls[1].identifier, "toggle_Random_Octave_Mode");
    EXPECT_EQ (calls[1].component, &row.getRandomOctaveToggle());
    EXPECT_EQ (calls[2].identifier, "triggerBar_3");

    // None of them acted: no list, no toggle, no switch.
    EXPECT_EQ (modalCount(), 0);
    EXPECT_FALSE (row.getRandomOctaveToggle().getToggleState());
    EXPECT_FALSE (rig->model.getTriggerRandomBarActive (2));
    EXPECT_FALSE (rig->model.getTriggerBarActive (2));
    EXPECT_EQ (rig->undoSteps(), 0);
}

TEST_F (BlockMouse, RightClicksOnTheBlocksOwnButtonsAndWithNoMenuAskForNothing)
{
    auto& octave = *rig->block->getRow (0).octaveCombo;
    clickAt (*octave.comboBox, MouseRig::right(), openFaceOf (octave));
    drainMessageQueue (20);

    installMenu();
    mouse->click (rig->block->getResetChannelsButton(), MouseRig::right());
    mouse->click (*rig->block->getRow (0).led, MouseRig::right());
    clickAt (*octave.comboBox, MouseRig::left(), openFaceOf (octave));
    juce::PopupMenu::dismissAllActiveMenus();
    drainMessageQueue (50);

    EXPECT_TRUE (calls.empty());
}

TEST_F (BlockMouse, TheOctaveListShowsFiveItemsWithTheCurrentOneOpaqueAndAPickIsOneStep)
{
    // The list keeps inside the display, so the window must lie on it.
    mouse->window.setTopLeftPosition (40, 40);
    auto& row = rig->block->getRow (7);
    rig->model.setOctaveForTiggerBar (7, octavePlus12, true);
    drainMessageQueue (20);

    clickAt (*row.octaveCombo->comboBox, MouseRig::left(), openFaceOf (*row.octaveCombo));
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return row.octaveItems[4]->isShowing(); },
                                      2000))
        << "the list never showed";

    for (int k = 0; k < 5; ++k)
    {
        auto& item = *row.octaveItems[k];
        EXPECT_TRUE (item.isShowing()) << k;
        EXPECT_GT (item.getHeight(), 0) << k;
        EXPECT_GT (item.getWidth(), item.getHeight()) << k;
        EXPECT_NEAR (item.label->getAlpha(), k == 3 ? 1.0f : 0.5f, 0.005f) << k;
    }

    keepSnapshot (mouse->window.createComponentSnapshot (mouse->window.getLocalBounds()), "midi_output_octave_list");

    // Items stack top to bottom in option order.
    for (int k = 1; k < 5; ++k)
        EXPECT_GT (row.octaveItems[k]->getScreenY(), row.octaveItems[k - 1]->getScreenY());

    // A click on an include toggle flips only that flag and keeps the list open.
    auto& table = rig->model.getOctaveOptionsAvailableForTrigger();
    const auto before = table[7][4].load();
    clickAt (*row.octaveItems[4]->includeToggle);
    drainMessageQueue (30);
    EXPECT_EQ (table[7][4].load(), !before);
    EXPECT_TRUE (row.octaveItems[4]->isShowing());
    EXPECT_EQ ((int) rig->model.getTriggerBarOctave (7), 3);
    EXPECT_EQ (rig->undoSteps(), 0);

    // A click on the text of "-24" picks it and closes the list.
    clickAt (*row.octaveItems[0]);
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return rig->model.getTriggerBarOctave (7) == octaveMinus24; },
                                      2000));
    EXPECT_EQ (rig->undoSteps(), 1);
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return !row.octaveItems[0]->isShowing(); },
                                      2000));
    EXPECT_EQ (row.octaveCombo->comboBox->getText(), "-24");
}
} // namespace
