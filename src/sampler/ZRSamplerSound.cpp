#include "ZRSamplerSound.h"

#include <limits>

namespace
{
/** Frames past the end that the interpolation may read. */
constexpr int guardFrames = 4;
} // namespace

ZRSamplerSound::ZRSamplerSound (juce::AudioFormatReader& reader)
{
    for (int note = 1; note <= 128; ++note)
        midiNotes.setBit (note);

    const auto frames = reader.lengthInSamples;

    // A length the frame counter cannot hold, or a file without channels, is
    // treated like a file without frames.
    if (! (reader.sampleRate > 0.0) || frames < 1 || reader.numChannels < 1
        || frames > (juce::int64) std::numeric_limits<int>::max() - guardFrames)
        return;

    sourceSampleRate = reader.sampleRate;
    length = (int) frames;

    data.setSize (juce::jmin (2, (int) reader.numChannels), length + guardFrames);
    reader.read (&data, 0, length + guardFrames, 0, true, true);
}

bool ZRSamplerSound::appliesToNote (int midiNoteNumber)
{
    return midiNoteNumber >= 0 && midiNotes[midiNoteNumber];
}

bool ZRSamplerSound::appliesToChannel (int)
{
    return true;
}
