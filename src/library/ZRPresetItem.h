#pragma once

#include <JuceHeader.h>

#include <memory>

#include "look/ZRColours.h"
#include "look/ZRLabelLAF.h"

class ZRButtonWithOneIconCustomColour;

//==============================================================================
/**
    One row of the presets list: a favourite toggle, the preset's name,
    author, root note and scale, and a trash button. The list reuses row
    components and binds their callbacks and texts at every refresh.

    The row itself takes no clicks, so a click anywhere but on its two buttons
    reaches the list box's row.
*/
class ZRPresetItem : public juce::Component
{
public:
    ZRPresetItem();
    ~ZRPresetItem() override;

    //==============================================================================
    /** Where the columns of a row, or of the sort header above it, go. */
    struct Columns
    {
        juce::Rectangle<int> favourite, name, author, rootNote, scale, trash;
    };

    /** The trash square at the right is taken first, then the favourite
        square at the left, then name 31 %, author 25 % and root note 8.5 % of
        the full width, and the rest for the scale; no column gets more than
        what is left. */
    static Columns columnsFor (int width, int height) noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    ZRLabelLAF labelLook;
    std::unique_ptr<juce::Label> nameLabel, authorLabel, scaleLabel, rootNoteLabel;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> trashButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> favouriteButton;

    /** The list box's selected row. */
    bool isSelected = false;

    /** The library's current preset. */
    bool isCurrentPreset = false;

    /** The row of the filtered list the row component shows since its last
        refresh; its callbacks act on this row. */
    int row = -1;

    /** The colours the row last took from the list. */
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

    /** The name of the preset the row showed when a label editor opened: a
        rescan may move another preset into the row before the edit commits. */
    juce::String presetNameWhenEditing;

private:
    std::unique_ptr<juce::Label> addLabel (const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPresetItem)
};
