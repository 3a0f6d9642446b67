#pragma once

#include <JuceHeader.h>

/**
    Writes the built-in presets. Each preset is the state of a fresh engine after
    a few musical choices (scale, root, note pool, steps, loop, spread, bars,
    velocities, note lengths) drawn from a generator seeded by the preset's name,
    so the same name always gives the same bytes on every machine.

    The test binary regenerates every preset and compares it with the committed
    file; LUMENFOLD_UPDATE_PRESETS=1 makes that test rewrite the files instead.
*/
class ZRPresetGenerator
{
public:
    /** The expansion presets' names, in the resource list's order. */
    static juce::StringArray expansionPresetNames();

    /** The factory presets' names, in the resource list's order (alphabetical
        by resource name, which is not the installation order). */
    static juce::StringArray factoryPresetNames();

    /** The file a preset is kept in: its name plus the preset extension. */
    static juce::String fileNameFor (const juce::String& presetName);

    /** The version an older release wrote into this preset's "plugin-version",
        0.7.5 to 0.8.1. */
    static juce::String pluginVersionFor (const juce::String& presetName);

    /** The whole preset file of this name: an XML text with LF line ends. */
    static juce::MemoryBlock generate (const juce::String& presetName);

    /** The seed of a name's choices: the 64-bit FNV-1a hash of its UTF-8 bytes. */
    static juce::int64 seedFor (const juce::String& presetName) noexcept;

private:
    ZRPresetGenerator() = delete;
};
