#pragma once

#include <JuceHeader.h>

/**
    The five octave choices of the global octave, of each trigger bar and of the
    per-bar table of octaves allowed in random-octave mode. Held in one byte; the
    value indexes ZRGlobal::octaveStrings and the model's table of semitone offsets.
*/
enum ZROctaveOptions : juce::uint8
{
    octaveMinus24 = 0, /**< -24 semitones */
    octaveMinus12 = 1, /**< -12 semitones */
    octaveZero    = 2, /**< no transposition, the default */
    octavePlus12  = 3, /**< +12 semitones */
    octavePlus24  = 4  /**< +24 semitones */
};

/** The number of ZROctaveOptions values. */
inline constexpr int numOctaveOptions = 5;
