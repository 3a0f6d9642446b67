#pragma once

#include <JuceHeader.h>

#include <array>
#include <limits>

//==============================================================================
/**
    How long each note the note engine has started still lasts, per note and
    channel, counted in playing samples.

    The note engine starts an entry with every note-on (replacing a count still
    running for the same note and channel) and advances all entries once per
    playing sample; an entry runs out on the advance at which its count reaches
    one, so a note started with length D before the advance of sample s runs out
    on the advance of sample s + D - 1. Entries run out in the order of their
    key: note first, then channel.

    There is one place for every note and channel, so nothing is ever allocated,
    and an advance at which nothing runs out costs one comparison: each entry
    stores the advance on which it runs out instead of a count that would have to
    be decremented everywhere, and the entries are visited only when the earliest
    of them is due.

    Audio thread only.
*/
class ZRNoteOffCountdown
{
public:
    static constexpr int numNotes = 128;
    static constexpr int numChannels = 16;

    //==============================================================================
    /** Starts the count of note (0..127) on channel (1..16) at lengthInSamples
        (taken as 1 when smaller), replacing any count still running for it. Keys
        outside those ranges are ignored. */
    void start (int note, int channel, juce::int64 lengthInSamples) noexcept;

    /** One playing sample: counts every entry down by one and removes each one that
        runs out, calling runOut (int note, int channel) for it after its removal, in
        order of note and then channel. */
    template <typename Callback>
    void advance (Callback&& runOut)
    {
        if (advances >= nextDue)
            removeDueEntries (runOut);

        ++advances;
    }

    //==============================================================================
    /** True while note has a count running on channel (1..16). */
    bool isRunning (int note, int channel) const noexcept
    {
        return isValidKey (note, channel) && (channelMask[(size_t) note] & (1u << (channel - 1))) != 0;
    }

    /** True while note has a count running on any channel. */
    bool isRunningOnAnyChannel (int note) const noexcept
    {
        return juce::isPositiveAndBelow (note, numNotes) && channelMask[(size_t) note] != 0;
    }

    /** The count of note on channel as the next advance will find it (samples left,
        this one included), or 0 when none is running. */
    juce::int64 getRemaining (int note, int channel) const noexcept
    {
        return isRunning (note, channel) ? dueAdvance[(size_t) note][(size_t) (channel - 1)] - advances + 1 : 0;
    }

    /** True when no count is running. */
    bool isEmpty() const noexcept { return numRunning == 0; }

    /** Drops every count without running it out. */
    void clear() noexcept;

private:
    //==============================================================================
    static constexpr juce::int64 neverDue = std::numeric_limits<juce::int64>::max();

    static bool isValidKey (int note, int channel) noexcept
    {
        return juce::isPositiveAndBelow (note, numNotes) && channel >= 1 && channel <= numChannels;
    }

    template <typename Callback>
    void removeDueEntries (Callback& runOut)
    {
        auto earliestLeft = neverDue;

        for (int note = 0; note < numNotes && numRunning > 0; ++note)
        {
            const auto channels = (unsigned int) channelMask[(size_t) note];

            if (channels == 0)
                continue;

            for (int c = 0; c < numChannels; ++c)
            {
                if ((channels & (1u << c)) == 0)
                    continue;

                const auto due = dueAdvance[(size_t) note][(size_t) c];

                if (due <= advances)
                {
                    channelMask[(size_t) note] = (juce::uint16) (channelMask[(size_t) note] & ~(1u << c));
                    --numRunning;
                    runOut (note, c + 1);
                }
                else
                {
                    earliestLeft = juce::jmin (earliestLeft, due);
                }
            }
        }

        nextDue = earliestLeft;
    }

    //==============================================================================
    juce::int64 advances = 0;
    juce::int64 nextDue = neverDue;
    std::array<std::array<juce::int64, numChannels>, numNotes> dueAdvance{};
    std::array<juce::uint16, numNotes> channelMask{};
    int numRunning = 0;
};
