/*
 * Checks how play, tempo, sync, link, keyboard mode and input notes act on one another. The usual
 * course is to build an engine rig, bring the model into a starting state, clear the rig's log and
 * make the change under test. The log must then show the playhead's changes, the listener calls
 * and the reports to the host in the exact order, and model and playhead must agree on the
 * resulting state. The last test lets an audio thread and the message thread change the transport
 * together, to show that neither ends up waiting for the other's lock.
 */
#include "EngineRig.h"
#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using lumenfold::test::EngineLog;
using lumenfold::test::EngineRig;
using HostParameter = ZRLumenfoldModel::HostParameter;
using Events = std::vector<std::string>;

namespace
{
/** Runs a case as the plug-in or as the standalone application; the playhead and
    the manager both ask the framework, so both see the same answer. */
std::unique_ptr<lumenfold::test::ScopedStandaloneMode> runAs (bool standalone)
{
    // Null means the plug-in case, where nothing is switched. Callers declare the result before
    // the rig, so it is destroyed only after the rig.
    return standalone ? std::make_unique<lumenfold::test::ScopedStandaloneMode>() : nullptr;
}

//==============================================================================
struct PlayCase
{
    const char* what;
    // The state before the call, and the argument given to setPlay.
    bool link, retrigger, playingBefore, call;
    // What the call must do: move the playhead to 0, announce itself, and raise the all-notes-off
    // request.
    bool rewinds, announces, cutsNotes;
};

TEST (TransportPlay, StartAndStopFollowLinkAndRetrigger)
{
    // The rows follow from one rule: the call acts if link is off or if it changes the play state.
    // When it acts it is announced, it rewinds if retrigger is on, and it cuts notes if it is a
    // stop. So stopping an already stopped sequence still cuts notes without link, but does
    // nothing with link.
    const PlayCase cases[] = {
        { "restart without link, retrigger on", false, true, true, true, true, true, false },
        { "restart without link, retrigger off", false, false, true, true, false, true, false },
        { "restart with link", true, true, true, true, false, false, false },
        { "stop a stopped sequence without link", false, true, false, false, true, true, true },
        { "stop a stopped sequence without link, retrigger off", false, false, false, false, false, true, true },
        { "stop a stopped sequence with link", true, true, false, false, false, false, false },
        { "start with link, retrigger on", true, true, false, true, true, true, false },
        { "stop with link, retrigger off", true, false, true, false, false, true, true },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.model.setRetriggerActive (c.retrigger, false);
        rig.model.setLinkPlayWithDAW (c.link);

        if (c.playingBefore)
            rig.model.setPlay (true);

        // The request must be clear beforehand, or one left by the set-up would pass for one made
        // by the call.
        ASSERT_FALSE (rig.model.getAllNotesOffRequest()) << c.what;
        rig.playhead.samplePosition = 777;
        rig.log.clear();

        rig.model.setPlay (c.call);

        EXPECT_EQ (rig.playhead.samplePosition.load(), c.rewinds ? 0 : 777) << c.what;
        EXPECT_EQ (rig.model.getPlay(), c.call) << c.what;
        EXPECT_EQ (rig.playhead.playing.load(), c.call) << c.what;
        EXPECT_EQ (rig.model.getAllNotesOffRequest(), c.cutsNotes) << c.what;

        const auto playing = std::to_string ((int) c.call);
        // The playhead has to be switched before the listeners hear of it, so that they find it in
        // the new state.
        const auto expected = c.announces ? Events { "playhead playing " + playing, "playChanged " + playing } : Events {};
        EXPECT_EQ (rig.log.events, expected) << c.what;
    }
}

TEST (TransportPlay, RetriggerTakesEffectAtTheNextStart)
{
    EngineRig rig (true);
    rig.model.setPlay (true);
    rig.playhead.samplePosition = 500;
    rig.log.clear();

    // Changing the setting while playing must leave the position alone. The next setPlay (true)
    // counts as a restart, since link is off, yet 500 stays because retrigger is off by then.
    rig.model.setRetriggerActive (false, false);

    EXPECT_EQ (rig.playhead.samplePosition.load(), 500);
    EXPECT_EQ (rig.log.events, (Events { "retriggerActiveChanged 0", EngineLog::report (HostParameter::retriggerActive, 0.0f) }));

    rig.model.setPlay (true);
    EXPECT_EQ (rig.playhead.samplePosition.load(), 500);
}

//==============================================================================
struct ModeCase
{
    const char* what;
    bool standalone;
    std::function<void (ZRLumenfoldModel&)> setUp;
    std::function<void (ZRLumenfoldModel&)> action;
    Events expected;
    bool keyboardMode, link, inputNotes, play;
};

TEST (TransportModes, ModeRulesAnnounceTheirEffectsInOrder)
{
    using M = ZRLumenfoldModel&;
    const auto keyboard = [] (float v) { return EngineLog::report (HostParameter::keyboardModeActive, v); };
    // The host flag covers only the value that was set: input notes switched on by the host are
    // not reported back, but the keyboard mode they bring with them is, because the host did not
    // send that change.
    const auto inputNotes = [] (float v) { return EngineLog::report (HostParameter::useInputNotes, v); };

    // In the plug-in, link and keyboard mode exclude each other: switching one on switches the
    // other off. Turning input notes on brings keyboard mode on, but turning them off leaves it
    // on. Consequences are logged before the value that was set, so a listener that hears the last
    // change finds the others done.
    const ModeCase cases[] = {
        { "keyboard mode on while link and play are on", false,
          [] (M m) { m.setLinkPlayWithDAW (true); m.setPlay (true); },
          [] (M m) { m.setKeyboardModeActive (true, false); },
          { "playhead playing 0", "playChanged 0", "linkPlayWithDAWChanged 0", "keyboardModeActiveChanged 1", keyboard (1) },
          true, false, false, false },
        { "keyboard mode on while link is on and play is off", false,
          [] (M m) { m.setLinkPlayWithDAW (true); },
          [] (M m) { m.setKeyboardModeActive (true, false); },
          { "linkPlayWithDAWChanged 0", "keyboardModeActiveChanged 1", keyboard (1) },
          true, false, false, false },
        { "link on while keyboard mode is on and the sequence plays", false,
          [] (M m) { m.setKeyboardModeActive (true, false); m.setPlay (true); },
          [] (M m) { m.setLinkPlayWithDAW (true); },
          { "playhead playing 0", "playChanged 0", "keyboardModeActiveChanged 0", keyboard (0), "linkPlayWithDAWChanged 1" },
          false, true, false, false },
        { "link on while keyboard mode is on and the sequence is stopped", false,
          [] (M m) { m.setKeyboardModeActive (true, false); },
          [] (M m) { m.setLinkPlayWithDAW (true); },
          { "keyboardModeActiveChanged 0", keyboard (0), "linkPlayWithDAWChanged 1" },
          false, true, false, false },
        { "keyboard mode off stops play and keeps input notes", false,
          [] (M m) { m.setUseInputNotes (true, false); m.setPlay (true); },
          [] (M m) { m.setKeyboardModeActive (false, false); },
          { "playhead playing 0", "playChanged 0", "keyboardModeActiveChanged 0", keyboard (0) },
          false, false, true, false },
        { "input notes on while keyboard mode is off", false,
          [] (M) {},
          [] (M m) { m.setUseInputNotes (true, false); },
          { "playhead playing 0", "playChanged 0", "keyboardModeActiveChanged 1", keyboard (1), "useInputNotesChanged 1", inputNotes (1) },
          true, false, true, false },
        { "input notes on from the host", false,
          [] (M) {},
          [] (M m) { m.setUseInputNotes (true, true); },
          { "playhead playing 0", "playChanged 0", "keyboardModeActiveChanged 1", keyboard (1), "useInputNotesChanged 1" },
          true, false, true, false },
        { "input notes off keeps keyboard mode", false,
          [] (M m) { m.setUseInputNotes (true, false); },
          [] (M m) { m.setUseInputNotes (false, false); },
          { "useInputNotesChanged 0", inputNotes (0) },
          true, false, false, false },
        { "input notes on while link is on", false,
          [] (M m) { m.setLinkPlayWithDAW (true); m.setPlay (true); },
          [] (M m) { m.setUseInputNotes (true, false); },
          { "playhead playing 0", "playChanged 0", "linkPlayWithDAWChanged 0", "keyboardModeActiveChanged 1", keyboard (1), "useInputNotesChanged 1", inputNotes (1) },
          true, false, true, false },
        { "standalone refuses link and still announces it", true,
          [] (M m) { m.setKeyboardModeActive (true, false); },
          [] (M m) { m.setLinkPlayWithDAW (true); },
          { "linkPlayWithDAWChanged 0" },
          true, false, false, false },
        { "standalone keyboard mode on reports nothing", true,
          [] (M) {},
          [] (M m) { m.setKeyboardModeActive (true, false); },
          { "playhead playing 0", "playChanged 0", "keyboardModeActiveChanged 1" },
          true, false, false, false },
        { "standalone input notes on reports nothing", true,
          [] (M) {},
          [] (M m) { m.setUseInputNotes (true, false); },
          { "playhead playing 0", "playChanged 0", "keyboardModeActiveChanged 1", "useInputNotesChanged 1" },
          true, false, true, false },
    };

    for (const auto& c : cases)
    {
        const auto mode = runAs (c.standalone);
        EngineRig rig (true);
        c.setUp (rig.model);
        rig.log.clear();

        c.action (rig.model);

        EXPECT_EQ (rig.log.events, c.expected) << c.what;
        EXPECT_EQ (rig.model.getKeyboardModeActive(), c.keyboardMode) << c.what;
        // In the standalone application link stays off and is announced as 0, and the keyboard
        // mode set before it survives.
        EXPECT_EQ (rig.model.getLinkPlayWithDAW(), c.link) << c.what;
        EXPECT_EQ (rig.model.getUseInputNotes(), c.inputNotes) << c.what;
        EXPECT_EQ (rig.model.getPlay(), c.play) << c.what;
        EXPECT_EQ (rig.playhead.playing.load(), c.play) << c.what;
    }
}

TEST (TransportModes, UnchangedModeValuesDoNothing)
{
    EngineRig rig (true);
    rig.log.clear();

    // Every argument here is the default, so nothing may be logged. setPlay differs: with link off
    // it acts on an unchanged value too.
    rig.model.setKeyboardModeActive (false, false);
    rig.model.setLinkPlayWithDAW (false);
    rig.model.setUseInputNotes (false, false);
    rig.model.setRetriggerActive (true, false);
    rig.model.setSyncActive (true, false);
    rig.model.setTempoBpm (120.0, false);

    EXPECT_TRUE (rig.log.events.empty());
}

//==============================================================================
TEST (TransportTempo, TempoReportsFollowTheEngineRange)
{
    struct Case
    {
        double bpm;
        double stored;
        float reported;
    };

    // The tempo is first held to 0.1 to 999 and then reported as (bpm - 0.1) / 998.9. So 120 gives
    // 119.9 / 998.9 = 0.120032, while 1500 is stored as 999 and reported as 1.
    const Case cases[] = {
        { 120.0, 120.0, 0.120032f },
        { 999.0, 999.0, 1.0f },
        { 0.1, 0.1, 0.0f },
        { 1500.0, 999.0, 1.0f },
        { 0.05, 0.1, 0.0f },
    };

    for (const auto& c : cases)
    {
        EngineRig rig (true);
        rig.model.setSyncActive (false, false);
        // A new model already stands at 120; moving it to 60 first makes the 120 row a real
        // change, without which no report would be sent.
        rig.model.setTempoBpm (60.0, false);
        rig.model.setTempoBpm (c.bpm, false);

        EXPECT_EQ (rig.model.getTempoBpm(), c.stored) << c.bpm;
        EXPECT_EQ (rig.playhead.tempo.load(), c.stored) << c.bpm;

        const auto reported = rig.lastReport (HostParameter::tempoBpm);
        ASSERT_TRUE (reported.has_value()) << c.bpm;
        EXPECT_NEAR (*reported, c.reported, 1.0e-6f) << c.bpm;
    }
}

TEST (TransportTempo, UnusableTempoIsIgnoredWhereverItComesFrom)
{
    // Values that are not finite or not above 0 are dropped, not moved to the edge of the range as
    // 0.05 is: the tempo stays 120 and does not become 0.1.
    const double tempos[] = { 0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };

    for (const auto fromHost : { false, true })
    {
        for (const auto bpm : tempos)
        {
            EngineRig rig (true);
            rig.log.clear();

            rig.model.setTempoBpm (bpm, fromHost);

            EXPECT_EQ (rig.model.getTempoBpm(), 120.0) << bpm;
            EXPECT_EQ (rig.playhead.tempo.load(), 120.0) << bpm;
            EXPECT_EQ (rig.model.getLoopLengthInSamples(), 352800) << bpm;
            EXPECT_TRUE (rig.log.events.empty()) << bpm;
        }
    }
}

TEST (TransportTempo, TempoOutsideTheRangeIsStoredAtItsEdgeOnce)
{
    EngineRig rig (true);
    rig.model.setTempoBpm (1500.0, false);
    rig.log.clear();

    // Both calls are brought to 999 before they are compared with the stored tempo, which makes
    // them unchanged. Comparing first would announce 999 again each time.
    rig.model.setTempoBpm (1500.0, false);
    rig.model.setTempoBpm (2000.0, false);

    EXPECT_EQ (rig.model.getTempoBpm(), 999.0);
    EXPECT_TRUE (rig.log.events.empty());
}

TEST (TransportTempo, TempoChangeRescalesThePlayheadAndTheSteps)
{
    EngineRig rig (true);
    rig.model.setSpeedOffset (-1.0f, false);
    rig.playhead.samplePosition = 1001;
    rig.log.clear();

    rig.model.setTempoBpm (60.0, false);

    // Halving the tempo doubles lengths in samples, so the position goes from 1001 to 2002 and
    // stays at the same point of the loop, whose length goes from 352800 to 705600.
    EXPECT_EQ (rig.playhead.samplePosition.load(), 2002);
    EXPECT_EQ (rig.model.getLoopLengthInSamples(), 705600);
    EXPECT_EQ (rig.model.getStep (0).loopPeriod.load(), 705600);
    EXPECT_EQ (rig.model.getStep (1).startOffset.load(), 705600 * 15 / 16);
    EXPECT_NEAR (rig.model.getStep (15).speedFactor.load(), 2.875f, 1.0e-5f);
    EXPECT_EQ (rig.log.events, (Events { "playhead tempo 60", "arpSpeedChanged 60",
                                         EngineLog::report (HostParameter::tempoBpm, (60.0f - 0.1f) / 998.9f) }));
}

TEST (TransportTempo, HostTempoOutsideTheRangeSettlesAtItsEdge)
{
    struct Case
    {
        double hostTempo, expected;
        juce::int64 positionAfter;
    };

    // From 120 bpm at position 999000: the position scales by old / new tempo.
    const Case cases[] = { { 1500.0, 999.0, 120000 }, { 0.01, 0.1, 1198800000LL } };

    // 999000 times 120 / 999 is 120000, and 999000 times 120 / 0.1 is 1198800000: the scaling uses
    // the tempo held to the range, not the one the host sent.
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.playhead.samplePosition = 999000;

        // The processor passes the host's tempo on in every block.
        for (int block = 0; block < 3; ++block)
            rig.playhead.setTempo (c.hostTempo);

        EXPECT_EQ (rig.playhead.tempo.load(), c.expected) << c.hostTempo;
        EXPECT_EQ (rig.playhead.samplePosition.load(), c.positionAfter) << c.hostTempo;
        // The second and third blocks bring the same out-of-range tempo, which must count as
        // unchanged once held to the range; otherwise the playhead would log a tempo change in
        // every block.
        EXPECT_EQ (rig.log.count ("playhead tempo"), 1u) << c.hostTempo;
    }
}

