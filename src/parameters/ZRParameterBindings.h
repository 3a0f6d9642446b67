#pragma once

#include "ZRExposedParameterBinding.h"

/**
    The shapes our host parameters come in. Each maker fills a binding with the
    shape's steps, flags, default and conversions around the engine functions it
    is given; a parameter builder only names the engine value it adapts.

    Ranged shapes convert through a juce::NormalisableRange<float> (linear, no
    interval), so scaling happens in single precision; every function that
    converts holds its own copy of the range.
*/
namespace ZRParameterBindings
{
/** On/off switch: 2 steps, discrete, on strictly above one half, get gives
    exactly 0 or 1, texts "ON" and "OFF". */
ZRExposedParameterBinding makeSwitch (const juce::String& name,
                                      bool defaultOn,
                                      std::function<void (bool)> setOn,
                                      std::function<bool()> isOn);

/** Choice among indices 0..lastIndex: the set function rounds halves up in
    single precision, the texts round halves to even, so an exact midpoint
    can name another entry than the one it sets. */
ZRExposedParameterBinding makeChoice (const juce::String& name,
                                      int lastIndex,
                                      int numSteps,
                                      int defaultIndex,
                                      std::function<void (int)> setIndex,
                                      std::function<int()> getIndex,
                                      std::function<juce::String (int)> textForIndex);

/** Linear range from start to end: set and text receive the normalised value
    scaled into the range (clamped first); get returns the engine value, which
    is normalised and clamped for the host. */
ZRExposedParameterBinding makeLinear (const juce::String& name,
                                      float start,
                                      float end,
                                      int numSteps,
                                      bool isDiscrete,
                                      float defaultEngineValue,
                                      std::function<void (float)> setScaled,
                                      std::function<float()> getEngineValue,
                                      std::function<juce::String (float)> textForScaled);

/** An offset whose engine value is the normalised value itself: 1001 steps,
    continuous, default 0; the value is passed on and shown unclamped. */
ZRExposedParameterBinding makeUnitOffset (const juce::String& name,
                                          std::function<void (float)> setOffset,
                                          std::function<float()> getOffset);
} // namespace ZRParameterBindings
