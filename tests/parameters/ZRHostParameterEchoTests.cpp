/*
 * Checks who hears about a change, with the parameters registered on a probe host. A change set
 * through a parameter goes to the engine and is not echoed on that parameter, though its effects
 * on other parameters are reported. A change made through a model setter is reported as begin,
 * value, end: at once when made on the message thread, and later through the message queue when
 * made on another thread. Tests drain the queue where a late report could otherwise go unseen.
 */
#include "HostParametersFixture.h"

#include <thread>

#include "TestHelpers.h"

namespace
{
/** An engine change made other than by the host, and the value the host must see. */
struct EngineChange
{
    const char* what;
    int index;
    std::function<void (ZRLumenfoldModel&)> change;
    float reported;
};

// The changes run one after another on one model, each on a parameter of its own. The expected
// value is the engine value's place in its range: 17 steps in 1 to 82 is 16 / 81, and a speed
// offset of 0.5 in -1 to 1 is 0.75. Bars count from 0, so bar 4 is passed as 3 and has index 15 +
// 3 = 18. The setters get false as their last argument, as for a change the host did not make.
std::vector<EngineChange> engineChanges()
{
    return {
        {"step count", 0, [] (ZRLumenfoldModel& m)
         { m.setNumOfSteps (17, false); },
         16.0f / 81.0f},
        {"tempo", 5, [] (ZRLumenfoldModel& m)
         { m.setTempoBpm (140.0, false); },
         (140.0f - 0.1f) / (999.0f - 0.1f)},
        {"probability", 23, [] (ZRLumenfoldModel& m)
         { m.setProbability (40, false); },
         0.4f},
        {"loop length", 13, [] (ZRLumenfoldModel& m)
         { m.setLoopLength ((ZRLoopLength) 3, false); },
         3.0f / 11.0f},
        {"scale", 10, [] (ZRLumenfoldModel& m)
         { m.setScale (5, false); },
         5.0f / 57.0f},
        {"bar 4", 18, [] (ZRLumenfoldModel& m)
         { m.setTriggerBarActive (3, true, false); },
         1.0f},
        {"bar 3 random octave", 35, [] (ZRLumenfoldModel& m)
         { m.setToggleRandomOctaveModeActive (2, true, false); },
         1.0f},
        {"bar 6 octave", 30, [] (ZRLumenfoldModel& m)
         { m.setOctaveForTiggerBar (5, (ZROctaveOptions) 0, false); },
         0.0f},
        {"global octave", 48, [] (ZRLumenfoldModel& m)
         { m.setSelecteOctave ((ZROctaveOptions) 4, false); },
         1.0f},
        {"speed offset", 24, [] (ZRLumenfoldModel& m)
         { m.setSpeedOffset (0.5f, false); },
         0.75f},
        {"max velocity", 43, [] (ZRLumenfoldModel& m)
         { m.setMaxVelocity (127, false); },
         1.0f},
        {"free offset", 6, [] (ZRLumenfoldModel& m)
         { m.setFreeOffset (0.25, false); },
         0.25f},
    };
}

// Formats the value with juce::String as the probe does, so the lines compare as text: index 23
// and 0.4f give "begin 23", "value 23 0.4", "end 23".
juce::StringArray gestureOf (int index, float value)
{
    const auto i = juce::String (index);
    return {"begin " + i, "value " + i + " " + juce::String (value), "end " + i};
}
} // namespace

//==============================================================================
TEST_F (HostParametersFixture, HostChangeReachesTheEngineAndIsNeverReportedBack)
{
    // Ascending order matters for the final check: index 2 turns keyboard mode on before index 46
    // does, which would otherwise report it on index 2.
    for (int i = 0; i < ZRHostParameters::numParameters; ++i)
    {
        SCOPED_TRACE (i);
        auto& p = parameter (i);

        if (i == 5)
            model.setSyncActive (false, true); // the host cannot move the tempo while sync is on

        // The velocity limits move away from each other, so neither is held back.
        const float target = i == 42 ? 0.0f : (i == 43 ? 1.0f : (p.getValue() > 0.5f ? 0.0f : 1.0f));
        // The target is the end of the range further from the present value, with 0.5 going to 1,
        // so there is a real change that could be echoed.
        p.setValue (target);

        EXPECT_EQ (p.getValue(), target);
        EXPECT_TRUE (host.eventsFor (i).isEmpty()) << host.eventsFor (i).joinIntoString (", ");
    }

    // An echo could also have been posted for later; emptying the queue makes it show up in the
    // second look.
    lumenfold::test::drainMessageQueue();

    for (int i = 0; i < ZRHostParameters::numParameters; ++i)
        EXPECT_TRUE (host.eventsFor (i).isEmpty()) << i;
}

TEST_F (HostParametersFixture, EngineChangeOnTheMessageThreadReachesTheHostAsOneGestureBeforeTheSetterReturns)
{
    for (const auto& change : engineChanges())
    {
        SCOPED_TRACE (change.what);
        host.events.clear();

        change.change (model);

        // Compares the whole log and not just this index, so a report on another parameter fails
        // too. The queue has not been drained: the gesture has to be there when the setter
        // returns.
        EXPECT_EQ (host.events, gestureOf (change.index, change.reported));
        EXPECT_EQ (parameter (change.index).getValue(), change.reported);
    }
}

