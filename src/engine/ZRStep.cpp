/*
 * Passes a step's trigger flag through two stages: one call stores a new value, and the following
 * call notices the change and redraws whether the step plays.
 */
#include "ZRStep.h"

static_assert (std::atomic<bool>::is_always_lock_free
                   && std::atomic<int>::is_always_lock_free
                   && std::atomic<juce::int64>::is_always_lock_free
                   && std::atomic<float>::is_always_lock_free,
               "the note engine reads step fields on the audio thread without a lock");

ZRStep::ZRStep (int stepIndex) noexcept
    : index (stepIndex)
{
}

void ZRStep::setHasTriggered (bool triggered)
{
    const juce::ScopedLock sl (lock);

    const bool flag = hasTriggered.load (std::memory_order_relaxed);

    if (flag != lastSeenTriggered)
    {
        lastSeenTriggered = flag;

        // A generator seeded afresh for this one draw.
        const int r = juce::Random().nextInt (100);
        // The draw is 0 to 99, so a probability of 100 always passes and 0 never does; at 30,
        // draws 0 to 29 pass.
        willPlay.store (probability.load (std::memory_order_relaxed) > r, std::memory_order_relaxed);
    }

    if (flag != triggered)
        hasTriggered.store (triggered, std::memory_order_relaxed);
}
