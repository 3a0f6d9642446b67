#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "core/ZRPreparedState.h"
#include "core/ZRProcessor.h"
#include "core/ZRStateApplyLock.h"
#include "engine/ZREngineStateXml.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRLibraryManager.h"
#include "support/LargestEngineState.h"

// Every audio block waits while a whole state is applied: what the apply needs
// from the state is read, copied and converted before the callback lock is
// taken, and under it values are only set and owned parts exchanged. A store
// of eight full pattern slots is megabytes; copying it, or building the
// scales it carries, where blocks wait held them for milliseconds.

using namespace lumenfold::test;

namespace
{
/** A processor whose scale list and eight pattern slots can be made as
    large as a load keeps them. */
struct FullProcessor
{
    void fillScaleList() { lumenfold::test::loadLargestScaleList (processor.manager); }

    void fillEverySlot()
    {
        for (int slot = 0; slot < ZRKeptPatterns::numSlots; ++slot)
            library().patternPressed ((juce::uint8) slot);
    }

    std::unique_ptr<juce::XmlElement> save()
    {
        auto state = std::make_unique<juce::XmlElement> (ZRGlobal::stateXmlTag);
        processor.manager.saveStateToXml (state.get(), false);
        return state;
    }

    /** Allocations made while the callback lock is held to apply state. */
    std::int64_t allocationsUnderTheLock (const juce::XmlElement& state)
    {
        auto prepared = ZRPreparedState::read (state, false);
        const ZRStateApplyLock applying (processor.getCallbackLock(), processor.manager);
        const ScopedAllocationCounter counter;
        EXPECT_TRUE (processor.manager.applyState (prepared));
        return counter.getCount();
    }

    ZRLibraryManager& library() { return processor.manager.getLibraryManager(); }

    ZRProcessor processor;
};
} // namespace

TEST (PreparedState, ApplyingTheLargestScalesAndEightFullSlotsAllocatesNoMoreUnderTheLockThanADefaultState)
{
    FullProcessor withoutSlots;
    const auto plain = withoutSlots.save();

    FullProcessor withSlots;
    withSlots.fillScaleList();
    withSlots.fillEverySlot();
    const auto full = withSlots.save();
    ASSERT_EQ (full->getChildByName ("LibraryManager")->getChildByName ("patterns")->getNumChildElements(), ZRKeptPatterns::numSlots);

    // Once each, so that both apply over a state like their own.
    withoutSlots.allocationsUnderTheLock (*plain);
    withSlots.allocationsUnderTheLock (*full);

    const auto plainCount = withoutSlots.allocationsUnderTheLock (*plain);
    const auto fullCount = withSlots.allocationsUnderTheLock (*full);

    // A copy of the store alone is tens of thousands of allocations, a scale
    // list built under the lock one or more for each of its 128 scales.
    EXPECT_LE (fullCount, plainCount + 8) << "a default state's apply: " << plainCount;
}

TEST (PreparedState, AStateAppliedInTwoStepsLeavesWhatALoadInOneLeaves)
{
    FullProcessor source;
    source.fillScaleList();
    source.fillEverySlot();
    source.processor.manager.getModel().setNumOfSteps (37, false);
    const auto state = source.save();

    ZRProcessor atOnce, inTwoSteps;
    ASSERT_TRUE (atOnce.manager.loadStateFromXml (state.get(), false));

    {
        auto prepared = ZRPreparedState::read (*state, false);
        const ZRStateApplyLock applying (inTwoSteps.getCallbackLock(), inTwoSteps.manager);
        ASSERT_TRUE (inTwoSteps.manager.applyState (prepared));
    }

    juce::XmlElement fromOne (ZRGlobal::stateXmlTag), fromTwo (ZRGlobal::stateXmlTag);
    atOnce.manager.saveStateToXml (&fromOne, false);
    inTwoSteps.manager.saveStateToXml (&fromTwo, false);
    EXPECT_TRUE (fromOne.isEquivalentTo (&fromTwo, false));
    EXPECT_EQ (inTwoSteps.manager.getModel().getNumOfArpSteps(), 37);
}

TEST (PreparedState, AStateOfANewerFormatIsRefusedAndChangesNothing)
{
    ZRProcessor processor;
    processor.manager.getModel().setNumOfSteps (11, false);

    juce::XmlElement state (ZRGlobal::stateXmlTag);
    state.setAttribute ("v", 2);
    state.createNewChildElement (ZRLumenfoldModel::stateElementTag)->setAttribute ("numOfArpSteps", 40);

    auto prepared = ZRPreparedState::read (state, false);
    EXPECT_TRUE (prepared.isFromNewerVersion());

    const ZRStateApplyLock applying (processor.getCallbackLock(), processor.manager);
    EXPECT_FALSE (processor.manager.applyState (prepared));
    EXPECT_EQ (processor.manager.getModel().getNumOfArpSteps(), 11);
}
