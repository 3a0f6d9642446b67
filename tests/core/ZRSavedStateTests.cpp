/*
 * Checks how the manager's state is written to XML and read back. The fixture sets up a manager in
 * plug-in mode; tests move it away from its start values, save it in the full or the preset form,
 * and either compare the text with a stored copy or load an altered state. Comparing the whole
 * saved text before and after a load reveals side effects that a test does not list one by one. A
 * table covers values out of range, and the last test carries the state from one processor to
 * another as the host's block of bytes.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRPopupController.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"
#include "midi/ZRMidiManager.h"
#include "midi/ZRMidiMappingsManager.h"

// The state element of the central owner: its two forms against the files in
// tests/golden (LUMENFOLD_UPDATE_GOLDEN=1 rewrites them; review the difference like
// code, since every change is a change of the file format), what a load applies and
// what it refuses, and the host's round trip through the processor.

namespace
{
// Gives a state as one line of text, so that two states can be compared with a plain string
// comparison.
const auto singleLine = juce::XmlElement::TextFormat().withoutHeader().singleLine();

/** A headless plug-in manager. */
struct SavedStateFixture : public ::testing::Test
{
    // Declared before the manager so that the mode is in force while the manager is built and
    // until it has been destroyed. The playhead comes before the manager for the same reason.
    ZRManager::ScopedRunModeOverride pluginMode { ZRManager::RunMode::plugin };
    ZRPlayhead playhead;
    ZRManager manager { nullptr, playhead };
    // These three refer to parts of the manager above, so they must stay below it in the
    // declaration order.
    ZRLumenfoldModel& model = manager.getModel();
    ZRLookManager& look = manager.getLookManager();
    ZRLibraryManager& library = manager.getLibraryManager();

    /** Everything that a state carries, away from its start value. */
    void changeEverything()
    {
        manager.setEditorSize (1000, 700);
        manager.setShowToolTips (false);
        manager.lastPath = juce::File ("/tmp/lumenfold-last-folder");
        manager.setBypassActive (true);
        manager.setControlMode (ZRControlMode::control);

        look.setColouForDestination (backgroundDestination, juce::Colour (0xff102030));
        look.setColouForDestination (mainDestination, juce::Colour (0xff0000ff));
        // This colour is half transparent and the next one is nearly all zeros, so the golden text
        // also pins down how alpha and leading zeros are written.
        look.setColouForDestination (centerNotesDestination, juce::Colour (0x80405060));
        look.setColouForDestination (outerNotesDestination, juce::Colour (0x00000007));
        look.coloursCanBeRandomized = { true, false, true, false };

        manager.getMidiMappingsManager().mappings["Scale"] = 20;
        manager.getMidiMappingsManager().mappings["Undo"] = 64;

        // A different channel for each bar makes swapped or shifted bars show up in the saved
        // text.
        for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
            manager.getMidiManager().setMidiChannelForTiggerBar (bar, 3 + bar);

        model.setNoteCollectionSelected (9, false);
        model.setProbability (70, false);
        model.setTempoBpm (97.5, false);

        // Current as a restored state makes it, so the slots below are its own
        // and the state names it.
        const auto named = juce::parseXML (R"(<s><LibraryManager loadedPreset="Golden"/></s>)");
        library.loadStateFromXml (*named, false);
        library.sortPresetsByType = byAuthor;
        library.loadedPattern = 2;
        library.patternsStates[1].occupied = true;
        library.patternsStates[2].occupied = true;
        library.patterns->createNewChildElement ("pattern")->setAttribute ("slot", 1);
    }

    // The flag picks the root tag and the form together. The preset form leaves out the editor
    // attributes, the look and the MIDI mappings, as the test of the fixed order shows.
    juce::XmlElement save (bool isPreset)
    {
        juce::XmlElement state (isPreset ? ZRGlobal::presetXmlTag : ZRGlobal::stateXmlTag);
        manager.saveStateToXml (&state, isPreset);
        return state;
    }

    juce::String savedText() { return save (false).toString (singleLine); }
};

/** The state's text with the engine element emptied: the engine's own golden
    files guard what is inside it. */
juce::String withoutEngineContent (juce::XmlElement state)
{
    // The state came in by value, so emptying the element leaves the caller's copy alone. The
    // empty element itself stays, which keeps its place among the children under test.
    if (auto* engine = state.getChildByName ("Lumenweave"))
    {
        engine->removeAllAttributes();
        engine->deleteAllChildElements();
    }

    juce::XmlElement::TextFormat format;
    // JUCE ends lines with a carriage return and a line feed by default; a plain line feed matches
    // what is written to the golden files.
    format.newLineChars = "\n";
    return state.toString (format);
}

