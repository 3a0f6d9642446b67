/*
 * Checks how a ZRLumenfoldModel turns its state into XML and takes it back, for full states,
 * presets and pattern slots. The helpers save a model into an element, wrap that element in a
 * versioned root or parse literal XML, and the tests load the result into a model held by a
 * StateRig. In the loadStateFromXml calls the second argument selects a preset load, which
 * respects the keep list, and the third says that the given element itself carries the engine's
 * attributes. Results are judged by the model's getters, by the text of a second save or by the
 * events in the rig's log. Tests that count events clear the log after their setup, so that only
 * the load is counted.
 */
#include "StateTestRig.h"
#include "TestHelpers.h"
#include "engine/ZREngineStateXml.h"
#include "shared/ZRParametersIDs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

using StateRig = lumenfold::test::StateTestRig;
namespace ID = ZRParametersIDs;

namespace
{
using M = ZRLumenfoldModel&;

// With isPreset set, the element leaves out the view values and the keep list, so two saves can be
// compared as text only when both were made with the same flag.
std::unique_ptr<juce::XmlElement> save (ZRLumenfoldModel& model, bool isPreset)
{
    auto element = std::make_unique<juce::XmlElement> (ZRLumenfoldModel::stateElementTag);
    model.saveStateToXml (element.get(), isPreset);
    return element;
}

// Comparing serialised text covers every attribute and child at once, including their order, so
// two elements that hold the same values in a different order count as different.
juce::String text (const juce::XmlElement& element)
{
    return element.toString (juce::XmlElement::TextFormat().withoutHeader());
}

/** A state or preset root holding a copy of the engine element, as the central
    owner and the preset library write them. */
std::unique_ptr<juce::XmlElement> rootHolding (const juce::XmlElement& engineElement, const char* version = "1.3.1")
{
    // The root's tag plays no part in finding the engine element: other tests load from roots with
    // quite different tags.
    auto root = std::make_unique<juce::XmlElement> ("ZRPresetTag");

    // A null version leaves "pv" out altogether, which the loader treats differently from an old
    // version number.
    if (version != nullptr)
        root->setAttribute ("pv", version);

    // The root takes ownership of its children and deletes them, so it is given a heap copy and
    // the caller's element stays usable for later comparisons.
    root->addChildElement (new juce::XmlElement (engineElement));
    return root;
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& xml)
{
    // The source text goes into the failure message, so a malformed literal in a table of cases
    // can be recognised from the test output.
    auto element = juce::parseXML (xml);
    EXPECT_NE (element, nullptr) << xml;
    return element;
}

// Takes the accessor as a member function pointer, so the same helper replaces the random list or
// the keep list. The assignment happens under the model's lock, as with the other direct writes to
// these lists here.
void setList (ZRLumenfoldModel& model, juce::StringArray& (ZRLumenfoldModel::*list)(), const juce::StringArray& entries)
{
    const juce::ScopedLock sl (model.getLock());
    (model.*list)() = entries;
}

/** Gives the model values far from its defaults in every part of the element. */
void scramble (ZRLumenfoldModel& m)
{
    // Taking interval 11 out is the edit that MissingAttributesTakeTheirDefaults looks for later:
    // after a load without a scale list the custom scale must hold 12 intervals again.
    m.setCustomScaleIntervals (3, true);
    m.setCustomScaleIntervals (11, false);

    // The list is filled before randomAll runs and is itself part of the saved element. Its order
    // is unusual on purpose for the round trip, with triggerBar1 at the end, because entries are
    // stored by index and a reordered list would change the text.
    setList (m, &ZRLumenfoldModel::getRandomList,
             {ID::numOfArpSteps, ID::quantizedOffsetIndex, ID::freeOffset, ID::evenOffset, ID::noteCollection,
              ID::triggerBar2, ID::triggerBar3, ID::triggerBar4, ID::triggerBar5, ID::triggerBar6, ID::triggerBar7,
              ID::triggerBar8, ID::scale, ID::rootNote, ID::globalOffset, ID::loopLength, ID::probability,
              ID::speedOffset, ID::invertDirection, ID::notesDutarion, ID::quantizeActive, ID::gridSize, ID::octave,
              ID::quantizedNotesDuration, ID::quantizeNoteDurationActive, ID::triggerBar1});

    // A fixed seed gives the same random values on each run, so a failing round trip can be
    // repeated.
    m.getRandom().setSeed (2024);
    m.randomAll();

    {
        // These lines write to the lists and step flags through references instead of setters, so
        // they hold the lock themselves. The inner scope releases it before the setters below are
        // called.
        const juce::ScopedLock sl (m.getLock());
        m.getKeepList().add (ID::probability);

        for (auto& available : m.getOctaveOptionsAvailableForTrigger())
            available[0] = true;

        // Steps 0, 3, 6 and so on up to 81 are switched off. The uneven pattern means that a load
        // that shifted the step indices would not give the same element.
        for (int i = 0; i < ZRLumenfoldModel::numSteps; i += 3)
            m.getStep (i).active = false;
    }

    // Bars are counted from zero in the setters but from one in the identifiers: index 3 here
    // belongs to triggerBar4. This and the following calls come after randomAll, so their fixed
    // values are the ones that stay.
    m.setOctaveForTiggerBar (3, octavePlus24, false);
    m.setToggleRandomOctaveModeActive (5, true, false);
    m.setShowNotes (true);
    m.setShowOrbits (false);
    m.setMaintainControlVisibility (true);
    m.setNoteEditorSelectedType ((ZRNoteEditorType) 3);
    m.setRetriggerActive (false, false);
    m.setSyncActive (false, false);
    m.setTempoBpm (93.5, false);
    m.setRandomVelocityActive (false, false);
    m.setMinVelocity (21, false);
    m.setMaxVelocity (99, false);
    // The link has to go off before the two ends are set. While it is on, moving one end carries
    // the other along, and the range would not end up as 50 to 88.
    m.setLinkRangeNotesActive (false, false);
    m.setMinNote (50, false);
    m.setMaxNote (88, false);
}
} // namespace

