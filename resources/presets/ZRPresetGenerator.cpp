/*
 * Turns a preset name into the bytes of a preset file. The name is hashed into a seed, the seed
 * drives a run of random draws that set up a newly built manager, and that manager's state is
 * written out as XML. The version attribute comes from a second generator seeded from the same
 * hash, so it takes nothing from the musical draws. Because the bytes depend on the draws and
 * their order, small edits to tables or conditions here can change many presets at once.
 */
#include "ZRPresetGenerator.h"

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRPresetDocument.h"
#include "midi/ZRMidiManager.h"

#include <array>
#include <vector>

namespace
{
/** Picks one entry of a table. */
template <typename T, size_t N>
T pick (juce::Random& random, const std::array<T, N>& choices)
{
    // nextInt (N) gives 0 to N - 1, so the index stays inside the table. The choice depends on the
    // table's length and order: adding or moving an entry changes what the same draw yields.
    return choices[(size_t) random.nextInt ((int) N)];
}

bool chance (juce::Random& random, int percent)
{
    // The draw is 0 to 99, so 30 percent is true for 0 to 29; 0 is never true and 100 always is.
    return random.nextInt (100) < percent;
}

// All draws come from one generator in sequence. Inserting, removing or reordering one shifts the
// values every later setting receives, so new choices disturb the least when added at the end.
void makeChoices (ZRManager& manager, juce::Random& random)
{
    auto& model = manager.getModel();

    // Scales that give a tune, not a cluster: modes, pentatonics, chords and a
    // few colours from elsewhere.
    static constexpr std::array<int, 24> scales { 1, 2, 3, 6, 9, 10, 11, 14, 17, 18, 19, 20,
                                                  21, 23, 24, 26, 27, 40, 42, 45, 48, 31, 25, 54 };
    model.setScale (pick (random, scales), false);
    model.setRootNote (random.nextInt (12), false);

    std::vector<int> collections;

    for (const auto& entry : ZRGlobal::notesCollectionsMap)
        collections.push_back (entry.first);

    // The index is a position among the gathered keys, not a key itself, so the map must not be
    // empty, and adding a collection can change what existing names pick.
    model.setNoteCollectionSelected (collections[(size_t) random.nextInt ((int) collections.size())], false);

    static constexpr std::array<int, 13> stepCounts { 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 24, 32 };
    model.setNumOfSteps (pick (random, stepCounts), false);

    static constexpr std::array<ZRLoopLength, 6> loops { loopLength1_2, loopLength1, loopLength2,
                                                         loopLength4, loopLength8, loopLength16 };
    model.setLoopLength (pick (random, loops), false);

    // Offsets in whole eighths, sixteenths and thirty-seconds: exact in binary,
    // so the stored text reads back as the same number.
    model.setQuantizedOffsetIndex (random.nextInt (16), false);
    // The draw 0 to 8 becomes -4 to 4, giving offsets from -0.5 to 0.5 in steps of 0.125.
    model.setSpeedOffset ((float) (random.nextInt (9) - 4) * 0.125f, false);

    // The amount is drawn only when the chance succeeds, so the number of draws used differs from
    // one name to another.
    if (chance (random, 40))
        model.setFreeOffset (random.nextInt (8) / 64.0, false);

    if (chance (random, 30))
        model.setEvenOffset ((float) random.nextInt (8) / 32.0f, false);

    if (chance (random, 35))
    {
        static constexpr std::array<int, 3> grids { 16, 32, 64 };
        model.setGridSize (pick (random, grids), false);
        model.setQuantizeActive (true, false);
    }

    model.setInvertDirection (chance (random, 25), false);
    // 15 steps of 4 BPM: 80 up to 136.
    model.setTempoBpm (80.0 + 4.0 * random.nextInt (15), false);

    static constexpr std::array<int, 5> probabilities { 60, 75, 85, 95, 100 };
    model.setProbability (pick (random, probabilities), false);

    const auto minVelocity = 40 + 5 * random.nextInt (10);
    // The minimum is 40 to 85 and the maximum lies 15 to 60 above it. A minimum of 85 with the
    // widest gap would reach 145 and is held at 127, so the maximum still stays at least 15 above
    // the minimum.
    const auto maxVelocity = juce::jmin (127, minVelocity + 15 + 5 * random.nextInt (10));
    model.setMaxVelocity (maxVelocity, false);
    model.setMinVelocity (minVelocity, false);
    model.setRandomVelocityActive (chance (random, 80), false);

    static constexpr std::array<float, 7> lengths { 0.08f, 0.1f, 0.15f, 0.2f, 0.25f, 0.4f, 0.6f };
    model.setNotesDurationInSeconds (pick (random, lengths), false);

    static constexpr std::array<double, 4> dividers { 8.0, 16.0, 32.0, 64.0 };
    model.setQuantizedNoteDuration (pick (random, dividers), false);

    // The range's ends stay unlinked: a state read back applies the low end and
    // then the high end, and with the link on the second would drag the first
    // along, so only an unlinked range loads as it was written.
    const auto low = 36 + 2 * random.nextInt (13);
    // The low end is an even note from 36 to 60, and the range spans 12 to 36 semitones, so it
    // covers at least one octave.
    const auto high = juce::jmin (108, low + 12 + 6 * random.nextInt (5));
    model.setLinkRangeNotesActive (false, false);
    model.setMaxNote (high, false);
    model.setMinNote (low, false);

    static constexpr std::array<ZROctaveOptions, 3> octaves { octaveMinus12, octaveZero, octavePlus12 };
    model.setSelecteOctave (pick (random, octaves), false);

    // Bar 1 always plays; the others join now and then, some an octave away,
    // some on channels of their own.
    const auto ownChannels = chance (random, 30);

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        // The first bar short-circuits the test and uses up no draw; each later bar uses one.
        const auto active = bar == 0 || chance (random, 30);
        model.setTriggerBarActive ((unsigned char) bar, active, false);

        if (!active)
            continue;

        model.setOctaveForTiggerBar (bar, pick (random, octaves), false);
        model.setToggleRandomOctaveModeActive (bar, chance (random, 15), false);

        // Bars count from 0 and channels from 1, so bar 0 gets channel 1. Inactive bars have
        // already been skipped and keep their channel.
        if (ownChannels)
            manager.getMidiManager().setMidiChannelForTiggerBar (bar, bar + 1);
    }
}
} // namespace