// Has to return void because ASSERT_TRUE leaves the function with a bare return. A failure
// therefore ends this helper, not the test that called it.
void expectMatchesGolden (const juce::String& text, const juce::String& fileName)
{
    const auto file = juce::File (LUMENFOLD_TEST_GOLDEN_DIR).getChildFile (fileName);

    // In update mode the text is written and the comparison is skipped, so a passing run in this
    // mode says nothing about the format.
    if (juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_UPDATE_GOLDEN", {}) == "1")
    {
        ASSERT_TRUE (file.replaceWithText (text, false, false, "\n")) << file.getFullPathName();
        return;
    }

    ASSERT_TRUE (file.existsAsFile()) << "missing " << file.getFullPathName()
                                      << "; run with LUMENFOLD_UPDATE_GOLDEN=1 to write it";
    // Comparing line by line makes the result independent of the line endings that a checkout
    // gives the golden files.
    EXPECT_EQ (juce::StringArray::fromLines (text), juce::StringArray::fromLines (file.loadFileAsString()))
        << "differs from " << file.getFullPathName();
}

//==============================================================================
TEST_F (SavedStateFixture, FullFormMatchesTheGoldenFile)
{
    changeEverything();
    expectMatchesGolden (withoutEngineContent (save (false)), "state_full.xml");
}

TEST_F (SavedStateFixture, PresetFormMatchesTheGoldenFile)
{
    changeEverything();
    expectMatchesGolden (withoutEngineContent (save (true)), "state_preset.xml");
}

// The order is part of the format here because other tests compare whole saved texts, where a
// moved attribute would count as a difference.
TEST_F (SavedStateFixture, AttributesAndChildrenComeInTheirFixedOrder)
{
    const auto full = save (false);
    juce::StringArray attributes, children;

    for (int i = 0; i < full.getNumAttributes(); ++i)
        attributes.add (full.getAttributeName (i));

    for (auto* child : full.getChildIterator())
        children.add (child->getTagName());

    EXPECT_EQ (attributes.joinIntoString (" "), "v pv editor-width editor-height showToolTips lastPath bottomAreaYPosPercent bypassActive controlMode");
    EXPECT_EQ (children.joinIntoString (" "), "lookManager midiMappings midiManager Lumenweave LibraryManager");
    // The position is written as a floating-point number, so a whole value still carries its .0.
    EXPECT_EQ (full.getStringAttribute ("bottomAreaYPosPercent"), "40.0");

    const auto preset = save (true);
    attributes.clear();
    children.clear();

    for (int i = 0; i < preset.getNumAttributes(); ++i)
        attributes.add (preset.getAttributeName (i));

    for (auto* child : preset.getChildIterator())
        children.add (child->getTagName());

    EXPECT_EQ (attributes.joinIntoString (" "), "v pv controlMode");
    EXPECT_EQ (children.joinIntoString (" "), "midiManager Lumenweave LibraryManager");
}

TEST_F (SavedStateFixture, APositionOfOneThirdKeepsItsSinglePrecisionDigits)
{
    juce::XmlElement state ("s");
    // The value passes through a float on its way: 33.3 is held as the nearest float, about
    // 33.2999992, and writing that as a double gives the long text expected below.
    state.setAttribute ("bottomAreaYPosPercent", 33.3);
    manager.loadStateFromXml (&state, false);

    EXPECT_EQ (save (false).getStringAttribute ("bottomAreaYPosPercent"), "33.29999923706055");
}

// A manager that has just been built has no preset loaded. Compare changeEverything(), which loads
// one first so that the golden files do contain the name.
TEST_F (SavedStateFixture, WithoutALoadedPresetTheLibraryWritesNoNameOrSortKey)
{
    const auto state = save (false);
    const auto* libraryElement = state.getChildByName ("LibraryManager");
    ASSERT_NE (libraryElement, nullptr);
    EXPECT_EQ (libraryElement->getNumAttributes(), 0);
}

//==============================================================================
TEST_F (SavedStateFixture, ANewerFormatChangesNothingAndSaysSo)
{
    // Taken before everything is changed, so it holds start values. If a load applied even one
    // part of it, the saved text would differ from the one taken below.
    auto newer = save (false);
    changeEverything();
    const auto before = savedText();
    const auto popups = manager.getPopupController().getNumPopups();

    newer.setAttribute ("v", 2);
    // Both kinds of load must refuse, and each reports it with its own popup, hence the two extra
    // popups expected below.
    manager.loadStateFromXml (&newer, false);
    manager.loadStateFromXml (&newer, true);

    EXPECT_EQ (savedText(), before);
    ASSERT_EQ (manager.getPopupController().getNumPopups(), popups + 2);
    EXPECT_EQ (manager.getPopupController().getTopPopup()->getKind(), ZRPopupType::stateFromNewerVersion);
}

TEST_F (SavedStateFixture, AnEmptyElementResetsOnlyTheEditorLevelStateAndTheBarChannels)
{
    changeEverything();
    // changeEverything() does not move this position, so it is moved here; otherwise its reset to
    // 40 could not be seen.
    manager.setBottomAreaYPosPercent (12.0f);
    manager.setShowLibraryPanel (true);

    // The expectation starts from the changed state and then overwrites just what a missing entry
    // resets. The look, the mappings, the engine and the library thus have to come through the
    // load unchanged.
    auto expected = save (false);
    // Setting an attribute that exists keeps its place, so the text can still be compared as a
    // whole.
    expected.setAttribute ("editor-width", 900);
    expected.setAttribute ("editor-height", 810);
    expected.setAttribute ("bottomAreaYPosPercent", 40.0);
    expected.setAttribute ("bypassActive", 0);
    expected.setAttribute ("controlMode", 0);

    // A missing MIDI part puts every bar back on channel 1.
    auto* bars = expected.getChildByName ("midiManager")->getChildByName ("MidiOutputs")->getChildByName ("triggerBarsMidiOutput");
    ASSERT_NE (bars, nullptr);

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        bars->setAttribute ("triggerBar" + juce::String (bar), 1);

    juce::XmlElement empty (ZRGlobal::stateXmlTag);
    manager.loadStateFromXml (&empty, false);

    EXPECT_EQ (savedText(), expected.toString (singleLine));
    EXPECT_FALSE (manager.showLibraryPanel.load());
    EXPECT_FALSE (manager.showToolTips.load()) << "a missing switch keeps its value";
}

TEST_F (SavedStateFixture, ChildTagsMatchInAnyCaseAndAttributeNamesOnlyExactly)
{
    // The root is called s here and the state is still applied, so a load does not depend on the
    // root's tag.
    const auto state = juce::parseXML (juce::String (R"(<s BypassActive="1" EDITOR-WIDTH="1200">)"
                                                     R"(<LOOKMANAGER mainColour="ff112233"/>)"
                                                     R"(<MidiMappings><MAP><M name="Scale" cc="5"/></MAP></MidiMappings>)"
                                                     R"(<midimanager><midioutputs><TRIGGERBARSMIDIOUTPUT triggerBar0="9"/></midioutputs></midimanager>)"
                                                     R"(</s>)"));
    // Switched on beforehand so that the false expected below comes from the load: bypassActive
    // counts as missing and falls back to off.
    manager.setBypassActive (true);

    manager.loadStateFromXml (state.get(), false);

    EXPECT_EQ (look.mainColour.getARGB(), 0xff112233u);
    EXPECT_EQ (manager.getMidiMappingsManager().mappings.at ("Scale"), 5);
    EXPECT_EQ (manager.getMidiManager().getMidiChannelForTiggerBar (0), 9);
    EXPECT_FALSE (manager.bypassActive.load()) << "BypassActive is not bypassActive";
    // With EDITOR-WIDTH ignored, the width counts as missing and becomes the default 900, not
    // 1200.
    EXPECT_EQ (manager.editorWidth.load(), 900);
}

TEST_F (SavedStateFixture, LooksOfVersionOneTwoOneAndOlderAreNotRead)
{
    const struct
    {
        const char* writtenBy;
        // Versions compare number by number: 1.10 is read because 10 is greater than 2, although
        // as text it would sort before 1.2.1. A plain 1.2 falls below the limit and is not read.
        bool lookRead;
    } cases[] = { { "1.2.1", false }, { "1.2", false }, { "1.1.9", false }, { "1.2.2", true }, { "1.3", true }, { "1.10", true } };

    for (const auto& c : cases)
    {
        // Put back for each row, or a look that an earlier row loaded would be mistaken for one
        // that this row read.
        look.setColouForDestination (mainDestination, juce::Colour (0xff000001));
        look.setSpectatorMode (false);

        juce::XmlElement state ("s");
        state.setAttribute ("pv", c.writtenBy);
        auto* lookElement = state.createNewChildElement ("lookManager");
        lookElement->setAttribute ("mainColour", "ff445566");
        lookElement->setAttribute ("spectatorMode", 1);

        manager.loadStateFromXml (&state, false);

        // Colour and spectator mode are checked separately, so a look that was read in part fails
        // the row.
        EXPECT_EQ (look.mainColour.getARGB() == 0xff445566u, c.lookRead) << c.writtenBy;
        EXPECT_EQ (look.spectatorMode, c.lookRead) << c.writtenBy;
    }
}

TEST_F (SavedStateFixture, AStateThatChangesSpectatorModeClosesTheSidePanels)
{
    // The first round leaves the mode on, which makes the second round a change in the other
    // direction.
    for (const bool spectator : { true, false })
    {
        // Opened again in each round because the load before it has closed them.
        manager.setShowInfoPanel (true);
        manager.setShowSettingsPanel (true);
        manager.setShowLibraryPanel (true);
        manager.setShowSavePresetPanel (true);

        juce::XmlElement state ("s");
        state.createNewChildElement ("lookManager")->setAttribute ("spectatorMode", spectator ? 1 : 0);
        manager.loadStateFromXml (&state, false);

        EXPECT_EQ (look.spectatorMode, spectator);
        EXPECT_FALSE (manager.showInfoPanel.load());
        EXPECT_FALSE (manager.showSettingsPanel.load());
        EXPECT_FALSE (manager.showLibraryPanel.load());
        EXPECT_FALSE (manager.showSavePresetPanel.load());
    }
}

TEST_F (SavedStateFixture, APresetTouchesOnlyWhatPresetsCarry)
{
    changeEverything();
    manager.setShowLibraryPanel (true);
    // A full state is loaded as a preset on purpose: the entries that presets do not carry are
    // present with other values, and the load has to pass over them.
    auto state = save (false);
    state.setAttribute ("editor-width", 640);
    state.setAttribute ("editor-height", 576);
    state.setAttribute ("showToolTips", 1);
    state.setAttribute ("bypassActive", 0);
    state.setAttribute ("controlMode", 0);
    state.getChildByName ("lookManager")->setAttribute ("mainColour", "ff000000");

    manager.loadStateFromXml (&state, true);

    EXPECT_EQ (manager.editorWidth.load(), 1000);
    EXPECT_FALSE (manager.showToolTips.load());
    EXPECT_TRUE (manager.bypassActive.load());
    EXPECT_EQ (look.mainColour.getARGB(), 0xff0000ffu);
    // The changed manager was in control mode and the state says 0, so this value must have come
    // from the load.
    EXPECT_EQ (manager.controlMode.load(), ZRControlMode::global) << "presets carry the control mode";
    EXPECT_FALSE (manager.showLibraryPanel.load()) << "every load leaves the library panel closed";
}

//==============================================================================
// Values that only a damaged or foreign file holds are not applied.

struct CheckedValueCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    const char* attribute;
    const char* stored;
    juce::String (*read) (ZRManager&);
    const char* expected;
};

