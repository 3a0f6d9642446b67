#pragma once

#include <JuceHeader.h>


class ZRManager;

//==============================================================================
/**
    The preview-sound picker of the standalone application.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRSoundSelectorPanel : public juce::Component
{
public:
    explicit ZRSoundSelectorPanel (ZRManager& manager);
    ~ZRSoundSelectorPanel() override;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSoundSelectorPanel)
};
