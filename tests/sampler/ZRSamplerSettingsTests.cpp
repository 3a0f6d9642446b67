/*
 * Checks what the sampler's setters store, what they tell listeners, and what reaches the loaded
 * sound and the voices. The start, end and loop setters are driven by a table: a case puts the
 * four points in place, makes its change, then compares the points held, the events told and the
 * copies in the sound. Separate tests cover values already held, values far out of range, changes
 * from a second thread, and reset. On the test's own thread events arrive during the setter call,
 * so the log can be read straight away; from another thread they wait for the message loop.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "SamplerTestRig.h"
#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"

using namespace lumenfold::test;

namespace
{
/** The four points: start, loop start, loop end, end. */
struct Points
{
    // Fractions of the sound's length between 0 and 1, with start <= startLoop <= endLoop <= end.
    // A setter may move its neighbours to keep that order.
    float start, startLoop, endLoop, end;
};

/** Brings the sampler from its defaults to the points, in an order the limits
    never cut. */
void setPoints (ZRSampler& s, Points p)
{
    // The outer points go first because they move the loop points: from the defaults 0, 0, 1, 1 an
    // end of 0.5 pulls the loop end to 0.5, and a start of 0.2 drags the loop start to 0.2. The
    // loop setters then overwrite what was dragged.
    s.setEndPosition (p.end, false);
    s.setStartPosition (p.start, false);
    s.setEndLoop (p.endLoop, false);
    s.setStartLoop (p.startLoop, false);
}

using Events = std::vector<SamplerEventLog::Event>;

