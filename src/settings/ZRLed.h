#pragma once

#include <JuceHeader.h>

#include <memory>

#include "settings/ZRCallAfterDelay.h"

//==============================================================================
/**
    The light of a trigger-bar row: a disc that shows while the bar plays.

    light() switches it on and arms its off timer; notes that arrive while it
    is on change nothing, so one lit period lasts offDelayMs from its first
    note however many follow. The model reports notes in batches every few
    milliseconds, and a light that restarted its count on each would stay on
    for as long as a fast pattern runs.
*/
class ZRLed : public juce::Component
{
public:
    ZRLed();
    ~ZRLed() override;

    /** Switches the light on unless it is on already. Message thread. */
    void light();

    bool isLit() const noexcept { return lit; }

    /** The timer that puts the light out again. */
    ZRCallAfterDelay& getOffTimer() noexcept { return *offTimer; }

    void paint (juce::Graphics& g) override;

    /** How long the light stays on. */
    static constexpr int offDelayMs = 300;

    juce::Colour mainColour;
    juce::Colour backgroundColour;

private:
    std::unique_ptr<ZRCallAfterDelay> offTimer;
    bool lit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLed)
};
