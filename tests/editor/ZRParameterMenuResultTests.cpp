/*
 * Applies menu choices directly by item number and checks what they do to the model, the MIDI
 * mappings, the two identifier lists, the colours and the undo history. A choice joins two
 * moments: the flags taken when the menu was built and the manager's state when the item is
 * performed, and several tests make the two disagree on purpose. Undo steps are counted by
 * comparing the action manager's current index before and after. Only the last test asks an editor
 * to show a menu; the one before it runs handlers after their editor has closed.
 */
#include <gtest/gtest.h>

#include "ParameterMenuRig.h"
#include "TestHelpers.h"
#include "shared/ZRParametersIDs.h"

// What each chosen item does, with its undo behaviour, and that the handler a
// menu carries needs nothing of the editor that showed it.

namespace
{
using lumenfold::test::ParameterMenuRig;
using Menu = ZRParameterMenu;

/** The model's whole state as its saved element writes it. */
juce::String modelState (ZRLumenfoldModel& model)
{
    // Comparing two of these texts catches a change in any value that gets saved, without naming
    // the values one by one.
    juce::XmlElement root ("STATE");
    model.saveStateToXml (&root, false);
    return root.toString();
}

/** Records the mapping manager's status texts as they are delivered. */
struct StatusTexts : public ZRMidiMappingsManager::Listener
{
    // Keeps a reference and unregisters in the destructor, so it has to be declared after the rig:
    // it is then destroyed first, while the manager still exists.
    explicit StatusTexts (ZRMidiMappingsManager& m) : mappings (m) { mappings.addListener (this); }
    ~StatusTexts() override { mappings.removeListener (this); }

    // The tests read the list straight after a choice without running the message loop, so a text
    // counts only if it is delivered during the call.
    void midiMapForIDChanged (juce::String text) override { texts.add (text); }

