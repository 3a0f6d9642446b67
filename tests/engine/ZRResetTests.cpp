/*
 * Moves the engine model away from its defaults and checks what three calls bring back:
 * resetParameter for one value picked by identifier, resetAll for a fixed group of settings, and
 * reset for the derived step data alone. A table drives the first, with setters to move a value
 * away, a fresh rig per row and getters to read the outcome. Where announcements and host reports
 * are checked, the rig's records are cleared between set-up and call, so that they hold the effect
 * of that call alone. The tempo depends on the run mode, so a mode override is put in place before
 * the rig is built.
 */
#include "StateTestRig.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <functional>

using lumenfold::test::EngineRig;
using lumenfold::test::StateTestRig;
using HostParameter = ZRLumenfoldModel::HostParameter;
namespace ID = ZRParametersIDs;

namespace
{
using M = ZRLumenfoldModel&;

// One row: moveAway runs on a fresh model, resetParameter gets the identifier, then read must give
// expected. Where nothing may happen, expected is the value moveAway stored, such as 40 steps
// where a reset would give 16.
struct ResetCase
{
    juce::String identifier;
    std::function<void (M)> moveAway;
    std::function<double (M)> read;
    // Bools, ints, floats and enum numbers are all compared as double. A float setting needs a
    // float literal here: 0.1f widens to about 0.1000000015 on both sides, while a plain 0.1 would
    // fail the comparison.
    double expected;
    // Just one row leaves plugin mode: in standalone the tempo goes back to 120 with sync
    // untouched, while the plugin row with sync on keeps its 90.
    ZRManager::RunMode mode = ZRManager::RunMode::plugin;
};

//==============================================================================
TEST (ResetParameter, PutsEachValueBackToItsResetValue)
{
    // Bar identifiers count from 1 and model bars from 0, so triggerBar_Octave_3 resets bar 2.
    // Rows with unusable bar numbers watch the bar a loose parse would hit: 0 and an empty suffix
    // watch bar 0, 9 watches bar 7 in case it were limited to the last bar, and 13 watches bar 0
    // in case only its first digit were read. Their expected 0 is octaveMinus24, still in place.
    const ResetCase cases[] = {
        {ID::numOfArpSteps, [] (M m)
         { m.setNumOfSteps (40, false); },
         [] (M m)
         { return m.getNumOfArpSteps(); },
         16},
        {ID::quantizedOffsetIndex, [] (M m)
         { m.setQuantizedOffsetIndex (3, false); },
         [] (M m)
         { return m.getQuantizedOffsetIndex(); },
         15},
        {ID::freeOffset, [] (M m)
         { m.setFreeOffset (0.4, false); },
         [] (M m)
         { return m.getFreeOffset(); },
         0.0},
        {ID::notesDutarion, [] (M m)
         { m.setNotesDurationInSeconds (2.0f, false); },
         [] (M m)
         { return m.getNotesDurationInSeconds(); },
         0.1f},
        {ID::quantizedNotesDuration, [] (M m)
         { m.setQuantizedNoteDuration (64.0, false); },
         [] (M m)
         { return m.getQuantizedNoteDuration(); },
         16.0},
        {ID::loopLength, [] (M m)
         { m.setLoopLength (loopLength1, false); },
         [] (M m)
         { return (int) m.getLoopLength(); },
         6},
        {ID::noteCollection, [] (M m)
         { m.setNoteCollectionSelected (20, false); },
         [] (M m)
         { return m.getNoteCollection(); },
         4},
        {ID::scale, [] (M m)
         { m.setScale (9, false); },
         [] (M m)
         { return m.getScale(); },
         0},
        {ID::rootNote, [] (M m)
         { m.setRootNote (7, false); },
         [] (M m)
         { return m.getRootNote(); },
         0},
        {ID::probability, [] (M m)
         { m.setProbability (30, false); },
         [] (M m)
         { return m.getProbability(); },
         100},
        {ID::speedOffset, [] (M m)
         { m.setSpeedOffset (0.5f, false); },
         [] (M m)
         { return m.getSpeedOffset(); },
         0.0},
        // 60 here, although the model starts at 50 and resetAll gives 50.
        {ID::minVelocity, [] (M m)
         { m.setMinVelocity (10, false); },
         [] (M m)
         { return m.getMinVelocity(); },
         60},
        {ID::maxVelocity, [] (M m)
         { m.setMaxVelocity (120, false); },
         [] (M m)
         { return m.getMaxVelocity(); },
         100},
        {ID::invertDirection, [] (M m)
         { m.setInvertDirection (true, false); },
         [] (M m)
         { return m.getInvertDirection(); },
         0},
        {ID::globalOffset, [] (M m)
         { m.setGlobalOffset (0.3, false); },
         [] (M m)
         { return m.getGlobalOffset(); },
         0.0},
        {ID::evenOffset, [] (M m)
         { m.setEvenOffset (0.3f, false); },
         [] (M m)
         { return m.getEvenOffset(); },
         0.0},
        {ID::octave, [] (M m)
         { m.setSelecteOctave (octavePlus24, false); },
         [] (M m)
         { return (int) m.getOctaveOptionSelected(); },
         2},
        {ID::quantizeActive, [] (M m)
         { m.setQuantizeActive (true, false); },
         [] (M m)
         { return m.getQuantizeActive(); },
         0},
        {ID::gridSize, [] (M m)
         { m.setGridSize (8, false); },
         [] (M m)
         { return m.getGridSize(); },
         64},

        // The tempo belongs to the host while the plug-in syncs to it.
        {ID::tempoBpm, [] (M m)
         { m.setSyncActive (false, false); m.setTempoBpm (90.0, false); m.setSyncActive (true, false); },
         [] (M m)
         { return m.getTempoBpm(); },
         90.0},
        {ID::tempoBpm, [] (M m)
         { m.setSyncActive (false, false); m.setTempoBpm (90.0, false); },
         [] (M m)
         { return m.getTempoBpm(); },
         120.0},
        {ID::tempoBpm, [] (M m)
         { m.setTempoBpm (90.0, false); },
         [] (M m)
         { return m.getTempoBpm(); },
         120.0,
         ZRManager::RunMode::standalone},

        {"triggerBar_Octave_3", [] (M m)
         { m.setOctaveForTiggerBar (2, octaveMinus24, false); },
         [] (M m)
         { return (int) m.getTriggerBarOctave (2); },
         2},
        {"triggerBar_MidiChannel_8", [] (M m)
         { m.getManager().setMidiChannelForTriggerBar (7, 9); },
         [] (M m)
         { return m.getManager().getMidiChannelForTriggerBar (7); },
         1},

        // Nothing happens for identifiers without a reset value, among them those
        // the context menu offers but the engine does not own, and bar numbers
        // that name no bar.
        {"not an identifier", [] (M m)
         { m.setNumOfSteps (40, false); },
         [] (M m)
         { return m.getNumOfArpSteps(); },
         40},
        {ID::quantizeNoteDurationActive, [] (M m)
         { m.setQuantizeNoteDurationActive (true, false); },
         [] (M m)
         { return m.getQuantizeNoteDurationActive(); },
         1},
        {ID::samplerAttack, [] (M m)
         { m.setGridSize (8, false); },
         [] (M m)
         { return m.getGridSize(); },
         8},
        {"number_of_arp_notes", [] (M m)
         { m.setNumOfSteps (40, false); },
         [] (M m)
         { return m.getNumOfArpSteps(); },
         40},
        {"triggerBar_toggle_Random_Octave_1", [] (M m)
         { m.setToggleRandomOctaveModeActive (0, true, false); },
         [] (M m)
         { return m.getTriggerRandomBarActive (0); },
         1},
        {"triggerBar_Octave_0", [] (M m)
         { m.setOctaveForTiggerBar (0, octaveMinus24, false); },
         [] (M m)
         { return (int) m.getTriggerBarOctave (0); },
         0},
        {"triggerBar_Octave_9", [] (M m)
         { m.setOctaveForTiggerBar (7, octaveMinus24, false); },
         [] (M m)
         { return (int) m.getTriggerBarOctave (7); },
         0},
        {"triggerBar_Octave_", [] (M m)
         { m.setOctaveForTiggerBar (0, octaveMinus24, false); },
         [] (M m)
         { return (int) m.getTriggerBarOctave (0); },
         0},
        {"triggerBar_Octave_13", [] (M m)
         { m.setOctaveForTiggerBar (0, octaveMinus24, false); },
         [] (M m)
         { return (int) m.getTriggerBarOctave (0); },
         0},
        {"triggerBar_MidiChannel_9", [] (M m)
         { m.getManager().setMidiChannelForTriggerBar (7, 9); },
         [] (M m)
         { return m.getManager().getMidiChannelForTriggerBar (7); },
         9},
        {"", [] (M m)
         { m.setNumOfSteps (40, false); },
         [] (M m)
         { return m.getNumOfArpSteps(); },
         40},
    };

    for (const auto& c : cases)
    {
        // The added quotes keep the row with the empty identifier visible in a failure message.
        // The three tempo rows share one identifier, so their expected values have to tell them
        // apart.
        SCOPED_TRACE ("\"" + c.identifier + "\"");

        // Declared before the rig, so the model is built under the row's mode and, as locals are
        // destroyed in reverse order, also torn down under it.
        const ZRManager::ScopedRunModeOverride mode (c.mode);
        StateTestRig rig;
        // In rows that expect a reset, the value set here must differ from expected; otherwise the
        // row would pass even if resetParameter did nothing.
        c.moveAway (rig.model);

        rig.model.resetParameter (c.identifier);

        EXPECT_DOUBLE_EQ (c.read (rig.model), c.expected);
    }
}

//==============================================================================
TEST (ResetAll, GivesTheDefaultsAndLeavesTheRestAlone)
{
    // Plugin mode with sync on is the case in which resetParameter leaves the tempo alone. The 120
    // expected below shows that resetAll does not follow that rule.
    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    EngineRig rig (true);
    auto& m = rig.model;

    m.setNumOfSteps (33, false);
    m.setQuantizedOffsetIndex (2, false);
    m.setFreeOffset (0.25, false);
    m.setTempoBpm (77.0, false); // sync on: resetAll sets 120 all the same
    m.setNotesDurationInSeconds (3.0f, false);
    m.setLoopLength (loopLength16, false);
    m.setNoteCollectionSelected (30, false);
    m.setScale (5, false);
    m.setRootNote (9, false);
    // The link must be off before the ends move. From 60..97 a linked move to 48 would give
    // 48..85, and the move to 72 would then drag the low end to 35, so the range would never
    // become 48..72.
    m.setLinkRangeNotesActive (false, false);
    m.setMinNote (48, false);
    m.setMaxNote (72, false);
    m.setProbability (20, false);
    m.setSpeedOffset (-0.5f, false);
    m.setMinVelocity (10, false);
    m.setMaxVelocity (20, false);
    m.setRandomVelocityActive (false, false);
    m.setGlobalOffset (0.5, false);
    m.setEvenOffset (0.5f, false);
    m.setShowScaleEditor (true);
    m.setSelecteOctave (octaveMinus12, false);
    m.setQuantizeActive (true, false);
    m.setQuantizedNoteDuration (128.0, false);
    m.setQuantizeNoteDurationActive (true, false);
    // The reverse of the default pattern: bar 0 goes off and bars 1 to 7 go on, so resetAll has to
    // flip each of the eight.
    for (unsigned char bar = 0; bar < 8; ++bar)
        m.setTriggerBarActive (bar, bar != 0, false);

    // Values resetAll does not touch.
    m.setInvertDirection (true, false);
    // Here the two calls differ: resetParameter puts the grid size back to 64 and the direction
    // back to not inverted, whereas resetAll has to keep the 16 and the inversion set here.
    m.setGridSize (16, false);
    m.setRetriggerActive (false, false);
    m.setOctaveForTiggerBar (4, octavePlus12, false);
    m.setToggleRandomOctaveModeActive (4, true, false);
    m.getManager().setMidiChannelForTriggerBar (3, 11);
    m.setShowNotes (true);
    {
        // The step is written under the model's lock, and the block ends the lock's hold before
        // resetAll runs.
        const juce::ScopedLock sl (m.getLock());
        m.getStep (5).active = false;
    }

    // The setters above may have left entries of their own. Without clearing both records, the
    // count of one bar announcement and the search for bar reports would include the set-up.
    rig.log.clear();
    rig.reports.clear();
    m.resetAll();

    EXPECT_EQ (m.getNumOfArpSteps(), 16);
    EXPECT_EQ (m.getQuantizedOffsetIndex(), 15);
    EXPECT_EQ (m.getFreeOffset(), 0.0);
    EXPECT_EQ (m.getTempoBpm(), 120.0);
    EXPECT_EQ (m.getNotesDurationInSeconds(), 0.1f);
    EXPECT_EQ (m.getLoopLength(), loopLength4);
    EXPECT_EQ (m.getNoteCollection(), 4);
    EXPECT_EQ (m.getScale(), 0);
    EXPECT_EQ (m.getRootNote(), 0);
    // The link has to be on again before the high end goes to 97. With the link still off, the low
    // end would stay at 48 instead of following to 97 - 24 = 73.
    EXPECT_TRUE (m.getLinkRangeNotesActive());
    // The link keeps the range's width: 48..72 ends at 97 as 73..97.
    EXPECT_EQ (m.getMinNote(), 73);
    EXPECT_EQ (m.getMaxNote(), 97);
    EXPECT_EQ (m.getProbability(), 100);
    EXPECT_EQ (m.getSpeedOffset(), 0.0f);
    EXPECT_EQ (m.getMinVelocity(), 50) << "from 10..20 the low end must not stop at the old high end";
    EXPECT_EQ (m.getMaxVelocity(), 100);
    EXPECT_TRUE (m.getRandomVelocityActive());
    EXPECT_EQ (m.getGlobalOffset(), 0.0);
    EXPECT_EQ (m.getEvenOffset(), 0.0f);
    EXPECT_FALSE (m.getShowScaleEditor());
    EXPECT_EQ (m.getOctaveOptionSelected(), octaveZero);
    EXPECT_FALSE (m.getQuantizeActive());
    EXPECT_EQ (m.getQuantizedNoteDuration(), 16.0);
    EXPECT_FALSE (m.getQuantizeNoteDurationActive());

    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ (m.getTriggerBarActive (bar), bar == 0) << "bar " << bar;

    EXPECT_TRUE (m.getInvertDirection());
    EXPECT_EQ (m.getGridSize(), 16);
    EXPECT_FALSE (m.getRetriggerActive());
    EXPECT_EQ (m.getTriggerBarOctave (4), octavePlus12);
    EXPECT_TRUE (m.getTriggerRandomBarActive (4));
    EXPECT_EQ (m.getManager().getMidiChannelForTriggerBar (3), 11);
    EXPECT_TRUE (m.getShowNotes());
    EXPECT_FALSE (m.getStep (5).active.load());

    // The bars are written directly: announced once, never reported.
    EXPECT_EQ (rig.log.count ("triggerBarActiveChanged"), 1u);

    // Slots are compared as numbers, which relies on triggerBar1 to triggerBar8 standing next to
    // each other in HostParameter.
    for (const auto& [slot, value] : rig.reports)
        EXPECT_FALSE ((int) slot >= (int) HostParameter::triggerBar1 && (int) slot <= (int) HostParameter::triggerBar8)
            << "bar reported: slot " << (int) slot;

    // Keeps the loop above from passing on an empty list: resetAll does report to the host, just
    // not the bars.
    EXPECT_TRUE (rig.lastReport (HostParameter::numOfArpSteps).has_value());
}

TEST (ResetAll, GivesTheDefaultVelocityRangeFromAboveItToo)
{
    // Counterpart to the 10..20 start above. If each end were limited by the other, no single
    // order of writes would serve both: from 10..20 the high end must rise first, from 110..120
    // the low end must drop first.
    StateTestRig rig;
    rig.model.setMaxVelocity (120, false);
    rig.model.setMinVelocity (110, false);

    rig.model.resetAll();

    EXPECT_EQ (rig.model.getMinVelocity(), 50);
    EXPECT_EQ (rig.model.getMaxVelocity(), 100);
}

TEST (ResetAll, InKeyboardModeMovesOnlyTheHighEnd)
{
    StateTestRig rig;
    auto& m = rig.model;
    // Keyboard mode comes first because it lets the ends move singly although nothing here
    // switches the link off. With the link at work, 48 and then 72 would give 35..72, and the
    // reset would end at 60..97.
    m.setKeyboardModeActive (true, false);
    m.setMinNote (48, false);
    m.setMaxNote (72, false);

    m.resetAll();

    EXPECT_EQ (m.getMinNote(), 48);
    EXPECT_EQ (m.getMaxNote(), 97);
}

TEST (Reset, RestartsTheDerivedStateWithoutChangingASetting)
{
    StateTestRig rig;
    auto& m = rig.model;

    {
        // As a fresh model stands before the processor first prepares it.
        const juce::ScopedLock sl (m.getLock());
        // Each field gets a value that reset must replace: 0 becomes 1 for the speed factor, and
        // 60 and 0 give way to computed notes and offsets. Step 0 is no use for the note check,
        // since its proper note is 60 anyway.
        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        {
            m.getStep (i).speedFactor = 0.0f;
            m.getStep (i).note = 60;
            m.getStep (i).startOffset = 0;
        }
    }

    juce::XmlElement before ("E");
    m.saveStateToXml (&before, false);
    // STEP children are dropped from both snapshots because reset is meant to change step data.
    // What remains must come out the same.
    before.deleteAllChildElementsWithTagName ("STEP");
    rig.log.clear();

    m.reset();

    EXPECT_TRUE (m.getAllNotesOffRequest());

    for (int i = 0; i < m.getNumOfArpSteps(); ++i)
        EXPECT_EQ (m.getStep (i).speedFactor.load(), 1.0f) << "step " << i;

    // The default collection's first notes, and the orbit layout.
    EXPECT_EQ (m.getStep (1).note.load(), 62);
    EXPECT_EQ (m.getStep (4).note.load(), 71);
    // The product is formed before the division, so the integer result is exact: 352800 * 15 / 16
    // = 330750.
    EXPECT_EQ (m.getStep (1).startOffset.load(), 352800 * 15 / 16);

    juce::XmlElement after ("E");
    m.saveStateToXml (&after, false);
    after.deleteAllChildElementsWithTagName ("STEP");
    // With false as second argument JUCE also compares the order of the attributes, so both
    // snapshots have to come from the same save call and carry the same tag name.
    EXPECT_TRUE (after.isEquivalentTo (&before, false));
    // The log was cleared before reset, so an empty list means that recomputing the steps
    // announced nothing.
    EXPECT_TRUE (rig.log.events.empty());
}
} // namespace
