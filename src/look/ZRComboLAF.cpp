/*
 * Draws a combo box and its popup list in two colours, with sizes taken as percentages of the
 * box's height. The list's callbacks do not receive the box itself: getOptionsForComboBoxPopupMenu
 * names it as the target component, and the measuring and heading methods read it back from the
 * options to scale with it. The arrow is prepared ahead of painting by setMainColour, and
 * drawComboBox shows it only when the text leaves room.
 */
#include "look/ZRComboLAF.h"

#include "look/ZRContrast.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "look/ZRImages.h"
#include "look/ZRLookDrawing.h"

#include <cmath>

using ZRLookDrawing::nonNegative;

ZRComboLAF::ZRComboLAF()
{
    // Both are transparent because drawComboBox paints text and outline itself from
    // comboMainColour.
    setColour (juce::ComboBox::textColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
}

ZRComboLAF::~ZRComboLAF() = default;

void ZRComboLAF::setMainColour (const juce::Colour& colour)
{
    comboMainColour = colour;
    // Dropped first, so that without the image no arrow in the previous colour stays behind.
    arrowDrawable.reset();

    // Recoloured once here, so painting only draws the stored copy.
    if (auto* arrow = ZRImages::get ("arrow_down"))
    {
        // Each call starts from a fresh copy, because replaceColour looks for black: a copy
        // recoloured earlier has no black left to replace, and recolouring the source would spoil
        // it for the next call.
        arrowDrawable = arrow->createCopy();
        arrowDrawable->replaceColour (juce::Colours::black, comboMainColour);
    }
}

juce::Colour ZRComboLAF::getHeadingColour() const
{
    // With a preferred alpha of 1 there is no stronger shade to search for, so this gives the
    // opaque main colour whatever the contrast.
    return ZRContrast::readableOn (comboBackgroundColour, comboMainColour, 1.0f);
}

// The search starts at alpha 102 of 255 (0.4 * 255) and rises only as far as the contrast with the
// list's background requires.
juce::Colour ZRComboLAF::getUnavailableItemColour() const
{
    // Below the half strength of an item at rest unless that would no longer read.
    return ZRContrast::readableOn (comboBackgroundColour, comboMainColour, 0.4f);
}

//==============================================================================
void ZRComboLAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (comboBackgroundColour);
    g.setColour (comboMainColour);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

void ZRComboLAF::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool isHighlighted,
                                               const juce::PopupMenu::Item& item, const juce::PopupMenu::Options&)
{
    const auto x = (float) area.getX();
    const auto y = (float) area.getY();
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();

    // A glow whose centre is the background and whose corners tint towards the main colour.
    if (isHighlighted && item.isEnabled)
    {
        // Radial, from the item's centre to its bottom left corner; the other corners lie equally
        // far out and get the same tint, 60 % background and 40 % main colour.
        g.setGradientFill (juce::ColourGradient (comboBackgroundColour, x + w * 0.5f, y + h * 0.5f,
                                                 comboMainColour.interpolatedWith (comboBackgroundColour, 0.6f), x, y + h,
                                                 true));
        // The inset of 2 keeps the glow clear of the hairlines below and of the list's outline,
        // which the items reach because the menu has no border.
        g.fillRect (x + 2.0f, y + 2.0f, nonNegative (w - 4.0f), nonNegative (h - 4.0f));
    }

    // The first match wins: a disabled item stays faint even when ticked or highlighted, and a
    // ticked item under the mouse drops from full strength to 0.8.
    if (! item.isEnabled)
        g.setColour (getUnavailableItemColour());
    else if (isHighlighted)
        g.setColour (comboMainColour.withAlpha (0.8f));
    else if (item.isTicked)
        g.setColour (comboMainColour.withAlpha (1.0f));
    else
        g.setColour (comboMainColour.withAlpha (0.5f));

    g.setFont (ZRFonts::semiBold ((float) itemTextHeightPercent * 0.01f * nonNegative (h)));

    // No vertical flag: the text sits at the top of the item.
    const auto m = juce::jmin (0.05f * w, 5.0f);
    // The side margin is 5 % of the width but at most 5: 4 at width 80, 5 at width 200. An item 36
    // high gets text 16.2 high at the default 45 %.
    ZRTextFit::draw (g, item.text, ZRFonts::semiBold ((float) itemTextHeightPercent * 0.01f * nonNegative (h)),
                     juce::Rectangle<float> (x + m, y, nonNegative (w - 2.0f * m), nonNegative (h)),
                     juce::Justification::horizontallyCentred);

    // Hairlines between rows and, in a list of several columns, between columns.
    g.setColour (comboMainColour.withAlpha ((juce::uint8) 0x26));
    const auto t = juce::jmin (h, 1.0f);
    g.fillRect (x, y + h - t, w, t);
    const auto t2 = juce::jmin (w, 1.0f);
    // Stops short of the horizontal line, as two translucent lines crossing in the corner would
    // show a brighter dot there.
    g.fillRect (x + w - t2, y, t2, h - t);
}

