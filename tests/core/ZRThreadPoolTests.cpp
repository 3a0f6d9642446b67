/*
 * Tests the pool of worker threads: its size, its sharing within the process, its destruction, and
 * the removal and selection of jobs by owner and name. Most cases use a job that signals when it
 * has started and can then block on an event, which puts the pool's threads into a known state
 * before the call under test. Owners are just the addresses of local integers. Jobs added with
 * false stay the test's own, so they must have left the pool before they go out of scope.
 */
#include "core/ZRThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
TEST (ThreadPool, ThreadCountIsTheProcessorCountBetweenOneAndFour)
{
    // No processors still gives one thread, and 5 or 16 processors are capped at four.
    const struct { int processors, threads; } cases[] = { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 4, 4 }, { 5, 4 }, { 16, 4 } };

    for (const auto& c : cases)
        EXPECT_EQ (ZRThreadPool::threadCountFor (c.processors), c.threads) << c.processors;
}

TEST (ThreadPool, OneSharedPoolPerProcessWhileAnyShareLives)
{
    juce::SharedResourcePointer<ZRThreadPool> first;
    {
        juce::SharedResourcePointer<ZRThreadPool> second;
        EXPECT_EQ (&first.getObject(), &second.getObject());
        EXPECT_EQ (first.getReferenceCount(), 2);
    }

    // Dropping the second share leaves the pool alive, as the first still holds it.
    EXPECT_EQ (first.getReferenceCount(), 1);
    EXPECT_EQ (first->getNumThreads(), ZRThreadPool::threadCountFor (juce::SystemStats::getNumCpus()));
}

//==============================================================================
/** A job that records the name of the thread it runs on and can be held running
    until released. */
struct GateJob : public ZRThreadPool::OwnedJob
{
    GateJob (const juce::String& name, const void* owner, juce::WaitableEvent* gateToWaitFor = nullptr)
        : OwnedJob (name, owner), gate (gateToWaitFor) {}

    JobStatus runJob() override
    {
        // Pool threads are JUCE threads, so getCurrentThread gives a thread here. It would be null
        // on a plain std::thread.
        threadName = juce::Thread::getCurrentThread()->getThreadName();
        // Signalled before the wait below, so a test can tell that the job occupies a thread while
        // it is held.
        started.signal();

        // The wait ends after ten seconds at the latest, so a test that never signals does not
        // block the pool for good.
        if (gate != nullptr)
            gate->wait (10000);

        // Set after the gate, so false means that the job has not run to its end.
        finished = true;
        return jobHasFinished;
    }

    // Not owned, and null for a job that runs straight through. The event must outlive the job's
    // run.
    juce::WaitableEvent* gate;
    juce::WaitableEvent started;
    juce::String threadName;
    std::atomic<bool> finished { false };
};

/** A job whose deletion takes a while: the pool deletes a finished job on its
    own thread after telling waiters the job is done, so its thread is still busy
    when the pool is destroyed. */
struct SlowToDeleteJob : public juce::ThreadPoolJob
{
    explicit SlowToDeleteJob (std::atomic<bool>& deletedFlag) : juce::ThreadPoolJob ("slow"), deleted (deletedFlag) {}

    ~SlowToDeleteJob() override
    {
        // Longer than the half second the framework's pool gives a thread to leave.
        juce::WaitableEvent().wait (1200);
        deleted = true;
    }

    JobStatus runJob() override { return jobHasFinished; }

    std::atomic<bool>& deleted;
};

TEST (ThreadPool, DestroyingThePoolWaitsForAThreadStillDeletingAFinishedJobInsteadOfKillingIt)
{
    std::atomic<bool> deleted { false };
    {
        ZRThreadPool pool;
        auto* job = new SlowToDeleteJob (deleted);
        // True gives the job to the pool, so the test must not delete it.
        pool.addJob (job, true);
        pool.waitForJobToFinish (job, 10000);
    }

    // The destructor sets this flag as its last step, so a thread stopped during the 1.2 seconds
    // before it would leave the flag false.
    EXPECT_TRUE (deleted);
}

