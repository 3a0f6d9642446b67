#pragma once

#include <JuceHeader.h>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "look/ZRLookManager.h"

#include <string>
#include <vector>

namespace lumenfold::test
{
/** Counts what the look tells its listeners. */
struct LookLog : public ZRLookManager::Listener
{
    explicit LookLog (ZRLookManager& l) : look (l) { look.listeners.add (this); }
    ~LookLog() override { look.listeners.remove (this); }

    void colourWasUpdated() override { ++colourUpdates; }
    void spectatorModeChanged (bool on) override { spectatorChanges.push_back (on); }

    ZRLookManager& look;
    int colourUpdates = 0;
    std::vector<bool> spectatorChanges;
};

/** A headless plug-in manager and a scratch folder for look files. */
struct LookRig
{
    LookRig()
    {
        folder.createDirectory();
    }

    ~LookRig()
    {
        folder.setReadOnly (false, true);
        folder.deleteRecursively();
    }

    ZRLookManager::Colours colours() const
    {
        return { look.backgroundColour, look.mainColour, look.centerNotesColour, look.outerNotesColour };
    }

    void setColours (const ZRLookManager::Colours& colours)
    {
        for (int d = 0; d < numDestinationsColours; ++d)
            look.setColouForDestination ((ZRDestinationsColours) d, colours[(size_t) d]);
    }

    ZRManager::ScopedRunModeOverride pluginMode { ZRManager::RunMode::plugin };
    ZRPlayhead playhead;
    ZRManager manager { nullptr, playhead };
    ZRLookManager& look = manager.getLookManager();
    // Inside this test process's own home folder: a shared temporary folder would
    // let tests running side by side read each other's look files.
    juce::File folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                            .getNonexistentChildFile ("lumenfold-looks", {}, false);
};

/** The colours as ARGB numbers, for readable comparisons. */
inline std::vector<juce::uint32> argbOf (const ZRLookManager::Colours& colours)
{
    std::vector<juce::uint32> values;

    for (auto c : colours)
        values.push_back (c.getARGB());

    return values;
}
} // namespace lumenfold::test
