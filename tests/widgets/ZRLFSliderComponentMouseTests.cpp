#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "WidgetTestHelpers.h"
#include "widgets/ZRLFSliderComponent.h"
#include "widgets/ZRRepeatingIconButton.h"

#include <vector>

using lumenfold::test::MouseRig;
using lumenfold::test::textBoxOf;

namespace
{
/** A clock a test moves by hand, and the arrow's clicks on it: each click's
    time after the press, and how many releases the arrow heard. */
struct HeldArrow : juce::Button::Listener
{
    explicit HeldArrow (juce::Button& arrow)
        : button (dynamic_cast<ZRRepeatingIconButton&> (arrow))
    {
        button.clock = [this] { return now; };
        button.addListener (this);
    }

    ~HeldArrow() override { button.removeListener (this); }

    /** Moves the clock to the given time after the press, letting the arrow
        repeat on the way at every multiple of tickMs, as a timer that fires
        every tickMs from the press would, and at the end. */
    void holdUntil (juce::uint32 msAfterPress, juce::uint32 tickMs = 10)
    {
        while (now - pressTime < msAfterPress)
            tickAt (juce::jmin (((now - pressTime) / tickMs + 1) * tickMs, msAfterPress));
    }

    /** The timer fires once, at the given time after the press. */
    void tickAt (juce::uint32 msAfterPress)
    {
        now = pressTime + msAfterPress;
        button.repeatIfDue();
    }

    void buttonClicked (juce::Button*) override { times.push_back ((int) (now - pressTime)); }

    ZRRepeatingIconButton& button;
    // Far from zero, so that nothing depends on the clock's starting point.
    juce::uint32 pressTime = 0xfffff000u;
    juce::uint32 now = pressTime;
    std::vector<int> times;
};

struct SliderWidgetMouse : ::testing::Test
{
    void SetUp() override
    {
        if (!lumenfold::test::hasDisplay())
            GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

        rig = std::make_unique<MouseRig>();
    }

    std::unique_ptr<ZRLFSliderComponent> makeWidget (bool fineDrag, double min, double max, double interval, double value)
    {
        auto widget = std::make_unique<ZRLFSliderComponent> (fineDrag, false, true, false);
        rig->window.addAndMakeVisible (*widget);
        widget->setBounds (20, 20, 200, 40);
        widget->slider->setRange (min, max, interval);
        widget->slider->setValue (value, juce::dontSendNotification);
        return widget;
    }

    /** Presses on the value area, drags up by pixels and releases. */
    void dragUp (ZRLFSliderComponent& widget, float pixels, juce::ModifierKeys mods = MouseRig::left())
    {
        rig->press (*widget.slider, mods);
        rig->dragBy (0.0f, -pixels / 2.0f);
        rig->dragBy (0.0f, -pixels / 2.0f);
        rig->release();
    }

    std::unique_ptr<MouseRig> rig;
};
} // namespace

TEST_F (SliderWidgetMouse, AFineDragCoversTheRangeInAThousandPixelsInWholeNumbers)
{
    const std::pair<float, double> cases[] = {{1000.0f, 100.0f}, {500.0f, 50.0}, {333.0f, 33.0}, {7.0f, 1.0}, {1500.0f, 100.0}};

    for (const auto& [pixels, expected] : cases)
    {
        SCOPED_TRACE (pixels);
        auto widget = makeWidget (true, 0.0, 100.0, 0.0, 0.0);
        dragUp (*widget, pixels);
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), expected);
    }
}

TEST_F (SliderWidgetMouse, WithoutFineDragTheFrameworksDragSpanAndNoRoundingApply)
{
    auto widget = makeWidget (false, 0.0, 1.0, 0.0, 0.0);
    dragUp (*widget, 50.0f);
    EXPECT_NEAR (widget->slider->getValue(), 50.0 / 250.0, 1.0e-9);

    // Down from the middle.
    widget->slider->setValue (0.5, juce::dontSendNotification);
    dragUp (*widget, -25.0f);
    EXPECT_NEAR (widget->slider->getValue(), 0.4, 1.0e-9);
}

TEST_F (SliderWidgetMouse, RightAndCtrlPressesOnTheValueChangeNothing)
{
    auto widget = makeWidget (true, 0.0, 100.0, 1.0, 40.0);

    for (const auto mods : {MouseRig::right(), MouseRig::ctrlLeft()})
    {
        dragUp (*widget, 300.0f, mods);
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), 40.0);

        rig->click (*widget->slider, mods);
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), 40.0);
        EXPECT_FALSE (textBoxOf (*widget->slider)->isBeingEdited());
        EXPECT_TRUE (widget->slider->isTextBoxEditable());
    }

    // A plain click still opens the editor, and typing still works.
    rig->click (*widget->slider, MouseRig::left());
    ASSERT_TRUE (textBoxOf (*widget->slider)->isBeingEdited());
    textBoxOf (*widget->slider)->hideEditor (true);

    // The same drag with the plain left button moves the value.
    dragUp (*widget, 300.0f);
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 70.0);
}

namespace
{
/** Counts the drags a slider announces to its listeners. */
struct DragCounter : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override { ++starts; }
    void sliderDragEnded (juce::Slider*) override { ++ends; }

    int starts = 0;
    int ends = 0;
};
} // namespace

