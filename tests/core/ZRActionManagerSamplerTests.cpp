/*
 * Checks how the undo history records and restores the sampler's settings. A typical test changes
 * the rig's sampler between startAction and endAction, calls undo or redo, and compares the live
 * atomics with values captured earlier. The helpers in front of the tests give them a shared way
 * to capture the settings and to change many of them in one step. The last two tests read the
 * stored snapshots directly instead of restoring them.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRActionManager.h"
#include "sampler/SamplerTestRig.h"

using namespace lumenfold::test;

namespace
{
using Settings = ZRActionManager::ActionSnapshot::SamplerSettings;

// Floats are compared exactly, so a value that comes back slightly rounded counts as different. A
// field added to the settings must be added here too, or its loss would go unnoticed.
bool operator== (const Settings& a, const Settings& b)
{
    return a.attack == b.attack && a.decay == b.decay && a.sustain == b.sustain && a.release == b.release
        && a.volume == b.volume && a.startPosition == b.startPosition && a.endPosition == b.endPosition
        && a.loopActive == b.loopActive && a.startLoop == b.startLoop && a.endLoop == b.endLoop
        && a.transpose == b.transpose && a.active == b.active && a.solo == b.solo && a.factorySound == b.factorySound;
}

// The braces fill the settings by position, so this order must match the declaration order of the
// fields; two swapped floats would still compile.
Settings live (const ZRSampler& s)
{
    return { s.attack.load(), s.decay.load(), s.sustain.load(), s.release.load(), s.volume.load(),
             s.startPosition.load(), s.endPosition.load(), s.loopActive.load(), s.startLoop.load(),
             s.endLoop.load(), s.transpose.load(), s.active.load(), s.solo.load(), s.loadedFactorySampleIndex.load() };
}

// Leaves the points nested as 0.6, 0.7, 0.85, 0.9 for start, loop start, loop end and end. The
// sound index is not changed here, although the settings hold it.
void changeEverything (ZRSampler& s)
{
    s.setAttack (0.2f, false);
    s.setDecay (1.5f, false);
    s.setSustain (0.4f, false);
    s.setRelease (2.5f, false);
    s.setVolume (-9.0f, false);
    s.setEndPosition (0.9f, false);
    s.setStartPosition (0.6f, false);
    s.setLoopActive (true, false);
    s.setEndLoop (0.85f, false);
    s.setStartLoop (0.7f, false);
    s.setTranspose (-7, false);
    s.setSolo (true, false);
    s.setActive (false);
}

TEST (ZRActionManagerSampler, EverySamplerSettingIsUndoneAndRedone)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    auto& undo = rig.manager.getActionManager();
    const auto before = live (s);

    undo.startAction();
    changeEverything (s);
    undo.endAction();
    const auto after = live (s);
    // Without this guard the undo check would pass even if the setters had done nothing.
    ASSERT_FALSE (after == before);

    undo.undo();
    EXPECT_TRUE (live (s) == before);
    // The loaded sound keeps its own start position, so undo has to reach it as well as the
    // sampler.
    EXPECT_EQ (s.getLoadedSound()->startPosition.load(), before.startPosition);

    undo.redo();
    EXPECT_TRUE (live (s) == after);
    EXPECT_EQ (s.getLoadedSound()->startLoop.load(), after.startLoop);
    EXPECT_EQ (rig.voice (3).getEnvelope().release, 2.5f);
}

TEST (ZRActionManagerSampler, UndoingASoundChoiceRestoresTheValuesFirstAndLoadsTheSoundLast)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    auto& undo = rig.manager.getActionManager();

    s.setVolume (-6.0f, false);
    s.setTranspose (2, false);

    undo.startAction();
    s.setSelectedFactorySoundIndex (2);
    undo.endAction();
    // Choosing the sound has already reset the volume from -6 to 0, so the record and the live
    // value differ when undo runs.
    ASSERT_EQ (s.volume.load(), 0.0f);

    SamplerEventLog log;
    s.listeners.add (&log);
    undo.undo();
    s.listeners.remove (&log);

    // The recorded volume and transpose came back, then loading sound 0 returned
    // them to their defaults.
    EXPECT_EQ (s.loadedFactorySampleIndex.load(), 0);
    EXPECT_EQ (s.getLoadedSound()->length, ScopedTestSounds::lengthOf (0));
    EXPECT_EQ (s.volume.load(), 0.0f);
    EXPECT_EQ (s.transpose.load(), 0);
    // The first pair comes from restoring -6 and 2, the second from the sound load resetting them.
    // The end values alone could not show this order.
    EXPECT_EQ (log.names(), (std::vector<std::string> { "volume", "transpose", "volume", "transpose", "envelope", "sound" }));
}

TEST (ZRActionManagerSampler, PointsComeBackWhateverTheLivePointsAre)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    auto& undo = rig.manager.getActionManager();

    // Recorded: a window high in the sound; live at undo time: one low in it.
    s.setStartPosition (0.6f, false);
    s.setStartLoop (0.7f, false);
    s.setEndLoop (0.8f, false);

    undo.startAction();
    s.setStartPosition (0.0f, false);
    s.setEndPosition (0.3f, false);
    s.setStartLoop (0.1f, false);
    s.setEndLoop (0.2f, false);
    undo.endAction();

    // The recorded start of 0.6 lies above the live end of 0.3, so restoring the start against the
    // live window could cut it short.
    undo.undo();
    EXPECT_EQ (s.startPosition.load(), 0.6f);
    EXPECT_EQ (s.endPosition.load(), 1.0f);
    EXPECT_EQ (s.startLoop.load(), 0.7f);
    EXPECT_EQ (s.endLoop.load(), 0.8f);

    undo.redo();
    EXPECT_EQ (s.startPosition.load(), 0.0f);
    EXPECT_EQ (s.endPosition.load(), 0.3f);
    EXPECT_EQ (s.startLoop.load(), 0.1f);
    EXPECT_EQ (s.endLoop.load(), 0.2f);
}

TEST (ZRActionManagerSampler, ThePanIsNotPartOfTheHistory)
{
    SamplerRig rig;
    auto& undo = rig.manager.getActionManager();

    undo.startAction();
    rig.sampler.setPan (0.5f, false);
    rig.sampler.setVolume (-1.0f, false);
    undo.endAction();

    undo.undo();
    EXPECT_EQ (rig.sampler.volume.load(), 0.0f);
    // The volume going back to 0 proves that the undo ran; the pan set in the same step stays.
    EXPECT_EQ (rig.sampler.pan.load(), 0.5f);
}

TEST (ZRActionManagerSampler, ThePluginsRecordsCarryNoSamplerValues)
{
    // Declared first, so the override is in force while the manager is built, used and destroyed.
    const ZRManager::ScopedRunModeOverride runMode (ZRManager::RunMode::plugin);
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    auto& undo = manager.getActionManager();

    undo.startAction();
    undo.endAction();
    undo.undo();

    for (int i = 0; i < ZRActionManager::numSnapshots; ++i)
        EXPECT_TRUE (undo.getSnapshot (i).sampler == Settings {});
}

TEST (ZRActionManagerSampler, TheAppsRecordsCarryTheSamplerValues)
{
    SamplerRig rig;
    auto& undo = rig.manager.getActionManager();
    changeEverything (rig.sampler);
    const auto expected = live (rig.sampler);

    undo.startAction();
    // Read while the step is still open, which shows that startAction itself takes the record.
    EXPECT_TRUE (undo.getSnapshot (undo.getCurrentIndex()).sampler == expected);
    undo.endAction();
}
} // namespace
