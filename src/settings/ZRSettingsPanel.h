#pragma once

#include <JuceHeader.h>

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

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSettingsPanel)
};