//==============================================================================
TEST (TransportSync, SyncFollowsTheHostInThePluginOnly)
{
    struct Case
    {
        const char* what;
        bool standalone;
        Events expectedOff, expectedOn;
        bool playheadSyncWhileOff;
    };

    const auto sync = [] (float v) { return EngineLog::report (HostParameter::syncActive, v); };
    const auto tempo90 = EngineLog::report (HostParameter::tempoBpm, (90.0f - 0.1f) / 998.9f);

    // Switching sync on first sets the plug-in's playhead, then takes over its 90 bpm with a tempo
    // announcement, and only then announces sync itself. The plug-in also reports tempo and sync
    // to the host; the standalone case expects no reports and no playhead entries, and its
    // playhead stays synced throughout.
    const Case cases[] = {
        { "plug-in", false,
          { "playhead sync 0", "syncActiveChanged 0", sync (0) },
          { "playhead sync 1", "arpSpeedChanged 90", tempo90, "syncActiveChanged 1", sync (1) },
          false },
        { "standalone", true,
          { "syncActiveChanged 0" },
          { "arpSpeedChanged 90", "syncActiveChanged 1" },
          true },
    };

    for (const auto& c : cases)
    {
        const auto mode = runAs (c.standalone);
        EngineRig rig (true);
        rig.log.clear();

        rig.model.setSyncActive (false, false);

        EXPECT_EQ (rig.log.events, c.expectedOff) << c.what;
        EXPECT_EQ (rig.playhead.syncToHost.load(), c.playheadSyncWhileOff) << c.what;

        // The playhead moves on its own (the host's tempo in the plug-in); switching
        // sync back on takes its tempo.
        rig.playhead.setTempo (90.0);
        rig.log.clear();

        rig.model.setSyncActive (true, false);

        EXPECT_EQ (rig.log.events, c.expectedOn) << c.what;
        EXPECT_EQ (rig.model.getTempoBpm(), 90.0) << c.what;
        EXPECT_TRUE (rig.playhead.syncToHost.load()) << c.what;
    }
}

