// A learned controller that found a lock busy is kept for a later block. It
// belongs to the state it arrived in: a whole-state apply, a new start of
// playback, bypass or a reload of the learned table drops it, so it never
// lands on what replaced that state.

#include "core/ZRProcessor.h"

#include "LockHolder.h"
#include "TestHelpers.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiMappingsManager.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumenfold::test;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int stepsController = 74;

/** A plug-in processor, prepared, with the step count bound to controller 74. */
struct KeptControllerRig
{
    KeptControllerRig()
    {
        processor.prepareToPlay (sampleRate, blockSize);

        auto& mappings = processor.manager.getMidiMappingsManager();
        const juce::ScopedLock sl (mappings.lock);
        mappings.mappings[ZRParametersIDs::numOfArpSteps] = stepsController;
    }

    ZRLumenfoldModel& model() { return processor.manager.getModel(); }

    /** One block, on this thread standing for the audio thread, carrying midi. */
    void block (juce::MidiBuffer midi = {})
    {
        const juce::ScopedLock sl (processor.getCallbackLock());
        juce::AudioBuffer<float> buffer (2, blockSize);
        processor.processBlock (buffer, midi);
    }

    /** Sends the controller while another thread holds the engine's lock, so
        the block keeps it for a later one. */
    void keepController (int value)
    {
        LockHolder holder (model().getLock());
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, stepsController, value), 0);
        block (midi);
        holder.release();
        ASSERT_FALSE (holder.gaveUp());
    }

    juce::MemoryBlock hostState()
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    const ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    ZRProcessor processor;
};

TEST (KeptControllers, AControllerKeptBeforeTheHostRestoresAStateIsNotAppliedAfterIt)
{
    KeptControllerRig rig;
    rig.model().setNumOfSteps (16, false);
    const auto saved = rig.hostState();
    rig.model().setNumOfSteps (30, false);

    rig.keepController (127);
    ASSERT_EQ (rig.model().getNumOfArpSteps(), 30) << "the controller must have been kept";

    rig.processor.setStateInformation (saved.getData(), (int) saved.getSize());
    ASSERT_EQ (rig.model().getNumOfArpSteps(), 16);

    rig.block();
    EXPECT_EQ (rig.model().getNumOfArpSteps(), 16);
}

struct Interruption
{
    const char* name;
    std::function<void (KeptControllerRig&)> happen;
};

class KeptControllerInterrupted : public ::testing::TestWithParam<Interruption>
{
};

TEST_P (KeptControllerInterrupted, IsDroppedAndNeverApplied)
{
    KeptControllerRig rig;
    rig.model().setNumOfSteps (30, false);

    rig.keepController (127);
    ASSERT_EQ (rig.model().getNumOfArpSteps(), 30) << "the controller must have been kept";

    GetParam().happen (rig);
    drainMessageQueue();
    rig.block();
    rig.block();

    EXPECT_EQ (rig.model().getNumOfArpSteps(), 30) << "after " << GetParam().name;
}

const Interruption interruptions[] = {
    {"prepareToPlay", [] (KeptControllerRig& rig)
     { rig.processor.prepareToPlay (sampleRate, blockSize); }},
    {"releaseResources", [] (KeptControllerRig& rig)
     {
         rig.processor.releaseResources();
         rig.processor.prepareToPlay (sampleRate, blockSize);
     }},
    {"bypass on and off", [] (KeptControllerRig& rig)
     {
         rig.processor.manager.setBypassActive (true);
         rig.block();
         rig.processor.manager.setBypassActive (false);
     }},
    {"a reload of the learned table", [] (KeptControllerRig& rig)
     {
         juce::XmlElement state ("state");
         auto& mappings = rig.processor.manager.getMidiMappingsManager();
         mappings.saveToXml (&state);
         mappings.loadFromXml (&state);
     }},
    {"an undo", [] (KeptControllerRig& rig)
     {
         auto& actions = rig.processor.manager.getActionManager();
         actions.startAction();
         rig.model().setNumOfSteps (24, false);
         actions.endAction();
         actions.undo();
     }},
};

INSTANTIATE_TEST_SUITE_P (Interruptions, KeptControllerInterrupted, ::testing::ValuesIn (interruptions),
                          [] (const auto& info)
                          { return "Case" + std::to_string (info.index); });

TEST (KeptControllers, AControllerKeptWhileNothingInterruptsIsStillAppliedInTheNextFreeBlock)
{
    KeptControllerRig rig;
    rig.model().setNumOfSteps (30, false);

    rig.keepController (127);
    ASSERT_EQ (rig.model().getNumOfArpSteps(), 30);

    rig.block();
    EXPECT_EQ (rig.model().getNumOfArpSteps(), 82);
}
} // namespace
