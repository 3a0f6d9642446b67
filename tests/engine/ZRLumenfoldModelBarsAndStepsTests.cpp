/*
 * Drives the setters of ZRLumenfoldModel and compares what each gives off: the stored value, the
 * listener callbacks in rig.log, the values reported to host parameters and the request to cut all
 * notes. The last bool of a setter tells whether the change came from the host, and reports are
 * expected only for other changes in plugin run mode, so tests that look for them hold a run mode
 * override while their rigs exist. Cases that share a table get a fresh rig each, so they start
 * from the defaults and nothing carries over between them.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using lumenfold::test::EngineLog;
using lumenfold::test::EngineRig;
using HostParameter = ZRLumenfoldModel::HostParameter;
using Events = std::vector<std::string>;

namespace
{
// Relies on the parameters of one kind standing next to each other in HostParameter, in bar order,
// so that first plus 5 is the slot of bar index 5.
HostParameter barSlot (HostParameter first, int bar)
{
    return (HostParameter) ((int) first + bar);
}

//==============================================================================
TEST (TriggerBars, OctaveReportsAreQuartersAndChangesCutTheNotes)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (int option = 0; option < numOctaveOptions; ++option)
    {
        EngineRig rig (true);
        rig.model.setOctaveForTiggerBar (5, (ZROctaveOptions) option, false);

        // Option 2 is every bar's default: no change, no request, no report.
        const bool changed = option != octaveZero;
        EXPECT_EQ (rig.model.getTriggerBarOctave (5), (ZROctaveOptions) option);
        EXPECT_EQ (rig.model.getAllNotesOffRequest(), changed) << option;
        EXPECT_EQ (rig.log.count ("triggerBarOctavesChanged"), changed ? 1u : 0u) << option;

        const auto reported = rig.lastReport (barSlot (HostParameter::triggerBar1Octave, 5));
        // Besides checking that a report exists exactly when the option changed, this keeps the
        // dereference below from touching an empty optional.
        ASSERT_EQ (reported.has_value(), changed) << option;

        if (changed)
        {
            // The options spread evenly over 0 to 1: option 3 reports 3 / 4 = 0.75 and option 4
            // reports 1.0.
            EXPECT_FLOAT_EQ (*reported, (float) option / 4.0f);
        }
    }
}

TEST (TriggerBars, EachBarReportsToItsOwnParameters)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
    {
        EngineRig rig (true);
        // Bars do not all start in the same state: the first is on and the fourth is off. Flipping
        // the state found here makes every bar change, where a fixed value would be silent for
        // some.
        const auto wasOn = rig.model.getTriggerBarActive (bar);

        rig.model.setTriggerBarActive ((unsigned char) bar, ! wasOn, false);
        rig.model.setToggleRandomOctaveModeActive (bar, true, false);
        rig.model.setOctaveForTiggerBar (bar, octavePlus12, false);

        // One comparison pins the whole sequence: each setter calls its listeners first and then
        // reports to the slot of its own bar. The last value is 0.75 because octavePlus12 is
        // option 3 of 0 to 4.
        EXPECT_EQ (rig.log.events, (Events {
                                       "triggerBarActiveChanged", EngineLog::report (barSlot (HostParameter::triggerBar1, bar), wasOn ? 0.0f : 1.0f),
                                       "toggleRandomOctaveModeChanged", EngineLog::report (barSlot (HostParameter::triggerBar1ToggleRandomOctave, bar), 1.0f),
                                       "triggerBarOctavesChanged", EngineLog::report (barSlot (HostParameter::triggerBar1Octave, bar), 0.75f) }))
            << bar;

        for (int other = 0; other < ZRLumenfoldModel::numTriggerBars; ++other)
        {
            if (other != bar)
            {
                EXPECT_FALSE (rig.model.getTriggerRandomBarActive (other)) << bar << " touched " << other;
            }
        }
    }
}

TEST (TriggerBars, UnchangedValuesAndUnknownBarsDoNothing)
{
    struct Case
    {
        const char* what;
        std::function<void (ZRLumenfoldModel&)> call;
    };

    // Rows that say "on" or "off", or "again", count bars from 1, and the others give the raw
    // index. So "bar 9 on" and "octave of bar 8" both pass index 8, the first one past the end.
    const Case cases[] = {
        { "bar 1 on again", [] (ZRLumenfoldModel& m) { m.setTriggerBarActive (0, true, false); } },
        { "bar 4 off again", [] (ZRLumenfoldModel& m) { m.setTriggerBarActive (3, false, false); } },
        { "bar 9 on", [] (ZRLumenfoldModel& m) { m.setTriggerBarActive (8, true, false); } },
        { "bar 3 octave 0 again", [] (ZRLumenfoldModel& m) { m.setOctaveForTiggerBar (2, octaveZero, false); } },
        { "octave of bar -1", [] (ZRLumenfoldModel& m) { m.setOctaveForTiggerBar (-1, octavePlus24, false); } },
        { "octave of bar 8", [] (ZRLumenfoldModel& m) { m.setOctaveForTiggerBar (8, octavePlus24, false); } },
        { "random mode of bar 12", [] (ZRLumenfoldModel& m) { m.setToggleRandomOctaveModeActive (12, true, false); } },
        { "second voice of bar 1 on again", [] (ZRLumenfoldModel& m) { m.setSecondVoiceForBarActive (0, true, false); } },
        { "second voice of bar 8", [] (ZRLumenfoldModel& m) { m.setSecondVoiceForBarTransposeSemitones (8, 7, false); } },
    };

    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (const auto& c : cases)
    {
        EngineRig rig (true);
        c.call (rig.model);

        EXPECT_TRUE (rig.log.events.empty()) << c.what;
        EXPECT_FALSE (rig.model.getAllNotesOffRequest()) << c.what;
    }
}

TEST (TriggerBars, OctaveOptionFromADamagedStateStaysWithinTheTable)
{
    EngineRig rig;
    rig.model.setOctaveForTiggerBar (1, (ZROctaveOptions) 9, false);

    // An option past the end is limited to the highest one and not ignored; an ignored call would
    // have left the default, octaveZero.
    EXPECT_EQ (rig.model.getTriggerBarOctave (1), octavePlus24);
}

TEST (TriggerBars, SecondVoiceIsAnnouncedWithItsBarAndNothingElse)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    EngineRig rig (true);

    rig.model.setSecondVoiceForBarActive (6, true, false);
    rig.model.setSecondVoiceForBarTransposeSemitones (2, -5, false);

    EXPECT_EQ (rig.log.events, (Events { "secondVoiceForBarActiveChanged 6 1", "secondVoiceForBarTransposeChanged 2 -5" }));
    // The setters ran in plugin mode with changes that did not come from the host, where a report
    // would have shown up. The second voice has none to send.
    EXPECT_TRUE (rig.reports.empty());
    EXPECT_FALSE (rig.model.getAllNotesOffRequest());
}

//==============================================================================
struct VelocityCase
{
    const char* what;
    int minBefore, maxBefore;
    bool setMin;
    int argument;
    int expectedMin, expectedMax;
    bool announces;
};

TEST (Velocity, BoundsAreLimitedByEachOtherAndByTheMidiRange)
{
    // What decides whether a call announces is the argument as given, before it is limited. In the
    // fifth row 120 differs from the stored 100, so the setter announces although it ends up
    // storing 100 again; in the sixth the argument equals the stored bound and nothing is sent.
    const VelocityCase cases[] = {
        { "minimum 120 stops at the maximum", 50, 100, true, 120, 100, 100, true },
        { "minimum -3 stops at 0", 50, 100, true, -3, 0, 100, true },
        { "maximum 200 stops at 127", 50, 100, false, 200, 50, 127, true },
        { "maximum 10 stops at the minimum", 50, 100, false, 10, 50, 50, true },
        { "minimum 120 at both bounds 100 stores 100 again", 100, 100, true, 120, 100, 100, true },
        { "maximum unchanged", 50, 100, false, 100, 50, 100, false },
        { "both bounds may meet", 50, 100, true, 100, 100, 100, true },
    };

    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (const auto& c : cases)
    {
        EngineRig rig (true);
        // The minimum is limited by the maximum in force at that moment, so the wanted maximum has
        // to be in place before it.
        rig.model.setMaxVelocity (c.maxBefore, false);
        rig.model.setMinVelocity (c.minBefore, false);
        // Setting up the bounds may announce changes of its own, and these must not be counted
        // with the call under test.
        rig.log.clear();
        rig.reports.clear();

        if (c.setMin)
            rig.model.setMinVelocity (c.argument, false);
        else
            rig.model.setMaxVelocity (c.argument, false);

        EXPECT_EQ (rig.model.getMinVelocity(), c.expectedMin) << c.what;
        EXPECT_EQ (rig.model.getMaxVelocity(), c.expectedMax) << c.what;

        const auto stored = c.setMin ? c.expectedMin : c.expectedMax;
        const auto callback = std::string (c.setMin ? "minVelocityChanged " : "maxVelocityChanged ") + std::to_string (stored);
        const auto slot = c.setMin ? HostParameter::minVelocity : HostParameter::maxVelocity;
        // The report is the stored bound divided by 127, so a bound of 100 reports about 0.787.
        // Only the bound that was set is announced, never the one that limited it.
        const auto expected = c.announces ? Events { callback, EngineLog::report (slot, (float) stored / 127.0f) } : Events {};
        EXPECT_EQ (rig.log.events, expected) << c.what;
    }
}

//==============================================================================
TEST (Probability, ChangeDrawsEveryStepAnew)
{
    struct Case
    {
        int percent;
        int expectedPlaying; // of 82 steps; -1 when it is left to chance
        float reported;
    };

    // A percentage outside 0 to 100 is kept in the steps as given, while the draw and the report
    // act as if it were at the nearer limit: 150 is stored as 150, plays all 82 steps and reports
    // 1.0.
    const Case cases[] = { { 100, 82, 1.0f }, { 0, 0, 0.0f }, { 150, 82, 1.0f }, { -20, 0, 0.0f }, { 50, -1, 0.5f } };
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (const auto& c : cases)
    {
        EngineRig rig (true);

        // Start from the opposite of what the case expects, so every step must move.
        rig.model.setProbability (c.expectedPlaying == 0 ? 100 : 0, false);
        rig.model.setProbability (c.percent, false);

        int playing = 0;

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        {
            EXPECT_EQ (rig.model.getStep (i).probability.load(), c.percent) << c.percent << ", step " << i;
            playing += rig.model.getStep (i).willPlay.load() ? 1 : 0;
        }

        // At 50 percent, 82 steps give 41 on average with a standard deviation of about 4.5. The
        // bounds lie 31 away, almost seven deviations, so chance will practically never fail this.
        if (c.expectedPlaying >= 0)
            EXPECT_EQ (playing, c.expectedPlaying) << c.percent;
        else
            EXPECT_TRUE (playing > 10 && playing < 72) << c.percent << " gave " << playing;

        EXPECT_FLOAT_EQ (*rig.lastReport (HostParameter::probability), c.reported) << c.percent;
    }
}

TEST (Probability, UnchangedProbabilityDrawsNothing)
{
    EngineRig rig;
    // Switched off by hand as a marker: a new draw at 100 percent would switch it on again. The
    // default is already 100, so the call below changes nothing.
    rig.model.getStep (4).willPlay = false;

    rig.model.setProbability (100, false);

    EXPECT_FALSE (rig.model.getStep (4).willPlay.load());
    EXPECT_TRUE (rig.log.events.empty());
}

//==============================================================================
TEST (NoteLength, ValuesAndReportsStayWithinTheirRanges)
{
    // apply makes the change, reported is the 0 to 1 value last sent to slot, and read fetches
    // what the model keeps, to be compared with stored.
    struct Case
    {
        const char* what;
        std::function<void (ZRLumenfoldModel&)> apply;
        HostParameter slot;
        float reported;
        std::function<double (const ZRLumenfoldModel&)> read;
        double stored;
    };

    // Both readers return double so that the float seconds and the double divider fit one column.
    // The expected seconds are float values widened in the same way, since 0.1f and 0.1 are
    // different numbers.
    const auto seconds = [] (const ZRLumenfoldModel& m) { return (double) m.getNotesDurationInSeconds(); };
    const auto divider = [] (const ZRLumenfoldModel& m) { return m.getQuantizedNoteDuration(); };

    // Reports run linearly over the range. For seconds, (0.1 - 0.01) / (10 - 0.01) is 0.009009;
    // for the divider, (16 - 1) / (1024 - 1) is 0.014663. The divider row sets 4 first because 16
    // is the default, and setting it again would report nothing.
    const Case cases[] = {
        { "0.1 s", [] (ZRLumenfoldModel& m) { m.setNotesDurationInSeconds (2.0f, false); m.setNotesDurationInSeconds (0.1f, false); },
          HostParameter::notesDuration, 0.009009f, seconds, (double) 0.1f },
        { "10 s", [] (ZRLumenfoldModel& m) { m.setNotesDurationInSeconds (10.0f, false); }, HostParameter::notesDuration, 1.0f, seconds, 10.0 },
        // The float nearest 0.01 lies below the floor: the next one up is kept.
        { "0.01 s", [] (ZRLumenfoldModel& m) { m.setNotesDurationInSeconds (0.01f, false); }, HostParameter::notesDuration, 0.0f, seconds, (double) std::nextafter (0.01f, 1.0f) },
        { "a day", [] (ZRLumenfoldModel& m) { m.setNotesDurationInSeconds (86400.0f, false); }, HostParameter::notesDuration, 1.0f, seconds, 10.0 },
        { "divider 16", [] (ZRLumenfoldModel& m) { m.setQuantizedNoteDuration (4.0, false); m.setQuantizedNoteDuration (16.0, false); },
          HostParameter::quantizedNotesDuration, 0.014663f, divider, 16.0 },
        { "divider 0", [] (ZRLumenfoldModel& m) { m.setQuantizedNoteDuration (0.0, false); }, HostParameter::quantizedNotesDuration, 0.0f, divider, 1.0 },
        { "divider 2.5 kept unrounded", [] (ZRLumenfoldModel& m) { m.setQuantizedNoteDuration (2.5, false); },
          HostParameter::quantizedNotesDuration, 1.5f / 1023.0f, divider, 2.5 },
    };

    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (const auto& c : cases)
    {
        EngineRig rig (true);
        c.apply (rig.model);

        EXPECT_DOUBLE_EQ (c.read (rig.model), c.stored) << c.what;
        ASSERT_TRUE (rig.lastReport (c.slot).has_value()) << c.what;
        // The tolerance covers the expected values written out to six decimals.
        EXPECT_NEAR (*rig.lastReport (c.slot), c.reported, 1.0e-6f) << c.what;
    }
}

TEST (NoteLength, OnlyTheQuantizedLengthCutsTheNotes)
{
    struct Case
    {
        const char* what;
        std::function<void (ZRLumenfoldModel&)> apply;
        bool cuts;
    };

    // NaN compares unequal to everything, itself included, so a test for a changed value would let
    // it through. The setters have to turn it away on its own account.
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    const Case cases[] = {
        { "quantized length unchanged", [] (ZRLumenfoldModel& m) { m.setQuantizedNoteDuration (16.0, false); }, false },
        { "quantized length changed while its switch is off", [] (ZRLumenfoldModel& m) { m.setQuantizedNoteDuration (8.0, false); }, true },
        { "quantized length not a number", [nan] (ZRLumenfoldModel& m) { m.setQuantizedNoteDuration (nan, false); }, false },
        { "length in seconds", [] (ZRLumenfoldModel& m) { m.setNotesDurationInSeconds (1.0f, false); }, false },
        { "length in seconds not a number", [nan] (ZRLumenfoldModel& m) { m.setNotesDurationInSeconds ((float) nan, false); }, false },
        { "quantize switch", [] (ZRLumenfoldModel& m) { m.setQuantizeNoteDurationActive (true, false); }, false },
        { "random velocity switch", [] (ZRLumenfoldModel& m) { m.setRandomVelocityActive (false, false); }, false },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        c.apply (rig.model);
        EXPECT_EQ (rig.model.getAllNotesOffRequest(), c.cuts) << c.what;
    }

    // The missing request to cut notes does not show whether the NaN was stored, so the value
    // itself is checked on a fresh rig.
    EngineRig rig;
    rig.model.setQuantizedNoteDuration (nan, false);
    EXPECT_EQ (rig.model.getQuantizedNoteDuration(), 16.0);
}

TEST (NoteLength, NoSetterTouchesAHostParameterFromTheHostOrInTheStandaloneApplication)
{
    for (const auto mode : { ZRManager::RunMode::plugin, ZRManager::RunMode::standalone })
    {
        const ZRManager::ScopedRunModeOverride runMode (mode);
        // Plugin mode is paired with changes from the host and standalone mode with local ones, so
        // each pass has exactly one reason to stay silent and neither can hide behind the other.
        const bool fromHost = mode == ZRManager::RunMode::plugin;
        EngineRig rig (true);

        rig.model.setProbability (40, fromHost);
        rig.model.setMinVelocity (20, fromHost);
        rig.model.setMaxVelocity (90, fromHost);
        rig.model.setRandomVelocityActive (false, fromHost);
        rig.model.setNotesDurationInSeconds (0.5f, fromHost);
        rig.model.setQuantizeNoteDurationActive (true, fromHost);
        rig.model.setQuantizedNoteDuration (32.0, fromHost);
        rig.model.setTriggerBarActive (2, true, fromHost);
        rig.model.setOctaveForTiggerBar (2, octaveMinus12, fromHost);
        rig.model.setToggleRandomOctaveModeActive (2, true, fromHost);

        EXPECT_TRUE (rig.reports.empty());
        // Ten setters, ten callbacks. This shows that each value really differed from its default,
        // so the empty reports do not come from calls that did nothing. A setter added above needs
        // a value that differs too, and a higher count here.
        EXPECT_EQ (rig.log.events.size(), 10u);
    }
}

//==============================================================================
TEST (ViewFlags, EachSetterAnnouncesItsOwnValueOnce)
{
    // set wraps the setter under test, and callback is the name expected in the log, without the
    // value that follows it.
    struct Case
    {
        std::function<void (ZRLumenfoldModel&, bool)> set;
        bool defaultValue;
        std::string callback;
    };

    const Case cases[] = {
        { [] (ZRLumenfoldModel& m, bool v) { m.setShowNotes (v); }, false, "showNotesChanged" },
        { [] (ZRLumenfoldModel& m, bool v) { m.setShowLines (v); }, true, "showLinesChanged" },
        { [] (ZRLumenfoldModel& m, bool v) { m.setShowOrbits (v); }, true, "showOrbitsChanged" },
        { [] (ZRLumenfoldModel& m, bool v) { m.setShowScaleEditor (v); }, false, "showScaleEditorChanged" },
        { [] (ZRLumenfoldModel& m, bool v) { m.setMaintainControlVisibility (v); }, false, "maintainControlVisibilityChanged" },
    };

    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (const auto& c : cases)
    {
        EngineRig rig (true);
        // The default comes first and must be silent. The opposite value follows twice, and only
        // the first of those may announce, which leaves a single event.
        c.set (rig.model, c.defaultValue);
        c.set (rig.model, ! c.defaultValue);
        c.set (rig.model, ! c.defaultValue);

        // The logged value is the new one as 0 or 1: showLines starts as true, so its event is
        // "showLinesChanged 0".
        EXPECT_EQ (rig.log.events, (Events { c.callback + " " + std::to_string ((int) ! c.defaultValue) })) << c.callback;
        EXPECT_TRUE (rig.reports.empty()) << c.callback;
    }
}

TEST (ViewFlags, NoteEditorTypeIsAnnouncedOnEveryCall)
{
    EngineRig rig;
    // The empty braces give the enumerator with value 0. Passing it twice has to log two events,
    // where the flags above stay silent on a repeat.
    rig.model.setNoteEditorSelectedType (ZRNoteEditorType {});
    rig.model.setNoteEditorSelectedType (ZRNoteEditorType {});

    EXPECT_EQ (rig.log.events, (Events { "noteEditorSelectedTypeChanged 0", "noteEditorSelectedTypeChanged 0" }));
}

TEST (ViewFlags, ForcingTheStepsToTheCentreOnlyAnnouncesIt)
{
    EngineRig rig;
    rig.model.forceStepsPostionUIToCenter();

    EXPECT_EQ (rig.log.events, (Events { "forceStepsPostionUIToCenterChanged" }));
}

//==============================================================================
/** Which steps are active and selected, as two strings of 82 characters. */
struct StepFlags
{
    std::string active, selected;

