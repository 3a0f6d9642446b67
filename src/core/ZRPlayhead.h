#pragma once

#include <JuceHeader.h>

#include "engine/ZRNotificationDeferral.h"

#include "engine/ZREngineTransport.h"
#include "engine/ZRListenerList.h"
#include "engine/ZRPendingCalls.h"
#include "shared/ZRLockRegistry.h"

class ZRProcessor;

//==============================================================================
/**
    The tempo and transport record of one processor.

    It tells the engine how long things are in samples at the current tempo and
    sample rate, where the engine is inside its loop (samplePosition), and where
    the transport is for the MIDI capture (transportPosition, transportRunning,
    transportTempo). It also mirrors the engine's play and sync switches.

    Locking: every change is made under the owning processor's callback lock, so
    no change lands in the middle of an audio block. The audio block holds that
    lock and then takes the engine model's lock, so every other path must take
    the two in the same order: callback lock first. Anything that holds the
    model lock and may then change the playhead (the engine's play, sync and
    tempo setters and whatever calls them) must therefore enter a
    ScopedChangeLock *before* it takes the model lock. On the audio thread the
    callback lock is already held and entering it again costs nothing.

    Readers read the fields (ZREngineTransport's record) without a lock; the
    scalar fields are atomics so a reader never sees a torn value.
*/
class ZRPlayhead : public ZREngineTransport
{
public:
    //==============================================================================
    /** Observer of the playhead. Callbacks always arrive on the message thread: at
        once for a change made there, else a little later (the audio block changes
        the play flag and the tempo when it follows the host). */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The sync-to-host flag changed; receives the flag as it is when called. */
        virtual void syncToHostChanged (bool) {}

        /** The play flag changed; receives the flag as it is when called. */
        virtual void playingChanged (bool) {}

        /** The tempo changed; receives the tempo as it is when called. */
        virtual void tempoChanged (double) {}
    };

    //==============================================================================
    /** Builds the playhead of the given processor. A playhead without a processor
        (for a headless engine) guards its changes with a lock of its own. */
    explicit ZRPlayhead (ZRProcessor* owner = nullptr);

    ~ZRPlayhead() override;

    //==============================================================================
    /** The lock that guards every change: the processor's callback lock. */
    const juce::CriticalSection& getChangeLock() const noexcept override;

    /** Holds the playhead's change lock (the processor's callback lock) for its
        lifetime. Take one of these before the engine model's lock on every path
        that may change the playhead, so all threads take the two locks in the
        same order as the audio block does.

        On the message thread what the change announces (the playhead's, the
        capture's and the MIDI manager's listeners, a host report) is told once
        the lock is released: every block waits while it is held, and a
        listener may redraw the editor. */
    class ScopedChangeLock
    {
    public:
        explicit ScopedChangeLock (const ZRPlayhead& playhead) : lock (playhead.getChangeLock()) {}

    private:
        // First in, last out: the calls held back are made after the lock.
        const ZRNotificationDeferral deferral;
        const juce::ScopedLock lock;

        JUCE_DECLARE_NON_COPYABLE (ScopedChangeLock)
    };

    //==============================================================================
    /** Changes the tempo in beats per minute.

        A tempo that is not a finite number above zero is ignored; others are
        kept within ZRGlobal::arpSpeedRange, the engine's range, and an unchanged
        tempo then does nothing. Otherwise the engine's sample position is rescaled by
        old / new tempo (rounded down) so the engine keeps its place in the loop,
        the note lengths are rebuilt, the transport tempo follows in the
        standalone application, the engine follows in the plug-in while its sync
        switch is on, and tempoChanged is announced. The second argument is
        ignored; it is kept for callers that pass a from-host flag.
    */
    void setTempo (double newTempo, bool unused = false) override;

    /** Stores the play flag, rewinding the sample position to 0 first when
        resetPosition is set. There is no test for an unchanged value: every call
        rewinds (when asked) and announces playingChanged. */
    void setPlaying (bool shouldPlay, bool resetPosition) override;

    /** Stores the sync-to-host flag and announces it. Only the plug-in follows
        the host's tempo: in the standalone application the call does nothing and
        the flag stays on. */
    void setSyncToHost (bool sync) override;

    /** Stores whether the transport runs (the host's play state in the plug-in,
        the capture being armed in the standalone application). */
    void setTransportRunning (bool running);

    /** Stores the tempo of the transport used for captured events. Tempos that are
        not finite numbers above zero are ignored. */
    void setTransportTempo (double newTempo);

    /** Stores a new sample rate and rebuilds the note lengths; positions are not
        rescaled. Rates that are not finite numbers above zero are ignored. */
    void setSampleRate (double newSampleRate);

    /** Rebuilds the whole-note length and the loop-length table from the current
        tempo and sample rate. */
    void updateNoteLengths();

    //==============================================================================
    /** The length of loop-length entry index (a ZRLoopLength value) truncated to
        whole samples, in 64 bits: long loops at slow tempos and high sample rates
        do not fit 32 bits. Out-of-range indexes are clamped to the table. */
    juce::int64 getLoopLengthInSamples (int loopLengthIndex) const noexcept;

    /** The length of a quarter note in samples at the current tempo. */
    double getQuarterNoteInSamples() const noexcept { return wholeNoteInSamples.load() * 0.25; }

    //==============================================================================
    /** The owning processor, not owned; null for a headless playhead. */
    ZRProcessor* const processor;

    /** The playhead's observers, not owned. */
    ZRListenerList<Listener> listeners;

private:
    //==============================================================================
    enum Notification
    {
        syncToHostChangedSlot,
        playingChangedSlot,
        tempoChangedSlot,
        numNotificationSlots
    };

    void deliverNotification (int notification);

    /** Asks the engine to follow a tempo change while it syncs to the host. */
    void followTempoInEngine();

    // Tells the listeners at once on the message thread; from the audio block it
    // only marks the notification, which allocates nothing.
    ZRPendingCalls pendingNotifications{numNotificationSlots, [this] (int n)
                                        { deliverNotification (n); }};

    juce::CriticalSection headlessLock;

    const ZRLockRegistry::Registration changeLockEntry{getChangeLock(), ZRLockRegistry::Role::callback, "the callback lock"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPlayhead)
};
