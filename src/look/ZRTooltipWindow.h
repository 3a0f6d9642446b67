#pragma once

#include <JuceHeader.h>

#include <functional>

/**
    The one tooltip window of the process. Every editor holds it through a
    juce::SharedResourcePointer, so all editors of a host share it and the
    tooltip switch and colours last written by any of them hold for all.

    Besides the framework's window it offers a switch that suppresses every tip
    and its own tip shape: a box word-wrapped to at most 300 pixels, to the
    right of and above the mouse, in the look's background and main colours.

    Everything here runs on the message thread.
*/
class ZRTooltipWindow : public juce::TooltipWindow
{
public:
    //==============================================================================
    /** The tip's look: how large a tip is and how it is drawn. */
    class QDTooltipLAF : public juce::LookAndFeel_V4
    {
    public:
        /** Measures the width of a text in pixels. */
        using TextMeasure = std::function<float (const juce::String&)>;

        QDTooltipLAF();
        ~QDTooltipLAF() override;

        /** Measures the text with the regular weight at the tip's font height. */
        juce::Rectangle<int> getTooltipBounds (const juce::String& tipText,
                                               juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea) override;

        void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

        /** The bounds of a tip for a mouse position and the area the tip belongs
            in, with the text widths taken from measure: the text is wrapped in
            lines of at most 300 pixels, the box is at most 300 pixels wide, and
            it sits right of and above the mouse unless that would leave the
            area on the right or at the top. */
        static juce::Rectangle<int> computeTipBounds (const juce::String& tipText,
                                                      juce::Point<int> mousePos,
                                                      juce::Rectangle<int> area,
                                                      float textHeight,
                                                      const TextMeasure& measure);

        /** The number of wrapped lines computeTipBounds counts for a text. */
        static int countLines (const juce::String& tipText, const TextMeasure& measure);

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

    /** The component's own tooltip while tips are on; nothing while they are off. */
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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTooltipWindow)
};