// GoogleTest finds this through the type's namespace and prints the row's name in messages instead
// of the raw bytes of the struct.
void PrintTo (const CheckedValueCase& c, std::ostream* os) { *os << c.name; }

// Width and height are read as one text because they stand or fall together: one bad value must
// leave the other unchanged as well.
juce::String editorSize (ZRManager& m) { return juce::String (m.editorWidth.load()) + "x" + juce::String (m.editorHeight.load()); }
juce::String controlMode (ZRManager& m) { return juce::String ((int) m.controlMode.load()); }
juce::String lastPath (ZRManager& m) { return m.lastPath.getFullPathName(); }

// The size rows expect 1000x700, the size set before the load, even where the other half of the
// pair is a valid 810. 257 would turn into 1 if it were cut to a byte before the check, and would
// then pass for control mode. The absolute path with two dots shows that the stored folder is used
// in its normalized form.
const CheckedValueCase checkedValueCases[] = {
    { "ZeroWidthKeepsTheSize", "editor-width", "0", editorSize, "1000x700" },
    { "NegativeHeightKeepsTheSize", "editor-height", "-810", editorSize, "1000x700" },
    { "AHugeWidthKeepsTheSize", "editor-width", "100000", editorSize, "1000x700" },
    { "AnOverflowingHeightKeepsTheSize", "editor-height", "99999999999999", editorSize, "1000x700" },
    { "TextAsWidthKeepsTheSize", "editor-width", "wide", editorSize, "1000x700" },
    { "ALargeButPossibleSizeIsUsed", "editor-width", "16384", editorSize, "16384x810" },
    { "ControlModeTwoIsGlobal", "controlMode", "2", controlMode, "0" },
    { "ControlModeMinusOneIsGlobal", "controlMode", "-1", controlMode, "0" },
    { "ControlMode257IsGlobal", "controlMode", "257", controlMode, "0" },
    { "ControlModeOneIsControl", "controlMode", "1", controlMode, "1" },
    { "ARelativeLastPathIsNotUsed", "lastPath", "Music/Exports", lastPath, "/tmp/lumenfold-last-folder" },
    { "AnEmptyLastPathIsNotUsed", "lastPath", "", lastPath, "/tmp/lumenfold-last-folder" },
    { "AnAbsoluteLastPathIsUsed", "lastPath", "/var/tmp/../tmp/exports", lastPath, "/var/tmp/exports" },
};

