#pragma once

#include <JuceHeader.h>

#include <functional>

class ZRManager;

//==============================================================================
/**
    The bottom control strip.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRControlBottomPanel : public juce::Component
{
public:
    explicit ZRControlBottomPanel (ZRManager& manager);
    ~ZRControlBottomPanel() override;

    /** The right-click road to the context menu: called with a control's
        identifier and the control; empty until the editor installs it, and
        never called while empty. */
    std::function<void (juce::String, juce::Component*)> onShowPopupForComponent;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRControlBottomPanel)
};
