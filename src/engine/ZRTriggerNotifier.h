#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <functional>

#include "ZRFixedFifo.h"

//==============================================================================
/**
    Carries the note engine's own notifications from the audio thread to the
    message thread: "step s sounded at bar b" after every note-on, and "the bars'
    octaves changed" after every note of a bar in random-octave mode.

    These come with every note while the sequence plays, so the audio thread must
    not pay for them: it writes each one into a fixed ring and returns. It never
    posts a message, since posting a message can allocate on some platforms; a
    timer on the message thread collects what the ring holds and delivers it in
    the order it was written.

    When the message thread falls so far behind that the ring is full, newer
    notifications are dropped: they only light up the display.

    One writer at a time (the audio thread); delivery on the message thread only.
*/
class ZRTriggerNotifier : private juce::Timer
{
public:
    /** What the notifications are delivered to, on the message thread. */
    struct Receiver
    {
        std::function<void (int step, int bar)> triggerNoteChanged;
        std::function<void()> triggerBarOctavesChanged;
    };

    /** Starts the collecting timer, every intervalMs milliseconds. */
    explicit ZRTriggerNotifier (Receiver receiver, int intervalMs = 10);

    /** Stops collecting; anything still in the ring is dropped. */
    ~ZRTriggerNotifier() override;

    //==============================================================================
    /** A note-on was sent for step by bar. Never blocks or allocates. */
    void triggerNoteChanged (int step, int bar) noexcept { push ({step, bar}); }

    /** A bar's octave was chosen anew. Never blocks or allocates. */
    void triggerBarOctavesChanged() noexcept { push ({octavesChanged, 0}); }

    /** Delivers everything in the ring now; message thread only. The timer calls
        this; a caller that wants the notifications at once may too. */
    void deliverPending();

    /** Stops delivering for good (an owner calls this first thing in its
        destructor). */
    void stop() noexcept;

    /** The number of notifications the ring holds. */
    static constexpr int capacity = 1024;

private:
    //==============================================================================
    struct Notification
    {
        int step = 0;
        int bar = 0;
    };

    static constexpr int octavesChanged = -1;

    void push (Notification notification) noexcept;
    void timerCallback() override { deliverPending(); }

    Receiver receiver;
    ZRFixedFifo<Notification> ring{capacity};
    std::atomic<bool> stopped{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTriggerNotifier)
};
