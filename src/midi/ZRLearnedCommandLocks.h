#pragma once

#include <JuceHeader.h>

class ZRManager;

//==============================================================================
/**
    The locks one learned controller's command holds for its whole length,
    taken with tries so that the audio block never waits for another thread.

    A command such as the engine's randomAll takes the engine's lock many
    times; were it taken once up front and released, the command's own takes
    would then wait behind whichever thread took it in between (a host saving
    the state holds it for milliseconds). Holding what the command needs from
    before its first step to after its last makes every take inside it a
    re-entry on this thread, which never waits.

    The locks are tried in the program's lock order (see ZRManager) and let go
    in the reverse order. When one is busy, none is held and the caller keeps
    the command for a later block.
*/
class ZRLearnedCommandLocks
{
public:
    /** What a command's effect locks, so what must be held around it. */
    enum class Needs : juce::uint8
    {
        nothing,  ///< hands its work on without taking a lock that may be held long
        callback, ///< the callback lock only (every other taker of its own locks holds that first)
        manager,  ///< the central manager's lock (its panel flags)
        engine,   ///< the callback lock and the engine's lock
        sampler   ///< the preview sampler's lock
    };

    /** Tries the locks needs names; see isLocked. A sampler need without a
        sampler holds nothing and counts as locked. */
    ZRLearnedCommandLocks (Needs needs, ZRManager& manager) noexcept;

    ~ZRLearnedCommandLocks();

    /** True when every lock needed is held. */
    bool isLocked() const noexcept { return locked; }

private:
    bool tryTake (const juce::CriticalSection& lock) noexcept;

    static constexpr int maxLocks = 2;
    const juce::CriticalSection* held[maxLocks]{};
    int numHeld = 0;
    bool locked = true;

    JUCE_DECLARE_NON_COPYABLE (ZRLearnedCommandLocks)
};
