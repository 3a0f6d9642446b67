/*
 * Builds the context menu for an identifier through ParameterMenuRig, which flattens it to text
 * rows, and compares those rows with literal expectations. A table-driven test covers ordinary
 * controls under different learn, binding and list states; the tests after it check the recorded
 * flags, the identifiers without a menu, the keep rule, the colour selectors and the item height.
 * State is put into the rig's mappings, lists and look before a menu is built, because the rows
 * reflect what those hold at that moment. Each test makes its own rig.
 */
#include <gtest/gtest.h>

#include "ParameterMenuRig.h"
#include "shared/ZRParametersIDs.h"

// Which rows the context menu of each identifier shows, built without showing
// it, and the ticks that follow the lists, the mappings and the look.

namespace
{
using lumenfold::test::ParameterMenuRig;
using Rows = std::vector<std::string>;

// One identifier, the state it is put in and the exact menu expected. The four flags are set
// independently, so a row can claim a state its menu has no item for, such as random_velocity in
// the random list without an item 3.
struct MenuCase
{
    const char* identifier;
    bool mapped;
    bool learningIt;
    bool inRandomList;
    bool inKeepList;
    // A header starts with "#", a separator is "---", and an item is its number, then "[x]" if
    // ticked, then its text. Item numbers stay fixed when others are absent: Undo's menu starts at
    // 2, not 1.
    Rows rows;
};

// The header is the identifier in upper case with underscores as spaces. The separator after the
// MIDI item stays even when nothing follows it, as for Undo, so these rows end in "---".
const MenuCase menuCases[] = {
    {"Loop_Length", false, false, true, false,
     {"# LOOP LENGTH", "1 RESET VALUE", "---", "2 LEARN MIDI ASSIGNMENT", "---",
      "3 [x] REMOVE FROM GLOBAL RANDOMIZATION", "4 KEEP ON PRESET SWITCH (NO ACTIVE)"}},
    {"Loop_Length", true, false, false, true,
     {"# LOOP LENGTH", "1 RESET VALUE", "---", "2 [x] REMOVE MIDI ASSIGNMENT", "---",
      "3 ADD TO GLOBAL RANDOMIZATION", "4 [x] KEEP ON PRESET SWITCH (ACTIVE)"}},
    // Learning the control wins over its older binding.
    {"Loop_Length", true, true, false, false,
     {"# LOOP LENGTH", "1 RESET VALUE", "---", "2 [x] STOP MIDI LEARN ASSIGNMENT", "---",
      "3 ADD TO GLOBAL RANDOMIZATION", "4 KEEP ON PRESET SWITCH (NO ACTIVE)"}},
    // Not an "Increment" command, so it has a menu; nothing to reset or randomise.
    {"Load_Next_Root_Note", false, false, false, false,
     {"# LOAD NEXT ROOT NOTE", "2 LEARN MIDI ASSIGNMENT", "---", "4 KEEP ON PRESET SWITCH (NO ACTIVE)"}},
    {"Undo", false, false, false, false, {"# UNDO", "2 LEARN MIDI ASSIGNMENT", "---"}},
    {"Undo", true, false, false, true, {"# UNDO", "2 [x] REMOVE MIDI ASSIGNMENT", "---"}},
    // Lower-case "random": a value that can be kept.
    {"random_velocity", false, false, false, false,
     {"# RANDOM VELOCITY", "2 LEARN MIDI ASSIGNMENT", "---", "4 KEEP ON PRESET SWITCH (NO ACTIVE)"}},
    {"random_velocity", true, false, true, true,
     {"# RANDOM VELOCITY", "2 [x] REMOVE MIDI ASSIGNMENT", "---", "4 [x] KEEP ON PRESET SWITCH (ACTIVE)"}},
    {"Random_Scale", false, false, true, true, {"# RANDOM SCALE", "2 LEARN MIDI ASSIGNMENT", "---"}},
    {"Random_Scale", false, true, false, false, {"# RANDOM SCALE", "2 [x] STOP MIDI LEARN ASSIGNMENT", "---"}},
    {"quantize_Note_Duration_Active", false, false, false, false,
     {"# QUANTIZE NOTE DURATION ACTIVE", "1 RESET VALUE", "---", "2 LEARN MIDI ASSIGNMENT", "---",
      "3 ADD TO GLOBAL RANDOMIZATION", "4 KEEP ON PRESET SWITCH (NO ACTIVE)"}},
    {"triggerBar_MidiChannel_3", false, false, false, false,
     {"# TRIGGERBAR MIDICHANNEL 3", "1 RESET VALUE", "---", "2 LEARN MIDI ASSIGNMENT", "---",
      "4 KEEP ON PRESET SWITCH (NO ACTIVE)"}},
    {"pattern_5", false, false, false, false, {"# PATTERN 5", "2 LEARN MIDI ASSIGNMENT", "---"}},
    {"Activate Selected Notes", false, false, false, false,
     {"# ACTIVATE SELECTED NOTES", "2 LEARN MIDI ASSIGNMENT", "---"}},
    {"Octave Transpose", false, false, false, false,
     {"# OCTAVE TRANSPOSE", "1 RESET VALUE", "---", "2 LEARN MIDI ASSIGNMENT", "---",
      "3 ADD TO GLOBAL RANDOMIZATION", "4 KEEP ON PRESET SWITCH (NO ACTIVE)"}},
};

// Adds nothing to the gtest base; it gives the table its own suite name and parameter type.
class ParameterMenuRows : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P (ParameterMenuRows, ShowTheHeaderItemsTicksAndSeparatorsOfTheState)
{
    const auto& c = GetParam();
    ParameterMenuRig rig;

