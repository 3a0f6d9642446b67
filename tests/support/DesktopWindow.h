#pragma once

#include <JuceHeader.h>

#include "support/MouseDriver.h"
#include "support/XErrorTolerance.h"
#include "TestHelpers.h"

namespace lumenfold::test
{
/**
    A window of its own on the desktop for the tests that need the framework's
    real window handling, with a mouse that feeds its peer. Build the content
    into window, then show it.

    A bare test process keeps Xlib's default error handler, which ends the
    process on the first error; an Xvfb without a window manager lacks atoms the
    framework sets on new windows, so the rig installs a handler that lets
    errors pass, as hosts do.
*/
struct DesktopWindow
{
    DesktopWindow() { tolerateXErrors(); }

    ~DesktopWindow()
    {
        juce::ModifierKeys::currentModifiers = {};
        window.removeAllChildren();
        window.removeFromDesktop();
    }

    /** Puts the window on the desktop at bounds (screen coordinates). Far off
        the screen, the display's real pointer, which other tests on the same
        display move, can never wander in and disturb a held synthetic press. */
    void show (juce::Rectangle<int> bounds)
    {
        window.setBounds (bounds);
        window.setVisible (true);
        window.addToDesktop (0);
    }

    /** Waits until the window shows. */
    bool waitUntilShowing()
    {
        return runMessageLoopUntil ([this] { return window.isShowing(); });
    }

    /** Raises the window and waits for the display to make this process the
        foreground one (menus and tips wait for that); false when the shared
        display never did. */
    bool bringToFront()
    {
        waitUntilShowing();
        window.toFront (true);
        return runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); });
    }

    juce::Component window;
    PeerMouse mouse { window };
};
} // namespace lumenfold::test
