#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    What a preset's name can be. A preset's name is its file's name without the
    extension, so a name is only ever as long as a file name may be; a text
    beyond that, from a damaged or crafted state, names no preset.
*/
class ZRPresetName
{
public:
    /** The longest file name, in UTF-8 bytes, that the file systems we run on
        store in one folder entry. */
    static constexpr int maximumFileNameBytes = 255;

    /** What the checked writer adds to a file's name for the temporary file it
        writes first: "_temp" and up to eight hexadecimal digits. */
    static constexpr int temporaryNameBytes = 13;

    /** Whether name, with the preset extension, can be the name of a file in one
        folder: not empty, no folder separator, and short enough that the file and
        the temporary file it is written through both fit a folder entry. */
    static bool fitsFileName (const juce::String& name);

    /** The most characters a name shown in the header bar keeps. Any real preset
        name is shorter; a longer text is cut there and ends in three full stops, so
        fitting it into the bar on every paint stays cheap. */
    static constexpr int maximumShownCharacters = maximumFileNameBytes;

    /** name as the header bar shows it: at most maximumShownCharacters
        characters, the last three of them full stops when it was cut. */
    static juce::String shownName (const juce::String& name);

private:
    ZRPresetName() = delete;
};
