#pragma once

#include <JuceHeader.h>


class ZRManager;

//==============================================================================
/**
    The header bar: preset navigation, the panel toggles and the product mark.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRHeaderPanel : public juce::Component
{
public:
    explicit ZRHeaderPanel (ZRManager& manager);
    ~ZRHeaderPanel() override;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRHeaderPanel)
};
