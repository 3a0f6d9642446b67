// The settings window's trigger-bar controls change the engine under the
// callback lock, but the editor and the host hear of the change only once that
// lock is released: a panel that redraws, or a host that takes its time over a
// parameter report, never holds up an audio block.

#include "MidiOutputRig.h"

#include "core/ZRProcessor.h"
#include "settings/ZRTriggerBarInfoComponent.h"
#include "support/BlockStandIn.h"
#include "widgets/ZRLFComboBoxComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

using namespace lumenfold::test;

namespace
{
/** Notes, at each report the host receives, whether the callback lock was held. */
struct HostReportProbe : private juce::AudioProcessorListener
{
    explicit HostReportProbe (ZRProcessor& p)
        : processor (p)
    {
        processor.addListener (this);
    }
    ~HostReportProbe() override { processor.removeListener (this); }

    int reports = 0;
    bool lockHeldAtAReport = false;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        ++reports;
        lockHeldAtAReport = lockHeldAtAReport || isHeldNow (processor.getCallbackLock());
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    ZRProcessor& processor;
};

struct ControlCase
{
    const char* description;
    std::function<void (ZRMidiOutputComponent&)> use;
    bool reportsToHost;
};

class MidiOutputLocks : public ::testing::TestWithParam<ControlCase>
{
};

TEST_P (MidiOutputLocks, TheEditorAndTheHostHearOfTheChangeWithTheCallbackLockFree)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    ZRProcessor processor;
    ZRMidiOutputComponent block (processor.manager);
    block.setBounds (0, 0, 300, 400);

    ChangeProbe listeners (processor.manager);
    HostReportProbe host (processor);

    GetParam().use (block);
    drainMessageQueue (20);

    EXPECT_TRUE (listeners.lockFreeAtEveryCall());

    if (GetParam().reportsToHost)
    {
        EXPECT_GT (host.reports, 0);
    }

    EXPECT_FALSE (host.lockHeldAtAReport);
}

const ControlCase controlCases[] = {
    {"the octave arrow", [] (ZRMidiOutputComponent& b)
     { b.getRow (2).octaveCombo->downArrow->triggerClick(); },
     true},
    {"the octave list", [] (ZRMidiOutputComponent& b)
     { b.getRow (2).octaveCombo->comboBox->setSelectedItemIndex (4, juce::sendNotificationSync); },
     true},
    {"the channel arrow", [] (ZRMidiOutputComponent& b)
     { b.getRow (2).channelCombo->downArrow->triggerClick(); },
     false},
    {"the channel list", [] (ZRMidiOutputComponent& b)
     { b.getRow (2).channelCombo->comboBox->setSelectedItemIndex (7, juce::sendNotificationSync); },
     false},
    {"the random-octave switch", [] (ZRMidiOutputComponent& b)
     { b.getRow (2).getRandomOctaveToggle().triggerClick(); },
     true},
    {"the bar switch", [] (ZRMidiOutputComponent& b)
     { b.getRow (2).indexButton->triggerClick(); },
     true},
};

//==============================================================================
// While another thread holds the engine's lock (a host saving the state), a
// control of the block waits for it with the callback lock free: the audio
// blocks go on meanwhile, and the change lands once the engine is free.

TEST_P (MidiOutputLocks, NoBlockWaitsWhileAnotherThreadHoldsTheEnginesLock)
{
    if (!LockWaitRecorder::isAvailable())
        GTEST_SKIP() << "a sanitizer's build takes the locks itself: the recorder cannot tell what a block waited behind";

    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    ZRProcessor processor;
    ZRMidiOutputComponent block (processor.manager);
    block.setBounds (0, 0, 300, 400);
    ChangeProbe listeners (processor.manager);

    const auto& callbackLock = processor.getCallbackLock();
    const auto& engineLock = processor.manager.getModel().getLock();
    LockWaitRecorder recorder;
    LockWaitRecorder::nameThisThread ("the message thread");
    BlockStandIn audio (callbackLock);

    {
        const TimedLockHolder host (engineLock, 300);
        GetParam().use (block);
        drainMessageQueue (20);
    }

    ASSERT_TRUE (drainMessageQueueUntil ([&]
                                         { return !listeners.calls.empty(); }))
        << GetParam().description << " changed nothing once the engine was free";
    audio.stop();

    std::cout << GetParam().description << ": the longest wait of a block for the callback lock was "
              << audio.longestWaitMs.load() << " ms" << std::endl;

    const auto faults = waitsBehindAWait (recorder, [&] (const void* lock)
                                          { return lock == &engineLock     ? "the engine's lock"
                                                   : lock == &callbackLock ? "the callback lock"
                                                                           : "another lock"; });
    EXPECT_TRUE (faults.isEmpty()) << "a block waited for the callback lock, " << faults.joinIntoString ("; ");
}

INSTANTIATE_TEST_SUITE_P (Controls, MidiOutputLocks, ::testing::ValuesIn (controlCases),
                          [] (const auto& info)
                          { return "Control" + std::to_string (info.index); });
} // namespace
