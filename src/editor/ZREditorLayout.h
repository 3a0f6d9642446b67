#pragma once

#include <JuceHeader.h>

#include <optional>

//==============================================================================
/**
    The arithmetic of the editor's frame, kept apart from the component so that
    every rectangle and limit can be checked without building one: the strips
    as fractions of the editor's height, and the window limits taken from the
    height of a display's user area.
*/
class ZREditorLayout
{
public:
    //==============================================================================
    /** Width over height of the editor window. */
    static constexpr double aspectRatio = 1.1111111111111112;

    /** The editor's size when nothing usable was stored. */
    static constexpr int defaultWidth = 900;
    static constexpr int defaultHeight = 810;

    /** Heights of the strips, as fractions of the editor's height. */
    static constexpr float headerFraction = 0.07f;
    static constexpr float coloursBarFraction = 0.03f;
    static constexpr float keyboardFraction = 0.065f;
    static constexpr float bottomPanelFraction = 0.13f;
    static constexpr float learnStripFraction = 0.032f;

    /** fraction × height in single precision, to the nearest whole pixel with
        halves going to the even neighbour (32.5 gives 32). */
    static int scaled (float fraction, int height) noexcept;

    //==============================================================================
    /** What the layout pass reads besides the size. */
    struct Flags
    {
        bool spectatorMode = false;
        bool lookBarShown = false;
        bool keyboardMode = false;
        bool standalone = false;
    };

    /** The rectangles one layout pass sets. An empty optional means the pass
        leaves that component where it was. */
    struct Rectangles
    {
        std::optional<juce::Rectangle<int>> soundSelector;
        juce::Rectangle<int> popupOverlay;
        std::optional<juce::Rectangle<int>> header;
        std::optional<juce::Rectangle<int>> coloursBar;
        std::optional<juce::Rectangle<int>> keyboard;
        std::optional<juce::Rectangle<int>> bottomPanel;
        std::optional<juce::Rectangle<int>> learnStrip;
        juce::Rectangle<int> overlays;
        juce::Rectangle<int> controlCentre;
    };

    /** The layout pass for an editor of width × height. */
    static Rectangles layOut (int width, int height, Flags flags);

    //==============================================================================
    /** Window size limits. */
    struct Limits
    {
        int minimumWidth = 0;
        int minimumHeight = 0;
        int maximumWidth = 0;
        int maximumHeight = 0;

        bool operator== (const Limits& other) const noexcept
        {
            return minimumWidth == other.minimumWidth && minimumHeight == other.minimumHeight
                   && maximumWidth == other.maximumWidth && maximumHeight == other.maximumHeight;
        }
    };

    /** At most 90 % and at least 30 % of the user area's height, widths from
        the aspect ratio, each truncated. */
    static Limits limitsForUserAreaHeight (int userAreaHeight) noexcept;

    /** The stored size clamped from above only, each side by itself: a fit never
        makes a window larger or wider than it was asked to be. */
    static juce::Point<int> fitSize (juce::Point<int> storedSize, const Limits& limits) noexcept;

    /** A stored size comes from hosts' projects and state files: one that cannot
        be a window falls back to the default size; a sane one is kept as it is,
        also when it is larger than the display. */
    static juce::Point<int> usableStoredSize (int width, int height) noexcept;
};