TEST (ThreadPool, JobsRunOnThreadsNamedPool)
{
    juce::SharedResourcePointer<ZRThreadPool> pool;
    GateJob job ("job", nullptr);
    pool->addJob (&job, false);
    ASSERT_TRUE (job.started.wait (5000));
    pool->waitForJobToFinish (&job, 5000);
    EXPECT_EQ (job.threadName, "Pool");
}

TEST (ThreadPool, RemovingOneOwnersJobsWaitsForThemAndLeavesOtherOwnersAlone)
{
    ZRThreadPool pool;
    int ownerA = 0, ownerB = 0;

    // Occupy every thread with owner B's held jobs, so owner A's jobs queue.
    juce::WaitableEvent releaseB (true);
    // Declared after the pool and therefore destroyed before it, so these jobs must be out of the
    // pool by the end of the test.
    juce::OwnedArray<GateJob> jobsOfB;

    for (int i = 0; i < pool.getNumThreads(); ++i)
        pool.addJob (jobsOfB.add (new GateJob ("load", &ownerB, &releaseB)), false);

    // Once one job per thread has started, no thread is free and the jobs added below can only
    // queue.
    for (auto* job : jobsOfB)
        ASSERT_TRUE (job->started.wait (5000));

    // Both queued jobs have the same name, so only the owner can tell them apart.
    GateJob queuedA ("load", &ownerA);
    GateJob queuedB ("load", &ownerB);
    pool.addJob (&queuedA, false);
    pool.addJob (&queuedB, false);

    // Owner B's jobs are still held at this point, so the call must return without waiting for
    // them.
    pool.removeAndWaitForJobsOf (&ownerA, true);

    EXPECT_FALSE (pool.contains (&queuedA));
    EXPECT_FALSE (queuedA.finished);
    EXPECT_TRUE (pool.contains (&queuedB));

    // The event was made with manual reset, so this one signal frees every job that waits on it.
    releaseB.signal();
    pool.removeAndWaitForJobsOf (&ownerB, false);

    for (auto* job : jobsOfB)
        EXPECT_TRUE (job->finished);

    EXPECT_FALSE (pool.contains (&queuedB));
}

TEST (ThreadPool, RemovingAnOwnersJobsWaitsForTheOneStillRunning)
{
    ZRThreadPool pool;
    int owner = 0;
    juce::WaitableEvent gate;
    GateJob running ("load", &owner, &gate);
    pool.addJob (&running, false);
    ASSERT_TRUE (running.started.wait (5000));

    // The delay lets the removal begin while the job is still held. A removal that did not wait
    // would return with finished still false.
    std::thread releaser ([&] { juce::Thread::sleep (50); gate.signal(); });
    pool.removeAndWaitForJobsOf (&owner, false);

    EXPECT_TRUE (running.finished);
    releaser.join();
}

TEST (ThreadPool, SelectorByNameMatchesExactNamesAndOptionallyOneOwner)
{
    int ownerA = 0, ownerB = 0;
    GateJob a ("Load", &ownerA), b ("Load", &ownerB), other ("load", &ownerA);
    struct PlainJob : public juce::ThreadPoolJob
    {
        // This job has no owner. It is matched by name alone, but not when the selector asks for
        // an owner.
        PlainJob() : juce::ThreadPoolJob ("Load") {}
        JobStatus runJob() override { return jobHasFinished; }
    } plain;

    // The last four columns say whether each job is selected. Case counts: "Load" does not match
    // the job named "load".
    struct { ZRThreadPool::JobSelectorByName selector; bool a, b, other, plain; } cases[] = {
        { ZRThreadPool::JobSelectorByName ("Load"), true, true, false, true },
        { ZRThreadPool::JobSelectorByName ("Load", &ownerA), true, false, false, false },
        { ZRThreadPool::JobSelectorByName ("load", &ownerA), false, false, true, false },
    };

    for (auto& c : cases)
    {
        auto& selector = c.selector;
        EXPECT_EQ (selector.isJobSuitable (&a), c.a);
        EXPECT_EQ (selector.isJobSuitable (&b), c.b);
        EXPECT_EQ (selector.isJobSuitable (&other), c.other);
        EXPECT_EQ (selector.isJobSuitable (&plain), c.plain);
    }
}
} // namespace
