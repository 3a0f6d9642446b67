/*
 * Breaks a text between words, finds a font height at which the lines fit a box, and draws them as
 * one justified block. A call to draw() runs layOut() and hands its result to drawLayout(); code
 * that has already chosen its lines, as the tooltip look has, enters at drawLayout() directly.
 * Breaking, fitting and placing all measure through lineWidth(), so they agree on how wide a line
 * is. The state shared between calls is the pointer to the current recorder, to which drawLayout()
 * adds each text.
 */
#include "look/ZRTextFit.h"

#include <limits>

namespace
{
// Hands out a reference to the pointer itself, so that a recorder can install and remove itself by
// assigning to the result.
ZRTextFit::Recorder*& activeRecorder()
{
    static ZRTextFit::Recorder* recorder = nullptr;
    return recorder;
}

/** Each try is this much smaller than the one before. */
constexpr float shrinkStep = 0.95f;

/** The smallest share of its font a text is set in to keep it on one line. */
constexpr float oneLineShare = 0.8f;

/** Room for the rounding of sums of glyph advances. */
constexpr float tolerance = 0.01f;

// A no-break space does not count as blank, so the words it joins stay together.
bool isBlank (juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r';
}
} // namespace

//==============================================================================
float ZRTextFit::lineWidth (const juce::Font& font, const juce::String& line)
{
    return font.getStringWidthFloat (line);
}

// Fills each line greedily and starts a new one at the first word that no longer fits. With width
// 100, a space of 5 and words of 60, 30 and 50, the first two share a line of 95 and the third
// would make 150, so it moves down. Blanks in a row become one space.
juce::StringArray ZRTextFit::breakIntoLines (const juce::String& text, const juce::Font& font, float width)
{
    juce::StringArray lines;

    for (const auto& paragraph : juce::StringArray::fromLines (text))
    {
        juce::String line;
        auto lineHasWord = false;

        auto p = paragraph.getCharPointer();

        while (!p.isEmpty())
        {
            while (!p.isEmpty() && isBlank (*p))
                ++p;

            if (p.isEmpty())
                break;

            const auto wordStart = p;

            while (!p.isEmpty() && !isBlank (*p))
                ++p;

            const juce::String word (wordStart, p);

            // The first word is taken unmeasured: a word wider than the box then stands alone,
            // with no empty line before it.
            if (!lineHasWord)
            {
                line = word;
                lineHasWord = true;
                continue;
            }

            const auto candidate = line + " " + word;

            if (lineWidth (font, candidate) <= width + tolerance)
            {
                line = candidate;
            }
            else
            {
                lines.add (line);
                line = word;
            }
        }

        // Added even when empty, so a blank paragraph keeps its height in the block.
        lines.add (line);
    }

    return lines;
}

bool ZRTextFit::linesFit (const juce::StringArray& lines, const juce::Font& font, juce::Point<float> boxSize)
{
    if ((float) lines.size() * font.getHeight() > boxSize.y + tolerance)
        return false;

    // Breaking leaves an overlong word as it is; this test is what makes layOut() go on to a
    // smaller font.
    for (const auto& line : lines)
        if (lineWidth (font, line) > boxSize.x + tolerance)
            return false;

    return true;
}

ZRTextFit::Layout ZRTextFit::layOut (const juce::String& text, const juce::Font& font, juce::Point<float> boxSize, int maxLines)
{
    const auto lineLimit = maxLines > 0 ? maxLines : std::numeric_limits<int>::max();

    // Tested before the box, so a blank text counts as fitting even where there is no room.
    if (text.trim().isEmpty())
        return {font, {}, true};

    // No height could fit here, so the font stays as given and width 0 puts each word on its own
    // line.
    if (boxSize.x <= 0.0f || boxSize.y <= 0.0f)
        return {font, breakIntoLines (text, font, 0.0f), false};

    auto height = font.getHeight();

    // A short text that nearly fits one line reads better a little smaller
    // than broken in two, when the caller leaves the number of lines open.
    if (maxLines <= 0 && !text.containsAnyOf ("\r\n"))
    {
        const auto line = breakIntoLines (text, font, std::numeric_limits<float>::max());

        // A font of 20 is tried at 20, 19, 18.05, 17.15 and 16.29; the next step, 15.48, is below
        // 16 and ends the loop.
        for (auto h = height; h >= oneLineShare * height; h *= shrinkStep)
        {
            const auto tried = font.withHeight (h);

            if (linesFit (line, tried, boxSize))
                return {tried, line, true};
        }
    }

    // The lines are broken anew at each height, since smaller glyphs let more words share a line.
    for (;;)
    {
        const auto tried = font.withHeight (height);
        auto lines = breakIntoLines (text, tried, boxSize.x);

        if (lines.size() <= lineLimit && linesFit (lines, tried, boxSize))
            return {tried, std::move (lines), true};

        // Tested after the fit, so the smallest height gets its own try before the text is
        // reported as not fitting.
        if (height <= smallestFontHeight)
            return {tried, std::move (lines), false};

        // The clamp lands exactly on the smallest height, which ends the loop: 4.1 would step to
        // 3.895 and becomes 4.
        height = juce::jmax (smallestFontHeight, height * shrinkStep);
    }
}

