/*
 * Checks a single step: its starting values, when setHasTriggered draws a new willPlay, how the
 * probability steers that draw, and that the call waits for the step's lock. The table of call
 * sequences uses probabilities with a certain outcome, so its results do not depend on chance; one
 * separate test covers a real random draw.
 */
#include <gtest/gtest.h>

#include "engine/ZRStep.h"

#include <thread>
#include <vector>

TEST (ZRStep, NewStepIsActiveOnMiddleCAndCertainToPlay)
{
    ZRStep step (7);

    EXPECT_EQ (step.index, 7);
    EXPECT_TRUE (step.active.load());
    EXPECT_EQ (step.note.load(), 60);
    EXPECT_EQ (step.probability.load(), 100);
    EXPECT_TRUE (step.willPlay.load());
    EXPECT_EQ (step.loopPeriod.load(), 10);
    EXPECT_EQ (step.previousLoopPeriod.load(), 0);
    EXPECT_EQ (step.speedFactor.load(), 0.0f);
    EXPECT_FALSE (step.selected.load());
    EXPECT_FALSE (step.hasTriggered.load());
    // Equal to hasTriggered at the start, which fits the first call of setHasTriggered drawing
    // nothing.
    EXPECT_FALSE (step.lastSeenTriggered);
}

//==============================================================================
struct TriggerCase
{
    const char* description;
    // Zero makes a draw visible: willPlay starts true and turns false at the first draw, so it
    // shows which call drew.
    int probability;
    std::vector<bool> calls;
    // Entry i is willPlay after call i, so both lists need the same length.
    std::vector<bool> willPlayAfterEachCall;
};

// GoogleTest finds this function through the namespace of TriggerCase, so the two must stay
// together.
void PrintTo (const TriggerCase& c, std::ostream* os)
{
    *os << c.description;
}

class ZRStepTrigger : public ::testing::TestWithParam<TriggerCase> {};

TEST_P (ZRStepTrigger, WillPlayIsDrawnOnlyAtTheFirstCallAfterTheFlagChanged)
{
    const auto& c = GetParam();
    ASSERT_EQ (c.calls.size(), c.willPlayAfterEachCall.size());

    ZRStep step (0);
    step.probability = c.probability;

    for (size_t i = 0; i < c.calls.size(); ++i)
    {
        step.setHasTriggered (c.calls[i]);
        EXPECT_EQ (step.hasTriggered.load(), c.calls[i]) << c.description << ", call " << i;
        EXPECT_EQ (step.willPlay.load(), c.willPlayAfterEachCall[i]) << c.description << ", call " << i;
    }
}

// A call draws when the call before it changed the flag, whatever value it passes itself. With
// true, true the first call turns the flag on without a draw, and the second draws although it
// changes nothing.
INSTANTIATE_TEST_SUITE_P (
    Sequences,
    ZRStepTrigger,
    ::testing::Values (
        TriggerCase { "first call draws nothing", 0, { true }, { true } },
        TriggerCase { "leaving the bar draws", 0, { true, false }, { true, false } },
        TriggerCase { "off stays off", 0, { true, false, true, false }, { true, false, false, false } },
        TriggerCase { "repeated call after a change draws", 0, { true, true }, { true, false } },
        TriggerCase { "unchanged flag never draws", 0, { false, false, false }, { true, true, true } },
        TriggerCase { "certain always plays", 100, { true, false, true, false, true }, { true, true, true, true, true } },
        TriggerCase { "above a hundred always plays", 150, { true, false, true }, { true, true, true } },
        TriggerCase { "below zero never plays", -5, { true, false }, { true, false } }));

TEST (ZRStep, HalfProbabilityGivesBothOutcomes)
{
    ZRStep step (0);
    step.probability = 50;

    int plays = 0;
    constexpr int draws = 2000;

    // Turns the flag on first, so that with the alternating values below every call in the loop
    // follows a change and draws.
    step.setHasTriggered (true);

    for (int i = 0; i < draws; ++i)
    {
        step.setHasTriggered ((i % 2) == 1);
        plays += step.willPlay.load() ? 1 : 0;
    }

    // Even odds give about 1000 plays with a standard deviation near 22, so the limits of 500 and
    // 1500 are far out of reach of chance.
    EXPECT_GT (plays, draws / 4);
    EXPECT_LT (plays, draws * 3 / 4);
}

TEST (ZRStep, SetHasTriggeredWaitsForTheStepsLock)
{
    ZRStep step (0);

    juce::WaitableEvent started;
    // Declared outside the locked block because join has to come after the lock is released;
    // joining inside would leave both threads waiting for each other.
    std::thread noteEngine;

    {
        const juce::ScopedLock sl (step.lock);

        // The signal comes before the blocking call, and the sleep then gives the thread time to
        // reach the lock. A slow thread cannot fail the check, as the flag is still false then.
        noteEngine = std::thread ([&]
        {
            started.signal();
            step.setHasTriggered (true);
        });

        started.wait (1000);
        juce::Thread::sleep (50);
        EXPECT_FALSE (step.hasTriggered.load());
    }

    noteEngine.join();
    EXPECT_TRUE (step.hasTriggered.load());
}
