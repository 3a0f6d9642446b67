#pragma once

#include <JuceHeader.h>

#include "look/ZRColours.h"
#include "midi/ZRMidiRecorder.h"

//==============================================================================
/**
    The wide button of the capture controls: a click arms or disarms the
    capture, and the face tells the capture's state in words over a tint of
    the main colour: none while not armed, a faint tint that pulses every
    400 ms while armed and waiting for the transport, a strong steady one
    while capturing.

    The face ignores hover and press. A right-button press or release is
    dropped, so a right click (the context menu's click) never toggles the
    capture; a ctrl-click with the left button acts as a plain click.

    The capture controls keep the toggle state and the blink in step with the
    recorder; the painting reads the recorder's state itself. Message thread.
*/
class ZRRecordButton : public juce::Button,
                       public juce::Timer
{
public:
    explicit ZRRecordButton (ZRMidiRecorder& recorder);
    ~ZRRecordButton() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Flips the pulse and repaints. */
    void timerCallback() override;

    //==============================================================================
    /** What the face shows for a capture state. */
    struct Face
    {
        juce::String text;

        /** Strength of one tint layer, 0 for none. */
        float tint;
    };

    static Face faceFor (ZRRecordState state);

    /** The colour of the text for a capture state. */
    juce::Colour textColourFor (ZRRecordState state) const noexcept;

    /** How often the pulse flips while armed and waiting. */
    static constexpr int blinkPeriodMs = 400;

    //==============================================================================
    ZRMidiRecorder* recorder;

    /** The second tint layer is drawn: steady while capturing, flipping while
        waiting, off while not armed. */
    bool blinkOn = false;

    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRRecordButton)
};
