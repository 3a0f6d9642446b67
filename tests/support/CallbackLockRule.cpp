/*
 * Notes each wait that a thread begins for a registered lock while it holds a different callback
 * lock. Once turned on, the recorder calls an observer here with the lock and its holder; the
 * observer looks both up in the lock registry and fills a slot in a fixed array. Atomic counters
 * for slots and exemptions are shared by all threads. A test clears the count, runs, then takes
 * the breaches and turns them into text.
 */
#include "CallbackLockRule.h"

#include "LockWaitRecorder.h"
#include "shared/ZRLockRegistry.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace lumenfold::test
{
namespace
{
constexpr int maxBreaches = 32;
std::array<CallbackLockRule::Breach, maxBreaches> breaches;
std::atomic<int> numBreaches{0};
// A count for the whole process, not per thread: one living exemption silences the rule for every
// thread.
std::atomic<int> exemptions{0};

/** The name a test gave the thread, else the system's, read without allocating. */
void readThreadName (int thread, char (&name)[32]) noexcept
{
    // The buffer must arrive zeroed: at most 31 bytes are copied here, or 15 read below, so the
    // terminator is the zero already there. If the file can't be opened, the name stays empty.
    if (const auto* given = LockWaitRecorder::givenNameOf (thread))
    {
        std::strncpy (name, given, sizeof (name) - 1);
        return;
    }

    char path[64];
    std::snprintf (path, sizeof (path), "/proc/self/task/%d/comm", thread);
    const auto file = ::open (path, O_RDONLY);

    if (file < 0)
        return;

    const auto length = ::read (file, name, 15);
    ::close (file);

    for (auto i = (ssize_t) 0; i < length; ++i)
        if (name[i] == '\n')
            name[i] = 0;
}

const char* nameOf (const void* lock) noexcept
{
    const char* found = nullptr;
    ZRLockRegistry::forEach ([&] (const void* entered, ZRLockRegistry::Role, const char* name)
                             {
                                 if (entered == lock)
                                     found = name; });
    return found;
}

void aboutToWait (const void* lock, int holder) noexcept
{
    // Comes first, so an exempted wait uses up no slot.
    if (exemptions.load() > 0)
        return;

    const auto self = LockWaitRecorder::currentThreadId();
    const char* held = nullptr;
    const char* waitedFor = nullptr;

    // One pass answers both questions. The waited-for lock is left out of the held ones, and a
    // wait for a lock that isn't registered leaves waitedFor null and is not noted.
    ZRLockRegistry::forEach ([&] (const void* entered, ZRLockRegistry::Role role, const char* name)
                             {
                                 if (role == ZRLockRegistry::Role::callback && entered != lock
                                     && LockWaitRecorder::holderOf (entered) == self)
                                     held = name;

                                 if (entered == lock)
                                     waitedFor = name; });

    if (held == nullptr || waitedFor == nullptr)
        return;

    // The increment hands each thread a slot of its own without a lock. The count may run past the
    // array: a 40th breach gets index 39 and is dropped.
    const auto index = numBreaches.fetch_add (1);

    if (index >= maxBreaches)
        return;

    auto& breach = breaches[(size_t) index];
    // Clears what an earlier round left, since resetting the count leaves the slots filled, and
    // zeroes the name buffers that readThreadName relies on.
    breach = {};
    breach.waiter = self;
    breach.lock = lock;
    breach.lockName = waitedFor;
    breach.heldName = held;
    breach.holder = holder;
    breach.holderWaitsFor = holder != 0 ? nameOf (LockWaitRecorder::lockWaitedForBy (holder)) : nullptr;
    readThreadName (self, breach.waiterName);

    if (holder != 0)
        readThreadName (holder, breach.holderName);
}
} // namespace

bool CallbackLockRule::isAvailable() noexcept
{
    return LockWaitRecorder::isAvailable();
}

void CallbackLockRule::turnOn() noexcept
{
    if (isAvailable())
        LockWaitRecorder::setBlockingObserver (aboutToWait);
}

void CallbackLockRule::startNoting() noexcept
{
    numBreaches = 0;
}

std::vector<CallbackLockRule::Breach> CallbackLockRule::takeBreaches()
{
    // Limits the count to the slots that exist, so 40 counted breaches give 32.
    const auto count = juce::jmin (numBreaches.load(), maxBreaches);
    std::vector<Breach> result (breaches.begin(), breaches.begin() + count);
    numBreaches = 0;
    return result;
}

juce::String CallbackLockRule::describe (const Breach& breach)
{
    // An empty name leaves out the brackets, so a thread whose name could not be read shows its
    // number alone.
    const auto thread = [] (int id, const char* name)
    { return "thread " + juce::String (id) + (name[0] != 0 ? " (" + juce::String (name) + ")" : juce::String()); };

    auto text = thread (breach.waiter, breach.waiterName) + ", holding " + breach.heldName + ", waited for " + breach.lockName + ", held by " + (breach.holder != 0 ? thread (breach.holder, breach.holderName) : juce::String ("a thread that let it go at once"));

    if (breach.holderWaitsFor != nullptr)
        text << ", which was waiting for " << breach.holderWaitsFor;

    return text;
}

CallbackLockRule::ScopedExemption::ScopedExemption() noexcept
{
    // Counted rather than flagged, so exemptions may nest or overlap and the rule resumes when the
    // last one ends.
    ++exemptions;
}

CallbackLockRule::ScopedExemption::~ScopedExemption()
{
    --exemptions;
}
} // namespace lumenfold::test
