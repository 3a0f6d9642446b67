#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <functional>

#include "engine/ZRFixedFifo.h"
#include "engine/ZRPendingCalls.h"

//==============================================================================
/**
    Carries the learned-controller commands that must not run inside the audio
    block to the message thread: loading a random preset and pressing a pattern
    slot. Both may walk the preset folders and write files, and a preset load
    waits for the audio-callback lock the block holds.

    The block decides the command and pushes it here; pushing writes into a ring
    sized at construction and marks one pending slot, so it neither allocates nor
    posts a framework message. The message thread runs the commands in the order
    they were pushed, through the two handlers the owner sets. A full ring drops
    the newest command: a controller firing that fast repeats it anyway.
*/
class ZRMidiCommandQueue
{
public:
    struct Command
    {
        enum Kind : juce::uint8
        {
            loadRandomPreset,
            pressPattern
        };

        Kind kind = loadRandomPreset;

        /** The pattern slot, 0..7, for pressPattern. */
        juce::uint8 slot = 0;
    };

    /** The number of commands that can wait at once. */
    static constexpr int capacity = 64;

    ZRMidiCommandQueue();
    ~ZRMidiCommandQueue();

    //==============================================================================
    /** Asks for a random preset of the library's filtered list to be loaded. Any
        thread; never runs the command at once, also on the message thread, since
        the caller may hold the audio-callback lock that a load waits for. */
    void pushLoadRandomPreset() noexcept;

    /** Asks for pattern slot 0..7 to be pressed. Any thread, as above. */
    void pushPatternPress (int slot) noexcept;

    /** Runs the waiting commands now instead of at the next look. Message thread. */
    void runPending();

    /** Drops the waiting commands and ignores every later one; a run in progress
        on the message thread is waited for. The owner's teardown calls this
        before what the handlers reach goes. */
    void stop() noexcept;

    /** The number of commands waiting. */
    int getNumWaiting() const noexcept { return commands.getNumReady(); }

    //==============================================================================
    /** Run on the message thread for each command; set by the owner before any
        command can be pushed. An unset handler drops its commands. */
    std::function<void()> onLoadRandomPreset;
    std::function<void (int slot)> onPatternPressed;

private:
    void push (Command command) noexcept;
    void runCommands();

    ZRFixedFifo<Command> commands{capacity};
    juce::SpinLock writeLock;
    std::atomic<bool> stopped{false};

    // Declared last so that it stops first: nothing is delivered into a queue
    // whose members are going.
    ZRPendingCalls wake;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiCommandQueue)
};