//==============================================================================
TEST (EngineState, ARandomisedModelReadsBackToTheSameElement)
{
    // The source is filled with values away from the defaults, because a value that was written
    // but not read back would otherwise go unnoticed: the fresh target would already hold it.
    StateRig source;
    scramble (source.model);
    const auto written = save (source.model, false);

    StateRig target;
    // This is a full load, so the target's starting keep list holds nothing back and both sides
    // can be compared in the full form.
    target.model.loadStateFromXml (*rootHolding (*written), false, false);

    EXPECT_EQ (text (*save (target.model, false)), text (*written));
}

TEST (EngineState, APatternSlotReadsItsOwnElement)
{
    StateRig source;
    scramble (source.model);

    // A pattern slot carries the engine's attributes itself, with its own tag and
    // version.
    juce::XmlElement slot ("pattern3");
    slot.setAttribute ("pv", "1.3.1");
    slot.setAttribute ("index", 3);
    // The model writes straight into the slot, without an engine child in between, and the tag,
    // "pv" and "index" set above belong to the slot and not to the engine.
    source.model.saveStateToXml (&slot, true);

    StateRig target;
    {
        // Nothing kept, so the whole pattern applies.
        const juce::ScopedLock sl (target.model.getLock());
        target.model.getKeepList().clear();
    }
    // The third argument makes the loader read the slot's own attributes. As a preset load it
    // would also respect the keep list, which is why that list was emptied first.
    target.model.loadStateFromXml (slot, true, true);

    // Both sides are saved in the preset form, since a slot saved that way has no view values or
    // keep list to carry over.
    EXPECT_EQ (text (*save (target.model, true)), text (*save (source.model, true)));
}

TEST (EngineState, ARootWithoutEngineElementChangesNothing)
{
    StateRig rig;
    // The value 40 differs from the load default of 16, so a load that fell back to defaults would
    // be caught as well as one that read the wrong element.
    rig.model.setNumOfSteps (40, false);
    const auto before = text (*save (rig.model, false));
    rig.log.clear();

    juce::XmlElement root ("quorvale.lumenfold_State");
    // The tag differs from the engine's by one extra letter. A search that accepted a matching
    // beginning would set the step count to 3.
    root.createNewChildElement ("LumenweaveX")->setAttribute ("numOfArpSteps", 3);
    rig.model.loadStateFromXml (root, false, false);

    EXPECT_EQ (text (*save (rig.model, false)), before);
    EXPECT_TRUE (rig.log.events.empty());
}

TEST (EngineState, TagsAreFoundWhateverTheirCase)
{
    StateRig rig;
    // Each level is spelled in a different case. The literal also shows the layout of the format:
    // an interval's attribute is named after its position, i0 for the first and i1 for the second,
    // and the STEP elements follow the empty STEPS element as siblings, not as its children.
    rig.model.loadStateFromXml (*parse ("<ROOT><lumenweave numOfArpSteps=\"7\"><SCALESLIST><Scale name=\"Two\">"
                                        "<INTERVAL i0=\"0\"/><Interval i1=\"5\"/></Scale></SCALESLIST>"
                                        "<steps/><step index=\"4\" active=\"0\"/></lumenweave></ROOT>"),
                                false, false);

    EXPECT_EQ (rig.model.getNumOfArpSteps(), 7);
    // The loaded scale, then the custom scale every loaded list ends in.
    EXPECT_EQ (rig.model.getMidiScales().scales.size(), 2);
    EXPECT_EQ (rig.model.getMidiScales().scales[0].intervals, juce::Array<int> ({0, 5}));
    EXPECT_EQ (rig.model.getMidiScales().scales[1].name, "Custom");
    EXPECT_FALSE (rig.model.getStep (4).active.load());
}

TEST (EngineState, MissingAttributesTakeTheirDefaults)
{
    // The model is scrambled first so that a default seen afterwards was put there by the load and
    // is not just left from construction. Keyboard mode is switched on separately because scramble
    // does not set it.
    StateRig rig;
    scramble (rig.model);
    rig.model.setKeyboardModeActive (true, false);
    // Read after scrambling, since a missing collection keeps the current value instead of going
    // back to a default.
    const auto collection = rig.model.getNoteCollection();

    rig.model.loadStateFromXml (*parse ("<root><Lumenweave/></root>"), false, false);

    const auto& m = rig.model;
    EXPECT_EQ (m.getScale(), 0);
    EXPECT_EQ (m.getRootNote(), 0);
    EXPECT_EQ (m.getNumOfArpSteps(), 16);
    EXPECT_EQ (m.getNotesDurationInSeconds(), 0.1f);
    EXPECT_EQ (m.getNoteCollection(), collection) << "a missing collection changes nothing";
    EXPECT_FALSE (m.getQuantizeActive());
    EXPECT_EQ (m.getGridSize(), 64);
    EXPECT_TRUE (m.getLinkRangeNotesActive());
    EXPECT_EQ (m.getEvenOffset(), 0.0f);
    EXPECT_FALSE (m.getShowScaleEditor());
    EXPECT_EQ (m.getOctaveOptionSelected(), octaveZero);
    EXPECT_FALSE (m.getQuantizeNoteDurationActive());
    EXPECT_EQ (m.getQuantizedNoteDuration(), 1.0) << "1, not the start value 16";
    // The root has no "pv", so the missing offset takes 15 as it is. With a version from 1.0.0 up
    // to 1.1.3 the same element would give 14.
    EXPECT_EQ (m.getQuantizedOffsetIndex(), 15);
    EXPECT_EQ (m.getLoopLength(), loopLength4);
    EXPECT_EQ (m.getFreeOffset(), 0.0);
    EXPECT_FALSE (m.getLinkPlayWithDAW());
    EXPECT_FALSE (m.getKeyboardModeActive());
    EXPECT_TRUE (m.getRetriggerActive());
    EXPECT_EQ (m.getProbability(), 100);
    EXPECT_EQ (m.getSpeedOffset(), 0.0f);
    EXPECT_TRUE (m.getRandomVelocityActive());
    EXPECT_EQ (m.getMinVelocity(), 50);
    EXPECT_EQ (m.getMaxVelocity(), 100);
    EXPECT_FALSE (m.getInvertDirection());
    EXPECT_EQ (m.getGlobalOffset(), 0.0);
    EXPECT_FALSE (m.getUseInputNotes());
    EXPECT_EQ (m.getTempoBpm(), 120.0);
    EXPECT_TRUE (m.getSyncActive());
    EXPECT_FALSE (m.getShowNotes());
    EXPECT_TRUE (m.getShowLines());
    EXPECT_TRUE (m.getShowOrbits());
    EXPECT_FALSE (m.getMaintainControlVisibility());
    EXPECT_EQ ((int) m.getNoteEditorSelectedType(), 0);

    for (int bar = 0; bar < 8; ++bar)
    {
        EXPECT_FALSE (m.getTriggerBarActive (bar)) << "a missing switch is off, bar 1 included";
        EXPECT_EQ (m.getTriggerBarOctave (bar), octaveZero);

        // The expected options come from the default table for each bar separately, because the
        // defaults need not be the same for all bars.
        for (int option = 0; option < 5; ++option)
            EXPECT_EQ (m.getOctaveOptionsAvailableForTrigger()[(size_t) bar][(size_t) option].load(),
                       ZRGlobal::octaveOptionsAvailableForTriggerDefault[(size_t) bar][(size_t) option]);
    }

    // The random-octave switches have no reset value.
    EXPECT_TRUE (m.getTriggerRandomBarActive (5));

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        EXPECT_TRUE (m.getStep (i).active.load()) << "without STEPS every step sounds";

    EXPECT_EQ (m.getMidiScales().scales.size(), 58) << "without a list, the built-in scales";
    EXPECT_EQ (m.getMidiScales().scales.getLast().intervals.size(), 12) << "the custom scale's edit is gone";
}

