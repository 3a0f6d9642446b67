/*
 * Checks the sampler from its construction through the choice of its built-in sounds. Most tests
 * use a rig with test sounds; the ones about the real sounds read the embedded data and are
 * skipped when it is absent. Choosing an index switches the sampler on or off, loads the sound if
 * its data can be read, resets the settings and tells the listeners last; the tests separate these
 * steps by looking at which of them happen for good, empty, unreadable and out-of-range choices.
 * Tests that build a ZRManager themselves must set the run mode first, since it decides whether
 * there is a sampler at all.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <BinaryData.h>

#include "SamplerTestRig.h"

using namespace lumenfold::test;

namespace
{
// Looks up the first resource alone and takes it to stand for all of them. The lookup gives null
// for a name it does not know; the size is an output it demands and is not used here.
bool embeddedSoundsPresent()
{
    int size = 0;
    return BinaryData::getNamedResource (ZRFactorySounds::resourceNames[0], size) != nullptr;
}

// Uses EXPECT, not ASSERT, so a wrong envelope reports every stage that differs in one run.
void expectEnvelope (const juce::ADSR::Parameters& e, float a, float d, float s, float r)
{
    EXPECT_FLOAT_EQ (e.attack, a);
    EXPECT_FLOAT_EQ (e.decay, d);
    EXPECT_FLOAT_EQ (e.sustain, s);
    EXPECT_FLOAT_EQ (e.release, r);
}

TEST (ZRSampler, RightAfterConstructionItIsOnWithSoundZeroAtZeroDecibelsAndTheDefaultEnvelope)
{
    SamplerRig rig;
    auto& sampler = rig.sampler;

    EXPECT_TRUE (sampler.active.load());
    EXPECT_EQ (sampler.loadedFactorySampleIndex.load(), 0);
    // Compares the text; a plain comparison would compare two pointers.
    EXPECT_STREQ (ZRFactorySounds::soundsNames[0], "KALIMBA");
    EXPECT_FLOAT_EQ (sampler.volume.load(), 0.0f);

    const auto sound = sampler.getLoadedSound();
    ASSERT_NE (sound, nullptr);
    EXPECT_EQ (sound->length, ScopedTestSounds::lengthOf (0));
    EXPECT_EQ (sampler.synth.getNumSounds(), 1);
    EXPECT_EQ (sampler.synth.getNumVoices(), 32);

    // Goes through all the voices, because a note can be given to any of them and each keeps its
    // own envelope.
    for (int i = 0; i < sampler.synth.getNumVoices(); ++i)
        expectEnvelope (rig.voice (i).getEnvelope(), 0.01f, 0.5f, 1.0f, 0.3f);
}

TEST (ZRSampler, RegistersTheBasicFormatsOfThisPlatformWithWavAsDefault)
{
    SamplerRig rig;
    auto& formats = rig.sampler.formatManager;

    // Joined into one string, the names pin the set and the order together, so an added format
    // fails the test as surely as a missing one.
    juce::StringArray names;
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        names.add (formats.getKnownFormat (i)->getFormatName());

    EXPECT_EQ (names.joinIntoString (", "), "WAV file, AIFF file, FLAC file, Ogg-Vorbis file");
    EXPECT_EQ (formats.getDefaultFormat()->getFormatName(), "WAV file");
}

TEST (ZRSampler, ThePluginHasNoSampler)
{
    // Declared before the manager, so it is in force while the manager is built and, as locals are
    // destroyed in reverse order, until the manager is gone.
    const ZRManager::ScopedRunModeOverride runMode (ZRManager::RunMode::plugin);
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    EXPECT_EQ (manager.getSampler(), nullptr);
}

TEST (ZRSampler, EveryEmbeddedSoundIsAStereo16BitNoteOfTwoToFourSecondsAt44100)
{
    if (! embeddedSoundsPresent())
        GTEST_SKIP() << "the embedded sounds are not part of this build yet";

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (int i = 0; i < ZRFactorySounds::numSounds; ++i)
    {
        // Adds the name of the sound to a failure, which would otherwise not say which turn of the
        // loop it came from.
        SCOPED_TRACE (ZRFactorySounds::soundsNames[(size_t) i]);
        const auto entry = ZRFactorySounds::get (i);
        ASSERT_NE (entry.data, nullptr);

        // With false the stream reads the embedded bytes in place without a copy. The reader owns
        // the stream and the unique_ptr owns the reader.
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (
            std::make_unique<juce::MemoryInputStream> (entry.data, (size_t) entry.size, false)));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->getFormatName(), "WAV file");
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->bitsPerSample, 16u);
        EXPECT_EQ (reader->sampleRate, 44100.0);

        // At 44100 frames a second the limits below stand for 88200 and 176400 frames.
        const auto seconds = (double) reader->lengthInSamples / reader->sampleRate;
        EXPECT_GE (seconds, 2.0);
        EXPECT_LE (seconds, 4.0);
    }
}

TEST (ZRSampler, TheRealSoundsLoadInTheOrderTheSelectorShows)
{
    if (! embeddedSoundsPresent())
        GTEST_SKIP() << "the embedded sounds are not part of this build yet";

    const ZRManager::ScopedRunModeOverride runMode (ZRManager::RunMode::standalone);
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    auto& sampler = *manager.getSampler();

    // Counts down because sound 0 is loaded at construction. Reaching it last, after another sound
    // has taken its place, means its check cannot pass on what was already there.
    for (int i = ZRFactorySounds::numSounds - 1; i >= 0; --i)
    {
        sampler.setSelectedFactorySoundIndex (i);
        const auto sound = sampler.getLoadedSound();
        ASSERT_NE (sound, nullptr);

        int size = 0;
        // Two seconds of 16-bit stereo take 88200 * 4 + 44 = 352844 bytes, which gives back 88200
        // frames. The tolerance of 64 frames leaves 256 bytes for further chunks in the file, so
        // two sounds are told apart only if they differ by more than that.
        BinaryData::getNamedResource (ZRFactorySounds::resourceNames[(size_t) i], size);
        // 44 bytes of header, four bytes a frame.
        EXPECT_NEAR (sound->length, (size - 44) / 4, 64);
        EXPECT_EQ (sound->data.getNumChannels(), 2);
    }
}

TEST (ZRSampler, WithoutReadableSoundsItStartsOnWithNothingLoadedAndStaysSilent)
{
    // The sounds are replaced before the manager exists, because the sampler loads sound 0 while
    // it is being built.
    ScopedTestSounds sounds;

    // Sound 2 gets 18 bytes that are no audio format and the others get no data, so both kinds of
    // failure are covered.
    for (int i = 0; i < ZRFactorySounds::numSounds; ++i)
        sounds.replace (i, i == 2 ? juce::MemoryBlock ("not a sound at all", 18) : juce::MemoryBlock());

    const ZRManager::ScopedRunModeOverride runMode (ZRManager::RunMode::standalone);
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    auto& sampler = *manager.getSampler();

    EXPECT_TRUE (sampler.active.load());
    EXPECT_EQ (sampler.loadedFactorySampleIndex.load(), 0);
    EXPECT_EQ (sampler.getLoadedSound(), nullptr);

    SamplerEventLog log;
    sampler.listeners.add (&log);
    // A value to watch: a reset would put it back to 0. Its own event is cleared from the log,
    // which then begins with the choices below.
    sampler.setVolume (-3.0f, false);
    log.events.clear();

    // Data no format reads: only the switch and the index change, and listeners
    // still hear of the choice.
    sampler.setSelectedFactorySoundIndex (-1);
    sampler.setSelectedFactorySoundIndex (2);
    EXPECT_EQ (log.names(), (std::vector<std::string> { "active", "sound", "active", "sound" }));
    EXPECT_EQ (sampler.loadedFactorySampleIndex.load(), 2);
    EXPECT_FLOAT_EQ (sampler.volume.load(), -3.0f);
    EXPECT_EQ (sampler.getLoadedSound(), nullptr);

    // Rate and block size are set before the first render; the 256 matches the buffer below.
    sampler.setPlaybackSampleRate (44100.0);
    sampler.prepare (2, 256);
    juce::AudioBuffer<float> audio (2, 256);
    // A new AudioBuffer holds whatever was in memory, so without this the silence check could fail
    // on old data.
    audio.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    sampler.renderBlock (audio, midi, 8192);
    EXPECT_EQ (audio.getMagnitude (0, 256), 0.0f);

    sampler.listeners.remove (&log);
}

TEST (ZRSampler, ChoosingNoSoundSwitchesOffKeepsTheSoundAndChoosingOneSwitchesOnAgain)
{
    SamplerRig rig;
    SamplerEventLog log;
    rig.sampler.listeners.add (&log);

    // Index -1 stands for no sound. It moves the switch and the index and leaves the loaded sound
    // where it is, so "off" and "nothing loaded" are separate states.
    rig.sampler.setSelectedFactorySoundIndex (-1);
    EXPECT_FALSE (rig.sampler.active.load());
    EXPECT_EQ (rig.sampler.loadedFactorySampleIndex.load(), -1);
    ASSERT_NE (rig.sampler.getLoadedSound(), nullptr);
    EXPECT_EQ (rig.sampler.getLoadedSound()->length, ScopedTestSounds::lengthOf (0));
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was told.
    ASSERT_FALSE (log.events.empty());
    EXPECT_EQ (log.events.back().name, "sound");
    EXPECT_EQ (log.events.back().value, -1);

    rig.sampler.setSelectedFactorySoundIndex (3);
    EXPECT_TRUE (rig.sampler.active.load());
    EXPECT_EQ (rig.sampler.getLoadedSound()->length, ScopedTestSounds::lengthOf (3));

    rig.sampler.listeners.remove (&log);
}

TEST (ZRSampler, AnIndexOutsideTheFiveSoundsChangesNothingAndTellsNobody)
{
    SamplerRig rig;
    SamplerEventLog log;
    // Set before the log is added, so its event does not count, and kept away from 0, so that a
    // reset would show.
    rig.sampler.setVolume (-6.0f, false);
    rig.sampler.listeners.add (&log);

    // The valid indices run from -1 to 4. The values -2 and 5 lie just outside, and the two
    // extremes would show arithmetic on the index that overflows.
    for (const auto index : { -2, 5, 9, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        rig.sampler.setSelectedFactorySoundIndex (index);

    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (rig.sampler.loadedFactorySampleIndex.load(), 0);
    EXPECT_FLOAT_EQ (rig.sampler.volume.load(), -6.0f);
    EXPECT_EQ (rig.sampler.getLoadedSound()->length, ScopedTestSounds::lengthOf (0));

    rig.sampler.listeners.remove (&log);
}

TEST (ZRSampler, LoadingASoundResetsEverySettingButPanAndSolo)
{
    SamplerRig rig;
    auto& s = rig.sampler;

    // Every setting is moved off its default, because a setting that already holds its default is
    // reset without being told and would be missing from the list below.
    s.setPan (0.5f, false);
    s.setSolo (true, false);
    s.setVolume (-12.0f, false);
    s.setStartPosition (0.2f, false);
    s.setEndPosition (0.8f, false);
    s.setStartLoop (0.3f, false);
    s.setEndLoop (0.6f, false);
    s.setLoopActive (true, false);
    s.setTranspose (7, false);
    s.setAttack (0.5f, false);
    s.setDecay (1.0f, false);
    s.setSustain (0.2f, false);
    s.setRelease (2.0f, false);

    SamplerEventLog log;
    s.listeners.add (&log);
    s.setSelectedFactorySoundIndex (4);

    EXPECT_FLOAT_EQ (s.pan.load(), 0.5f);
    EXPECT_TRUE (s.solo.load());
    EXPECT_FLOAT_EQ (s.volume.load(), 0.0f);
    EXPECT_FLOAT_EQ (s.startPosition.load(), 0.0f);
    EXPECT_FLOAT_EQ (s.endPosition.load(), 1.0f);
    EXPECT_FLOAT_EQ (s.startLoop.load(), 0.0f);
    EXPECT_FLOAT_EQ (s.endLoop.load(), 1.0f);
    EXPECT_FALSE (s.loopActive.load());
    EXPECT_EQ (s.transpose.load(), 0);
    expectEnvelope (s.getEnvelope(), 0.01f, 0.5f, 1.0f, 0.3f);
    // The last of the 32 voices, to show that the reset envelope goes all the way through.
    expectEnvelope (rig.voice (31).getEnvelope(), 0.01f, 0.5f, 1.0f, 0.3f);

    // The new sound starts with the defaults too.
    const auto sound = s.getLoadedSound();
    EXPECT_EQ (sound->length, ScopedTestSounds::lengthOf (4));
    EXPECT_FLOAT_EQ (sound->startPosition.load(), 0.0f);
    EXPECT_FLOAT_EQ (sound->endLoop.load(), 1.0f);
    EXPECT_EQ (sound->transpose.load(), 0);
    EXPECT_FALSE (sound->loopActive.load());

    // Each point is told once: moving the start back to 0 and the end to 1 widens the range and
    // drags no loop point. The envelope is told once for its four stages. There is no "active", as
    // the sampler was on already, and no "pan" or "solo", as they are kept.
    EXPECT_EQ (log.names(), (std::vector<std::string> { "volume", "startPosition", "endPosition", "startLoop", "endLoop",
                                                        "transpose", "loopActive", "envelope", "sound" }));
    s.listeners.remove (&log);
}

TEST (ZRSampler, SettingsReachTheLoadedSound)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    // The four points all differ, so a value that lands in the wrong field of the sound is
    // noticed. They are set from the outside in, so that no limit cuts them.
    s.setEndPosition (0.9f, false);
    s.setStartPosition (0.1f, false);
    s.setEndLoop (0.7f, false);
    s.setStartLoop (0.2f, false);
    s.setLoopActive (true, false);
    s.setTranspose (-5, false);

    const auto sound = s.getLoadedSound();
    EXPECT_FLOAT_EQ (sound->startPosition.load(), 0.1f);
    EXPECT_FLOAT_EQ (sound->endPosition.load(), 0.9f);
    EXPECT_FLOAT_EQ (sound->startLoop.load(), 0.2f);
    EXPECT_FLOAT_EQ (sound->endLoop.load(), 0.7f);
    EXPECT_TRUE (sound->loopActive.load());
    EXPECT_EQ (sound->transpose.load(), -5);
}
} // namespace
