/*
 * Checks the timing and parameter side of ZRLumenfoldModel: where steps start in their loop, how
 * fast they run, how values are limited or snapped, and what is announced or reported to the host.
 * Most tests build an EngineRig, drive the model's setters and then read the steps' atomics back,
 * or compare the rig's log, which holds change events and host reports in the order they happened.
 * Tests that vary only in their numbers run over a table of cases, with a new rig for each row so
 * that no state carries over. The log is often cleared after the setup so that only the calls
 * under test are compared. Reports depend on the run mode, so tests that expect them hold a
 * plug-in mode override for as long as the rig lives.
 */
#include "EngineRig.h"
#include "engine/ZROrbitTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using lumenfold::test::EngineLog;
using lumenfold::test::EngineRig;
using HostParameter = ZRLumenfoldModel::HostParameter;

namespace
{
/** The start offset of step as a fraction of its loop period. */
double startFraction (const ZRLumenfoldModel& model, int step)
{
    // Both counts are integers and the start lies below the period, so without the casts the
    // division would give 0 for every valid layout.
    const auto& s = model.getStep (step);
    return (double) s.startOffset.load() / (double) s.loopPeriod.load();
}

//==============================================================================
struct LayoutCase
{
    // Added to each failure message, since all rows share the same assertions and a failure would
    // not otherwise tell which row it came from.
    const char* what;
    std::function<void (ZRLumenfoldModel&)> apply;
    juce::int64 expectedLoop;
    std::vector<double> expectedStarts; // fractions of the loop, steps 0, 1, ...
};

// The expected starts follow one rule: step i lies i * (quantized + free offset) + global offset
// before the loop's end, odd i are moved on by the even offset, and the result is wrapped into the
// loop. With the defaults each step moves back by 1/16.
TEST (OrbitLayout, StepsStartWhereTheOffsetsPutThem)
{
    // With even offset 0.5, step 1 is at 15/16 + 8/16 = 23/16, which wraps to 7/16. With free
    // offset 0.1, step 2 is at 1 - 2 * (0.0625 + 0.1) = 0.675. With 1/4, step 4 has gone back a
    // whole loop and must read 0, not 1. The "1/16" loop is 5512.5 samples long and loses its
    // fraction.
    const LayoutCase cases[] = {
        { "defaults at 120 bpm and 44.1 kHz", [] (ZRLumenfoldModel&) {}, 352800,
          { 0.0, 15.0 / 16, 14.0 / 16, 13.0 / 16, 12.0 / 16, 11.0 / 16 } },
        { "even offset 0.5", [] (ZRLumenfoldModel& m) { m.setEvenOffset (0.5f, false); }, 352800,
          { 0.0, 7.0 / 16, 14.0 / 16, 5.0 / 16, 12.0 / 16, 3.0 / 16 } },
        { "global offset 0.25", [] (ZRLumenfoldModel& m) { m.setGlobalOffset (0.25, false); }, 352800,
          { 12.0 / 16, 11.0 / 16, 10.0 / 16 } },
        { "free offset 0.1", [] (ZRLumenfoldModel& m) { m.setFreeOffset (0.1, false); }, 352800,
          { 0.0, 0.8375, 0.675 } },
        { "quantized offset 1/4", [] (ZRLumenfoldModel& m) { m.setQuantizedOffsetIndex (3, false); }, 352800,
          { 0.0, 0.75, 0.5, 0.25, 0.0 } },
        { "loop \"1/16\"", [] (ZRLumenfoldModel& m) { m.setLoopLength (loopLength1_16, false); }, 5512,
          { 0.0 } },
        { "loop \"128\" at the slowest tempo, global 0.25, even 0.5",
          [] (ZRLumenfoldModel& m)
          {
              // At 0.1 bpm, 128 bars of four beats last 512 * 600 s, which at 44.1 kHz is
              // 13547520000 samples. That is more than 32 bits can hold, so this row fails if any
              // part of the calculation is narrowed to int.
              m.setTempoBpm (0.1, false);
              m.setLoopLength (loopLength128, false);
              m.setGlobalOffset (0.25, false);
              m.setEvenOffset (0.5f, false);
          },
          13547520000LL, { 12.0 / 16, 3.0 / 16, 10.0 / 16, 1.0 / 16 } },
    };

    for (const auto& c : cases)
    {
        // Built inside the loop so that each row starts from the defaults, which the rows rely on
        // for every value they don't set.
        EngineRig rig;
        c.apply (rig.model);

        EXPECT_EQ (rig.model.getLoopLengthInSamples(), c.expectedLoop) << c.what;

        // Runs over all steps the model owns, not just those in use: each one gets the period, a
        // start in the range from 0 up to but not including the loop length, and a position equal
        // to that start.
        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        {
            const auto& step = rig.model.getStep (i);
            EXPECT_EQ (step.loopPeriod.load(), c.expectedLoop) << c.what << ", step " << i;
            EXPECT_EQ (step.position.load(), step.startOffset.load()) << c.what << ", step " << i;
            EXPECT_GE (step.startOffset.load(), 0) << c.what << ", step " << i;
            EXPECT_LT (step.startOffset.load(), c.expectedLoop) << c.what << ", step " << i;
        }

        // Rows list only as many starts as they need to show the pattern. The tolerance of 1.0e-5
        // is about 3.5 samples in a loop of 352800, which leaves room for starts cut to whole
        // samples.
        for (size_t i = 0; i < c.expectedStarts.size(); ++i)
            EXPECT_NEAR (startFraction (rig.model, (int) i), c.expectedStarts[i], 1.0e-5) << c.what << ", step " << i;
    }
}

// The shift is kept in samples: 0.5 * 352800 = 176400. Steps count from 0, so the odd indices are
// the second, fourth and so on.
TEST (OrbitLayout, EvenShiftIsCarriedByOddStepsOnly)
{
    EngineRig rig;
    rig.model.setEvenOffset (0.5f, false);

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        EXPECT_EQ (rig.model.getStep (i).evenShift.load(), (i % 2) == 1 ? 176400.0f : 0.0f) << i;
}

TEST (OrbitLayout, RecomputationRewindsMovedStepsToTheirStart)
{
    EngineRig rig;
    auto& step = rig.model.getStep (3);
    // Stands for a step that has moved on during playback. It differs from the start that the next
    // call gives step 3, 13/16 - 1/2 = 5/16 of the loop or 110250 samples, so a position left
    // alone would be noticed.
    step.position = 12345;

    rig.model.setGlobalOffset (0.5, false);

    EXPECT_EQ (step.position.load(), step.startOffset.load());
}

// The two middle rows pin the limit from both sides: 44100 samples must not count as long, while
// 88200 must.
TEST (OrbitLayout, LongLoopFlagFollowsAFixedCountOfSamples)
{
    struct Case
    {
        ZRLoopLength length;
        bool expected;
    };

    // At 120 bpm and 44.1 kHz "1/2" is exactly 44100 samples, "1" is 88200.
    const Case cases[] = { { loopLength1_4, false }, { loopLength1_2, false }, { loopLength1, true }, { loopLength128, true } };

    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.model.setLoopLength (c.length, false);
        EXPECT_EQ (rig.model.getLongLoop(), c.expected) << (int) c.length;
    }
}

