#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "look/ZRTooltipWindow.h"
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

    // Once it moves, the tip comes after the usual delay.
    juce::Desktop::setMousePosition (button.getScreenBounds().getCentre() + juce::Point<int> (3, 2));
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return window.isVisible(); },
                                      10000))
        << "no tip after the pointer moved";

    content.removeFromDesktop();
}
