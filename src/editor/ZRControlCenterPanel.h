#pragma once

#include <JuceHeader.h>

#include <memory>

#include "editor/ZRMainPanel.h"

class ZRManager;

//==============================================================================
/**
    The centre area between the strips. It owns the main panel and gives it its
    whole area; the presets panel and the switching between the two come with
    the panel's own change, which keeps this constructor.
*/
class ZRControlCenterPanel : public juce::Component
{
public:
    explicit ZRControlCenterPanel (ZRManager& manager);
    ~ZRControlCenterPanel() override;

    /** The main panel, which the editor reaches to install its right-click road. */
    ZRMainPanel& getMainPanel() noexcept { return *mainPanel; }

    void resized() override;

private:
    ZRManager& manager;
    std::unique_ptr<ZRMainPanel> mainPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRControlCenterPanel)
};
