#pragma once

#include <JuceHeader.h>

#include <array>

/**
    The presets built into the program that the library installs on first start.
    Each is an embedded resource holding a whole preset file.
*/
namespace ZRFactoryPresets
{
/** One built-in factory preset: the name of its embedded resource and the
    resource's size in bytes (0 when the resource is missing). */
struct Entry
{
    const char* resourceName;
    int size;
};

/** The number of factory presets. */
inline constexpr int numFactoryPresets = 19;

/** The factory presets, in the order the library names and installs them. */
extern const std::array<Entry, numFactoryPresets> factoryPresets;

/** The preset name of a resource: the name without its ending "_" plus the
    preset extension, with every other "_" shown as a blank
    ("Three_legs_lumfold" gives "Three legs"). */
juce::String presetNameOf (const juce::String& resourceName);
} // namespace ZRFactoryPresets
