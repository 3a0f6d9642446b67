/*
 * Holds the sounds rendered by ZRSampleSynth against the WAV files embedded through BinaryData.
 * The parameterised tests run once per synth entry and look up its bytes by a resource name
 * derived from the file name. One compares a fresh render byte for byte, one reads the header
 * fields directly, and one decodes the bytes with JUCE and measures pitch, level and ending. A
 * separate test gives the encoder a tiny buffer with known values. When a rewrite is requested,
 * the comparison test first writes its render into the resources directory.
 */
#include <BinaryData.h>
#include <JuceHeader.h>
#include <ZRSampleSynth.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
bool rewriteRequested()
{
    return juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_UPDATE_GOLDEN", {}) == "1";
}

// Embedded resources are looked up by identifier, in which a dot becomes an underscore: "a.wav" is
// found as "a_wav". Other characters pass through unchanged.
juce::String resourceName (const juce::String& fileName)
{
    return fileName.replaceCharacter ('.', '_');
}

// Works from the last byte down, so the first byte ends up lowest: 0x44 0xAC gives 0xAC44, which
// is 44100. The result holds at most four bytes.
uint32_t readLittleEndian (const uint8_t* bytes, int count)
{
    uint32_t value = 0;

    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];

    return value;
}

/** The level of one frequency in the first second of a channel, through a Hann
    window, by direct correlation. */
double levelAt (const juce::AudioBuffer<float>& buffer, int channel, double frequency)
{
    // The channel must hold at least one second of samples, because the loop reads that many
    // without checking the buffer's length.
    const int length = (int) ZRSampleSynth::sampleRate;
    double re = 0.0, im = 0.0;

    for (int i = 0; i < length; ++i)
    {
        // The window falls to zero at both ends, so cutting the sound at one second does not smear
        // a partial over its neighbours.
        const double window = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / (length - 1));
        const double angle = 2.0 * juce::MathConstants<double>::pi * frequency * i / ZRSampleSynth::sampleRate;
        const double sample = window * buffer.getSample (channel, i);
        re += sample * std::cos (angle);
        im -= sample * std::sin (angle);
    }

    // Combining both parts makes the result independent of phase. It is not normalised, so it
    // serves only to compare levels taken the same way.
    return std::hypot (re, im);
}

/** The strongest frequency within half a semitone of middle C, in cents from it. */
double centsOfStrongestNearMiddleC (const juce::AudioBuffer<float>& buffer, int channel)
{
    double bestCents = 0.0, bestLevel = -1.0;

    // A step of 0.5 is exact in binary, so the scan hits 0.0 and 50.0 precisely. On equal levels
    // the strict comparison below keeps the lower frequency.
    for (double cents = -50.0; cents <= 50.0; cents += 0.5)
    {
        const double level = levelAt (buffer, channel, ZRSampleSynth::middleC * std::pow (2.0, cents / 1200.0));

        if (level > bestLevel)
        {
            bestLevel = level;
            bestCents = cents;
        }
    }

    return bestCents;
}

// Wraps the caller's bytes without copying them. If they do not open as a WAV, the result has no
// channels and sampleRate and bits keep the caller's values, so check the channel count first.
juce::AudioBuffer<float> readWithFramework (const void* data, size_t size, double& sampleRate, int& bits)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::MemoryInputStream (data, size, false), true));

    if (reader == nullptr)
        return {};

    sampleRate = reader->sampleRate;
    bits = (int) reader->bitsPerSample;
    juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    return buffer;
}

} // namespace

// Names the sound in test output instead of dumping its bytes.
inline void PrintTo (const ZRSampleSynth::Entry& entry, std::ostream* os)
{
    *os << entry.fileName;
}

