/*
 * Renders notes offline and compares samples and voice positions with values worked out in
 * advance. The test sounds are constant, 0.5 on the left and 0.25 on the right, so with a flat
 * envelope and a settled level the output shows gain, balance and note timing directly. A table of
 * cases runs each check on a fresh rig with its own sample rate and channel count. The separate
 * tests below it cover switching off, level limits, release, removal of the sound, voice stealing
 * and attack changes. Tests of a steady level change the volume first and render a settling block
 * before the note they measure.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <cmath>

#include "SamplerTestRig.h"
#include "core/CoreTestHelpers.h"

using namespace lumenfold::test;

namespace
{
constexpr float left = ScopedTestSounds::left;
constexpr float right = ScopedTestSounds::right;
constexpr float tolerance = 1.0e-5f;

/** Every sample of channel c from first to last (exclusive) is value. */
void expectRun (const juce::AudioBuffer<float>& audio, int c, int first, int last, float value)
{
    // The assertion leaves only this helper, at the first wrong sample, so a bad run reports once
    // and the calling test goes on.
    for (int i = first; i < last; ++i)
        ASSERT_NEAR (audio.getSample (c, i), value, tolerance) << "channel " << c << " sample " << i;
}

/** Notes sound at full level at once, so every sample of a note is known. */
void flatEnvelope (ZRSampler& s)
{
    // With sustain at full level the decay has nothing to fall to. Release is left alone, so a
    // note that gets a note-off still fades by the sampler's own setting.
    s.setAttack (0.0f, false);
    s.setDecay (0.0f, false);
    s.setSustain (1.0f, false);
}

// Returns how many frames of the sound voice 0 has moved through. The rig must have no sounding
// notes, or the new one would land on another voice.
double positionAfter (SamplerRig& rig, int note, int samples, int pitchWheel = 8192)
{
    rig.settleLevel();
    rig.render (samples, SamplerRig::noteOn (note), pitchWheel);
    return rig.voice (0).getSourceSamplePosition();
}

struct RenderCase
{
    // Also the source of the test's name, so it must differ from case to case.
    const char* name;
    double sampleRate;
    int channels;
    std::function<void (SamplerRig&)> check;
};

void PrintTo (const RenderCase& c, std::ostream* os) { *os << c.name; }