//==============================================================================
/** The audio block holds the processor's callback lock and then calls model
    setters (keyboard mode's play, controller-mapped tempo, host-following
    play); meanwhile the user changes tempo, play and sync on the message thread.
    Were those setters to take the model lock before reaching the playhead (which
    takes the callback lock), each thread would hold the lock the other waits for
    within a few iterations. */
TEST (TransportLockOrder, UserTransportChangesNeverDeadlockWithTheAudioBlock)
{
    EngineRig rig;

    constexpr int iterations = 4000;
    std::atomic<bool> audioDone { false };
    std::atomic<bool> userDone { false };

    // A deadlock would leave this test waiting for ever, in a setter or in a join, so a third
    // thread ends the process after 60 seconds unless both sides have finished.
    std::thread watchdog ([&]
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 60000;

        while (! (audioDone && userDone))
        {
            if (juce::Time::getMillisecondCounter() > deadline)
            {
                // The threads are stuck on each other's locks and cannot be joined.
                std::fprintf (stderr, "the audio block and the user's transport changes deadlocked\n");
                std::_Exit (1);
            }

            juce::Thread::sleep (5);
        }
    });

    std::thread audio ([&]
    {
        for (int i = 0; i < iterations; ++i)
        {
            const juce::ScopedLock block (rig.processor.getCallbackLock());
            rig.model.setPlay ((i % 2) == 0);
            // The tempos of the two threads differ, 100 and 110 here against 90 and 130 there, so
            // calls seldom meet an unchanged value, for which a setter returns without reaching
            // the locks.
            rig.model.setTempoBpm ((i % 3) == 0 ? 100.0 : 110.0, false);
            rig.model.setFreeOffset ((i % 5) * 0.1, false);
            rig.playhead.samplePosition += 64;
        }

        audioDone = true;
    });

    // This thread is the message thread: the editor's path.
    for (int i = 0; i < iterations; ++i)
    {
        rig.model.setTempoBpm ((i % 2) == 0 ? 90.0 : 130.0, false);
        rig.model.setPlay ((i % 3) == 0);
        rig.model.setSyncActive ((i % 4) < 2, false);
    }

    // Set before the joins: the watchdog ends only when it sees both flags, and it goes on
    // guarding the join of the audio thread in the meantime.
    userDone = true;
    audio.join();
    watchdog.join();

    lumenfold::test::drainMessageQueue();
    // Which thread set play last is a matter of chance, so only the agreement between model and
    // playhead can be checked.
    EXPECT_EQ (rig.model.getPlay(), rig.playhead.playing.load());
}
} // namespace
