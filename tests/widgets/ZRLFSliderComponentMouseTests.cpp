#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "WidgetTestHelpers.h"
#include "widgets/ZRLFSliderComponent.h"

#include <vector>

using lumenfold::test::MouseRig;

namespace
{
/** The times of an arrow's clicks after its press, and the releases it heard. */
struct ClickTimes : juce::Button::Listener, juce::MouseListener
{
    explicit ClickTimes (juce::Button& b)
        : button (b)
    {
        button.addListener (this);
        button.addMouseListener (this, false);
    }

    ~ClickTimes() override
    {
        button.removeListener (this);
        button.removeMouseListener (this);
    }

    void buttonClicked (juce::Button*) override { times.push_back ((int) (juce::Time::getMillisecondCounter() - pressTime)); }
    void mouseUp (const juce::MouseEvent&) override { ++releases; }

    juce::Button& button;
    juce::uint32 pressTime = juce::Time::getMillisecondCounter();
    std::vector<int> times;
    int releases = 0;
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

juce::Label* textBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}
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

// A held mouse counts as over the arrow only while the display's pointer is
// there. The display may also release a held press on its own (see pointAt),
// and its pointer is shared with every test that runs at the same time: a hold
// that was released early or during which the pointer moved is tried again.
TEST_F (SliderWidgetMouse, AHeldArrowRepeatsAfterASecondThenEveryTenthOfASecond)
{
    rig = std::make_unique<MouseRig> (true);

    for (int attempt = 0; attempt < 5; ++attempt)
    {
        auto widget = makeWidget (false, 0.0, 100.0, 1.0, 50.0);
        ClickTimes clicks (*widget->upArrow);

        if (!rig->pointAt (*widget->upArrow))
            continue;

        clicks.pressTime = juce::Time::getMillisecondCounter();
        rig->press (*widget->upArrow, MouseRig::left());
        lumenfold::test::drainMessageQueue (1450);
        const auto whileHeld = clicks.times;
        const auto releasedEarly = clicks.releases > 0;
        rig->release();

        if (releasedEarly || !rig->pointerStayed())
            continue;

        ASSERT_GE (whileHeld.size(), 3u);
        EXPECT_LE (whileHeld.size(), 6u);
        EXPECT_GE (whileHeld.front(), 990);
        EXPECT_LT (whileHeld.front(), 1200);

        // Timer callbacks come a little late now and then, so the repeats are
        // checked on average.
        const auto averageGap = (whileHeld.back() - whileHeld.front()) / (int) (whileHeld.size() - 1);
        EXPECT_GE (averageGap, 85);
        EXPECT_LE (averageGap, 150);

        // One step per repeat, and one more as the release clicks.
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), 50.0 + (double) whileHeld.size() + 1.0);
        return;
    }

    // The shared virtual display sometimes releases a synthetic press late or moves
    // the pointer; a hold the display never gave us says nothing about the widget.
    GTEST_SKIP() << "the display gave no undisturbed hold in five attempts";
}

TEST_F (SliderWidgetMouse, AHeldArrowStopsAtTheRangeEnd)
{
    rig = std::make_unique<MouseRig> (true);

    for (int attempt = 0; attempt < 5; ++attempt)
    {
        auto widget = makeWidget (false, 0.0, 10.0, 1.0, 8.0);
        ClickTimes clicks (*widget->upArrow);

        if (!rig->pointAt (*widget->upArrow))
            continue;

        rig->press (*widget->upArrow, MouseRig::left());
        lumenfold::test::drainMessageQueue (1500);
        const auto whileHeld = widget->slider->getValue();
        const auto releasedEarly = clicks.releases > 0;
        rig->release();

        if (releasedEarly || !rig->pointerStayed())
            continue;

        EXPECT_GE (clicks.times.size(), 4u) << "it went on clicking at the end";
        EXPECT_DOUBLE_EQ (whileHeld, 10.0);
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), 10.0);

        rig->press (*widget->downArrow, MouseRig::left());
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), 10.0) << "nothing happens on the press itself";
        rig->release();
        EXPECT_DOUBLE_EQ (widget->slider->getValue(), 9.0);
        return;
    }

    // The shared virtual display sometimes releases a synthetic press late or moves
    // the pointer; a hold the display never gave us says nothing about the widget.
    GTEST_SKIP() << "the display gave no undisturbed hold in five attempts";
}
