/*
 * Checks what a freshly built model holds and what its setters do to observers and to the host.
 * Defaults are read through a table of getters. The setter tests call from the message thread or
 * from another one, look at the recorded listener calls and host events, and drain the message
 * queue where delivery is queued, so immediate and later delivery can be told apart. Further tests
 * destroy the engine with calls still queued, check which report the host ends up with, and pin
 * down the conversion between engine values and the 0 to 1 range of the host.
 */
#include <gtest/gtest.h>

#include "ModelTestHarness.h"
#include "TestHelpers.h"
#include "shared/ZRParametersIDs.h"

#include <functional>
#include <future>
#include <ostream>
#include <string>

using namespace lumenfold::test;
using HostParameter = ZRLumenfoldModel::HostParameter;

//==============================================================================
namespace
{
juce::StringArray strings (std::initializer_list<juce::String> items)
{
    juce::StringArray result;

    for (const auto& item : items)
        result.add (item);

    return result;
}

// One getter and the value it must give on a new model. Results pass through double, so flags read
// as 0 or 1, and 0.1f is compared as the float's own value, not as the double 0.1.
struct DefaultCase
{
    std::string field;
    std::function<double (const ZRLumenfoldModel&)> read;
    double expected;

    // GoogleTest finds this by argument-dependent lookup and prints the field name; without it a
    // failing case would be shown as raw bytes.
    friend void PrintTo (const DefaultCase& c, std::ostream* os) { *os << c.field; }
};

// The fixed rows come first, then six for every trigger bar. Names may hold spaces and brackets,
// since the suite below is instantiated without a name function and GoogleTest numbers the cases
// instead.
std::vector<DefaultCase> defaultCases()
{
    using M = const ZRLumenfoldModel&;
    std::vector<DefaultCase> cases{
        {"tempoBpm", [] (M m)
         { return m.getTempoBpm(); },
         120.0},
        {"noteCollection", [] (M m)
         { return m.getNoteCollection(); },
         4},
        {"freeOffset", [] (M m)
         { return m.getFreeOffset(); },
         0},
        {"play", [] (M m)
         { return m.getPlay(); },
         0},
        {"numOfArpSteps", [] (M m)
         { return m.getNumOfArpSteps(); },
         16},
        {"notesDurationInSeconds", [] (M m)
         { return m.getNotesDurationInSeconds(); },
         0.1f},
        {"keyboardModeActive", [] (M m)
         { return m.getKeyboardModeActive(); },
         0},
        {"retriggerActive", [] (M m)
         { return m.getRetriggerActive(); },
         1},
        {"minNote", [] (M m)
         { return m.getMinNote(); },
         60},
        {"maxNote", [] (M m)
         { return m.getMaxNote(); },
         97},
        {"linkRangeNotesActive", [] (M m)
         { return m.getLinkRangeNotesActive(); },
         1},
        {"randomVelocityActive", [] (M m)
         { return m.getRandomVelocityActive(); },
         1},
        {"minVelocity", [] (M m)
         { return m.getMinVelocity(); },
         50},
        {"maxVelocity", [] (M m)
         { return m.getMaxVelocity(); },
         100},
        {"quantizedOffsetIndex", [] (M m)
         { return m.getQuantizedOffsetIndex(); },
         15},
        {"loopLength", [] (M m)
         { return m.getLoopLength(); },
         6},
        {"syncActive", [] (M m)
         { return m.getSyncActive(); },
         1},
        {"probability", [] (M m)
         { return m.getProbability(); },
         100},
        {"speedOffset", [] (M m)
         { return m.getSpeedOffset(); },
         0},
        {"globalOffset", [] (M m)
         { return m.getGlobalOffset(); },
         0},
        {"linkPlayWithDAW", [] (M m)
         { return m.getLinkPlayWithDAW(); },
         0},
        {"invertDirection", [] (M m)
         { return m.getInvertDirection(); },
         0},
        {"useInputNotes", [] (M m)
         { return m.getUseInputNotes(); },
         0},
        {"evenOffset", [] (M m)
         { return m.getEvenOffset(); },
         0},
        {"octaveOptionSelected", [] (M m)
         { return m.getOctaveOptionSelected(); },
         2},
        {"quantizeActive", [] (M m)
         { return m.getQuantizeActive(); },
         0},
        {"gridSize", [] (M m)
         { return m.getGridSize(); },
         64},
        {"quantizeNoteDurationActive", [] (M m)
         { return m.getQuantizeNoteDurationActive(); },
         0},
        {"quantizedNoteDuration", [] (M m)
         { return m.getQuantizedNoteDuration(); },
         16.0},
        {"showNotes", [] (M m)
         { return m.getShowNotes(); },
         0},
        {"showLines", [] (M m)
         { return m.getShowLines(); },
         1},
        {"showOrbits", [] (M m)
         { return m.getShowOrbits(); },
         1},
        {"showScaleEditor", [] (M m)
         { return m.getShowScaleEditor(); },
         0},
        {"maintainControlVisibility", [] (M m)
         { return m.getMaintainControlVisibility(); },
         0},
        {"noteEditorSelectedType", [] (M m)
         { return m.getNoteEditorSelectedType(); },
         0},
        {"scale (selected place)", [] (M m)
         { return m.getScale(); },
         0},
        {"rootNote", [] (M m)
         { return m.getRootNote(); },
         0},
        {"scale list size", [] (M m)
         { return m.getMidiScales().scales.size(); },
         58},
        {"allNotesOffRequest", [] (M m)
         { return m.getAllNotesOffRequest(); },
         0},
        {"longLoop", [] (M m)
         { return m.getLongLoop(); },
         0},
        {"inputNote", [] (M m)
         { return m.getInputNote(); },
         -1},
        {"octave value -24", [] (M m)
         { return m.getOctaveValue (octaveMinus24); },
         -24},
        {"octave value -12", [] (M m)
         { return m.getOctaveValue (octaveMinus12); },
         -12},
        {"octave value 0", [] (M m)
         { return m.getOctaveValue (octaveZero); },
         0},
        {"octave value 12", [] (M m)
         { return m.getOctaveValue (octavePlus12); },
         12},
        {"octave value 24", [] (M m)
         { return m.getOctaveValue (octavePlus24); },
         24},
        {"notes on", [] (M m)
         { int n = 0; for (int i = 0; i < 128; ++i) n += m.isNoteOn (i); return n; },
         0},
        {"host parameter slots set", [] (M m)
         { int n = 0; for (int i = 0; i < ZRLumenfoldModel::numHostParameters; ++i) n += m.getHostParameter ((HostParameter) i) != nullptr; return n; },
         0},
        {"bar MIDI channels other than 1", [] (M m)
         { int n = 0; for (int b = 0; b < 8; ++b) n += m.getManager().getMidiChannelForTriggerBar (b) != 1; return n; },
         0},
    };

    // The readers capture bar by value: they are stored and run after this loop has ended, when a
    // reference would dangle.
    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
    {
        // Only the first bar starts out active and with its second voice on; the other bars have
        // both off.
        const auto on = bar == 0 ? 1.0 : 0.0;
        const auto name = [bar] (const char* what)
        { return std::string (what) + " bar " + std::to_string (bar); };

        cases.push_back ({name ("triggerBarActive"), [bar] (M m)
                          { return m.getTriggerBarActive (bar); },
                          on});
        cases.push_back ({name ("triggerBarOctaves"), [bar] (M m)
                          { return m.getTriggerBarOctave (bar); },
                          2});
        cases.push_back ({name ("triggerRandomBarActive"), [bar] (M m)
                          { return m.getTriggerRandomBarActive (bar); },
                          0});
        cases.push_back ({name ("secondVoiceForBarActive"), [bar] (M m)
                          { return m.getSecondVoiceForBarActive (bar); },
                          on});
        cases.push_back ({name ("secondVoiceForBarTranspose"), [bar] (M m)
                          { return m.getSecondVoiceForBarTranspose (bar); },
                          0});

        // Row off, on, on, on, off, read as the bits 0b01110.
        cases.push_back ({name ("octaveOptionsAvailableForTrigger"), [bar] (M m)
                          {
                              // Option o sets bit o, so the whole row is compared as one number:
                              // options 1, 2 and 3 give 2 + 4 + 8 = 14, which is 0b01110.
                              int bits = 0;
                              for (int o = 0; o < numOctaveOptions; ++o)
                                  bits |= (int) m.getOctaveOptionsAvailableForTrigger()[(size_t) bar][(size_t) o].load() << o;
                              return bits;
                          },
                          0b01110});
    }

    return cases;
}

class ModelDefaults : public ::testing::TestWithParam<DefaultCase>
{
};
} // namespace

