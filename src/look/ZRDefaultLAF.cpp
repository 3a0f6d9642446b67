/*
 * Paints the stock controls from two colour members, with most sizes taken as fractions of the
 * control's height. What the framework colours by id is set up in the constructor, mainly to
 * silence its outlines; the scrollbar track and the text editor still look their colours up by id,
 * so a component can override them. Text goes through ZRTextFit::draw, and button text and menu
 * headings get their fonts from virtual methods that a derived look can replace. Methods that
 * narrow the clip region save the graphics state first, so the caller gets its own clip back.
 */
#include "look/ZRDefaultLAF.h"

#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "look/ZRImages.h"
#include "look/ZRLookDrawing.h"

#include <cmath>

using ZRLookDrawing::nonNegative;

ZRDefaultLAF::ZRDefaultLAF()
{
    // Transparent rather than unset, since an unset id would fall back to the framework's own
    // colour. The menu's background comes from drawPopupMenuBackground instead.
    const auto none = juce::Colours::transparentBlack;

    setColour (juce::Slider::textBoxOutlineColourId, none);
    setColour (juce::DrawableButton::backgroundOnColourId, none);
    setColour (juce::Slider::textBoxOutlineColourId, none);
    setColour (juce::PopupMenu::backgroundColourId, none);
    setColour (juce::Label::outlineWhenEditingColourId, none);
    setColour (juce::Label::outlineColourId, none);
    setColour (juce::TextEditor::outlineColourId, none);
    setColour (juce::TextEditor::focusedOutlineColourId, none);
    setColour (juce::Label::textColourId, mainColour);
    setColour (juce::CaretComponent::caretColourId, mainColour);
    setColour (juce::ScrollBar::thumbColourId, mainColour);
}

ZRDefaultLAF::~ZRDefaultLAF() = default;

//==============================================================================
void ZRDefaultLAF::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                                  bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                  bool isMouseOver, bool isMouseDown)
{
    const auto w = (float) width;
    const auto h = (float) height;

    // The true lets a track colour set on a parent component apply as well.
    g.setColour (scrollbar.findColour (juce::ScrollBar::trackColourId, true));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, (isScrollbarVertical ? w : h) * 0.5f);

    // Hovering and dragging look alike. In a vertical bar 10 wide the thumb is 7 wide with corners
    // of 3.5; in a horizontal bar it takes the full height.
    g.setColour (mainColour.withAlpha (isMouseOver || isMouseDown ? 1.0f : 0.5f));

    // The vertical thumb hugs the left side of the bar.
    if (isScrollbarVertical)
        g.fillRoundedRectangle ((float) x, (float) thumbStartPosition, w * 0.7f, (float) thumbSize, w * 0.7f * 0.5f);
    else
        g.fillRoundedRectangle ((float) thumbStartPosition, (float) y, (float) thumbSize, h, h * 0.5f);
}

//==============================================================================
void ZRDefaultLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool shouldDrawButtonAsDown)
{
    const juce::Graphics::ScopedSaveState state (g);

    // The half-pixel inset puts the centre line of the one-pixel outline on pixel centres. A
    // button 31 high has an outline 30 high with corners of about 5.3.
    const juce::Rectangle<float> r (0.5f, 0.5f, nonNegative ((float) button.getWidth() - 1.0f), nonNegative ((float) button.getHeight() - 1.0f));
    const auto corner = 0.17542f * r.getHeight();

    ZRLookDrawing::clipToRoundedRectangle (g, r, corner);

    // A button that is switched on looks the same as one held down. The highlight flag is not
    // read, so hovering changes nothing.
    if (button.getToggleState() || shouldDrawButtonAsDown)
    {
        g.setColour (mainColour.withAlpha ((juce::uint8) 0x33));
        g.fillRoundedRectangle (r, corner);
    }

    g.setColour (mainColour);
    g.drawRoundedRectangle (r, corner, 1.0f);
}

juce::Font ZRDefaultLAF::getTextButtonFont (juce::TextButton& button, int)
{
    // Goes by the button's real height; the height passed in is ignored.
    return ZRFonts::semiBold (0.5f * (float) button.getHeight());
}

void ZRDefaultLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Through the virtual call, so a derived look's font applies.
    g.setColour (mainColour);
    ZRTextFit::draw (g, button.getButtonText(), getTextButtonFont (button, button.getHeight()), button.getLocalBounds(),
                     juce::Justification::centred);
}

//==============================================================================
void ZRDefaultLAF::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    const juce::Graphics::ScopedSaveState state (g);

    // Fills the whole rectangle before the clip is set, so the corners outside the rounding get
    // the background colour too.
    g.fillAll (editor.findColour (juce::TextEditor::backgroundColourId));

    const juce::Rectangle<float> r (0.0f, 0.0f, (float) width, (float) height);
    const auto corner = 0.185f * (float) height;

    ZRLookDrawing::clipToRoundedRectangle (g, r, corner);
    // The constructor makes this id transparent, so the frame shows only where an editor has been
    // given an outline colour of its own.
    g.setColour (editor.findColour (juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (r, corner, 1.0f);
}

// Empty because fillTextEditorBackground already draws the frame; without this override the
// framework's square outline would be added. Focus therefore does not change the frame.
void ZRDefaultLAF::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

//==============================================================================
void ZRDefaultLAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    ZRLookDrawing::drawMenuBackground (g, width, height, backgroundColour, mainColour);
}

