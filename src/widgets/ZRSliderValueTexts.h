#pragma once

#include <JuceHeader.h>

/**
    The two ways the slider widget shows its value besides plain numbers, and
    how it reads typed text back. Every text gives a number; the slider then
    limits it to its range.
*/
class ZRSliderValueTexts
{
public:
    /** The note name with sharps and the octave, middle C (60) in octave 3:
        60 is "C3", 0 is "C-2", 127 is "G8". The value is rounded first; a
        note outside 0..127 gives an empty text. */
    static juce::String noteNameFromValue (double value);

    /** A typed note: a text that starts with a digit or a minus sign is read as
        a number ("64", "-3"); otherwise a note name (sharp or flat, any case)
        followed by an octave ("Eb3", "A-1"), where a missing octave means
        octave 1 and an unknown name counts as one below C. */
    static double valueFromNoteName (const juce::String& text);

    /** "1/" and the value: 4 gives "1/4", 2.5 gives "1/2.5". */
    static juce::String fractionFromValue (double value);

    /** The number after a leading "1/", or of the whole text without it; a text
        without a number gives 0. */
    static double valueFromFraction (const juce::String& text);

    /** Octave numbers beyond this many octaves from 0 are held here, so that a
        long string of digits cannot overflow the note number. */
    static constexpr int octaveLimit = 1000000;

private:
    ZRSliderValueTexts() = delete;
};