TEST_P (ModelDefaults, NewModelHoldsTheDefault)
{
    ModelHarness harness;
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ (c.read (harness.model), c.expected) << c.field;
}

INSTANTIATE_TEST_SUITE_P (EveryField, ModelDefaults, ::testing::ValuesIn (defaultCases()));

TEST (ModelConstruction, ListsHoldTheirIdentifiersInOrder)
{
    ModelHarness harness;
    namespace ids = ZRParametersIDs;

    // StringArray equality needs the same length and order, so adding, dropping or moving an
    // identifier fails here. The bars in the random list start at triggerBar2.
    EXPECT_EQ (harness.model.getRandomList(),
               strings ({ids::numOfArpSteps, ids::quantizedOffsetIndex, ids::freeOffset, ids::evenOffset,
                         ids::noteCollection, ids::triggerBar2, ids::triggerBar3, ids::triggerBar4,
                         ids::triggerBar5, ids::triggerBar6, ids::triggerBar7, ids::triggerBar8}));
    EXPECT_EQ (harness.model.getKeepList(),
               strings ({ids::linkPlayWithDaw, ids::keyboardModeActive, ids::transportPlay,
                         ids::quantizeNoteDurationActive}));
}

TEST (ModelConstruction, BuildsEightyTwoStepsInPlaceWithNotesNotYetComputed)
{
    ModelHarness harness;

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        EXPECT_EQ (harness.model.getStep (i).index, i);
        EXPECT_EQ (harness.model.getStep (i).note.load(), 60);
    }

    // Compared by address: the model must work on the harness's own manager and playhead, not on
    // copies.
    EXPECT_EQ (&harness.model.getManager(), &harness.manager);
    EXPECT_EQ (&harness.model.getPlayhead(), &harness.playhead);
}

