#pragma once

#include <JuceHeader.h>

class ZRManager;

//==============================================================================
/**
    The presets panel over the control centre's whole area, shown while the
    manager's library-panel flag is set. The control centre owns it.

    Its list, search box and buttons come with the panel's own change, which
    keeps this constructor.
*/
class ZRLibraryPanel : public juce::Component
{
public:
    explicit ZRLibraryPanel (ZRManager& manager);
    ~ZRLibraryPanel() override;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLibraryPanel)
};
