/*
 * Sizes and paints popup menus for JUCE, which asks for each item's ideal size first and then has
 * the background, items and section headers drawn into the resulting areas. The two colour fields
 * are read afresh on each paint, so a changed look needs only a repaint. Text heights are
 * fractions of the item height, so changing the ideal height also rescales the text.
 */
#include "look/ZRPopupLAF.h"

#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "look/ZRImages.h"
#include "look/ZRLookDrawing.h"

#include <cmath>

using ZRLookDrawing::nonNegative;

ZRPopupLAF::ZRPopupLAF() = default;

ZRPopupLAF::~ZRPopupLAF() = default;

void ZRPopupLAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    ZRLookDrawing::drawMenuBackground (g, width, height, backgroundColour, mainColour);
}

void ZRPopupLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                    bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                    const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto x = (float) area.getX();
    const auto y = (float) area.getY();
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();

    if (isSeparator)
    {
        ZRLookDrawing::drawMenuSeparator (g, area.toFloat(), mainColour);
        return;
    }

    // Keeps the item's clip from leaking into whatever is drawn next with the same graphics
    // context.
    const juce::Graphics::ScopedSaveState state (g);
    ZRLookDrawing::clipToMenuItem (g, area.toFloat());

    if (isActive && isHighlighted)
    {
        // Radial: the radius runs from the centre to the bottom left corner, so the edge colour,
        // 30% main and 70% background, is reached only at the corners.
        g.setGradientFill (juce::ColourGradient (backgroundColour, x + w * 0.5f, y + h * 0.5f,
                                                 mainColour.interpolatedWith (backgroundColour, 0.7f), x, y + h,
                                                 true));
        g.fillRect (area);
    }

    // Only a ticked item has full-strength text; there is no tick mark.
    g.setColour (isTicked ? mainColour : mainColour.withAlpha ((juce::uint8) 0x99));
    ZRTextFit::draw (g, text, ZRFonts::medium (0.4f * h), area, juce::Justification::centred);

    // Drawn after the highlight, which would otherwise cover it.
    if (hasSubMenu)
        ZRLookDrawing::drawSubMenuArrow (g, area.toFloat());
}

void ZRPopupLAF::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    const auto x = (float) area.getX();
    const auto y = (float) area.getY();
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();

    g.setColour (mainColour);
    ZRTextFit::draw (g, sectionName, ZRFonts::semiBold (0.38f * h), area, juce::Justification::centred);

    // A rule across the full width under the heading.
    const auto t = juce::jmin (h, 1.0f);
    // The rule is at most one pixel thick, and thinner when the header itself is, so it stays
    // inside the area.
    g.setColour (mainColour.withAlpha ((juce::uint8) 0x80));
    g.fillRect (x, y + h - t, w, t);
}

void ZRPopupLAF::getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int,
                                                       int& idealWidth, int& idealHeight, const juce::PopupMenu::Options&)
{
    // Measured at height 20 though a 35 pixel item draws its text at 14, which leaves room beyond
    // the fixed 50: a measured 80.3 gives 81 + 50 = 131.
    idealWidth = (int) std::ceil (ZRFonts::medium (20.0f).getStringWidthFloat (text)) + 50;
    idealHeight = isSeparator ? 1 : 35;
}
