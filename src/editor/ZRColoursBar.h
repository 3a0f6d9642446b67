#pragma once

#include <JuceHeader.h>


class ZRManager;

//==============================================================================
/**
    The look bar: colour selectors, their resets, the look files and spectator mode.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRColoursBar : public juce::Component
{
public:
    explicit ZRColoursBar (ZRManager& manager);
    ~ZRColoursBar() override;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRColoursBar)
};
