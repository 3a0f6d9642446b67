#pragma once

#include <JuceHeader.h>

#include "editor/ZREditorLayout.h"

//==============================================================================
/**
    Keeps a size the editor is given at 10:9 within its limits, whoever chose
    it: a window manager that forces a size on the window, a stored size from
    an older or edited file, or the fit to the display.

    Whole pixels cannot hold 10:9 exactly, and the constrainer rounds one side
    from the other while the limits truncate both, so a size keeps the ratio
    when its width lies less than one pixel from 10/9 of its height.
*/
class ZREditorAspectFit
{
public:
    /** True when width over height is 10:9 as closely as whole pixels allow. */
    static bool keepsRatio (juce::Point<int> size) noexcept;

    /** True when both sides lie within the limits. */
    static bool isWithin (juce::Point<int> size, const ZREditorLayout::Limits& limits) noexcept;

    /** The largest 10:9 size within the limits that fits inside area; the
        smallest allowed size when not even that fits. */
    static juce::Point<int> largestInside (juce::Point<int> area, const ZREditorLayout::Limits& limits) noexcept;

    /** size itself when it keeps the ratio within the limits, otherwise the
        largest allowed 10:9 size inside it. */
    static juce::Point<int> fitted (juce::Point<int> size, const ZREditorLayout::Limits& limits) noexcept;

    /** The size an editor with these limits opens at for a stored size: one that
        cannot be a window is the default size; either is then fitted. A stored
        size comes from hosts' projects and state files, which may hold any size
        the state's reader takes, far beyond what any display shows. */
    static juce::Point<int> openingSize (int storedWidth, int storedHeight, const ZREditorLayout::Limits& limits) noexcept;

    /** The limits a constrainer holds. */
    static ZREditorLayout::Limits limitsOf (const juce::ComponentBoundsConstrainer& constrainer) noexcept;
};
