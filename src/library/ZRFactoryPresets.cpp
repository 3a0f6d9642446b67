/*
 * Builds the table of built-in presets during static initialisation, looking up each embedded
 * resource's size by its name, and derives a preset's display name from its resource name. The
 * table is filled at run time, so static initialisers in other source files must not rely on its
 * entries.
 */
#include "library/ZRFactoryPresets.h"

#include "engine/ZRGlobal.h"

#include <BinaryData.h>

namespace
{
ZRFactoryPresets::Entry entryFor (const char* resourceName)
{
    int size = 0;
    BinaryData::getNamedResource (resourceName, size);
    return {resourceName, size};
}
} // namespace

namespace ZRFactoryPresets
{
// Not alphabetical: the last three were added later and the library keeps the
// order in which they were published.
const std::array<Entry, numFactoryPresets> factoryPresets {
    entryFor ("Alert_lumfold"),
    entryFor ("Bermudas_lumfold"),
    entryFor ("Charm_lumfold"),
    entryFor ("Circus_lumfold"),
    entryFor ("Down_lumfold"),
    entryFor ("Earth_lumfold"),
    entryFor ("Focus_lumfold"),
    entryFor ("Hansel_lumfold"),
    entryFor ("Kioto_lumfold"),
    entryFor ("ZRNotes_lumfold"),
    entryFor ("Pedal_lumfold"),
    entryFor ("Quake_lumfold"),
    entryFor ("Seashell_lumfold"),
    entryFor ("Star_lumfold"),
    entryFor ("Three_legs_lumfold"),
    entryFor ("Wait_me_in_the_forest_lumfold"),
    entryFor ("Fantasy_lumfold"),
    entryFor ("Happy_lumfold"),
    entryFor ("Up_lumfold"),
};

juce::String presetNameOf (const juce::String& resourceName)
{
    // The ending is removed while its underscore is still there to match; replacing underscores
    // first would leave the extension in the name.
    const auto suffix = juce::String ("_") + ZRGlobal::presetFileExtension;
    auto name = resourceName.endsWith (suffix) ? resourceName.dropLastCharacters (suffix.length()) : resourceName;
    return name.replaceCharacter ('_', ' ');
}
} // namespace ZRFactoryPresets
