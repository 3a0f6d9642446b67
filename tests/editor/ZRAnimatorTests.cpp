/*
 * Steps an animator through a fade and checks the values and the finish it reports. Most tests
 * call timerCallback by hand, so one call stands for one timer tick and the results do not hang on
 * the clock; the last test lets the real timer run. A Recorder is hooked to the two callbacks
 * before start and keeps what they deliver, in order. After tick k of n the value is 1 - k / n.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "editor/ZRAnimator.h"

#include <vector>

namespace
{
struct Recorder
{
    std::vector<float> values;
    int finished = 0;
    // Stays at -1 until a finish comes, so a finish with no values before it, which stores 0, can
    // be told from no finish.
    int valuesWhenFinished = -1;

    // The callbacks hold a pointer to this recorder, so it must stay where it is for as long as
    // the animator can tick.
    void attach (ZRAnimator<float>& animator)
    {
        animator.onValue = [this] (float v) { values.push_back (v); };
        animator.onFinished = [this]
        {
            ++finished;
            valuesWhenFinished = (int) values.size();
        };
    }
};

TEST (ZRAnimator, StartsIdleWithItsDefaults)
{
    ZRAnimator<float> animator;
    EXPECT_FALSE (animator.isTimerRunning());
    EXPECT_EQ (animator.numSteps, 100);
    EXPECT_EQ (animator.rateHz, 100);
    EXPECT_EQ (animator.stepsLeft, 0);
}

TEST (ZRAnimator, TicksGiveTheStepValuesThenFinishedInTheSameTickAsTheLast)
{
    // Driven tick by tick: the table of values does not depend on the timer.
    const std::tuple<int, std::vector<float>, float> cases[] = {
        { 4, { 0.75f, 0.5f, 0.25f, 0.0f }, 0.0f },
        { 1, { 0.0f }, 0.0f },
        { 0, {}, 1.0f },
    };

    for (const auto& [steps, expected, finalValue] : cases)
    {
        ZRAnimator<float> animator;
        Recorder recorder;
        recorder.attach (animator);
        animator.numSteps = steps;
        animator.start();
        EXPECT_TRUE (animator.isTimerRunning());

        // The second condition gives the case with no steps its one tick: the list is empty, yet
        // the finish is only reported from a tick.
        for (size_t tick = 0; tick < expected.size() || tick == 0; ++tick)
            animator.timerCallback();

        ASSERT_EQ (recorder.values.size(), expected.size()) << steps;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (recorder.values[i], expected[i], 1.0e-6f) << steps << " step " << i;

        EXPECT_EQ (recorder.finished, 1) << steps;
        EXPECT_EQ (recorder.valuesWhenFinished, (int) expected.size()) << steps;
        EXPECT_FLOAT_EQ (animator.value, finalValue) << steps;
        EXPECT_FALSE (animator.isTimerRunning()) << steps;
    }
}

TEST (ZRAnimator, HundredStepsCountDownToZero)
{
    ZRAnimator<float> animator;
    Recorder recorder;
    recorder.attach (animator);
    animator.start();

    for (int tick = 0; tick < 100; ++tick)
        animator.timerCallback();

    ASSERT_EQ (recorder.values.size(), 100u);
    EXPECT_NEAR (recorder.values.front(), 0.99f, 1.0e-6f);
    // Index 49 is the fiftieth tick: 1 - 50 / 100 = 0.5.
    EXPECT_NEAR (recorder.values[49], 0.5f, 1.0e-5f);
    EXPECT_NEAR (recorder.values.back(), 0.0f, 1.0e-5f);
    EXPECT_EQ (recorder.finished, 1);
    EXPECT_EQ (recorder.valuesWhenFinished, 100);
}

TEST (ZRAnimator, RestartDuringAFadeBeginsAgainFromOne)
{
    ZRAnimator<float> animator;
    Recorder recorder;
    recorder.attach (animator);
    animator.numSteps = 10;
    animator.start();
    animator.timerCallback();
    animator.timerCallback();

    // Two ticks have brought the value to 0.8. Going on would give 0.7 next, while a fresh start
    // gives 0.9, and the fade cut short reports no finish.
    animator.start();
    animator.timerCallback();

    ASSERT_EQ (recorder.values.size(), 3u);
    EXPECT_NEAR (recorder.values.back(), 0.9f, 1.0e-6f);
    EXPECT_EQ (recorder.finished, 0);
    EXPECT_TRUE (animator.isTimerRunning());
}

TEST (ZRAnimator, FadeOfTwentyStepsASecondRunsOnTheMessageThreadTimer)
{
    ZRAnimator<float> animator;
    Recorder recorder;
    recorder.attach (animator);
    animator.numSteps = 10;
    animator.rateHz = 20;

    const auto started = juce::Time::getMillisecondCounterHiRes();
    animator.start();

    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([&] { return recorder.finished > 0; }, 5000));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;

    EXPECT_EQ (recorder.values.size(), 10u);
    EXPECT_EQ (recorder.finished, 1);
    // Only a lower limit is checked, 50 ms under the nominal 500, because a busy machine can
    // deliver ticks late.
    EXPECT_GE (elapsed, 450.0); // ten ticks 50 ms apart
    EXPECT_FALSE (animator.isTimerRunning());
}
} // namespace
