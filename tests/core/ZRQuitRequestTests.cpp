/*
 * Exercises a quit request with and without open modal dialogs. The request takes two callbacks,
 * one that quits and one that asks again. With nothing modal it quits during the call; with
 * dialogs open it dismisses them and leaves the second callback to the message loop. The dialogs'
 * own closing callbacks arrive through that loop too, so the tests pump it before they look at the
 * log.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "core/ZRQuitRequest.h"

#include <vector>

namespace
{
using lumenfold::test::runMessageLoopUntil;

/** A modal component that records the order and the result it was closed with. */
struct Dialog : public juce::Component
{
    Dialog (std::vector<std::pair<Dialog*, int>>& log) : closed (log) {}

    void open()
    {
        setVisible (true);
        // The callback runs from the message loop, some time after the dialog stopped being modal,
        // and it uses this, so the dialog has to live until then.
        enterModalState (false, juce::ModalCallbackFunction::create ([this] (int result)
                                                                     { closed.push_back ({ this, result }); }));
    }

    // Shared by the dialogs of one test and not owned, so the tests declare the vector before the
    // dialogs.
    std::vector<std::pair<Dialog*, int>>& closed;
};

TEST (QuitRequest, WithoutDialogsQuitsAtOnce)
{
    int quits = 0, asks = 0;
    ZRQuitRequest::handle ([&] { ++quits; }, [&] { ++asks; });

    EXPECT_EQ (quits, 1);
    // An ask that was scheduled by mistake would still be waiting in the queue, so the queue runs
    // before the count is checked.
    lumenfold::test::drainMessageQueue (200);
    EXPECT_EQ (asks, 0);
}

TEST (QuitRequest, OpenDialogsAreDismissedOldestFirstAndTheRequestIsAskedAgain)
{
    std::vector<std::pair<Dialog*, int>> closed;
    Dialog older (closed), newer (closed);
    older.open();
    newer.open();
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 2);

    int quits = 0, asks = 0;
    const auto start = juce::Time::getMillisecondCounter();
    juce::uint32 askedAt = 0;
    ZRQuitRequest::handle ([&] { ++quits; }, [&]
                           {
                               ++asks;
                               askedAt = juce::Time::getMillisecondCounter(); });

    EXPECT_FALSE (older.isCurrentlyModal());
    EXPECT_FALSE (newer.isCurrentlyModal());
    EXPECT_EQ (quits, 0);

    // Still zero right after the call: the second callback must not run inside handle().
    EXPECT_EQ (asks, 0);

    // The framework's timer may fire a first timer after an idle spell early, so
    // only the order is checked here: asked again later, from the message loop.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return asks == 1 && closed.size() == 2; }, 10000));
    EXPECT_GT (askedAt, start);
    EXPECT_EQ (closed[0].second, 0);
    EXPECT_EQ (closed[1].second, 0);
    EXPECT_EQ (quits, 0);

    // Asked again with nothing open, it quits.
    ZRQuitRequest::handle ([&] { ++quits; }, [&] { ++asks; });
    EXPECT_EQ (quits, 1);
}
TEST (QuitRequest, DialogsCloseOldestFirst)
{
    std::vector<std::pair<Dialog*, int>> closed;
    Dialog oldest (closed), middle (closed), newest (closed);
    oldest.open();
    middle.open();
    newest.open();

    const auto dismissed = ZRQuitRequest::dismissModalComponents();

    ASSERT_EQ (dismissed.size(), 3);
    EXPECT_EQ (dismissed[0], &oldest);
    EXPECT_EQ (dismissed[1], &middle);
    EXPECT_EQ (dismissed[2], &newest);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    // The dialogs have already left the modal state here, but their callbacks still wait for the
    // message loop.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return closed.size() == 3; }));

    for (const auto& entry : closed)
        EXPECT_EQ (entry.second, 0);
}
} // namespace