//==============================================================================
TEST (OrbitLayout, UnusableLoopLeavesStepsWhereTheyAre)
{
    struct Case
    {
        const char* what;
        double sampleRate;
    };

    // A rate this small gives less than one sample per loop; this large, more
    // samples than positions can count exactly.
    const Case cases[] = { { "below one sample", 1.0e-9 }, { "beyond exact counting", 1.0e16 } };

    // The default loop lasts 8 s. The small rate makes that 8.0e-9 samples; the large one makes it
    // 8.0e16, above 2^53 (about 9.0e15), from where a double can no longer represent every whole
    // number.
    for (const auto& c : cases)
    {
        EngineRig rig;
        // Moves the starts away from their defaults first, so that a fallback to the default
        // layout could not pass for steps left untouched.
        rig.model.setGlobalOffset (0.3, false);

        std::vector<juce::int64> before;

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
            before.push_back (rig.model.getStep (i).startOffset.load());

        rig.playhead.setSampleRate (c.sampleRate);
        // The new offset would move every step if the loop were usable. The recomputation is then
        // also asked for directly, so both ways into it are covered.
        rig.model.setGlobalOffset (0.6, false);
        rig.model.updateOffsets();

        // A length of 0 is how the model says that the loop can't be used, while the steps below
        // keep their last good period of 352800 and the starts that belong to it. Period and start
        // have to stay a pair, or a start could lie outside its loop.
        EXPECT_EQ (rig.model.getLoopLengthInSamples(), 0) << c.what;

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        {
            EXPECT_EQ (rig.model.getStep (i).startOffset.load(), before[(size_t) i]) << c.what << ", step " << i;
            EXPECT_EQ (rig.model.getStep (i).loopPeriod.load(), 352800) << c.what << ", step " << i;
        }
    }
}

