/*
 * Sorts dropped paths by the first one alone: isInterestedIn accepts or refuses a drag, targetOf
 * picks the importer, and the import methods forward to the manager's look or library manager
 * without testing the paths again.
 */
#include "editor/ZREditorFileDrops.h"

#include "core/ZRManager.h"
#include "engine/ZRGlobal.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"

namespace
{
juce::String firstPath (const juce::StringArray& paths)
{
    return paths.isEmpty() ? juce::String() : paths[0];
}

/** A path that is not absolute means nothing to a file test; take it as a
    file name in no folder so the extension test still reads it. */
juce::File asFile (const juce::String& path)
{
    // Joining an empty name to the root would yield the root folder itself, which passes for a
    // directory.
    if (path.isEmpty())
        return {};

    return juce::File::isAbsolutePath (path) ? juce::File (path)
                                              : juce::File ("/").getChildFile (path);
}
} // namespace

bool ZREditorFileDrops::hasLookExtension (const juce::String& path)
{
    if (path.isEmpty())
        return false;

    return asFile (path).hasFileExtension (ZRGlobal::lookFileExtension);
}

bool ZREditorFileDrops::endsWithPresetExtension (const juce::String& path)
{
    return path.endsWith (ZRGlobal::presetFileExtension);
}

bool ZREditorFileDrops::isInterestedIn (const juce::StringArray& paths)
{
    const auto first = firstPath (paths);

    // Returning here even for a longer list keeps a folder whose name ends like a preset from
    // reaching the test below.
    if (hasLookExtension (first) || (first.isNotEmpty() && asFile (first).isDirectory()))
        return paths.size() == 1;

    return endsWithPresetExtension (first);
}

ZREditorFileDrops::Target ZREditorFileDrops::targetOf (const juce::StringArray& paths)
{
    if (paths.isEmpty())
        return Target::none;

    // Doesn't count paths: two look files give look here, though isInterestedIn refuses them.
    return hasLookExtension (paths[0]) ? Target::look : Target::presets;
}

void ZREditorFileDrops::importLook (ZRManager& manager, const juce::File& lookFile)
{
    manager.getLookManager().importLookFile (lookFile);
}

void ZREditorFileDrops::importPresets (ZRManager& manager, const juce::StringArray& paths)
{
    manager.getLibraryManager().importPresetFiles (paths);
}