TEST (EngineState, WholeNumbersDoublesAndSwitchesReadInTheirStoredForms)
{
    // Whole numbers skip leading space and a plus sign and stop at the first character that is no
    // digit, so " +12abc" gives 12. Switches accept words, with "Yes" as on and "no" as off. The
    // two selections keep 8 bits: 259 is 256 + 3 and leaves 3, and -1 has all bits set and leaves
    // 255.
    StateRig rig;
    rig.model.loadStateFromXml (*parse ("<root><Lumenweave numOfArpSteps=\" +12abc\" quantizedNoteDuration=\"32.0\""
                                        " tempoBpm=\"  98.25\" syncActive=\"no\" retriggerActive=\"Yes\" noteCollection=\"x\""
                                        " octaveOptionSelected=\"259\" noteEditorSelectedType=\"-1\"/></root>"),
                                false, false);

    EXPECT_EQ (rig.model.getNumOfArpSteps(), 12);
    EXPECT_EQ (rig.model.getQuantizedNoteDuration(), 32.0);
    EXPECT_FALSE (rig.model.getSyncActive());
    EXPECT_EQ (rig.model.getTempoBpm(), 98.25);
    EXPECT_TRUE (rig.model.getRetriggerActive());
    EXPECT_EQ (rig.model.getNoteCollection(), 0) << "text that is not a number reads as 0";
    EXPECT_EQ (rig.model.getOctaveOptionSelected(), octavePlus12) << "only the low 8 bits count";
    EXPECT_EQ ((int) rig.model.getNoteEditorSelectedType(), 255);
}

//==============================================================================
TEST (EngineState, TheQuantizedOffsetOfVersionsBefore114CountedFromOne)
{
    // Null pointers stand for an attribute that is absent, which must stay distinct from an empty
    // or zero text.
    struct Case
    {
        const char* version; // nullptr: no "pv"
        const char* stored;  // nullptr: no "quantizedOffset"
        int expected;
    };

    // Versions from 1.0.0 up to 1.1.3, including the short form "1.1", have their offset lowered
    // by one; 0.9.9 and a missing version do not. The result is then held within 0 to 23: "24"
    // under 1.1.3 becomes 23, "0" would become -1 and ends at 0, and "30" under 1.3.1 ends at 23.
    // The last row starts from the smallest 32-bit integer, where taking one away would overflow,
    // and must still give 0.
    const Case cases[] = {
        {"1.0.0", "16", 15},
        {"1.1.0", "16", 15},
        {"1.1.3", "16", 15},
        {"1.1", "16", 15},
        {"1.1.4", "16", 16},
        {"1.3.1", "16", 16},
        {"0.9.9", "16", 16},
        {nullptr, "16", 16},
        {"1.1.3", "0", 0},
        {"1.1.3", "24", 23},
        {"1.3.1", "30", 23},
        {"1.3.1", "-4", 0},
        // Missing: 15, lowered like a stored one.
        {"1.3.1", nullptr, 15},
        {"1.0.5", nullptr, 14},
        {"1.0.0", "-2147483648", 0},
    };

    for (const auto& c : cases)
    {
        // The null pointers are replaced before joining, because the trace text is built for the
        // rows without a version or a stored value too.
        SCOPED_TRACE (juce::String ("pv ") + (c.version ? c.version : "(none)") + " stored " + (c.stored ? c.stored : "(none)"));

        juce::XmlElement engine (ZRLumenfoldModel::stateElementTag);

        if (c.stored != nullptr)
            engine.setAttribute ("quantizedOffset", c.stored);

        StateRig rig;
        // No row expects 3, so a load that left the offset untouched fails in each case.
        rig.model.setQuantizedOffsetIndex (3, false);
        rig.model.loadStateFromXml (*rootHolding (engine, c.version), true, false);
        EXPECT_EQ (rig.model.getQuantizedOffsetIndex(), c.expected);

        // A pattern slot carries its version itself.
        juce::XmlElement slot (engine);
        // The slot starts as a copy of the engine element under another tag, so both ways of
        // loading see the same stored offset and differ only in where the version is found.
        slot.setTagName ("pattern0");

        if (c.version != nullptr)
            slot.setAttribute ("pv", c.version);

        // A second rig starts again from 3, so the result of the first load cannot hide a failure
        // of the slot load.
        StateRig patternRig;
        patternRig.model.setQuantizedOffsetIndex (3, false);
        patternRig.model.loadStateFromXml (slot, true, true);
        EXPECT_EQ (patternRig.model.getQuantizedOffsetIndex(), c.expected);
    }
}