    // Character i belongs to step i, so the place where two strings differ in a failure message
    // names the step.
    static StepFlags of (const ZRLumenfoldModel& model)
    {
        StepFlags flags;

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        {
            flags.active += model.getStep (i).active.load() ? 'A' : '-';
            flags.selected += model.getStep (i).selected.load() ? 'S' : '-';
        }

        return flags;
    }

    // Pads start with rest up to one character for each step, so pattern ("--S", '-') means that
    // step 2 alone is selected. start must not be longer than numSteps, because the unsigned
    // subtraction would wrap round to a huge length.
    static std::string pattern (const std::string& start, char rest)
    {
        return start + std::string ((size_t) ZRLumenfoldModel::numSteps - start.size(), rest);
    }
};

TEST (StepSelection, SelectingOneStepUnselectsTheOthers)
{
    struct Case
    {
        int index;
        std::string selected;
    };

    // 82 is one past the last step and -1 lies before the first. Neither selects a step, but both
    // still clear the old selection and announce it.
    const Case cases[] = {
        { 2, StepFlags::pattern ("--S", '-') },
        { 0, StepFlags::pattern ("S", '-') },
        { 82, StepFlags::pattern ("", '-') },
        { -1, StepFlags::pattern ("", '-') },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        // Two steps are selected beforehand, the last one among them, to show that clearing
        // reaches the end of the range.
        rig.model.getStep (5).selected = true;
        rig.model.getStep (81).selected = true;

        rig.model.setSelectedAStep (c.index);

        EXPECT_EQ (StepFlags::of (rig.model).selected, c.selected) << c.index;
        EXPECT_EQ (rig.log.events, (Events { "stepsSelectedChanged" })) << c.index;
    }
}