// Positions are counted in frames of a 44.1 kHz sound: at 48 kHz each sample advances 44100 /
// 48000 = 0.91875 frames, so 100 samples reach 91.875. The wheel lies 8192 steps above its lowest
// value but only 8191 below its highest, yet both ends must bend by the full eight semitones, so
// the two halves need separate scaling. The positions become about 63.0 and 158.7.
const RenderCase renderCases[] = {
    { "note 60 advances one frame per sample at 44.1 kHz", 44100.0, 2,
      [] (SamplerRig& rig) { EXPECT_EQ (positionAfter (rig, 60, 100), 100.0); } },

    { "note 60 advances 0.91875 frames per sample at 48 kHz", 48000.0, 2,
      [] (SamplerRig& rig) { EXPECT_NEAR (positionAfter (rig, 60, 100), 91.875, 1.0e-9); } },

    { "pitch wheel at 0 lowers by eight semitones", 44100.0, 2,
      [] (SamplerRig& rig) { EXPECT_NEAR (positionAfter (rig, 60, 100, 0), 100.0 * std::pow (2.0, -8.0 / 12.0), 1.0e-9); } },

    { "pitch wheel at the centre does not bend", 44100.0, 2,
      [] (SamplerRig& rig) { EXPECT_EQ (positionAfter (rig, 60, 100, 8192), 100.0); } },

    { "pitch wheel at 16383 raises by eight semitones", 44100.0, 2,
      [] (SamplerRig& rig) { EXPECT_NEAR (positionAfter (rig, 60, 100, 16383), 100.0 * std::pow (2.0, 8.0 / 12.0), 1.0e-9); } },

    { "transpose and note add their semitones", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          // Five semitones of transpose and seven from note 67 make an octave, which doubles the
          // speed: 100 samples cover 200 frames.
          rig.sampler.setTranspose (5, false);
          EXPECT_NEAR (positionAfter (rig, 67, 100), 100.0 * 2.0, 1.0e-9);
      } },

    { "note 0 is silent and note 1 sounds", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          flatEnvelope (rig.sampler);
          rig.settleLevel();
          EXPECT_EQ (rig.render (256, SamplerRig::noteOn (0)).getMagnitude (0, 256), 0.0f);
          EXPECT_FALSE (rig.voice (0).isVoiceActive());
          // Note 1 lies 59 semitones below note 60, so 256 samples cover only about 8.5 frames.
          // The sound is constant, so its level is still 0.5.
          EXPECT_GT (rig.render (256, SamplerRig::noteOn (1)).getMagnitude (0, 256), 0.4f);
      } },

    { "a stereo device gets each channel of the sound", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          flatEnvelope (rig.sampler);
          rig.settleLevel();
          const auto audio = rig.render (256, SamplerRig::noteOn (60));
          expectRun (audio, 0, 0, 256, left);
          expectRun (audio, 1, 0, 256, right);
      } },

    { "pan +1 silences channel 0", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          flatEnvelope (rig.sampler);
          rig.sampler.setPan (1.0f, false);
          rig.settleLevel();
          const auto audio = rig.render (256, SamplerRig::noteOn (60));
          expectRun (audio, 0, 0, 256, 0.0f);
          // The side panned towards keeps its plain level of 0.25; the balance only lowers the
          // other side.
          expectRun (audio, 1, 0, 256, right);
      } },

    { "pan -1 silences channel 1", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          flatEnvelope (rig.sampler);
          rig.sampler.setPan (-1.0f, false);
          rig.settleLevel();
          const auto audio = rig.render (256, SamplerRig::noteOn (60));
          expectRun (audio, 0, 0, 256, left);
          expectRun (audio, 1, 0, 256, 0.0f);
      } },

    { "a mono device gets the mean of both channels, then the balance", 44100.0, 1,
      [] (SamplerRig& rig)
      {
          flatEnvelope (rig.sampler);
          rig.settleLevel();
          // The mean of 0.5 and 0.25 is 0.375.
          expectRun (rig.render (256, SamplerRig::noteOn (60)), 0, 0, 256, (left + right) * 0.5f);

          // Two notes now sound, and a balance to the right halves channel 0.
          rig.sampler.setPan (0.5f, false);
          // The first note has played 256 of its 1000 frames and still sounds, so the sum is 2 *
          // 0.375 * 0.5 = 0.375. No settling block follows the change of pan, so the balance must
          // apply from the first sample instead of ramping.
          expectRun (rig.render (128, SamplerRig::noteOn (62)), 0, 0, 128, 2.0f * (left + right) * 0.5f * 0.5f);
      } },

    { "-100 dB and below is silence, just above it is not", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          flatEnvelope (rig.sampler);
          // The end lies at frame 200 of 1000, inside the 256 samples rendered for each volume.
          rig.sampler.setEndPosition (0.2f, false); // each note is over before the next

          for (const auto volume : { -100.0f, -120.0f, -99.0f })
          {
              rig.sampler.setVolume (volume, false);
              // Lets the ramp to the new volume finish before the note is measured.
              rig.settleLevel();
              const auto audio = rig.render (256, SamplerRig::noteOn (60));
              const auto expected = volume <= -100.0f ? 0.0f : left * std::pow (10.0f, volume / 20.0f);
              // At -99 dB the expected sample is about 5.6e-6, which the shared tolerance of
              // 1.0e-5 could not tell from silence. Hence the much tighter limit here.
              EXPECT_NEAR (audio.getSample (0, 50), expected, 1.0e-9) << volume;
          }
      } },

    { "with the loop off a note ends at its end without a note-off", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          flatEnvelope (rig.sampler);
          rig.sampler.setEndPosition (0.5f, false); // frame 500 of 1000
          rig.settleLevel();
          const auto audio = rig.render (700, SamplerRig::noteOn (60));
          // The end frame itself is still played: frames 0 to 500 make 501 samples.
          expectRun (audio, 0, 0, 501, left);
          expectRun (audio, 0, 501, 700, 0.0f);
          EXPECT_FALSE (rig.voice (0).isVoiceActive());
      } },

    { "with the loop on a note cycles between the loop points until released", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          flatEnvelope (rig.sampler);
          rig.sampler.setEndPosition (0.5f, false);
          rig.sampler.setStartLoop (0.1f, false);
          rig.sampler.setEndLoop (0.3f, false);
          rig.sampler.setLoopActive (true, false);
          rig.settleLevel();
          // 3000 samples are more than the whole sound of 1000 frames, so the note can last only
          // by looping.
          const auto audio = rig.render (3000, SamplerRig::noteOn (60));
          expectRun (audio, 0, 0, 3000, left);
          EXPECT_TRUE (rig.voice (0).isVoiceActive());
          // The loop runs from frame 100 up to but not including frame 300.
          EXPECT_GE (rig.voice (0).getSourceSamplePosition(), 100.0);
          EXPECT_LT (rig.voice (0).getSourceSamplePosition(), 300.0);
      } },

    { "a voice started again after its end keeps its envelope level", 44100.0, 2,
      [] (SamplerRig& rig)
      {
          rig.sampler.setAttack (1.0f, false); // rises by 1 / 44100 a sample
          rig.sampler.setDecay (0.0f, false);
          rig.sampler.setEndPosition (0.1f, false); // frame 100: ends after 101 samples
          rig.settleLevel();

          auto midi = SamplerRig::noteOn (60);
          // Sample 200 falls well after the first note has ended, so voice 0 is free and takes the
          // second note.
          midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 200);
          const auto audio = rig.render (300, midi);

          const auto step = 1.0f / 44100.0f;
          // The envelope rises before the first sample is output, so sample 0 is already one step
          // up.
          EXPECT_NEAR (audio.getSample (0, 0), left * step, 1.0e-7);
          EXPECT_NEAR (audio.getSample (0, 100), left * 101.0f * step, 1.0e-6);
          expectRun (audio, 0, 101, 200, 0.0f);
          // The level stood still at 101 steps while the voice was idle, so the next sample is
          // step 102 and not step 1. One step is about 1.1e-5 in the output, so being off by one
          // fails this tolerance.
          EXPECT_NEAR (audio.getSample (0, 200), left * 102.0f * step, 1.0e-6);
      } },
};

