#pragma once

#include <JuceHeader.h>

#include <atomic>

//==============================================================================
/**
    Test seam: marks what a thread is doing while other threads may wait for a
    lock it holds. The concurrency tests use it to tell what an audio block
    waited behind (a whole state being applied, a saved state being built)
    without measuring how long it waited.

    Nothing observes it in the program: a scope then costs one atomic read on
    entry and one on exit.
*/
class ZRThreadActivity
{
public:
    enum class Kind
    {
        /** Holding the callback lock to apply a whole state (a host's state,
            a preset, an undo step, a pattern). */
        wholeStateApply,
        /** Writing a saved state (a host's save, a preset, a pattern). */
        savingState,
        /** Copying, inside a save, the values it writes under the locks that
            guard them; the copy is all the save does under those locks. */
        copyingForSave
    };

    /** Told on the thread itself when an activity begins and ends. Scopes
        nest; an observer keeps them as a stack. */
    struct Observer
    {
        virtual ~Observer() = default;
        virtual void activityBegan (Kind) noexcept = 0;
        virtual void activityEnded (Kind) noexcept = 0;
    };

    /** Installs the observer (null removes it). Set it while no scope is open
        anywhere. */
    static void setObserver (Observer* observer) noexcept { current = observer; }

    /** Marks an activity for as long as it lives. */
    class Scope
    {
    public:
        explicit Scope (Kind activity) noexcept
            : kind (activity)
            , observer (current.load())
        {
            if (observer != nullptr)
                observer->activityBegan (kind);
        }

        ~Scope()
        {
            if (observer != nullptr)
                observer->activityEnded (kind);
        }

    private:
        const Kind kind;
        Observer* const observer;

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

private:
    static inline std::atomic<Observer*> current{nullptr};
};
