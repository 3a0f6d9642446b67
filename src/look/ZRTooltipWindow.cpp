#include "ZRTooltipWindow.h"

#include "look/ZRColours.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"

#include <cmath>

namespace
{
/** A line may hold 300 pixels of text; the check is on the width rounded up,
    so 300.0 still fits and 300.01 does not. */
constexpr int firstTooWideLine = 301;

bool isWordSeparator (juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

int roundedUpWidth (const ZRTooltipWindow::QDTooltipLAF::TextMeasure& measure, const juce::String& s)
{
    return (int) std::ceil (measure (s));
}
} // namespace

//==============================================================================
ZRTooltipWindow::QDTooltipLAF::QDTooltipLAF()
    : backgroundColour (ZRColours::background),
      mainColour (ZRColours::mainColour)
{
}

ZRTooltipWindow::QDTooltipLAF::~QDTooltipLAF() = default;

juce::Font ZRTooltipWindow::QDTooltipLAF::getTipFont()
{
    return ZRFonts::medium (fontHeight);
}

juce::Rectangle<int> ZRTooltipWindow::QDTooltipLAF::getTooltipBounds (const juce::String& tipText,
                                                                      juce::Point<int> screenPos,
                                                                      juce::Rectangle<int> parentArea)
{
    const auto font = getTipFont();

    return computeTipBounds (tipText, screenPos, parentArea, font.getHeight(),
                             [&font] (const juce::String& s) { return font.getStringWidthFloat (s); });
}

juce::StringArray ZRTooltipWindow::QDTooltipLAF::breakIntoLines (const juce::String& tipText, const TextMeasure& measure)
{
    // Every separator is a blank, and blanks in a row are one: the tip is set
    // as running text, broken only between words.
    juce::StringArray lines;
    juce::String currentLine;

    const auto addWord = [&] (const juce::String& word)
    {
        if (word.isEmpty())
            return;

        if (currentLine.isEmpty())
        {
            currentLine = word;
            return;
        }

        const auto candidate = currentLine + " " + word;

        if (roundedUpWidth (measure, candidate) >= firstTooWideLine)
        {
            lines.add (currentLine);
            currentLine = word;
        }
        else
        {
            currentLine = candidate;
        }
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
    lines.add (currentLine);
    return lines;
}

int ZRTooltipWindow::QDTooltipLAF::countLines (const juce::String& tipText, const TextMeasure& measure)
{
    return breakIntoLines (tipText, measure).size();
}

juce::Rectangle<int> ZRTooltipWindow::QDTooltipLAF::computeTipBounds (const juce::String& tipText,
                                                                      juce::Point<int> mousePos,
                                                                      juce::Rectangle<int> area,
                                                                      float textHeight,
                                                                      const TextMeasure& measure)
{
    const auto lines = breakIntoLines (tipText, measure);

    // As wide as the widest line: a word longer than a line widens the box
    // rather than being cut.
    auto w = 0;

    for (const auto& line : lines)
        w = juce::jmax (w, roundedUpWidth (measure, line));

    const auto h = ((int) textHeight + 5) * lines.size() + 10;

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

    // Set in the very lines the box was measured for, in the same font.
    const auto font = getTipFont();
    ZRTextFit::Layout layout;
    layout.font = font;
    layout.lines = breakIntoLines (text, [&font] (const juce::String& s) { return font.getStringWidthFloat (s); });
    layout.fits = ZRTextFit::linesFit (layout.lines, font, { (float) width - 20.0f, (float) height - 10.0f });

    ZRTextFit::drawLayout (g, text, layout, { 10.0f, 5.0f, juce::jmax (0.0f, (float) width - 20.0f), juce::jmax (0.0f, (float) height - 10.0f) },
                           juce::Justification::centred);
}

//==============================================================================
ZRTooltipWindow::ZRTooltipWindow()
    : juce::TooltipWindow (nullptr, 700)
{
    setLookAndFeel (&tooltipLAF);
    hasPointerMoved();
}

ZRTooltipWindow::~ZRTooltipWindow()
{
    // The look is a member and goes before the framework's window does.
    setLookAndFeel (nullptr);
}

juce::String ZRTooltipWindow::getTipFor (juce::Component& component)
{
    if (! tooltipsEnabled || ! hasPointerMoved())
        return {};

    return juce::TooltipWindow::getTipFor (component);
}

bool ZRTooltipWindow::hasPointerMoved()
{
    if (pointerMoved)
        return true;

    // The framework finds the component under the pointer from the last event
    // it saw, which at start may belong to a window that has since moved; the
    // pointer's live position tells whether the user has pointed at anything
    // yet. Without a display there is no pointer to ask for.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return false;

    const auto now = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();

    if (! pointerAtStart.has_value())
        pointerAtStart = now;

    pointerMoved = now != *pointerAtStart;
    return pointerMoved;
}

void ZRTooltipWindow::visibilityChanged()
{
    juce::TooltipWindow::visibilityChanged();

    // The framework takes a closing tip's native window down with a round
    // trip to the display server, which reads the server's request to redraw
    // what the tip uncovered into a queue that is only looked at once the
    // next event arrives. A window that paints only on change would show the
    // tip's picture until then, so the uncovered area is repainted here.
    if (! isVisible())
        repaintWindowsUnder (getScreenBounds().expanded (shadowReach));
}

void ZRTooltipWindow::repaintWindowsUnder (juce::Rectangle<int> screenArea)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
    {
        auto* window = desktop.getComponent (i);

        if (window == nullptr || window == this || ! window->isShowing())
            continue;

        const auto local = window->getLocalArea (nullptr, screenArea).getIntersection (window->getLocalBounds());

        if (! local.isEmpty())
            window->repaint (local);
    }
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
