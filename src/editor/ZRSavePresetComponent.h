#pragma once

#include <JuceHeader.h>

#include <functional>

class ZRManager;

//==============================================================================
/**
    The save-preset panel over the whole editor.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRSavePresetComponent : public juce::Component
{
public:
    explicit ZRSavePresetComponent (ZRManager& manager);
    ~ZRSavePresetComponent() override;

    /** Called each time the panel is shown or hidden from the manager's flag. */
    void prepareToShow();

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSavePresetComponent)
};
