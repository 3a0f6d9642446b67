#pragma once

#include <JuceHeader.h>

#include "editor/ZREditorLayout.h"

#include <optional>

//==============================================================================
/**
    What the standalone window tells the window manager about its size: the
    smallest and largest size of its content and the 10:9 ratio, as the X
    window's normal hints, so that the manager offers and accepts only sizes
    the editor can take.

    The framework writes these hints too, but replaces them with a bare
    position and size whenever it moves or resizes the window itself, so the
    window writes them again after every change of its bounds.

    The ratio is given as a narrow range rather than exactly 10:9: whole
    pixels only come near it, and at the smallest height a size one pixel off
    is still one the editor takes.
*/
struct QDWindowSizeHints
{
    int minimumWidth = 0;
    int minimumHeight = 0;
    int maximumWidth = 0;
    int maximumHeight = 0;

    /** Width over height may lie between these two fractions, each given as
        width and height. */
    juce::Point<int> minimumAspect;
    juce::Point<int> maximumAspect;

    bool operator== (const QDWindowSizeHints& other) const noexcept;
    bool operator!= (const QDWindowSizeHints& other) const noexcept { return ! operator== (other); }

    /** The hints for an editor with these limits inside a window that adds
        border around it. */
    static QDWindowSizeHints forLimits (const ZREditorLayout::Limits& limits, juce::BorderSize<int> border) noexcept;

    /** Writes the hints, with the window's current bounds, to the native
        window of peer. False where there is no X display to write to. */
    static bool write (juce::ComponentPeer& peer, const QDWindowSizeHints& hints);

    /** The limits and ratio the native window of peer holds now; nothing
        when it holds none or there is no X display. */
    static std::optional<QDWindowSizeHints> read (juce::ComponentPeer& peer);
};
