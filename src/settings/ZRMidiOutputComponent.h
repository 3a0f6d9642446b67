#pragma once

#include <JuceHeader.h>

#include <functional>

class ZRManager;

//==============================================================================
/**
    The MIDI output block of the settings window: the MIDI OUT switch and
    device in the app, and one row per trigger bar. The settings window owns
    and places it and hands it the look's colours.

    Its controls come with the block's own change, which keeps this interface.
*/
class ZRMidiOutputComponent : public juce::Component
{
public:
    explicit ZRMidiOutputComponent (ZRManager& manager);
    ~ZRMidiOutputComponent() override;

    void setBackgroundColour (juce::Colour colour);
    void setMainColour (juce::Colour colour);

    /** Right click on a control: its identifier and the control. Empty until
        the editor installs its forwarder, and never called while empty. */
    std::function<void (const juce::String&, juce::Component*)> onShowPopupForComponent;

private:
    ZRManager& manager;
    juce::Colour backgroundColour, mainColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiOutputComponent)
};