// Shortcut text, icon and an item's own text colour are accepted but not drawn.
void ZRDefaultLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                      bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                      const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto h = (float) area.getHeight();

    // A separator is finished here, before the clip for items is set: its row is only 1 high by
    // default.
    if (isSeparator)
    {
        ZRLookDrawing::drawMenuSeparator (g, area.toFloat(), mainColour);
        return;
    }

    const juce::Graphics::ScopedSaveState state (g);
    ZRLookDrawing::clipToMenuItem (g, area.toFloat());

    // The tint needs an active item under the mouse; a tick alone brightens the text but leaves
    // the row unfilled.
    if (isActive && isHighlighted)
    {
        g.setColour (mainColour.withAlpha ((juce::uint8) 0x26));
        g.fillRect (area);
    }

    // A ticked item is told only by its full-strength text; there is no mark.
    g.setColour (isHighlighted || isTicked ? mainColour : mainColour.withAlpha ((juce::uint8) 0x80));
    ZRTextFit::draw (g, text, ZRFonts::semiBold (0.43f * h), area, juce::Justification::centred);

    if (hasSubMenu)
        ZRLookDrawing::drawSubMenuArrow (g, area.toFloat());
}

void ZRDefaultLAF::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    const auto x = (float) area.getX();
    const auto y = (float) area.getY();
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();

    g.setColour (mainColour);
    ZRTextFit::draw (g, sectionName, getPopupMenuFont().withHeight (0.5f * h), area, juce::Justification::centred);

    // A rule under the heading, inset by 8 % of the width on both sides.
    const auto t = juce::jmin (h, 1.0f);
    g.setColour (mainColour.withAlpha ((juce::uint8) 0x80));
    // At width 200 the rule starts 16 in and is 168 long. It lies on the area's last pixel row,
    // and its thickness shrinks with an area less than 1 high.
    g.fillRect (x + 0.08f * w, y + h - t, nonNegative (w - 0.16f * w), t);
}

juce::Font ZRDefaultLAF::getPopupMenuFont()
{
    return ZRFonts::semiBold (20.0f);
}

void ZRDefaultLAF::getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int,
                                                         int& idealWidth, int& idealHeight, const juce::PopupMenu::Options&)
{
    // Measured at 20 although an item 35 high draws its text at 0.43 * 35, about 15, so the width
    // errs on the wide side; the 50 adds room at the ends.
    idealWidth = (int) std::ceil (ZRFonts::semiBold (20.0f).getStringWidthFloat (text)) + 50;
    idealHeight = isSeparator ? 1 : 35;
}

//==============================================================================
juce::Font ZRDefaultLAF::getLabelFont (juce::Label& label)
{
    // A font set on the label itself is not consulted: the label's height alone decides, so
    // resizing it resizes its text.
    return ZRFonts::semiBold (0.5f * (float) label.getHeight());
}

//==============================================================================
juce::Rectangle<int> ZRDefaultLAF::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos, juce::Rectangle<int>)
{
    // The 10 leaves 5 on each side of the centred text. Starting 10 above the mouse and being 20
    // high, the tip is centred on it vertically.
    const auto width = (int) std::ceil (ZRFonts::semiBold (20.0f).getStringWidthFloat (tipText)) + 10;
    return { screenPos.x + 20, screenPos.y - 10, width, 20 };
}

void ZRDefaultLAF::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (backgroundColour);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 2.5f);

    g.setColour (mainColour);
    // Must stay the font that getTooltipBounds measures with, or the text no longer matches the
    // width of the tip.
    ZRTextFit::draw (g, text, ZRFonts::semiBold (20.0f), juce::Rectangle<int> (width, height), juce::Justification::centred);
}

//==============================================================================
void ZRDefaultLAF::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    const juce::Graphics::ScopedSaveState state (g);

    // Truncated, not rounded: a resizer 16 high gets 2.88, so 2, and the strokes are cut to the 12
    // pixels between the margins.
    const auto margin = (int) (0.18f * (float) h);
    g.reduceClipRegion (margin, margin, juce::jmax (0, w - 2 * margin), juce::jmax (0, h - 2 * margin));

    g.setColour (mainColour.withAlpha (isMouseOver || isMouseDragging ? 1.0f : 0.5f));

    // Each stroke runs from the bottom edge to the right edge, the first along the whole diagonal.
    // At 16 by 16 the second goes from about (4.8, 16) to (16, 4.8), 1.6 thick.
    const auto fw = (float) w;
    const auto fh = (float) h;

    // Four parallel strokes towards the corner; the step is summed in single
    // precision, so the last one lies at 0.3 + 0.3 + 0.3, a hair above 0.9.
    for (auto i = 0.0f; i < 1.0f; i += 0.3f)
        g.drawLine (fw * i, fh + 0.1f, fw + 0.1f, fh * i, 0.1f * fh);
}