//==============================================================================
struct SpeedCase
{
    float speedOffset;
    float expectedStep1, expectedStep15;
};

// Factors change linearly with the step index, and the slope depends on the sign. At 1 with 16
// steps each step loses 0.98 / 16 = 0.06125, so step 15 still runs forwards at 1 - 15 * 0.06125 =
// 0.08125. At -1 each gains 2 / 16 = 0.125, so step 15 reaches 2.875.
TEST (OrbitSpeeds, SpeedOffsetSpreadsTheStepsInUse)
{
    const SpeedCase cases[] = {
        { 0.0f, 1.0f, 1.0f },
        { 1.0f, 0.93875f, 0.08125f },
        { -1.0f, 1.125f, 2.875f },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.model.setSpeedOffset (c.speedOffset, false);

        // Step 0 is the reference for the spread and keeps factor 1 whatever the offset.
        EXPECT_FLOAT_EQ (rig.model.getStep (0).speedFactor.load(), 1.0f) << c.speedOffset;
        EXPECT_NEAR (rig.model.getStep (1).speedFactor.load(), c.expectedStep1, 1.0e-5f) << c.speedOffset;
        EXPECT_NEAR (rig.model.getStep (15).speedFactor.load(), c.expectedStep15, 1.0e-5f) << c.speedOffset;

        // Steps beyond the 16 in use have never been used: factor 0.
        EXPECT_EQ (rig.model.getStep (16).speedFactor.load(), 0.0f) << c.speedOffset;
    }
}

TEST (OrbitSpeeds, StepsOutOfUseKeepTheirFactorsUntilUsedAgain)
{
    EngineRig rig;
    rig.model.setSpeedOffset (-1.0f, false);
    rig.model.setNumOfSteps (8, false);
    // Only steps 0 to 7 are recomputed here, so step 15 keeps the 2.875 it got from the offset of
    // -1.
    rig.model.setSpeedOffset (1.0f, false);

    EXPECT_NEAR (rig.model.getStep (15).speedFactor.load(), 2.875f, 1.0e-5f);
    // The spread is divided by the number of steps in use: with 8 steps the slope is 0.98 / 8 =
    // 0.1225, twice that for 16, which gives step 7 a factor of 0.1425.
    EXPECT_NEAR (rig.model.getStep (7).speedFactor.load(), 1.0f - 7.0f * 0.1225f, 1.0e-5f);

    // Bringing steps back into use recomputes them from the current offset of 1, so the old 2.875
    // must not reappear.
    rig.model.setNumOfSteps (16, false);
    EXPECT_NEAR (rig.model.getStep (15).speedFactor.load(), 0.08125f, 1.0e-5f);
}

TEST (OrbitSpeeds, NonFiniteSpeedOffsetIsIgnored)
{
    EngineRig rig;
    rig.model.setSpeedOffset (0.5f, false);
    rig.log.clear();

    // A NaN compares unequal to everything, itself included, so a plain equality test would let it
    // through as a change and it would spread into the step factors. The call must leave the
    // value, the factors and the log alone.
    rig.model.setSpeedOffset (std::numeric_limits<float>::quiet_NaN(), false);
    rig.model.setSpeedOffset (std::numeric_limits<float>::infinity(), false);

    EXPECT_EQ (rig.model.getSpeedOffset(), 0.5f);
    EXPECT_TRUE (rig.log.events.empty());
    EXPECT_TRUE (std::isfinite (rig.model.getStep (15).speedFactor.load()));
}

