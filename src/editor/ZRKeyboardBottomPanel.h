#pragma once

#include <JuceHeader.h>

#include <bitset>
#include <memory>

#include "editor/ZRMidiKeyboardComponent.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"

class ZRManager;

//==============================================================================
/**
    The strip along the editor's bottom edge in keyboard mode: the on-screen
    piano filling the whole strip.

    While keyboard mode is on the panel looks at the engine's sounding notes
    every 33 ms and repaints the keys whose marker changed, and nothing else;
    with the mode off no timer of the panel runs. Every layout brings the view back to note 35 at a key
    width of 0.037 of the strip's width.
*/
class ZRKeyboardBottomPanel : public juce::Component,
                              public ZRLookManager::Listener,
                              public ZRLumenfoldModel::Listener,
                              public juce::Timer
{
public:
    explicit ZRKeyboardBottomPanel (ZRManager& manager);
    ~ZRKeyboardBottomPanel() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void keyboardModeActiveChanged (bool active) override;
    void timerCallback() override;
    void colourWasUpdated() override;

    //==============================================================================
    static constexpr int repaintIntervalMs = 33;
    static constexpr float keyWidthProportion = 0.037f;
    static constexpr int lowestVisibleKey = 35;
    static constexpr float blackNoteLengthProportion = 0.6f;

    std::unique_ptr<ZRMidiKeyboardComponent> keyboard;
    ZRManager& manager;
    juce::Colour backgroundColour = ZRColours::background;
    juce::Colour mainColour = ZRColours::mainColour;

private:
    /** The sounding notes the keyboard shows, as of its last repaint. */
    std::bitset<128> shownSounding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKeyboardBottomPanel)
};
