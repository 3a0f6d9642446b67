#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include <memory>
#include <vector>

#include "core/ZRManager.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRColours.h"

class ZRButtonWithOneIconCustomColour;
class ZRTextButton;

//==============================================================================
/**
    The preset bar in the middle of the header: the current preset's name,
    which opens and closes the library panel, the previous and next arrows and
    the dice, which load a preset of the library's filtered list. Every load
    started here is one undo step.

    The header owns it, lays it out and hands it its two colours on every look
    change, each followed by updateColour(). It keeps no preset data: it reads
    the library's lists and current name. The arrows step on from the preset
    the library names for that, which after a failed load is the preset that
    failed, so a damaged file is passed over on the next press.
*/
class ZRPresetController : public juce::Component,
                           private ZRManager::Listener,
                           private ZRLibraryManager::Listener
{
public:
    //==============================================================================
    /** The look of the name button: no background, the name centred in the
        background colour, or in the main colour while the library panel shows
        or the button is held. */
    class QDPresetButtonLAF : public ZRFittedTextLAF
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        juce::Colour backgroundColour{ZRColours::background};
        juce::Colour mainColour{ZRColours::mainColour};
    };

    //==============================================================================
    explicit ZRPresetController (ZRManager& manager);
    ~ZRPresetController() override;

    /** Pushes mainColour and backgroundColour into the bar's controls. */
    void updateColour();

    /** The position the next (step 1) or previous (step -1) arrow loads in a
        filtered list of n presets, where current is the current preset's first
        position or -1: the list wraps at both ends, and without a current
        preset the last one counts as current. -1 for an empty list. */
    static int targetPosition (int n, int current, int step) noexcept;

    /** The first position of name in items, or -1. */
    static int positionOf (const std::vector<ZRPresetItemWithOptions>& items, const juce::String& name) noexcept;

    /** What the arrows and the dice do. */
    void loadNextPreset();
    void loadPreviousPreset();
    void loadRandomPreset();

    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

    ZRManager& manager;
    ZRLibraryManager& library;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> nextPresetButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> previousPresetButton;
    QDPresetButtonLAF presetButtonLook;
    std::unique_ptr<ZRTextButton> presetNameButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> randomPresetButton;

    /** Shown while no preset is current. */
    static constexpr const char* noPresetText = "No Preset Loaded";

private:
    void showLibraryPanelChanged (bool shown) override;
    void loadedPresetChanged (juce::String name) override;

    void stepThroughPresets (int step);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPresetController)
};
