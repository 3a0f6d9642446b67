#include "ZRStorage.h"

namespace
{
juce::File makeDataFolder()
{
    auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

   #if JUCE_MAC
    // The framework gives ~/Library here; application data lives one level down.
    base = base.getChildFile ("Application Support");
   #endif

    return base.getChildFile ("Brannock").getChildFile ("Lumenfold");
}

juce::File makePresetsRoot()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Brannock")
        .getChildFile ("Lumenfold")
        .getChildFile ("Presets");
}
} // namespace

ZRStorage::ZRStorage()
    : dataFolder (makeDataFolder()),
      presetsRoot (makePresetsRoot()),
      factoryFolder (presetsRoot.getChildFile ("Factory")),
      userFolder (dataFolder.getChildFile ("User")),
      expansionsFolder (presetsRoot.getChildFile ("Expansions"))
{
}

const ZRStorage& ZRStorage::getInstance()
{
    // A function-local static is initialised exactly once, even when several
    // plug-in instances are built on different threads at the same time.
    static const ZRStorage instance;
    return instance;
}
