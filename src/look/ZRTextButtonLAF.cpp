/*
 * Draws text buttons in two passes that JUCE calls in turn: the background with its optional
 * outline and sort arrow, then the text. The toggle state links them, as it selects the tinted
 * fill, the arrow and the full-strength text colour. The sizes scale with the button, so one look
 * serves buttons of different sizes.
 */
#include "look/ZRTextButtonLAF.h"

#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "look/ZRImages.h"
#include "look/ZRLookDrawing.h"

using ZRLookDrawing::nonNegative;

ZRTextButtonLAF::ZRTextButtonLAF()
{
    // Text editors that take their colours from this look show no outline, focused or not.
    setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
}

ZRTextButtonLAF::~ZRTextButtonLAF() = default;

juce::String ZRTextButtonLAF::getSortArrowImageName (juce::Button& button)
{
    const auto& properties = button.getProperties();
    // The up arrow needs the property to be present and false; a button without "invertList" gets
    // the down arrow, as one with it set to true does.
    const auto ascending = properties.contains ("invertList") && ! (bool) properties["invertList"];
    return ascending ? "arrow_up_off" : "arrow_down_off";
}

void ZRTextButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool shouldDrawButtonAsDown)
{
    // The clip set for the outline stays in force until the method returns, so it also bounds the
    // sort arrow.
    const juce::Graphics::ScopedSaveState state (g);

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    if (drawsOutline)
    {
        // The half-pixel inset centres the one-pixel outline on whole pixels. A 100 by 41 button
        // gives a 99 by 40 rectangle with a corner of about 7.
        const juce::Rectangle<float> r (0.5f, 0.5f, nonNegative (w - 1.0f), nonNegative (h - 1.0f));
        const auto corner = 0.17542f * r.getHeight();

        ZRLookDrawing::clipToRoundedRectangle (g, r, corner);

        if (button.getToggleState() || shouldDrawButtonAsDown)
        {
            // The tint is the outline's colour at 20% alpha (51 of 255), so what lies behind still
            // shows through.
            g.setColour (onColour.withAlpha ((juce::uint8) 0x33));
            g.fillRoundedRectangle (r, corner);
        }

        g.setColour (onColour);
        g.drawRoundedRectangle (r, corner, 1.0f);
    }

    if (showsSortArrow && button.getToggleState())
    {
        // A strip along the bottom, moved up and in from the corner.
        const auto s = juce::jmin (h, 0.15f * h);
        // For a 100 by 40 button the strip is 6 high and starts at 34, then moves about 3.2 left
        // and 7.8 up.
        const auto strip = juce::Rectangle<float> (0.0f, h - s, w, s).translated (-0.0320582f * w, -0.228317f * (h - s));

        ZRLookDrawing::drawImage (g, ZRImages::get (getSortArrowImageName (button)), strip,
                                  juce::RectanglePlacement (juce::RectanglePlacement::xRight | juce::RectanglePlacement::yBottom),
                                  0.5f);
    }
}

juce::Font ZRTextButtonLAF::getTextButtonFont (juce::TextButton& button, int)
{
    // The percentage is of the button's full height: 50 on a 40 pixel button gives a font height
    // of 20.
    return ZRFonts::semiBold (fontHeightPercent * 0.01f * (float) button.getHeight());
}

void ZRTextButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto font = ZRFonts::semiBold (fontHeightPercent * 0.01f * (float) button.getHeight());

    // Hovering matters only while the button is off and not held: it raises the text from about
    // 50% to 70% alpha.
    const auto colour = button.getToggleState() || shouldDrawButtonAsDown
                            ? onColour
                            : offColour.withAlpha ((juce::uint8) (shouldDrawButtonAsHighlighted ? 0xb2 : 0x80));

    const auto text = button.getButtonText();

    if ((float) button.getWidth() > font.getStringWidthFloat (text))
        font = ZRFonts::semiBold (0.7f * (float) button.getWidth());

    g.setColour (colour);
    ZRTextFit::draw (g, text, font, button.getLocalBounds(), juce::Justification::centred);
}
