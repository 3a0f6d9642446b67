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
