#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>
#include <cmath>

//==============================================================================
/**
    The tempo and transport record the engine plays against, and the changes the
    engine makes to it.

    The record is plain data so the audio block reads it without a call: where
    the engine is inside its loop (samplePosition), how long things are at the
    current tempo and sample rate, and where the transport is for the MIDI
    capture. The changes are made by whoever implements this class, under the
    lock that getChangeLock returns; see ZRPlayhead for the locking story.
*/
class ZREngineTransport
{
public:
    virtual ~ZREngineTransport() = default;

    //==============================================================================
    /** Number of entries of the loop-length table, one per ZRLoopLength value. */
    static constexpr int numLoopLengths = 12;

    /** Whether a tempo or rate is usable as a divisor: finite and above zero. */
    static bool isUsableTempo (double value) noexcept { return std::isfinite (value) && value > 0.0; }

    //==============================================================================
    /** The lock that guards every change. */
    virtual const juce::CriticalSection& getChangeLock() const noexcept = 0;

    /** Changes the tempo in beats per minute; the second argument is ignored. */
    virtual void setTempo (double newTempo, bool unused = false) = 0;

    /** Stores the play flag, rewinding the sample position first when
        resetPosition is set. */
    virtual void setPlaying (bool shouldPlay, bool resetPosition) = 0;

    /** Stores the sync-to-host flag. */
    virtual void setSyncToHost (bool sync) = 0;

    //==============================================================================
    /** Sample rate in Hz. */
    std::atomic<double> sampleRate{44100.0};

    /** The engine's counter inside its loop, advanced by the engine while it plays. */
    std::atomic<juce::int64> samplePosition{0};

    /** Transport position in samples, used by the MIDI capture. */
    std::atomic<juce::int64> transportPosition{0};

    /** 240 / tempo x sampleRate: the length of a whole note in samples. */
    std::atomic<double> wholeNoteInSamples{0.0};

    /** Loop length i = wholeNoteInSamples x 2^(i - 4), for the twelve loop lengths
        "1/16" to "128" whole notes. Written only under the change lock. */
    std::array<double, numLoopLengths> loopLengthsInSamples{};

    /** Mirror of the engine's sync switch in the plug-in; always on in the
        standalone application. */
    std::atomic<bool> syncToHost{true};

    /** The tempo of the note lengths, in beats per minute. */
    std::atomic<double> tempo{120.0};

    /** The engine's play flag. */
    std::atomic<bool> playing{false};

    /** Whether the transport runs. */
    std::atomic<bool> transportRunning{false};

    /** Tempo of the captured events, in beats per minute. */
    std::atomic<double> transportTempo{120.0};
};
