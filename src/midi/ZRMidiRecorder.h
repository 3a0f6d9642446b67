#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <memory>
#include <vector>

#include "ZRRecordState.h"
#include "engine/ZRFixedFifo.h"
#include "engine/ZRListenerList.h"
#include "engine/ZRPendingCalls.h"

class ZRManager;
class ZRExposedParameter;

//==============================================================================
/**
    Captures the MIDI the engine generates while capture is armed.

    The capture switch is operated from the editor's record button, from a learned
    MIDI controller and, in the plug-in, from the host parameter "CAPTURE MIDI"
    that getCaptureMidiRecordActiveParameter builds. Arming empties the capture;
    disarming keeps it.

    The audio block never touches the capture itself, which would allocate for
    every event: it writes the events into a ring reserved at construction, and
    the message thread moves them into the capture (every few milliseconds, and
    whenever the capture is asked for). The ring holds more than thirty seconds
    of the densest output the engine makes; should the message thread stall for
    longer in real time, later events are left out and counted
    (getNumDroppedEvents). In a render that is not real time nothing is left
    out: what the ring cannot take waits in a list that grows as needed.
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
    /** Starts not armed with an empty capture and no host parameter. The ring
        has room for ringCapacity events (tests choose a small one). */
    explicit ZRMidiRecorder (ZRManager& owner, int ringCapacity = captureRingSize);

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

    /** Recomputes the record state and tells the listeners: at once on the message
        thread, else a little later. Any thread; allocates nothing. */
    void recordedStateWasUpdated();

    /** The per-block capture, given the block's MIDI after the engine (audio
        thread, inside the block; takes no lock and allocates nothing). While armed
        and the transport runs, the block's events join the capture at their
        transport time in ticks; the first such block after a stop, or after arming
        while no capture runs, starts a new capture, and so does every block while
        the transport stands before sample 0 (a host's pre-roll). Events that fall
        before the capture's start (the host jumped back) are left out. Nothing
        happens while the sample rate is not above 0.

        nonRealtime is the host's offline render (the processor's
        isNonRealtime): then events that find the ring full are kept in a list
        that may allocate, instead of being left out. */
    void captureBlock (const juce::MidiBuffer& midi, bool nonRealtime = false);

    /** Ticks per quarter note of the capture. */
    static constexpr int ticksPerQuarterNote = 960;

    /** The most events per second the engine writes, at any sample rate. A
        step meets each of the 8 trigger bars at most once per pass of its
        orbit, and passes it in the loop's time divided by its speed factor;
        the shortest loop is a sixteenth of a whole note at 999 bpm, and the
        factors of the 82 steps add up to less than 2 x 82 at any speed
        offset. Each meeting writes a note-off and a note-on, and at most one
        more note-off when the note's length runs out. */
    static constexpr int densestEventsPerSecond = (int) (3 * 8 * (2 * 82) / (240.0 / 999.0 / 16.0)) + 1;

    /** Seconds of the densest output the ring holds when the message thread
        does not collect it. */
    static constexpr int ringSeconds = 30;

    /** Events the ring holds until the message thread collects them. */
    static constexpr int captureRingSize = densestEventsPerSecond * ringSeconds;

    /** The captured events, time stamps in ticks of 960 per quarter note, with
        the events the audio thread has written so far. Message thread only. */
    const juce::MidiMessageSequence& getCapture();

    /** Events left out of the capture because the ring was full. */
    int getNumDroppedEvents() const noexcept { return droppedEvents.load(); }

    /** Writes the capture as a Standard MIDI File (format 1, one track, 960 ticks
        per quarter note), with a tempo event at tick 0 for the transport's current
        tempo. The tempo event is added to the capture itself, so every export so
        far leaves one there, the newest last. The file is replaced only once the
        whole file is written and read back; false leaves any file that was there
        as it was. Message thread. */
    bool exportToMidiFile (const juce::File& file);

    /** Microseconds per quarter note of the tempo event for a tempo in beats per
        minute, kept within what the event's three bytes hold (1 to 0xFFFFFF). */
    static int microsecondsPerQuarterNote (double beatsPerMinute) noexcept;

    //==============================================================================
    /** Builds the host parameter "CAPTURE MIDI" and keeps it to report changes made
        other than by the host. The caller owns it. Plug-in only, called once. */
    std::unique_ptr<ZRExposedParameter> getCaptureMidiRecordActiveParameter();

    //==============================================================================
    /** The observers; add and remove on the message thread. */
    ZRListenerList<Listener> listeners;

private:
    //==============================================================================
    /** One event on its way from the audio thread to the capture. Left
        uninitialised when made, so the ring's memory is taken from the system
        only as events reach it. */
    struct CapturedEvent
    {
        double ticks;

        /** The capture it belongs to (see captureNumber). */
        juce::uint32 capture;

        juce::uint8 size;
        juce::uint8 bytes[3];
    };

    /** Adds one event to the list that takes what the ring cannot, in a render
        that is not real time. */
    void keepBeyondTheRing (const CapturedEvent& event);

    enum Notification
    {
        recordStateSlot,
        collectSlot,
        numNotificationSlots
    };

    void deliverNotification (int slot);

    /** Moves the events the audio thread wrote into the capture. Message thread. */
    void collectCapturedEvents();

    /** Starts a new capture: the message thread empties the capture before it
        takes the first event of the new one. */
    void beginNewCapture() noexcept { captureNumber.fetch_add (1); }

    //==============================================================================
    ZRManager& manager;
    std::atomic<bool> armed{false};
    juce::CriticalSection lock;
    std::atomic<ZRRecordState> recordState{notArmed};
    std::atomic<ZRExposedParameter*> captureParameter{nullptr};

    // Audio thread (and setArmedRecording, under the audio-callback lock).
    bool capturing = false;
    bool lastReportedCapturing = false;
    juce::int64 captureStart = 0;

    /** Counts the captures begun; wraps harmlessly, only differences are read. */
    std::atomic<juce::uint32> captureNumber{0};

    ZRFixedFifo<CapturedEvent> ring;
    std::atomic<int> droppedEvents{0};

    // A render that is not real time: once the ring is full, events go here
    // (and keep coming here until the message thread takes them, so they stay
    // in order).
    juce::CriticalSection beyondTheRingLock;
    std::vector<CapturedEvent> beyondTheRing;
    std::atomic<bool> anyBeyondTheRing{false};

    // Message thread.
    juce::MidiMessageSequence capture;
    juce::uint32 captureNumberInSequence = 0;
    bool pairsNeedMatching = false;

    ZRPendingCalls pendingNotifications;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiRecorder)
};
