/*
 * Checks that a recorder's armed state and the host parameter that mirrors it stay in step in both
 * directions. The fixture hands the parameter to a probe host that logs gestures and values as
 * strings, while a listener logs record states. A test arms through the parameter, as a host
 * would, or through setArmedRecording, and compares the logs with what each side should have been
 * told. Reports may arrive through the message queue, so tests that expect silence drain it before
 * they look.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestHelpers.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "midi/ZRMidiRecorder.h"
#include "parameters/HostParameterProbe.h"
#include "parameters/ZRExposedParameter.h"

namespace
{
struct StateRecorder : ZRMidiRecorder::Listener
{
    juce::Array<int> states;
    void recordStateChanged (ZRRecordState state) override { states.add ((int) state); }
};

/** A recorder inside a manager, with its capture switch registered on a host. */
struct CaptureSwitchFixture : public ::testing::Test
{
    CaptureSwitchFixture()
    {
        host.addParameter (recorder.getCaptureMidiRecordActiveParameter().release());
        // release() gave up the fixture's ownership, so only a plain pointer is kept here, taken
        // back from the host's list.
        captureSwitch = dynamic_cast<ZRExposedParameter*> (host.getParameters()[0]);
        recorder.listeners.add (&stateRecorder);
    }

    ~CaptureSwitchFixture() override
    {
        // stateRecorder is declared after recorder and so is destroyed first; without this the
        // recorder would be left holding a dangling listener.
        recorder.listeners.remove (&stateRecorder);
    }

    // Declared first so that plug-in mode is in force before the manager and recorder are built,
    // and until they are gone.
    ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRMidiRecorder recorder{manager};
    HostParameterProbe host;
    ZRExposedParameter* captureSwitch = nullptr;
    StateRecorder stateRecorder;
};
} // namespace

TEST_F (CaptureSwitchFixture, IsAnOffSwitchNamedCaptureMidi)
{
    ASSERT_NE (captureSwitch, nullptr);
    EXPECT_EQ (captureSwitch->getName (8), "CAPTURE MIDI");
    EXPECT_EQ (captureSwitch->getNumSteps(), 2);
    EXPECT_TRUE (captureSwitch->isDiscrete());
    EXPECT_FALSE (captureSwitch->isBoolean());
    EXPECT_TRUE (captureSwitch->isMetaParameter());
    EXPECT_EQ (captureSwitch->getDefaultValue(), 0.0f);
    EXPECT_EQ (captureSwitch->getValue(), 0.0f);
    EXPECT_EQ (captureSwitch->getText (0.6f, 0), "ON");
    EXPECT_EQ (captureSwitch->getText (0.5f, 0), "OFF");
    EXPECT_EQ (captureSwitch->getValueForText ("ON"), 0.0f);
}

TEST_F (CaptureSwitchFixture, HostChangeArmsAndDisarmsWithoutReportingBack)
{
    captureSwitch->setValue (0.7f);
    EXPECT_TRUE (recorder.isArmed());
    EXPECT_EQ (recorder.getRecordState(), armedWaiting);
    EXPECT_EQ (captureSwitch->getValue(), 1.0f);

    // Exactly 0.5 counts as off, while 0.7 above snapped to 1.0.
    captureSwitch->setValue (0.5f);
    EXPECT_FALSE (recorder.isArmed());
    EXPECT_EQ (recorder.getRecordState(), notArmed);

    lumenfold::test::drainMessageQueue();
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
    EXPECT_EQ (stateRecorder.states, juce::Array<int> ({armedWaiting, notArmed}));
}

TEST_F (CaptureSwitchFixture, RecordButtonReachesTheHostAsOneGestureBeforeReturning)
{
    recorder.setArmedRecording (true, false);
    // The queue is not drained here: the whole gesture must be logged by the time the call
    // returns. In "value 0 1" the parameter index comes first, then the value.
    EXPECT_EQ (host.events, juce::StringArray ({"begin 0", "value 0 1", "end 0"}));

    recorder.setArmedRecording (false, false);
    EXPECT_EQ (host.events, juce::StringArray ({"begin 0", "value 0 1", "end 0", "begin 0", "value 0 0", "end 0"}));
    EXPECT_FALSE (recorder.isArmed());
}

TEST_F (CaptureSwitchFixture, UnchangedArmingDoesNothingAtAll)
{
    recorder.setArmedRecording (false, false);
    captureSwitch->setValue (0.2f);
    lumenfold::test::drainMessageQueue();

    EXPECT_TRUE (host.events.isEmpty());
    EXPECT_TRUE (stateRecorder.states.isEmpty());
}

TEST_F (CaptureSwitchFixture, ArmingFromAnotherThreadReachesTheHostLaterOnTheMessageThread)
{
    std::thread controller ([this]
                            { recorder.setArmedRecording (true, false); });
    controller.join();

    // The state changes on the calling thread, but the host hears nothing until the message loop
    // runs below.
    EXPECT_TRUE (recorder.isArmed());
    EXPECT_TRUE (host.events.isEmpty());

    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([this]
                                                       { return host.events.size() >= 3; }));
    EXPECT_EQ (host.events, juce::StringArray ({"begin 0", "value 0 1", "end 0"}));
    EXPECT_EQ (stateRecorder.states, juce::Array<int> ({armedWaiting}));
}

TEST_F (CaptureSwitchFixture, StandaloneApplicationReportsNothing)
{
    // The switch is still registered with the host, so the run mode alone must keep the recorder
    // silent.
    const ZRManager::ScopedRunModeOverride standalone (ZRManager::RunMode::standalone);
    recorder.setArmedRecording (true, false);
    lumenfold::test::drainMessageQueue();

    EXPECT_TRUE (recorder.isArmed());
    EXPECT_TRUE (host.events.isEmpty());
}

TEST (MidiRecorder, ArmingBeforeTheSwitchExistsReportsNothing)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    ZRMidiRecorder recorder (manager);

    recorder.setArmedRecording (true, false);
    EXPECT_TRUE (recorder.isArmed());
    EXPECT_EQ (recorder.getRecordState(), armedWaiting);
}
