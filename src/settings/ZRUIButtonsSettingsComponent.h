#pragma once

#include <JuceHeader.h>

#include <memory>

#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRColours.h"
#include "widgets/ZRRadialGradientTextButton.h"

//==============================================================================
/**
    The settings window's four display toggles: note names, lines and orbits on
    the circular display (the engine model's view flags) and the tooltips (the
    manager's flag). A click writes the flag through its owner's setter, with no
    undo step; the toggles follow the flags through the owners' listeners, so a
    flag changed elsewhere shows here without anything being set back.
*/
class ZRUIButtonsSettingsComponent : public juce::Component,
                                     public ZRManager::Listener,
                                     public ZRLumenfoldModel::Listener
{
public:
    explicit ZRUIButtonsSettingsComponent (ZRManager& manager);
    ~ZRUIButtonsSettingsComponent() override;

    /** Each sets its toggle's text and state without notification. */
    void showToolTipsChnaged (bool show) override;
    void showNotesChanged (bool show) override;
    void showLinesChanged (bool show) override;
    void showOrbitsChanged (bool show) override;

    /** The block draws with these; the four toggles get the same pair. */
    void setColours (juce::Colour background, juce::Colour main);

    void paint (juce::Graphics& g) override;
    void resized() override;

    ZRRadialGradientTextButton& getNotesButton() noexcept { return *notesButton; }
    ZRRadialGradientTextButton& getLinesButton() noexcept { return *linesButton; }
    ZRRadialGradientTextButton& getOrbitsButton() noexcept { return *orbitsButton; }
    ZRRadialGradientTextButton& getToolTipsButton() noexcept { return *toolTipsButton; }

private:
    static void show (ZRRadialGradientTextButton& button, const char* what, bool on);

    ZRManager& manager;
    std::unique_ptr<ZRRadialGradientTextButton> notesButton, linesButton, orbitsButton, toolTipsButton;
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRUIButtonsSettingsComponent)
};