//==============================================================================
TEST (OrbitGrid, OffsetsSnapToTheGridWhileQuantizeIsOn)
{
    struct Case
    {
        double argument;
        double expected;
    };

    const Case cases[] = {
        { 0.1, 0.09375 },
        { 0.5 / 64.0, 1.0 / 64.0 },
        { 0.75, 0.75 },
        { 1.0 / 129.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.model.setQuantizeActive (true, false);
        rig.log.clear();

        rig.model.setFreeOffset (c.argument, false);

        EXPECT_DOUBLE_EQ (rig.model.getFreeOffset(), c.expected) << c.argument;

        // An argument that snaps to 0 while 0 is stored passes the test all the same.
        ASSERT_EQ (rig.log.count ("freeOffsetChanged"), 1u) << c.argument;
        // The event carries the snapped value, not the argument, so listeners see what is stored.
        // The assertion above ends the test if there is no entry, which keeps the index 0 valid.
        EXPECT_EQ (rig.log.startingWith ("freeOffsetChanged")[0], "freeOffsetChanged " + EngineLog::text (c.expected)) << c.argument;
    }
}

TEST (OrbitGrid, ArgumentThatSnapsToTheStoredValueStillRunsInFull)
{
    // Declared before the rig so that the mode already applies while the rig is built and, as
    // locals are destroyed in reverse order, until the rig is gone.
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    EngineRig rig (true);
    rig.model.setQuantizeActive (true, false);
    rig.model.setFreeOffset (0.1, false);
    rig.log.clear();

    // 0.095 * 64 = 6.08 snaps to 6/64, the value already stored. The equality test sees the raw
    // 0.095 and finds it different, so the event and the host report are sent again.
    rig.model.setFreeOffset (0.095, false);

    EXPECT_DOUBLE_EQ (rig.model.getFreeOffset(), 0.09375);
    EXPECT_EQ (rig.log.events, (std::vector<std::string> { "freeOffsetChanged 0.09375",
                                                           EngineLog::report (HostParameter::freeOffset, 0.09375f) }));
}

TEST (OrbitGrid, SwitchingQuantizeOnMovesEachOffsetBeforeItAnnouncesItself)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    EngineRig rig (true);
    rig.model.setFreeOffset (0.1, false);
    rig.model.setGlobalOffset (0.25, false); // already on the grid
    rig.model.setEvenOffset (0.3f, false);
    rig.log.clear();

    rig.model.setQuantizeActive (true, false);

    // 0.3 * 64 = 19.2 snaps to 19/64 = 0.296875. It is computed from the float 0.3f, the same
    // argument the setter was given.
    const auto even = (float) ZROrbitTiming::snapToGrid (0.3f, 64);
    // The order matters: each moved offset sends its event and its report before the switch
    // announces itself, so a listener to the switch finds offsets that are already on the grid.
    // The global offset of 0.25 doesn't move and therefore sends nothing.
    EXPECT_EQ (rig.log.events, (std::vector<std::string> {
                                   "freeOffsetChanged 0.09375",
                                   EngineLog::report (HostParameter::freeOffset, 0.09375f),
                                   "evenOffsetChanged " + EngineLog::text (even),
                                   EngineLog::report (HostParameter::evenOffset, even),
                                   "quantizeActiveChanged 1",
                                   EngineLog::report (HostParameter::quantizeActive, 1.0f) }));

    rig.log.clear();
    // Switching off doesn't bring back the 0.1 from before the snap; only the switch itself is
    // announced.
    rig.model.setQuantizeActive (false, false);

    EXPECT_DOUBLE_EQ (rig.model.getFreeOffset(), 0.09375);
    EXPECT_EQ (rig.log.events, (std::vector<std::string> { "quantizeActiveChanged 0",
                                                           EngineLog::report (HostParameter::quantizeActive, 0.0f) }));
}

