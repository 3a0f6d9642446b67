#pragma once

#include <JuceHeader.h>

#include "support/DesktopWindow.h"
#include "TestHelpers.h"

namespace lumenfold::test
{
/** A stand-in for whatever lies under an overlay in the editor: it counts the
    presses that reach it. */
struct ClickCounter : public juce::Component
{
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};

/** An editor-sized desktop window holding a click counter over its whole
    area and, in front of it, the overlay under test. Mouse input is fed in
    through the window's peer, so it goes through the framework's own hit
    testing, enter and exit, and press and release handling. */
struct PanelDesktopRig : public DesktopWindow
{
    explicit PanelDesktopRig (juce::Component& overlay, int width = 900, int height = 810)
    {
        behind.setBounds (0, 0, width, height);
        overlay.setBounds (0, 0, width, height);
        window.addAndMakeVisible (behind);
        window.addAndMakeVisible (overlay);

        // A click that took the keyboard focus would make this process the
        // foreground one and silence the tips of a tooltip test running beside
        // it on the same display.
        leaveFocusAlone (window);
        show ({ 0, 0, width, height });
        waitUntilShowing();
    }

    static void leaveFocusAlone (juce::Component& component)
    {
        component.setMouseClickGrabsKeyboardFocus (false);

        for (auto* child : component.getChildren())
            leaveFocusAlone (*child);
    }

    /** One event at the point with exactly these buttons and keys. */
    void send (juce::Point<int> at, juce::ModifierKeys mods) { mouse.send (at.toFloat(), mods); }

    /** Moves the mouse to the point without a button held. */
    void move (juce::Point<int> at) { mouse.moveTo (at.toFloat()); }

    /** Moves the mouse and the system pointer to the point: buttons ask the
        system pointer whether they are hovered. Other tests on the same
        display feel this, so only tests of hovering do it. */
    void hover (juce::Point<int> at)
    {
        juce::Desktop::setMousePosition (window.localPointToGlobal (at));
        move (at);
    }

    /** A press and release at the point with the given button and keys. */
    void click (juce::Point<int> at, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        mouse.click (at.toFloat(), button);
        drainMessageQueue (5);
    }

    ClickCounter behind;
};
} // namespace lumenfold::test
