#include "ZRTooltipWindow.h"

#include "look/ZRColours.h"
#include "look/ZRFonts.h"

#include <cmath>

namespace
{
/** A line may hold 300 pixels of text; the check is on the width rounded up,
    so 300.0 still fits and 300.01 does not. */
constexpr int firstTooWideLine = 301;

/** The box's content is never wider than this, whatever the lines hold. */
constexpr int maxContentWidth = 280;

bool isWordSeparator (juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
} // namespace

//==============================================================================
ZRTooltipWindow::QDTooltipLAF::QDTooltipLAF()
    : backgroundColour (ZRColours::background),
      mainColour (ZRColours::mainColour)
{
}

ZRTooltipWindow::QDTooltipLAF::~QDTooltipLAF() = default;

juce::Rectangle<int> ZRTooltipWindow::QDTooltipLAF::getTooltipBounds (const juce::String& tipText,
                                                                      juce::Point<int> screenPos,
                                                                      juce::Rectangle<int> parentArea)
{
    const auto font = ZRFonts::regular (fontHeight);

    return computeTipBounds (tipText, screenPos, parentArea, font.getHeight(),
                             [&font] (const juce::String& s) { return font.getStringWidthFloat (s); });
}

int ZRTooltipWindow::QDTooltipLAF::countLines (const juce::String& tipText, const TextMeasure& measure)
{
    // Words are split at every separator, so two in a row give an empty word
    // and a line feed is no more than a blank; each candidate line is measured
    // with its leading blank, as the drawn text would lay it out.
    int lines = 1;
    juce::String currentLine;

    const auto addWord = [&] (const juce::String& word)
    {
        const auto candidate = currentLine + " " + word;

        if (std::ceil (measure (candidate)) >= (float) firstTooWideLine)
        {
            ++lines;
            currentLine.clear();
        }

        currentLine << " " << word;
    };

    auto wordStart = tipText.getCharPointer();

    for (auto p = tipText.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (isWordSeparator (*p))
        {
            addWord (juce::String (wordStart, p));
            wordStart = p + 1;
        }
    }

    addWord (juce::String (wordStart));
    return lines;
}

juce::Rectangle<int> ZRTooltipWindow::QDTooltipLAF::computeTipBounds (const juce::String& tipText,
                                                                      juce::Point<int> mousePos,
                                                                      juce::Rectangle<int> area,
                                                                      float textHeight,
                                                                      const TextMeasure& measure)
{
    const auto lines = countLines (tipText, measure);
    const auto w = juce::jmin ((int) std::ceil (measure (tipText)), maxContentWidth);
    const auto h = ((int) textHeight + 5) * lines + 10;

    const auto x = mousePos.x + w + 40 <= area.getRight() ? mousePos.x + 20
                                                          : area.getRight() - w - 30;

    // Only the top is kept clear: near the bottom edge the tip already sits
    // above the mouse.
    const auto y = mousePos.y - h - 10 >= area.getY() ? mousePos.y - h - 10
                                                      : area.getY() + 10;

    return { x, y, w + 20, h };
}

void ZRTooltipWindow::QDTooltipLAF::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto box = juce::Rectangle<int> (0, 0, width, height).toFloat();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (box, 1.0f);

    g.setColour (mainColour);
    g.drawRoundedRectangle (box, 1.0f, 1.0f);

    // The text is measured in the regular weight but drawn in the medium one;
    // the box leaves enough room for the difference, and the text is never
    // squeezed.
    g.setFont (ZRFonts::medium (fontHeight));
    g.drawFittedText (text,
                      { 5, 5, juce::jmax (0, width - 10), juce::jmax (0, height - 10) },
                      juce::Justification::centred,
                      10,
                      1.0f);
}

//==============================================================================
ZRTooltipWindow::ZRTooltipWindow()
    : juce::TooltipWindow (nullptr, 700)
{
    setLookAndFeel (&tooltipLAF);
}

ZRTooltipWindow::~ZRTooltipWindow()
{
    // The look is a member and goes before the framework's window does.
    setLookAndFeel (nullptr);
}

juce::String ZRTooltipWindow::getTipFor (juce::Component& component)
{
    return tooltipsEnabled ? juce::TooltipWindow::getTipFor (component) : juce::String();
}

void ZRTooltipWindow::setTooltipsEnabled (bool shouldBeEnabled)
{
    tooltipsEnabled = shouldBeEnabled;

    if (! shouldBeEnabled)
        hideTip();
}

void ZRTooltipWindow::setTipColours (juce::Colour background, juce::Colour main)
{
    tooltipLAF.backgroundColour = background.withAlpha (1.0f);
    tooltipLAF.mainColour = main.withAlpha (1.0f);
    repaint();
}
