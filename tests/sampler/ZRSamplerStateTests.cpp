/*
 * Checks how the sampler takes its settings back from an XML element and how it loads a sound from
 * a file. Restoring first chooses the stored sound, which resets most settings, and then applies
 * the stored values one by one through setters that limit and tell as usual. So the order of
 * events, and what a missing or damaged attribute leaves behind, both follow from that first step.
 * The file tests share a fixture with two temporary files and go through paths that cannot be
 * loaded, content that cannot be read, and a good file that is later cleared.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <cmath>

#include "SamplerTestRig.h"

using namespace lumenfold::test;

namespace
{
// Takes the values as text, as they stand in a saved state, so that a test can also write "nan" or
// "junk". The caller owns the element.
std::unique_ptr<juce::XmlElement> samplerElement (std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    auto element = std::make_unique<juce::XmlElement> ("sampler");

    for (const auto& [name, value] : attributes)
        element->setAttribute (name, value);

    return element;
}

// Attack, decay, release and active are left out on purpose, to show what they become when the
// element does not hold them.
TEST (ZRSamplerState, TheSavedExampleComesBackExactlyWithTheEnvelopeToldLast)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    const auto element = samplerElement ({ { "loadedFactorySampleIndex", "2" }, { "startPosition", "0.2" },
                                           { "endPosition", "0.8" }, { "startLoop", "0.3" }, { "endLoop", "0.6" },
                                           { "loopActive", "1" }, { "transpose", "-5" }, { "volume", "-6" },
                                           { "pan", "0.5" }, { "solo", "1" }, { "sustain", "0.5" } });

    SamplerEventLog log;
    s.listeners.add (&log);
    s.loadStateFromXml (element.get());
    s.listeners.remove (&log);

    EXPECT_EQ (s.loadedFactorySampleIndex.load(), 2);
    ASSERT_NE (s.getLoadedSound(), nullptr);
    EXPECT_EQ (s.getLoadedSound()->length, ScopedTestSounds::lengthOf (2));
    // Start and end are applied before the loop points. A start of 0.2 drags the loop start from 0
    // to 0.2 and an end of 0.8 pulls the loop end from 1 to 0.8; the stored 0.3 and 0.6 then
    // replace both. That is why startLoop and endLoop are each told twice in the list below.
    EXPECT_EQ (s.startPosition.load(), 0.2f);
    EXPECT_EQ (s.endPosition.load(), 0.8f);
    EXPECT_EQ (s.startLoop.load(), 0.3f);
    EXPECT_EQ (s.endLoop.load(), 0.6f);
    EXPECT_TRUE (s.loopActive.load());
    EXPECT_EQ (s.transpose.load(), -5);
    EXPECT_EQ (s.volume.load(), -6.0f);
    EXPECT_EQ (s.pan.load(), 0.5f);
    EXPECT_TRUE (s.solo.load());
    // Nothing stored says so: choosing sound 2 leaves the sampler on.
    EXPECT_TRUE (s.active.load());
    EXPECT_EQ (s.sustain.load(), 0.5f);
    // The default, since attack is missing from the element and loading the sound reset the
    // envelope.
    EXPECT_EQ (s.attack.load(), 0.01f);
    EXPECT_EQ (rig.voice (0).getEnvelope().sustain, 0.5f);

    const auto sound = s.getLoadedSound();
    EXPECT_EQ (sound->startLoop.load(), 0.3f);
    EXPECT_EQ (sound->transpose.load(), -5);

    // The reset of loading sound 2 first (only the envelope is told: every other
    // value was at its default), then each setter in its turn.
    EXPECT_EQ (log.names(), (std::vector<std::string> { "envelope", "sound", "volume", "pan", "startLoop", "startPosition",
                                                        "endLoop", "endPosition", "startLoop", "endLoop", "loopActive",
                                                        "transpose", "solo", "envelope" }));
}

TEST (ZRSamplerState, NoSoundSwitchesOffAndKeepsTheSoundUnlessActiveIsStoredOn)
{
    for (const auto storedActive : { false, true })
    {
        SamplerRig rig;
        auto& s = rig.sampler;
        // The sound comes before the transpose, because loading it would set the transpose back to
        // 0. The 3 then shows whether a later load took place.
        s.setSelectedFactorySoundIndex (1);
        s.setTranspose (3, false);

        auto element = samplerElement ({ { "loadedFactorySampleIndex", "-1" }, { "startPosition", "0.4" } });

        // The first pass leaves the attribute out instead of storing "0", so being off there comes
        // from index -1 alone. In the second pass the stored value is applied after the index and
        // wins.
        if (storedActive)
            element->setAttribute ("active", "1");

        s.loadStateFromXml (element.get());

        EXPECT_EQ (s.active.load(), storedActive);
        EXPECT_EQ (s.loadedFactorySampleIndex.load(), -1);
        EXPECT_EQ (s.getLoadedSound()->length, ScopedTestSounds::lengthOf (1));
        EXPECT_EQ (s.transpose.load(), 3); // no sound loaded, so nothing was reset
        EXPECT_EQ (s.startPosition.load(), 0.4f);
    }
}

TEST (ZRSamplerState, DamagedValuesAreHandledAsDecided)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    // A marker: a load would reset it to 0, so finding 4 afterwards proves that index 9 loaded
    // nothing.
    s.setTranspose (4, false);

    SamplerEventLog log;
    s.listeners.add (&log);
    // The temporary element lives until the end of this statement, which is long enough for the
    // call to read it.
    s.loadStateFromXml (samplerElement ({ { "loadedFactorySampleIndex", "9" }, { "volume", "200" },
                                          { "attack", "nan" }, { "startPosition", "nan" }, { "pan", "junk" } }).get());
    s.listeners.remove (&log);

    // Index 9 reads nothing and tells nothing; the rest applies.
    EXPECT_EQ (s.loadedFactorySampleIndex.load(), 0);
    EXPECT_EQ (s.transpose.load(), 4);
    EXPECT_EQ (std::count_if (log.events.begin(), log.events.end(), [] (auto& e) { return e.name == "sound"; }), 0);

    EXPECT_EQ (s.volume.load(), 200.0f);
    EXPECT_EQ (s.pan.load(), 0.0f); // text that is not a number reads as 0
    // The sampler holds the value as it was stored, while the voices are given 0 in its place, as
    // checked below. The start differs: its limits turn a value that is not a number into 0.
    EXPECT_TRUE (std::isnan (s.attack.load()));
    EXPECT_EQ (s.startPosition.load(), 0.0f);

    // The voices get an envelope they can play.
    EXPECT_EQ (rig.voice (0).getEnvelope().attack, 0.0f);

    // With the attack at 0 for the voices, no decay and a sustain of 1, the envelope stands at
    // full level by sample 10, so the check below measures the volume alone.
    rig.sampler.setDecay (0.0f, false);
    rig.settleLevel();
    const auto audio = rig.render (64, SamplerRig::noteOn (60));
    // The volume still reads 200, but what is heard stops at 6 dB: 10^(6/20) is about 1.995 times
    // the left level of the test sound.
    EXPECT_NEAR (audio.getSample (0, 10), ScopedTestSounds::left * std::pow (10.0f, 6.0f / 20.0f), 1.0e-5);
}

TEST (ZRSamplerState, MissingAttributesKeepTheValuesHeldAndANullElementDoesNothing)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    // Pan and solo are the two settings a load leaves alone, so they can show that a missing
    // attribute changes nothing.
    s.setPan (-0.75f, false);
    s.setSolo (true, false);

    s.loadStateFromXml (nullptr);
    EXPECT_EQ (s.pan.load(), -0.75f);

    // Without an index the sound held is loaded again, which resets all but pan
    // and solo.
    s.setVolume (-3.0f, false);
    s.loadStateFromXml (samplerElement ({}).get());
    EXPECT_EQ (s.pan.load(), -0.75f);
    EXPECT_TRUE (s.solo.load());
    EXPECT_EQ (s.volume.load(), 0.0f);
    EXPECT_EQ (s.loadedFactorySampleIndex.load(), 0);
}

//==============================================================================
struct SamplerFiles : public ::testing::Test
{
    juce::TemporaryFile wavFile { ".wav" };
    // Carries the extension of a readable format, so its name gives no reason to refuse it and the
    // content has to.
    juce::TemporaryFile junkFile { ".wav" };
    SamplerRig rig;
};

TEST_F (SamplerFiles, AMissingFileADirectoryOrAnEmptyPathChangeNothing)
{
    SamplerEventLog log;
    rig.sampler.listeners.add (&log);

    // An empty path, a directory and a path that does not exist. None of them may become the
    // remembered file.
    for (const auto& file : { juce::File(), juce::File::getSpecialLocation (juce::File::tempDirectory),
                              juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no such sound.wav") })
        rig.sampler.loadFile (file);

    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (rig.sampler.getLoadedFile(), juce::File());
    EXPECT_EQ (rig.sampler.getLoadedSound()->length, ScopedTestSounds::lengthOf (0));
    rig.sampler.listeners.remove (&log);
}

TEST_F (SamplerFiles, AFileNoFormatReadsChangesOnlyTheRememberedFile)
{
    ASSERT_TRUE (junkFile.getFile().replaceWithText ("this is not audio"));
    rig.sampler.setVolume (-5.0f, false);

    SamplerEventLog log;
    rig.sampler.listeners.add (&log);
    rig.sampler.loadFile (junkFile.getFile());
    rig.sampler.listeners.remove (&log);

    EXPECT_TRUE (log.events.empty());
    // The file is remembered although the sound is still the old one, so getLoadedFile does not
    // prove that its sound is the one loaded.
    EXPECT_EQ (rig.sampler.getLoadedFile(), junkFile.getFile());
    EXPECT_EQ (rig.sampler.volume.load(), -5.0f);
    EXPECT_EQ (rig.sampler.getLoadedSound()->length, ScopedTestSounds::lengthOf (0));
}

TEST_F (SamplerFiles, AReadableFileReplacesTheSoundResetsTheSettingsAndIsToldLast)
{
    const auto bytes = makeWav (777, 1, 22050.0, [] (int, int) { return 0.125f; });
    ASSERT_TRUE (wavFile.getFile().replaceWithData (bytes.getData(), bytes.getSize()));

    auto& s = rig.sampler;
    // Volume should go back to 0 with the load and pan should stay, so both are moved away from
    // their defaults.
    s.setVolume (-5.0f, false);
    s.setPan (0.25f, false);

    SamplerEventLog log;
    s.listeners.add (&log);
    s.loadFile (wavFile.getFile());
    s.listeners.remove (&log);

    const auto sound = s.getLoadedSound();
    ASSERT_NE (sound, nullptr);
    EXPECT_EQ (sound->length, 777);
    EXPECT_EQ (sound->sourceSampleRate, 22050.0);
    EXPECT_EQ (sound->data.getNumChannels(), 1);
    // The buffer is 4 samples longer than the sound. A voice blends sample i with sample i + 1, so
    // at the last sample, 776, it reads index 777, which must exist and be silent.
    EXPECT_EQ (sound->data.getNumSamples(), 777 + 4);
    EXPECT_EQ (sound->data.getSample (0, 776), 0.125f);
    EXPECT_EQ (sound->data.getSample (0, 777), 0.0f);

    EXPECT_EQ (s.getLoadedFile(), wavFile.getFile());
    EXPECT_EQ (s.volume.load(), 0.0f);
    EXPECT_EQ (s.pan.load(), 0.25f);
    // Loading a file does not touch the index, so 0 here does not mean that sound 0 is playing.
    EXPECT_EQ (s.loadedFactorySampleIndex.load(), 0);
    // Only the volume had moved, so it is the one setting told by name. The envelope is told on a
    // reset even when its values stay the same.
    EXPECT_EQ (log.names(), (std::vector<std::string> { "volume", "envelope", "fileLoad" }));

    // Clearing forgets the file and removes the sound.
    log.events.clear();
    s.listeners.add (&log);
    // The settings are at their defaults since the load, so only the clearing and the envelope are
    // told.
    s.reset (true);
    s.listeners.remove (&log);
    EXPECT_EQ (s.getLoadedFile(), juce::File());
    EXPECT_EQ (s.getLoadedSound(), nullptr);
    EXPECT_EQ (log.names(), (std::vector<std::string> { "clearThumbnail", "envelope" }));
}
} // namespace
