#include "ZRTriggerNotifier.h"

ZRTriggerNotifier::ZRTriggerNotifier (Receiver r, int intervalMs)
    : receiver (std::move (r))
{
    startTimer (juce::jmax (1, intervalMs));
}

ZRTriggerNotifier::~ZRTriggerNotifier()
{
    stop();
}

void ZRTriggerNotifier::stop() noexcept
{
    stopped = true;
    stopTimer();
}

//==============================================================================
void ZRTriggerNotifier::push (Notification notification) noexcept
{
    if (!stopped.load (std::memory_order_relaxed))
        ring.push (notification);
}

void ZRTriggerNotifier::deliverPending()
{
    // Only what is there now: a receiver that makes the engine run (it never does,
    // but a test might) cannot keep this loop going for ever.
    auto remaining = ring.getNumReady();
    Notification notification;

    while (remaining-- > 0 && !stopped.load() && ring.pop (notification))
    {
        if (notification.step == octavesChanged)
        {
            if (receiver.triggerBarOctavesChanged != nullptr)
                receiver.triggerBarOctavesChanged();
        }
        else if (receiver.triggerNoteChanged != nullptr)
        {
            receiver.triggerNoteChanged (notification.step, notification.bar);
        }
    }
}