class SamplerRender : public ::testing::TestWithParam<RenderCase>
{
};

TEST_P (SamplerRender, Renders)
{
    // A new rig for each case means that no setting or sounding note carries over from the case
    // before.
    SamplerRig rig (GetParam().sampleRate, GetParam().channels);
    GetParam().check (rig);
}

// Test names cannot contain the spaces and signs of these sentences, so caseName converts them.
INSTANTIATE_TEST_SUITE_P (Offline, SamplerRender, ::testing::ValuesIn (renderCases),
                          [] (const auto& info) { return caseName (info.param.name); });

//==============================================================================
TEST (ZRSamplerRender, WhileOffNothingRendersAndSoundingNotesWait)
{
    SamplerRig rig;
    flatEnvelope (rig.sampler);
    rig.settleLevel();
    rig.render (100, SamplerRig::noteOn (60));

    rig.sampler.setActive (false);
    EXPECT_EQ (rig.render (256, SamplerRig::noteOn (64)).getMagnitude (0, 256), 0.0f);
    // The position is frozen while the sampler is off, and the note sent meanwhile is dropped, not
    // queued: voice 1 stays idle.
    EXPECT_EQ (rig.voice (0).getSourceSamplePosition(), 100.0);
    EXPECT_FALSE (rig.voice (1).isVoiceActive());

    rig.sampler.setActive (true);
    rig.render (10);
    // The waiting note goes on where it stopped, 10 samples past frame 100.
    EXPECT_EQ (rig.voice (0).getSourceSamplePosition(), 110.0);
}

TEST (ZRSamplerRender, TheFirstBlockRampsUpFromSilence)
{
    SamplerRig rig;
    flatEnvelope (rig.sampler);
    // No settling block comes first, because the ramp itself is measured. It spans the whole block
    // of 100 samples, so sample 50 is at half level, 0.25.
    const auto audio = rig.render (100, SamplerRig::noteOn (60));
    EXPECT_NEAR (audio.getSample (0, 0), 0.0f, tolerance);
    EXPECT_NEAR (audio.getSample (0, 50), left * 0.5f, tolerance);
}

TEST (ZRSamplerRender, ALevelAboveSixDecibelsPlaysAtSixAndOneThatIsNotANumberPlaysNothing)
{
    SamplerRig rig;
    flatEnvelope (rig.sampler);

    rig.sampler.setVolume (200.0f, false);
    rig.settleLevel();
    // Six decibels are a factor of about 1.995, which takes 0.5 to about 0.998.
    EXPECT_NEAR (rig.render (64, SamplerRig::noteOn (60)).getSample (0, 10), left * std::pow (10.0f, 6.0f / 20.0f), tolerance);
    // The limit applies to what is heard; the stored volume keeps the value that was set.
    EXPECT_FLOAT_EQ (rig.sampler.volume.load(), 200.0f);

    rig.sampler.setVolume (std::numeric_limits<float>::quiet_NaN(), false);
    rig.settleLevel();
    EXPECT_EQ (rig.render (64, SamplerRig::noteOn (61)).getMagnitude (0, 64), 0.0f);
    EXPECT_TRUE (std::isnan (rig.sampler.volume.load()));

    rig.sampler.setVolume (std::numeric_limits<float>::infinity(), false);
    rig.settleLevel();
    // Infinity is not treated as a very high level held at six decibels: it plays nothing, like a
    // value that is not a number.
    EXPECT_EQ (rig.render (64, SamplerRig::noteOn (62)).getMagnitude (0, 64), 0.0f);
}

