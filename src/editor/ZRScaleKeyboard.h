#pragma once

#include <JuceHeader.h>

#include <memory>
#include <vector>

#include "engine/ZRLumenfoldModel.h"
#include "look/ZRColours.h"

class ZRManager;

//==============================================================================
/**
    The scale editor: a one-octave piano keyboard whose lit keys are the pitch
    classes of the engine's selected scale laid on the root note (the "Custom"
    scale is shown as stored, above C). Clicking a key adds or removes that
    pitch class of the custom scale as one undo step; the engine turns a
    built-in scale into "Custom" first and never lets the last pitch class go.

    The keys only ever show the model's scale: every change arrives through
    scaleChanged or rootNoteChanged and sets all keys without notification.
*/
class ZRScaleKeyboard : public juce::Component,
                        public juce::Button::Listener,
                        public ZRLumenfoldModel::Listener
{
public:
    //==============================================================================
    /** One key. Its interval is the key's semitone above C of the keyboard's
        first octave. (The spelling of the class name is the interface's.) */
    class ZRKeyBotton : public juce::Button
    {
    public:
        ZRKeyBotton (bool isBlackKey, int keyInterval, juce::Colour background, juce::Colour main);

        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

        bool isBlack = false;
        int interval = 0;
        juce::Colour backgroundColour;
        juce::Colour mainColour;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKeyBotton)
    };

    //==============================================================================
    explicit ZRScaleKeyboard (ZRManager& manager);
    ~ZRScaleKeyboard() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void scaleChanged (int) override { updateNotes(); }
    void rootNoteChanged (int) override { updateNotes(); }

    /** Sets every key from the model's selected scale and root note, without
        notification. */
    void updateNotes();

    /** Sets the keyboard's and every key's colours; the owner repaints. */
    void setColours (juce::Colour background, juce::Colour main);

    //==============================================================================
    ZRManager& manager;
    const int numOctaves = 1;

    /** Key 7o + j is white key j of octave o; key 5o + k black key k. */
    std::vector<std::unique_ptr<ZRKeyBotton>> whiteKeys;
    std::vector<std::unique_ptr<ZRKeyBotton>> blackKeys;

    juce::Colour backgroundColour = ZRColours::background;
    juce::Colour mainColour = ZRColours::mainColour;

private:
    std::unique_ptr<ZRKeyBotton> makeKey (bool isBlack, int interval);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRScaleKeyboard)
};
