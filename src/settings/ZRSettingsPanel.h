#pragma once

#include <JuceHeader.h>

#include <memory>

#include "settings/ZRMidiOutputComponent.h"

class ZRManager;

//==============================================================================
/**
    The settings window over the whole editor. Built by the editor with the
    manager alone; its blocks come with the window's own change, which keeps
    this constructor.

    The window is open exactly while the manager's settings flag is set, and it
    never outlives its editor open: a new editor always starts with it closed.
*/
class ZRSettingsPanel : public juce::Component
{
public:
    explicit ZRSettingsPanel (ZRManager& manager);

    /** Clears the manager's settings flag. */
    ~ZRSettingsPanel() override;

    /** Refreshes what the window shows; called each time it opens. */
    void prepareToShow();

    /** The MIDI output block, which the editor reaches to install its right-click road. */
    ZRMidiOutputComponent& getMidiOutputComponent() noexcept { return *midiOutputComponent; }

private:
    ZRManager& manager;
    std::unique_ptr<ZRMidiOutputComponent> midiOutputComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSettingsPanel)
};
