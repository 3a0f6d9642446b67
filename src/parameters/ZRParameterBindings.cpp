/*
 * Fills ZRExposedParameterBinding values for four kinds of parameter: switch, choice, linear range
 * and plain offset. The host side speaks in normalised floats, the engine side in its own units,
 * and the lambdas made here translate between them at each call. They hold copies of the engine
 * functions and of the range, so a binding may outlive the maker's arguments, but whatever those
 * functions refer to has to outlive the binding.
 */
#include "ZRParameterBindings.h"

#include "ZRParameterConversions.h"

namespace ZRParameterBindings
{
namespace conv = ZRParameterConversions;

ZRExposedParameterBinding makeSwitch (const juce::String& name,
                                      bool defaultOn,
                                      std::function<void (bool)> setOn,
                                      std::function<bool()> isOn)
{
    ZRExposedParameterBinding binding;
    binding.name = name;
    binding.numSteps = 2;
    binding.isDiscrete = true;
    binding.defaultValue = defaultOn ? 1.0f : 0.0f;
    binding.isMetaParameter = true;
    binding.set = [setOn] (float v)
    { setOn (conv::isSwitchOn (v)); };
    binding.get = [isOn]
    { return isOn() ? 1.0f : 0.0f; };
    binding.toText = [] (float v, int)
    { return conv::switchText (v); };
    binding.fromText = conv::valueForAnyText;
    return binding;
}

ZRExposedParameterBinding makeChoice (const juce::String& name,
                                      int lastIndex,
                                      int numSteps,
                                      int defaultIndex,
                                      std::function<void (int)> setIndex,
                                      std::function<int()> getIndex,
                                      std::function<juce::String (int)> textForIndex)
{
    // lastIndex has to be at least 1: converting to 0..1 divides by the range's length, which
    // would be 0 for a single entry.
    const juce::NormalisableRange<float> range (0.0f, (float) lastIndex);

    ZRExposedParameterBinding binding;
    binding.name = name;
    binding.numSteps = numSteps;
    binding.isDiscrete = true;
    // With lastIndex 4, a defaultIndex of 1 becomes 1 / 4 = 0.25.
    binding.defaultValue = range.convertTo0to1 ((float) defaultIndex);
    binding.isMetaParameter = true;
    binding.set = [range, setIndex] (float v)
    { setIndex (conv::roundHalfUp (range.convertFrom0to1 (v))); };
    binding.get = [range, getIndex]
    { return range.convertTo0to1 ((float) getIndex()); };
    binding.toText = [range, textForIndex] (float v, int)
    {
        // With lastIndex 4, a value of 0.625 scales to 2.5: the set function above rounds it to 3,
        // while this names entry 2.
        return textForIndex (conv::roundHalfEven (range.convertFrom0to1 (v)));
    };
    binding.fromText = conv::valueForAnyText;
    return binding;
}

ZRExposedParameterBinding makeLinear (const juce::String& name,
                                      float start,
                                      float end,
                                      int numSteps,
                                      bool isDiscrete,
                                      float defaultEngineValue,
                                      std::function<void (float)> setScaled,
                                      std::function<float()> getEngineValue,
                                      std::function<juce::String (float)> textForScaled)
{
    const juce::NormalisableRange<float> range (start, end);

    ZRExposedParameterBinding binding;
    binding.name = name;
    binding.numSteps = numSteps;
    binding.isDiscrete = isDiscrete;
    // The default comes in engine units: in a range of 20 to 220, 120 becomes 0.5. A default
    // outside the range is clamped to the nearer end.
    binding.defaultValue = range.convertTo0to1 (defaultEngineValue);
    binding.isMetaParameter = true;
    binding.set = [range, setScaled] (float v)
    { setScaled (range.convertFrom0to1 (v)); };
    binding.get = [range, getEngineValue]
    { return range.convertTo0to1 (getEngineValue()); };
    binding.toText = [range, textForScaled] (float v, int)
    { return textForScaled (range.convertFrom0to1 (v)); };
    binding.fromText = conv::valueForAnyText;
    return binding;
}

ZRExposedParameterBinding makeUnitOffset (const juce::String& name,
                                          std::function<void (float)> setOffset,
                                          std::function<float()> getOffset)
{
    ZRExposedParameterBinding binding;
    binding.name = name;
    // 1001 steps cut 0..1 into 1000 intervals of 0.001.
    binding.numSteps = 1001;
    binding.isDiscrete = false;
    binding.defaultValue = 0.0f;
    binding.isMetaParameter = true;
    // Handed over without a wrapper: the engine function gets the host's value as it is, and
    // limiting it is left to that function.
    binding.set = setOffset;
    binding.get = getOffset;
    binding.toText = [] (float v, int)
    { return conv::decimalText ((double) v); };
    binding.fromText = conv::valueForAnyText;
    return binding;
}
} // namespace ZRParameterBindings
