#pragma once

#include <JuceHeader.h>

#include "editor/XErrorTolerance.h"
#include "look/ZRImages.h"

#include <cstdlib>

namespace lumenfold::test
{
/** Registers a black square under name in the icon registry, as an embedded
    icon would be, unless the name is taken. */
inline void addBlackIcon (const juce::String& name)
{
    // A filled square in place of the real drawing, so pixel checks find the
    // icon's colour wherever they look; each test runs in a process of its own.
    auto& map = ZRImages::images().map;

    auto shape = std::make_unique<juce::DrawablePath>();
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    shape->setPath (p);
    shape->setFill (juce::Colours::black);
    map[name] = std::move (shape);
}

inline bool displayAvailable()
{
    return std::getenv ("DISPLAY") != nullptr;
}

/**
    A desktop window whose peer receives synthetic mouse events, as the
    windowing system would deliver them, so they pass through the framework's
    whole dispatch and the mouse source's button state is real.

    A bare test process keeps Xlib's default error handler, which ends the
    process on the first error; an Xvfb without a window manager lacks atoms the
    framework sets on new windows, so the rig installs a handler that lets
    errors pass, as hosts do.
*/
struct EditorMouseRig
{
    EditorMouseRig (juce::Component& content, int width, int height)
    {
        tolerateXErrors();

        window.addAndMakeVisible (content);
        content.setBounds (0, 0, width, height);

        // Far off the screen, where the display's real pointer cannot wander in
        // and disturb a held synthetic press.
        window.setBounds (5000, 5000, width, height);
        window.setVisible (true);
        window.addToDesktop (0);
    }

    ~EditorMouseRig()
    {
        juce::ModifierKeys::currentModifiers = {};
        window.removeAllChildren();
        window.removeFromDesktop();
    }

    void moveTo (juce::Component& target) { send (centreOf (target), {}); }

    /** Presses at the centre of target; mods holds the mouse button and may hold ctrl. */
    void press (juce::Component& target, juce::ModifierKeys mods)
    {
        const auto pos = centreOf (target);
        send (pos, {});
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        send (pos, mods);
    }

    void release (juce::Component& target)
    {
        send (centreOf (target), juce::ModifierKeys::currentModifiers.withoutMouseButtons());
        juce::ModifierKeys::currentModifiers = {};
    }

    void click (juce::Component& target, juce::ModifierKeys mods)
    {
        press (target, mods);
        release (target);
    }

    static juce::ModifierKeys left() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    static juce::ModifierKeys right() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }
    static juce::ModifierKeys ctrlLeft() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier); }

    juce::Component window;

private:
    juce::Point<float> centreOf (juce::Component& target)
    {
        return window.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    }

    void send (juce::Point<float> pos, juce::ModifierKeys mods)
    {
        if (auto* peer = window.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    (juce::int64) juce::Time::getMillisecondCounter());
    }
};
} // namespace lumenfold::test