// One row of the limits table: the points to begin with, the change, and the points and events
// expected from it.
struct LimitCase
{
    const char* name;
    Points before;
    // May make more than one call, since some rows need an earlier or a repeated change to reach
    // their state.
    std::function<void (ZRSampler&)> change;
    Points after;
    // In the order heard: points dragged along are told before the point that was asked for.
    Events told;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LimitCase. Without it a failing case would be printed as raw bytes.
void PrintTo (const LimitCase& c, std::ostream* os) { *os << c.name; }

const LimitCase limitCases[] = {
    { "start below 0 stores 0", { 0.1f, 0.2f, 0.6f, 1.0f },
      [] (ZRSampler& s) { s.setStartPosition (-0.3f, false); },
      { 0.0f, 0.2f, 0.6f, 1.0f }, { { "startPosition", 0.0 } } },

    { "start beyond the end stores the end less the gap", { 0.0f, 0.0f, 0.5f, 0.5f },
      [] (ZRSampler& s) { s.setStartPosition (0.7f, false); },
      { 0.49f, 0.49f, 0.5f, 0.5f }, { { "startLoop", 0.49 }, { "startPosition", 0.49 } } },

    { "the same refused start asked again is told again", { 0.0f, 0.0f, 0.5f, 0.5f },
      [] (ZRSampler& s) { s.setStartPosition (0.7f, false); s.setStartPosition (0.7f, false); },
      { 0.49f, 0.49f, 0.5f, 0.5f }, { { "startLoop", 0.49 }, { "startPosition", 0.49 }, { "startPosition", 0.49 } } },

    { "start past the loop start drags the loop start", { 0.0f, 0.2f, 0.6f, 1.0f },
      [] (ZRSampler& s) { s.setStartPosition (0.3f, false); },
      { 0.3f, 0.3f, 0.6f, 1.0f }, { { "startLoop", 0.3 }, { "startPosition", 0.3 } } },

    { "start past the loop end drags both loop points", { 0.0f, 0.2f, 0.3f, 1.0f },
      [] (ZRSampler& s) { s.setStartPosition (0.5f, false); },
      { 0.5f, 0.5f, 0.51f, 1.0f }, { { "endLoop", 0.51 }, { "startLoop", 0.5 }, { "startPosition", 0.5 } } },

    { "start at 1 leaves a loop of no length", { 0.0f, 0.2f, 0.6f, 1.0f },
      [] (ZRSampler& s) { s.setStartPosition (1.0f, false); },
      { 0.99f, 0.99f, 0.99f, 1.0f }, { { "endLoop", 0.99 }, { "startLoop", 0.99 }, { "startPosition", 0.99 } } },

    { "start at 1 leaves a loop end at 1 alone", { 0.0f, 0.2f, 1.0f, 1.0f },
      [] (ZRSampler& s) { s.setStartPosition (1.0f, false); },
      { 0.99f, 0.99f, 1.0f, 1.0f }, { { "startLoop", 0.99 }, { "startPosition", 0.99 } } },

    { "end below the start stores the start plus the gap", { 0.2f, 0.2f, 1.0f, 1.0f },
      [] (ZRSampler& s) { s.setEndPosition (0.0f, false); },
      { 0.2f, 0.2f, 0.21f, 0.21f }, { { "endLoop", 0.21 }, { "endPosition", 0.21 } } },

    { "end beyond 1 stores 1", { 0.2f, 0.2f, 0.5f, 0.6f },
      [] (ZRSampler& s) { s.setEndPosition (1.5f, false); },
      { 0.2f, 0.2f, 0.5f, 1.0f }, { { "endPosition", 1.0 } } },

    { "end below the loop end pulls the loop end", { 0.0f, 0.4f, 0.8f, 1.0f },
      [] (ZRSampler& s) { s.setEndPosition (0.5f, false); },
      { 0.0f, 0.4f, 0.5f, 0.5f }, { { "endLoop", 0.5 }, { "endPosition", 0.5 } } },

    { "end close to the loop start pulls both loop points", { 0.0f, 0.4f, 0.8f, 1.0f },
      [] (ZRSampler& s) { s.setEndPosition (0.405f, false); },
      { 0.0f, 0.395f, 0.405f, 0.405f }, { { "startLoop", 0.395 }, { "endLoop", 0.405 }, { "endPosition", 0.405 } } },

    { "loop start below the start stores the start", { 0.2f, 0.3f, 0.6f, 1.0f },
      [] (ZRSampler& s) { s.setStartLoop (0.1f, false); },
      { 0.2f, 0.2f, 0.6f, 1.0f }, { { "startLoop", 0.2 } } },

    { "loop start beyond the loop end stores the loop end less the gap", { 0.2f, 0.3f, 0.6f, 1.0f },
      [] (ZRSampler& s) { s.setStartLoop (0.9f, false); },
      { 0.2f, 0.59f, 0.6f, 1.0f }, { { "startLoop", 0.59 } } },

    { "loop start on a loop of no length stores the start", { 0.0f, 0.2f, 0.6f, 1.0f },
      [] (ZRSampler& s) { s.setStartPosition (1.0f, false); s.setStartLoop (0.5f, false); },
      { 0.99f, 0.99f, 0.99f, 1.0f },
      { { "endLoop", 0.99 }, { "startLoop", 0.99 }, { "startPosition", 0.99 }, { "startLoop", 0.99 } } },

    { "loop end below the loop start stores the loop start plus the gap", { 0.0f, 0.3f, 0.6f, 0.8f },
      [] (ZRSampler& s) { s.setEndLoop (0.1f, false); },
      { 0.0f, 0.3f, 0.31f, 0.8f }, { { "endLoop", 0.31 } } },

    { "loop end beyond the end stores the end", { 0.0f, 0.3f, 0.6f, 0.8f },
      [] (ZRSampler& s) { s.setEndLoop (0.95f, false); },
      { 0.0f, 0.3f, 0.8f, 0.8f }, { { "endLoop", 0.8 } } },

    { "a point that is not a number reads as its lowest", { 0.2f, 0.3f, 0.6f, 0.8f },
      [] (ZRSampler& s)
      {
          // The loop start has to go first: it falls to the start, 0.2, and the lowest loop end is
          // then 0.2 + 0.01 = 0.21. The other way round the loop end would be measured from 0.3.
          s.setStartLoop (std::numeric_limits<float>::quiet_NaN(), false);
          s.setEndLoop (std::numeric_limits<float>::quiet_NaN(), false);
      },
      { 0.2f, 0.2f, 0.21f, 0.8f }, { { "startLoop", 0.2 }, { "endLoop", 0.21 } } },
};

class SamplerLimits : public ::testing::TestWithParam<LimitCase>
{
};

TEST_P (SamplerLimits, KeepThePointsApartAndTellInOrder)
{
    const auto& c = GetParam();
    SamplerRig rig;
    auto& s = rig.sampler;
    setPoints (s, c.before);

    // The expected result holds only for these beginnings, so the test stops here if the set-up
    // was cut by a limit.
    ASSERT_FLOAT_EQ (s.startPosition.load(), c.before.start);
    ASSERT_FLOAT_EQ (s.startLoop.load(), c.before.startLoop);
    ASSERT_FLOAT_EQ (s.endLoop.load(), c.before.endLoop);
    ASSERT_FLOAT_EQ (s.endPosition.load(), c.before.end);

    // Added after setPoints, whose own events would otherwise stand in front of the expected ones.
    SamplerEventLog log;
    s.listeners.add (&log);
    c.change (s);
    s.listeners.remove (&log);

    // A tolerance is needed because limited values are worked out in float: 0.5 less 0.01 need not
    // be the same float as 0.49.
    EXPECT_NEAR (s.startPosition.load(), c.after.start, 1.0e-6);
    EXPECT_NEAR (s.startLoop.load(), c.after.startLoop, 1.0e-6);
    EXPECT_NEAR (s.endLoop.load(), c.after.endLoop, 1.0e-6);
    EXPECT_NEAR (s.endPosition.load(), c.after.end, 1.0e-6);

    // Stops on a different count, because the loop below indexes both lists with the same i.
    ASSERT_EQ (log.events.size(), c.told.size());

    for (size_t i = 0; i < c.told.size(); ++i)
    {
        EXPECT_EQ (log.events[i].name, c.told[i].name) << i;
        EXPECT_NEAR (log.events[i].value, c.told[i].value, 1.0e-6) << i;
    }

    // The loaded sound plays with the same points.
    const auto sound = s.getLoadedSound();
    // Compared without a tolerance: the sound must hold the very same floats as the sampler, not
    // values limited a second time.
    EXPECT_EQ (sound->startPosition.load(), s.startPosition.load());
    EXPECT_EQ (sound->startLoop.load(), s.startLoop.load());
    EXPECT_EQ (sound->endLoop.load(), s.endLoop.load());
    EXPECT_EQ (sound->endPosition.load(), s.endPosition.load());
}

// GoogleTest allows no spaces in the name of a test, so the readable row names go through
// caseName.
INSTANTIATE_TEST_SUITE_P (Examples, SamplerLimits, ::testing::ValuesIn (limitCases),
                          [] (const auto& info) { return caseName (info.param.name); });

//==============================================================================
TEST (ZRSamplerSettings, AValueAlreadyHeldTellsNobody)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    SamplerEventLog log;
    s.listeners.add (&log);

