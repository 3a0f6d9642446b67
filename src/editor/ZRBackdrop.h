#pragma once

#include <JuceHeader.h>

#include <vector>

//==============================================================================
/**
    What the components under an opaque view paint where it stands, so that the
    view can keep it in an image of its own and the framework never repaints
    them under it.

    The picture is that of the framework's own repaint of the view's bounds
    without the view: the paint of the nearest opaque ancestor, then, level by
    level down to the view's parent, the earlier siblings that overlap it (with
    their children) and the paint of each ancestor between. Drawings over the
    view (later siblings, paintOverChildren) are left out: they are drawn over
    it anyway.

    Message thread only.
*/
class ZRBackdrop
{
public:
    /** Paints into g, whose origin is view's top-left corner, what lies under
        view. Returns false, having painted nothing, when no ancestor is opaque. */
    static bool paintUnder (juce::Component& view, juce::Graphics& g);

    /** Whether the place of view among its ancestors (every ancestor up to the
        nearest opaque one, with its bounds, and the view's own bounds) differs
        from the one seen at the last call; the first call says true. */
    bool placeChanged (const juce::Component& view);

private:
    struct Level
    {
        const juce::Component* component;
        juce::Rectangle<int> bounds;

        bool operator== (const Level& other) const noexcept { return component == other.component && bounds == other.bounds; }
    };

    std::vector<Level> lastPlace, place;
    bool seen = false;
};