TEST (OrbitGrid, InnerSnapsReportEvenWhenTheOuterChangeCameFromTheHost)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    EngineRig rig (true);
    rig.model.setQuantizeActive (true, false);
    rig.model.setFreeOffset (0.5, false);
    rig.log.clear();

    // The true marks a change that came from the host, so this setter sends its event without a
    // report.
    rig.model.setQuantizedOffsetIndex (3, true);
    // On a grid of 3 the free offset 0.5 lies at 1.5 and goes up to 2/3. The host doesn't know of
    // this move, which is a consequence of its change, so the free offset is reported although the
    // outer call came from the host.
    rig.model.setGridSize (3, true);

    EXPECT_DOUBLE_EQ (rig.model.getFreeOffset(), 2.0 / 3.0);
    EXPECT_EQ (rig.log.events, (std::vector<std::string> {
                                   "quantizedOffsetIndexChanged 3",
                                   "freeOffsetChanged " + EngineLog::text (2.0 / 3.0),
                                   EngineLog::report (HostParameter::freeOffset, (float) (2.0 / 3.0)),
                                   "gridSizeChanged 3" }));
}

TEST (OrbitGrid, GridSizeIsNeverReportedAndNeverBelowOne)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    EngineRig rig (true);
    rig.model.setFreeOffset (0.3, false);
    rig.log.clear();

    rig.model.setGridSize (16, false);
    // Grid size sends its event but no host report, even for a change made in the plug-in. With
    // quantize off the new grid also leaves the free offset at 0.3.
    EXPECT_EQ (rig.log.events, (std::vector<std::string> { "gridSizeChanged 16" }));
    EXPECT_DOUBLE_EQ (rig.model.getFreeOffset(), 0.3);

    rig.model.setQuantizeActive (true, false);
    // At grid 16 the free offset had snapped to 5/16 = 0.3125. A size of 0 is raised to 1, where
    // the only lines are whole numbers, so the offset falls to 0. Dividing by an unlimited 0 would
    // not give a finite offset.
    rig.model.setGridSize (0, false);

    EXPECT_EQ (rig.model.getGridSize(), 1);
    EXPECT_DOUBLE_EQ (rig.model.getFreeOffset(), 0.0);
    EXPECT_TRUE (std::isfinite (rig.model.getGlobalOffset()));
}

//==============================================================================
TEST (OrbitSetters, LimitedValuesPassTheEqualityTestWithTheRawArgument)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    EngineRig rig (true);

    // The argument 30 is compared with the stored value before it is limited to 23. The second
    // call therefore compares 30 with 23 and counts as a change too, with its own event and a
    // report of 23 / 23 = 1.
    rig.model.setQuantizedOffsetIndex (30, false);
    rig.model.setQuantizedOffsetIndex (30, false);

    EXPECT_EQ (rig.model.getQuantizedOffsetIndex(), 23);
    EXPECT_EQ (rig.log.count ("quantizedOffsetIndexChanged 23"), 2u);
    EXPECT_EQ (rig.log.count (EngineLog::report (HostParameter::quantizedOffsetIndex, 1.0f)), 2u);
}

