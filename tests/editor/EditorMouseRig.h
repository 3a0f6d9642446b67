#pragma once

#include <JuceHeader.h>

#include "look/ZRImages.h"
#include "support/DesktopWindow.h"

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
    return hasDisplay();
}

/** The content in a desktop window of its own, far off the screen, where the
    display's real pointer cannot wander in and disturb a held synthetic press;
    the mouse acts at the centre of the component it is given. */
struct EditorMouseRig : public DesktopWindow
{
    EditorMouseRig (juce::Component& content, int width, int height)
    {
        window.addAndMakeVisible (content);
        content.setBounds (0, 0, width, height);
        show ({ 5000, 5000, width, height });
    }

    void moveTo (juce::Component& target) { mouse.moveTo (target); }

    /** Presses at the centre of target; mods holds the mouse button and may hold ctrl. */
    void press (juce::Component& target, juce::ModifierKeys mods) { mouse.press (target, mods); }

    void release (juce::Component& target) { mouse.releaseAt (mouse.centreOf (target)); }

    void click (juce::Component& target, juce::ModifierKeys mods)
    {
        press (target, mods);
        release (target);
    }

    static juce::ModifierKeys left() { return PeerMouse::left(); }
    static juce::ModifierKeys right() { return PeerMouse::right(); }
    static juce::ModifierKeys ctrlLeft() { return PeerMouse::ctrlLeft(); }
};
} // namespace lumenfold::test