TEST (EngineState, AQuantizedOffsetUnderAnotherNameIsNotRead)
{
    StateRig rig;
    rig.model.setQuantizedOffsetIndex (3, false);

    // The attribute the loader knows is "quantizedOffset". A result of 15 shows that the load took
    // place and used the default for a missing offset; 4 would mean that the other name was read,
    // and 3 that nothing was loaded.
    rig.model.loadStateFromXml (*parse ("<ZRPresetTag><Lumenweave quantizedOffsetIndex=\"4\" sequencerType=\"2\"/></ZRPresetTag>"),
                                true, false);

    EXPECT_EQ (rig.model.getQuantizedOffsetIndex(), 15);
}

//==============================================================================
TEST (EngineState, APresetLoadLeavesTheKeptValuesAlone)
{
    using Prepare = std::function<void (M)>;

    // A case fills one model to make the preset and prepares another to receive it. The flag comes
    // last with a default, so rows leave it out unless they want a full load.
    struct Case
    {
        const char* what;
        juce::StringArray keepList;
        Prepare source; // the values the preset carries
        Prepare target; // the values before the load
        std::function<void (M)> check;
        bool isPresetLoad = true;
    };

    // These four entries are what the model starts with. They are written out here because each
    // case replaces the target's keep list before its load.
    const juce::StringArray starting{ID::linkPlayWithDaw, ID::keyboardModeActive, ID::transportPlay,
                                     ID::quantizeNoteDurationActive};

    const Case cases[] = {
        {"the starting list keeps the transport and the duration switch, not the duration", starting,
         [] (M m)
         { m.setQuantizedNoteDuration (32.0, false); },
         [] (M m)
         { m.setQuantizeNoteDurationActive (true, false); m.setKeyboardModeActive (true, false); },
         [] (M m)
         {
             // The switch is on the keep list and stays on, while the duration is not on it and
             // takes the preset's 32. The two are kept separately although they belong to one
             // feature.
             EXPECT_TRUE (m.getQuantizeNoteDurationActive());
             EXPECT_TRUE (m.getKeyboardModeActive());
             EXPECT_EQ (m.getQuantizedNoteDuration(), 32.0);
         }},
        {"keeping keyboard mode alone also keeps the link", {ID::keyboardModeActive}, [] (M m)
         { m.setLinkPlayWithDAW (true); },
         [] (M) {},
         [] (M m)
         { EXPECT_FALSE (m.getLinkPlayWithDAW()); }},
        {"keeping the link alone also keeps keyboard mode", {ID::linkPlayWithDaw}, [] (M m)
         { m.setKeyboardModeActive (true, false); },
         [] (M) {},
         [] (M m)
         { EXPECT_FALSE (m.getKeyboardModeActive()); }},
        {"a full load ignores the keep list", {ID::probability, ID::keyboardModeActive}, [] (M m)
         { m.setProbability (40, false); m.setKeyboardModeActive (true, false); },
         [] (M) {},
         [] (M m)
         { EXPECT_EQ (m.getProbability(), 40); EXPECT_TRUE (m.getKeyboardModeActive()); },
         false},
        {"a kept value", {ID::probability}, [] (M m)
         { m.setProbability (40, false); m.setNumOfSteps (9, false); },
         [] (M m)
         { m.setProbability (70, false); },
         [] (M m)
         { EXPECT_EQ (m.getProbability(), 70); EXPECT_EQ (m.getNumOfArpSteps(), 9); }},
        {"a kept bar", {ID::triggerBar3}, [] (M m)
         { m.setTriggerBarActive (2, true, false); m.setTriggerBarActive (3, true, false); },
         [] (M) {},
         [] (M m)
         { EXPECT_FALSE (m.getTriggerBarActive (2)); EXPECT_TRUE (m.getTriggerBarActive (3)); }},
        {"a kept bar octave and random-octave switch", {ID::triggerBar2Octave, ID::triggerBar2ToggleRandomOctave}, [] (M m)
         { m.setOctaveForTiggerBar (1, octavePlus24, false); m.setToggleRandomOctaveModeActive (1, true, false);
                     // Bar index 2 gets the same octave but is not on the keep list. It has to
                     // load, which shows that keeping works for each bar on its own.
                     m.setOctaveForTiggerBar (2, octavePlus24, false); },
         [] (M m)
         { m.setOctaveForTiggerBar (1, octaveMinus12, false); },
         [] (M m)
         {
             // The identifiers count bars from one, so triggerBar2Octave protects index 1. Its
             // octave stays at the target's own value, and the random-octave switch stays off
             // although the preset has it on.
             EXPECT_EQ (m.getTriggerBarOctave (1), octaveMinus12);
             EXPECT_FALSE (m.getTriggerRandomBarActive (1));
             EXPECT_EQ (m.getTriggerBarOctave (2), octavePlus24);
         }},
        {"a kept scale", {ID::scale, ID::rootNote}, [] (M m)
         { m.setScale (3, false); m.setRootNote (5, false); },
         [] (M m)
         { m.setScale (7, false); m.setRootNote (2, false); },
         [] (M m)
         { EXPECT_EQ (m.getScale(), 7); EXPECT_EQ (m.getRootNote(), 2); }},
        {"play is kept by its transport identifier", {ID::transportPlay}, [] (M m)
         { m.setPlay (true); },
         [] (M) {},
         [] (M m)
         { EXPECT_FALSE (m.getPlay()); }},
    };

    // The override lives until the end of the test, so the source and target rigs of all cases are
    // built, saved and loaded in plugin mode.
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        StateRig source;
        c.source (source.model);
        // The preset is saved without the case's keep list, so it carries the kept values too. It
        // is the target's list, at load time, that decides what is passed over.
        const auto preset = rootHolding (*save (source.model, true));

        StateRig target;
        c.target (target.model);
        // The list is replaced as the last step before the load, after the target's own values are
        // in place.
        setList (target.model, &ZRLumenfoldModel::getKeepList, c.keepList);

        target.model.loadStateFromXml (*preset, c.isPresetLoad, false);
        c.check (target.model);
    }
}

