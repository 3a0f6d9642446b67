#pragma once

#include <JuceHeader.h>


class ZRManager;

//==============================================================================
/**
    The info panel over the whole editor.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRInfoPanel : public juce::Component
{
public:
    explicit ZRInfoPanel (ZRManager& manager);
    ~ZRInfoPanel() override;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRInfoPanel)
};
