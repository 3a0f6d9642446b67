#include "ZRSampleSynth.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

/** One sinusoid of the sound: its frequency as a multiple of the note, its level,
    how fast it dies away, and how it is shared between left and right. */
struct Partial
{
    double ratio;
    double level;
    double decaySeconds; // time for the partial to fall by 1/e
    double pan;          // -1 left .. +1 right
    double detuneHz;     // added to the partial's frequency, for beating strings or glass
};

/** The strike: a burst of low-passed noise that gives each sound its onset. */
struct Strike
{
    double level;
    double decaySeconds;
    double lowpass; // one-pole coefficient, 0 (dark) .. 1 (open)
};

struct Voice
{
    std::vector<Partial> partials;
    Strike strike;
    double attackSeconds;
    double lengthSeconds;
    double releaseSeconds; // raised-cosine fade at the end of the file
};

/** The stretched partials of a stiff string; the fundamental stays on the note. */
double stiffStringRatio (int n, double inharmonicity)
{
    return n * std::sqrt (1.0 + inharmonicity * n * n) / std::sqrt (1.0 + inharmonicity);
}

Voice kalimba()
{
    // A plucked steel tine: a strong, long fundamental and a few bright,
    // quickly-fading inharmonic bending modes.
    return { { { 1.0, 1.0, 0.95, -0.05, 0.0 },
               { 1.0, 0.12, 0.80, 0.30, 0.35 },
               { 3.0, 0.04, 0.25, -0.20, 0.0 },
               { 5.93, 0.22, 0.16, 0.15, 0.0 },
               { 13.42, 0.07, 0.05, -0.25, 0.0 } },
             { 0.35, 0.006, 0.55 },
             0.002,
             3.0,
             0.3 };
}

Voice acousticGuitar()
{
    // A nylon-ish string plucked a sixth of the way along: every harmonic, with
    // the comb of the plucking point and higher harmonics dying faster.
    Voice voice { {}, { 0.25, 0.004, 0.7 }, 0.0012, 3.0, 0.3 };
    const double pluckPoint = 0.17;

    for (int n = 1; n <= 18; ++n)
    {
        const double comb = std::abs (std::sin (juce::MathConstants<double>::pi * n * pluckPoint));
        const double level = comb / std::pow ((double) n, 1.05);
        const double decay = 1.9 / (1.0 + 0.32 * (n - 1));
        const double pan = ((n % 3) - 1) * 0.25;
        voice.partials.push_back ({ stiffStringRatio (n, 0.00004), level, decay, pan, 0.0 });
    }

    return voice;
}

Voice marimba()
{
    // A tuned rosewood bar: fundamental, the bar's tuned fourth harmonic and its
    // tenth, each far shorter than the one before; a soft mallet.
    return { { { 1.0, 1.0, 0.62, 0.0, 0.0 },
               { 1.0, 0.10, 0.45, 0.4, 0.25 },
               { 3.98, 0.30, 0.14, -0.3, 0.0 },
               { 9.95, 0.08, 0.045, 0.3, 0.0 } },
             { 0.22, 0.005, 0.25 },
             0.0015,
             3.0,
             0.4 };
}

Voice glass()
{
    // A struck wine glass: the inharmonic bell modes of a shell, each split into
    // a slowly beating pair, which gives the ring its shimmer.
    return { { { 1.0, 0.80, 2.4, -0.35, 0.0 },
               { 1.0, 0.50, 2.4, 0.35, 0.23 },
               { 2.32, 0.22, 1.5, 0.45, 0.0 },
               { 2.32, 0.14, 1.5, -0.45, 0.41 },
               { 4.25, 0.12, 0.85, -0.3, 0.0 },
               { 6.63, 0.06, 0.5, 0.3, 0.0 },
               { 9.38, 0.03, 0.3, 0.0, 0.0 } },
             { 0.12, 0.003, 0.9 },
             0.003,
             3.5,
             0.4 };
}

Voice piano()
{
    // Three slightly detuned stiff strings struck by a felt hammer: the strings
    // sit a little apart in the stereo image and beat gently against each other.
    Voice voice { {}, { 0.15, 0.004, 0.35 }, 0.0015, 3.0, 0.35 };
    const double detunes[] = { 0.0, 0.16, -0.13 };
    const double pans[] = { 0.0, -0.45, 0.45 };

    for (int string = 0; string < 3; ++string)
    {
        for (int n = 1; n <= 22; ++n)
        {
            const double hammer = std::exp (-(n - 1) / 7.0);
            const double level = (n == 1 ? 1.0 : 0.75 / std::pow ((double) n, 0.7)) * hammer / 3.0;
            const double decay = 3.2 / (1.0 + 0.22 * (n - 1));
            voice.partials.push_back ({ stiffStringRatio (n, 0.0003), level, decay, pans[string], detunes[string] * n });
        }
    }

    return voice;
}

Voice voiceFor (ZRSampleSynth::Instrument instrument)
{
    switch (instrument)
    {
        case ZRSampleSynth::Instrument::acousticGuitar: return acousticGuitar();
        case ZRSampleSynth::Instrument::glass:          return glass();
        case ZRSampleSynth::Instrument::kalimba:        return kalimba();
        case ZRSampleSynth::Instrument::piano:          return piano();
        case ZRSampleSynth::Instrument::marimba:        return marimba();
    }

    return kalimba();
}

/** The noise source of the strike: a 32-bit linear congruential generator, so
    the noise is the same on every machine. */
class Noise
{
public:
    explicit Noise (uint32_t seedToUse) : state (seedToUse) {}

