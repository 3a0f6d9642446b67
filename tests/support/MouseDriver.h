#pragma once

#include <JuceHeader.h>

// The tests' two ways of driving the mouse: events built by hand and handed
// straight to a component's handlers (no window needed), and events fed to a
// desktop window's peer as the windowing system would deliver them.

namespace lumenfold::test
{
//==============================================================================
/** A mouse event on component, built by hand so a handler can be driven
    without a desktop window: position and downPosition are in the
    component's own coordinates. */
inline juce::MouseEvent syntheticMouseEvent (juce::Component& component, juce::Point<float> position,
                                             juce::ModifierKeys mods, juce::Point<float> downPosition,
                                             int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return {juce::Desktop::getInstance().getMainMouseSource(),
            position,
            mods,
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &component,
            &component,
            now,
            downPosition,
            now,
            clicks,
            false};
}

/** A mouse event on component at position (the component's coordinates). */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                      juce::Point<float> downPosition = {}, int clicks = 1)
{
    return syntheticMouseEvent (component, position, mods, downPosition, clicks);
}

/** A mouse event on component at a pixel, pressed at that same pixel. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return syntheticMouseEvent (component, position.toFloat(), mods, position.toFloat());
}

/** A mouse event at the centre of component, pressed there. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    return syntheticMouseEvent (component, centre, mods, centre);
}

/** A press and release handed to the component's own handlers; a release
    carries the button it releases. */
inline void click (juce::Component& component, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    component.mouseDown (mouseEventOn (component, mods));
    component.mouseUp (mouseEventOn (component, mods));
}

//==============================================================================
/**
    Feeds mouse events to the peer of a desktop window, as the windowing system
    would deliver them, so they go through the framework's whole dispatch: hit
    testing, enter and exit, the component's mouse listeners and the mouse
    source's button state that Component::isMouseButtonDown reads. Positions
    are in the window's coordinates; nothing is sent while the window has no
    peer.

    The framework takes the keys of a mouse event from the keyboard's state,
    not from the event, so a press holds its keys there until its release.
*/
class PeerMouse
{
public:
    explicit PeerMouse (juce::Component& desktopWindow) : peerWindow (desktopWindow) {}

    static juce::ModifierKeys left() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    static juce::ModifierKeys right() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }
    static juce::ModifierKeys ctrlLeft() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier); }

    /** The centre of target in the window's coordinates. */
    juce::Point<float> centreOf (juce::Component& target) const
    {
        return peerWindow.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    }

    /** One event at the point with exactly these buttons and keys. */
    void send (juce::Point<float> at, juce::ModifierKeys mods)
    {
        position = at;

        if (auto* peer = peerWindow.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
    }

    /** Moves the mouse to the point with no button held. */
    void moveTo (juce::Point<float> at) { send (at, {}); }
    void moveTo (juce::Component& target) { moveTo (centreOf (target)); }

    /** Moves to the point and presses there with the button and keys in mods,
        which must hold a mouse button (and may hold keys such as ctrl). */
    void press (juce::Point<float> at, juce::ModifierKeys mods)
    {
        moveTo (at);
        held = mods;
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        send (at, held);
    }

    void press (juce::Component& target, juce::ModifierKeys mods) { press (centreOf (target), mods); }

    /** Moves the held mouse by (dx, dy) pixels from where it is. */
    void dragBy (float dx, float dy) { send (position + juce::Point<float> (dx, dy), held); }

    /** Releases every button where the mouse is; the keys stay as they were
        for the release and are let go afterwards. */
    void release() { releaseAt (position); }

    void releaseAt (juce::Point<float> at)
    {
        held = {};
        send (at, juce::ModifierKeys::currentModifiers.withoutMouseButtons());
        juce::ModifierKeys::currentModifiers = {};
    }

    /** A press and release at the point; the keyboard's keys are as they were
        before once it is done. */
    void click (juce::Point<float> at, juce::ModifierKeys mods)
    {
        const auto keys = juce::ModifierKeys::currentModifiers;
        press (at, mods);
        release();
        juce::ModifierKeys::currentModifiers = keys;
    }

    void click (juce::Component& target, juce::ModifierKeys mods) { click (centreOf (target), mods); }

private:
    juce::Component& peerWindow;
    juce::Point<float> position;
    juce::ModifierKeys held;
};
} // namespace lumenfold::test
