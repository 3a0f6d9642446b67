#pragma once

#include <JuceHeader.h>

/** The fixed colours. Background and main colour together form the factory
    look; windows and widgets start with them until the look's own colours
    reach them. */
namespace ZRColours
{
/** Factory background colour of the look. */
inline const juce::Colour background { 0xff060909 };

/** Factory main colour of the look, also the factory colour of the centre and
    outer notes. */
inline const juce::Colour mainColour { 0xff00f0ff };

/** Text of the current preset's row in the preset list. */
inline const juce::Colour whiteActiveText { 0xffeaeaea };
} // namespace ZRColours
