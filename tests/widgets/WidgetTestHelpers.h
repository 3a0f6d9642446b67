#pragma once

#include <JuceHeader.h>

#include "editor/XErrorTolerance.h"
#include "look/ZRImages.h"


namespace lumenfold::test
{
/** Puts a black rectangle of the given proportions into the image registry
    under name, as an embedded icon would be, unless the name is taken. Icons
    are drawn in black, which the widgets replace with their colour. */
inline void registerTestIcon (const juce::String& name, float width, float height)
{
    auto& map = ZRImages::images().map;

    if (map.find (name) != map.end())
        return;

    auto shape = std::make_unique<juce::DrawablePath>();
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, width, height);
    shape->setPath (p);
    shape->setFill (juce::Colours::black);
    map.emplace (name, std::move (shape));
}

/** The component as drawn on its own over a transparent background. */
inline juce::Image snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** Whether any pixel of the image has any opacity. */
inline bool hasAnyVisiblePixel (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;

    return false;
}

/** Whether the two colours differ by at most tolerance in every channel. */
inline bool coloursMatch (juce::Colour a, juce::Colour b, int tolerance = 1)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}


/**
    A desktop window for mouse tests. Mouse events are fed to the window's peer
    as the windowing system would deliver them, so they go through the
    framework's whole dispatch: the component under the mouse, its mouse
    listeners, and the mouse source's button state that Component::isMouseButtonDown
    reads.
*/
struct MouseRig
{
    /** Off the screen by default, where the display's pointer, which other
        tests move, can never enter the window and release a held press. A
        press held while the message loop runs needs the window on the screen
        and the display's pointer over the pressed component (pointAt), since
        the framework asks the display whether a held mouse is still over it. */
    explicit MouseRig (bool onScreen = false, int width = 400, int height = 300)
    {
        tolerateXErrors();
        window.setBounds (onScreen ? 700 : 4000, onScreen ? 600 : 4000, width, height);
        window.setVisible (true);
        window.addToDesktop (0);
    }

    ~MouseRig()
    {
        juce::ModifierKeys::currentModifiers = {};
        window.removeFromDesktop();
    }

    /** Moves the mouse to the centre of target with no button held. */
    void moveTo (juce::Component& target)
    {
        position = centreOf (target);
        send ({});
    }

    /** Presses at the centre of target with the button and keys in mods, which
        must hold a mouse button (and may hold ctrl). */
    void press (juce::Component& target, juce::ModifierKeys mods)
    {
        moveTo (target);
        held = mods;
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        send (held);
    }

    /** Moves the held mouse by (dx, dy) pixels from where it is. */
    void dragBy (float dx, float dy)
    {
        position += juce::Point<float> (dx, dy);
        send (held);
    }

    /** Releases every button where the mouse is; the keys stay as they were
        for the release and are let go afterwards. */
    void release()
    {
        held = {};
        send (juce::ModifierKeys::currentModifiers.withoutMouseButtons());
        juce::ModifierKeys::currentModifiers = {};
    }

    void click (juce::Component& target, juce::ModifierKeys mods)
    {
        press (target, mods);
        release();
    }

    static juce::ModifierKeys left() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    static juce::ModifierKeys right() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }
    static juce::ModifierKeys ctrlLeft() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier); }

    juce::Component window;

    /** Puts the display's pointer on the centre of target and lets the window
        take in the move; false when the pointer did not get there. The display
        may still report the window's arrival under the pointer much later, as
        a move with no button held that releases a press: a test holding a
        press checks releasesSeen and tries again. */
    bool pointAt (juce::Component& target)
    {
        pointerSpot = target.getScreenBounds().getCentre();
        juce::Desktop::setMousePosition (pointerSpot);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        return pointerStayed();
    }

    /** Whether the display's pointer is still where pointAt put it. */
    bool pointerStayed() const { return juce::Desktop::getMousePosition() == pointerSpot; }

private:
    juce::Point<float> position;
    juce::Point<int> pointerSpot;
    juce::ModifierKeys held;

    juce::Point<float> centreOf (juce::Component& target)
    {
        return window.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    }

    void send (juce::ModifierKeys mods)
    {
        if (auto* peer = window.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    (juce::int64) juce::Time::getMillisecondCounter());
    }
};
} // namespace lumenfold::test
