/*
 * Drives ZRManager through saves and loads and compares the values before and after. Instance
 * bundles a manager with what it needs; changeEverything moves its values away from their start,
 * and describeLoadedValues turns a manager into lines of text that can be compared one by one. The
 * velocity tests load a stored range over a different current one, where the order in which the
 * two ends are applied matters. The preset tests load two built-in presets into one Instance and
 * compare the result with the second preset loaded alone into a fresh one.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "LoadedValues.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "shared/ZRXmlReading.h"

// A state saved by one instance and loaded into a fresh one must give back every
// value as it was, and a preset loaded after another must show its own values, not
// some of the previous preset's.

namespace
{
using lumenfold::test::describeLoadedValues;
using lumenfold::test::LoadedValuesParts;

/** A headless plug-in manager. */
struct Instance
{
    // Members are constructed in this order, and the order matters: the run mode has to be in
    // force when the manager is built, the manager takes the playhead by reference, and model
    // refers into the manager. Destruction runs the other way, so the manager goes before the
    // playhead and the override.
    ZRManager::ScopedRunModeOverride pluginMode { ZRManager::RunMode::plugin };
    ZRPlayhead playhead;
    ZRManager manager { nullptr, playhead };
    ZRLumenfoldModel& model = manager.getModel();

    // The root tag and the flag given to the manager both follow isPreset, so the two cannot
    // disagree.
    juce::XmlElement save (bool isPreset = false)
    {
        juce::XmlElement state (isPreset ? ZRGlobal::presetXmlTag : ZRGlobal::stateXmlTag);
        manager.saveStateToXml (&state, isPreset);
        return state;
    }

    bool load (const juce::XmlElement& state, bool isPreset = false) { return manager.loadStateFromXml (&state, isPreset); }
};

// Fixes one text form for both saves, so that comparing the strings compares the elements and
// attributes themselves.
const auto singleLine = juce::XmlElement::TextFormat().withoutHeader().singleLine();

/** Sets every value a state carries away from its start value. The random and
    keep lists only gain entries here. */
void changeEverything (Instance& instance)
{
    auto& manager = instance.manager;
    auto& model = instance.model;

    manager.setEditorSize (1000, 900);
    manager.setShowToolTips (false);
    manager.setBottomAreaYPosPercent (33.5f);
    manager.setControlMode (ZRControlMode::control);
    manager.getMidiMappingsManager().mappings["Scale"] = 20;
    manager.getMidiMappingsManager().mappings["min_Velocity"] = 127;

    // Bar 0 gets channel 16, bar 1 channel 15 and so on, so no two bars share a channel and a
    // mix-up between bars shows.
    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        manager.getMidiManager().setMidiChannelForTiggerBar (bar, 16 - bar);

    model.setShowNotes (true);
    model.setShowLines (false);
    model.setShowOrbits (false);
    model.setNoteEditorSelectedType ((ZRNoteEditorType) 1);
    model.setMaintainControlVisibility (true);

    model.setScale (3, false);
    model.setRootNote (2, false);
    // Interval 5 is switched on and stays on, while 8 is switched on and off again, so both
    // directions of the switch are used before the save.
    model.setCustomScaleIntervals (5, true);
    model.setCustomScaleIntervals (8, true);
    model.setCustomScaleIntervals (8, false);
    model.setNumOfSteps (40, false);
    model.setNotesDurationInSeconds (0.25f, false);
    model.setNoteCollectionSelected (9, false);
    model.setQuantizeActive (true, false);
    model.setGridSize (32, false);
    model.setEvenOffset (0.25f, false);
    model.setShowScaleEditor (true);
    model.setSelecteOctave ((ZROctaveOptions) 3, false);
    model.setQuantizeNoteDurationActive (true, false);
    model.setQuantizedNoteDuration (32.0, false);
    model.setQuantizedOffsetIndex (7, false);
    model.setLoopLength ((ZRLoopLength) 3, false);
    model.setFreeOffset (0.5, false);
    model.setLinkPlayWithDAW (true);
    model.setRetriggerActive (false, false);
    model.setPlay (true);
    model.setProbability (70, false);
    model.setSpeedOffset (-0.5f, false);
    model.setRandomVelocityActive (false, false);
    // The maximum goes up first: it starts at 100, and a minimum of 110 would lie above it.
    model.setMaxVelocity (127, false);
    model.setMinVelocity (110, false);
    model.setInvertDirection (true, false);
    model.setGlobalOffset (0.75, false);
    model.setUseInputNotes (true, false);
    model.setTempoBpm (97.5, false);
    model.setSyncActive (false, false);
    // The link is off while 40 and 90 are set and comes on last, so the saved state holds this
    // range together with an active link.
    model.setLinkRangeNotesActive (false, false);
    model.setMinNote (40, false);
    model.setMaxNote (90, false);
    model.setLinkRangeNotesActive (true, false);

    // Each row differs from the others, so options loaded into the wrong bar cannot pass
    // unnoticed.
    const bool rows[ZRGlobal::numTriggerBars][numOctaveOptions] = {
        { true, false, false, false, false }, { false, true, false, false, true }, { true, true, true, true, true },
        { false, false, false, true, false }, { true, false, true, false, true }, { false, true, true, false, false },
        { false, false, true, true, true },   { true, true, false, false, false },
    };

    // The patterns differ in period so that the settings of a bar can be told apart: odd bars are
    // active, every third bar has the random octave mode, and even bars except bar 0 have the
    // second voice. The transposition runs upwards in threes from -12 for bar 0, so bar 5 gets 3.
    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        model.setTriggerBarActive ((unsigned char) bar, bar % 2 == 1, false);
        model.setOctaveForTiggerBar (bar, (ZROctaveOptions) (bar % numOctaveOptions), false);
        model.setToggleRandomOctaveModeActive (bar, bar % 3 == 0, false);

        for (int option = 0; option < numOctaveOptions; ++option)
            model.setOctaveOptionAvailableForTrigger (bar, option, rows[bar][option]);

        model.setSecondVoiceForBarActive (bar, bar % 2 == 0 ? bar != 0 : false, false);
        model.setSecondVoiceForBarTransposeSemitones (bar, bar * 3 - 12, false);
    }

    model.getRandomList().add ("Loop_Length");
    model.getKeepList().add ("Tempo");

    // Steps 0, 3, 6 and so on are flipped from whatever they start as; the steps between keep
    // their start value, which gives a pattern that a shift by one would break.
    for (int step = 0; step < ZRLumenfoldModel::numSteps; step += 3)
        model.toggleStepActive (step);
}
} // namespace

