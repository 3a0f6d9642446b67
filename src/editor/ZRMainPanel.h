#pragma once

#include <JuceHeader.h>

#include <functional>

class ZRManager;

//==============================================================================
/**
    The panel of every engine control around the orbit.

    Built by the control centre with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRMainPanel : public juce::Component
{
public:
    explicit ZRMainPanel (ZRManager& manager);
    ~ZRMainPanel() override;

    /** The right-click road to the context menu: called with a control's
        identifier and the control; empty until the editor installs it, and
        never called while empty. */
    std::function<void (juce::String, juce::Component*)> onShowPopupForComponent;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMainPanel)
};