//==============================================================================
// The setter pattern, as one table: where the setter is called, whether the change
// came from the host and whether the program is a plug-in decide when observers
// hear of it and whether the host is told.
namespace
{
// Whether observers have heard of a change by the time the setter returns, or only once the
// message queue has run.
enum class When
{
    now,
    later
};

// onMessageThread, fromHost and mode set up one setter call; notified and reported say what must
// follow. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct SetterPatternCase
{
    const char* name;
    bool onMessageThread;
    bool fromHost;
    ZRManager::RunMode mode;
    When notified;
    bool reported;

    friend void PrintTo (const SetterPatternCase& c, std::ostream* os) { *os << c.name; }
};

class SetterPattern : public ::testing::TestWithParam<SetterPatternCase>
{
};

// Two independent rules make up the rows: notified is now exactly when the call is on the message
// thread, and reported is true exactly when the edit is not from the host and the mode is plugin.
// Calling from another thread delays the notification but does not decide whether the host is
// told.
const SetterPatternCase setterPatternCases[]{
    {"MessageThreadUserEditInPlugin", true, false, ZRManager::RunMode::plugin, When::now, true},
    {"MessageThreadHostChangeInPlugin", true, true, ZRManager::RunMode::plugin, When::now, false},
    {"MessageThreadUserEditInStandalone", true, false, ZRManager::RunMode::standalone, When::now, false},
    {"OtherThreadUserEditInPlugin", false, false, ZRManager::RunMode::plugin, When::later, true},
    {"OtherThreadHostChangeInPlugin", false, true, ZRManager::RunMode::plugin, When::later, false},
    {"OtherThreadUserEditInStandalone", false, false, ZRManager::RunMode::standalone, When::later, false},
};
} // namespace

