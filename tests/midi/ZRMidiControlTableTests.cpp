/*
 * Checks how the control table turns a controller's value into a setting, with blocks sent through
 * the mapping handler on the test's own thread. One test pins the number and order of the rows,
 * since that order decides how several controls on one controller are driven. Two lists of cases
 * then feed parameterised tests, one for values scaled to a control's range and one for switches
 * that flip at 127. The remaining tests take rows that depend on a mode, on another control or on
 * the selected steps. Settings are read back straight after the send, and cases that read the
 * sampler need a rig in standalone mode, because the plug-in rig has none.
 */
#include "midi/MidiDispatchRig.h"

#include "TestHelpers.h"
#include "core/CoreTestHelpers.h"
#include "midi/ZRMidiManager.h"
#include "midi/ZRMidiRecorder.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

using namespace lumenfold::test;
namespace ids = ZRParametersIDs;

namespace
{
// Shared by the tests that need a single controller; those that bind several use numbers of their
// own.
constexpr int cc = 20;

//==============================================================================
TEST (MidiControlTable, HoldsOneRowForEachOfTheHundredAndTenIdentifiersInItsOrder)
{
    MidiDispatchRig rig;
    const auto& rows = rig.mappings().getControlTable().getRows();
    ASSERT_EQ ((int) rows.size(), ZRMidiControlTable::numRows);

    // A repeated identifier would leave the set smaller than the number of rows.
    std::set<juce::String> distinct;

    for (const auto& row : rows)
        distinct.insert (*row.identifier);

    EXPECT_EQ ((int) distinct.size(), ZRMidiControlTable::numRows);

    // Landmarks of the order in which one controller drives several controls.
    const struct
    {
        // The position in the table. The landmarks fix the ends of several runs, such as
        // triggerBar1 to triggerBar8 at 48 to 55, so a row inserted or moved ahead of one shifts
        // it and fails here.
        int row;
        juce::String identifier;
        // The zero-based place within a numbered family, so triggerBar8 and pattern8 have 7. The
        // landmarks for controls that stand alone have 0.
        int index;
    } landmarks[] = {
        {0, ids::numOfArpSteps, 0},
        {21, ids::tempoBpm, 0},
        {37, ids::randomPresetLoaded, 0},
        {47, ids::octave, 0},
        {48, ids::triggerBar1, 0},
        {55, ids::triggerBar8, 7},
        {56, ids::triggerBar1MidiChannel, 0},
        {64, ids::triggerBar1ToggleRandomOctave, 0},
        {79, ids::triggerBar8Octave, 7},
        {81, ids::gridSize, 0},
        {88, ids::pattern1, 0},
        {95, ids::pattern8, 7},
        {96, ids::samplerAttack, 0},
        {109, ids::clearSampleFile, 0},
    };

    for (const auto& l : landmarks)
    {
        EXPECT_EQ (*rows[(size_t) l.row].identifier, l.identifier) << l.row;
        EXPECT_EQ (rows[(size_t) l.row].index, l.index) << l.row;
    }

    // No row for the balance, nor for the commands beyond these.
    EXPECT_EQ (distinct.count (ids::samplerPan), 0u);
    EXPECT_EQ (distinct.count (ids::incrementTempo), 0u);
}

//==============================================================================
struct RowMath
{
    const char* name;
    juce::String identifier;
    int value;
    // Held as a double so that whole numbers and floats share one comparison. Where the control
    // stores a float, the expected value has to be worked out in float too, as in "speed 64", or
    // the rounding would differ.
    double expected;
    std::function<double (MidiDispatchRig&)> read;
    // Last and with a default, so plug-in cases can leave it out. A case whose reader uses the
    // sampler must name the standalone mode, or the reader would go through a null pointer.
    ZRManager::RunMode mode = ZRManager::RunMode::plugin;
};

// GoogleTest prints the parameter with this when a case fails, which gives the case's name in
// place of raw bytes.
std::ostream& operator<< (std::ostream& os, const RowMath& r) { return os << r.name; }

double steps (MidiDispatchRig& r) { return r.model().getNumOfArpSteps(); }
double octave (MidiDispatchRig& r) { return (int) r.model().getOctaveOptionSelected(); }
// The bar index counts from 0: bar 3 is read with 2 here, and bar 5 with 4 below.
double barThreeChannel (MidiDispatchRig& r) { return r.manager().getMidiManager().getMidiChannelForTiggerBar (2); }
double barFiveOctave (MidiDispatchRig& r) { return (int) r.model().getTriggerBarOctave (4); }
double tempo (MidiDispatchRig& r) { return r.model().getTempoBpm(); }
double speed (MidiDispatchRig& r) { return r.model().getSpeedOffset(); }
// Dereferences the sampler, so it can serve standalone cases only.
double transpose (MidiDispatchRig& r) { return r.manager().getSampler()->transpose.load(); }

// Defined ahead of the two case lists, which copy it while they are being initialised.
const auto inTheApp = ZRManager::RunMode::standalone;

// The whole-number cases fit a linear scale whose fraction is dropped. Steps run from 2 to 82: 64
// / 127 * 80 + 2 is 42.3 and gives 42. Channels run from 1 to 16, so 126 gives 15.9 and stays at
// 15, and the top is reached at 127 alone. For the transposition the fraction goes after the shift
// and towards zero: 1 / 127 * 48 - 24 is -23.6 and gives -23, where rounding down would give -24.
// Tempo and speed keep their fractions.
const RowMath rowMath[] = {
    {"arp 0", ids::numOfArpSteps, 0, 2, steps},
    {"arp 1", ids::numOfArpSteps, 1, 2, steps},
    {"arp 64", ids::numOfArpSteps, 64, 42, steps},
    {"arp 127", ids::numOfArpSteps, 127, 82, steps},
    {"channel 0", ids::triggerBar3MidiChannel, 0, 1, barThreeChannel},
    {"channel 64", ids::triggerBar3MidiChannel, 64, 8, barThreeChannel},
    {"channel 126", ids::triggerBar3MidiChannel, 126, 15, barThreeChannel},
    {"channel 127", ids::triggerBar3MidiChannel, 127, 16, barThreeChannel},
    {"octave 0", ids::octave, 0, 0, octave},
    {"octave 126", ids::octave, 126, 3, octave},
    {"octave 127", ids::octave, 127, 4, octave},
    {"bar octave 126", ids::triggerBar5Octave, 126, 3, barFiveOctave},
    {"bar octave 127", ids::triggerBar5Octave, 127, 4, barFiveOctave},
    {"transpose 0", ids::samplerTranspose, 0, -24, transpose, inTheApp},
    {"transpose 1", ids::samplerTranspose, 1, -23, transpose, inTheApp},
    {"transpose 126", ids::samplerTranspose, 126, 23, transpose, inTheApp},
    {"transpose 127", ids::samplerTranspose, 127, 24, transpose, inTheApp},
    {"tempo 0", ids::tempoBpm, 0, 1.0, tempo},
    {"tempo 64", ids::tempoBpm, 64, 64.0 / 127.0 * 998.0 + 1.0, tempo},
    {"tempo 127", ids::tempoBpm, 127, 999.0, tempo},
    {"speed 0", ids::speedOffset, 0, -1.0, speed},
    {"speed 64", ids::speedOffset, 64, (float) (64.0 / 127.0) * 2.0f - 1.0f, speed},
    {"speed 127", ids::speedOffset, 127, 1.0, speed},
    {"loop 127", ids::loopLength, 127, 11, [] (MidiDispatchRig& r)
     { return (double) r.model().getLoopLength(); }},
    {"loop 64", ids::loopLength, 64, 5, [] (MidiDispatchRig& r)
     { return (double) r.model().getLoopLength(); }},
    {"probability 64", ids::probability, 64, 50, [] (MidiDispatchRig& r)
     { return (double) r.model().getProbability(); }},
    {"probability 127", ids::probability, 127, 100, [] (MidiDispatchRig& r)
     { return (double) r.model().getProbability(); }},
    {"quantized offset 127", ids::quantizedOffsetIndex, 127, 23, [] (MidiDispatchRig& r)
     { return (double) r.model().getQuantizedOffsetIndex(); }},
    {"note collection 127", ids::noteCollection, 127, 57, [] (MidiDispatchRig& r)
     { return (double) r.model().getNoteCollection(); }},
    {"scale 127", ids::scale, 127, 57, [] (MidiDispatchRig& r)
     { return (double) r.model().getScale(); }},
    {"root note 127", ids::rootNote, 127, 11, [] (MidiDispatchRig& r)
     { return (double) r.model().getRootNote(); }},
    {"root note 64", ids::rootNote, 64, 5, [] (MidiDispatchRig& r)
     { return (double) r.model().getRootNote(); }},
    {"min velocity 33", ids::minVelocity, 33, 33, [] (MidiDispatchRig& r)
     { return (double) r.model().getMinVelocity(); }},
    {"max velocity 120", ids::maxVelocity, 120, 120, [] (MidiDispatchRig& r)
     { return (double) r.model().getMaxVelocity(); }},
    {"note length 127", ids::notesDutarion, 127, 10.0f, [] (MidiDispatchRig& r)
     { return (double) r.model().getNotesDurationInSeconds(); }},
    // The float just above 0.01, as the one nearest lies below the floor.
    {"note length 0", ids::notesDutarion, 0, std::nextafter (0.01f, 1.0f), [] (MidiDispatchRig& r)
     { return (double) r.model().getNotesDurationInSeconds(); }},
    {"attack 127", ids::samplerAttack, 127, 1.0f, [] (MidiDispatchRig& r)
     { return (double) r.manager().getSampler()->attack.load(); },
     inTheApp},
    {"decay 127", ids::samplerDecay, 127, 3.0f, [] (MidiDispatchRig& r)
     { return (double) r.manager().getSampler()->decay.load(); },
     inTheApp},
    {"release 127", ids::samplerRelease, 127, 6.0f, [] (MidiDispatchRig& r)
     { return (double) r.manager().getSampler()->release.load(); },
     inTheApp},
    {"volume 0", ids::samplerVolume, 0, -100.0f, [] (MidiDispatchRig& r)
     { return (double) r.manager().getSampler()->volume.load(); },
     inTheApp},
    {"volume 127", ids::samplerVolume, 127, 6.0f, [] (MidiDispatchRig& r)
     { return (double) r.manager().getSampler()->volume.load(); },
     inTheApp},
};

class ControllerRowMath : public ::testing::TestWithParam<RowMath>
{
};

TEST_P (ControllerRowMath, SetsTheControlFromTheValue)
{
    const auto& c = GetParam();
    // The mode has to be given at construction, as it decides whether the manager builds a
    // sampler.
    MidiDispatchRig rig (c.mode);
    rig.bind (c.identifier, cc);
    rig.send (cc, c.value);
    // The tolerance is a few steps of a double, far finer than a float's, so a float result that
    // is one float step off still fails.
    EXPECT_DOUBLE_EQ (c.read (rig), c.expected);
}

// Test names may hold only letters, digits and underscores and must differ from one another. The
// case names contain spaces, so they go through caseName, and a new case needs a name that stays
// distinct.
INSTANTIATE_TEST_SUITE_P (MidiControlTable, ControllerRowMath, ::testing::ValuesIn (rowMath),
                          [] (const auto& info)
                          { return caseName (info.param.name); });

//==============================================================================
TEST (MidiControlTable, GridSizeIsTheValuePlusOneForEveryValue)
{
    MidiDispatchRig rig;
    rig.bind (ids::gridSize, cc);

    // The full range is walked because a scaled formula could agree at both ends, 0 giving 1 and
    // 127 giving 128, and still be wrong between them.
    for (int value = 0; value < 128; ++value)
    {
        rig.send (cc, value);
        EXPECT_EQ (rig.model().getGridSize(), value + 1) << value;
    }
}

TEST (MidiControlTable, QuantizedNoteLengthActsOnlyWhileQuantizingAndThePlainLengthOnlyWhileNot)
{
    MidiDispatchRig rig;
    // Both lengths sit on the same controller, so each message reaches two rows and the quantize
    // switch decides which of them acts.
    rig.bind (ids::notesDutarion, cc);
    rig.bind (ids::quantizedNotesDuration, cc);
    const auto seconds = rig.model().getNotesDurationInSeconds();

    rig.model().setQuantizeNoteDurationActive (true, false);
    rig.send (cc, 127);
    EXPECT_EQ (rig.model().getQuantizedNoteDuration(), 1024.0);
    // The plain length must still be what it was before the first message.
    EXPECT_EQ (rig.model().getNotesDurationInSeconds(), seconds);

    // The roles are now swapped: the 0 moves the plain length to its floor, and the quantized one
    // keeps the 1024 it got from the 127.
    rig.model().setQuantizeNoteDurationActive (false, false);
    rig.send (cc, 0);
    EXPECT_EQ (rig.model().getQuantizedNoteDuration(), 1024.0);
    // The float just above 0.01, as the one nearest lies below the floor.
    EXPECT_EQ (rig.model().getNotesDurationInSeconds(), std::nextafter (0.01f, 1.0f));
}

TEST (MidiControlTable, NoteRangeEndsKeepTheirDistanceAndTheLowEndWaitsOutKeyboardMode)
{
    MidiDispatchRig rig;
    // With the link off, each end moves alone and the other can be used as a fixed limit.
    rig.model().setLinkRangeNotesActive (false, false);
    rig.bind (ids::minNote, 21);
    rig.bind (ids::maxNote, 22);

    // Default range 60..97.
    rig.send (21, 95); // not below 97 - 2
    // A value that comes too close is refused, not pulled to the nearest one allowed: the low end
    // stays at 60 and does not go to 94.
    EXPECT_EQ (rig.model().getMinNote(), 60);
    rig.send (21, 94);
    EXPECT_EQ (rig.model().getMinNote(), 94);

    rig.send (22, 96); // not above 94 + 2
    EXPECT_EQ (rig.model().getMaxNote(), 97);
    rig.send (22, 97);
    // 97 is allowed but equals the value already there, so it is the 110 that shows the high end
    // moving.
    EXPECT_EQ (rig.model().getMaxNote(), 97);
    rig.send (22, 110);
    EXPECT_EQ (rig.model().getMaxNote(), 110);

    rig.model().setKeyboardModeActive (true, false);
    // 40 lies far below 110 - 2, so the distance rule would let it through; keyboard mode is what
    // holds the low end at 94.
    rig.send (21, 40);
    EXPECT_EQ (rig.model().getMinNote(), 94);
}

//==============================================================================
struct Toggle
{
    const char* name;
    juce::String identifier;
    std::function<bool (MidiDispatchRig&)> read;
    // Standalone for the sampler's switches and also for the sample panel, whose flag is in the
    // manager but whose row does nothing in the plug-in.
    ZRManager::RunMode mode = ZRManager::RunMode::plugin;
};

std::ostream& operator<< (std::ostream& os, const Toggle& t) { return os << t.name; }

// No starting values are listed, because the test reads the first state itself and compares with
// that. The "link play" case has to run in the plug-in, since the standalone application refuses
// it.
const Toggle toggles[] = {
    {"random velocity", ids::randomVelocityActive, [] (MidiDispatchRig& r)
     { return r.model().getRandomVelocityActive(); }},
    {"input notes", ids::useInputNotes, [] (MidiDispatchRig& r)
     { return r.model().getUseInputNotes(); }},
    {"link range", ids::linkRangeNotesActive, [] (MidiDispatchRig& r)
     { return r.model().getLinkRangeNotesActive(); }},
    {"link play", ids::linkPlayWithDaw, [] (MidiDispatchRig& r)
     { return r.model().getLinkPlayWithDAW(); }},
    {"invert", ids::invertDirection, [] (MidiDispatchRig& r)
     { return r.model().getInvertDirection(); }},
    {"keyboard mode", ids::keyboardModeActive, [] (MidiDispatchRig& r)
     { return r.model().getKeyboardModeActive(); }},
    {"retrigger", ids::retriggerActive, [] (MidiDispatchRig& r)
     { return r.model().getRetriggerActive(); }},
    {"capture", ids::captureMidi, [] (MidiDispatchRig& r)
     { return r.manager().getMidiRecorder().isArmed(); }},
    {"quantize note length", ids::quantizeNoteDurationActive, [] (MidiDispatchRig& r)
     { return r.model().getQuantizeNoteDurationActive(); }},
    {"bar 3", ids::triggerBar3, [] (MidiDispatchRig& r)
     { return r.model().getTriggerBarActive (2); }},
    {"bar 7 random octave", ids::triggerBar7ToggleRandomOctave, [] (MidiDispatchRig& r)
     { return r.model().getTriggerRandomBarActive (6); }},
    {"quantize", ids::quantizeActive, [] (MidiDispatchRig& r)
     { return r.model().getQuantizeActive(); }},
    {"presets panel", ids::showPresetsPanel, [] (MidiDispatchRig& r)
     { return r.manager().showLibraryPanel.load(); }},
    {"save panel", ids::showSavePresetPanel, [] (MidiDispatchRig& r)
     { return r.manager().showSavePresetPanel.load(); }},
    {"sample panel", ids::showSamplePanel, [] (MidiDispatchRig& r)
     { return r.manager().showSamplePanel.load(); },
     inTheApp},
    {"sampler loop", ids::samplerLoopActive, [] (MidiDispatchRig& r)
     { return r.manager().getSampler()->loopActive.load(); },
     inTheApp},
    {"sampler active", ids::samplerActive, [] (MidiDispatchRig& r)
     { return r.manager().getSampler()->active.load(); },
     inTheApp},
    {"sampler solo", ids::samplerSolo, [] (MidiDispatchRig& r)
     { return r.manager().getSampler()->solo.load(); },
     inTheApp},
};

class ControllerToggle : public ::testing::TestWithParam<Toggle>
{
};

TEST_P (ControllerToggle, FlipsOnlyAt127)
{
    const auto& t = GetParam();
    MidiDispatchRig rig (t.mode);
    rig.bind (t.identifier, cc);
    // Read from the new rig, so switches that start on and those that start off pass through the
    // same test.
    const auto first = t.read (rig);

    // These are 127 messages, an odd number, so a row that flipped at every one of them would end
    // up inverted.
    for (int value = 0; value < 127; ++value)
        rig.send (cc, value);

    EXPECT_EQ (t.read (rig), first);

    rig.send (cc, 127);
    EXPECT_EQ (t.read (rig), !first);
    // The 0 stands for a button let go: the switch must keep its new state until the next 127.
    rig.send (cc, 0);
    EXPECT_EQ (t.read (rig), !first);
    rig.send (cc, 127);
    EXPECT_EQ (t.read (rig), first);

    // Messages the rows may have posted are run while the rig still exists.
    drainMessageQueue();
}

INSTANTIATE_TEST_SUITE_P (MidiControlTable, ControllerToggle, ::testing::ValuesIn (toggles),
                          [] (const auto& info)
                          { return caseName (info.param.name); });

TEST (MidiControlTable, LinkingPlayInTheStandaloneApplicationIsRefused)
{
    MidiDispatchRig rig (inTheApp);
    rig.bind (ids::linkPlayWithDaw, cc);
    rig.send (cc, 127);
    EXPECT_FALSE (rig.model().getLinkPlayWithDAW());
    // Sent a second time to show that the flag stays off, where an ordinary switch would
    // alternate.
    rig.send (cc, 127);
    EXPECT_FALSE (rig.model().getLinkPlayWithDAW());
}

//==============================================================================
TEST (MidiControlTable, SelectedStepsChangeTheirSwitchesWithoutANotification)
{
    MidiDispatchRig rig;
    auto& model = rig.model();
    rig.bind (ids::setNoteInactive, 30);
    rig.bind (ids::setNoteActive, 31);
    rig.bind (ids::toggleActiveNotes, 32);

    // Steps 1, 4 and 9 are selected. Step 2 is left out and serves as the control: it must stay
    // active throughout.
    for (const int i : {1, 4, 9})
        model.getStep (i).selected = true;

    // One selected step starts inactive, so the first command meets a mixed selection and must
    // leave all three off.
    model.getStep (9).active = false;
    // The setup may have logged events of its own; clearing here makes the final check cover the
    // sends alone.
    rig.rig->log.clear();

    rig.send (30, 127);
    EXPECT_FALSE (model.getStep (1).active.load());
    EXPECT_FALSE (model.getStep (4).active.load());
    EXPECT_TRUE (model.getStep (2).active.load());

    // The three selected steps are all off at this point, so the toggle turns them on together.
    rig.send (32, 127);
    EXPECT_TRUE (model.getStep (1).active.load());
    EXPECT_TRUE (model.getStep (9).active.load());
    EXPECT_TRUE (model.getStep (2).active.load());

    // Switched off first, so that finding step 4 active afterwards is the work of controller 31.
    rig.send (30, 127);
    rig.send (31, 127);
    EXPECT_TRUE (model.getStep (4).active.load());

    // A value below 127 does nothing, otherwise step 4 would now be off.
    rig.send (30, 64);
    EXPECT_TRUE (model.getStep (4).active.load());
    EXPECT_TRUE (rig.rig->log.events.empty());
}

TEST (MidiControlTable, SamplerRowsDoNothingInThePlugIn)
{
    MidiDispatchRig rig;
    // The premise of the test: in this mode the sampler rows have no sampler to act on.
    ASSERT_EQ (rig.manager().getSampler(), nullptr);

    const auto& rows = rig.mappings().getControlTable().getRows();

    // Row 96 is samplerAttack, as the landmarks above say, and the rows from there to the end, 96
    // to 109, go on one controller. If rows are added ahead of it, this start has to move with
    // them.
    for (size_t i = 96; i < rows.size(); ++i)
        rig.bind (*rows[i].identifier, cc);

    rig.rig->log.clear();
    // The 127 reaches the switches and commands, and the 64 gives the scaled rows a second,
    // different value.
    rig.send (cc, 127);
    rig.send (cc, 64);
    drainMessageQueue();

    EXPECT_TRUE (rig.rig->log.events.empty());
    // This flag belongs to the manager, so the model's log would not show a change to it.
    EXPECT_FALSE (rig.manager().showSamplePanel.load());
}

TEST (MidiControlTable, ClearingTheSampleFileResetsTheSamplerInTheApplication)
{
    MidiDispatchRig rig (inTheApp);
    auto& sampler = *rig.manager().getSampler();
    // Both values are set away from 0, the value a reset gives, so that the reset can be seen.
    sampler.setVolume (-12.0f, false);
    sampler.setTranspose (5, false);
    rig.bind (ids::clearSampleFile, cc);

    rig.send (cc, 100);
    // The 100 must leave the 5 in place: the command, like the switches, waits for 127.
    EXPECT_EQ (sampler.transpose.load(), 5);

    rig.send (cc, 127);
    EXPECT_EQ (sampler.transpose.load(), 0);
    EXPECT_EQ (sampler.volume.load(), 0.0f);
    EXPECT_EQ (sampler.getLoadedSound(), nullptr);
    // Whatever the reset posted is run before the rig is destroyed.
    drainMessageQueue();
}
} // namespace
