#pragma once

#include <JuceHeader.h>

#include <atomic>

/**
    One orbiting step of the sequencer: where it stands on its orbit, how fast it
    moves, the note it plays, whether it is on, selected and allowed to play by the
    last probability draw, and whether it has just fired at a trigger bar.

    Writers take the step's lock for every store, except the note engine's writes of
    position and the views' writes of phase and bounds. The note engine reads the
    fields on the audio thread without the lock, so every field that two threads use
    is a lock-free atomic; relaxed loads and stores are enough. bounds belongs to the
    message thread alone. Take the model's lock before a step's lock, never after.
*/
class ZRStep
{
public:
    /** A step with the given index (0 to 81) and every other field at its default. */
    explicit ZRStep (int stepIndex) noexcept;

    /** Stores the trigger flag and draws willPlay anew when the flag has changed since
        the previous call (before the new value is stored), so the draw made when a step
        leaves a trigger bar decides whether it sounds at the next one. Called by the
        note engine on the audio thread; takes the step's lock and does not allocate.
    */
    void setHasTriggered (bool triggered);

    //==============================================================================
    /** The step may sound; an inactive step keeps moving but sends no note-on. */
    std::atomic<bool> active { true };

    /** The step's place in the model's array, 0 to 81; odd steps take the even offset. */
    const int index;

    /** Start position on the orbit in samples, 0 to loopPeriod - 1. */
    std::atomic<juce::int64> startOffset { 0 };

    /** Current position on the orbit in samples; written by the note engine without the lock. */
    std::atomic<juce::int64> position { 0 };

    /** The MIDI note the step plays; 60 until the notes are first computed. */
    std::atomic<int> note { 60 };

    /** The step belongs to the selection that the bulk step actions act on. */
    std::atomic<bool> selected { false };

    /** The step has met an active trigger bar and not yet left it. */
    std::atomic<bool> hasTriggered { false };

    /** Turns the sample counter into the step's travel along the orbit. */
    std::atomic<float> speedFactor { 0.0f };

    /** Circumference of the orbit (the loop length) in samples. The orbit fields are
        64-bit: 128 whole notes at the slowest tempo do not fit 32 bits. */
    std::atomic<juce::int64> loopPeriod { 10 };

    /** loopPeriod before its last change. */
    std::atomic<juce::int64> previousLoopPeriod { 0 };

    /** The step travels its orbit backwards. */
    std::atomic<bool> invertDirection { false };

    /** position / loopPeriod as the circular view last drew it, 0 to 1. */
    std::atomic<float> phase { 0.0f };

    /** Chance in percent used whenever willPlay is drawn anew. */
    std::atomic<int> probability { 100 };

    /** Outcome of the last probability draw; a note-on is sent only while it is on. */
    std::atomic<bool> willPlay { true };

    /** Even shift in samples of an odd-numbered step; even-numbered steps keep 0. */
    std::atomic<float> evenShift { 0.0f };

    /** The value of hasTriggered that setHasTriggered found at its previous call. */
    bool lastSeenTriggered = false;

    /** The step's circle on screen as last drawn (message thread only). */
    juce::Rectangle<float> bounds;

    /** Serialises the writers of the step. */
    juce::CriticalSection lock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRStep)
};
