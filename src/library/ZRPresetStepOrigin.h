#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    Where the header's next and previous arrows step on from.

    Normally that is the current preset. When a load fails (a damaged or
    vanished file, or one refused as written by a newer version) the current
    preset stays, and stepping from it would try the same failing preset again
    on every press, so the user could never get past it. After a failure the
    arrows therefore step on from the preset that failed, for as long as the
    current preset is still the one that was current then; a successful load
    forgets the failure.

    The load reports from a pool thread while the arrows ask on the message
    thread, so both go through a short lock.
*/
class ZRPresetStepOrigin
{
public:
    ZRPresetStepOrigin() = default;

    /** The load of name failed while current was the current preset. Any thread. */
    void loadFailed (const juce::String& name, const juce::String& current);

    /** A load succeeded: the arrows step from the current preset again. Any thread. */
    void loadSucceeded();

    /** The name to step on from, given the current preset's name. */
    juce::String get (const juce::String& current) const;

private:
    mutable juce::SpinLock lock;
    bool failed = false;
    juce::String failedName;
    juce::String currentAtFailure;

    JUCE_DECLARE_NON_COPYABLE (ZRPresetStepOrigin)
};
