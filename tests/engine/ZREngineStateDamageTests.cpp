/*
 * Feeds a table of malformed engine elements to loadStateFromXml, once as a full load and once as
 * a preset load, each into a fresh rig. The loaded model has its values checked and then plays 50
 * blocks whose MIDI is checked too. A full load is also saved, loaded into a second rig and saved
 * again, and the two saved forms must agree. A last test plays the table once more and counts the
 * rows that sound, so silence alone cannot satisfy the MIDI checks.
 */
#include "PlayableModelChecks.h"
#include "StateTestRig.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using StateRig = lumenfold::test::StateTestRig;

// Presets are shared between people and host projects travel between machines, so
// an engine element may hold anything. Each element below must load at once, without
// a crash, and leave a model whose every value is usable by the note engine.

namespace
{
using lumenfold::test::expectPlayable;

// One row of the table. The attributes and children are pasted unescaped into the XML text, so
// their values may be senseless but the text must stay well-formed, or there is nothing to load.
struct DamagedElement
{
    // Also becomes the test's name, so two rows must still differ once spaces and punctuation are
    // gone.
    const char* what;
    const char* attributes;
    const char* children = "";
    // Written as the wrapper's pv attribute. It comes after children, so a row that sets it must
    // give children as well, if only as an empty string.
    const char* version = "1.3.1";
};

// Both tests below run over this table: a new row adds a parameterized test and also counts
// towards the majority the last test asks for.
const DamagedElement damagedElements[] = {
    {"step counts", "numOfArpSteps=\"1000\""},
    {"negative step count", "numOfArpSteps=\"-5\""},
    {"overlong step count", "numOfArpSteps=\"99999999999999999999\""},
    {"loop length above the table", "loopLength=\"12\""},
    {"negative loop length", "loopLength=\"-1\""},
    {"grid of 0 with quantize", "quantizeActive=\"1\" gridSize=\"0\" freeOffset=\"0.3\" evenOffset=\"0.3\""},
    {"negative grid", "quantizeActive=\"1\" gridSize=\"-64\" globalOffset=\"0.3\""},
    {"grid that is not a number", "gridSize=\"many\" quantizeActive=\"yes\" freeOffset=\"0.7\""},
    {"note collection past the table", "noteCollection=\"58\""},
    {"negative note collection", "noteCollection=\"-1\""},
    {"scale past the list", "scale=\"58\""},
    {"scale past a short list", "scale=\"5\"",
     "<scalesList><scale name=\"A\"><interval i0=\"0\"/></scale><scale name=\"B\"><interval i0=\"3\"/></scale></scalesList>"},
    {"negative scale", "scale=\"-7\""},
    {"scale list without scales", "", "<scalesList/>"},
    {"scale without intervals", "", "<scalesList><scale name=\"Empty\"/></scalesList>"},
    {"intervals that are not pitch classes", "",
     "<scalesList><scale name=\"Wild\"><interval i0=\"2147483647\"/><interval i1=\"-3\"/><interval i2=\"12\"/></scale></scalesList>"},
    {"root note far off", "rootNote=\"-2147483648\""},
    {"octave above the options", "octaveOptionSelected=\"5\""},
    {"negative octave", "octaveOptionSelected=\"-1\""},
    {"octave in the high byte", "octaveOptionSelected=\"128\""},
    {"tempo of 0", "syncActive=\"0\" tempoBpm=\"0\""},
    {"negative tempo", "syncActive=\"0\" tempoBpm=\"-120\""},
    {"tempo not a number", "syncActive=\"0\" tempoBpm=\"nan\""},
    {"infinite tempo", "syncActive=\"0\" tempoBpm=\"inf\""},
    {"tempo beyond double", "syncActive=\"0\" tempoBpm=\"1e999\""},
    {"tiny tempo", "syncActive=\"0\" tempoBpm=\"1e-300\""},
    {"note-length divider of 0", "quantizeNoteDurationActive=\"1\" quantizedNoteDuration=\"0\""},
    {"negative note-length divider", "quantizeNoteDurationActive=\"1\" quantizedNoteDuration=\"-16\""},
    {"note-length divider not a number", "quantizeNoteDurationActive=\"1\" quantizedNoteDuration=\"NaN\""},
    {"huge note-length divider", "quantizeNoteDurationActive=\"1\" quantizedNoteDuration=\"1e300\""},
    {"note length not a number", "notesDurationInSeconds=\"nan\""},
    {"note length beyond float", "notesDurationInSeconds=\"1e300\""},
    {"negative note length", "notesDurationInSeconds=\"-1\""},
    {"offsets beyond float and double", "freeOffset=\"1e300\" globalOffset=\"-inf\" evenOffset=\"1e40\""},
    {"offsets not a number", "freeOffset=\"nan\" globalOffset=\"nan\" evenOffset=\"nan\""},
    {"negative offsets", "freeOffset=\"-5\" globalOffset=\"-0.5\" evenOffset=\"-2\""},
    {"speed offset beyond float", "speedOffset=\"1e300\""},
    {"speed offset not a number", "speedOffset=\"nan\""},
    {"speed offset far below", "speedOffset=\"-inf\""},
    {"speed offset outside its range", "speedOffset=\"5\""},
    {"quantized offset at the integer limits", "quantizedOffset=\"-2147483648\"", "", "1.0.0"},
    {"quantized offset far above", "quantizedOffset=\"2147483647\""},
    {"garbage version", "quantizedOffset=\"3\"", "", "..x.-1"},
    {"empty version", "quantizedOffset=\"3\"", "", ""},
    {"note range at the integer limits, linked", "minNote=\"2147483647\" maxNote=\"-2147483648\""},
    {"note range at the integer limits, unlinked", "linkRangeNotesActive=\"0\" minNote=\"-2147483648\" maxNote=\"2147483647\""},
    {"velocities far off", "minVelocity=\"-1000\" maxVelocity=\"100000\""},
    {"crossed velocities", "minVelocity=\"120\" maxVelocity=\"10\""},
    {"probabilities far off", "probability=\"-2147483648\""},
    {"probability far above", "probability=\"2147483647\""},
    {"probability just below", "probability=\"-1\""},
    {"note length at its floor", "notesDurationInSeconds=\"0.01\""},
    {"note length below its floor", "notesDurationInSeconds=\"0.001\""},
    {"bar octaves far off", "",
     "<Triggers><triggerBarsOctave Octave0=\"9\" Octave1=\"-1\" Octave2=\"300\" Octave3=\"2147483647\" triggerRandom0=\"1\"/></Triggers>"},
    {"a Triggers element without octaves", "", "<Triggers/>"},
    {"bars that do not exist", "trigger8=\"1\" trigger-1=\"1\" trigger99=\"1\""},
    {"a list claiming every entry there could be", "",
     "<RANDOMLIST listSize=\"2147483647\"/><keepOnPresetSwitchList listSize=\"2147483647\" componentID7=\"Scale\"/>"},
    {"a negative list size", "", "<RANDOMLIST listSize=\"-2147483648\" componentID0=\"Scale\"/>"},
    {"steps that do not exist", "",
     "<STEPS/><STEP index=\"2147483647\"/><STEP index=\"-2147483648\"/><STEP index=\"82\" active=\"0\"/>"},
    {"step notes far off", "", "<STEPS/><STEP index=\"0\" note=\"-5\"/><STEP index=\"1\" note=\"99999\"/>"},
    {"empty values everywhere",
     "numOfArpSteps=\"\" loopLength=\"\" gridSize=\"\" tempoBpm=\"\" quantizedNoteDuration=\"\" scale=\"\" noteCollection=\"\" "
     "octaveOptionSelected=\"\" freeOffset=\"\" speedOffset=\"\" minNote=\"\" maxNote=\"\" syncActive=\"\""},
    {"text and strange children", "", "some text<junk a=\"1\"><STEP index=\"1\"/></junk><scalesList>text</scalesList>"},
};
} // namespace