TEST (StepSelection, BulkActionsChangeTheSelectedStepsOrTheSelection)
{
    struct Case
    {
        const char* what;
        // Held as an int so that the table can also carry 6, which must do nothing; it is cast to
        // the enumeration at the call.
        int action;
        std::string activeBefore, selectedBefore;
        std::string activeAfter, selectedAfter;
        bool announces;
    };

    // Steps 0..3 start as: active, active, inactive, inactive; steps 1 and 2 selected.
    const auto A = [] (const std::string& s) { return StepFlags::pattern (s, 'A'); };
    // The two helpers fill up differently, A with active steps and S with unselected ones. That
    // makes A ("") all active and S ("") nothing selected.
    const auto S = [] (const std::string& s) { return StepFlags::pattern (s, '-'); };

    // Activate, deactivate and toggle touch the selected steps 1 and 2 only, so toggle turns
    // "AA--" into "A-A-". The select action goes by the state it finds: with some steps selected
    // it clears them all, with none it selects them all. Reset makes every step active and clears
    // the selection. Only the actions that change the selection announce anything.
    const Case cases[] = {
        { "activate", stepsActivate, A ("AA--"), S ("-SS-"), A ("AAA-"), S ("-SS-"), false },
        { "deactivate", stepsDeactivate, A ("AA--"), S ("-SS-"), A ("A---"), S ("-SS-"), false },
        { "toggle", stepsToggle, A ("AA--"), S ("-SS-"), A ("A-A-"), S ("-SS-"), false },
        { "unselect all while some are selected", stepsSelectOrUnselectAll, A ("AA--"), S ("-SS-"), A ("AA--"), S (""), true },
        { "select all while none is selected", stepsSelectOrUnselectAll, A ("AA--"), S (""), A ("AA--"), StepFlags::pattern ("", 'S'), true },
        { "reset", stepsReset, A ("AA--"), S ("-SS-"), A (""), S (""), true },
        { "unknown action", 6, A ("AA--"), S ("-SS-"), A ("AA--"), S ("-SS-"), false },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        {
            // Written straight to the step and not through a setter, so the log is still empty
            // when the action runs.
            rig.model.getStep (i).active = c.activeBefore[(size_t) i] == 'A';
            rig.model.getStep (i).selected = c.selectedBefore[(size_t) i] == 'S';
        }

        rig.model.setStepsSelectedAction ((ZRStepActiveAction) c.action);

        const auto after = StepFlags::of (rig.model);
        EXPECT_EQ (after.active, c.activeAfter) << c.what;
        EXPECT_EQ (after.selected, c.selectedAfter) << c.what;
        EXPECT_EQ (rig.log.events, c.announces ? Events { "stepsSelectedChanged" } : Events {}) << c.what;
    }
}

