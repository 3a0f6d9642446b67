#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include "look/ZRColours.h"

//==============================================================================
/**
    The base look of the whole editor: the framework's stock controls (scrollbars,
    text buttons, text editors, labels, popup menus, tooltips and the window's
    corner resizer) in the product's flat two-colour style, with thin outlines and
    semi-bold text in the main colour.

    The editor owns one and keeps its two colours equal to the look's, made
    opaque. Colours set as framework colour ids take the main colour of the
    moment of construction; later changes reach only what this class draws itself.
*/
class ZRDefaultLAF : public ZRFittedTextLAF
{
public:
    ZRDefaultLAF();
    ~ZRDefaultLAF() override;

    //==============================================================================
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight,
                                               const juce::PopupMenu::Options&) override;

    juce::Font getLabelFont (juce::Label&) override;

    /** Beside the mouse, one line high; neither wrapped nor kept on screen. */
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    //==============================================================================
    /** Fill of popup menus and tooltips. */
    juce::Colour backgroundColour { ZRColours::mainColour };

    /** Every outline, text, thumb and line. */
    juce::Colour mainColour { ZRColours::mainColour };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRDefaultLAF)
};
