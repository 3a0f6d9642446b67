#pragma once

#include <JuceHeader.h>

#include <array>

//==============================================================================
/**
    Where the main panel puts its children, as proportions of its size: rows
    follow the height and columns the width, so the controls keep their places
    around the orbit at every window size.

    Every product is taken in single precision and rounded to the nearest whole
    pixel, halves to the even neighbour; halving a whole number truncates. Sizes
    that come out negative become 0.
*/
struct ZRMainPanelLayout
{
    /** Lays out a panel of width x height, with the enlarged orbit and the
        raised step-action row of spectator mode when spectator is on. */
    ZRMainPanelLayout (int width, int height, bool spectator);

    /** x rounded as the layout rounds: single precision, halves to even. */
    static int r (float x) noexcept { return juce::roundToInt (x); }

    /** The box of a widget's label: the widget's size, one widget height
        above it, lowered by 1.4 % of the panel's height. */
    juce::Rectangle<int> labelFor (juce::Rectangle<int> widget) const noexcept;

    //==============================================================================
    int widgetHeight = 0;  /**< b: the height of every choice and numeric widget */
    int levelGap = 0;      /**< g: the room between two levels, where labels sit */

    juce::Rectangle<int> randomButton;
    juce::Rectangle<int> orbitArea;
    juce::Rectangle<int> lookBarToggle;

    /** Left column, top to bottom: speed offset, quantized offset, free,
        even and global offset. */
    std::array<juce::Rectangle<int>, 5> leftLevels;

    /** Right column, top to bottom: number of notes, note duration, loop
        length, probability, tempo. */
    std::array<juce::Rectangle<int>, 5> rightLevels;

    juce::Rectangle<int> gridToggle;
    juce::Rectangle<int> gridSizeSlider;
    juce::Rectangle<int> durationQuantizeToggle;
    juce::Rectangle<int> octaveSelector;
    juce::Rectangle<int> useInputNotesToggle;
    juce::Rectangle<int> noteCollection;
    juce::Rectangle<int> rootNote;
    juce::Rectangle<int> scale;
    juce::Rectangle<int> showScaleEditorToggle;
    juce::Rectangle<int> scaleKeyboard;
    juce::Rectangle<int> stepActions;
    juce::Rectangle<int> pinToggle;
    juce::Rectangle<int> patterns;

private:
    int labelDrop = 0;
};
