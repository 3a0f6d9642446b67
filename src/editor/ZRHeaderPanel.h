#pragma once

#include <JuceHeader.h>

#include <memory>

#include "core/ZRManager.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

class ZRPresetController;

//==============================================================================
/**
    The bar across the top of the editor: the product logo (which opens the
    info panel), reset, sample (standalone application only) and bypass on the
    left, the preset bar in the middle between the save-preset and presets-panel
    buttons, and undo, redo, look bar and settings on the right.

    The toggles only mirror the manager's flags: a click goes to the manager,
    whose notification sets the toggle again without notification, so a flag
    changed elsewhere (a learned controller, a loaded state) shows the same way.

    Message thread only.
*/
class ZRHeaderPanel : public juce::Component,
                      public ZRManager::Listener,
                      public juce::Button::Listener,
                      public ZRLookManager::Listener
{
public:
    explicit ZRHeaderPanel (ZRManager& manager);
    ~ZRHeaderPanel() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    void showSettingsPanelChanged (bool show) override;
    void showInfoPanelChanged (bool show) override;
    void showSavePresetPanelChanged (bool show) override;
    void showLibraryPanelChanged (bool show) override;
    void showLookBarChanged (bool show) override;
    void colourWasUpdated() override;
    void bypassActiveChanged (bool active) override;
    void showSamplePanelChanged (bool show) override;

    //==============================================================================
    /** The colour the icons and the preset bar are drawn in: the main colour,
        or white when the main colour is darker than the background, so the
        icons never vanish into a dark bar. */
    static juce::Colour iconColourFor (juce::Colour main, juce::Colour background) noexcept;

    /** The buttons in the order the look recolours them, the sample button last
        when it exists. */
    juce::Array<ZRButtonWithOneIconCustomColour*> getButtons() const;

    ZRPresetController& getPresetController() const noexcept { return *presetController; }

    //==============================================================================
    /** Null in the plug-in. */
    std::unique_ptr<ZRButtonWithOneIconCustomColour> sampleButton;

private:
    ZRManager& manager;

public:
    std::unique_ptr<ZRButtonWithOneIconCustomColour> settingsButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> undoButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> redoButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> savePresetButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> infoButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> presetsPanelButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> resetAllButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> lookBarButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> bypassButton;

private:
    std::unique_ptr<ZRPresetController> presetController;

public:
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

private:
    /** Creates a look-following icon button into slot, with the identifier as
        component identifier and its help text as tooltip. */
    void addColourButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& slot, const juce::String& imageName,
                          const juce::String& identifier, bool toggles);

    /** Sets a toggle from a flag without sending a click. */
    static void mirror (ZRButtonWithOneIconCustomColour* button, bool on);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRHeaderPanel)
};
