/*
 * Exercises a list of listener pointers that may change while it is being called. The listeners
 * log their names, so the order and number of calls can be compared as lists of strings. The rules
 * are that a removed listener not yet reached is skipped, an added one waits for the next call,
 * and a call made from another thread is queued for the message thread. The table-driven cases
 * make one change during a first call and use a second to see the list that results.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "engine/ZRListenerList.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

using namespace lumenfold::test;

namespace
{
struct Pinged
{
    virtual ~Pinged() = default;
    virtual void ping() = 0;
};

/** Writes its name into a shared log when pinged, and runs its action on the first
    ping only. */
struct NamedListener : public Pinged
{
    NamedListener (juce::String n, juce::StringArray& l)
        : name (std::move (n))
        , log (l)
    {
    }

    void ping() override
    {
        log.add (name);

        // The action is emptied before it runs, so it can start a nested call that pings this same
        // listener again without repeating itself. The name is logged first, so a listener that
        // removes itself still appears.
        if (auto once = std::exchange (action, nullptr))
            once();
    }

    juce::String name;
    juce::StringArray& log;
    std::function<void()> action;
};

// The order of the members matters: the listeners keep a reference to log, so it comes first, and
// the list comes last so that it is destroyed before the listeners it points to.
struct ListWithFour
{
    juce::StringArray log;
    NamedListener a{"A", log}, b{"B", log}, c{"C", log}, d{"D", log};
    ZRListenerList<Pinged> list;

    ListWithFour()
    {
        list.add (&a);
        list.add (&b);
        list.add (&c);
    }

    // The index order A, B, C, D is the one that actor and target in ListCase use.
    NamedListener& byIndex (int i) { return *std::array<NamedListener*, 4>{&a, &b, &c, &d}[(size_t) i]; }

    juce::StringArray callAndCollect()
    {
        log.clear();
        list.call ([] (Pinged& p)
                   { p.ping(); });
        return log;
    }
};

enum class Change
{
    removeSelf,
    remove,
    add
};

struct ListCase
{
    std::string name;
    int actor; // 0..2: A, B or C acts during the first call
    Change change;
    int target; // 0..3: A, B, C or D (D is not registered)
    // The names expected from the call in which the change happens, and from the one after it.
    juce::StringArray firstCall, secondCall;

    friend void PrintTo (const ListCase& c, std::ostream* os) { *os << c.name; }
};

class ListenerChangesDuringACall : public ::testing::TestWithParam<ListCase>
{
};

// The names become part of the gtest test names, which allow no spaces or punctuation.
const ListCase listCases[]{
    {"FirstRemovesItself", 0, Change::removeSelf, 0, {"A", "B", "C"}, {"B", "C"}},
    {"MiddleRemovesItself", 1, Change::removeSelf, 1, {"A", "B", "C"}, {"A", "C"}},
    {"LastRemovesItself", 2, Change::removeSelf, 2, {"A", "B", "C"}, {"A", "B"}},
    {"EarlierRemovesLaterWhichIsNotCalled", 0, Change::remove, 2, {"A", "B"}, {"A", "B"}},
    {"EarlierRemovesNextWhichIsNotCalled", 0, Change::remove, 1, {"A", "C"}, {"A", "C"}},
    {"LaterRemovesAnAlreadyCalledOne", 1, Change::remove, 0, {"A", "B", "C"}, {"B", "C"}},
    {"LastRemovesTheFirst", 2, Change::remove, 0, {"A", "B", "C"}, {"B", "C"}},
    {"AddedListenerWaitsForTheNextCall", 0, Change::add, 3, {"A", "B", "C"}, {"A", "B", "C", "D"}},
    {"AddingARegisteredOneChangesNothing", 1, Change::add, 0, {"A", "B", "C"}, {"A", "B", "C"}},
    {"RemovingAnUnknownOneChangesNothing", 1, Change::remove, 3, {"A", "B", "C"}, {"A", "B", "C"}},
};
} // namespace

TEST_P (ListenerChangesDuringACall, EveryOtherListenerIsCalledExactlyOnce)
{
    const auto& c = GetParam();
    ListWithFour fixture;
    auto* target = &fixture.byIndex (c.target);

    fixture.byIndex (c.actor).action = [&fixture, &c, target]
    {
        // removeSelf needs no branch of its own, because those rows name the actor as the target
        // too.
        if (c.change == Change::add)
            fixture.list.add (target);
        else
            fixture.list.remove (target);
    };

    EXPECT_EQ (fixture.callAndCollect(), c.firstCall);
    // The action was used up in the first call, so this one shows only the list it left behind.
    EXPECT_EQ (fixture.callAndCollect(), c.secondCall);
}

INSTANTIATE_TEST_SUITE_P (ListenerList, ListenerChangesDuringACall, ::testing::ValuesIn (listCases),
                          [] (const auto& info)
                          { return info.param.name; });

TEST (ListenerList, CallsInRegistrationOrderAndRegistersEachListenerOnce)
{
    juce::StringArray log;
    NamedListener a ("A", log), b ("B", log), c ("C", log);
    ZRListenerList<Pinged> list;

    list.add (&c);
    list.add (&a);
    list.add (&c);
    list.add (&b);
    list.add (nullptr);

    // Five adds leave three entries: the null and the second &c are ignored, and C keeps its first
    // place.
    EXPECT_EQ (list.size(), 3);
    list.call ([] (Pinged& p)
               { p.ping(); });
    EXPECT_EQ (log, juce::StringArray ({"C", "A", "B"}));
}

TEST (ListenerList, NestedCallsStayExactWhenAListenerLeaves)
{
    ListWithFour fixture;

    // A starts a second call from inside the first; in that inner call B leaves.
    fixture.a.action = [&fixture]
    {
        fixture.b.action = [&fixture]
        { fixture.list.remove (&fixture.b); };
        fixture.list.call ([] (Pinged& p)
                           { p.ping(); });
    };

    // The outer call logs A, whose action starts the inner one: A again, now without an action,
    // then B, which leaves, then C. Back in the outer call B is skipped and C is called.
    EXPECT_EQ (fixture.callAndCollect(), juce::StringArray ({"A", "A", "B", "C", "C"}));
    EXPECT_EQ (fixture.callAndCollect(), juce::StringArray ({"A", "C"}));
}

TEST (ListenerList, CallFromAnotherThreadRunsLaterOnTheMessageThread)
{
    ListWithFour fixture;
    bool onMessageThread = true;

    std::thread ([&]
                 { fixture.list.call ([&] (Pinged& p)
                                      {
            onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
            p.ping(); }); })
        .join();

    // The thread has already finished here, so an empty log shows that call only queued the work.
    // The objects captured by reference outlive the drain that runs it.
    EXPECT_TRUE (fixture.log.isEmpty());
    drainMessageQueue();

    EXPECT_EQ (fixture.log, juce::StringArray ({"A", "B", "C"}));
    EXPECT_TRUE (onMessageThread);
}

TEST (ListenerList, CallQueuedWhenTheListIsDestroyedDoesNothing)
{
    juce::StringArray log;
    NamedListener a ("A", log);
    auto list = std::make_unique<ZRListenerList<Pinged>>();
    list->add (&a);

    std::thread ([&]
                 { list->call ([] (Pinged& p)
                               { p.ping(); }); })
        .join();

    // The queued call is still pending at this point, so the drain delivers it after its list has
    // gone.
    list.reset();
    drainMessageQueue();

    EXPECT_TRUE (log.isEmpty());
}