    // These are the values a new sampler holds, so the test also pins the defaults: if one of them
    // changed, its setter would tell and the log would not stay empty.
    s.setVolume (0.0f, false);
    s.setPan (0.0f, false);
    s.setStartPosition (0.0f, false);
    s.setEndPosition (1.0f, false);
    s.setStartLoop (0.0f, false);
    s.setEndLoop (1.0f, false);
    s.setLoopActive (false, false);
    s.setTranspose (0, false);
    s.setSolo (false, false);
    s.setAttack (0.01f, false);
    s.setDecay (0.5f, false);
    s.setSustain (1.0f, false);
    s.setRelease (0.3f, false);
    s.setActive (true);

    EXPECT_TRUE (log.events.empty());
    s.listeners.remove (&log);
}

TEST (ZRSamplerSettings, EachSetterStoresItsValueUnlimitedAndTellsItsListeners)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    SamplerEventLog log;
    s.listeners.add (&log);

    // Volume, transpose and release are given far-out values here to show that they are stored as
    // they come, unlike the four points.
    s.setVolume (-120.0f, false);
    s.setPan (-0.25f, false);
    s.setLoopActive (true, false);
    s.setTranspose (-30, false);
    s.setSolo (true, false);
    s.setAttack (2.0f, false);
    s.setDecay (0.25f, false);
    s.setSustain (0.5f, false);
    s.setRelease (7.0f, false);
    s.setActive (false);

    // Attack, decay, sustain and release share one event name and carry 0 instead of their value,
    // so a listener has to read the envelope from the sampler. Switches are told as 1 or 0.
    const Events expected { { "volume", -120.0 }, { "pan", -0.25 }, { "loopActive", 1 }, { "transpose", -30 },
                            { "solo", 1 }, { "envelope", 0 }, { "envelope", 0 }, { "envelope", 0 },
                            { "envelope", 0 }, { "active", 0 } };
    ASSERT_EQ (log.events.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (log.events[i].name, expected[i].name);
        EXPECT_NEAR (log.events[i].value, expected[i].value, 1.0e-6);
    }

    // One voice out of the middle stands for the rest, to show that the four envelope calls went
    // past the sampler's own fields.
    const auto e = rig.voice (7).getEnvelope();
    EXPECT_FLOAT_EQ (e.attack, 2.0f);
    EXPECT_FLOAT_EQ (e.decay, 0.25f);
    EXPECT_FLOAT_EQ (e.sustain, 0.5f);
    EXPECT_FLOAT_EQ (e.release, 7.0f);
    EXPECT_EQ (s.getLoadedSound()->transpose.load(), -30);

    s.listeners.remove (&log);
}

