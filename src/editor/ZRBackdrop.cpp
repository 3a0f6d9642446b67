#include "ZRBackdrop.h"

namespace
{
/** The ancestors of view from its parent up to the nearest opaque one,
    nearest first; empty when none is opaque. */
juce::Array<juce::Component*> ancestorsUnder (juce::Component& view)
{
    juce::Array<juce::Component*> chain;

    for (auto* c = view.getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        chain.add (c);

        if (c->isOpaque())
            return chain;
    }

    return {};
}
} // namespace

bool ZRBackdrop::paintUnder (juce::Component& view, juce::Graphics& g)
{
    const auto chain = ancestorsUnder (view);

    if (chain.isEmpty())
        return false;

    const auto area = view.getLocalBounds();

    // From the opaque ancestor down: each paints, then its children before the
    // one leading to the view, as the framework paints them.
    for (int level = chain.size(); --level >= 0;)
    {
        auto* ancestor = chain.getUnchecked (level);
        auto* towardsView = level > 0 ? chain.getUnchecked (level - 1) : &view;
        const auto origin = view.getLocalPoint (ancestor, juce::Point<int>());

        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (origin);
            g.reduceClipRegion (ancestor->getLocalBounds());
            ancestor->paint (g);
        }

        for (auto* sibling : ancestor->getChildren())
        {
            if (sibling == towardsView)
                break;

            const auto siblingArea = view.getLocalArea (ancestor, sibling->getBounds());

            if (!sibling->isVisible() || !siblingArea.intersects (area))
                continue;

            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (siblingArea.getPosition());
            g.reduceClipRegion (sibling->getLocalBounds());
            sibling->paintEntireComponent (g, true);
        }
    }

    return true;
}

bool ZRBackdrop::placeChanged (const juce::Component& view)
{
    // Asked on every paint: both lists keep their storage from call to call.
    place.clear();
    place.push_back ({&view, view.getBounds()});

    for (auto* c = view.getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        place.push_back ({c, c->getBounds()});

        if (c->isOpaque())
            break;
    }

    const auto changed = !seen || place != lastPlace;
    seen = true;
    std::swap (place, lastPlace);
    return changed;
}