TEST (EngineState, APresetNeverTouchesTheViewValuesOrTheKeepList)
{
    StateRig source;
    // These values are the opposite of what a fresh target holds, and the keep list has one entry
    // instead of four, so anything that leaked through the preset load would be seen below.
    source.model.setShowNotes (true);
    source.model.setShowLines (false);
    source.model.setNoteEditorSelectedType ((ZRNoteEditorType) 2);
    setList (source.model, &ZRLumenfoldModel::getKeepList, {ID::gridSize});

    // Even an element in full form: a preset load reads no view value and no keep list.
    const auto full = rootHolding (*save (source.model, false));

    StateRig target;
    target.log.clear();
    target.model.loadStateFromXml (*full, true, false);

    EXPECT_FALSE (target.model.getShowNotes());
    EXPECT_TRUE (target.model.getShowLines());
    // The target still has its own four starting entries; taking over the source's list would
    // leave one.
    EXPECT_EQ (target.model.getKeepList().size(), 4);
    EXPECT_EQ (target.log.count ("noteEditorSelectedTypeChanged"), 0u);

    // And the preset form has none of them to read.
    const auto preset = save (source.model, true);

    // The names are looked up in the saved element itself, so this part does not depend on what a
    // load does with them.
    for (auto name : {"showNotes", "showLines", "showOrbits", "noteEditorSelectedType", "maintainControlVisibility"})
        EXPECT_FALSE (preset->hasAttribute (name)) << name;

    EXPECT_EQ (preset->getChildByName ("keepOnPresetSwitchList"), nullptr);
}

TEST (EngineState, BarOctavesAreResetWithoutTriggersWhateverTheKeepList)
{
    // The octave, its keep entry and option 4 of the same bar are all set away from the state
    // expected after the load.
    StateRig rig;
    rig.model.setOctaveForTiggerBar (1, octavePlus24, false);
    {
        const juce::ScopedLock sl (rig.model.getLock());
        rig.model.getKeepList().add (ID::triggerBar2Octave);
        rig.model.getOctaveOptionsAvailableForTrigger()[1][4] = true;
    }

    // With no Triggers child to read, the load resets the bar's octave and its allowed options
    // even though the keep list names the octave. The keep list protects these values against
    // stored ones, not against this reset.
    rig.model.loadStateFromXml (*parse ("<ZRPresetTag><Lumenweave/></ZRPresetTag>"), true, false);

    EXPECT_EQ (rig.model.getTriggerBarOctave (1), octaveZero);
    EXPECT_FALSE (rig.model.getOctaveOptionsAvailableForTrigger()[1][4].load());
}

