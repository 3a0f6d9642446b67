#pragma once

#include <JuceHeader.h>

class ZRManager;

//==============================================================================
/**
    Which dropped paths the editor takes and where they go. A single look file
    or a single folder, or a list whose first path is a preset file, is taken;
    only the first path decides.
*/
class ZREditorFileDrops
{
public:
    /** Where a drop goes. */
    enum class Target
    {
        none,
        look,
        presets
    };

    /** Whether the editor accepts a drag of these paths. */
    static bool isInterestedIn (const juce::StringArray& paths);

    /** Where a drop of these paths goes: a first path with the look extension
        makes it a look import (the other paths are ignored), anything else goes
        to the preset import, which searches folders and skips other files. */
    static Target targetOf (const juce::StringArray& paths);

    /** Applies a dropped look file. */
    static void importLook (ZRManager& manager, const juce::File& lookFile);

    /** Hands dropped paths to the preset import. */
    static void importPresets (ZRManager& manager, const juce::StringArray& paths);

    /** The framework's extension test: case-blind, after a dot. */
    static bool hasLookExtension (const juce::String& path);

    /** A plain, case-sensitive ending of the path text: no dot required. Kept
        this way because presets were always accepted on this test. */
    static bool endsWithPresetExtension (const juce::String& path);
};
