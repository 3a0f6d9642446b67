#pragma once

#include <JuceHeader.h>


class ZRManager;

//==============================================================================
/**
    The MIDI-learn status strip.

    Built by the editor with the manager alone. It holds no controls yet: they
    come with the panel's own change, which keeps this constructor.
*/
class ZRInfoMidiLabelComponent : public juce::Component
{
public:
    explicit ZRInfoMidiLabelComponent (ZRManager& manager);
    ~ZRInfoMidiLabelComponent() override;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRInfoMidiLabelComponent)
};
