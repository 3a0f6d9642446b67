#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <memory>

#include "ZRRecordState.h"
#include "engine/ZRListenerList.h"

class ZRManager;
class ZRExposedParameter;

//==============================================================================
/**
    Captures the MIDI the engine generates while capture is armed.

    The capture switch is operated from the editor's record button, from a learned
    MIDI controller and, in the plug-in, from the host parameter "CAPTURE MIDI"
    that getCaptureMidiRecordActiveParameter builds. Arming empties the capture;
    disarming keeps it.
*/
class ZRMidiRecorder
{
public:
    //==============================================================================
    /** Observer of the capture state; called on the message thread only. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The record state as it is when the call runs. */
        virtual void recordStateChanged (ZRRecordState state) = 0;
    };

    //==============================================================================
    /** Starts not armed with an empty capture and no host parameter. */
    explicit ZRMidiRecorder (ZRManager& owner);

    ~ZRMidiRecorder();

    //==============================================================================
    /** Arms or disarms the capture; an unchanged value does nothing at all. Arming
        empties the capture. Unless the change came from the host, the new state is
        reported on the "CAPTURE MIDI" host parameter (plug-in only, once that
        parameter exists). Any thread. */
    void setArmedRecording (bool shouldBeArmed, bool fromHost);

    /** The capture switch; read without a lock. */
    bool isArmed() const noexcept { return armed.load(); }

    /** The state last computed by recordedStateWasUpdated. */
    ZRRecordState getRecordState() const noexcept { return recordState.load(); }

    /** Recomputes the record state and tells the listeners. Any thread. */
    void recordedStateWasUpdated();

    /** The per-block capture, given the block's MIDI after the engine (audio
        thread, inside the block; takes no lock). While armed and the transport runs,
        the block's events join the capture at their transport time in ticks; the
        first such block after arming or after a stop starts a new capture. */
    void captureBlock (const juce::MidiBuffer& midi);

    /** Ticks per quarter note of the capture. */
    static constexpr int ticksPerQuarterNote = 960;

    /** The captured events, time stamps in ticks of 960 per quarter note. */
    const juce::MidiMessageSequence& getCapture() const noexcept { return capture; }

    //==============================================================================
    /** Builds the host parameter "CAPTURE MIDI" and keeps it to report changes made
        other than by the host. The caller owns it. Plug-in only, called once. */
    std::unique_ptr<ZRExposedParameter> getCaptureMidiRecordActiveParameter();

    //==============================================================================
    /** The observers; add and remove on the message thread. */
    ZRListenerList<Listener> listeners;

private:
    //==============================================================================
    ZRManager& manager;
    std::atomic<bool> armed{false};
    juce::MidiMessageSequence capture;
    bool capturing = false;
    bool lastReportedCapturing = false;
    juce::int64 captureStart = -1;
    juce::CriticalSection lock;
    std::atomic<ZRRecordState> recordState{notArmed};
    std::atomic<ZRExposedParameter*> captureParameter{nullptr};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiRecorder)
};