TEST (StepSelection, RandomActionDrawsForTheSelectedStepsOnly)
{
    EngineRig rig;

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        rig.model.getStep (i).selected = i >= 40;

    // Over several calls, each selected step is both switched on and off at least
    // once, while the unselected ones never move.
    std::vector<int> onCount ((size_t) ZRLumenfoldModel::numSteps, 0);
    // With an even draw, a given step would come out the same way 64 times running with a chance
    // of 2 in 2^64, so the strict bounds below do not fail by bad luck.
    constexpr int calls = 64;

    for (int call = 0; call < calls; ++call)
    {
        rig.model.setStepsSelectedAction (stepsRandom);

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
            onCount[(size_t) i] += rig.model.getStep (i).active.load() ? 1 : 0;
    }

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        // Steps 0 to 39 are active from the start and not selected, so they have to be counted as
        // on in all 64 calls. The selected ones must have been seen both on and off.
        if (i < 40)
            EXPECT_EQ (onCount[(size_t) i], calls) << i;
        else
            EXPECT_TRUE (onCount[(size_t) i] > 0 && onCount[(size_t) i] < calls) << i;

        // The draw changes which steps are active and leaves the selection as it was, which is
        // also why no event is expected at the end.
        EXPECT_EQ (rig.model.getStep (i).selected.load(), i >= 40) << i;
    }

    EXPECT_TRUE (rig.log.events.empty());
}
} // namespace
