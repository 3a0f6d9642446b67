/*
 * Stands in front of the C library's pthread_mutex_lock and notes what happens when a lock is
 * already taken. With neither a recorder nor a blocking observer set, a lock goes straight
 * through. Otherwise lockNoting tries it first; on failure it tells the observer, then blocks with
 * the lock noted in the thread's slot or, for a watched thread, polls and writes down the holders.
 * Other threads read the slots to follow a chain of waits, and the ZRThreadActivity callbacks keep
 * the activity in them current. Slots, waits and flags are global, so recorders cannot overlap.
 */
#include "LockWaitRecorder.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// With 0 the pthread_mutex_lock at the end is left out and recording stays false. The activity
// observer is still set, so apply times are measured even then.
#define LUMENFOLD_LOCK_WAITS_RECORDED 0
#else
#define LUMENFOLD_LOCK_WAITS_RECORDED 1
#endif

namespace lumenfold::test
{
namespace lockwaits
{
/** What the recorder knows of one thread. Only the thread itself writes its
    slot (apart from the claim and the reset); a watched thread reads the others. */
struct ThreadSlot
{
    // 0 marks a free slot; ownSlot claims it by swapping in the thread's id.
    std::atomic<int> thread{0};
    std::atomic<const void*> waitingFor{nullptr};
    std::atomic<int> activity{LockWaitRecorder::noActivity};

    // Deeper nesting is still counted in depth, but its kinds are not stored.
    static constexpr int maxDepth = 16;
    int activities[maxDepth]{};
    int depth = 0;
    double applyStartMs = 0.0;
    int applyDepth = 0;

