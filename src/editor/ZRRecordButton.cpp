/*
 * Draws the MIDI capture button from the recorder's state and its own toggle state. Every paint
 * asks the recorder for its state, which picks the text, text colour and tint, while a timer flips
 * blinkOn to make the tint pulse.
 */
#include "editor/ZRRecordButton.h"

#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"

ZRRecordButton::ZRRecordButton (ZRMidiRecorder& source)
    : juce::Button ({})
    , recorder (&source)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setClickingTogglesState (true);

    // The face covers every pixel in the (opaque) background colour, so the
    // pulse repaints the button alone, never the strip under it.
    setOpaque (true);
}

ZRRecordButton::~ZRRecordButton()
{
    // Ends the ticks before the button's members are destroyed.
    stopTimer();
}

//==============================================================================
void ZRRecordButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    juce::Button::mouseDown (e);
}

void ZRRecordButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    juce::Button::mouseUp (e);
}

void ZRRecordButton::timerCallback()
{
    blinkOn = !blinkOn;
    repaint();
}

//==============================================================================
ZRRecordButton::Face ZRRecordButton::faceFor (ZRRecordState state)
{
    switch (state)
    {
        case armedWaiting:
            return {"PLAY DAW TO CAPTURE MIDI", 0.125f};
        case armedCapturing:
            return {"CAPTURING MIDI", 0.5f};
        case notArmed:
            break;
    }

    // Reached for notArmed; the zero tint makes both fills in paintButton invisible.
    return {"MIDI CAPTURE OFF", 0.0f};
}

juce::Colour ZRRecordButton::textColourFor (ZRRecordState state) const noexcept
{
    switch (state)
    {
        case armedWaiting:
            return mainColour;
        case armedCapturing:
            return backgroundColour;
        case notArmed:
            break;
    }

    return mainColour.withAlpha ((juce::uint8) 0xCC);
}

void ZRRecordButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto corner = 0.25f * h;

    // Must come before the clip is narrowed, or the corners outside the rounded outline would stay
    // unpainted.
    g.fillAll (backgroundColour);

    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, w, h, corner);
    g.reduceClipRegion (outline);

    g.setColour (mainColour);
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    // Read once, so text, colour and tint agree within a frame.
    const auto state = recorder->getRecordState();
    const auto face = faceFor (state);
    // 0.125 becomes alpha 32 and 0.5 becomes 128.
    const auto tint = mainColour.withAlpha ((juce::uint8) juce::roundToInt (255.0f * face.tint));

    if (getToggleState())
    {
        g.setColour (tint);
        g.fillAll();

        // A second fill deepens the tint: half coverage over half gives about three quarters.
        if (blinkOn)
            g.fillAll();
    }

    g.setColour (textColourFor (state));
    // The text keeps 10 pixels free on each side; below a width of 20 its box is empty, never
    // negative.
    ZRTextFit::draw (g, face.text, ZRFonts::bold (0.35f * h), juce::Rectangle<int> (10, 0, juce::jmax (0, getWidth() - 20), getHeight()),
                     juce::Justification::centred);
}