TEST (OrbitSetters, ValuesFromDamagedStatesAreKeptWithinTheTables)
{
    struct Case
    {
        const char* what;
        std::function<void (ZRLumenfoldModel&)> apply;
        std::function<int (const ZRLumenfoldModel&)> read;
        int expected;
    };

    // The ends of the ranges are 1 to 82 steps, 0 to 11 for the loop length, 0 as the lowest
    // quantized offset index and 1 as the smallest grid. The setters must limit values themselves,
    // since a cast can put any integer into a ZRLoopLength.
    const Case cases[] = {
        { "500 steps", [] (ZRLumenfoldModel& m) { m.setNumOfSteps (500, false); }, [] (const ZRLumenfoldModel& m) { return m.getNumOfArpSteps(); }, 82 },
        { "-4 steps", [] (ZRLumenfoldModel& m) { m.setNumOfSteps (-4, false); }, [] (const ZRLumenfoldModel& m) { return m.getNumOfArpSteps(); }, 1 },
        { "loop 40", [] (ZRLumenfoldModel& m) { m.setLoopLength ((ZRLoopLength) 40, false); }, [] (const ZRLumenfoldModel& m) { return (int) m.getLoopLength(); }, 11 },
        { "loop -1", [] (ZRLumenfoldModel& m) { m.setLoopLength ((ZRLoopLength) -1, false); }, [] (const ZRLumenfoldModel& m) { return (int) m.getLoopLength(); }, 0 },
        { "quantized offset -7", [] (ZRLumenfoldModel& m) { m.setQuantizedOffsetIndex (-7, false); }, [] (const ZRLumenfoldModel& m) { return m.getQuantizedOffsetIndex(); }, 0 },
        { "grid -3", [] (ZRLumenfoldModel& m) { m.setGridSize (-3, false); }, [] (const ZRLumenfoldModel& m) { return m.getGridSize(); }, 1 },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        c.apply (rig.model);
        EXPECT_EQ (c.read (rig.model), c.expected) << c.what;
    }

    EngineRig rig;
    rig.model.setNumOfSteps (500, false);
    // Index 81 is the last of 82 steps. Its factor of 1, where a step not yet used has 0, shows
    // that the limited count really brought it into use.
    EXPECT_NEAR (rig.model.getStep (81).speedFactor.load(), 1.0f, 1.0e-6f);
}

TEST (OrbitSetters, NonFiniteOffsetsAreIgnored)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    EngineRig rig;
    rig.log.clear();

    rig.model.setFreeOffset (nan, false);
    // The infinity must be dropped rather than limited: a finite value that is too large, such as
    // 3, is stored as 1 instead.
    rig.model.setGlobalOffset (-inf, false);
    rig.model.setEvenOffset ((float) nan, false);

    EXPECT_EQ (rig.model.getFreeOffset(), 0.0);
    EXPECT_EQ (rig.model.getGlobalOffset(), 0.0);
    EXPECT_EQ (rig.model.getEvenOffset(), 0.0f);
    EXPECT_TRUE (rig.log.events.empty());
}

TEST (OrbitSetters, InvertDirectionFlagsEveryStepAndMovesNothing)
{
    EngineRig rig;
    // Gives the steps in use factors other than 1, so that a recomputation that reset them, or a
    // direction change made by altering the factor, would show below.
    rig.model.setSpeedOffset (1.0f, false);
    std::vector<juce::int64> starts;
    std::vector<float> factors;

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        starts.push_back (rig.model.getStep (i).startOffset.load());
        factors.push_back (rig.model.getStep (i).speedFactor.load());
    }

    // Direction is a flag of its own on each step, set on those out of use as well, so a step that
    // comes into use later already runs the right way.
    rig.model.setInvertDirection (true, false);

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        EXPECT_TRUE (rig.model.getStep (i).invertDirection.load()) << i;
        EXPECT_EQ (rig.model.getStep (i).startOffset.load(), starts[(size_t) i]) << i;
        EXPECT_EQ (rig.model.getStep (i).speedFactor.load(), factors[(size_t) i]) << i;
    }
}

