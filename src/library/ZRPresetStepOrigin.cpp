#include "library/ZRPresetStepOrigin.h"

void ZRPresetStepOrigin::loadFailed (const juce::String& name, const juce::String& current)
{
    auto newName = name;
    auto newCurrent = current;

    {
        const juce::SpinLock::ScopedLockType sl (lock);
        failed = true;
        std::swap (failedName, newName);
        std::swap (currentAtFailure, newCurrent);
    }

    // The texts replaced, if this held their last references, go here, outside the lock.
}

void ZRPresetStepOrigin::loadSucceeded()
{
    juce::String oldName, oldCurrent;

    const juce::SpinLock::ScopedLockType sl (lock);
    failed = false;
    std::swap (failedName, oldName);
    std::swap (currentAtFailure, oldCurrent);
}

juce::String ZRPresetStepOrigin::get (const juce::String& current) const
{
    const juce::SpinLock::ScopedLockType sl (lock);

    // Anything that made another preset current since (a save, a rename, an
    // undo, another load) ends the detour.
    if (failed && current == currentAtFailure)
        return failedName;

    return current;
}
