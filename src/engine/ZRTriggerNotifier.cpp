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
    if (stopped.load (std::memory_order_relaxed))
        return;

    const auto scope = fifo.write (1);

    if (scope.blockSize1 > 0)
        ring[(size_t) scope.startIndex1] = notification;
    else if (scope.blockSize2 > 0)
        ring[(size_t) scope.startIndex2] = notification;
}

void ZRTriggerNotifier::deliverPending()
{
    // Only what is there now: a receiver that makes the engine run (it never does,
    // but a test might) cannot keep this loop going for ever.
    auto remaining = fifo.getNumReady();

    while (remaining-- > 0 && !stopped.load())
    {
        Notification notification;

        {
            const auto scope = fifo.read (1);

            if (scope.blockSize1 > 0)
                notification = ring[(size_t) scope.startIndex1];
            else if (scope.blockSize2 > 0)
                notification = ring[(size_t) scope.startIndex2];
            else
                return;
        }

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
