#pragma once

#include <JuceHeader.h>

#include <memory>

#include "core/ZRManager.h"
#include "widgets/ZRRadialGradientTextButton.h"

//==============================================================================
/**
    The GLOBAL / CONTROL switch of the editor's control mode.

    A click stores its button's mode in the manager, also when that mode is
    already stored (which still closes an open library panel); the switch then
    lights exactly the button of the stored mode, whatever changed it (a click,
    a loaded state or preset). Right clicks select like left ones: the switch
    has no identifier, so no context menu competes for them.

    It keeps the factory colours: the mode buttons do not follow the look.
*/
class ZRModeSelectorButtons : public juce::Component,
                              public ZRManager::Listener
{
public:
    explicit ZRModeSelectorButtons (ZRManager& manager);
    ~ZRModeSelectorButtons() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;

    /** Two halves of width / 2 (truncated); with an odd width the last column
        stays uncovered and shows the fill. */
    void resized() override;

    void controlModeChanged (ZRControlMode mode) override;

    //==============================================================================
    ZRRadialGradientTextButton& getGlobalButton() noexcept { return *globalButton; }
    ZRRadialGradientTextButton& getControlButton() noexcept { return *controlButton; }

private:
    ZRManager& manager;
    std::unique_ptr<ZRRadialGradientTextButton> globalButton;
    std::unique_ptr<ZRRadialGradientTextButton> controlButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRModeSelectorButtons)
};
