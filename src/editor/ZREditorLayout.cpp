#include "editor/ZREditorLayout.h"

#include "core/ZRManager.h"

#include <cmath>

int ZREditorLayout::scaled (float fraction, int height) noexcept
{
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return (int) std::nearbyint (fraction * (float) height);
}

namespace
{
/** Takes a strip of at most n pixels from the top of area. */
juce::Rectangle<int> takeTop (juce::Rectangle<int>& area, int n)
{
    return area.removeFromTop (juce::jmin (n, area.getHeight()));
}

/** Takes a strip of at most n pixels from the bottom of area. */
juce::Rectangle<int> takeBottom (juce::Rectangle<int>& area, int n)
{
    return area.removeFromBottom (juce::jmin (n, area.getHeight()));
}
} // namespace

ZREditorLayout::Rectangles ZREditorLayout::layOut (int width, int height, Flags flags)
{
    Rectangles r;
    const juce::Rectangle<int> whole (0, 0, juce::jmax (0, width), juce::jmax (0, height));

    if (flags.standalone)
        r.soundSelector = whole;

    r.popupOverlay = whole;
    auto free = whole;

    if (! flags.spectatorMode)
        r.header = takeTop (free, scaled (headerFraction, height));

    if (flags.lookBarShown)
        r.coloursBar = takeTop (free, scaled (coloursBarFraction, height));

    if (! flags.spectatorMode)
    {
        if (flags.keyboardMode)
            r.keyboard = takeBottom (free, scaled (keyboardFraction, height));

        r.bottomPanel = takeBottom (free, scaled (bottomPanelFraction, height));

        // Laid over the lower part of the bottom panel, sharing its bottom edge.
        const auto strip = scaled (learnStripFraction, height);
        r.learnStrip = juce::Rectangle<int> (0, r.bottomPanel->getBottom() - strip, whole.getWidth(), strip);
    }

    r.overlays = whole;
    r.controlCentre = free;
    return r;
}

ZREditorLayout::Limits ZREditorLayout::limitsForUserAreaHeight (int userAreaHeight) noexcept
{
    Limits limits;
    limits.maximumHeight = (int) (0.9f * (float) userAreaHeight);
    limits.maximumWidth = (int) ((double) limits.maximumHeight * aspectRatio);
    limits.minimumHeight = (int) (0.3f * (float) userAreaHeight);
    limits.minimumWidth = (int) ((double) limits.minimumHeight * aspectRatio);
    return limits;
}

juce::Point<int> ZREditorLayout::fitSize (juce::Point<int> storedSize, const Limits& limits) noexcept
{
    return { juce::jmin (storedSize.x, limits.maximumWidth), juce::jmin (storedSize.y, limits.maximumHeight) };
}

juce::Point<int> ZREditorLayout::usableStoredSize (int width, int height) noexcept
{
    if (ZRManager::isUsableEditorSize (width, height))
        return { width, height };

    return { defaultWidth, defaultHeight };
}
