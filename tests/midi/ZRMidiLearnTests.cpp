/*
 * Drives the MIDI learn and the controller mappings through a dispatch rig and checks the model,
 * the mapping table and the listener's log. A learn is armed with a parameter's identifier, and
 * the next controller message binds its number, ends the learn and is applied to the parameter in
 * that same block. Messages can be handled on the audio thread, while listeners are told on the
 * message thread, so tests that use another thread drain the message queue. Further tests cover
 * relearning, clearing, stopping, invalid input and allocation inside the block.
 */
#include "midi/MidiDispatchRig.h"

#include "AllocationCounter.h"
#include "TestHelpers.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumenfold::test;
namespace ids = ZRParametersIDs;

namespace
{
/** What the status line hears, in order: "learn 1 Tempo", "map Tempo mapped to 7 CC". */
struct LearnLog : public ZRMidiMappingsManager::Listener
{
    void midiLearnActiveForIDChanged (bool active, juce::String identifier) override
    {
        // A notice delivered directly from the audio thread would fail here, because this checks
        // the thread of each call.
        EXPECT_TRUE (juce::MessageManager::existsAndIsCurrentThread());
        events.push_back ("learn " + juce::String (active ? 1 : 0) + " " + identifier);
    }

    void midiMapForIDChanged (juce::String text) override
    {
        EXPECT_TRUE (juce::MessageManager::existsAndIsCurrentThread());
        events.push_back ("map " + text);
    }

    std::vector<juce::String> events;
};

struct MidiLearn : public ::testing::Test
{
    // The rig holds a pointer to the log. The destructor's body runs before the members are
    // destroyed, so the log is taken off the list while both still exist.
    MidiLearn() { rig.mappings().addListener (&log); }
    ~MidiLearn() override { rig.mappings().removeListener (&log); }

    std::map<juce::String, int> table()
    {
        // The copy is made under the mappings' own lock, so the caller can compare it without
        // holding anything.
        const juce::ScopedLock sl (rig.mappings().lock);
        return rig.mappings().mappings;
    }

