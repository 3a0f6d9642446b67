#pragma once

#include <JuceHeader.h>

#include <vector>

/**
    How a text is set in a box: every text the interface draws goes through
    here, so that it is read whole at every editor size and in every look.

    A text is broken between words (never inside one) into as many lines as the
    box holds; when it still does not fit, the font gets smaller, keeping its
    face, weight, kerning and horizontal scale. Nothing is cut and no ellipsis
    is drawn: the font goes down until the text fits.

    Message thread only, like all painting.
*/
class ZRTextFit
{
public:
    //==============================================================================
    /** The lines a text is set in and the font they are set in. */
    struct Layout
    {
        juce::Font font;
        juce::StringArray lines;

        /** False only when even the smallest font could not hold the text. */
        bool fits = true;
    };

    /** The layout of a text in a box of the given size: the largest font no
        taller than font at which the text, broken between words into at most
        maxLines lines (0: as many as the height holds), fits the box. Line feeds
        in the text always start a new line. With maxLines 0, a text of one
        paragraph that fits one line at four fifths of the font or more stays
        on one line. */
    static Layout layOut (const juce::String& text, const juce::Font& font, juce::Point<float> boxSize, int maxLines = 0);

    /** Breaks a text between words into lines no wider than width, as far as
        its words allow; a word wider than width gets a line of its own. */
    static juce::StringArray breakIntoLines (const juce::String& text, const juce::Font& font, float width);

    /** The width a line takes: the font's advance over every character. */
    static float lineWidth (const juce::Font& font, const juce::String& line);

    /** True when the lines, set one under the other in the font, fit the box. */
    static bool linesFit (const juce::StringArray& lines, const juce::Font& font, juce::Point<float> boxSize);

    /** Lays the text out in the box and draws it in the graphics context's
        colour, the block of lines placed by the justification. */
    static void draw (juce::Graphics& g,
                      const juce::String& text,
                      const juce::Font& font,
                      juce::Rectangle<float> box,
                      juce::Justification justification,
                      int maxLines = 0);

    /** The same for a box in whole pixels. */
    static void draw (juce::Graphics& g,
                      const juce::String& text,
                      const juce::Font& font,
                      juce::Rectangle<int> box,
                      juce::Justification justification,
                      int maxLines = 0);

    /** Draws lines already laid out, in the layout's font. */
    static void drawLayout (juce::Graphics& g,
                            const juce::String& text,
                            const Layout& layout,
                            juce::Rectangle<float> box,
                            juce::Justification justification);

    /** Below this height a font is no longer tried: a text that would need it
        is drawn at this height and reported as not fitting. */
    static constexpr float smallestFontHeight = 4.0f;

    //==============================================================================
    /** One text as drawn: what it said, the box it was given, how it was set
        and where its lines went. */
    struct Drawn
    {
        juce::String text;
        juce::Rectangle<float> box;
        Layout layout;

        /** The lines as placed: as tall as the lines together, as wide as the
            widest as seen; empty for a text without lines. */
        juce::Rectangle<float> block;
    };

    /** While one exists, every text drawn through this class is written down. */
    class Recorder
    {
    public:
        Recorder();
        ~Recorder();

        std::vector<Drawn> drawn;

        /** While not transparent, the lines of every text are covered in this
            colour once drawn, through the clip the drawing code set: where the
            cover does not show, the text is cut (or drawn over), however well
            it fits the box it was given. */
        juce::Colour probeColour;

    private:
        Recorder* previous = nullptr;

        JUCE_DECLARE_NON_COPYABLE (Recorder)
    };
};
