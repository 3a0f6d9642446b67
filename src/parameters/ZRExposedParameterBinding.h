#pragma once

#include <functional>

#include <JuceHeader.h>

/** Everything a host parameter is made of, filled by a parameter builder on the
    stack and copied whole into a ZRExposedParameter.

    None of the four functions may be empty. The set and get functions hold a
    plain reference to what they act on; functions that convert through a range
    hold their own copy of it.
*/
struct ZRExposedParameterBinding
{
    /** The display name shown by the host. */
    juce::String name;

    /** The step count reported to the host. */
    int numSteps = 2;

    /** True when the parameter takes separate values only. */
    bool isDiscrete = false;

    /** The normalised default, 0..1. */
    float defaultValue = 0.0f;

    /** Marks a parameter that can change others; set for every parameter we expose. */
    bool isMetaParameter = true;

    /** Applies a normalised host value to the engine. */
    std::function<void (float)> set;

    /** Returns the engine's current value, normalised. */
    std::function<float()> get;

    /** Turns a normalised value into the text the host shows; the second argument
        is the host's maximum length, which no parameter of ours uses. */
    std::function<juce::String (float, int)> toText;

    /** Turns a text typed into the host into a normalised value. */
    std::function<float (const juce::String&)> fromText;
};