namespace
{
class ZRSampleSynthTest : public ::testing::TestWithParam<ZRSampleSynth::Entry>
{
};

TEST_P (ZRSampleSynthTest, RegeneratedSoundEqualsTheEmbeddedBytes)
{
    const auto entry = GetParam();
    const auto wav = ZRSampleSynth::renderWav (entry.instrument);

    if (rewriteRequested())
    {
        // This changes the file on disk, not the bytes already built into the running test. If the
        // sound has changed, the comparison below still fails until the resources are rebuilt.
        const auto file = juce::File (LUMENFOLD_RESOURCES_DIR).getChildFile ("samples").getChildFile (entry.fileName);
        ASSERT_TRUE (file.replaceWithData (wav.getData(), wav.getSize()));
    }

    int size = 0;
    const auto* embedded = BinaryData::getNamedResource (resourceName (entry.fileName).toRawUTF8(), size);
    ASSERT_NE (embedded, nullptr) << entry.fileName;
    // Equal sizes must be established first, or the memcmp below could read past the end of the
    // shorter block.
    ASSERT_EQ ((size_t) size, wav.getSize()) << entry.fileName;
    EXPECT_EQ (std::memcmp (embedded, wav.getData(), wav.getSize()), 0) << entry.fileName;
}

TEST_P (ZRSampleSynthTest, EmbeddedSoundHasTheStandardSixteenBitStereoHeader)
{
    int size = 0;
    const auto* data = reinterpret_cast<const uint8_t*> (
        BinaryData::getNamedResource (resourceName (GetParam().fileName).toRawUTF8(), size));
    ASSERT_NE (data, nullptr);
    // Ensures that every header offset read below lies inside the data and that some audio follows
    // it.
    ASSERT_GT (size, 44);

    EXPECT_EQ (std::memcmp (data, "RIFF", 4), 0);
    // The RIFF size leaves out its own field and the tag before it, eight bytes in all.
    EXPECT_EQ (readLittleEndian (data + 4, 4), (uint32_t) size - 8);
    EXPECT_EQ (std::memcmp (data + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ (readLittleEndian (data + 16, 4), 16u);
    EXPECT_EQ (readLittleEndian (data + 20, 2), 1u);      // PCM
    EXPECT_EQ (readLittleEndian (data + 22, 2), 2u);      // channels
    EXPECT_EQ (readLittleEndian (data + 24, 4), 44100u);  // frames per second
    EXPECT_EQ (readLittleEndian (data + 28, 4), 176400u); // bytes per second
    EXPECT_EQ (readLittleEndian (data + 32, 2), 4u);      // bytes per frame
    EXPECT_EQ (readLittleEndian (data + 34, 2), 16u);     // bits per sample
    EXPECT_EQ (std::memcmp (data + 36, "data", 4), 0);
    EXPECT_EQ (readLittleEndian (data + 40, 4), (uint32_t) size - 44);

    // At 176400 bytes per second, four seconds are 705600 bytes of audio.
    const double seconds = (size - 44) / 176400.0;
    EXPECT_GE (seconds, 2.0);
    EXPECT_LE (seconds, 4.0);
}

TEST_P (ZRSampleSynthTest, EmbeddedSoundReadsBackAsMiddleCThatFadesToSilence)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName (GetParam().fileName).toRawUTF8(), size);
    ASSERT_NE (data, nullptr);

    double sampleRate = 0.0;
    int bits = 0;
    const auto buffer = readWithFramework (data, (size_t) size, sampleRate, bits);
    ASSERT_EQ (buffer.getNumChannels(), 2);
    EXPECT_EQ (sampleRate, 44100.0);
    EXPECT_EQ (bits, 16);

    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_NEAR (centsOfStrongestNearMiddleC (buffer, channel), 0.0, 3.0) << "channel " << channel;
        // The first 4410 frames are a tenth of a second, so a sound that starts too quietly or too
        // late fails here.
        EXPECT_GT (buffer.getMagnitude (channel, 0, 4410), 0.1f);
        EXPECT_LT (buffer.getMagnitude (channel, 0, buffer.getNumSamples()), 1.0f);
        EXPECT_EQ (buffer.getSample (channel, buffer.getNumSamples() - 1), 0.0f);
    }

    // Not two copies of one channel: the sounds are stereo.
    auto difference = 0.0;
    // Identical channels would sum to exactly zero.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        difference += std::abs (buffer.getSample (0, i) - buffer.getSample (1, i));

    EXPECT_GT (difference, 1.0);
}

// Test names may hold only letters, digits and underscores, so "a.wav" becomes "a_wav" and then
// "a". The names must stay unique across the entries.
INSTANTIATE_TEST_SUITE_P (EmbeddedSounds, ZRSampleSynthTest, ::testing::ValuesIn (ZRSampleSynth::entries()),
                          [] (const auto& info) { return resourceName (info.param.fileName).replace ("_wav", "").replaceCharacter ('.', '_').toStdString(); });

TEST (ZRSampleSynth, EncodesFramesAsRoundedSixteenBitValuesAndClipsOutOfRangeOnes)
{
    juce::AudioBuffer<float> buffer (2, 3);
    const float left[] = { 0.5f, -1.0f, 2.0f };
    const float right[] = { 0.0f, 1.0f, -2.0f };
    buffer.copyFrom (0, 0, left, 3);
    buffer.copyFrom (1, 0, right, 3);

    const auto wav = ZRSampleSynth::encodeWav (buffer);
    ASSERT_EQ (wav.getSize(), 44u + 12u);

    const auto* frames = static_cast<const uint8_t*> (wav.getData()) + 44;
    // Frames are interleaved, left before right. Full scale is 32767: 0.5 gives 16383.5 and rounds
    // to 16384, -1.0 gives -32767, and only values beyond the range, such as -2.0, reach -32768.
    const int16_t expected[] = { 16384, 0, -32767, 32767, 32767, -32768 };

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ ((int16_t) readLittleEndian (frames + 2 * i, 2), expected[i]) << i;
}
} // namespace
