#pragma once

#include <JuceHeader.h>

#include "look/ZRImages.h"
#include "support/DesktopWindow.h"
#include "support/Painting.h"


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

/** The text box a slider shows its value in, or null. */
inline juce::Label* textBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

/**
    A desktop window for mouse tests: its mouse goes through the framework's
    whole dispatch (DesktopWindow, PeerMouse).
*/
struct MouseRig : public DesktopWindow, public PeerMouse
{
    /** Off the screen by default, where the display's pointer, which other
        tests move, can never enter the window and release a held press. A
        press held while the message loop runs needs the window on the screen
        and the display's pointer over the pressed component (pointAt), since
        the framework asks the display whether a held mouse is still over it. */
    explicit MouseRig (bool onScreen = false, int width = 400, int height = 300)
        : PeerMouse (window)
    {
        show ({ onScreen ? 700 : 4000, onScreen ? 600 : 4000, width, height });
    }

    /** Puts the display's pointer on the centre of target and lets the window
        take in the move; false when the pointer did not get there. The display
        may still report the window's arrival under the pointer much later, as
        a move with no button held that releases a press: a test holding a
        press checks releasesSeen and tries again. */
    bool pointAt (juce::Component& target)
    {
        pointerSpot = target.getScreenBounds().getCentre();
        juce::Desktop::setMousePosition (pointerSpot);
        runMessageLoopUntil ([this] { return pointerStayed(); });
        drainMessageQueue (20);
        return pointerStayed();
    }

    /** Whether the display's pointer is still where pointAt put it. */
    bool pointerStayed() const { return juce::Desktop::getMousePosition() == pointerSpot; }

private:
    juce::Point<int> pointerSpot;
};
} // namespace lumenfold::test