//==============================================================================
TEST (EngineState, APresetOnlyEverAddsToTheRandomList)
{
    struct Case
    {
        const char* what;
        const char* storedList; // the RANDOMLIST element
        juce::StringArray expectedAdded;
        bool secondLoadAddsNothing = true;
    };

    // Rows give the entries expected after those already in the list. Without a listSize the
    // current length is the limit: the list starts with 12 entries, so indices 0 to 11 are read
    // and componentID12 is not. After "Scale" and "Tempo" it holds 14, so a second load would
    // reach "Sync". The row with the huge listSize must finish quickly, which rules out counting
    // through all the indices.
    const Case cases[] = {
        {"new entries are appended in index order",
         "<RANDOMLIST listSize=\"3\" componentID1=\"Scale\" componentID0=\"Root_Note\" componentID2=\"Tempo\"/>",
         {"Root_Note", "Scale", "Tempo"}},
        {"entries already held are passed over",
         "<RANDOMLIST listSize=\"2\" componentID0=\"Free_Offset\" componentID1=\"Scale\"/>",
         {"Scale"}},
        {"a smaller listSize reads only the first entries",
         "<RANDOMLIST listSize=\"1\" componentID0=\"Scale\" componentID1=\"Tempo\"/>",
         {"Scale"}},
        {"a larger listSize passes over the missing entries",
         "<RANDOMLIST listSize=\"6\" componentID0=\"Scale\" componentID4=\"Tempo\"/>",
         {"Scale", "Tempo"}},
        {"empty entries are passed over", "<RANDOMLIST listSize=\"2\" componentID0=\"\" componentID1=\"Tempo\"/>", {"Tempo"}},
        {"a listSize of 0 reads nothing", "<RANDOMLIST listSize=\"0\" componentID0=\"Scale\"/>", {}},
        {"a missing listSize reads as many as the list holds",
         "<RANDOMLIST componentID0=\"Scale\" componentID11=\"Tempo\" componentID12=\"Sync\"/>",
         {"Scale", "Tempo"},
         false}, // the list has grown, so the next load reads further
        {"entries are compared with their case, and what is not ours is passed over",
         "<RANDOMLIST listSize=\"3\" componentID0=\"scale\" componentID1=\"NotOurs\" componentID2=\"Scale\"/>",
         {"Scale"}},
        {"an entry repeated in the file is taken once",
         "<RANDOMLIST listSize=\"3\" componentID0=\"Tempo\" componentID1=\"Scale\" componentID2=\"Tempo\"/>",
         {"Tempo", "Scale"}},
        {"only the plain decimal form names an entry",
         "<RANDOMLIST listSize=\"9\" componentID01=\"Scale\" componentID3=\"Tempo\"/>",
         {"Tempo"}},
        {"a huge listSize reads what is there, at once",
         "<RANDOMLIST listSize=\"2147483647\" componentID2000000000=\"Scale\"/>",
         {"Scale"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        StateRig rig;
        // This is a copy, taken before the load changes the list it came from.
        const auto before = rig.model.getRandomList();
        const auto element = "<root><Lumenweave>" + juce::String (c.storedList) + "</Lumenweave></root>";

        rig.model.loadStateFromXml (*parse (element), true, false);

        auto expected = before;
        expected.addArray (c.expectedAdded);
        // Joining the entries compares their order as well: the old ones must stay in front and
        // the new ones follow in index order.
        EXPECT_EQ (rig.model.getRandomList().joinIntoString (","), expected.joinIntoString (","));

        // Loading the same element again adds nothing more.
        if (!c.secondLoadAddsNothing)
            continue;

        rig.model.loadStateFromXml (*parse (element), true, false);
        EXPECT_EQ (rig.model.getRandomList().joinIntoString (","), expected.joinIntoString (","));
    }
}

TEST (EngineState, TheKeepListIsWrittenWithItsSizeAndReadOnlyByAFullLoad)
{
    StateRig source;
    // An emptied list is still written as an element, with a listSize of 0 and no entries, so the
    // file records that the user's list is empty.
    setList (source.model, &ZRLumenfoldModel::getKeepList, {});
    const auto emptied = save (source.model, false);
    const auto* stored = emptied->getChildByName ("keepOnPresetSwitchList");
    // The checks below go through this pointer, so the test stops here if the element is absent.
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->getStringAttribute ("listSize"), "0");
    EXPECT_EQ (stored->getNumAttributes(), 1);

    setList (source.model, &ZRLumenfoldModel::getKeepList, {ID::gridSize, ID::scale});
    const auto root = rootHolding (*save (source.model, false));

    // A state's list is the list: the starting entries that it no longer holds stay out.
    StateRig target;
    target.model.loadStateFromXml (*root, false, false);
    const juce::StringArray expected{ID::gridSize, ID::scale};
    EXPECT_EQ (target.model.getKeepList(), expected);

    StateRig presetTarget;
    // The same root read as a preset leaves the four starting entries alone, although the element
    // holds a list of two.
    presetTarget.model.loadStateFromXml (*root, true, false);
    EXPECT_EQ (presetTarget.model.getKeepList().size(), 4);
}

//==============================================================================
TEST (EngineState, TheQuirksOfTheFormatAreKept)
{
    struct Case
    {
        // The body holds either attributes or child elements, and its first character tells which.
        // A case without preparation passes nullptr for "before".
        const char* what;
        const char* body; // attributes and children of the engine element
        std::function<void (M)> before;
        std::function<void (M)> check;
    };

    // In the quantize row a grid of 4 has steps of 0.25, so 0.3 snaps to 0.25 and 0.6 to 0.5. This
    // needs the switch and the grid size to be loaded before the offsets. In the row with crossing
    // ends, 80 and 70 close to a range from 80 to 80.
    const Case cases[] = {
        {"every bar takes the one stored row of allowed octaves",
         "<Triggers><triggerBarsOctave OctForTriggerAvailabel0=\"1\" OctForTriggerAvailabel1=\"0\"/></Triggers>", nullptr,
         [] (M m)
         {
             for (int bar = 0; bar < 8; ++bar)
             {
                 const auto& row = m.getOctaveOptionsAvailableForTrigger()[(size_t) bar];
                 // The stored row names options 0 and 1 only. Options 2 and 3 must come out on and
                 // option 4 off, the same for all eight bars.
                 EXPECT_TRUE (row[0].load() && !row[1].load() && row[2].load() && row[3].load() && !row[4].load())
                     << "bar " << bar;
             }
         }},
        {"an interval without its attribute is its own position",
         "<scalesList><scale name=\"S\"><interval i0=\"4\"/><interval/><interval/></scale></scalesList>", nullptr,
         [] (M m)
         { EXPECT_EQ (m.getMidiScales().scales[0].intervals, juce::Array<int> ({4, 1, 2})); }},
        {"a scale without a name is called Scale", "<scalesList><scale><interval i0=\"0\"/></scale></scalesList>", nullptr,
         [] (M m)
         { EXPECT_EQ (m.getMidiScales().scales[0].name, "Scale"); }},
        {"steps apply by index, in any order, the last one winning",
         "<STEPS/><STEP index=\"9\" active=\"0\"/><STEP index=\"2\" active=\"0\"/><STEP index=\"9\" active=\"1\"/>"
         "<STEP index=\"82\" active=\"0\"/><STEP index=\"-1\" active=\"0\"/><STEP active=\"0\"/>",
         [] (M m)
         { const juce::ScopedLock sl (m.getLock()); m.getStep (30).active = false; },
         [] (M m)
         {
             // Step 9 is named twice, first off and then on, and the later element decides.
             EXPECT_TRUE (m.getStep (9).active.load());
             EXPECT_FALSE (m.getStep (2).active.load());
             EXPECT_FALSE (m.getStep (0).active.load()) << "a STEP without index is step 0";
             EXPECT_FALSE (m.getStep (30).active.load()) << "steps no STEP names keep their values";
             EXPECT_TRUE (m.getStep (81).active.load()) << "index 82 names no step";
         }},
        {"without STEPS every step sounds, even with STEP elements",
         "<STEP index=\"3\" active=\"0\"/>",
         [] (M m)
         { const juce::ScopedLock sl (m.getLock()); m.getStep (81).active = false; },
         [] (M m)
         {
             EXPECT_TRUE (m.getStep (3).active.load());
             EXPECT_TRUE (m.getStep (81).active.load());
         }},
        {"STEPS without STEP changes no step", "<STEPS/>",
         [] (M m)
         { const juce::ScopedLock sl (m.getLock()); m.getStep (81).active = false; },
         [] (M m)
         { EXPECT_FALSE (m.getStep (81).active.load()); }},
        {"stored notes do not outlast the load",
         "<STEPS/><STEP index=\"0\" note=\"5\"/><STEP index=\"1\" note=\"200\"/>", nullptr,
         [] (M m)
         {
             // The stored notes 5 and 200 are gone after the load, and the steps hold 60 and 62
             // instead.
             EXPECT_EQ (m.getStep (0).note.load(), 60);
             EXPECT_EQ (m.getStep (1).note.load(), 62);
         }},
        {"play loads off in keyboard mode", "play=\"1\" keyboardModeActive=\"1\"", nullptr,
         [] (M m)
         { EXPECT_TRUE (m.getKeyboardModeActive()); EXPECT_FALSE (m.getPlay()); }},
        {"play loads on otherwise", "play=\"1\"", nullptr, [] (M m)
         { EXPECT_TRUE (m.getPlay()); }},
        // Through the linked setters the range used to come back shifted: 48..96
        // loading 60..97 gave 49..97.
        {"a range saved linked loads back exactly and stays linked", "minNote=\"60\" maxNote=\"97\"",
         [] (M m)
         {
             // Two linked setters cannot change the width of a range. From 48..96, setting the low
             // end to 60 moves it by 12 to 60..108, and setting the high end to 97 moves it back
             // by 11 to 49..97. The load must give 60..97, so both ends have to be written without
             // the link's shift. The link is off here only while the starting range is made.
             m.setLinkRangeNotesActive (false, false);
             m.setMinNote (48, false);
             m.setMaxNote (96, false);
             m.setLinkRangeNotesActive (true, false);
         },
         [] (M m)
         {
             EXPECT_EQ (m.getMinNote(), 60);
             EXPECT_EQ (m.getMaxNote(), 97);
             EXPECT_TRUE (m.getLinkRangeNotesActive());
         }},
        {"a linked range below the current one loads exactly", "minNote=\"20\" maxNote=\"30\"", nullptr,
         [] (M m)
         {
             // The body has no linkRangeNotesActive, so the link takes its default of on, and the
             // ends must still arrive exactly as stored.
             EXPECT_EQ (m.getMinNote(), 20);
             EXPECT_EQ (m.getMaxNote(), 30);
             EXPECT_TRUE (m.getLinkRangeNotesActive());
         }},
        {"a damaged range whose ends cross closes on its low end", "linkRangeNotesActive=\"0\" minNote=\"80\" maxNote=\"70\"", nullptr,
         [] (M m)
         { EXPECT_EQ (m.getMinNote(), 80); EXPECT_EQ (m.getMaxNote(), 80); }},
        {"an unlinked range takes both stored ends", "linkRangeNotesActive=\"0\" minNote=\"40\" maxNote=\"70\"", nullptr,
         [] (M m)
         { EXPECT_EQ (m.getMinNote(), 40); EXPECT_EQ (m.getMaxNote(), 70); }},
        {"the bars are written directly", "trigger0=\"0\" trigger6=\"1\"", nullptr,
         [] (M m)
         { EXPECT_FALSE (m.getTriggerBarActive (0)); EXPECT_TRUE (m.getTriggerBarActive (6)); }},
        {"quantize snaps the offsets read after it to the loaded grid",
         "quantizeActive=\"1\" gridSize=\"4\" freeOffset=\"0.3\" evenOffset=\"0.6\"", nullptr,
         [] (M m)
         { EXPECT_EQ (m.getFreeOffset(), 0.25); EXPECT_EQ (m.getEvenOffset(), 0.5f); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        StateRig rig;

        // Calling an empty std::function throws, so rows without preparation are skipped here.
        if (c.before)
            c.before (rig.model);

        // A body that starts with "<" goes between the tags as children; any other is placed
        // inside the opening tag as attributes. A row therefore cannot mix the two.
        const auto body = juce::String (c.body);
        const auto attributes = body.startsWith ("<") ? juce::String() : body;
        const auto children = body.startsWith ("<") ? body : juce::String();

        rig.model.loadStateFromXml (*parse ("<root><Lumenweave " + attributes + ">" + children + "</Lumenweave></root>"),
                                    false, false);
        c.check (rig.model);
    }
}

TEST (EngineState, ALoadAnnouncesTheBarsAndTheSelectionOnce)
{
    StateRig rig;
    const auto element = rootHolding (*save (rig.model, false));
    rig.log.clear();

    rig.model.loadStateFromXml (*element, false, false);

    // A load sets all eight bars, yet listeners hear of it once and not once for each bar.
    EXPECT_EQ (rig.log.count ("triggerBarActiveChanged"), 1u);
    EXPECT_EQ (rig.log.count ("stepsSelectedChanged"), 1u);
    // The load also leaves a request to switch all notes off.
    EXPECT_TRUE (rig.model.getAllNotesOffRequest());
}

TEST (EngineState, ALoadOnAWorkerThreadPostsItsAnnouncements)
{
    // Presets load on the pool's threads.
    StateRig source;
    source.model.setNumOfSteps (23, false);
    const auto preset = rootHolding (*save (source.model, true));

    StateRig target;
    target.log.clear();

    // The worker is joined before the target is read, so the load is complete and the getters
    // below do not run alongside it.
    std::thread worker ([&]
                        { target.model.loadStateFromXml (*preset, true, false); });
    worker.join();

    EXPECT_EQ (target.model.getNumOfArpSteps(), 23);
    // Announcements from a worker thread are posted to the message loop, so nothing arrives until
    // this thread runs it. The wait ends with the bar announcement, and the one for the step count
    // must have come by then.
    EXPECT_TRUE (lumenfold::test::runMessageLoopUntil ([&]
                                                       { return target.log.count ("triggerBarActiveChanged") > 0; }));
    EXPECT_EQ (target.log.count ("numOfArpStepsChanged 23"), 1u);
}

//==============================================================================
TEST (EngineState, EntriesRemovedFromTheListsStayRemovedAfterAFullLoad)
{
    StateRig source;
    {
        // One entry is taken from each list and one added to the keep list, so the load must
        // replace the target's starting lists. Merging with them would bring the removed entries
        // back.
        const juce::ScopedLock sl (source.model.getLock());
        source.model.getRandomList().removeString (ID::numOfArpSteps);
        source.model.getKeepList().removeString (ID::transportPlay);
        source.model.getKeepList().add (ID::probability);
    }

    const auto root = rootHolding (*save (source.model, false));

    StateRig target;
    target.model.loadStateFromXml (*root, false, false);

    EXPECT_EQ (target.model.getRandomList(), source.model.getRandomList());
    EXPECT_EQ (target.model.getKeepList(), source.model.getKeepList());
    EXPECT_FALSE (target.model.getRandomList().contains (ID::numOfArpSteps));
    EXPECT_FALSE (target.model.getKeepList().contains (ID::transportPlay));

    // And it saves back the same lists.
    const auto again = save (target.model, false);

    // The stored elements are compared as text, which covers listSize and the index of each entry
    // along with the names.
    for (auto tag : {"RANDOMLIST", "keepOnPresetSwitchList"})
        EXPECT_EQ (text (*again->getChildByName (tag)),
                   text (*root->getChildByName (ZRLumenfoldModel::stateElementTag)->getChildByName (tag)))
            << tag;

    // A preset holding the starting lists then takes nothing from the keep list
    // and adds back only to the random list.
    StateRig fresh;
    // A fresh model's preset carries the starting random list, which still has numOfArpSteps.
    // Since a preset load adds missing entries, the removed one returns.
    const auto preset = rootHolding (*save (fresh.model, true));
    target.model.loadStateFromXml (*preset, true, false);

    EXPECT_EQ (target.model.getKeepList(), source.model.getKeepList());
    EXPECT_TRUE (target.model.getRandomList().contains (ID::numOfArpSteps));
}

TEST (EngineState, AStoredListTakesOnlyOurIdentifiersEachOnce)
{
    // Thousands of long entries that are none of ours, and repeats of ours: the
    // list read holds each identifier of ours once.
    juce::XmlElement stored ("RANDOMLIST");
    stored.setAttribute ("listSize", 3000);

    // Indices 7, 507, 1007, 1507, 2007 and 2507 hold the known identifier. The other entries are a
    // number followed by 1000 letters and match nothing.
    for (int i = 0; i < 3000; ++i)
        stored.setAttribute ("componentID" + juce::String (i),
                             i % 500 == 7 ? ID::scale : juce::String (i) + juce::String::repeatedString ("x", 1000));

    juce::XmlElement engine (ZRLumenfoldModel::stateElementTag);
    engine.addChildElement (new juce::XmlElement (stored));

    StateRig rig;
    // A full load replaces the starting list, so one entry is left: the six repeats count once and
    // the unknown texts are dropped.
    rig.model.loadStateFromXml (*rootHolding (engine), false, false);
    EXPECT_EQ (rig.model.getRandomList(), juce::StringArray (ID::scale));
}

TEST (EngineState, ALoadTakesAtMostTheLargestScaleListAndNameASaveWritesBack)
{
    // Built as one standard string: appending to a growing framework string
    // thousands of times copies it each time.
    std::string list = "<scalesList>";

    // The number of scales and the length of the names are chosen to reach both limits. Each scale
    // also repeats the interval 4, to show that a repeat is dropped on loading.
    for (int i = 0; i < 5020; ++i)
        list += "<scale name=\"" + std::string (100, 'n') + "\"><interval i0=\"4\"/><interval i1=\"4\"/><interval i2=\"11\"/></scale>";

    list += "</scalesList>";

    StateRig rig;
    rig.model.loadStateFromXml (*parse ("<root><Lumenweave>" + juce::String (list) + "</Lumenweave></root>"), false, false);

    const auto& scales = rig.model.getMidiScales().scales;
    // The size is asserted before the loops, since they rely on the last scale being the custom
    // one.
    ASSERT_EQ (scales.size(), ZREngineStateXml::maximumScales);

    // The list did not end in the custom scale, so the last place is the custom
    // scale's and the stored scales fill the others.
    for (int i = 0; i < scales.size() - 1; ++i)
    {
        // Long names are cut to the limit, not refused, and the intervals 4, 4, 11 come out as 4,
        // 11.
        EXPECT_EQ (scales.getReference (i).name.length(), ZREngineStateXml::maximumScaleNameLength);
        EXPECT_EQ (scales.getReference (i).intervals, juce::Array<int> ({4, 11}));
    }

    EXPECT_EQ (scales.getLast().name, "Custom");

    // The saved list holds the same scales, in order.
    const auto saved = save (rig.model, false);
    const auto* savedList = saved->getChildByName ("scalesList");
    ASSERT_NE (savedList, nullptr);
    ASSERT_EQ (savedList->getNumChildElements(), ZREngineStateXml::maximumScales);

    for (auto* savedScale : savedList->getChildIterator())
    {
        // The last child is the custom scale, whose intervals differ from the stored ones, so only
        // its name is checked.
        if (savedScale == savedList->getChildElement (savedList->getNumChildElements() - 1))
        {
            EXPECT_EQ (savedScale->getStringAttribute ("name"), "Custom");
            continue;
        }

        // Intervals are numbered again on saving. The 11 that was read from i2 is now the second
        // interval and is written as i1, so dropping the repeat leaves no gap.
        ASSERT_EQ (savedScale->getNumChildElements(), 2);
        EXPECT_EQ (savedScale->getChildElement (0)->getIntAttribute ("i0"), 4);
        EXPECT_EQ (savedScale->getChildElement (1)->getIntAttribute ("i1"), 11);
    }
}