    std::atomic<bool> watched{false};
    char name[32]{};
};

constexpr int numSlots = 256;
ThreadSlot slots[numSlots];

std::atomic<bool> recording{false};
std::atomic<LockWaitRecorder::BlockingObserver> blockingObserver{nullptr};
std::atomic<int> generation{0};

std::vector<LockWaitRecorder::Wait>* waits = nullptr;
// Counts the waits that found no room too, so it can exceed maxWaitsKept.
std::atomic<size_t> numWaits{0};
size_t maxWaitsKept = 0;

int currentThreadId() noexcept
{
    // The kernel's id is the number the C library stores as a mutex's owner and the one /proc
    // lists, so the three can be compared. Caching it costs one system call per thread.
    thread_local const int id = (int) ::syscall (SYS_gettid);
    return id;
}

double nowMs() noexcept
{
    timespec t{};
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

/** The calling thread's slot, claimed on first use in this recording; null
    once every slot is taken. */
ThreadSlot* ownSlot() noexcept
{
    thread_local ThreadSlot* slot = nullptr;
    thread_local int slotGeneration = -1;
    const auto id = currentThreadId();

    // forgetThreads frees the slots and raises the generation, so a pointer cached before that is
    // dropped here and a slot is claimed afresh.
    if (slot != nullptr && slotGeneration == generation.load() && slot->thread.load() == id)
        return slot;

    slot = nullptr;

    for (auto& candidate : slots)
    {
        // A failed exchange overwrites expected with the id it found, so it must be 0 again for
        // each candidate.
        auto expected = 0;

        if (candidate.thread.compare_exchange_strong (expected, id))
        {
            slot = &candidate;
            break;
        }
    }

    slotGeneration = generation.load();
    return slot;
}

ThreadSlot* slotOf (int thread) noexcept
{
    // Free slots hold 0, so 0 is no thread to look up; lookAtHolders stops at a lock without
    // holder before it gets here.
    for (auto& candidate : slots)
        if (candidate.thread.load() == thread)
            return &candidate;

    return nullptr;
}

/** The thread that holds the lock, 0 when none does. The C library keeps the
    owner of every recursive and priority-inheriting mutex, which is what
    juce::CriticalSection makes. */
int ownerOf (const pthread_mutex_t* mutex) noexcept
{
    // Reads a field internal to the C library's mutex without taking the lock. The answer is a
    // snapshot that may be out of date at once.
    return __atomic_load_n (&mutex->__data.__owner, __ATOMIC_RELAXED);
}

using LockFunction = int (*) (pthread_mutex_t*);

LockFunction realLock() noexcept
{
    static const auto function = reinterpret_cast<LockFunction> (::dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    return function;
}

void addLink (LockWaitRecorder::Wait& wait, const LockWaitRecorder::Link& link) noexcept
{
    // Polling meets the same holder many times, so a link equal to one already kept is skipped.
    // Once maxLinks are kept, new ones are dropped.
    for (int i = 0; i < wait.numLinks; ++i)
        if (wait.links[(size_t) i] == link)
            return;

    if (wait.numLinks < LockWaitRecorder::maxLinks)
        wait.links[(size_t) wait.numLinks++] = link;
}

/** Writes down the chain of holders from the lock waited for. */
void lookAtHolders (const pthread_mutex_t* mutex, LockWaitRecorder::Wait& wait) noexcept
{
    const void* lock = mutex;

    // If the thread waits for A, held by T1, and T1 waits for B, held by T2, this adds (0, A, T1)
    // and (1, B, T2). The limit of four also ends the walk when holders wait for each other in a
    // circle.
    for (int depth = 0; depth < 4 && lock != nullptr; ++depth)
    {
        const auto holder = ownerOf (static_cast<const pthread_mutex_t*> (lock));

        if (holder == 0)
            return;

        const auto* slot = slotOf (holder);
        addLink (wait, {depth, lock, holder, slot != nullptr ? slot->activity.load() : LockWaitRecorder::noActivity});
        lock = slot != nullptr ? slot->waitingFor.load() : nullptr;
    }
}

int waitWatched (pthread_mutex_t* mutex) noexcept
{
    LockWaitRecorder::Wait wait;
    wait.lock = mutex;
    wait.startMs = nowMs();

    // The successful try takes the lock, so the loop ends with it held. Between looks the thread
    // sleeps at least 20 microseconds.
    while (pthread_mutex_trylock (mutex) != 0)
    {
        lookAtHolders (mutex, wait);
        const timespec pause{0, 20000};
        ::nanosleep (&pause, nullptr);
    }

    wait.ms = nowMs() - wait.startMs;

    // fetch_add gives each wait its own index into a vector already at full size, so threads write
    // without a lock. With room for 50000, the wait with index 50000 is counted but not stored.
    if (const auto index = numWaits.fetch_add (1); waits != nullptr && index < maxWaitsKept)
        (*waits)[index] = wait;

    return 0;
}

int lockNoting (pthread_mutex_t* mutex) noexcept
{
    // Only pthread_mutex_lock is replaced, so trying does not come back here. A thread that
    // already holds a recursive mutex succeeds at once and is not noted.
    if (pthread_mutex_trylock (mutex) == 0)
        return 0;

    if (const auto observer = blockingObserver.load (std::memory_order_relaxed))
        observer (mutex, ownerOf (mutex));

    auto* slot = ownSlot();

    if (slot == nullptr)
        return realLock() (mutex);

    if (recording.load (std::memory_order_relaxed) && slot->watched.load())
        return waitWatched (mutex);

    // Set before blocking, so that a thread looking at this one as a holder can follow the chain
    // to the next lock.
    slot->waitingFor = mutex;
    const auto result = realLock() (mutex);
    slot->waitingFor = nullptr;
    return result;
}

[[maybe_unused]] __attribute__ ((constructor)) void resolveRealLock()
{
    // Looks the function up while the program loads, ahead of main.
    realLock();
}
} // namespace lockwaits

//==============================================================================
void LockWaitRecorder::forgetThreads() noexcept
{
    for (auto& slot : lockwaits::slots)
    {
        slot.thread = 0;
        slot.waitingFor = nullptr;
        slot.activity = noActivity;
        slot.depth = 0;
        slot.applyDepth = 0;
        slot.watched = false;
        slot.name[0] = 0;
    }

    ++lockwaits::generation;
}

LockWaitRecorder::LockWaitRecorder (size_t maxWaits)
{
    jassert (!lockwaits::recording.load());
    forgetThreads();
    // The list and its limit are in place before recording is switched on as the last step.
    lockwaits::waits = new std::vector<Wait> (maxWaits);
    lockwaits::maxWaitsKept = maxWaits;
    lockwaits::numWaits = 0;
    ZRThreadActivity::setObserver (this);
    lockwaits::recording = LUMENFOLD_LOCK_WAITS_RECORDED != 0;
}

LockWaitRecorder::~LockWaitRecorder()
{
    lockwaits::recording = false;
    ZRThreadActivity::setObserver (nullptr);
    delete std::exchange (lockwaits::waits, nullptr);
}

bool LockWaitRecorder::isAvailable() noexcept
{
    return LUMENFOLD_LOCK_WAITS_RECORDED != 0;
}

void LockWaitRecorder::watchThisThread (bool watched) noexcept
{
    if (auto* slot = lockwaits::ownSlot())
        slot->watched = watched;
}

void LockWaitRecorder::nameThisThread (const char* name) noexcept
{
    // Copies at most 31 characters; the last byte is never written and stays 0. strncpy fills the
    // rest with zeros, so nothing of a longer earlier name remains.
    if (auto* slot = lockwaits::ownSlot())
        std::strncpy (slot->name, name, sizeof (slot->name) - 1);
}

std::vector<LockWaitRecorder::Wait> LockWaitRecorder::takeWaits()
{
    auto result = *lockwaits::waits;
    result.resize (std::min (lockwaits::numWaits.load(), lockwaits::maxWaitsKept));
    return result;
}

void LockWaitRecorder::setBlockingObserver (BlockingObserver observer) noexcept
{
    lockwaits::blockingObserver = observer;
}

int LockWaitRecorder::currentThreadId() noexcept
{
    return lockwaits::currentThreadId();
}

int LockWaitRecorder::holderOf (const void* lock) noexcept
{
    return lockwaits::ownerOf (static_cast<const pthread_mutex_t*> (lock));
}

const void* LockWaitRecorder::lockWaitedForBy (int threadId) noexcept
{
    const auto* slot = lockwaits::slotOf (threadId);
    return slot != nullptr ? slot->waitingFor.load() : nullptr;
}

const char* LockWaitRecorder::givenNameOf (int threadId) noexcept
{
    const auto* slot = lockwaits::slotOf (threadId);
    return slot != nullptr && slot->name[0] != 0 ? slot->name : nullptr;
}

juce::String LockWaitRecorder::threadName (int threadId) const
{
    if (const auto* slot = lockwaits::slotOf (threadId); slot != nullptr && slot->name[0] != 0)
        return slot->name;

    // Once the thread has ended the file cannot be read, and only "thread" and its id are
    // returned.
    const auto comm = juce::File ("/proc/self/task/" + juce::String (threadId) + "/comm").loadFileAsString().trim();
    return "thread " + juce::String (threadId) + (comm.isNotEmpty() ? " (" + comm + ")" : juce::String());
}

juce::String LockWaitRecorder::activityName (int activity)
{
    switch (activity)
    {
        case (int) ZRThreadActivity::Kind::wholeStateApply:
            return "applying a whole state";
        case (int) ZRThreadActivity::Kind::savingState:
            return "writing a saved state";
        case (int) ZRThreadActivity::Kind::copyingForSave:
            return "copying values for a save";
        default:
            return "doing nothing marked";
    }
}

juce::String LockWaitRecorder::describe (const Link& link, const std::function<juce::String (const void*)>& lockName) const
{
    return juce::String (link.depth == 0 ? "waited for " : "whose holder waited for ") + lockName (link.lock) + ", held by " + threadName (link.holder) + " " + activityName (link.activity);
}

//==============================================================================
void LockWaitRecorder::activityBegan (ZRThreadActivity::Kind kind) noexcept
{
    auto* slot = lockwaits::ownSlot();

    if (slot == nullptr)
        return;

    if (slot->depth < lockwaits::ThreadSlot::maxDepth)
        slot->activities[slot->depth] = (int) kind;

    // Counts past maxDepth as well, so that each end still matches its beginning.
    ++slot->depth;
    slot->activity = (int) kind;

    // Only the outermost apply starts the clock; nested ones just raise applyDepth.
    if (kind == ZRThreadActivity::Kind::wholeStateApply && slot->applyDepth++ == 0)
        slot->applyStartMs = lockwaits::nowMs();
}

void LockWaitRecorder::activityEnded (ZRThreadActivity::Kind kind) noexcept
{
    auto* slot = lockwaits::ownSlot();

    // An activity that began before the slot was claimed may end here with depth 0 and is ignored.
    if (slot == nullptr || slot->depth == 0)
        return;

    if (kind == ZRThreadActivity::Kind::wholeStateApply && --slot->applyDepth == 0)
    {
        const auto held = lockwaits::nowMs() - slot->applyStartMs;
        auto longest = longestApplyHold.load();

        // A failed exchange reloads longest. With 3 ms stored and 5 ms held, another thread
        // storing 7 first makes longest 7 and ends the loop.
        while (held > longest && !longestApplyHold.compare_exchange_weak (longest, held))
        {
        }

        // A successful exchange leaves longest at the old value, so this holds only for the thread
        // that set the new maximum.
        if (held > longest)
            longestApplyHolder = slot->thread.load();

        ++numApplies;
    }

    --slot->depth;
    // Returns to the enclosing activity: from depth 2 to 1, entry 0 is current again. Above
    // maxDepth the last stored kind stands in.
    slot->activity = slot->depth == 0 ? noActivity
                                      : slot->activities[juce::jmin (slot->depth, lockwaits::ThreadSlot::maxDepth) - 1];
}
} // namespace lumenfold::test

//==============================================================================
#if LUMENFOLD_LOCK_WAITS_RECORDED
// Every lock taken in the test binary passes here; while no recorder lives it
// goes straight on to the C library's.
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using namespace lumenfold::test::lockwaits;

    if (!recording.load (std::memory_order_relaxed) && blockingObserver.load (std::memory_order_relaxed) == nullptr)
        return realLock() (mutex);

    return lockNoting (mutex);
}
#endif