TEST (ZRSamplerSettings, ChangesMadeOnAnotherThreadReachTheListenersWithTheLatestValue)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    SamplerEventLog log;
    s.listeners.add (&log);

    std::thread other ([&s]
                       {
                           s.setVolume (-3.0f, false);
                           s.setVolume (-9.0f, false);
                           // Also drags the loop start from 0 to 0.5, which is why three events
                           // are awaited below although two settings changed.
                           s.setStartPosition (0.5f, false);
                       });
    other.join();
    // The join comes first, so the other thread has finished and nothing but the message loop can
    // still deliver its changes.
    EXPECT_TRUE (log.events.empty());

    ASSERT_TRUE (runMessageLoopUntil ([&] { return log.events.size() >= 3; }));
    // Keeps the loop running after the third event, so that a surplus one, such as a second
    // volume, would arrive and fail the comparison.
    drainMessageQueue (30);

    // Coalesced: the volume changed twice and is told once, with its last value.
    ASSERT_EQ (log.names(), (std::vector<std::string> { "volume", "startLoop", "startPosition" }));
    EXPECT_FLOAT_EQ ((float) log.events[0].value, -9.0f);
    EXPECT_FLOAT_EQ ((float) log.events[1].value, 0.5f);
    EXPECT_FLOAT_EQ ((float) log.events[2].value, 0.5f);

    s.listeners.remove (&log);
}

TEST (ZRSamplerSettings, ResetKeepsActiveSoloPanAndTheSoundIndex)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    // Chosen before the other settings because loading a sound resets volume and transpose; done
    // later, it would leave nothing for reset to put back.
    s.setSelectedFactorySoundIndex (3);
    s.setPan (-0.5f, false);
    s.setSolo (true, false);
    s.setVolume (-20.0f, false);
    s.setTranspose (12, false);

    // With false the sound stays loaded and its index stays 3; with true the sound would be
    // removed as well.
    s.reset (false);
    EXPECT_TRUE (s.active.load());
    EXPECT_TRUE (s.solo.load());
    EXPECT_FLOAT_EQ (s.pan.load(), -0.5f);
    EXPECT_EQ (s.loadedFactorySampleIndex.load(), 3);
    EXPECT_FLOAT_EQ (s.volume.load(), 0.0f);
    EXPECT_EQ (s.transpose.load(), 0);
    EXPECT_EQ (s.getLoadedSound()->length, ScopedTestSounds::lengthOf (3));
}
} // namespace