/** Plays half a second with every bar on and a key pressed, and checks that what
    comes out is well-formed MIDI. */
int expectPlaysWellFormedMidi (ZRLumenfoldModel& model)
{
    for (unsigned char bar = 0; bar < 8; ++bar)
        model.setTriggerBarActive (bar, true, false);

    model.setPlay (true);

    // 480 samples in each of 50 blocks make 24000, which is half a second at 48 kHz.
    std::vector<float> samples (480);
    // The audio buffer only refers to this memory and does not own it, so samples must outlive it.
    float* channels[] = {samples.data()};
    juce::AudioBuffer<float> audio (channels, 1, (int) samples.size());
    juce::MidiBuffer midi;
    int notesOn = 0;

    for (int block = 0; block < 50; ++block)
    {
        // The same buffer carries input in and output out. Without clearing it, the notes of one
        // block would be fed back as input to the next.
        midi.clear();

        // No release ever follows, so the key stays down for all 50 blocks.
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);

        model.processBlock (audio, midi);

        for (const auto m : midi)
        {
            const auto message = m.getMessage();
            // EXPECT rather than ASSERT, here and below: a fatal assertion returns without a
            // value, which a function returning int cannot do.
            EXPECT_TRUE (message.isNoteOnOrOff() || message.isController()) << message.getDescription();
            EXPECT_TRUE (juce::isPositiveAndBelow (m.samplePosition, audio.getNumSamples()));
            // isNoteOn() does not count a note-on of velocity 0, which means a release.
            notesOn += message.isNoteOn() ? 1 : 0;
        }
    }

    // The parameterized test ignores this count, as a damaged element may rightly leave a silent
    // sequence; only the last test uses it.
    return notesOn;
}

