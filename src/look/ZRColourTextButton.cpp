/*
 * Paints a text button whose font, margin and line count all follow from its current size.
 * paintButton takes the font from getTextFont and the line limit from needsTwoLines, which
 * measures with that same font; nothing is cached, so a resize shows at the next paint.
 */
#include "look/ZRColourTextButton.h"

#include "look/ZRColours.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"

#include <cmath>

ZRColourTextButton::ZRColourTextButton()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::Font ZRColourTextButton::getTextFont() const
{
    return ZRFonts::bold (0.5f * (float) getHeight());
}

bool ZRColourTextButton::needsTwoLines() const
{
    const auto textWidth = std::ceil (getTextFont().getStringWidthFloat (getButtonText()));
    // The 0.85 matches the two margins of 7.5 % in paintButton: at width 200 both leave 170, and a
    // text of 169.2 rounds up to 170 and gets two lines.
    return textWidth >= 0.85f * (float) getWidth();
}

void ZRColourTextButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto width = getWidth();
    const auto height = getHeight();

    const auto alpha = shouldDrawButtonAsDown ? 1.0f : (shouldDrawButtonAsHighlighted ? 0.8f : 0.6f);
    g.setColour (ZRColours::mainColour.withAlpha (alpha));
    // Two lines of the font fill the height; a text that needs more than two
    // lines of it is set smaller instead.
    const auto margin = juce::roundToInt (0.075f * (float) width);
    ZRTextFit::draw (g, getButtonText(), getTextFont(), juce::Rectangle<int> (margin, 0, juce::jmax (width - 2 * margin, 0), height),
                     juce::Justification::centred, needsTwoLines() ? 2 : 1);

    g.setColour (ZRColours::mainColour.withAlpha ((juce::uint8) 0x33));
    const auto lineWidth = juce::jmin (width, 1);
    g.fillRect (0, 0, lineWidth, height);

    if (drawRightLine)
        g.fillRect (width - lineWidth, 0, lineWidth, height);
}