TEST_P (SetterPattern, NotifiesAndReportsAsTheTableSays)
{
    const auto& c = GetParam();
    // Declared before the model, so the run mode holds from the model's construction to its
    // destruction.
    const ZRManager::ScopedRunModeOverride mode (c.mode);

    HostedModel hosted;
    RecordingModelListener listener;
    hosted.model.listeners.add (&listener);

    const auto set = [&]
    { hosted.model.setNoteCollectionSelected (10, c.fromHost); };

    if (c.onMessageThread)
        set();
    else
        runOnOtherThread (set);

    // What the observers have heard by the time the setter has returned.
    EXPECT_EQ (listener.calls.size(), c.notified == When::now ? 1 : 0);
    // The value itself is stored before the setter returns, on both paths; only the announcement
    // may wait for the queue.
    EXPECT_EQ (hosted.model.getNoteCollection(), 10);

    drainMessageQueue();

    EXPECT_EQ (listener.calls, juce::StringArray ("noteCollection 10"));
    EXPECT_TRUE (listener.allOnMessageThread);

    // 10 / 57, as the host receives it.
    const auto expectedReports = c.reported ? juce::StringArray ("0 " + juce::String (10.0f / 57.0f))
                                            : juce::StringArray();
    EXPECT_EQ (hosted.reportedValues(), expectedReports);

    // A report passes back through the parameter as a host change, which finds the
    // value already stored and does nothing more.
    EXPECT_EQ (hosted.hostChanges, c.reported ? juce::StringArray ("0 10") : juce::StringArray());
    EXPECT_EQ (hosted.model.getNoteCollection(), 10);
    // By now the report has come back through the parameter; a second listener call would mean
    // that the echo had been treated as a new change.
    EXPECT_EQ (listener.calls.size(), 1);

    hosted.model.listeners.remove (&listener);
}