// Holds no rig, because the test needs a new one for each kind of load and a fixture is built once
// per test.
class DamagedEngineElement : public ::testing::TestWithParam<DamagedElement>
{
};

TEST_P (DamagedEngineElement, LoadsAtOnceAndLeavesAPlayableModel)
{
    const auto& damaged = GetParam();

    juce::String xml;
    xml << "<ZRPresetTag pv=\"" << damaged.version << "\"><Lumenweave " << damaged.attributes << ">"
        << damaged.children << "</Lumenweave></ZRPresetTag>";

    // Parsed once for both loads and outside the timed part. A null means that the row is not
    // well-formed XML, and the test stops because root is dereferenced below.
    const auto root = juce::parseXML (xml);
    ASSERT_NE (root, nullptr) << xml;

    // A full load, and a preset load into a model that keeps its own scale selection
    // (which may then point past a shorter loaded list).
    for (const bool isPresetLoad : {false, true})
    {
        SCOPED_TRACE (isPresetLoad ? "preset load" : "full load");
        StateRig rig;

        if (isPresetLoad)
        {
            // Set before the load, so 40 is the selection the load is asked to keep. The row with
            // the short list brings just two scales, 0 and 1.
            rig.model.setScale (40, false);
            // The lock guards the change to the keep list and ends with this if block, so it is
            // not held during the timed load.
            const juce::ScopedLock sl (rig.model.getLock());
            rig.model.getKeepList().add (ZRParametersIDs::scale);
        }

        const auto start = juce::Time::getMillisecondCounterHiRes();
        rig.model.loadStateFromXml (*root, isPresetLoad, false);
        // The limit, in milliseconds, catches a load that trusts a claimed size, such as the list
        // said to hold 2147483647 entries.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);

        // Comes before any playing, so a failure here points at the load and not at the note
        // engine.
        expectPlayable (rig.model);

        if (!isPresetLoad)
        {
            // What the model writes back reads back the same.
            juce::XmlElement written (ZRLumenfoldModel::stateElementTag);
            rig.model.saveStateToXml (&written, false);

            juce::XmlElement wrapper ("ZRPresetTag");
            // The wrapper takes ownership of its child and deletes it, so it gets a heap copy;
            // written itself is still needed for the comparison. No pv is set, so the row's
            // version plays no part in the second load.
            wrapper.addChildElement (new juce::XmlElement (written));

            // A new rig, so a value missing from the written element cannot survive from the first
            // model and hide the loss.
            StateRig again;
            again.model.loadStateFromXml (wrapper, false, false);

            juce::XmlElement rewritten (ZRLumenfoldModel::stateElementTag);
            again.model.saveStateToXml (&rewritten, false);
            // Compares the two saved forms, not the damaged source: a load may correct a value,
            // but the corrected one must then stay put. With false, the order of attributes counts
            // too.
            EXPECT_TRUE (rewritten.isEquivalentTo (&written, false));
        }

        // Last, because it switches bars on and starts playback, which would change the model
        // before it is saved.
        expectPlaysWellFormedMidi (rig.model);
    }
}

INSTANTIATE_TEST_SUITE_P (Table, DamagedEngineElement, ::testing::ValuesIn (damagedElements),
                          [] (const ::testing::TestParamInfo<DamagedElement>& info)
                          {
                              // "negative step count" becomes "NegativeStepCount".
                              juce::String name;

                              // Test names may hold only letters and digits here, so "note-length
                              // divider of 0" becomes "NoteLengthDividerOf0". The first character
                              // of a word is not filtered, so each word in a description must
                              // begin with a letter or digit.
                              for (const auto& word : juce::StringArray::fromTokens (info.param.what, " ,-", ""))
                                  name << word.substring (0, 1).toUpperCase() << word.substring (1).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

                              return name.toStdString();
                          });

TEST (DamagedEngineElementPlay, TheLoadedModelsDoPlay)
{
    // A check on the table above: most damaged elements still leave a sequence
    // that sounds, so its MIDI is really looked at.
    int casesWithNotes = 0;

    for (const auto& damaged : damagedElements)
    {
        juce::String xml;
        xml << "<ZRPresetTag pv=\"" << damaged.version << "\"><Lumenweave " << damaged.attributes << ">"
            << damaged.children << "</Lumenweave></ZRPresetTag>";

        StateRig rig;
        // The parsed document is a temporary that lives until the call returns. Every row has to
        // parse, which the parameterized test asserts.
        rig.model.loadStateFromXml (*juce::parseXML (xml), false, false);
        casesWithNotes += expectPlaysWellFormedMidi (rig.model) > 0 ? 1 : 0;
    }

    // The half is rounded down and must be exceeded: 4 rows would need 3 that sound, and so would
    // 5.
    EXPECT_GT (casesWithNotes, (int) std::size (damagedElements) / 2);
}
