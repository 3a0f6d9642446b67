/*
 * Drives the combo widget with real mouse events to check the order of a press: the box's callback
 * runs first, and the popup list shows only once the message loop has run. The callback records
 * what it sees at that moment, since the state has moved on by the time the test could look. Other
 * tests check that context clicks reach the arrows but not the box or the icon.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "WidgetTestHelpers.h"
#include "widgets/ZRLFComboBoxComponent.h"

using lumenfold::test::MouseRig;

namespace
{
// A shown popup menu is a modal component, so a count above zero stands for a list on screen.
int modalCount()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

struct ComboWidgetMouse : ::testing::Test
{
    void SetUp() override
    {
        if (!lumenfold::test::hasDisplay())
            GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

        rig = std::make_unique<MouseRig>();
        widget = std::make_unique<ZRLFComboBoxComponent> ("test_combo_icon");
        rig->window.addAndMakeVisible (*widget);
        widget->setBounds (20, 20, 200, 40);
        widget->comboBox->addItemList ({"one", "two", "three"}, 1);
        widget->comboBox->setSelectedId (1, juce::dontSendNotification);

        // Set after the starting selection, so calls counts only what the test itself causes.
        widget->comboBox->callback = [this]
        {
            ++calls;
            activeInCallback = widget->comboBox->isPopupActive();
            modalInCallback = modalCount();
        };
    }

    void TearDown() override
    {
        // Menus close through the message queue, so it is run while the window and the widget
        // still exist. This also executes after a skipped SetUp, when rig and widget are null, so
        // neither may be used here.
        juce::PopupMenu::dismissAllActiveMenus();
        lumenfold::test::drainMessageQueue (50);
    }

    // Declared before the widget, so the widget is destroyed first and leaves a window that still
    // exists.
    std::unique_ptr<MouseRig> rig;
    std::unique_ptr<ZRLFComboBoxComponent> widget;
    int calls = 0;
    bool activeInCallback = false;
    // No real count is -1, so a callback that did not run cannot pass for one that saw no list.
    int modalInCallback = -1;
};
} // namespace

TEST_F (ComboWidgetMouse, APressThatOpensTheListRunsTheCallbackOnceBeforeTheListShows)
{
    ASSERT_EQ (modalCount(), 0);

    rig->press (*widget->comboBox, MouseRig::left());
    EXPECT_EQ (calls, 1);
    EXPECT_TRUE (activeInCallback) << "the list was already asked for";
    EXPECT_EQ (modalInCallback, 0) << "the list was not on screen yet";

    rig->release();
    EXPECT_EQ (calls, 1);

    // The list is shown asynchronously, so the loop has to run until it appears or the limit is
    // reached.
    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([]
                                                       { return modalCount() > 0; },
                                                       1000))
        << "the list never showed";
    EXPECT_EQ (calls, 1);
}

TEST_F (ComboWidgetMouse, ARightPressRunsNothingAndOpensNothing)
{
    rig->click (*widget->comboBox, MouseRig::right());
    // Gives a list time to appear, so the checks below do not pass merely by looking too early.
    lumenfold::test::drainMessageQueue (200);

    EXPECT_EQ (calls, 0);
    EXPECT_FALSE (widget->comboBox->isPopupActive());
    EXPECT_EQ (modalCount(), 0);
}

TEST_F (ComboWidgetMouse, WithoutACallbackThePressStillOpensTheList)
{
    // With no callback set, the press has to skip the call and carry on to the list.
    widget->comboBox->callback = nullptr;

    rig->click (*widget->comboBox, MouseRig::left());

    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([]
                                                       { return modalCount() > 0; },
                                                       1000));
}

TEST_F (ComboWidgetMouse, ArrowsClickOnRightAndCtrlClicksButTheIconDoesNot)
{
    int arrowClicks = 0, iconClicks = 0;
    widget->upArrow->onClick = [&arrowClicks]
    { ++arrowClicks; };
    widget->downArrow->onClick = [&arrowClicks]
    { ++arrowClicks; };
    widget->icon->onClick = [&iconClicks]
    { ++iconClicks; };

    for (const auto mods : {MouseRig::right(), MouseRig::ctrlLeft()})
    {
        rig->click (*widget->upArrow, mods);
        rig->click (*widget->downArrow, mods);
        rig->click (*widget->icon, mods);
    }

    // Two arrows with two kinds of click each make 4. The selection stays at 1 because the arrows
    // have no effect of their own on the box.
    EXPECT_EQ (arrowClicks, 4);
    EXPECT_EQ (iconClicks, 0);
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (widget->comboBox->getSelectedId(), 1);
}
