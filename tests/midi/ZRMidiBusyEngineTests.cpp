// Learned controllers in a block while another thread holds the engine's lock:
// the block goes on without waiting, and the controls move, in the order sent,
// in the first block that finds the engine free.

#include "midi/MidiDispatchRig.h"

#include "LockHolder.h"

#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

using namespace lumenfold::test;
namespace ids = ZRParametersIDs;

namespace
{
TEST (MidiBusyEngine, ControllersWaitForAFreeEngineInTheNextBlocksInTheirOrder)
{
    MidiDispatchRig rig;
    rig.bind (ids::numOfArpSteps, 74);
    auto& model = rig.model();
    const auto before = model.getNumOfArpSteps();

    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::controllerEvent (1, 74, 0), 0);
    block.addEvent (juce::MidiMessage::controllerEvent (1, 74, 127), 10);

    {
        LockHolder holder (model.getLock());
        rig.handle (block);

        // A later block while the engine is still busy: nothing moves yet.
        rig.send (74, 64);
        EXPECT_EQ (model.getNumOfArpSteps(), before);

        holder.release();
        EXPECT_FALSE (holder.gaveUp());
    }

    // The next block, even one without controllers, moves them in order: the
    // last value sent stands.
    rig.handle ({});

    EXPECT_EQ (model.getNumOfArpSteps(), 42);
}
} // namespace
