#pragma once

#include <JuceHeader.h>

#include "shared/ZRThreadActivity.h"

#include <array>
#include <atomic>
#include <vector>

namespace lumenfold::test
{
/**
    Tells what a thread waited for whenever it had to wait for a lock: which
    lock, which thread held it, what that thread was doing and, when that
    thread was itself waiting for another lock, the same again down the chain.

    The test binary puts its own pthread_mutex_lock in front of the C
    library's (as AllocationCounter does with operator new). While a recorder
    lives, a lock found taken is noted against the waiting thread; a watched
    thread (the audio thread of a test) waits by looking again and again, and
    at each look writes down the chain of holders it finds. What the holders
    are doing comes from ZRThreadActivity, which the recorder observes.

    Sanitizer builds put their own pthread_mutex_lock in front of the C
    library's; there the recorder records nothing (isAvailable() is false).
    One recorder at a time.
*/
class LockWaitRecorder : private ZRThreadActivity::Observer
{
public:
    /** No activity: the thread was doing none that ZRThreadActivity marks. */
    static constexpr int noActivity = -1;

    /** One lock in a chain of waits: depth 0 is the lock the watched thread
        waited for; depth n + 1 is the lock that depth n's holder was waiting for. */
    struct Link
    {
        int depth = 0;
        const void* lock = nullptr;
        int holder = 0;
        int activity = noActivity;

        bool operator== (const Link& other) const noexcept
        {
            return depth == other.depth && lock == other.lock && holder == other.holder && activity == other.activity;
        }
    };

    static constexpr int maxLinks = 8;

    /** One wait of a watched thread. */
    struct Wait
    {
        const void* lock = nullptr;
        double startMs = 0.0;
        double ms = 0.0;
        /** The distinct links seen while it waited, in the order first seen. */
        std::array<Link, maxLinks> links{};
        int numLinks = 0;
    };

    /** Starts recording; at most maxWaits waits of watched threads are kept. */
    explicit LockWaitRecorder (size_t maxWaits = 50000);
    ~LockWaitRecorder() override;

    /** False in sanitizer builds: nothing is recorded there. */
    static bool isAvailable() noexcept;

    /** Makes the calling thread's waits recorded (or no longer). */
    static void watchThisThread (bool watched) noexcept;

    /** Names the calling thread in what describe() writes. */
    static void nameThisThread (const char* name) noexcept;

    /** The waits recorded so far; call once the watched threads have stopped. */
    std::vector<Wait> takeWaits();

    /** The longest time any thread held the callback lock for one outermost
        whole-state apply, in milliseconds, and how many there were. */
    double getLongestApplyHoldMs() const noexcept { return longestApplyHold.load(); }
    int getNumApplies() const noexcept { return numApplies.load(); }

    /** The name of the thread that held the callback lock longest for one
        whole-state apply (see threadName); empty when there was none. */
    juce::String getLongestApplyHolder() const
    {
        const auto holder = longestApplyHolder.load();
        return holder != 0 ? threadName (holder) : juce::String();
    }

    /** A readable account of one link, using the given names for locks. */
    juce::String describe (const Link& link, const std::function<juce::String (const void*)>& lockName) const;

    /** The name of the thread with that id: as named, else the system's. */
    juce::String threadName (int threadId) const;

    //==============================================================================
    /** Told on a thread that is about to wait for a lock it found taken, with
        the lock and the thread that holds it (0 when it was let go meanwhile).
        While one is set, every lock taken in the binary is looked at, whether
        a recorder lives or not. Set it while no thread takes locks (in main). */
    using BlockingObserver = void (*) (const void* lock, int holder) noexcept;
    static void setBlockingObserver (BlockingObserver observer) noexcept;

    /** The system's id of the calling thread. */
    static int currentThreadId() noexcept;

    /** The thread that holds a juce::CriticalSection (or any recursive
        mutex) now, 0 when none does. */
    static int holderOf (const void* lock) noexcept;

    /** The lock that thread waits for now, as far as the recorder knows. */
    static const void* lockWaitedForBy (int threadId) noexcept;

    /** The name given with nameThisThread to the thread with that id, or null. */
    static const char* givenNameOf (int threadId) noexcept;

    /** Forgets the threads seen so far (threads come and go from test to
        test, and the room for them is fixed). Only while no recorder lives. */
    static void forgetThreads() noexcept;

    static juce::String activityName (int activity);

private:
    void activityBegan (ZRThreadActivity::Kind) noexcept override;
    void activityEnded (ZRThreadActivity::Kind) noexcept override;

    std::atomic<double> longestApplyHold{0.0};
    std::atomic<int> numApplies{0};
    std::atomic<int> longestApplyHolder{0};

    JUCE_DECLARE_NON_COPYABLE (LockWaitRecorder)
};
} // namespace lumenfold::test
