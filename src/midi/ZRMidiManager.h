#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>

#include "engine/ZRGlobal.h"

class ZRManager;

//==============================================================================
/**
    The MIDI devices and the MIDI channel of each trigger bar.

    The note engine reads a bar's channel on the audio thread each time the bar
    fires, without the MIDI manager's lock, so the channels are atomics.
*/
class ZRMidiManager
{
public:
    /** Built in place by its owning manager; every bar starts on its default channel. */
    explicit ZRMidiManager (ZRManager& owner);

    ~ZRMidiManager();

    /** The MIDI channel of trigger bar 0..7, meant to be 1..16 (the note engine puts
        anything below 1 on channel 1 and anything above 16 on channel 16). A bar
        outside 0..7 answers channel 1. */
    int getMidiChannelForTiggerBar (int bar) const noexcept;

    /** The owning manager. */
    ZRManager& manager;

    /** MIDI channel of trigger bar 0..7. */
    std::array<std::atomic<int>, ZRGlobal::numTriggerBars> triggerBarMidiChannels;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiManager)
};