// The panels record an undo step for every drag; a click that only opens the
// value's editor must not be one.
TEST_F (SliderWidgetMouse, AClickIntoTheValueOpensItsEditorWithoutADrag)
{
    auto widget = makeWidget (true, 0.0, 100.0, 1.0, 40.0);
    DragCounter drags;
    widget->slider->addListener (&drags);

    rig->click (*widget->slider, MouseRig::left());
    ASSERT_TRUE (textBoxOf (*widget->slider)->isBeingEdited());
    EXPECT_EQ (drags.starts, 0);
    EXPECT_EQ (drags.ends, 0);
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 40.0);

    // A typed value is one drag of its own, as the framework makes it.
    auto* textEditor = textBoxOf (*widget->slider)->getCurrentTextEditor();
    ASSERT_NE (textEditor, nullptr);
    textEditor->setText ("55", false);
    textEditor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    // The editor hands Return on through a message of its own.
    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([&widget] { return ! textBoxOf (*widget->slider)->isBeingEdited(); }));
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 55.0);
    EXPECT_EQ (drags.starts, 1);
    EXPECT_EQ (drags.ends, 1);

    // A real drag still starts on the way and ends on the release, once.
    dragUp (*widget, 100.0f);
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 65.0);
    EXPECT_EQ (drags.starts, 2);
    EXPECT_EQ (drags.ends, 2);
    EXPECT_FALSE (textBoxOf (*widget->slider)->isBeingEdited());

    widget->slider->removeListener (&drags);
}

TEST_F (SliderWidgetMouse, ARightOrCtrlDragAfterAPlainDragMovesNothing)
{
    auto widget = makeWidget (true, 0.0, 100.0, 1.0, 40.0);
    dragUp (*widget, 300.0f);
    ASSERT_DOUBLE_EQ (widget->slider->getValue(), 70.0);

    DragCounter drags;
    widget->slider->addListener (&drags);

    for (const auto mods : {MouseRig::right(), MouseRig::ctrlLeft()})
    {
        dragUp (*widget, 200.0f, mods);
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), 70.0);
    }

    EXPECT_EQ (drags.starts, 0);
    widget->slider->removeListener (&drags);
}

TEST_F (SliderWidgetMouse, ArrowsStepOnLeftRightAndCtrlClicks)
{
    auto widget = makeWidget (false, 0.0, 10.0, 1.0, 5.0);

    rig->click (*widget->upArrow, MouseRig::left());
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 6.0);
    rig->click (*widget->upArrow, MouseRig::right());
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 7.0);
    rig->click (*widget->downArrow, MouseRig::ctrlLeft());
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 6.0);
}

// The arrows' clock is the test's own and their repeats come when the test
// lets the timer fire, so a hold means the same on a busy machine and on an
// idle one, and the display's pointer plays no part.
TEST_F (SliderWidgetMouse, AHeldArrowRepeatsAfterASecondThenEveryTenthOfASecond)
{
    auto widget = makeWidget (false, 0.0, 100.0, 1.0, 50.0);
    HeldArrow arrow (*widget->upArrow);

    rig->press (*widget->upArrow, MouseRig::left());
    EXPECT_TRUE (arrow.times.empty()) << "nothing happens on the press itself";

    arrow.holdUntil (999);
    EXPECT_TRUE (arrow.times.empty());

    arrow.holdUntil (1450);
    EXPECT_EQ (arrow.times, (std::vector<int> {1000, 1100, 1200, 1300, 1400}));
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 55.0);

    // One more step as the release clicks, and none after it.
    rig->release();
    arrow.holdUntil (3000);
    EXPECT_EQ (arrow.times.size(), 6u);
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 56.0);
}

TEST_F (SliderWidgetMouse, ALateTimerKeepsTheArrowsCadenceAndAStallGivesNoBurst)
{
    std::vector<juce::uint32> everyThirtyMs;

    for (juce::uint32 t = 30; t <= 1440; t += 30)
        everyThirtyMs.push_back (t);

    const struct
    {
        const char* what;
        std::vector<juce::uint32> ticks;
        std::vector<int> clicks;
    } cases[] = {
        {"a timer up to 30 ms late", everyThirtyMs, {1020, 1110, 1200, 1320, 1410}},
        {"a stall of 700 ms", {1000, 1800, 1850, 1900, 1950, 2000}, {1000, 1800, 1900, 2000}},
        {"a first tick long overdue", {1500, 1550, 1600}, {1500, 1600}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto widget = makeWidget (false, 0.0, 100.0, 1.0, 50.0);
        HeldArrow arrow (*widget->upArrow);

        rig->press (*widget->upArrow, MouseRig::left());

        for (const auto t : c.ticks)
            arrow.tickAt (t);

        EXPECT_EQ (arrow.times, c.clicks);
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), 50.0 + (double) c.clicks.size());
        rig->release();
    }
}

TEST_F (SliderWidgetMouse, AHeldArrowStopsAtTheRangeEnd)
{
    auto widget = makeWidget (false, 0.0, 10.0, 1.0, 8.0);
    HeldArrow arrow (*widget->upArrow);

    rig->press (*widget->upArrow, MouseRig::left());
    arrow.holdUntil (1500);
    EXPECT_EQ (arrow.times.size(), 6u) << "it stopped clicking at the end";
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 10.0);
    rig->release();
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 10.0);

    rig->press (*widget->downArrow, MouseRig::left());
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 10.0) << "nothing happens on the press itself";
    rig->release();
    EXPECT_DOUBLE_EQ (widget->slider->getValue(), 9.0);
}

TEST_F (SliderWidgetMouse, AHeldArrowRepeatsOnItsOwnTimer)
{
    // The arrow's own timer and the real clock: a repeat comes while the press
    // is held, without any help from the test.
    auto widget = makeWidget (false, 0.0, 100.0, 1.0, 50.0);
    rig->press (*widget->upArrow, MouseRig::left());

    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([&] { return widget->slider->getValue() > 50.0; }, 10000));
    EXPECT_TRUE (widget->upArrow->isDown());
    rig->release();
}
