#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "look/ZRTooltipWindow.h"
#include "support/DesktopWindow.h"
#include "support/RecordingPeer.h"

#include <functional>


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

    void moveMouseOntoButton() { moveMouseTo (button.getBoundsInParent().getCentre()); }
    void moveMouseOffButton() { moveMouseTo ({ 300, 250 }); }

    /** Puts the display's pointer at the point of the window, which the tip
        timer reads for the pointer's position, and tells the window's peer,
        from which the framework knows what lies under the mouse. The display
        reports the move too, but on a loaded machine it may report the
        pointer leaving the window instead, and the framework then sees
        nothing under a pointer resting on the button. */
    void moveMouseTo (juce::Point<int> inWindow)
    {
        spot = inWindow;
        juce::Desktop::setMousePosition (window.localPointToGlobal (inWindow));
        holdMouse();
    }

    /** Tells the peer again where the mouse rests. */
    void holdMouse() { mouse.moveTo (spot.toFloat()); }

    const juce::String tipText { "Undo the last change." };
    juce::TextButton button { "undo" };
    bool shown = false;
    juce::Point<int> spot;
};

/** What the framework's tip timer sees: the facts a tip waits for. */
juce::String whatTheTimerSees (ZRTooltipWindow& window, juce::Component& target)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto* under = source.getComponentUnderMouse();

    return "foreground " + juce::String ((int) juce::Process::isForegroundProcess())
           + ", pointer " + juce::Desktop::getMousePosition().toString()
           + " over " + target.getScreenBounds().toString()
           + ", under the mouse " + (under == nullptr ? juce::String ("nothing") : under == &target ? juce::String ("the target") : under->getName())
           + ", tip \"" + window.getTipFor (target) + "\""
           + ", last press at " + source.getLastMouseDownPosition().toString();
}

/** Waits for the tip to show while the mouse rests where the rig put it;
    returns the milliseconds it took, or -1. */
int millisecondsUntilShown (ZRTooltipWindow& window, TipRig& rig, int timeoutMs)
{
    const auto start = juce::Time::getMillisecondCounter();

    if (! runMessageLoopUntil ([&window, &rig]
                               {
                                   rig.holdMouse();
                                   return window.isVisible(); },
                               timeoutMs))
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
    EXPECT_EQ (millisecondsUntilShown (*window, rig, 1500), -1);

    // Switched on: the tip shows once the pointer has rested for the delay.
    rig.moveMouseOffButton();
    lumenfold::test::drainMessageQueue (300);
    window->setTooltipsEnabled (true);
    rig.moveMouseOntoButton();

    const auto elapsed = millisecondsUntilShown (*window, rig, 10000);
    ASSERT_NE (elapsed, -1) << "no tip within 10 s: " << whatTheTimerSees (*window, rig.button);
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
    EXPECT_EQ (millisecondsUntilShown (*window, rig, 1000), -1);
}

// The windows under the tip have peers of their own that record repaints, so
// the check needs neither the display's pointer (which the framework's tip
// timer follows, and which closes a tip shown by hand as soon as it is over
// none of the process's windows) nor the server's paint completions (a paint
// waits for the last one, which only the next event delivers).
TEST (ZRTooltipWindowDisplay, AClosedTipHasTheAreaItCoveredRepaintedAtOnce)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    lumenfold::test::tolerateXErrors();

    const struct
    {
        const char* how;
        std::function<void (ZRTooltipWindow&)> close;
    } closings[] = {
        { "hidden", [] (ZRTooltipWindow& tip) { tip.hideTip(); } },
        { "switched off", [] (ZRTooltipWindow& tip) { tip.setTooltipsEnabled (false); } },
    };

    for (const auto& closing : closings)
    {
        SCOPED_TRACE (closing.how);

        lumenfold::test::RecordingWindow under ({ 40, 40, 500, 380 });
        lumenfold::test::RecordingWindow aside ({ 3000, 3000, 200, 200 });
        ZRTooltipWindow tip;

        // Shown by hand over the window; nothing runs the message loop until
        // the check, so the framework's timer cannot close it first.
        tip.displayTip ({ 150, 300 }, "Undo the last change.");
        ASSERT_TRUE (tip.isVisible());

        const auto covered = under.getLocalArea (nullptr, tip.getScreenBounds()).getIntersection (under.getLocalBounds());
        ASSERT_FALSE (covered.isEmpty()) << tip.getScreenBounds().toString();

        under.recordingPeer().repainted.clear();
        aside.recordingPeer().repainted.clear();

        closing.close (tip);
        ASSERT_FALSE (tip.isVisible());

        // Asked for at once, the tip's shadow included, and nowhere else.
        const auto withShadow = covered.expanded (ZRTooltipWindow::shadowReach).getIntersection (under.getLocalBounds());
        EXPECT_TRUE (under.recordingPeer().repainted.containsRectangle (withShadow))
            << "repainted " << under.recordingPeer().repainted.getBounds().toString() << " of " << withShadow.toString();
        EXPECT_TRUE (aside.recordingPeer().repainted.isEmpty());
    }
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
