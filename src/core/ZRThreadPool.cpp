#include "ZRThreadPool.h"

namespace
{
class OwnerSelector : public juce::ThreadPool::JobSelector
{
public:
    explicit OwnerSelector (const void* ownerOfJobs) : owner (ownerOfJobs) {}

    bool isJobSuitable (juce::ThreadPoolJob* job) override
    {
        auto* owned = dynamic_cast<ZRThreadPool::OwnedJob*> (job);
        return owned != nullptr && owned->getOwner() == owner;
    }

private:
    const void* const owner;
};
} // namespace

ZRThreadPool::ZRThreadPool()
    : juce::ThreadPool (threadCountFor (juce::SystemStats::getNumCpus()))
{
}

ZRThreadPool::~ZRThreadPool()
{
    // The base class would wait only five seconds for running jobs; a job that
    // outlived the pool would run on freed memory, so wait for all of them.
    removeAllJobs (true, -1);
    stopEveryThread();
}

void ZRThreadPool::stopEveryThread()
{
    // The base class gives each thread half a second to leave and then kills it.
    // A thread can still be busy after the last job was waited for: the pool
    // deletes a finished job on its thread after telling the waiter it is done,
    // and on a loaded machine the thread may simply not be scheduled in time. A
    // killed thread crashes the process, so each thread is asked from inside to
    // leave, and waited for without a time limit.
    struct LeaveJob : public juce::ThreadPoolJob
    {
        LeaveJob (juce::Array<juce::Thread*>& leavers, juce::CriticalSection& leaversLock, juce::WaitableEvent& left)
            : juce::ThreadPoolJob ("Leave"), threads (leavers), lock (leaversLock), oneLeft (left) {}

        JobStatus runJob() override
        {
            auto* thread = juce::Thread::getCurrentThread();
            thread->signalThreadShouldExit();

            {
                const juce::ScopedLock sl (lock);
                threads.add (thread);
            }

            oneLeft.signal();
            return jobHasFinished;
        }

        juce::Array<juce::Thread*>& threads;
        juce::CriticalSection& lock;
        juce::WaitableEvent& oneLeft;
    };

    juce::Array<juce::Thread*> leavers;
    juce::CriticalSection leaversLock;
    juce::WaitableEvent oneLeft;
    const auto numThreads = getNumThreads();

    // A thread asked to leave takes no further job, so each of these lands on a
    // thread of its own.
    for (int i = 0; i < numThreads; ++i)
        addJob (new LeaveJob (leavers, leaversLock, oneLeft), true);

    for (;;)
    {
        {
            const juce::ScopedLock sl (leaversLock);

            if (leavers.size() >= numThreads)
                break;
        }

        oneLeft.wait (100);
    }

    for (auto* thread : leavers)
        thread->waitForThreadToExit (-1);
}

int ZRThreadPool::threadCountFor (int numLogicalProcessors) noexcept
{
    return juce::jlimit (1, 4, numLogicalProcessors);
}

bool ZRThreadPool::JobSelectorByName::isJobSuitable (juce::ThreadPoolJob* job)
{
    if (job == nullptr || job->getJobName() != name)
        return false;

    if (owner == nullptr)
        return true;

    auto* owned = dynamic_cast<OwnedJob*> (job);
    return owned != nullptr && owned->getOwner() == owner;
}

void ZRThreadPool::removeAndWaitForJobsOf (const void* owner, bool interruptRunningJobs)
{
    OwnerSelector selector (owner);
    removeAllJobs (interruptRunningJobs, -1, &selector);
}