    MidiDispatchRig rig;
    LearnLog log;
};

//==============================================================================
TEST_F (MidiLearn, AContinuousControlIsBoundAndSetInTheSameBlockOnAnyChannel)
{
    auto& mappings = rig.mappings();
    mappings.learnMidiAssignment (ids::numOfArpSteps);
    EXPECT_TRUE (mappings.isLearning());

    rig.send (74, 64, 9);

    EXPECT_FALSE (mappings.isLearning());
    // The identifier outlives the learn, so isLearning() is what tells whether one is running.
    EXPECT_EQ (mappings.getLearnID(), ids::numOfArpSteps);
    EXPECT_TRUE (mappings.isMappedWithCC (ids::numOfArpSteps, 74));
    // Value 64 gives 42 steps and 127 gives 82; later tests rely on the same numbers.
    EXPECT_EQ (rig.model().getNumOfArpSteps(), 42);

    // Every channel counts from then on.
    rig.send (74, 127, 16);
    EXPECT_EQ (rig.model().getNumOfArpSteps(), 82);
}

TEST_F (MidiLearn, TheBindingTextArrivesBeforeTheEndOfTheLearn)
{
    rig.mappings().learnMidiAssignment (ids::numOfArpSteps);
    // No drain comes first: the start of a learn is reported from within the call when it is made
    // on the message thread.
    ASSERT_EQ (log.events, (std::vector<juce::String>{"learn 1 Number_Of_Arp_Notes"}));

    // On the audio thread the notices have to travel through the message queue, which is where
    // their order could be lost.
    runOnAudioThread ([&]
                      { rig.send (74, 64); });
    ASSERT_TRUE (drainMessageQueueUntil ([&]
                                         { return log.events.size() >= 3; }));

    EXPECT_EQ (log.events, (std::vector<juce::String>{"learn 1 Number_Of_Arp_Notes",
                                                      "map Number_Of_Arp_Notes mapped to 74 CC",
                                                      "learn 0 Number_Of_Arp_Notes"}));
}

TEST_F (MidiLearn, ASwitchLearnedWithZeroIsBoundButLeftAsItIs)
{
    const auto before = rig.model().getInvertDirection();
    rig.mappings().learnMidiAssignment (ids::invertDirection);
    // Zero is enough to bind number 40, but it must not move the switch; 127 on the same number
    // then changes it.
    rig.send (40, 0);

    EXPECT_TRUE (rig.mappings().isMappedWithCC (ids::invertDirection, 40));
    EXPECT_EQ (rig.model().getInvertDirection(), before);

    rig.send (40, 127);
    EXPECT_EQ (rig.model().getInvertDirection(), !before);
}

TEST_F (MidiLearn, LearningAgainReplacesTheNumber)
{
    auto& mappings = rig.mappings();
    mappings.learnMidiAssignment (ids::numOfArpSteps);
    rig.send (20, 0);
    mappings.learnMidiAssignment (ids::numOfArpSteps);
    rig.send (21, 127);

    // One entry remains: number 20 was replaced by 21, not kept beside it. The zero sent on 20
    // below therefore leaves the 82 steps alone.
    EXPECT_EQ (table(), (std::map<juce::String, int>{{ids::numOfArpSteps, 21}}));
    EXPECT_EQ (rig.model().getNumOfArpSteps(), 82);

    rig.send (20, 0);
    EXPECT_EQ (rig.model().getNumOfArpSteps(), 82);
}

TEST_F (MidiLearn, TwoControlsOnOneControllerFollowInTableOrder)
{
    auto& mappings = rig.mappings();

    // Learned in the opposite order of the table.
    mappings.learnMidiAssignment (ids::gridSize);
    rig.send (20, 0);
    mappings.learnMidiAssignment (ids::numOfArpSteps);
    rig.send (20, 0);

    // The two learning messages changed values as well, so the log is emptied to hold just the
    // changes of the next message.
    rig.rig->log.clear();
    rig.send (20, 64);

    EXPECT_EQ (rig.model().getNumOfArpSteps(), 42);
    EXPECT_EQ (rig.model().getGridSize(), 65);
    EXPECT_EQ (rig.rig->log.startingWith ("numOfArpStepsChanged").size(), 1u);

    const auto& events = rig.rig->log.events;
    const auto steps = std::find (events.begin(), events.end(), "numOfArpStepsChanged 42");
    const auto grid = std::find (events.begin(), events.end(), "gridSizeChanged 65");
    // Both searches must succeed before the comparison, since a missing grid event would be end()
    // and count as later than the steps.
    ASSERT_NE (steps, events.end());
    ASSERT_NE (grid, events.end());
    EXPECT_LT (steps, grid);
}

TEST_F (MidiLearn, OnlyControllerMessagesBindOrDispatch)
{
    auto& mappings = rig.mappings();
    rig.bind (ids::gridSize, 74);
    mappings.learnMidiAssignment (ids::numOfArpSteps);

    // Each message that carries data bytes has 74 where a controller number would be, so a handler
    // that ignored the message type would bind or dispatch it. The pitch wheel value 74 + 64 * 128
    // splits into the low byte 74 and the high byte 64.
    juce::MidiBuffer others;
    others.addEvent (juce::MidiMessage::noteOn (1, 74, (juce::uint8) 64), 0);
    others.addEvent (juce::MidiMessage::noteOff (1, 74, (juce::uint8) 64), 1);
    others.addEvent (juce::MidiMessage::aftertouchChange (1, 74, 64), 2);
    others.addEvent (juce::MidiMessage::programChange (1, 74), 3);
    others.addEvent (juce::MidiMessage::channelPressureChange (1, 74), 4);
    others.addEvent (juce::MidiMessage::pitchWheel (1, 74 + 64 * 128), 5);
    others.addEvent (juce::MidiMessage::midiClock(), 6);
    const auto copy = others;

    rig.handle (others);

    EXPECT_TRUE (mappings.isLearning());
    EXPECT_FALSE (mappings.isParamInCCAssigned (ids::numOfArpSteps));
    // Dispatching 64 would have made the grid 65, so the 64 found here shows that nothing arrived.
    EXPECT_EQ (rig.model().getGridSize(), 64);

    // The handler leaves the block's events in place.
    rig.handle (controllerBlock (74, 10));
    EXPECT_EQ (rig.model().getGridSize(), 11);
    EXPECT_EQ (others.getNumEvents(), copy.getNumEvents());
}

TEST_F (MidiLearn, NumbersAbove127FromAStateAreNotMappedAndNeverMatch)
{
    juce::XmlElement element ("midiMappings");
    auto* entry = element.createNewChildElement ("Map")->createNewChildElement ("M");
    entry->setAttribute ("name", ids::numOfArpSteps);
    // 202 has the same lower seven bits as 74. Cutting it to seven bits would let controller 74
    // match and raise the steps from 16 to 82.
    entry->setAttribute ("cc", 74 + 128);
    rig.mappings().loadFromXml (&element);

    rig.send (74, 127);
    EXPECT_EQ (rig.model().getNumOfArpSteps(), 16);
    EXPECT_EQ (table().count (ids::numOfArpSteps), 0u);
}

TEST_F (MidiLearn, ALearnWithoutAnIdentifierBindsNothingAndStillDispatches)
{
    rig.bind (ids::numOfArpSteps, 74);
    // An empty identifier adds no entry, and the existing binding to 74 still acts on the message.
    rig.mappings().learnMidiAssignment ({});
    rig.send (74, 127);

    EXPECT_EQ (rig.model().getNumOfArpSteps(), 82);
    EXPECT_EQ (table().size(), 1u);
}

TEST_F (MidiLearn, ClearingTellsItsTextAlsoWithoutABindingAndEndsTheLearn)
{
    auto& mappings = rig.mappings();
    rig.bind (ids::tempoBpm, 7);
    mappings.learnMidiAssignment (ids::scale);
    // Drops the start of the Scale learn, so that the log below holds just what clearing reports.
    log.events.clear();

    mappings.clearMidiAssignment (ids::tempoBpm);
    mappings.clearMidiAssignment (ids::probability);

    // The first clear ends the Scale learn although it clears Tempo. The second finds no learn
    // running, so it reports its text alone.
    EXPECT_EQ (log.events, (std::vector<juce::String>{"map Clear map for Tempo", "learn 0 Scale", "map Clear map for Probability"}));
    EXPECT_TRUE (table().empty());
    EXPECT_FALSE (mappings.isLearning());
}

TEST_F (MidiLearn, StoppingALearnBindsNothingAndAStoppedLearnStaysQuiet)
{
    auto& mappings = rig.mappings();
    mappings.learnMidiAssignment (ids::scale);
    mappings.stopLearn();
    mappings.stopLearn();
    rig.send (30, 127);

    // The second stop adds no further "learn 0", and controller 30 finds no learn to bind to.
    EXPECT_EQ (log.events, (std::vector<juce::String>{"learn 1 Scale", "learn 0 Scale"}));
    EXPECT_TRUE (table().empty());
    EXPECT_EQ (mappings.getLearnID(), ids::scale);
}

TEST_F (MidiLearn, ANewLearnReplacesTheRunningOne)
{
    auto& mappings = rig.mappings();
    mappings.learnMidiAssignment (ids::scale);
    mappings.learnMidiAssignment (ids::tempoBpm);
    rig.send (30, 0);

    // Scale is dropped without a binding; the message goes to the identifier learned last.
    EXPECT_EQ (table(), (std::map<juce::String, int>{{ids::tempoBpm, 30}}));
}

TEST_F (MidiLearn, LearningInsideTheBlockAllocatesNothing)
{
    auto& mappings = rig.mappings();
    rig.bind (ids::gridSize, 5);
    // Starts at -1 so that the check fails if the code on the audio thread never stores a count.
    std::int64_t allocations = -1;

    // A new identifier and one already bound.
    for (const auto& identifier : {ids::numOfArpSteps, ids::gridSize})
    {
        mappings.learnMidiAssignment (identifier);
        const auto block = controllerBlock (20, 100);

        runOnAudioThread ([&]
                          {
                              // The buffer is copied before the counter starts, so the copy's own
                              // allocation is not counted against the handler.
                              juce::MidiBuffer midi (block);
                              ScopedAllocationCounter counter;
                              mappings.midiHandler (midi);
                              allocations = counter.getCount(); });

        EXPECT_EQ (allocations, 0) << identifier;
        EXPECT_TRUE (mappings.isMappedWithCC (identifier, 20)) << identifier;
    }

    // Both identifiers now sit on controller 20, the grid having moved there from 5, and value 100
    // gives 64 steps and a grid of 101.
    EXPECT_EQ (rig.model().getNumOfArpSteps(), 64);
    EXPECT_EQ (rig.model().getGridSize(), 101);
    // Delivers notices posted from the audio thread while the log is still registered.
    drainMessageQueue();
}
} // namespace
