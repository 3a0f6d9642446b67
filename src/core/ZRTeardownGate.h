#pragma once

#include <JuceHeader.h>

#include <atomic>

//==============================================================================
/**
    Admits work that uses an owner's objects until the owner's teardown begins,
    and lets the teardown wait for the work it already admitted.

    Work holds a ScopedEntry for as long as it runs and goes ahead only when the
    entry was admitted. close() refuses every later entry and then waits for the
    admitted ones to leave: once it returns, nothing admitted runs and nothing
    new starts, so the owner may stop its queues and destroy what the work used.

    Entering and leaving write one atomic and allocate nothing, so any thread
    may enter, the audio thread included. close() waits without a time limit:
    it must not be called by a thread that holds an entry of the same gate, nor
    while holding a lock that admitted work waits for.
*/
class ZRTeardownGate
{
public:
    ZRTeardownGate() = default;
    ~ZRTeardownGate();

    //==============================================================================
    /** One piece of work inside the gate, from construction to destruction. */
    class ScopedEntry
    {
    public:
        explicit ScopedEntry (ZRTeardownGate& gateToEnter) noexcept;
        ~ScopedEntry();

        /** False once the gate has closed: the work must not run. */
        bool isAdmitted() const noexcept { return admitted; }

    private:
        ZRTeardownGate& gate;
        const bool admitted;

        JUCE_DECLARE_NON_COPYABLE (ScopedEntry)
    };

    //==============================================================================
    /** Enters the gate when it is open; every true answer needs one leave(). */
    bool tryEnter() noexcept;

    /** Ends an entry that tryEnter() admitted. */
    void leave() noexcept;

    /** Refuses every later entry, then waits until the admitted ones have left.
        Later calls only wait for the same. */
    void close();

    /** True once close() has begun. */
    bool isClosed() const noexcept;

    /** The number of admitted entries that have not left yet. */
    int getNumInside() const noexcept;

private:
    // Bit 0 is the closed flag; the bits above count the entries inside, so a
    // closing and an entry can never both succeed against the same value.
    static constexpr juce::uint32 closedFlag = 1;
    static constexpr juce::uint32 oneEntry = 2;

    std::atomic<juce::uint32> state{0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTeardownGate)
};