void ZRComboLAF::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                        const juce::String& sectionName, const juce::PopupMenu::Options& options)
{
    // Without a box to measure, the heading takes the default look's height rule.
    const auto* box = options.getTargetComponent();
    // A box 40 high gives 35 % = 14, and 0.8 of that, 11.2, for the heading. The 0.8 is the same
    // factor by which a heading's row is lower than an item's.
    const auto fontHeight = box != nullptr
                                ? (float) juce::roundToInt ((float) textHeightPercent * 0.01f * (float) box->getHeight()) * 0.8f
                                : 0.5f * (float) area.getHeight();

    g.setColour (getHeadingColour());
    ZRTextFit::draw (g, sectionName, getPopupMenuFont().withHeight (fontHeight), area, juce::Justification::centred);
}

juce::Font ZRComboLAF::getPopupMenuFont()
{
    return ZRFonts::semiBold (20.0f);
}

void ZRComboLAF::getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                       int& idealWidth, int& idealHeight, const juce::PopupMenu::Options& options)
{
    const auto* box = options.getTargetComponent();

    if (box == nullptr)
    {
        ZRDefaultLAF::getIdealPopupMenuItemSizeWithOptions (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight, options);
        return;
    }

    const auto boxWidth = box->getWidth();
    const auto boxHeight = (float) box->getHeight();

    // The framework measures section headings with a negative standard height;
    // separators are measured like items.
    if (standardMenuItemHeight >= 0)
    {
        const auto font = getPopupMenuFont().withHeight ((float) juce::roundToInt ((float) textHeightPercent * 0.01f * boxHeight));
        // Rows are never narrower than the box. With a box 160 wide, a text of 95.3 asks for 96 +
        // 50 = 146 and gets 160, while one of 130 gets 180.
        idealWidth = juce::jmax ((int) std::ceil (font.getStringWidthFloat (text)) + 50, boxWidth);
        idealHeight = juce::roundToInt ((float) itemHeightPercent * 0.01f * boxHeight);
    }
    else
    {
        // A heading asks for half the box's width whatever its text, which is less than any item
        // asks for. For a box 40 high its row is 28.8, rounded to 29, against 36 for an item.
        idealWidth = juce::roundToInt ((float) boxWidth * 0.5f);
        idealHeight = juce::roundToInt ((float) itemHeightPercent * 0.8f * 0.01f * boxHeight);
    }
}

int ZRComboLAF::getPopupMenuBorderSize()
{
    return 0;
}

int ZRComboLAF::getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&)
{
    return 0;
}

//==============================================================================
void ZRComboLAF::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    // Restores the caller's clip region, which is narrowed below when the box draws its own
    // background.
    const juce::Graphics::ScopedSaveState state (g);

    const auto w = (float) box.getWidth();
    const auto h = (float) box.getHeight();

    if (drawsBackground)
    {
        g.fillAll (comboBackgroundColour);
        // The fill comes before the clip and so also covers the corners outside the rounding;
        // outline, text and arrow come after it and are cut to the rounded shape.
        ZRLookDrawing::clipToRoundedRectangle (g, { 0.0f, 0.0f, w, h }, 5.0f);
        g.setColour (comboMainColour);
        g.drawRoundedRectangle (0.0f, 0.0f, w, h, 5.0f, 1.0f);
    }

    // isEnabled() also asks the parents.
    g.setColour (comboMainColour.withAlpha ((juce::uint8) (box.isEnabled() ? 0xff : 0x80)));

    const auto font = ZRFonts::semiBold ((float) juce::roundToInt (h * (float) textHeightPercent * 0.01f));
    g.setFont (font);

    // The margin scales with the height, not the width: at the default 100 % a box of 160 by 40
    // keeps 40 free on each side and leaves 80 for the text.
    const auto m = textMarginPercent * 0.01f * h;
    const auto textWidth = juce::roundToInt (nonNegative (w - 2.0f * m));
    const auto text = box.getText();

    // Never squashed: a text too wide for the area wraps onto a second line.
    const juce::Rectangle<float> textBox ((float) juce::roundToInt (m), 0.0f, (float) textWidth, (float) juce::roundToInt (h));
    // Laid out before drawing because the number of lines also decides about the arrow.
    const auto layout = ZRTextFit::layOut (text, font, { textBox.getWidth(), textBox.getHeight() });
    ZRTextFit::drawLayout (g, text, layout, textBox, juce::Justification::centred);

    // The arrow sits centred under a text that fits on one line.
    if (arrowDrawable != nullptr && layout.lines.size() <= 1 && (int) std::ceil (font.getStringWidthFloat (text)) < textWidth)
    {
        // For a box 40 high the arrow is about 6.5 square and ends about 4 above the bottom edge.
        const auto a = 0.162336f * h;
        arrowDrawable->drawWithin (g, { 0.5f * (w - a), h - 0.0987853f * h - a, a, a }, juce::RectanglePlacement::centred, 0.7f);
    }
}

// Only the label's text colour changes here. Left visible, it would show the same text a second
// time over the one from drawComboBox.
void ZRComboLAF::positionComboBoxText (juce::ComboBox&, juce::Label& label)
{
    label.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
}

// The target component is what ties the list to its box: without it the item sizes and the heading
// font fall back to the default look's rules.
juce::PopupMenu::Options ZRComboLAF::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label&)
{
    // Parented to the topmost component, the list opens inside the editor's
    // window instead of as a window of its own.
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withParentComponent (box.getTopLevelComponent())
        .withMinimumWidth (box.getWidth())
        .withMinimumNumColumns (1)
        .withMaximumNumColumns (4)
        .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::upwards);
}
