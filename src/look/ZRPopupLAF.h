#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include "look/ZRColours.h"

//==============================================================================
/**
    The look of the editor's context menu: a filled, outlined menu whose
    highlighted item glows from the background colour towards the main colour.
    The editor writes both colours, made opaque, on every look change.
*/
class ZRPopupLAF : public ZRFittedTextLAF
{
public:
    ZRPopupLAF();
    ~ZRPopupLAF() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    void getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight,
                                               const juce::PopupMenu::Options&) override;

    /** Text, outline, lines and the edge of the highlight. */
    juce::Colour mainColour { ZRColours::mainColour };

    /** Menu fill and the centre of the highlight. */
    juce::Colour backgroundColour { ZRColours::background };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPopupLAF)
};