TEST (ZRSamplerRender, ReleaseSetToZeroEndsReleasingNotesAtOnce)
{
    SamplerRig rig;
    flatEnvelope (rig.sampler);
    rig.sampler.setRelease (5.0f, false);
    rig.settleLevel();

    auto midi = SamplerRig::noteOn (60);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 10);
    const auto releasing = rig.render (64, midi);
    // Only 54 samples of a five-second release have passed, so the level has hardly fallen. This
    // shows that the note is still fading when the release time changes.
    EXPECT_GT (releasing.getSample (0, 63), 0.4f);

    rig.sampler.setRelease (0.0f, false);
    // The new time must reach a note already in its release, and silence it from the first sample
    // of the block.
    EXPECT_EQ (rig.render (64).getMagnitude (0, 64), 0.0f);
}

TEST (ZRSamplerRender, RemovingTheSoundLetsSoundingNotesFinishAndLaterNotesAreSilent)
{
    SamplerRig rig;
    flatEnvelope (rig.sampler);
    rig.settleLevel();
    rig.render (100, SamplerRig::noteOn (60));

    rig.sampler.reset (true);
    EXPECT_EQ (rig.sampler.getLoadedSound(), nullptr);
    EXPECT_EQ (rig.sampler.getLoadedFile(), juce::File());

    // The first note goes on to the end of the removed sound (its last frame,
    // 999, is 900 samples on); a new note finds no sound.
    const auto audio = rig.render (1000, SamplerRig::noteOn (72, 50));
    expectRun (audio, 0, 0, 900, left);
    expectRun (audio, 0, 900, 1000, 0.0f);
    EXPECT_FALSE (rig.voice (0).isVoiceActive());
    // The note found no sound, so it never took a voice.
    EXPECT_FALSE (rig.voice (1).isVoiceActive());
}
} // namespace

namespace
{
TEST (ZRSamplerRender, AThirtyThirdNoteStealsTheOldestVoice)
{
    SamplerRig rig;
    auto& s = rig.sampler;
    // Looping keeps the held notes sounding, so no voice becomes free by reaching the end of its
    // sound.
    s.setLoopActive (true, false);
    rig.settleLevel();

    // Each note starts in a block of its own, which gives the voices a clear order of age.
    for (int i = 0; i < ZRSampler::numVoices; ++i)
        rig.render (4, SamplerRig::noteOn (40 + i));

    // Notes fill the voices in index order. The checks at the end rely on this to know that voice
    // 1 is the oldest one after the lowest note.
    for (int i = 0; i < ZRSampler::numVoices; ++i)
        ASSERT_EQ (rig.voice (i).getCurrentlyPlayingNote(), 40 + i);

    // Not the lowest held note (voice 0, protected) but the oldest other one.
    rig.render (4, SamplerRig::noteOn (100));
    EXPECT_EQ (rig.voice (0).getCurrentlyPlayingNote(), 40);
    EXPECT_EQ (rig.voice (1).getCurrentlyPlayingNote(), 100);
}
} // namespace

namespace
{
TEST (ZRSamplerRender, AChangedAttackGoesOnAtTheNewRateFromTheLevelReached)
{
    SamplerRig rig;
    rig.sampler.setAttack (1.0f, false);
    rig.sampler.setDecay (0.0f, false);
    rig.settleLevel();

    const auto step = 1.0f / 44100.0f;
    // One step of the envelope per sample, so sample 99 is at step 100.
    EXPECT_NEAR (rig.render (100, SamplerRig::noteOn (60)).getSample (0, 99), left * 100.0f * step, 1.0e-6);

    rig.sampler.setAttack (0.5f, false);
    // Halving the attack time doubles the rise, so the next sample adds two old steps: 100 + 2 =
    // 102. Keeping the old rate would give 101, and starting over would give 2.
    EXPECT_NEAR (rig.render (1).getSample (0, 0), left * 102.0f * step, 1.0e-6);
}
} // namespace
