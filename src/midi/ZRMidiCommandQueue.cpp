#include "midi/ZRMidiCommandQueue.h"

ZRMidiCommandQueue::ZRMidiCommandQueue()
    : wake (1, [this] (int)
            { runCommands(); })
{
}

ZRMidiCommandQueue::~ZRMidiCommandQueue()
{
    stop();
}

void ZRMidiCommandQueue::stop() noexcept
{
    // Raised before the wake-up stops, so a runPending already past its own
    // delivery finds it too.
    stopped = true;
    wake.stop();
}

//==============================================================================
void ZRMidiCommandQueue::pushLoadRandomPreset() noexcept
{
    push ({Command::loadRandomPreset, 0});
}

void ZRMidiCommandQueue::pushPatternPress (int slot) noexcept
{
    if (juce::isPositiveAndBelow (slot, 8))
        push ({Command::pressPattern, (juce::uint8) slot});
}

void ZRMidiCommandQueue::push (Command command) noexcept
{
    if (stopped.load())
        return;

    {
        // The block is the only writer in the product; tests may push from
        // several threads.
        const juce::SpinLock::ScopedLockType sl (writeLock);

        if (!commands.push (command))
            return;
    }

    wake.post (0);
}

void ZRMidiCommandQueue::runPending()
{
    wake.deliverPending();
    runCommands();
}

void ZRMidiCommandQueue::runCommands()
{
    Command command;

    while (!stopped.load() && commands.pop (command))
    {
        if (command.kind == Command::loadRandomPreset)
        {
            if (onLoadRandomPreset != nullptr)
                onLoadRandomPreset();
        }
        else if (onPatternPressed != nullptr)
        {
            onPatternPressed ((int) command.slot);
        }
    }
}