//==============================================================================
juce::StringArray ZRPresetGenerator::expansionPresetNames()
{
    // The spelling of a name decides its content as well as its file name: renaming a preset gives
    // it a new seed and so new choices.
    return { "Aether Arpeggios", "Arcane Whispers", "Astral Voyage", "Aurora Flow", "Breeze",
             "Brilliant Vistas", "Cascade", "Celestial Symphony", "Cosmic Odyssey", "Cosmic Rhythms",
             "Crystal Cascade", "Dream Weaver", "Echoes", "Echoing Horizons", "Eclipsed Radiance",
             "Enchanted Rhythms", "Enchanted Whispers", "Eternal Vortex", "Ethereal Vibe", "Frosted Chimes",
             "Galactic Harmony", "Galactic Pulse", "Glow", "Glowing Reverberations", "Golden Spirals",
             "Harmonic Vortex", "Helios", "Infinity Harmonies", "Luminous Journey", "Moonlit Echoes",
             "Mystic Radiance", "Mystic Twilight", "Nebula Drift", "Nebula Harmony", "Opal Melodies",
             "Opalescent Flow", "Prismatic Pulse", "Prismatic Waves", "Quantum Leap", "Radiant Spiral",
             "Resonant Grottos", "Serenity Ripple", "Shimmering Dreams", "Shining Harmonics", "Silver Streams",
             "Solar Flare", "Sonic Tides", "Sorcerous Whispers", "Spectral Flow", "Starlit Path",
             "Stellar Current", "Stellar Tune", "Sunlit", "Sunrise Sparkle", "Transcendent Echoes",
             "Twilight Shimmer", "Velvet Arpeggios", "Vibrant Echoes", "Whispering Nebula", "Zenith Glide" };
}

juce::StringArray ZRPresetGenerator::factoryPresetNames()
{
    return { "Alert", "Bermudas", "Charm", "Circus", "Down", "Earth", "Fantasy", "Focus", "Hansel", "Happy",
             "Kioto", "ZRNotes", "Pedal", "Quake", "Seashell", "Star", "Three legs", "Up",
             "Wait me in the forest" };
}

juce::String ZRPresetGenerator::fileNameFor (const juce::String& presetName)
{
    return presetName + "." + ZRGlobal::presetFileExtension;
}

juce::int64 ZRPresetGenerator::seedFor (const juce::String& presetName) noexcept
{
    juce::uint64 hash = 14695981039346656037ull;

    for (auto* c = presetName.toRawUTF8(); *c != 0; ++c)
    {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would alter the upper bits of the hash. The multiplication below wraps modulo 2^64, as
        // unsigned arithmetic defines.
        hash ^= (juce::uint8) *c;
        hash *= 1099511628211ull;
    }

    return (juce::int64) hash;
}

juce::String ZRPresetGenerator::pluginVersionFor (const juce::String& presetName)
{
    static const std::array<const char*, 7> versions { "0.7.5", "0.7.6", "0.7.7", "0.7.8", "0.7.9", "0.8.0", "0.8.1" };
    // Altering the seed gives this draw a sequence of its own instead of repeating the first draw
    // of the musical choices.
    juce::Random random (seedFor (presetName) ^ 0x5a5a5a5a);
    return versions[(size_t) random.nextInt ((int) versions.size())];
}

juce::MemoryBlock ZRPresetGenerator::generate (const juce::String& presetName)
{
    // Declared before the manager that is given it, so it is destroyed after it.
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    juce::Random random (seedFor (presetName));

    makeChoices (manager, random);

    auto document = ZRPresetDocument::create (manager, presetName, "Brannock", false);
    // Set after the document is created, so this value replaces one already stored under that
    // attribute.
    document->setAttribute ("plugin-version", pluginVersionFor (presetName));

    auto format = juce::XmlElement::TextFormat();
    // JUCE's default line ending is CR LF, which would change the bytes.
    format.newLineChars = "\n";

    juce::MemoryOutputStream text;
    document->writeTo (text, format);
    manager.stopBackgroundWork();
    return text.getMemoryBlock();
}
