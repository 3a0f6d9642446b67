#pragma once

#include <JuceHeader.h>

#include <array>

//==============================================================================
/**
    The arithmetic of the bottom strip's one row, kept apart from the panel so
    every rectangle can be checked without building one. Everything is a
    proportion of the strip's width or height, in single precision, rounded to
    the nearest pixel; a strip too small for a group gives its widgets what is
    left, never a negative width.
*/
struct ZRControlBottomLayout
{
    /** The five performance toggles, left to right: link play to the host,
        play, direction, keyboard mode, retrigger. */
    std::array<juce::Rectangle<int>, 5> toggles;

    juce::Rectangle<int> minNote, linkRange, maxNote;
    juce::Rectangle<int> randomVelocity, minVelocity, maxVelocity;
    juce::Rectangle<int> capture;

    /** How far above its widget a label sits: the label has the widget's
        bounds moved up by the widget's height less this. */
    int labelLift = 0;

    static ZRControlBottomLayout layOut (int width, int height);
};