//==============================================================================
void ZRTextFit::drawLayout (juce::Graphics& g,
                            const juce::String& text,
                            const Layout& layout,
                            juce::Rectangle<float> box,
                            juce::Justification justification)
{
    const auto& font = layout.font;
    const auto lineHeight = font.getHeight();
    const auto blockHeight = lineHeight * (float) layout.lines.size();

    // Two lines of 15 in a box 50 high from 0 start at 0, at 10 when centred and at 20 at the
    // bottom.
    auto top = box.getY();

    // As the framework reads a justification: without a vertical flag the
    // block sits at the top.
    if (justification.testFlags (juce::Justification::bottom))
        top = box.getBottom() - blockHeight;
    else if (justification.testFlags (juce::Justification::verticallyCentred))
        top = box.getCentreY() - 0.5f * blockHeight;

    // Every character carries the extra kerning after it, the last one too;
    // the line is placed by what is seen, without that trailing gap.
    const auto trailingGap = font.getExtraKerningFactor() * font.getHeight() * font.getHorizontalScale();

    std::vector<float> lineX;
    lineX.reserve ((size_t) layout.lines.size());
    juce::Rectangle<float> block;

    for (int i = 0; i < layout.lines.size(); ++i)
    {
        // An empty line has no trailing gap to lose, so its width is held at zero.
        const auto seenWidth = juce::jmax (0.0f, lineWidth (font, layout.lines[i]) - trailingGap);

        auto x = box.getX();

        if (justification.testFlags (juce::Justification::right))
            x = box.getRight() - seenWidth;
        else if (justification.testFlags (juce::Justification::horizontallyCentred))
            x = box.getCentreX() - 0.5f * seenWidth;

        lineX.push_back (x);
        const juce::Rectangle<float> line (x, top + (float) i * lineHeight, seenWidth, lineHeight);
        block = i == 0 ? line : block.getUnion (line);
    }

    auto* recorder = activeRecorder();

    if (recorder != nullptr)
        recorder->drawn.push_back ({text, box, layout, block});

    // A box with no room shows nothing rather than a text spilling over its
    // neighbours; the record above still tells that the text did not fit.
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;

    juce::GlyphArrangement glyphs;

    // Glyphs are placed by their baseline, so the ascent is added to the top of each line.
    for (int i = 0; i < layout.lines.size(); ++i)
        glyphs.addLineOfText (font, layout.lines[i], lineX[(size_t) i], top + (float) i * lineHeight + font.getAscent());

    glyphs.draw (g);

    if (recorder != nullptr && !recorder->probeColour.isTransparent())
    {
        // Restores the caller's colour afterwards, so the next text is not drawn in the probe
        // colour.
        const juce::Graphics::ScopedSaveState kept (g);
        g.setColour (recorder->probeColour);
        g.fillRect (block);
    }
}

void ZRTextFit::draw (juce::Graphics& g,
                      const juce::String& text,
                      const juce::Font& font,
                      juce::Rectangle<float> box,
                      juce::Justification justification,
                      int maxLines)
{
    drawLayout (g, text, layOut (text, font, {box.getWidth(), box.getHeight()}, maxLines), box, justification);
}

void ZRTextFit::draw (juce::Graphics& g,
                      const juce::String& text,
                      const juce::Font& font,
                      juce::Rectangle<int> box,
                      juce::Justification justification,
                      int maxLines)
{
    // The conversion selects the float overload; passing the box on unchanged would call this
    // method again without end.
    draw (g, text, font, box.toFloat(), justification, maxLines);
}

//==============================================================================
ZRTextFit::Recorder::Recorder()
    : previous (activeRecorder())
{
    activeRecorder() = this;
}

// Gives the place back to the recorder that was active before, so recorders may nest but must end
// in the reverse order of their creation.
ZRTextFit::Recorder::~Recorder()
{
    activeRecorder() = previous;
}
