#pragma once

#include <JuceHeader.h>

#include <atomic>

//==============================================================================
/**
    One recorded note, read whole into memory, that the preview sampler's voices
    replay at the pitch of every note.

    The sound keeps its own copies of the playback settings the voices need
    (start, end, loop, transpose) and the pitch wheel: the voices read them on the
    audio thread while the sampler's setters write them from any thread, so each
    is atomic and a change lands in the block being rendered or the next.

    Held by reference count: by the synthesiser while it is the loaded sound, and
    by every voice still playing it after it was replaced.
*/
class ZRSamplerSound : public juce::SynthesiserSound
{
public:
    /** Reads every frame of the reader (plus four frames of silence past the end
        for the interpolation). A reader without frames or without a valid rate
        gives a sound without data: its notes start voices that render nothing. */
    explicit ZRSamplerSound (juce::AudioFormatReader& reader);

    /** True for notes 1 to 127; MIDI note 0 is not answered. */
    bool appliesToNote (int midiNoteNumber) override;

    /** Every channel. */
    bool appliesToChannel (int midiChannel) override;

    /** Whether the sound holds frames to play. */
    bool hasData() const noexcept { return length > 0; }

    //==============================================================================
    /** The frames: one or two channels, length + 4 frames. */
    juce::AudioBuffer<float> data;

    /** The file's own sample rate. */
    double sourceSampleRate = 0.0;

    /** The notes the sound answers (bits 1 to 128). */
    juce::BigInteger midiNotes;

    /** Frames read from the file; 0 when it had none. */
    int length = 0;

    /** The note that plays the recording at its own pitch (C3). */
    int rootNote = 60;

    // Copies of the sampler's settings of the same names.
    std::atomic<float> startPosition { 0.0f };
    std::atomic<float> endPosition { 1.0f };
    std::atomic<float> startLoop { 0.0f };
    std::atomic<float> endLoop { 1.0f };
    std::atomic<int> transpose { 0 };
    std::atomic<bool> loopActive { false };

    /** The last pitch-wheel value the processor saw, 0..16383 (8192 is the centre). */
    std::atomic<int> pitchWheel { 8192 };

    using Ptr = juce::ReferenceCountedObjectPtr<ZRSamplerSound>;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSamplerSound)
};
