#pragma once

#include <JuceHeader.h>

#include "editor/ZRAnimator.h"
#include "midi/ZRMidiMappingsManager.h"

class ZRManager;

//==============================================================================
/**
    The MIDI-learn status line: while a control waits for its controller it
    names the control and pulses; when a binding is made or cleared it shows the
    result and fades out over five seconds, then hides itself.

    Built by the editor with the manager alone; draws nothing but its two labels
    and takes no clicks. Message thread only.
*/
class ZRInfoMidiLabelComponent : public juce::Component,
                                 public juce::Timer,
                                 private ZRMidiMappingsManager::Listener
{
public:
    explicit ZRInfoMidiLabelComponent (ZRManager& manager);
    ~ZRInfoMidiLabelComponent() override;

    void resized() override;

    /** One pulse of the waiting text, every 20 ms while a learn waits. */
    void timerCallback() override;

    //==============================================================================
    /** A text as the line shows it: underscores become blanks, then all upper case. */
    static juce::String displayForm (const juce::String& text);

    /** The waiting text's opacity at a pulse phase, 0.4 to 1.0. */
    static float pulseOpacity (float phase) noexcept;

    /** The parts, for tests. */
    const juce::Label& getWaitingLabel() const noexcept  { return waitingLabel; }
    const juce::Label& getMapLabel() const noexcept      { return mapLabel; }
    ZRAnimator<float>& getFadeAnimator() noexcept        { return fadeAnimator; }
    float getPhase() const noexcept                      { return phase; }

private:
    //==============================================================================
    void midiLearnActiveForIDChanged (bool active, juce::String identifier) override;
    void midiMapForIDChanged (juce::String text) override;

    static void setUpLabel (juce::Label& label);

    ZRManager& manager;
    float phase = 0.0f;
    juce::Label waitingLabel;
    juce::Label mapLabel;
    ZRAnimator<float> fadeAnimator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRInfoMidiLabelComponent)
};