//==============================================================================
TEST (StateRoundTrip, EveryValueAwayFromItsDefaultComesBackAsItWasSaved)
{
    Instance original;
    changeEverything (original);
    const auto saved = original.save();
    const auto valuesSaved = describeLoadedValues (original.manager);

    Instance fresh;
    ASSERT_TRUE (fresh.load (saved));

    const auto valuesLoaded = describeLoadedValues (fresh.manager);

    // Runs to the longer of the two lists. StringArray gives an empty string past its end, so a
    // missing or additional line fails as a mismatch and not as a bad access.
    for (int i = 0; i < juce::jmax (valuesSaved.size(), valuesLoaded.size()); ++i)
        EXPECT_EQ (valuesLoaded[i], valuesSaved[i]);

    // A second save must give the same text, which also covers anything stored that the described
    // values do not mention.
    EXPECT_EQ (fresh.save().toString (singleLine), saved.toString (singleLine));
}

// The stored range lies above, below, across or around the current one. Applying one end against
// the old other end would go wrong in some rows: with 50..100 current, a stored minimum of 110
// lies above the old maximum, and a stored maximum of 10 lies below the old minimum. A load must
// therefore treat the two as a pair.
TEST (StateRoundTrip, AVelocityRangeAboveTheCurrentMaximumLoadsWhole)
{
    const struct
    {
        int storedMin, storedMax, currentMin, currentMax;
    } cases[] = {
        { 110, 127, 50, 100 },
        { 120, 120, 50, 100 },
        { 101, 101, 50, 100 },
        { 0, 10, 50, 100 },
        { 60, 70, 80, 127 },
        { 75, 100, 40, 65 },
        { 0, 127, 64, 64 },
    };

    for (const auto& c : cases)
    {
        Instance instance;
        // Opens the range to the top first, so that any currentMin in the table fits below the
        // maximum; the maximum then comes down to currentMax, which is never below currentMin.
        instance.model.setMaxVelocity (127, false);
        instance.model.setMinVelocity (c.currentMin, false);
        instance.model.setMaxVelocity (c.currentMax, false);

        auto state = instance.save();
        auto* engine = state.getChildByName ("Lumenweave");
        ASSERT_NE (engine, nullptr);
        engine->setAttribute ("minVelocity", c.storedMin);
        engine->setAttribute ("maxVelocity", c.storedMax);

        // Loaded into the same instance, because the current range set above is what the stored
        // one has to replace.
        ASSERT_TRUE (instance.load (state));
        EXPECT_EQ (instance.model.getMinVelocity(), c.storedMin) << c.storedMin << ".." << c.storedMax << " over " << c.currentMin << ".." << c.currentMax;
        EXPECT_EQ (instance.model.getMaxVelocity(), c.storedMax) << c.storedMin << ".." << c.storedMax << " over " << c.currentMin << ".." << c.currentMax;
    }
}