//==============================================================================
TEST (OrbitReports, EachValueReachesItsHostParameterNormalised)
{
    struct Case
    {
        const char* what;
        std::function<void (ZRLumenfoldModel&)> apply;
        HostParameter slot;
        float expected;
    };

    // Step counts map as (n - 1) / 81, so 16 gives 15/81; speed offsets from -1 to 1 map as (s +
    // 1) / 2, so 0.5 gives 0.75; the loop length is its index over 11. The first row goes to 12
    // and back because 16 is the default, and setting an equal value reports nothing.
    const Case cases[] = {
        { "16 steps", [] (ZRLumenfoldModel& m) { m.setNumOfSteps (12, false); m.setNumOfSteps (16, false); }, HostParameter::numOfArpSteps, 15.0f / 81.0f },
        { "82 steps", [] (ZRLumenfoldModel& m) { m.setNumOfSteps (82, false); }, HostParameter::numOfArpSteps, 1.0f },
        { "speed offset -1", [] (ZRLumenfoldModel& m) { m.setSpeedOffset (-1.0f, false); }, HostParameter::speedOffset, 0.0f },
        { "speed offset 0.5", [] (ZRLumenfoldModel& m) { m.setSpeedOffset (0.5f, false); }, HostParameter::speedOffset, 0.75f },
        { "free offset 0.1", [] (ZRLumenfoldModel& m) { m.setFreeOffset (0.1, false); }, HostParameter::freeOffset, 0.1f },
        { "global offset 0.25", [] (ZRLumenfoldModel& m) { m.setGlobalOffset (0.25, false); }, HostParameter::globalOffset, 0.25f },
        { "global offset 3 is limited", [] (ZRLumenfoldModel& m) { m.setGlobalOffset (3.0, false); }, HostParameter::globalOffset, 1.0f },
        { "even offset 0.5", [] (ZRLumenfoldModel& m) { m.setEvenOffset (0.5f, false); }, HostParameter::evenOffset, 0.5f },
        { "quantized offset 1/1", [] (ZRLumenfoldModel& m) { m.setQuantizedOffsetIndex (0, false); }, HostParameter::quantizedOffsetIndex, 0.0f },
        { "loop \"128\"", [] (ZRLumenfoldModel& m) { m.setLoopLength (loopLength128, false); }, HostParameter::loopLength, 1.0f },
        { "loop \"1\"", [] (ZRLumenfoldModel& m) { m.setLoopLength (loopLength1, false); }, HostParameter::loopLength, 4.0f / 11.0f },
        { "invert on", [] (ZRLumenfoldModel& m) { m.setInvertDirection (true, false); }, HostParameter::invertDirection, 1.0f },
    };

    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (const auto& c : cases)
    {
        EngineRig rig (true);
        c.apply (rig.model);

        // Takes the latest report for the slot, which in the first row is the one for 16 steps and
        // not the one for 12.
        const auto reported = rig.lastReport (c.slot);
        ASSERT_TRUE (reported.has_value()) << c.what;
        EXPECT_NEAR (*reported, c.expected, 1.0e-6f) << c.what;
    }
}

TEST (OrbitReports, EveryNumberOfStepsSurvivesTheRoundTripThroughTheHost)
{
    // The host keeps only the normalised float. (n - 1) / 81 is rarely exact in binary, so the way
    // back has to absorb the rounding error; cutting off the fraction could turn a count into the
    // one below.
    for (int steps = 1; steps <= ZRLumenfoldModel::numSteps; ++steps)
        EXPECT_EQ (ZRLumenfoldModel::numOfArpStepsFromNormalised (ZRLumenfoldModel::numOfArpStepsToNormalised (steps)), steps);
}

TEST (OrbitReports, NothingIsReportedFromTheHostOrInTheStandaloneApplication)
{
    struct Case
    {
        const char* what;
        ZRManager::RunMode mode;
        bool fromHost;
    };

    const Case cases[] = {
        { "plug-in, from the host", ZRManager::RunMode::plugin, true },
        { "standalone", ZRManager::RunMode::standalone, false },
    };

    for (const auto& c : cases)
    {
        const ZRManager::ScopedRunModeOverride mode (c.mode);
        EngineRig rig (true);

        // Each of the eight values differs from its default, so each call passes its equality test
        // and counts as a change.
        rig.model.setNumOfSteps (20, c.fromHost);
        rig.model.setSpeedOffset (0.2f, c.fromHost);
        rig.model.setFreeOffset (0.2, c.fromHost);
        rig.model.setGlobalOffset (0.2, c.fromHost);
        rig.model.setEvenOffset (0.2f, c.fromHost);
        rig.model.setQuantizedOffsetIndex (4, c.fromHost);
        rig.model.setLoopLength (loopLength2, c.fromHost);
        rig.model.setInvertDirection (true, c.fromHost);

        EXPECT_TRUE (rig.reports.empty()) << c.what;
        // Silence towards the host must not silence the model's own listeners: eight calls give
        // eight events. Quantize is off by default, so no snaps add events of their own.
        EXPECT_EQ (rig.log.events.size(), 8u) << c.what;
    }
}
} // namespace
