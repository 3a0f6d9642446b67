#include "midi/ZRLearnedCommandLocks.h"

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "sampler/ZRSampler.h"

ZRLearnedCommandLocks::ZRLearnedCommandLocks (Needs needs, ZRManager& manager) noexcept
{
    switch (needs)
    {
        case Needs::nothing:
            break;

        case Needs::callback:
            locked = tryTake (manager.getPlayhead().getChangeLock());
            break;

        case Needs::manager:
            locked = tryTake (manager.getLock());
            break;

        case Needs::engine:
            // The block already holds the callback lock, so the first try is a
            // re-entry there; the engine's setters that move the playhead take
            // both in this order.
            locked = tryTake (manager.getPlayhead().getChangeLock()) && tryTake (manager.getModel().getLock());
            break;

        case Needs::sampler:
            if (auto* sampler = manager.getSampler())
                locked = tryTake (sampler->getLock());
            break;
    }

    if (!locked)
        while (numHeld > 0)
            held[--numHeld]->exit();
}

ZRLearnedCommandLocks::~ZRLearnedCommandLocks()
{
    while (numHeld > 0)
        held[--numHeld]->exit();
}

bool ZRLearnedCommandLocks::tryTake (const juce::CriticalSection& lock) noexcept
{
    if (!lock.tryEnter())
        return false;

    held[numHeld++] = &lock;
    return true;
}
