#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "look/ZRTooltipWindow.h"
#include "support/DesktopWindow.h"


using lumenfold::test::runMessageLoopUntil;

namespace
{
using lumenfold::test::hasDisplay;

/** A desktop window with one button that has a tip and room beside it where
    nothing has one, focused so that the framework counts this process as the
    foreground one. */
struct TipRig : public lumenfold::test::DesktopWindow
{
    TipRig()
    {
        button.setTooltip (tipText);
        window.addAndMakeVisible (button);
        button.setBounds (20, 20, 160, 60);
        window.setAlwaysOnTop (true);
        show ({ 200, 200, 400, 300 });
        shown = bringToFront();
    }

    void moveMouseOntoButton() { juce::Desktop::setMousePosition (button.getScreenBounds().getCentre()); }
    void moveMouseOffButton() { juce::Desktop::setMousePosition (window.getScreenPosition() + juce::Point<int> (300, 250)); }

    const juce::String tipText { "Undo the last change." };
    juce::TextButton button { "undo" };
    bool shown = false;
};

/** Waits for the tip to show; returns the milliseconds it took, or -1. */
int millisecondsUntilShown (ZRTooltipWindow& window, int timeoutMs)
{
    const auto start = juce::Time::getMillisecondCounter();

    if (! runMessageLoopUntil ([&window] { return window.isVisible(); }, timeoutMs))
        return -1;

    return (int) (juce::Time::getMillisecondCounter() - start);
}
} // namespace

TEST (ZRTooltipWindowDisplay, ShowsTheTipAfterTheDelayAndNotWhileTipsAreOff)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    juce::SharedResourcePointer<ZRTooltipWindow> window;
    TipRig rig;
    ASSERT_TRUE (rig.shown);

    // Switched off: resting on the button shows nothing.
    window->setTooltipsEnabled (false);
    rig.moveMouseOntoButton();
    EXPECT_EQ (millisecondsUntilShown (*window, 1500), -1);

    // Switched on: the tip shows once the pointer has rested for the delay.
    rig.moveMouseOffButton();
    lumenfold::test::drainMessageQueue (300);
    window->setTooltipsEnabled (true);
    rig.moveMouseOntoButton();

    const auto elapsed = millisecondsUntilShown (*window, 10000);
    ASSERT_NE (elapsed, -1) << "no tip within 10 s";
    EXPECT_GE (elapsed, 600) << "the tip came before the delay";

    // Right of and above the pointer, with the button's text.
    const auto mouse = rig.button.getScreenBounds().getCentre();
    const auto tip = window->getScreenBounds();
    EXPECT_EQ (tip, window->tooltipLAF.getTooltipBounds (rig.tipText, mouse,
                                                         juce::Desktop::getInstance().getDisplays().getDisplayForPoint (mouse)->userArea));
    EXPECT_GT (tip.getX(), mouse.x);
    EXPECT_LT (tip.getBottom(), mouse.y);

    // Switching off hides the tip on show at once.
    window->setTooltipsEnabled (false);
    EXPECT_FALSE (window->isVisible());
    EXPECT_EQ (millisecondsUntilShown (*window, 1000), -1);
}

TEST (ZRTooltipWindowDisplay, TwoHoldersShareOneWindowThatLivesUntilTheLastLetsGo)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    auto first = std::make_unique<juce::SharedResourcePointer<ZRTooltipWindow>>();
    auto second = std::make_unique<juce::SharedResourcePointer<ZRTooltipWindow>>();

    ASSERT_EQ (&first->get(), &second->get());
    EXPECT_EQ (first->getReferenceCount(), 2);

    juce::Component::SafePointer<ZRTooltipWindow> window (&first->get());

    // One editor switching tips off switches them off for the other, too.
    (*first)->setTooltipsEnabled (false);
    EXPECT_FALSE ((*second)->tooltipsEnabled);

    first.reset();
    EXPECT_NE (window.getComponent(), nullptr) << "the window went while a holder was left";
    EXPECT_EQ (window.getComponent(), &second->get());

    second.reset();
    EXPECT_EQ (window.getComponent(), nullptr) << "the window outlived its last holder";

    // A new holder gets a new window, with tips on again.
    juce::SharedResourcePointer<ZRTooltipWindow> fresh;
    EXPECT_TRUE (fresh->tooltipsEnabled);
}
