// Learned controllers in a block while another thread holds the engine's lock:
// the block goes on without waiting, and the controls move, in the order sent,
// in the first block that finds the engine free.

#include "midi/MidiDispatchRig.h"

#include "AllocationCounter.h"
#include "LockHolder.h"
#include "TestHelpers.h"

#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

//==============================================================================
// A learned command holds the locks it takes from its start to its end, taken
// with tries: a command that finds one busy waits whole for a later block, in
// its place among the others, and the block goes on.

namespace
{
struct CentreCount : public ZRLumenfoldModel::Listener
{
    std::atomic<int> calls{0};
    void forceStepsPostionUIToCenterChanged() override { ++calls; }
};

TEST (MidiBusyEngine, ARandomCommandWaitsWholeForAFreeEngineAndRunsInItsPlace)
{
    MidiDispatchRig rig;
    rig.bind (ids::random, 20);
    rig.bind (ids::numOfArpSteps, 21);
    auto& model = rig.model();
    CentreCount centre;
    model.listeners.add (&centre);
    const auto before = model.getNumOfArpSteps();

    {
        LockHolder holder (model.getLock());
        rig.send (21, 0);
        rig.send (20, 127);
        rig.send (21, 127);

        EXPECT_EQ (model.getNumOfArpSteps(), before);
        holder.release();
        EXPECT_FALSE (holder.gaveUp());
    }

    drainMessageQueue();
    EXPECT_EQ (centre.calls.load(), 0) << "nothing ran while the engine was busy";

    rig.handle ({});
    drainMessageQueue();

    // The random command ran between the two step counts, the last of which stands.
    EXPECT_EQ (centre.calls.load(), 1);
    EXPECT_EQ (model.getNumOfArpSteps(), 82);
    model.listeners.remove (&centre);
}

TEST (MidiBusyEngine, TheBlockGoesOnWhileTheTableIsLockedAndTheControllerMovesLater)
{
    MidiDispatchRig rig;
    rig.bind (ids::numOfArpSteps, 21);
    auto& model = rig.model();
    const auto before = model.getNumOfArpSteps();

    {
        // The host's save reads the table under its lock.
        LockHolder holder (rig.mappings().lock);
        rig.send (21, 64);

        EXPECT_EQ (model.getNumOfArpSteps(), before);
        holder.release();
        EXPECT_FALSE (holder.gaveUp());
    }

    rig.handle ({});
    EXPECT_EQ (model.getNumOfArpSteps(), 42);
}

TEST (MidiBusyEngine, AMessageGoesOnFromTheCommandWhoseLockWasBusyWithoutRepeatingTheOthers)
{
    MidiDispatchRig rig;

    // One knob on the step count (an engine row) and the presets panel (a row
    // of the central manager, further down the table); another on the grid.
    rig.bind (ids::numOfArpSteps, 30);
    rig.bind (ids::showPresetsPanel, 30);
    rig.bind (ids::gridSize, 31);
    auto& model = rig.model();
    auto& manager = rig.manager();
    const auto grid = model.getGridSize();

    {
        LockHolder holder (manager.getLock());
        rig.send (30, 127);
        rig.send (31, 9);

        EXPECT_EQ (model.getNumOfArpSteps(), 82) << "the engine row ran";
        EXPECT_FALSE (manager.showLibraryPanel.load()) << "the panel row waits";
        EXPECT_EQ (model.getGridSize(), grid) << "the next message waits behind it";

        holder.release();
        EXPECT_FALSE (holder.gaveUp());
    }

    // Moved meanwhile: the row that already ran must not move it back.
    model.setNumOfSteps (50, false);
    rig.handle ({});

    EXPECT_TRUE (manager.showLibraryPanel.load());
    EXPECT_EQ (model.getGridSize(), 10);
    EXPECT_EQ (model.getNumOfArpSteps(), 50);
    drainMessageQueue();
}

TEST (MidiBusyEngine, KeepingAndResumingCommandsAllocatesNothing)
{
    MidiDispatchRig rig;
    rig.bind (ids::numOfArpSteps, 21);
    rig.bind (ids::random, 21);
    auto& mappings = rig.mappings();
    auto holder = std::make_unique<LockHolder> (rig.model().getLock());
    std::int64_t whileBusy = -1, afterwards = -1;

    const auto block = controllerBlock (21, 127);

    runOnAudioThread ([&]
                      {
                          juce::MidiBuffer midi (block);
                          ScopedAllocationCounter counter;

                          for (int i = 0; i < 8; ++i)
                              mappings.midiHandler (midi);

                          whileBusy = counter.getCount(); });

    holder->release();
    EXPECT_FALSE (holder->gaveUp());

    runOnAudioThread ([&]
                      {
                          juce::MidiBuffer none;
                          ScopedAllocationCounter counter;
                          mappings.midiHandler (none);
                          afterwards = counter.getCount(); });

    EXPECT_EQ (whileBusy, 0);
    EXPECT_EQ (afterwards, 0);
    drainMessageQueue();
}

/** Notes, at each change the random command announces, whether another thread
    could have taken the engine's lock at that moment. */
struct LockWitness : public ZRLumenfoldModel::Listener
{
    explicit LockWitness (ZRLumenfoldModel& m)
        : model (m)
    {
    }

    void numOfArpStepsChanged (int) override { look(); }
    void noteCollectionChanged (int) override { look(); }
    void scaleChanged (int) override { look(); }
    void forceStepsPostionUIToCenterChanged() override { look(); }

    void look()
    {
        ++calls;
        std::thread other ([this]
                           {
                               if (model.getLock().tryEnter())
                               {
                                   ++freeAt;
                                   model.getLock().exit();
                               } });
        other.join();
    }

    ZRLumenfoldModel& model;
    int calls = 0, freeAt = 0;
};

TEST (MidiBusyEngine, ALearnedRandomCommandHoldsTheEngineLockFromItsFirstChangeToItsLast)
{
    // Driven on the message thread, the command announces each change as it
    // makes it. Were the lock let go between the changes, a host saving the
    // state could take it there, and the rest of the command would wait for
    // that thread inside the block.
    MidiDispatchRig rig;
    rig.bind (ids::random, 20);
    auto& model = rig.model();
    LockWitness witness (model);
    model.listeners.add (&witness);

    rig.send (20, 127);
    model.listeners.remove (&witness);

    EXPECT_GT (witness.calls, 1);
    EXPECT_EQ (witness.freeAt, 0);
}
} // namespace