    double next()
    {
        state = state * 1664525u + 1013904223u;
        return (double) (state >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state;
};

void writeLittleEndian (juce::MemoryOutputStream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.writeByte ((char) ((value >> (8 * i)) & 0xff));
}
} // namespace

std::vector<ZRSampleSynth::Entry> ZRSampleSynth::entries()
{
    // The file names are those of the original recordings the sound list expects,
    // spelling included.
    return { { Instrument::acousticGuitar, "Acustic_Guitar_C3.wav" },
             { Instrument::glass, "Glass_C3.wav" },
             { Instrument::kalimba, "kalimba_C3.wav" },
             { Instrument::piano, "Piano_C3.wav" },
             { Instrument::marimba, "Marimba_C3.wav" } };
}

juce::AudioBuffer<float> ZRSampleSynth::render (Instrument instrument)
{
    const auto voice = voiceFor (instrument);
    const int numFrames = (int) std::lround (voice.lengthSeconds * sampleRate);
    const int releaseFrames = (int) std::lround (voice.releaseSeconds * sampleRate);

    std::vector<double> left ((size_t) numFrames, 0.0), right ((size_t) numFrames, 0.0);

    for (const auto& partial : voice.partials)
    {
        const double frequency = middleC * partial.ratio + partial.detuneHz;

        if (frequency >= sampleRate * 0.45)
            continue;

        // Equal-power pan.
        const double angle = (partial.pan + 1.0) * juce::MathConstants<double>::pi * 0.25;
        const double gainLeft = std::cos (angle) * partial.level;
        const double gainRight = std::sin (angle) * partial.level;
        const double phaseStep = twoPi * frequency / sampleRate;
        const double decayPerFrame = std::exp (-1.0 / (partial.decaySeconds * sampleRate));

        double envelope = 1.0;

        for (int i = 0; i < numFrames; ++i)
        {
            const double value = envelope * std::sin (phaseStep * i);
            left[(size_t) i] += gainLeft * value;
            right[(size_t) i] += gainRight * value;
            envelope *= decayPerFrame;
        }
    }

    // The strike: each side its own noise so the onset is wide, not centred.
    Noise noiseLeft (0x4c756d31u), noiseRight (0x4c756d32u);
    double filteredLeft = 0.0, filteredRight = 0.0;
    double strikeEnvelope = voice.strike.level;
    const double strikeDecay = std::exp (-1.0 / (voice.strike.decaySeconds * sampleRate));
    const int strikeFrames = std::min (numFrames, (int) (voice.strike.decaySeconds * 10.0 * sampleRate));

    for (int i = 0; i < strikeFrames; ++i)
    {
        filteredLeft += voice.strike.lowpass * (noiseLeft.next() - filteredLeft);
        filteredRight += voice.strike.lowpass * (noiseRight.next() - filteredRight);
        left[(size_t) i] += strikeEnvelope * filteredLeft;
        right[(size_t) i] += strikeEnvelope * filteredRight;
        strikeEnvelope *= strikeDecay;
    }

    // Attack ramp, then a raised-cosine release so the file ends in silence.
    const int attackFrames = std::max (1, (int) std::lround (voice.attackSeconds * sampleRate));

    for (int i = 0; i < numFrames; ++i)
    {
        double gain = 1.0;

        if (i < attackFrames)
            gain = (double) i / attackFrames;

        const int fromEnd = numFrames - 1 - i;

        if (fromEnd < releaseFrames)
            gain *= 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * fromEnd / releaseFrames);

        left[(size_t) i] *= gain;
        right[(size_t) i] *= gain;
    }

    double peak = 0.0;

    for (int i = 0; i < numFrames; ++i)
        peak = std::max ({ peak, std::abs (left[(size_t) i]), std::abs (right[(size_t) i]) });

    const double normalise = peak > 0.0 ? 0.8912509381337456 / peak : 0.0; // -1 dBFS

    juce::AudioBuffer<float> buffer (numChannels, numFrames);

    for (int i = 0; i < numFrames; ++i)
    {
        buffer.setSample (0, i, (float) (left[(size_t) i] * normalise));
        buffer.setSample (1, i, (float) (right[(size_t) i] * normalise));
    }

    return buffer;
}

juce::MemoryBlock ZRSampleSynth::encodeWav (const juce::AudioBuffer<float>& buffer)
{
    const auto numFrames = (uint32_t) buffer.getNumSamples();
    const auto channels = (uint32_t) buffer.getNumChannels();
    const uint32_t bytesPerFrame = channels * 2;
    const uint32_t dataBytes = numFrames * bytesPerFrame;

    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);

    out.write ("RIFF", 4);
    writeLittleEndian (out, 36 + dataBytes, 4);
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    writeLittleEndian (out, 16, 4);
    writeLittleEndian (out, 1, 2); // PCM
    writeLittleEndian (out, channels, 2);
    writeLittleEndian (out, (uint32_t) sampleRate, 4);
    writeLittleEndian (out, (uint32_t) sampleRate * bytesPerFrame, 4);
    writeLittleEndian (out, bytesPerFrame, 2);
    writeLittleEndian (out, 16, 2);
    out.write ("data", 4);
    writeLittleEndian (out, dataBytes, 4);

    for (int i = 0; i < (int) numFrames; ++i)
    {
        for (int channel = 0; channel < (int) channels; ++channel)
        {
            const double scaled = juce::jlimit (-32768.0, 32767.0, std::round (buffer.getSample (channel, i) * 32767.0));
            writeLittleEndian (out, (uint32_t) (uint16_t) (int16_t) scaled, 2);
        }
    }

    out.flush();
    return block;
}

juce::MemoryBlock ZRSampleSynth::renderWav (Instrument instrument)
{
    return encodeWav (render (instrument));
}
