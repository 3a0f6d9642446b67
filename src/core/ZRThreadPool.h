#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    The process-wide worker pool that runs the preset library's file jobs.

    Held through juce::SharedResourcePointer<ZRThreadPool>: the first manager of
    the process creates it, further plug-in instances share it, and it goes
    with the last share. It has min(logical processors, 4) threads, at least
    one, named "Pool".

    Because several instances share the pool, a job should remember the
    instance that queued it (OwnedJob), so that one instance can cancel or wait
    for its own jobs without touching another's.
*/
class ZRThreadPool : public juce::ThreadPool
{
public:
    ZRThreadPool();
    ~ZRThreadPool();

    /** The number of threads for a machine with the given count of logical
        processors: that count, at most 4 and at least 1. */
    static int threadCountFor (int numLogicalProcessors) noexcept;

    //==============================================================================
    /** A pool job that remembers which owner (the manager that queued it) it
        works for. */
    class OwnedJob : public juce::ThreadPoolJob
    {
    public:
        OwnedJob (const juce::String& name, const void* ownerOfJob)
            : juce::ThreadPoolJob (name), owner (ownerOfJob) {}

        /** The owner given at construction. */
        const void* getOwner() const noexcept { return owner; }

    private:
        const void* const owner;
    };

    //==============================================================================
    /** Selects the jobs whose name equals the given name exactly (letter case
        included). Given an owner, it selects only that owner's OwnedJobs, so
        cancelling by name leaves other instances' jobs alone. */
    class JobSelectorByName : public juce::ThreadPool::JobSelector
    {
    public:
        explicit JobSelectorByName (const juce::String& jobName, const void* ownerOfJobs = nullptr)
            : name (jobName), owner (ownerOfJobs) {}

        bool isJobSuitable (juce::ThreadPoolJob* job) override;

    private:
        const juce::String name;
        const void* const owner;
    };

    //==============================================================================
    /** Removes every queued OwnedJob of the owner and waits, without a time
        limit, for the running ones to finish (asking them to exit first when
        interruptRunningJobs is set). Other owners' jobs are left alone. Call it
        before the objects those jobs use are destroyed. */
    void removeAndWaitForJobsOf (const void* owner, bool interruptRunningJobs);

private:
    void stopEveryThread();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRThreadPool)
};
