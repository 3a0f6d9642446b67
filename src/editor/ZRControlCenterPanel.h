#pragma once

#include <JuceHeader.h>

#include <memory>

#include "core/ZRManager.h"
#include "editor/ZRMainPanel.h"

class ZRLibraryPanel;

//==============================================================================
/**
    The area between the header and the bottom strip. It holds the main panel
    and the presets panel on top of each other, each over the whole area, and
    shows the main panel only in the global control mode while the presets
    panel is closed; the presets panel shows whenever the manager's library
    flag is set. In the control mode with the library closed only the
    centre's own background shows.

    Message thread only.
*/
class ZRControlCenterPanel : public juce::Component,
                             public ZRManager::Listener
{
public:
    explicit ZRControlCenterPanel (ZRManager& manager);
    ~ZRControlCenterPanel() override;

    /** The main panel, which the editor reaches to install its right-click road. */
    ZRMainPanel& getMainPanel() noexcept { return *mainPanel; }

    ZRLibraryPanel& getLibraryPanel() noexcept { return *libraryPanel; }

    //==============================================================================
    /** Fills with the fixed background, whatever the look: it shows only for a
        moment while the panels swap, or in the control mode. */
    void paint (juce::Graphics& g) override;
    void resized() override;

    void controlModeChanged (ZRControlMode mode) override;
    void showLibraryPanelChanged (bool show) override;

private:
    std::unique_ptr<ZRMainPanel> mainPanel;
    std::unique_ptr<ZRLibraryPanel> libraryPanel;
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRControlCenterPanel)
};