// Takes the path of a pattern slot, where the model saves and loads by itself without the manager.
// The slot holds 110..127 and the range then drops to 20..40, so on recall the stored minimum lies
// far above the current maximum.
TEST (StateRoundTrip, APatternSlotWithAHigherVelocityRangeRecallsWhole)
{
    Instance instance;
    instance.model.setMaxVelocity (127, false);
    instance.model.setMinVelocity (110, false);

    juce::XmlElement slot ("pattern1");
    instance.model.saveStateToXml (&slot, true);

    // The minimum comes down before the maximum here, since 40 would lie below the old minimum of
    // 110.
    instance.model.setMinVelocity (20, false);
    instance.model.setMaxVelocity (40, false);
    instance.model.loadStateFromXml (slot, true, true);

    EXPECT_EQ (instance.model.getMinVelocity(), 110);
    EXPECT_EQ (instance.model.getMaxVelocity(), 127);
}

//==============================================================================
namespace
{
// Sorted because the order of a directory search is not fixed; without it the same seed would pick
// other pairs on another machine.
juce::Array<juce::File> builtInPresetFiles()
{
    auto presets = juce::File (LUMENFOLD_RESOURCES_DIR).getChildFile ("presets").findChildFiles (juce::File::findFiles, false, "*.lumfold");
    presets.sort();
    return presets;
}

/** What a preset load sets and the previous preset cannot leave behind: the
    values of the starting keep list and the random list, which loads only add
    to, are left out. */
juce::StringArray presetValues (ZRManager& manager)
{
    LoadedValuesParts parts;
    parts.fullStateOnly = false;
    parts.startingKeepList = false;
    parts.randomList = false;
    return describeLoadedValues (manager, parts);
}

// Gives the values to compare against, from an Instance no other preset has touched. EXPECT is
// used because GoogleTest allows ASSERT only in functions that return void; with an unreadable
// file the start values are returned and the test has already failed.
juce::StringArray valuesOfPresetAlone (const juce::File& preset)
{
    Instance instance;
    auto document = juce::parseXML (preset);
    EXPECT_NE (document, nullptr) << preset.getFileName();

    if (document != nullptr)
    {
        EXPECT_TRUE (instance.load (*document, true));
    }

    return presetValues (instance.manager);
}

/** Loads first, then second, and expects the values second alone gives, and the
    velocity and note range it stores. */
void expectSecondPresetShowsItsOwnValues (const juce::File& first, const juce::File& second)
{
    const auto label = second.getFileNameWithoutExtension() + " after " + first.getFileNameWithoutExtension();
    auto firstDocument = juce::parseXML (first);
    auto secondDocument = juce::parseXML (second);
    ASSERT_NE (firstDocument, nullptr) << first.getFileName();
    ASSERT_NE (secondDocument, nullptr) << second.getFileName();

    Instance instance;
    ASSERT_TRUE (instance.load (*firstDocument, true)) << label;
    ASSERT_TRUE (instance.load (*secondDocument, true)) << label;

    // These four numbers are compared with the file itself, because an error that a load makes
    // both alone and after another preset would escape the comparison below. An attribute missing
    // from the file reads as 0 here.
    const auto* engine = ZRXmlReading::findChild (*secondDocument, "Lumenweave");
    ASSERT_NE (engine, nullptr) << second.getFileName();
    EXPECT_EQ (instance.model.getMinVelocity(), engine->getIntAttribute ("minVelocity")) << label;
    EXPECT_EQ (instance.model.getMaxVelocity(), engine->getIntAttribute ("maxVelocity")) << label;
    EXPECT_EQ (instance.model.getMinNote(), engine->getIntAttribute ("minNote")) << label;
    EXPECT_EQ (instance.model.getMaxNote(), engine->getIntAttribute ("maxNote")) << label;

    EXPECT_EQ (presetValues (instance.manager).joinIntoString ("\n"), valuesOfPresetAlone (second).joinIntoString ("\n")) << label;
}
} // namespace

// A fixed pair, tested whether or not the sample below happens to draw it.
TEST (StateRoundTrip, EnchantedRhythmsAfterResonantGrottosShowsItsOwnVelocities)
{
    const auto folder = juce::File (LUMENFOLD_RESOURCES_DIR).getChildFile ("presets");
    expectSecondPresetShowsItsOwnValues (folder.getChildFile ("Resonant Grottos.lumfold"),
                                         folder.getChildFile ("Enchanted Rhythms.lumfold"));
}

TEST (StateRoundTrip, ASeededSampleOfPresetPairsEachShowsItsOwnValues)
{
    const auto presets = builtInPresetFiles();
    ASSERT_GT (presets.size(), 1);

    // The fixed seed draws the same pairs on each run as long as the set of presets stays the
    // same, so a failure can be repeated.
    juce::Random random (4801);

    for (int pair = 0; pair < 60; ++pair)
    {
        const auto first = random.nextInt (presets.size());
        // Draws from one fewer and skips over first, so the two always differ and each other
        // preset is equally likely. With ten presets and first at 4, a draw of 3 stays 3, 4
        // becomes 5 and 8 becomes 9. This needs at least two presets, which the assertion above
        // ensures.
        auto second = random.nextInt (presets.size() - 1);

        if (second >= first)
            ++second;

        expectSecondPresetShowsItsOwnValues (presets[first], presets[second]);
    }
}
