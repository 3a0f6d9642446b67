/*
 * Runs a table of step edits against a model in a headless engine and checks, after each, which
 * steps are selected, which are active and how often the selection was announced. Each case starts
 * from the same fixed state; the edit runs with a listener attached, the message queue is drained
 * and the state is read back as one string. A separate test writes to the octave table of the
 * trigger bars, with indices inside and outside it, and reads every bar back as bits.
 */
#include "support/HeadlessEngine.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace
{
using namespace lumenfold::test;
using StepSet = ZRLumenfoldModel::StepSet;

/** Counts the selection announcements the model delivers. */
struct SelectionCounter : ZRLumenfoldModel::Listener
{
    int announcements = 0;
    void stepsSelectedChanged() override { ++announcements; }
};

/** Which of the first steps are selected, then which are active, as "s:0110 a:1111". */
std::string switchesOf (const ZRLumenfoldModel& model, int count)
{
    std::string selected, active;

    for (int i = 0; i < count; ++i)
    {
        selected += model.getStep (i).selected.load() ? '1' : '0';
        active += model.getStep (i).active.load() ? '1' : '0';
    }

    return "s:" + selected + " a:" + active;
}

// The last two digits of each group in switches belong to steps 4 and 5, past the four sounding
// ones, so an edit that spills over to them, or wrongly spares them, shows up.
struct StepEditCase
{
    const char* name;
    // A StepSet string reads from the right: "110000" names steps 4 and 5, so that lasso clears
    // steps 0 to 3 and leaves step 5 as it was.
    std::function<void (ZRLumenfoldModel&)> edit;
    const char* switches; // of the first six steps, four of them sounding
    int announcements;
};

// Before each edit: four sounding steps, steps 1 and 5 selected, every step active.
const StepEditCase stepEditCases[] = {
    {"toggle selection on", [] (ZRLumenfoldModel& m)
     { m.toggleStepSelected (2); },
     "s:011001 a:111111", 1},
    {"toggle selection off", [] (ZRLumenfoldModel& m)
     { m.toggleStepSelected (1); },
     "s:000001 a:111111", 1},
    {"toggle selection beyond the steps", [] (ZRLumenfoldModel& m)
     { m.toggleStepSelected (82); },
     "s:010001 a:111111", 0},
    {"toggle selection below the steps", [] (ZRLumenfoldModel& m)
     { m.toggleStepSelected (-1); },
     "s:010001 a:111111", 0},
    {"lasso replaces the selection of the sounding steps only",
     [] (ZRLumenfoldModel& m)
     { m.selectSteps (StepSet ("1001"), false); },
     "s:100101 a:111111", 1},
    {"lasso with shift adds to it", [] (ZRLumenfoldModel& m)
     { m.selectSteps (StepSet ("1001"), true); },
     "s:110101 a:111111", 1},
    {"empty lasso unselects the sounding steps", [] (ZRLumenfoldModel& m)
     { m.selectSteps ({}, false); },
     "s:000001 a:111111", 1},
    {"lasso beyond the sounding steps changes nothing there",
     [] (ZRLumenfoldModel& m)
     { m.selectSteps (StepSet ("110000"), false); },
     "s:000001 a:111111", 1},
    {"mute a step", [] (ZRLumenfoldModel& m)
     { m.toggleStepActive (3); },
     "s:010001 a:111011", 0},
    {"mute beyond the steps", [] (ZRLumenfoldModel& m)
     { m.toggleStepActive (82); },
     "s:010001 a:111111", 0},
    {"deactivate the selected steps", [] (ZRLumenfoldModel& m)
     { m.setStepsSelectedAction (stepsDeactivate); },
     "s:010001 a:101110", 0},
    {"toggle the selected steps", [] (ZRLumenfoldModel& m)
     { m.setStepsSelectedAction (stepsToggle); },
     "s:010001 a:101110", 0},
};

class StepEdits : public ::testing::TestWithParam<StepEditCase>
{
};
} // namespace

TEST_P (StepEdits, ChangeOnlyTheirStepsAndAnnounceOnlyTheSelection)
{
    const auto& c = GetParam();
    HeadlessEngine engine;
    auto& model = engine.model;
    model.setNumOfSteps (4, false);

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        // Step 5 is selected although only four steps sound: a lasso must leave it alone, while
        // setStepsSelectedAction must still reach it, so deactivating gives a:101110.
        model.getStep (i).selected = (i == 1 || i == 5);
        model.getStep (i).active = true;
    }

    SelectionCounter counter;
    model.listeners.add (&counter);
    c.edit (model);
    // Deliver announcements that are still queued while the counter is attached; removing it first
    // would lose them.
    drainMessageQueue();
    model.listeners.remove (&counter);

    EXPECT_EQ (switchesOf (model, 6), c.switches);
    EXPECT_EQ (counter.announcements, c.announcements);
}

INSTANTIATE_TEST_SUITE_P (Model, StepEdits, ::testing::ValuesIn (stepEditCases),
                          [] (const auto& info)
                          {
                              auto name = std::string (info.param.name);
                              // GoogleTest accepts only letters, digits and underscores here, so
                              // "mute a step" becomes "mute_a_step". Two case names must not
                              // become equal this way.
                              for (auto& ch : name)
                                  if (!std::isalnum ((unsigned char) ch))
                                      ch = '_';
                              return name;
                          });

TEST (StepEdits, OctaveAvailabilityChangesOneBarAndOptionAndIgnoresOthers)
{
    HeadlessEngine engine;
    auto& table = engine.model.getOctaveOptionsAvailableForTrigger();

    const auto bits = [&] (int bar)
    {
        int result = 0;
        for (int o = 0; o < numOctaveOptions; ++o)
            result |= (int) table[(size_t) bar][(size_t) o].load() << o;
        return result;
    };

    engine.model.setOctaveOptionAvailableForTrigger (2, 0, true);
    engine.model.setOctaveOptionAvailableForTrigger (2, 3, false);
    engine.model.setOctaveOptionAvailableForTrigger (8, 0, true);
    engine.model.setOctaveOptionAvailableForTrigger (-1, 0, true);
    engine.model.setOctaveOptionAvailableForTrigger (0, numOctaveOptions, true);

    // Each row starts as 0b01110. For bar 2, option 0 on gives 0b01111 and option 3 off then gives
    // 0b00111. The calls with bar 8, bar -1 and option numOctaveOptions must leave the table
    // untouched.
    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
        EXPECT_EQ (bits (bar), bar == 2 ? 0b00111 : 0b01110) << "bar " << bar;
}
