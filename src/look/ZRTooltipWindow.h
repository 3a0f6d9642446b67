#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include <functional>
#include <optional>

/**
    The one tooltip window of the process. Every editor holds it through a
    juce::SharedResourcePointer, so all editors of a host share it and the
    tooltip switch and colours last written by any of them hold for all.

    Besides the framework's window it offers a switch that suppresses every tip
    and its own tip shape: a box holding the whole text, broken between words
    into lines of about 300 pixels, to the right of and above the mouse, in the
    look's background and main colours. No tip shows before the pointer has
    moved.

    Everything here runs on the message thread.
*/
class ZRTooltipWindow : public juce::TooltipWindow
{
public:
    //==============================================================================
    /** The tip's look: how large a tip is and how it is drawn. */
    class QDTooltipLAF : public ZRFittedTextLAF
    {
    public:
        /** Measures the width of a text in pixels. */
        using TextMeasure = std::function<float (const juce::String&)>;

        QDTooltipLAF();
        ~QDTooltipLAF() override;

        /** Measures the text in the font it is drawn in. */
        juce::Rectangle<int> getTooltipBounds (const juce::String& tipText,
                                               juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea) override;

        /** Draws the text in the lines getTooltipBounds measured. */
        void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

        /** The bounds of a tip for a mouse position and the area the tip belongs
            in, with the text widths taken from measure: the text is broken
            between words into lines of at most 300 pixels (a longer word takes
            a line of its own), the box is as wide as the widest line and as
            tall as all of them, and it sits right of and above the mouse unless
            that would leave the area on the right or at the top. */
        static juce::Rectangle<int> computeTipBounds (const juce::String& tipText,
                                                      juce::Point<int> mousePos,
                                                      juce::Rectangle<int> area,
                                                      float textHeight,
                                                      const TextMeasure& measure);

        /** The lines computeTipBounds sets a text in. */
        static juce::StringArray breakIntoLines (const juce::String& tipText, const TextMeasure& measure);

        /** The number of lines computeTipBounds counts for a text. */
        static int countLines (const juce::String& tipText, const TextMeasure& measure);

        /** The font a tip is measured and drawn in. */
        static juce::Font getTipFont();

        /** The height of the tip's text, in pixels. */
        static constexpr float fontHeight = 15.0f;

        /** Fill of the tip. */
        juce::Colour backgroundColour;

        /** Outline and text of the tip. */
        juce::Colour mainColour;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QDTooltipLAF)
    };

    //==============================================================================
    /** A desktop tooltip window with the framework's 700 ms delay, tips on and
        the factory colours. */
    ZRTooltipWindow();
    ~ZRTooltipWindow() override;

    /** The component's own tooltip while tips are on and the pointer has moved
        since the window was made; nothing otherwise. A pointer resting where
        it was when the window opened has pointed at nothing yet. */
    juce::String getTipFor (juce::Component& component) override;

    /** Switches tips on or off; switching them off also hides a tip on show. */
    void setTooltipsEnabled (bool shouldBeEnabled);

    /** Takes the look's background and main colours, made opaque. */
    void setTipColours (juce::Colour background, juce::Colour main);

    //==============================================================================
    /** While false, no component has a tip. */
    bool tooltipsEnabled = true;

    /** The window's own look, used whatever look the editor's components have. */
    QDTooltipLAF tooltipLAF;

    /** A tip that closes asks the windows under it to repaint the area it
        covered, with its shadow. */
    void visibilityChanged() override;

    /** How far the tip's drop shadow reaches beyond the tip, in pixels. */
    static constexpr int shadowReach = 12;

private:
    bool hasPointerMoved();
    void repaintWindowsUnder (juce::Rectangle<int> screenArea);

    std::optional<juce::Point<float>> pointerAtStart;
    bool pointerMoved = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTooltipWindow)
};
