#pragma once

#include <JuceHeader.h>

#include <vector>

/**
    Synthesizes the five embedded preview sounds: one note at middle C (MIDI 60,
    261.63 Hz) each, written as a 16-bit stereo 44100 Hz WAV file.

    Every sound is a sum of decaying partials with a short filtered-noise strike,
    computed in double precision from fixed tables and a fixed noise seed, so the
    same build always produces the same bytes. The committed WAV files are this
    class's output; the tests regenerate them and compare.
*/
class ZRSampleSynth
{
public:
    enum class Instrument
    {
        acousticGuitar,
        glass,
        kalimba,
        piano,
        marimba
    };

    static constexpr double sampleRate = 44100.0;
    static constexpr int numChannels = 2;
    static constexpr double middleC = 261.6255653005986; // 440 * 2^(-9/12)

    /** The instruments with the file names they are embedded under, in the order
        the resource list keeps them. */
    struct Entry
    {
        Instrument instrument;
        const char* fileName;
    };
    static std::vector<Entry> entries();

    /** The sound as floating-point samples, peak normalised to -1 dBFS. */
    static juce::AudioBuffer<float> render (Instrument instrument);

    /** The sound as a complete WAV file: a 44-byte header (RIFF, "fmt " with PCM,
        "data") followed by the interleaved little-endian 16-bit frames. */
    static juce::MemoryBlock renderWav (Instrument instrument);

    /** Wraps interleaved 16-bit frames in the WAV header described above. */
    static juce::MemoryBlock encodeWav (const juce::AudioBuffer<float>& buffer);
};
