#pragma once

#include <JuceHeader.h>


class ZRManager;

//==============================================================================
/**
    The switch between the global and the per-control mode.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRModeSelectorButtons : public juce::Component
{
public:
    explicit ZRModeSelectorButtons (ZRManager& manager);
    ~ZRModeSelectorButtons() override;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRModeSelectorButtons)
};