    // The binding is made before any learn starts, so the case with both flags set really holds an
    // older binding while the control is learning.
    if (c.mapped)
        rig.bind (c.identifier, 20);

    if (c.learningIt)
        rig.mappings().learnMidiAssignment (c.identifier);
    else
        rig.mappings().learnMidiAssignment ("Scale"); // another control's learn changes nothing here

    // The identifier goes second here and first in the keep list below, so a lookup that reads one
    // fixed position would fail one of the two.
    if (c.inRandomList)
        rig.setRandomList ({"Scale", c.identifier});

    if (c.inKeepList)
        rig.setKeepList ({c.identifier, "Tempo"});

    // Comparing whole vectors also checks order and length: an extra item or a missing separator
    // fails as surely as a wrong tick.
    EXPECT_EQ (rig.menuRows (c.identifier), c.rows);
}

// gtest names the cases by index, so Loop_Length is 0 to 2 and the first Undo is 4. Inserting a
// row renumbers those after it.
INSTANTIATE_TEST_SUITE_P (Identifiers, ParameterMenuRows, ::testing::ValuesIn (menuCases));

//==============================================================================
TEST (ZRParameterMenu, RecordsTheStateItShowedAsTheHandlersFlags)
{
    ParameterMenuRig rig;
    rig.bind ("Loop_Length", 7);
    // Random_Scale is put in both lists although its menu offers neither item, to show below how
    // the two flags differ in that situation.
    rig.setRandomList ({"Loop_Length", "Random_Scale"});
    rig.setKeepList ({"Loop_Length", "Random_Scale"});

    const auto listed = rig.flagsOf ("Loop_Length");
    EXPECT_TRUE (listed.mapped);
    EXPECT_TRUE (listed.inRandomList);
    EXPECT_TRUE (listed.inKeepList);
    // The colour flag stays false for an ordinary control, although the look lets colours be
    // randomised by default.
    EXPECT_FALSE (listed.colourRandomised);

    // No randomisation item, so no random flag whatever the list holds.
    const auto command = rig.flagsOf ("Random_Scale");
    EXPECT_FALSE (command.mapped);
    EXPECT_FALSE (command.inRandomList);
    // Unlike the random flag, the keep flag follows the list even though Random_Scale shows no
    // keep item.
    EXPECT_TRUE (command.inKeepList);

    // Index 2 belongs to the centre notes selector, as the destination column further down shows.
    // Main, at index 1, keeps its default of true, so the two flags must now differ.
    rig.look().coloursCanBeRandomized[2] = false;
    EXPECT_TRUE (rig.flagsOf ("main_Color_Selector").colourRandomised);
    EXPECT_FALSE (rig.flagsOf ("Center_Notes_Color_Selector").colourRandomised);
}

TEST (ZRParameterMenu, TheFrameButtonsSteppersAndTheMainPanelGetNoMenu)
{
    ParameterMenuRig rig;
    const juce::StringArray none {
        "save", "Info", "Settings", "dragAndDrop_Captured_MidiFile", "export_Captured_MidiFile", "Bypass",
        "show_Colors_Editor", "reset_To_Factory_Colors", "set_As_Default_Skin", "spectator_Mode", "import_Look",
        "export_Look", "random_Colours", "reset_background_color", "reset_main_color", "reset_Center_Notes_color",
        "reset_Outer_Notes_color", "Increment_Preset", "Decrement_Preset", "Increment_Note_Collection",
        "Decrement_Note_Collection", "Increment", "MAINPANEL", ""
    };

    for (const auto& identifier : none)
    {
        EXPECT_FALSE (ZRParameterMenu::offersMenu (identifier)) << identifier;
        // The rule and the builder are checked separately: offersMenu must say no, and build must
        // return an empty optional rather than a menu without rows.
        EXPECT_FALSE (ZRParameterMenu::build (rig.manager, identifier).has_value()) << identifier;
    }

    // Exact, case-sensitive comparisons.
    for (const juce::String identifier : {"bypass", "mainpanel", "increment_Preset", "Save", "Incremen"})
        EXPECT_TRUE (ZRParameterMenu::build (rig.manager, identifier).has_value()) << identifier;
}

TEST (ZRParameterMenu, CommandsPatternsAndColourSelectorsAreNeverKeptOnPresetSwitch)
{
    ParameterMenuRig rig;
    // "Randomly" has no underscore after "Random", so the refusal can't depend on one. "save" is
    // also among the identifiers that get no menu at all.
    const juce::StringArray refused {
        "Capture_Midi", "save", "Undo", "Redo", "resetALl", "Show_Library_Panel", "Show_Sample_Panel",
        "Show_Presets_Panel", "Show_Save_Preset_Panel", "Load_Random_Preset", "Activate Selected Notes",
        "Deactivate Selected Notes", "Toggle Active/Inactive Notes", "Select/Deselect All Notes",
        "Randomize Notes State", "Reset Notes State", "clear_Pattern_Toggle", "Random", "Random_Free_Offset",
        "Randomly", "pattern_1", "pattern_8", "background_Color_Selector", "main_Color_Selector",
        "Center_Notes_Color_Selector", "outer_Notes_Color_Selector"
    };

    for (const auto& identifier : refused)
    {
        EXPECT_FALSE (ZRParameterMenu::offersKeepOnPresetSwitch (identifier)) << identifier;

        // Item 4 is the keep item. Searching at position 0 alone means a "4 " later in a row, in a
        // header for instance, can't count as a match.
        for (const auto& row : rig.menuRows (identifier))
            EXPECT_EQ (row.rfind ("4 ", 0), std::string::npos) << identifier << ": " << row;
    }

    // Near misses of refused names: "random_velocity" and "Pattern_1" differ from them in the case
    // of the first letter. "Info_Panel" merely starts with "Info", a name that gets no menu.
    for (const juce::String identifier : {"random_velocity", "Pattern_1", "Tempo", "Load_Next_Root_Note", "Info_Panel"})
        EXPECT_TRUE (ZRParameterMenu::offersKeepOnPresetSwitch (identifier)) << identifier;
}

TEST (ZRParameterMenu, AColourSelectorOffersExactlyRandomCopyAndPasteWithTheirTicks)
{
    struct Selector
    {
        const char* identifier;
        const char* header;
        // Index of the selector's entry in the look's coloursCanBeRandomized, 0 to 3 in the order
        // of the table.
        int destination;
    };

    const Selector selectors[] = {
        {"background_Color_Selector", "# BACKGROUND COLOR SELECTOR", 0},
        {"main_Color_Selector", "# MAIN COLOR SELECTOR", 1},
        {"Center_Notes_Color_Selector", "# CENTER NOTES COLOR SELECTOR", 2},
        {"outer_Notes_Color_Selector", "# OUTER NOTES COLOR SELECTOR", 3},
    };

    for (const auto& s : selectors)
    {
        // A new rig for each selector, because the second half of the loop changes the look and
        // would spoil the next selector's default rows.
        ParameterMenuRig rig;
        rig.bind (s.identifier, 3); // a binding or a list entry adds nothing here
        rig.setKeepList ({s.identifier});

        EXPECT_EQ (rig.menuRows (s.identifier),
                   (Rows {s.header, "5 [x] IGNORE RANDOM COLOUR ACTION", "6 COPY COLOR", "7 PASTE COLOR"}))
            << s.identifier;

        // Clearing the entry changes both the tick and the wording of item 5, from a ticked IGNORE
        // to an unticked ENABLE. Setting a copied colour ticks 6 and 7 and leaves their texts
        // alone.
        rig.look().coloursCanBeRandomized[(size_t) s.destination] = false;
        rig.look().copiedColour = juce::Colours::red;

        EXPECT_EQ (rig.menuRows (s.identifier),
                   (Rows {s.header, "5 ENABLE RANDOM COLOUR ACTION", "6 [x] COPY COLOR", "7 [x] PASTE COLOR"}))
            << s.identifier;
    }
}

TEST (ZRParameterMenu, ACopiedColourTicksCopyAndPasteInEveryLaterEditor)
{
    ParameterMenuRig rig;
    rig.openEditor();
    // The colour is copied from the main selector and looked for in the outer notes menu, so the
    // copy has to be shared between selectors as well as outlive the editor it was made in.
    rig.choose ("main_Color_Selector", ZRParameterMenu::copyColourItem);
    rig.closeEditor();
    rig.openEditor();

    EXPECT_EQ (rig.menuRows ("outer_Notes_Color_Selector"),
               (Rows {"# OUTER NOTES COLOR SELECTOR", "5 [x] IGNORE RANDOM COLOUR ACTION", "6 [x] COPY COLOR",
                      "7 [x] PASTE COLOR"}));
}

TEST (ZRParameterMenu, TheItemHeightIsFourHundredthsOfTheEditorHeight)
{
    // 900 × 0.04 is exactly 36. The uneven heights below pin rounding to the nearest pixel: 810
    // gives 32.4 and so 32, while 863 gives 34.52 and so 35, where truncation would give 34.
    EXPECT_EQ (ZRParameterMenu::itemHeightFor (900), 36);
    EXPECT_EQ (ZRParameterMenu::itemHeightFor (810), 32);
    EXPECT_EQ (ZRParameterMenu::itemHeightFor (1000), 40);
    EXPECT_EQ (ZRParameterMenu::itemHeightFor (837), 33); // 33.48
    EXPECT_EQ (ZRParameterMenu::itemHeightFor (863), 35); // 34.52
}
} // namespace
