#pragma once

#include <JuceHeader.h>

#include <array>
#include <functional>

//==============================================================================
/**
    The five embedded preview sounds, in the order the sound selector shows them.

    Each is a complete WAV file (16-bit, stereo, 44.1 kHz, one note at C3, MIDI
    note 60) compiled into the binary. A sound whose resource is missing from the
    build reads as empty data, which the sampler treats as a sound it cannot read.
*/
namespace ZRFactorySounds
{
/** How many embedded sounds there are. */
constexpr int numSounds = 5;

/** The names the sound selector shows; "ACUSTIC GUITAR" is spelt as the selector
    has always shown it. */
extern const std::array<const char*, numSounds> soundsNames;

/** The names of the embedded resources, in the order of soundsNames. */
extern const std::array<const char*, numSounds> resourceNames;

/** One embedded sound: its bytes and their number. */
struct Entry
{
    const void* data = nullptr;
    int size = 0;
};

/** The embedded sound at index; empty for an index outside 0..numSounds - 1 or a
    resource missing from the build. */
Entry get (int index);

/** Replaces the embedded sounds with others for as long as it lives (tests give
    the sampler sounds of known content this way). Not meant to nest across
    threads. */
class ScopedReplacement
{
public:
    explicit ScopedReplacement (std::function<Entry (int index)> lookup);
    ~ScopedReplacement();

private:
    std::function<Entry (int)> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedReplacement)
};
} // namespace ZRFactorySounds
