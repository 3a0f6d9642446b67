#pragma once

#include <JuceHeader.h>

#include <memory>

#include "look/ZRColours.h"
#include "look/ZRDefaultLAF.h"

//==============================================================================
/**
    The look of every combo box: draws the box with its text and a small down
    arrow, the popup list, its items and section headings, sizes the items from
    the box and opens the list upwards inside the editor's window.

    Owners hold one by value per combo box and write the members right after
    construction. The inherited two colours are not used by the combo drawing;
    the main colour changes only through setMainColour, which also recolours
    the arrow.
*/
class ZRComboLAF : public ZRDefaultLAF
{
public:
    ZRComboLAF();
    ~ZRComboLAF() override;

    /** Sets the main colour and makes the arrow in it. Until the first call
        there is no arrow. */
    void setMainColour (const juce::Colour& colour);

    //==============================================================================
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItemWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item&, const juce::PopupMenu::Options&) override;
    void drawPopupMenuSectionHeaderWithOptions (juce::Graphics&, const juce::Rectangle<int>& area,
                                                const juce::String& sectionName, const juce::PopupMenu::Options&) override;
    juce::Font getPopupMenuFont() override;

    /** Sizes from the box the list belongs to (the options' target). A popup
        without a target is sized as the default look sizes it. */
    void getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight,
                                               const juce::PopupMenu::Options&) override;
    int getPopupMenuBorderSize() override;
    int getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;

    /** Hides the box's label: the box draws its text itself. */
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    //==============================================================================
    /** Fill of the box and the list, and the centre of the highlight. */
    juce::Colour comboBackgroundColour { ZRColours::background };

    /** Box text and outline, item text, list outline and lines. */
    juce::Colour comboMainColour { ZRColours::mainColour };

    /** The colour of the list's section headings (the audio-device types,
        for instance): titles, in the full main colour, as the default look
        draws its headings. */
    juce::Colour getHeadingColour() const;

    /** The colour of entries that cannot be chosen, such as the note of an
        empty list: the faintest shade of the main colour that still reads on
        the list's background. */
    juce::Colour getUnavailableItemColour() const;

    /** Box text height in percent of the box height; also the base of the list's font. */
    int textHeightPercent = 35;

    /** Item text height in percent of the item height. */
    int itemTextHeightPercent = 45;

    /** List item height in percent of the box height. */
    int itemHeightPercent = 90;

    /** The box fills and outlines itself; off, the owner's face shows through. */
    bool drawsBackground = true;

    /** Empty margin left and right of the box text, in percent of the box height. */
    float textMarginPercent = 100.0f;

    /** The arrow under the box text, in comboMainColour; null until setMainColour. */
    std::unique_ptr<juce::Drawable> arrowDrawable;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRComboLAF)
};