INSTANTIATE_TEST_SUITE_P (CallingThreadHostFlagAndDeliverable, SetterPattern, ::testing::ValuesIn (setterPatternCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

// Each value passed below is the one a new model already holds, as listed in defaultCases: 4,
// octaveZero (index 2), on, 60 and 97. The setters must notice this before they lock, announce,
// report or ask for notes to be cut.
TEST (SetterPattern, UnchangedValueDoesNothingAtAllAndTakesNoLock)
{
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    HostedModel hosted;
    RecordingModelListener listener;
    hosted.model.listeners.add (&listener);

    // Another thread holds the model lock throughout: a setter that took it would
    // wait, and the call below would not finish.
    std::promise<void> locked, release;
    // The lock has to be held by a thread other than the caller's: juce::CriticalSection is
    // re-entrant, so a setter run by the holder could take it again unnoticed.
    std::thread holder ([&]
                        {
        const juce::ScopedLock sl (hosted.model.getLock());
        locked.set_value();
        release.get_future().wait(); });
    // Go on only once the lock is really held, or the setters might finish before it is taken and
    // prove nothing.
    locked.get_future().wait();

    auto call = std::async (std::launch::async, [&]
                            {
        hosted.model.setNoteCollectionSelected (4, false);
        hosted.model.setSelecteOctave (octaveZero, false);
        hosted.model.setLinkRangeNotesActive (true, false);
        hosted.model.setMinNote (60, false);
        hosted.model.setMaxNote (97, false); });

    // The result is only noted here. The lock is released and both threads are finished before it
    // is tested, so a setter that did wait for the lock makes the test fail instead of hang.
    const auto finished = call.wait_for (std::chrono::seconds (2)) == std::future_status::ready;
    release.set_value();
    holder.join();
    call.wait();

    EXPECT_TRUE (finished);
    drainMessageQueue();

    EXPECT_TRUE (listener.calls.isEmpty());
    EXPECT_TRUE (hosted.host.events.isEmpty());
    EXPECT_FALSE (hosted.model.getAllNotesOffRequest());

    hosted.model.listeners.remove (&listener);
}

TEST (SetterPattern, HostEchoOfAReportStoresNothingNew)
{
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    HostedModel hosted;
    RecordingModelListener listener;
    hosted.model.listeners.add (&listener);

    // Called on the message thread, so the gesture, its echo and the announcement have all
    // happened when the setter returns; the queue is not drained before they are checked.
    hosted.model.setLinkRangeNotesActive (false, false);

    // One complete gesture on the link parameter, whose value came back through the
    // set function once and changed nothing.
    EXPECT_EQ (hosted.host.events, juce::StringArray ({"begin 4", "value 4 0", "end 4"}));
    EXPECT_EQ (hosted.hostChanges, juce::StringArray ("4 0"));
    EXPECT_EQ (listener.calls, juce::StringArray ("linkRangeNotesActive 0"));

    hosted.model.listeners.remove (&listener);
}

// A queued announcement must not carry the value from the time it was posted; what observers hear
// is read when it runs. After 10 and then 11, every call heard must therefore say 11. How many
// calls there are is left open: one for both changes or one for each would pass.
TEST (SetterPattern, PostedObserversSeeTheValueAtTheTimeTheyRun)
{
    ModelHarness harness;
    RecordingModelListener listener;
    harness.model.listeners.add (&listener);

    runOnOtherThread ([&]
                      {
        harness.model.setNoteCollectionSelected (10, false);
        harness.model.setNoteCollectionSelected (11, false); });

    EXPECT_TRUE (listener.calls.isEmpty());
    drainMessageQueue();

    ASSERT_FALSE (listener.calls.isEmpty());

    for (const auto& call : listener.calls)
        EXPECT_EQ (call, "noteCollection 11");

    harness.model.listeners.remove (&listener);
}

TEST (SetterPattern, PostedCallsKeepTheOrderOfTheirChanges)
{
    ModelHarness harness;
    RecordingModelListener listener;
    harness.model.listeners.add (&listener);

    // Three different properties are changed, so each leaves its own entry and the order can be
    // read off. octavePlus12 appears as its index, 3.
    runOnOtherThread ([&]
                      {
        harness.model.setLinkRangeNotesActive (false, false);
        harness.model.setSelecteOctave (octavePlus12, false);
        harness.model.setNoteCollectionSelected (3, false); });

    drainMessageQueue();

    EXPECT_EQ (listener.calls, juce::StringArray ({"linkRangeNotesActive 0", "octaveOptionSelected 3", "noteCollection 3"}));
    harness.model.listeners.remove (&listener);
}

//==============================================================================
TEST (PostedCalls, DestroyingTheEngineDropsQueuedNotificationsAndHostReports)
{
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    HostedModel hosted;
    RecordingModelListener listener;
    hosted.model.listeners.add (&listener);

    runOnOtherThread ([&]
                      {
        hosted.model.setNoteCollectionSelected (20, false);
        hosted.model.setSelecteOctave (octavePlus24, false);
        hosted.model.setLinkRangeNotesActive (false, false); });

    // Everything is still queued when the model and its owner go; the parameters,
    // owned by the processor, live on.
    hosted.destroyEngine();
    // Running the queue now would reach a dead model if the pending calls had not been dropped
    // with it. The listener is not removed afterwards, because the list it was in has gone with
    // the model.
    drainMessageQueue();

    EXPECT_TRUE (listener.calls.isEmpty());
    EXPECT_TRUE (hosted.host.events.isEmpty());
    EXPECT_TRUE (hosted.hostChanges.isEmpty());
}

TEST (PostedCalls, ReportFromAnotherThreadReachesTheHostOnTheMessageThread)
{
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    HostedModel hosted;

    // This goes straight to the manager, past the model's setters, so the root note changes only
    // by the value passing through the host parameter: 5/11 maps back to note 5 in the range 0 to
    // 11.
    runOnOtherThread ([&]
                      { hosted.engine->manager.setExposedParameterValue (hosted.rootNote, 5.0f / 11.0f); });

    EXPECT_TRUE (hosted.host.events.isEmpty());
    drainMessageQueue();

    EXPECT_EQ (hosted.host.events, strings ({"begin 2", "value 2 " + juce::String (5.0f / 11.0f), "end 2"}));
    EXPECT_EQ (hosted.model.getRootNote(), 5);
}

TEST (PostedCalls, LatestQueuedReportOfAParameterWins)
{
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    HostedModel hosted;

    runOnOtherThread ([&]
                      {
        hosted.model.setSelecteOctave (octavePlus12, false);
        hosted.model.setSelecteOctave (octaveMinus24, false); });

    drainMessageQueue();

    // Only the last report is fixed: parameter 3 with 0, the normalised form of octaveMinus24,
    // index 0. Whether the first change is reported as well is left open; what counts is that host
    // and model end on the same option.
    ASSERT_FALSE (hosted.reportedValues().isEmpty());
    EXPECT_EQ (hosted.reportedValues().strings.getLast(), "3 0");
    EXPECT_EQ (hosted.model.getOctaveOptionSelected(), octaveMinus24);
}

//==============================================================================
TEST (HostReports, NumberOfStepsSurvivesTheRoundTripForEveryCount)
{
    // Every count from 1 to 82 must come back unchanged; a conversion that cut off instead of
    // rounding could lose a step to float error.
    for (int steps = 1; steps <= ZRLumenfoldModel::numSteps; ++steps)
        EXPECT_EQ (ZRLumenfoldModel::numOfArpStepsFromNormalised (ZRLumenfoldModel::numOfArpStepsToNormalised (steps)), steps);

    // (n - 1) / 81, so the host shows the number the engine holds.
    EXPECT_EQ (ZRLumenfoldModel::numOfArpStepsToNormalised (1), 0.0f);
    EXPECT_EQ (ZRLumenfoldModel::numOfArpStepsToNormalised (16), 15.0f / 81.0f);
    EXPECT_EQ (ZRLumenfoldModel::numOfArpStepsToNormalised (82), 1.0f);
    EXPECT_EQ (ZRLumenfoldModel::numOfArpStepsFromNormalised (0.0f), 1);
    // 0.5 lies between two counts: 0.5 times 81, plus 1, is 41.5, which rounds up to 42.
    EXPECT_EQ (ZRLumenfoldModel::numOfArpStepsFromNormalised (0.5f), 42);
    EXPECT_EQ (ZRLumenfoldModel::numOfArpStepsFromNormalised (1.0f), 82);
}

TEST (HostReports, NormalisedValuesStayWithinZeroToOne)
{
    struct Case
    {
        double value, start, end;
        float expected;
    };
    // The value is held to the range first and then scaled: 99 in 0 to 57 counts as 57 and gives
    // 1, and -3 in 0 to 11 counts as 0. In the last row start equals end, where (value - start) /
    // (end - start) would be 0 / 0; the expected answer there is 0.
    const Case cases[]{
        {10, 0, 57, 10.0f / 57.0f},
        {57, 0, 57, 1.0f},
        {99, 0, 57, 1.0f},
        {-3, 0, 11, 0.0f},
        {0.1, 0.1, 999, 0.0f},
        {1500, 0.1, 999, 1.0f},
        {5, 5, 5, 0.0f},
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (ZRLumenfoldModel::normalise (c.value, c.start, c.end), c.expected) << c.value;
}
