#pragma once

#include <JuceHeader.h>

#include <memory>

#include "core/ZRManager.h"
#include "editor/ZRMainPanel.h"

class ZRLibraryPanel;

//==============================================================================
/**
    The area between the header and the bottom strip. It holds the main panel
    and the presets panel on top of each other, each over the whole area: the
    presets panel shows whenever the manager's library flag is set, the main
    panel whenever it is not.

    The control mode does not hide the main panel. Mode 1 has no panel of its
    own and the mode switch has no place on screen, so a state or preset
    holding mode 1 would otherwise leave the centre empty with no way back;
    the mode itself is still stored, saved and loaded as it is.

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
        moment while the panels swap. */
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
