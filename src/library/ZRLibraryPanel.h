#pragma once

#include <JuceHeader.h>

#include <memory>

#include "library/ZRLibraryManager.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "widgets/ZRDrawableWithColour.h"

class ZRManager;
class ZRButtonWithOneIconCustomColour;
class ZRSearchBox;
class ZRPresetAttributesRow;
class ZRPresetsList;

//==============================================================================
/**
    The presets panel over the control centre's whole area, shown while the
    manager's library-panel flag is set: a close button, the search box with
    the import button beside it, and the presets list under its sort header.
    The control centre owns it.

    It keeps no library state: the list, sort key and search text live in the
    library manager, and a newly built panel shows the library's search text.
*/
class ZRLibraryPanel : public juce::Component,
                       private ZRLibraryManager::Listener,
                       private ZRLookManager::Listener
{
public:
    //==============================================================================
    /** The outlined "IMPORT PRESETS" button with its icon; it ignores right
        and ctrl clicks. */
    class ZRImportButton : public juce::Button
    {
    public:
        ZRImportButton();
        ~ZRImportButton() override;

        /** Tint, outline, icon and text; recolours the icon when it changes. */
        void setButtonColour (juce::Colour newColour);

        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        juce::Colour colour{ZRColours::mainColour};
        std::unique_ptr<ZRDrawableWithColour> icon;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRImportButton)
    };

    //==============================================================================
    explicit ZRLibraryPanel (ZRManager& manager);
    ~ZRLibraryPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** A panel shown again is laid out at once: the list may have changed
        while it was hidden. */
    void visibilityChanged() override;

    /** Lays the panel out again while it is visible, so the sort header
        follows the number of filtered presets. */
    void presetsListWasChanged() override;

    void colourWasUpdated() override;

    /** The sort header leaves room for the list's scroll bar from this many
        filtered presets on. */
    static constexpr int presetsNeedingScrollBar = 12;

    //==============================================================================
    ZRManager& manager;
    ZRLibraryManager& library;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> closeButton;
    std::unique_ptr<ZRSearchBox> searchBox;
    std::unique_ptr<ZRPresetAttributesRow> attributesRow;
    std::unique_ptr<ZRPresetsList> presetsList;
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};
    std::unique_ptr<ZRImportButton> importButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLibraryPanel)
};