class CheckedValues : public SavedStateFixture,
                      public ::testing::WithParamInterface<CheckedValueCase>
{
};

TEST_P (CheckedValues, AreAppliedOnlyWhenTheyMakeSense)
{
    // These starting values differ from what a successful load would give, 700 against 810 for the
    // height, so the test can tell a value that was kept from one that was applied.
    manager.setEditorSize (1000, 700);
    manager.lastPath = juce::File ("/tmp/lumenfold-last-folder");
    manager.setControlMode (ZRControlMode::control);

    juce::XmlElement state ("s");
    state.setAttribute ("editor-width", 1000);
    state.setAttribute ("editor-height", 810);
    state.setAttribute ("controlMode", 1);
    // Comes after the valid values and replaces one of them, or adds the path, which has no valid
    // value above.
    state.setAttribute (GetParam().attribute, GetParam().stored);

    if (juce::String (GetParam().attribute).startsWith ("editor"))
        state.setAttribute ("editor-height", juce::String (GetParam().attribute) == "editor-height" ? GetParam().stored : "810");

    manager.loadStateFromXml (&state, false);
    EXPECT_EQ (GetParam().read (manager), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (SavedState, CheckedValues, ::testing::ValuesIn (checkedValueCases),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST (SavedStateRoundTrip, TheHostGetsBackEveryEngineValueAndTheEditorState)
{
    // Needed here because this test does not use the fixture; it covers both processors.
    const ZRManager::ScopedRunModeOverride pluginMode { ZRManager::RunMode::plugin };

    // Declared outside the block so that the bytes and the text are what remains of the source
    // once it is destroyed.
    juce::MemoryBlock data;
    juce::String written;

    {
        ZRProcessor source;
        source.prepareToPlay (48000.0, 512);
        auto& m = source.manager;
        auto& e = m.getModel();

        m.setEditorSize (1200, 1080);
        m.setShowToolTips (false);
        m.setBypassActive (true);
        m.setControlMode (ZRControlMode::control);
        m.lastPath = juce::File ("/tmp/lumenfold-exports");

        e.setNumOfSteps (33, false);
        e.setTempoBpm (133.25, false);
        e.setSyncActive (false, false);
        e.setFreeOffset (0.125, false);
        e.setGlobalOffset (0.375, false);
        e.setEvenOffset (0.25f, false);
        e.setQuantizedOffsetIndex (7, false);
        e.setLoopLength (loopLength16, false);
        e.setNoteCollectionSelected (21, false);
        e.setScale (12, false);
        e.setRootNote (5, false);
        e.setSelecteOctave (octaveMinus12, false);
        e.setLinkRangeNotesActive (false, false);
        e.setMinNote (36, false);
        e.setMaxNote (84, false);
        e.setProbability (65, false);
        e.setSpeedOffset (-0.5f, false);
        e.setRandomVelocityActive (false, false);
        e.setMinVelocity (30, false);
        e.setMaxVelocity (110, false);
        e.setInvertDirection (true, false);
        e.setRetriggerActive (false, false);
        e.setNotesDurationInSeconds (0.75f, false);
        e.setQuantizedNoteDuration (32.0, false);
        e.setQuantizeNoteDurationActive (true, false);
        e.setGridSize (8, false);
        e.setTriggerBarActive (4, true, false);
        e.setOctaveForTiggerBar (4, octavePlus24, false);
        // Just this step is switched off; its neighbour, step 8, is checked at the end so that a
        // shifted index would be noticed.
        e.getStep (7).active = false;

        m.getLookManager().setColouForDestination (outerNotesDestination, juce::Colour (0xff336699));
        m.getMidiManager().setMidiChannelForTiggerBar (4, 12);
        m.getMidiMappingsManager().mappings["Probability"] = 11;
        m.getLibraryManager().loadedPattern = 5;
        m.getLibraryManager().patternsStates[5].occupied = true;
        m.getLibraryManager().patterns->createNewChildElement ("pattern5")->setAttribute ("index", 5);

        source.getStateInformation (data);

        // The same state is also kept as text, to be compared with what the restored processor
        // writes.
        juce::XmlElement state (ZRGlobal::stateXmlTag);
        m.saveStateToXml (&state, false);
        written = state.toString (singleLine);
    }

    ZRProcessor restored;
    restored.prepareToPlay (48000.0, 512);
    restored.setStateInformation (data.getData(), (int) data.getSize());

    auto& m = restored.manager;
    auto& e = m.getModel();

    juce::XmlElement state (ZRGlobal::stateXmlTag);
    m.saveStateToXml (&state, false);
    // The text covers saved values that are not listed below. The getters below cover the opposite
    // case: a value that is not saved at all would be missing from both texts, and they would
    // still agree.
    EXPECT_EQ (state.toString (singleLine), written) << "the restored instance writes the same state";

    EXPECT_EQ (m.editorWidth.load(), 1200);
    EXPECT_EQ (m.editorHeight.load(), 1080);
    EXPECT_FALSE (m.showToolTips.load());
    EXPECT_TRUE (m.bypassActive.load());
    EXPECT_EQ (m.controlMode.load(), ZRControlMode::control);
    EXPECT_EQ (m.lastPath.getFullPathName(), "/tmp/lumenfold-exports");

    EXPECT_EQ (e.getNumOfArpSteps(), 33);
    // Exact comparison works for the fractions in this test, such as 133.25, 0.125 and 0.375,
    // because binary floating point holds them without rounding.
    EXPECT_EQ (e.getTempoBpm(), 133.25);
    EXPECT_FALSE (e.getSyncActive());
    EXPECT_EQ (e.getFreeOffset(), 0.125);
    EXPECT_EQ (e.getGlobalOffset(), 0.375);
    EXPECT_EQ (e.getEvenOffset(), 0.25f);
    EXPECT_EQ (e.getQuantizedOffsetIndex(), 7);
    EXPECT_EQ (e.getLoopLength(), loopLength16);
    EXPECT_EQ (e.getNoteCollection(), 21);
    EXPECT_EQ (e.getScale(), 12);
    EXPECT_EQ (e.getRootNote(), 5);
    EXPECT_EQ (e.getOctaveOptionSelected(), octaveMinus12);
    EXPECT_FALSE (e.getLinkRangeNotesActive());
    EXPECT_EQ (e.getMinNote(), 36);
    EXPECT_EQ (e.getMaxNote(), 84);
    EXPECT_EQ (e.getProbability(), 65);
    EXPECT_EQ (e.getSpeedOffset(), -0.5f);
    EXPECT_FALSE (e.getRandomVelocityActive());
    EXPECT_EQ (e.getMinVelocity(), 30);
    EXPECT_EQ (e.getMaxVelocity(), 110);
    EXPECT_TRUE (e.getInvertDirection());
    EXPECT_FALSE (e.getRetriggerActive());
    EXPECT_EQ (e.getNotesDurationInSeconds(), 0.75f);
    EXPECT_EQ (e.getQuantizedNoteDuration(), 32.0);
    EXPECT_TRUE (e.getQuantizeNoteDurationActive());
    EXPECT_EQ (e.getGridSize(), 8);
    EXPECT_TRUE (e.getTriggerBarActive (4));
    EXPECT_EQ (e.getTriggerBarOctave (4), octavePlus24);
    EXPECT_FALSE (e.getStep (7).active.load());
    EXPECT_TRUE (e.getStep (8).active.load());

    EXPECT_EQ (m.getLookManager().outerNotesColour.getARGB(), 0xff336699u);
    EXPECT_EQ (m.getMidiManager().getMidiChannelForTiggerBar (4), 12);
    EXPECT_EQ (m.getMidiMappingsManager().mappings.at ("Probability"), 11);
    EXPECT_EQ (m.getLibraryManager().loadedPattern, 5);
    EXPECT_TRUE (m.getLibraryManager().patternsStates[5].occupied);
}
} // namespace
