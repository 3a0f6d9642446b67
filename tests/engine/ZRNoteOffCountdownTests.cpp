/*
 * Checks a countdown, kept per note and channel, that reports a pair once its length is used up.
 * The helper numbers the advances and records on which number a pair ran out, so one list
 * comparison covers timing, order and repeats together. The caller chooses the first number, so a
 * second run can carry on where an earlier one stopped.
 */
#include "engine/ZRNoteOffCountdown.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
struct RunOut
{
    juce::int64 advance;
    int note;
    int channel;

    bool operator== (const RunOut& other) const
    {
        return advance == other.advance && note == other.note && channel == other.channel;
    }
};

std::ostream& operator<< (std::ostream& os, const RunOut& r)
{
    return os << "{advance " << r.advance << ", note " << r.note << ", channel " << r.channel << "}";
}

/** Advances the countdown numAdvances times and lists what ran out when. */
std::vector<RunOut> runFor (ZRNoteOffCountdown& countdown, juce::int64 firstAdvance, int numAdvances)
{
    std::vector<RunOut> result;

    for (juce::int64 a = firstAdvance; a < firstAdvance + numAdvances; ++a)
        countdown.advance ([&] (int note, int channel)
                           { result.push_back ({a, note, channel}); });

    return result;
}
} // namespace

TEST (ZRNoteOffCountdown, ALengthOfDRunsOutOnTheAdvanceDMinusOneAfterTheStart)
{
    for (const juce::int64 length : {1, 2, 5, 512, 100000})
    {
        ZRNoteOffCountdown countdown;
        countdown.start (60, 1, length);
        EXPECT_EQ (countdown.getRemaining (60, 1), length);

        // The three advances beyond the length show that an entry runs out once and does not come
        // back. A length of 1 runs out on the very first advance, number 0.
        const auto ran = runFor (countdown, 0, (int) length + 3);
        ASSERT_EQ (ran.size(), 1u) << length;
        EXPECT_EQ (ran[0], (RunOut{length - 1, 60, 1})) << length;
        EXPECT_TRUE (countdown.isEmpty());
    }
}

TEST (ZRNoteOffCountdown, EntriesRunningOutTogetherComeInNoteThenChannelOrder)
{
    ZRNoteOffCountdown countdown;
    countdown.start (72, 3, 4);
    countdown.start (60, 16, 4);
    countdown.start (60, 2, 4);
    countdown.start (127, 1, 4);
    countdown.start (0, 9, 4);

    // Equal lengths of 4 end together on advance 3, so only the sorting by note and then channel
    // decides the order, not the order of the starts.
    const std::vector<RunOut> expected{{3, 0, 9}, {3, 60, 2}, {3, 60, 16}, {3, 72, 3}, {3, 127, 1}};
    EXPECT_EQ (runFor (countdown, 0, 6), expected);
}

TEST (ZRNoteOffCountdown, RestartingReplacesTheRunningCount)
{
    ZRNoteOffCountdown countdown;
    countdown.start (64, 1, 10);
    runFor (countdown, 0, 5);

    countdown.start (64, 1, 10); // a new note-on for the same note and channel
    EXPECT_EQ (countdown.getRemaining (64, 1), 10);

    // Advances 0 to 4 used up 5 of the first 10. The new count starts at advance 5 and ends on 5 +
    // 10 - 1 = 14; the old one would have ended on 9.
    const std::vector<RunOut> expected{{14, 64, 1}};
    EXPECT_EQ (runFor (countdown, 5, 20), expected);
}

TEST (ZRNoteOffCountdown, ARestartWithAShorterLengthStillRunsOutOnTime)
{
    ZRNoteOffCountdown countdown;
    countdown.start (50, 1, 100);
    countdown.start (51, 1, 3);
    countdown.start (50, 1, 7);

    // 200 advances go past number 99, where the first length of 100 would have ended, so a
    // leftover of it would show up as a third entry.
    const std::vector<RunOut> expected{{2, 51, 1}, {6, 50, 1}};
    EXPECT_EQ (runFor (countdown, 0, 200), expected);
}

TEST (ZRNoteOffCountdown, TellsWhetherANoteStillSoundsOnAnyChannel)
{
    ZRNoteOffCountdown countdown;
    countdown.start (60, 1, 2);
    countdown.start (60, 5, 10);

    runFor (countdown, 0, 2);
    EXPECT_FALSE (countdown.isRunning (60, 1));
    EXPECT_TRUE (countdown.isRunning (60, 5));
    EXPECT_TRUE (countdown.isRunningOnAnyChannel (60));
    EXPECT_FALSE (countdown.isRunningOnAnyChannel (61));
}

TEST (ZRNoteOffCountdown, IgnoresKeysOutsideMidiAndClearDropsEverything)
{
    ZRNoteOffCountdown countdown;

    // Each pair breaks one bound: notes run from 0 to 127 and channels from 1 to 16.
    for (const auto& key : {std::pair{-1, 1}, {128, 1}, {60, 0}, {60, 17}})
        countdown.start (key.first, key.second, 5);

    EXPECT_TRUE (countdown.isEmpty());

    countdown.start (60, 1, 5);
    countdown.clear();
    EXPECT_TRUE (countdown.isEmpty());
    EXPECT_TRUE (runFor (countdown, 0, 10).empty());
}