TEST_F (HostParametersFixture, EngineChangesFromAnotherThreadArriveLaterOnTheMessageThreadInOrder)
{
    std::thread midiController ([this]
                                {
        model.setProbability (30, false);
        model.setLoopLength ((ZRLoopLength) 3, false);
        model.setTriggerBarActive (6, true, false); });
    midiController.join();

    // The message thread has been waiting in join, so an entry now would mean that a setter had
    // called the host from its own thread.
    EXPECT_TRUE (host.events.isEmpty());

    // Three gestures of three lines make nine. The assertion ends the test if they do not arrive.
    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([this]
                                                       { return host.events.size() >= 9; }));

    // The order of the setter calls, 23, 13, 21, which sorting by index could not produce.
    juce::StringArray expected;
    expected.addArray (gestureOf (23, 0.3f));
    expected.addArray (gestureOf (13, 3.0f / 11.0f));
    expected.addArray (gestureOf (21, 1.0f));
    EXPECT_EQ (host.events, expected);

    // A report passes back through the parameter's set function, so the engine is checked again
    // after delivery.
    EXPECT_EQ (model.getProbability(), 30);
    EXPECT_EQ (model.getLoopLength(), 3);
    EXPECT_TRUE (model.getTriggerBarActive (6));
}

// By the time the first change is delivered the engine already holds 70, so the delivery must not
// leave 30 behind.
TEST_F (HostParametersFixture, TwoChangesOfOneValueFromAnotherThreadLeaveTheEngineAndTheHostOnTheLater)
{
    std::thread midiController ([this]
                                {
        model.setProbability (30, false);
        model.setProbability (70, false); });
    midiController.join();

    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([this]
                                                       { return host.events.contains ("end 23"); }));
    // The first "end 23" may belong to the earlier change; draining lets a second gesture finish.
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (model.getProbability(), 70);
    EXPECT_EQ (host.eventsFor (23).strings.getLast(), "end 23");
    // One gesture or two will do, as long as 0.7 was among the values sent and the last gesture
    // was closed.
    EXPECT_TRUE (host.eventsFor (23).contains ("value 23 0.7"));
    EXPECT_EQ (parameter (23).getValue(), 0.7f);
}

TEST_F (HostParametersFixture, StepCountOfSixteenIsReportedAsFifteenEightyFirstsAndShownAsSixteen)
{
    // 16 is the default, so the model is moved away first to make 16 a change.
    model.setNumOfSteps (20, false);
    host.events.clear();
    model.setNumOfSteps (16, false);

    EXPECT_EQ (host.events, gestureOf (0, 15.0f / 81.0f));
    EXPECT_EQ (parameter (0).getText (parameter (0).getValue(), 1024), "16");
}

TEST_F (HostParametersFixture, EngineTempoOf120ReadsAs120Bpm)
{
    // 120 is also the starting tempo, hence the detour by 130. The host value is (120 - 0.1) /
    // 998.9, about 0.12003, and its text must come out as a plain 120 despite float rounding.
    model.setTempoBpm (130.0, false);
    model.setTempoBpm (120.0, false);
    EXPECT_EQ (parameter (5).getText (parameter (5).getValue(), 1024), "120 bpm");
}

TEST_F (HostParametersFixture, UseInputNotesFromTheHostReportsKeyboardModeOnItsOwnParameter)
{
    parameter (46).setValue (1.0f);

    EXPECT_TRUE (model.getKeyboardModeActive());
    EXPECT_EQ (host.eventsFor (2), gestureOf (2, 1.0f));
    EXPECT_TRUE (host.eventsFor (46).isEmpty());

    // With both switches already on, a repeat has nothing to change, so keyboard mode stays silent
    // as well.
    host.events.clear();
    parameter (46).setValue (1.0f);
    EXPECT_TRUE (host.events.isEmpty());
}

TEST_F (HostParametersFixture, QuantizeFromTheHostReportsTheSnappedOffsetsButNotItself)
{
    // 0.3 has to lie off the quantizing grid, so that each of the three offsets moves when
    // quantize goes on.
    model.setFreeOffset (0.3, false);
    model.setGlobalOffset (0.3, false);
    model.setEvenOffset (0.3f, false);
    host.events.clear();

    parameter (49).setValue (1.0f);

    EXPECT_TRUE (model.getQuantizeActive());
    EXPECT_TRUE (host.eventsFor (49).isEmpty());

    for (const int offsetIndex : {6, 45, 47})
    {
        SCOPED_TRACE (offsetIndex);
        const auto events = host.eventsFor (offsetIndex);
        // Asserted rather than expected, since the next line reads the middle event.
        ASSERT_EQ (events.size(), 3);
        EXPECT_EQ (events[1], "value " + juce::String (offsetIndex) + " " + juce::String (parameter (offsetIndex).getValue()));
        EXPECT_NE (parameter (offsetIndex).getValue(), 0.3f);
    }
}

TEST_F (HostParametersFixture, SettingTheValueTheEngineHoldsChangesNothingAndSendsNothing)
{
    for (int i = 0; i < ZRHostParameters::numParameters; ++i)
    {
        auto& p = parameter (i);
        p.setValue (p.getValue());
    }

    // A host change is not echoed on its own parameter, so an event here would point to a side
    // effect on another parameter or to a late report.
    lumenfold::test::drainMessageQueue();
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
}

// Built without the fixture, which holds plug-in mode for the whole test.
TEST (HostParameters, StandaloneEngineChangesReportNothing)
{
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    ZRMidiRecorder recorder (manager);
    HostParameterProbe host;

    {
        // Registration happens in plug-in mode and this override ends with the block, so the
        // parameters are already bound when standalone mode takes over.
        const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
        ZRHostParameters::registerAll (host, manager.getModel(), recorder);
    }

    const ZRManager::ScopedRunModeOverride standalone (ZRManager::RunMode::standalone);
    manager.getModel().setProbability (20, false);
    recorder.setArmedRecording (true, false);
    lumenfold::test::drainMessageQueue();

    EXPECT_TRUE (host.events.isEmpty());
}
