// The MIDI manager's changes that silence the engine's notes take the engine's
// lock together with the callback lock: while a host saving the state holds
// the engine's lock, such a change waits with neither held, so no block waits
// behind it, and it lands once the engine is free.

#include "core/ZRProcessor.h"

#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"
#include "sampler/SamplerTestRig.h"
#include "support/BlockStandIn.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumenfold::test;

namespace
{
struct ManagerChange
{
    const char* description;
    ZRManager::RunMode runMode;
    std::function<void (ZRMidiManager&)> prepare, change;
    std::function<bool (const ZRMidiManager&)> landed;
};

class MidiManagerLocks : public ::testing::TestWithParam<ManagerChange>
{
};

TEST_P (MidiManagerLocks, NoBlockWaitsWhileAnotherThreadHoldsTheEnginesLock)
{
    if (!LockWaitRecorder::isAvailable())
        GTEST_SKIP() << "a sanitizer's build takes the locks itself: the recorder cannot tell what a block waited behind";

    // The standalone application's sampler takes these sounds instead of the
    // embedded ones.
    const ScopedTestSounds sounds;
    const ZRManager::ScopedRunModeOverride mode (GetParam().runMode);
    ZRProcessor processor;
    auto& midiManager = processor.manager.getMidiManager();
    GetParam().prepare (midiManager);

    const auto& callbackLock = processor.getCallbackLock();
    const auto& engineLock = processor.manager.getModel().getLock();
    LockWaitRecorder recorder;
    LockWaitRecorder::nameThisThread ("the message thread");
    BlockStandIn audio (callbackLock);

    {
        const TimedLockHolder host (engineLock, 100);
        GetParam().change (midiManager);
    }

    audio.stop();
    EXPECT_TRUE (GetParam().landed (midiManager)) << GetParam().description;

    const auto faults = waitsBehindAWait (recorder, [&] (const void* lock)
                                          { return lock == &engineLock     ? "the engine's lock"
                                                   : lock == &callbackLock ? "the callback lock"
                                                                           : "another lock"; });
    EXPECT_TRUE (faults.isEmpty()) << GetParam().description << ": a block waited for the callback lock, "
                                   << faults.joinIntoString ("; ");
}

const ManagerChange changes[] = {
    {"a bar's channel", ZRManager::RunMode::plugin, [] (ZRMidiManager&) {}, [] (ZRMidiManager& m)
     { m.setMidiChannelForTiggerBar (2, 5); },
     [] (const ZRMidiManager& m)
     { return m.getMidiChannelForTiggerBar (2) == 5; }},
    {"the reset of the bars' channels", ZRManager::RunMode::plugin, [] (ZRMidiManager& m)
     { m.setMidiChannelForTiggerBar (1, 9); },
     [] (ZRMidiManager& m)
     { m.resetMidiChannelsForTriggers(); },
     [] (const ZRMidiManager& m)
     { return m.getMidiChannelForTiggerBar (1) == 1; }},
    {"the MIDI-out switch", ZRManager::RunMode::standalone, [] (ZRMidiManager& m)
     { m.setMidiOutputEnable (false); },
     [] (ZRMidiManager& m)
     { m.setMidiOutputEnable (true); },
     [] (const ZRMidiManager& m)
     { return m.midiOutputEnable.load(); }},
};

INSTANTIATE_TEST_SUITE_P (Changes, MidiManagerLocks, ::testing::ValuesIn (changes),
                          [] (const auto& info)
                          { return "Change" + std::to_string (info.index); });
} // namespace
