#pragma once

#include <JuceHeader.h>

#include "look/ZRColours.h"

class ZRManager;
class ZRLumenfoldModel;

//==============================================================================
/**
    The on-screen piano of keyboard mode. It plays into the MIDI manager's
    keyboard state, which the processor merges into every block, so a key here
    reaches the engine exactly like a key on a MIDI keyboard; notes held on any
    input channel show as pressed keys.

    Keys the engine is sounding carry a 4 px marker along their bottom edge.
    The sounding notes are read from the model without its lock (two atomic
    words), so painting never waits for the audio thread.

    Only the two key drawings are ours; every other setting stays the
    framework's, apart from the black-key length the panel sets. The colours
    are plain fields written by the panel on look changes.
*/
class ZRMidiKeyboardComponent : public juce::MidiKeyboardComponent
{
public:
    explicit ZRMidiKeyboardComponent (ZRManager& manager);

    //==============================================================================
    void drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour) override;

    void drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour noteFillColour) override;

    /** Whether the engine is sounding the note; false outside 0..127.
        Virtual so that a test can paint sounding keys without an engine. */
    virtual bool isSounding (int midiNoteNumber) const noexcept;

    /** The main colour mixed towards the background by proportion (0 gives
        the main colour, 1 the background). */
    juce::Colour mix (float proportion) const;

    //==============================================================================
    /** Height of the sounding marker at the bottom of a key, in pixels. */
    static constexpr float markerHeight = 4.0f;

    /** The largest label height, in pixels. */
    static constexpr float maxLabelHeight = 12.0f;

    ZRManager& manager;
    ZRLumenfoldModel* model;

    juce::Colour backgroundColour = ZRColours::background;
    juce::Colour mainColour = ZRColours::mainColour;

private:
    void fillMarker (juce::Graphics& g, juce::Rectangle<float> area) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiKeyboardComponent)
};
