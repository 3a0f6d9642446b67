#pragma once

#include <JuceHeader.h>

#include <array>

#include "engine/ZRGlobal.h"

//==============================================================================
/**
    Where the MIDI output block puts its controls, as fractions of its own width
    and height, so that the layout can be checked without building a block.

    Slots are cut off the top one below the other; a slot never takes more
    height than is left. The app stacks the MIDI OUT switch and the output
    device above the trigger bars; the plug-in has neither, and those controls
    keep empty bounds. Every fraction is taken to the nearest pixel, halves
    to the even neighbour.
*/
struct ZRMidiOutputLayout
{
    static ZRMidiOutputLayout forSize (int width, int height, bool standalone);

    juce::Rectangle<int> midiOutLabel, midiOutButton, outputDeviceLabel, outputDeviceCombo;
    juce::Rectangle<int> triggerBarsLabel, channelLabel, octaveLabel;
    juce::Rectangle<int> resetChannelsButton, resetOctavesButton;
    std::array<juce::Rectangle<int>, ZRGlobal::numTriggerBars> rows;
};
