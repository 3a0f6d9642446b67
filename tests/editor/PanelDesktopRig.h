#pragma once

#include <JuceHeader.h>

#include "TestHelpers.h"
#include "widgets/WidgetTestHelpers.h"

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
struct PanelDesktopRig
{
    explicit PanelDesktopRig (juce::Component& overlay, int width = 900, int height = 810)
    {
        tolerateXErrors();
        window.setBounds (0, 0, width, height);
        behind.setBounds (window.getLocalBounds());
        overlay.setBounds (window.getLocalBounds());
        window.addAndMakeVisible (behind);
        window.addAndMakeVisible (overlay);

        // A click that took the keyboard focus would make this process the
        // foreground one and silence the tips of a tooltip test running beside
        // it on the same display.
        leaveFocusAlone (window);
        window.setVisible (true);
        window.addToDesktop (0);
        runMessageLoopUntil ([this]
                             { return window.isShowing(); });
    }

    ~PanelDesktopRig()
    {
        window.removeFromDesktop();
        window.removeAllChildren();
    }

    static void leaveFocusAlone (juce::Component& component)
    {
        component.setMouseClickGrabsKeyboardFocus (false);

        for (auto* child : component.getChildren())
            leaveFocusAlone (*child);
    }

    void send (juce::Point<int> at, juce::ModifierKeys mods)
    {
        if (auto* peer = window.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
    }

    /** Moves the mouse to the point without a button held. */
    void move (juce::Point<int> at) { send (at, {}); }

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
        move (at);

        // The framework takes the keys of a mouse event from the keyboard's
        // state, not from the event, so hold them there for the click.
        const auto keys = juce::ModifierKeys::currentModifiers;
        juce::ModifierKeys::currentModifiers = button.withoutMouseButtons();
        send (at, button);
        send (at, button.withoutMouseButtons());
        juce::ModifierKeys::currentModifiers = keys;
        drainMessageQueue (5);
    }

    juce::Component window;
    ClickCounter behind;
};
} // namespace lumenfold::test
