#include "ZRNoteOffCountdown.h"

void ZRNoteOffCountdown::start (int note, int channel, juce::int64 lengthInSamples) noexcept
{
    if (!isValidKey (note, channel))
        return;

    const auto due = advances + juce::jmax ((juce::int64) 1, lengthInSamples) - 1;
    const auto bit = (unsigned int) (1u << (channel - 1));
    auto& mask = channelMask[(size_t) note];

    if ((mask & bit) == 0)
    {
        mask = (juce::uint16) (mask | bit);
        ++numRunning;
    }

    dueAdvance[(size_t) note][(size_t) (channel - 1)] = due;

    // A restarted count may now end later than the earliest one known; keeping the
    // old, earlier value only costs one needless visit.
    nextDue = juce::jmin (nextDue, due);
}

void ZRNoteOffCountdown::clear() noexcept
{
    channelMask.fill (0);
    numRunning = 0;
    nextDue = neverDue;
}
