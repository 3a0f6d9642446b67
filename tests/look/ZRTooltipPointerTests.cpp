#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "look/ZRTooltipWindow.h"
#include "support/MouseDriver.h"
#include "support/XErrorTolerance.h"

using lumenfold::test::runMessageLoopUntil;

TEST (ZRTooltipWindowDisplay, NoTipShowsBeforeThePointerHasMoved)
{
    if (!lumenfold::test::hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    lumenfold::test::tolerateXErrors();

    juce::Component content;
    juce::TextButton button{"octave"};
    button.setTooltip ("Transpose every note of the sequence by whole octaves, up or down.");
    content.addAndMakeVisible (button);
    content.setBounds (200, 200, 400, 300);
    button.setBounds (20, 20, 160, 60);
    content.setVisible (true);
    content.setAlwaysOnTop (true);
    content.addToDesktop (0);
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return content.isShowing(); }));
    content.toFront (true);

    if (!runMessageLoopUntil ([]
                              { return juce::Process::isForegroundProcess(); }))
        GTEST_SKIP() << "another process holds the foreground";

    // The pointer already rests on the button when the window opens, as it
    // does on a window that opens under it.
    juce::Desktop::setMousePosition (button.getScreenBounds().getCentre());
    lumenfold::test::drainMessageQueue (200);

    ZRTooltipWindow window;
    EXPECT_FALSE (runMessageLoopUntil ([&]
                                       { return window.isVisible(); },
                                       1500))
        << "a tip showed before the pointer moved";

    // Once it moves, the tip comes after the usual delay. The window's peer
    // hears of the move too: on a loaded machine the display may report the
    // pointer leaving the window instead, and the framework would then see
    // nothing under a pointer resting on the button.
    const auto spot = button.getBoundsInParent().getCentre() + juce::Point<int> (3, 2);
    juce::Desktop::setMousePosition (content.localPointToGlobal (spot));
    lumenfold::test::PeerMouse mouse (content);
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      {
                                          mouse.moveTo (spot.toFloat());
                                          return window.isVisible(); },
                                      10000))
        << "no tip after the pointer moved";

    content.removeFromDesktop();
}
