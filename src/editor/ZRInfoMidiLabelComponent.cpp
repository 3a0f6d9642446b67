/*
 * Shows the learn status with two labels lying on top of each other, each driven by its own clock:
 * the component's timer pulses the waiting text, and the animator fades the result. The two
 * mapping callbacks switch between them. The whole line is hidden by the end of a fade, or by a
 * learn that ends while no fade is running.
 */
#include "editor/ZRInfoMidiLabelComponent.h"

#include "core/ZRManager.h"

#include <cmath>

namespace
{
// At 0.1 per 20 ms a full sine wave takes about 63 ticks, roughly 1.3 seconds per pulse.
constexpr int pulseIntervalMs = 20;
constexpr float phaseStep = 0.1f;
constexpr int fadeSteps = 100;
constexpr int fadeRateHz = 20;
} // namespace

//==============================================================================
ZRInfoMidiLabelComponent::ZRInfoMidiLabelComponent (ZRManager& owner)
    : manager (owner)
{
    setUpLabel (waitingLabel);
    setUpLabel (mapLabel);
    addChildComponent (waitingLabel);
    addChildComponent (mapLabel);

    fadeAnimator.numSteps = fadeSteps;
    fadeAnimator.rateHz = fadeRateHz;
    fadeAnimator.onValue = [this] (float value)
    { mapLabel.setAlpha (value); };
    fadeAnimator.onFinished = [this]
    {
        mapLabel.setVisible (false);
        setVisible (false);
    };

    auto& mappings = manager.getMidiMappingsManager();
    mappings.addListener (this);

    // A learn may already be waiting when a host builds the editor.
    midiLearnActiveForIDChanged (mappings.isLearning(), mappings.getLearnID());
}

ZRInfoMidiLabelComponent::~ZRInfoMidiLabelComponent()
{
    // The listener goes first, so that no callback can restart a timer stopped below.
    manager.getMidiMappingsManager().removeListener (this);
    stopTimer();
    fadeAnimator.stopTimer();
}

void ZRInfoMidiLabelComponent::setUpLabel (juce::Label& label)
{
    label.setInterceptsMouseClicks (false, false);
    label.setJustificationType (juce::Justification::centred);
}

//==============================================================================
juce::String ZRInfoMidiLabelComponent::displayForm (const juce::String& text)
{
    return text.replace ("_", " ").toUpperCase();
}

float ZRInfoMidiLabelComponent::pulseOpacity (float phase) noexcept
{
    // The sine plus one runs from 0 to 2, times 0.3 gives 0 to 0.6, and 0.4 is added; phase 0
    // gives 0.7.
    return (std::sin (phase) + 1.0f) * 0.6f * 0.5f + 0.4f;
}

void ZRInfoMidiLabelComponent::resized()
{
    waitingLabel.setBounds (getLocalBounds());
    mapLabel.setBounds (getLocalBounds());
}

void ZRInfoMidiLabelComponent::timerCallback()
{
    phase += phaseStep;
    waitingLabel.setAlpha (pulseOpacity (phase));
}

//==============================================================================
void ZRInfoMidiLabelComponent::midiLearnActiveForIDChanged (bool active, juce::String identifier)
{
    if (active)
    {
        setVisible (true);
        mapLabel.setVisible (false);

        // The earlier result is gone from view; its fade must not end this learn's line.
        fadeAnimator.stopTimer();

        phase = 0.0f;
        startTimer (pulseIntervalMs);
    }
    else
    {
        // A running fade means a result is still on show, so hiding is left to onFinished. Should
        // the result arrive after this call, midiMapForIDChanged shows the line again.
        if (! fadeAnimator.isTimerRunning())
            setVisible (false);

        stopTimer();
    }

    waitingLabel.setVisible (active);
    waitingLabel.setText ("Waiting for cc to map " + displayForm (identifier) + "...", juce::dontSendNotification);
}

void ZRInfoMidiLabelComponent::midiMapForIDChanged (juce::String text)
{
    waitingLabel.setVisible (false);
    mapLabel.setAlpha (1.0f); // an earlier fade left it at nothing
    mapLabel.setVisible (true);
    mapLabel.setText (displayForm (text), juce::dontSendNotification);

    // Also after an earlier fade hid the line: a cleared binding must be seen.
    setVisible (true);

    fadeAnimator.start();
}