    ZRMidiMappingsManager& mappings;
    juce::StringArray texts;
};

//==============================================================================
TEST (ZRParameterMenuResult, ResetValueIsOneUndoStep)
{
    ParameterMenuRig rig;
    rig.model().setLoopLength (loopLength16, false);
    const auto index = rig.actions().getCurrentIndex();

    rig.choose ("Loop_Length", Menu::resetValueItem);

    EXPECT_EQ (rig.model().getLoopLength(), loopLength4);
    // The snapshots form a ring: one step moves the index on by one, and from the last slot it
    // goes back to 0.
    EXPECT_EQ (rig.actions().getCurrentIndex(), (index + 1) % ZRActionManager::numSnapshots);
    EXPECT_FALSE (rig.actions().isActionOpen());
    // The slot the step started from holds the state before the reset, 16 and not 4, which is what
    // undo brings back.
    EXPECT_EQ (rig.actions().getSnapshot (index).loopLength, loopLength16);

    rig.actions().undo();
    EXPECT_EQ (rig.model().getLoopLength(), loopLength16);
}

// The index moves on by one for the gesture and the reset together, not by two. The length was
// still 4 when startAction took its snapshot; one taken by the reset would hold 16, so finding 4
// shows that none was taken.
TEST (ZRParameterMenuResult, ResetValueInsideAnOpenStepRecordsNothingNewAndClosesIt)
{
    ParameterMenuRig rig;
    const auto index = rig.actions().getCurrentIndex();
    rig.actions().startAction(); // a gesture still under way, before its change
    rig.model().setLoopLength (loopLength16, false);

    rig.choose ("Loop_Length", Menu::resetValueItem);

    EXPECT_EQ (rig.model().getLoopLength(), loopLength4);
    EXPECT_FALSE (rig.actions().isActionOpen());
    EXPECT_EQ (rig.actions().getCurrentIndex(), (index + 1) % ZRActionManager::numSnapshots);
    EXPECT_EQ (rig.actions().getSnapshot (index).loopLength, loopLength4) << "the open step's snapshot stays";
}

// The reset writes "off" and does not toggle: from on it goes to off, and a second reset from off
// leaves it there.
TEST (ZRParameterMenuResult, ResetValueSwitchesTheNoteDurationQuantizeOffAsOneStep)
{
    ParameterMenuRig rig;
    rig.model().setQuantizeNoteDurationActive (true, false);
    const auto index = rig.actions().getCurrentIndex();

    rig.choose ("quantize_Note_Duration_Active", Menu::resetValueItem);

    EXPECT_FALSE (rig.model().getQuantizeNoteDurationActive());
    EXPECT_EQ (rig.actions().getCurrentIndex(), (index + 1) % ZRActionManager::numSnapshots);

    rig.actions().undo();
    EXPECT_TRUE (rig.model().getQuantizeNoteDurationActive());

    // Already off: stays off.
    rig.model().setQuantizeNoteDurationActive (false, false);
    rig.choose ("quantize_Note_Duration_Active", Menu::resetValueItem);
    EXPECT_FALSE (rig.model().getQuantizeNoteDurationActive());
}

// The step is recorded whether or not the model knows a default for the identifier, so the index
// moves while the saved state stays the same. Loop length and step count are set beforehand, so
// that a reset reaching the wrong value would show in the text.
TEST (ZRParameterMenuResult, ResetValueOfAnIdentifierTheModelCannotResetChangesNothingButTheHistory)
{
    ParameterMenuRig rig;
    rig.model().setLoopLength (loopLength16, false);
    rig.model().setNumOfSteps (30, false);
    const auto before = modelState (rig.model());
    const auto index = rig.actions().getCurrentIndex();

    rig.choose ("Attack", Menu::resetValueItem);

    EXPECT_EQ (modelState (rig.model()), before);
    EXPECT_EQ (rig.actions().getCurrentIndex(), (index + 1) % ZRActionManager::numSnapshots);
}

//==============================================================================
TEST (ZRParameterMenuResult, TheMidiItemFollowsTheMappingOfMenuTimeAndTheLearningOfNow)
{
    struct Case
    {
        const char* name;
        // Goes into the flags, so it is what the open menu believed; mappedNow is what is really
        // bound when the item is performed. They differ in the row "bound while the menu was
        // open".
        bool mappedAtMenuTime;
        const char* learningNow; // "" for none
        bool mappedNow;
        bool expectLearning;
        // The learn identifier outlives the learn itself: rows that stop or end a learn still
        // expect the identifier that was being learned.
        const char* expectLearnID;
        bool expectMapped;
        int expectClearTexts;
    };

    // The rows follow one order of questions. If this parameter is being learned now, the learn
    // stops and a binding stays. Otherwise the flag of menu time decides: mapped removes the
    // binding and ends any learn, unmapped starts a learn here. So in the fifth row a binding made
    // meanwhile does not turn "learn" into "remove".
    const Case cases[] = {
        {"idle, unmapped: learn", false, "", false, true, "Loop_Length", false, 0},
        {"idle, mapped: remove", true, "", true, false, "", false, 1},
        {"learning it, unmapped: stop", false, "Loop_Length", false, false, "Loop_Length", false, 0},
        {"learning it, mapped: stop, binding kept", true, "Loop_Length", true, false, "Loop_Length", true, 0},
        {"bound while the menu was open: learn again", false, "", true, true, "Loop_Length", true, 0},
        {"mapped, another learning: remove and end that learn", true, "Scale", true, false, "Scale", false, 1},
        {"unmapped, another learning: the learn moves here", false, "Scale", false, true, "Loop_Length", false, 0},
    };

    for (const auto& c : cases)
    {
        ParameterMenuRig rig;
        StatusTexts status (rig.mappings());
        Menu::Flags flags;
        flags.mapped = c.mappedAtMenuTime;

        if (c.mappedNow)
            rig.bind ("Loop_Length", 20);

        if (juce::String (c.learningNow).isNotEmpty())
            rig.mappings().learnMidiAssignment (c.learningNow);

        const auto index = rig.actions().getCurrentIndex();
        Menu::perform (rig.manager, "Loop_Length", flags, Menu::midiLearnItem);

        EXPECT_EQ (rig.mappings().isLearning(), c.expectLearning) << c.name;

        // The row "idle, mapped: remove" involves no learn before or after, so the identifier is
        // not compared there.
        if (c.expectLearning || juce::String (c.learningNow).isNotEmpty())
        {
            EXPECT_EQ (rig.mappings().getLearnID(), juce::String (c.expectLearnID)) << c.name;
        }

        EXPECT_EQ (rig.mappings().isParamInCCAssigned ("Loop_Length"), c.expectMapped) << c.name;
        EXPECT_EQ (status.texts.size(), c.expectClearTexts) << c.name;
        // Mappings lie outside the undo history, so learning, stopping and removing all leave the
        // index where it was.
        EXPECT_EQ (rig.actions().getCurrentIndex(), index) << c.name << ": no undo step";
    }
}

// The status text carries the raw identifier with its underscores, unlike the menu's title, which
// shows spaces and capitals.
TEST (ZRParameterMenuResult, RemovingAMappingTellsTheIdentifierAsItIs)
{
    ParameterMenuRig rig;
    StatusTexts status (rig.mappings());
    rig.bind ("Number_Of_Arp_Notes", 74);

    rig.choose ("Number_Of_Arp_Notes", Menu::midiLearnItem);

    EXPECT_EQ (status.texts, juce::StringArray {"Clear map for Number_Of_Arp_Notes"});
    EXPECT_FALSE (rig.mappings().isParamInCCAssigned ("Number_Of_Arp_Notes"));
}

//==============================================================================
TEST (ZRParameterMenuResult, TheListsTakeAnIdentifierOnceAndLoseEveryCopy)
{
    // Pointers to the rig's member functions let the same checks run on both lists, with the item
    // number that goes with each.
    struct ListItem
    {
        int item;
        juce::StringArray (ParameterMenuRig::*read)();
        void (ParameterMenuRig::*write) (const juce::StringArray&);
    };

    const ListItem lists[] = {
        {Menu::globalRandomItem, &ParameterMenuRig::randomList, &ParameterMenuRig::setRandomList},
        {Menu::keepOnPresetSwitchItem, &ParameterMenuRig::keepList, &ParameterMenuRig::setKeepList},
    };

    for (const auto& list : lists)
    {
        ParameterMenuRig rig;
        (rig.*list.write) ({"Scale"});
        const auto index = rig.actions().getCurrentIndex();

        // Two menus built before either choice both say "add".
        const auto first = rig.flagsOf ("Loop_Length");
        const auto second = rig.flagsOf ("Loop_Length");
        Menu::perform (rig.manager, "Loop_Length", first, list.item);
        // This menu still says "add" although the identifier is in the list by now. The item is
        // performed as an add, not as a toggle, so the entry neither doubles nor disappears.
        Menu::perform (rig.manager, "Loop_Length", second, list.item);
        EXPECT_EQ ((rig.*list.read)(), (juce::StringArray {"Scale", "Loop_Length"})) << list.item;

        // A loaded state may bring copies; removing takes them all.
        (rig.*list.write) ({"Loop_Length", "Scale", "Loop_Length", "loop_length", "Loop_Length"});
        // The identifier is listed now, so this choice removes it. Of the five entries the three
        // exact matches go; "loop_length" stays because the comparison respects case.
        rig.choose ("Loop_Length", list.item);
        EXPECT_EQ ((rig.*list.read)(), (juce::StringArray {"Scale", "loop_length"})) << list.item;

        EXPECT_EQ (rig.actions().getCurrentIndex(), index) << "no undo step";
    }
}

// Both refusals come from perform itself: the flags say "not listed", so an add is attempted, and
// the identifier is turned down there. The keep list has no such filter and takes "Tempo".
TEST (ZRParameterMenuResult, OnlyPermittedIdentifiersEnterTheRandomListWhileAnyMayBeKept)
{
    ParameterMenuRig rig;
    Menu::Flags notListed;

    Menu::perform (rig.manager, "Random_Scale", notListed, Menu::globalRandomItem);
    Menu::perform (rig.manager, "Undo", notListed, Menu::globalRandomItem);
    EXPECT_TRUE (rig.randomList().isEmpty());

    Menu::perform (rig.manager, "Tempo", notListed, Menu::keepOnPresetSwitchItem);
    EXPECT_EQ (rig.keepList(), juce::StringArray {"Tempo"});
}

//==============================================================================
TEST (ZRParameterMenuResult, TheRandomColourItemFlipsTheFlagOfMenuTime)
{
    ParameterMenuRig rig;
    // A reference into the look, so the checks below see the values as they are after each choice.
    auto& flags = rig.look().coloursCanBeRandomized;

    rig.choose ("Center_Notes_Color_Selector", Menu::randomColourItem);
    EXPECT_FALSE (flags[2]);
    // The centre notes use index 2; the neighbours must not move with it.
    EXPECT_TRUE (flags[0] && flags[1] && flags[3]);

    rig.choose ("Center_Notes_Color_Selector", Menu::randomColourItem);
    EXPECT_TRUE (flags[2]);

    // A menu built while the flag was on sets it off, whatever it is now.
    Menu::Flags stale;
    // What gets written is the opposite of the flag in the menu. With true there and the real
    // value already false, the result is false; flipping the present value would have given true.
    stale.colourRandomised = true;
    flags[3] = false;
    Menu::perform (rig.manager, "outer_Notes_Color_Selector", stale, Menu::randomColourItem);
    EXPECT_FALSE (flags[3]);
}

// The copied colour is an optional that starts empty. Pasting then leaves the background, the
// history and the empty optional itself as they were.
TEST (ZRParameterMenuResult, PasteBeforeAnyCopyDoesNothing)
{
    ParameterMenuRig rig;
    rig.look().setColouForDestination (backgroundDestination, juce::Colour (0xff102030));
    const auto index = rig.actions().getCurrentIndex();

    rig.choose ("background_Color_Selector", Menu::pasteColourItem);

    EXPECT_EQ (rig.look().backgroundColour, juce::Colour (0xff102030));
    EXPECT_FALSE (rig.look().copiedColour.has_value());
    EXPECT_EQ (rig.actions().getCurrentIndex(), index);
}

TEST (ZRParameterMenuResult, CopyMainThenPasteOnBackgroundIsOneUndoStep)
{
    ParameterMenuRig rig;
    rig.look().setColouForDestination (backgroundDestination, juce::Colour (0xff102030));
    rig.look().setColouForDestination (mainDestination, juce::Colour (0xffa0b0c0));
    const auto index = rig.actions().getCurrentIndex();

    rig.choose ("main_Color_Selector", Menu::copyColourItem);
    EXPECT_EQ (rig.actions().getCurrentIndex(), index) << "copying records nothing";

    rig.choose ("background_Color_Selector", Menu::pasteColourItem);
    EXPECT_EQ (rig.look().backgroundColour, juce::Colour (0xffa0b0c0));
    EXPECT_EQ (rig.actions().getCurrentIndex(), (index + 1) % ZRActionManager::numSnapshots);
    EXPECT_EQ (rig.look().copiedColour, std::optional<juce::Colour> (juce::Colour (0xffa0b0c0))) << "kept for more";

    rig.actions().undo();
    EXPECT_EQ (rig.look().backgroundColour, juce::Colour (0xff102030));
    // Undo goes back to the state just before the paste. The main colour had been set by then, so
    // it keeps its value.
    EXPECT_EQ (rig.look().mainColour, juce::Colour (0xffa0b0c0));
}

TEST (ZRParameterMenuResult, CopyTakesTheColourAsTheLookReportsIt)
{
    struct Case
    {
        juce::uint32 background, main, centre, outer;
        const char* identifier;
        juce::uint32 copied;
    };

    // Background and main colours are copied fully opaque whatever their alpha. A note colour
    // keeps its own alpha in the rows where background and main are both 0xff: 0x40112233 stays as
    // it is. With the background at 0xfe it becomes 0xff112233, and a main colour at 0x7f does the
    // same to the outer notes.
    const Case cases[] = {
        {0x80102030, 0xffa0b0c0, 0x40112233, 0x40445566, "background_Color_Selector", 0xff102030},
        {0xff102030, 0x20a0b0c0, 0x40112233, 0x40445566, "main_Color_Selector", 0xffa0b0c0},
        {0xff102030, 0xffa0b0c0, 0x40112233, 0x40445566, "Center_Notes_Color_Selector", 0x40112233},
        {0xfe102030, 0xffa0b0c0, 0x40112233, 0x40445566, "Center_Notes_Color_Selector", 0xff112233},
        {0xff102030, 0xffa0b0c0, 0x40112233, 0x40445566, "outer_Notes_Color_Selector", 0x40445566},
        {0xff102030, 0x7fa0b0c0, 0x40112233, 0x40445566, "outer_Notes_Color_Selector", 0xff445566},
    };

    for (const auto& c : cases)
    {
        ParameterMenuRig rig;
        rig.look().copiedColour = juce::Colours::red; // replaced by every copy
        // The fields are written directly, so the translucent values are in place exactly as the
        // table gives them.
        rig.look().backgroundColour = juce::Colour (c.background);
        rig.look().mainColour = juce::Colour (c.main);
        rig.look().centerNotesColour = juce::Colour (c.centre);
        rig.look().outerNotesColour = juce::Colour (c.outer);

        rig.choose (c.identifier, Menu::copyColourItem);

        // Stops here if nothing was copied, since the next line reads through the optional.
        ASSERT_TRUE (rig.look().copiedColour.has_value());
        EXPECT_EQ (rig.look().copiedColour->getARGB(), c.copied) << c.identifier;
    }
}

//==============================================================================
TEST (ZRParameterMenuResult, NoChoiceAndUnknownNumbersDoNothing)
{
    // The state is set up so that a wrongly taken branch would leave a trace: a mapping to remove,
    // a loop length to reset and a colour to paste.
    ParameterMenuRig rig;
    rig.bind ("Loop_Length", 3);
    rig.model().setLoopLength (loopLength16, false);
    rig.look().copiedColour = juce::Colours::red;
    const auto before = modelState (rig.model());
    const auto index = rig.actions().getCurrentIndex();
    // With each flag on, the remove and switch-off sides would be the ones taken, and the last two
    // checks look for their effect.
    Menu::Flags everything { true, true, true, true };

    // 0 is what a popup menu reports when it is dismissed without a choice; the others are numbers
    // that belong to no item.
    for (const auto result : {0, -1, 8, 100})
    {
        Menu::perform (rig.manager, "Loop_Length", everything, result);
        Menu::perform (rig.manager, "background_Color_Selector", everything, result);
    }

    EXPECT_EQ (modelState (rig.model()), before);
    EXPECT_EQ (rig.actions().getCurrentIndex(), index);
    EXPECT_TRUE (rig.mappings().isParamInCCAssigned ("Loop_Length"));
    EXPECT_TRUE (rig.look().coloursCanBeRandomized[0]);
}

TEST (ZRParameterMenuResult, TheHandlerStillWorksAfterTheEditorThatShowedItIsGone)
{
    ParameterMenuRig rig;
    auto& editor = rig.openEditor();
    juce::ignoreUnused (editor);

    const auto built = Menu::build (rig.manager, "Loop_Length");
    ASSERT_TRUE (built.has_value());
    // The handlers receive the manager, the identifier and the flags, and nothing of the editor.
    // All three are made while it is open and called after it has gone.
    auto keep = Menu::makeResultHandler (rig.manager, "Loop_Length", built->flags);
    auto learn = Menu::makeResultHandler (rig.manager, "Loop_Length", built->flags);
    auto dismissed = Menu::makeResultHandler (rig.manager, "Loop_Length", built->flags);

    rig.closeEditor();
    // Lets whatever the closing editor left in the queue finish before the handlers are called.
    lumenfold::test::drainMessageQueue();

    // A dismissed menu calls its handler too, with 0; the lists and the learn checked below come
    // from the other two handlers alone.
    dismissed (0);
    keep (Menu::keepOnPresetSwitchItem);
    learn (Menu::midiLearnItem);

    EXPECT_EQ (rig.keepList(), juce::StringArray {"Loop_Length"});
    EXPECT_TRUE (rig.mappings().isLearning());
    EXPECT_EQ (rig.mappings().getLearnID(), "Loop_Length");
}
} // namespace

namespace
{
// Headless (no display at all) the framework cannot place a menu; off the
// desktop it places it in an editor nobody sees. Neither may break anything.
TEST (ZRParameterMenuResult, ShowingAMenuFromAnEditorOffTheDesktopIsHarmless)
{
    ParameterMenuRig rig;
    auto& editor = rig.openEditor();
    const auto before = modelState (rig.model());

    // Covers both kinds of target: none at all, and the editor itself.
    editor.showPopupForComponent ("Loop_Length", nullptr);
    editor.showPopupForComponent ("main_Color_Selector", &editor);
    // The first drain lets the menus try to open while the editor exists; the one after
    // closeEditor runs what is still pending without it.
    lumenfold::test::drainMessageQueue (100);
    rig.closeEditor();
    lumenfold::test::drainMessageQueue (100);

    EXPECT_EQ (modelState (rig.model()), before);
    EXPECT_TRUE (rig.keepList().isEmpty());
}
} // namespace
