/*
 * Guards the identifier strings of the parameters, whose exact spelling matters, odd spellings
 * included. The tests check the full list for count, order and uniqueness, then compare the reset
 * and randomise lists with written-out copies. The last group covers identifiers that exist once
 * per bar: a getter returns the one for a bar number, a forming rule derives it from the
 * identifier of bar one, and a reverse lookup recovers the number. Expected values are literals
 * wherever a changed string has to be noticed.
 */
#include <gtest/gtest.h>

#include "shared/ZRParametersIDs.h"

#include <set>

namespace
{
// Copies the strings behind the pointers so the tests can index and compare them by value. Each
// pointer is dereferenced unchecked, so the list must not contain null.
juce::StringArray valuesOf (const juce::Array<const juce::String*>& identifiers)
{
    juce::StringArray values;

    for (const auto* identifier : identifiers)
        values.add (*identifier);

    return values;
}
}

// Uniqueness is tested on two derived forms, not only on the raw string. Identifiers differing
// only in case would collide in the first set; those differing only in an underscore against a
// blank, such as Octave_Transpose and Octave Transpose, would collide in the second.
TEST (ZRParametersIDs, HundredNinetyOneIdentifiersStayDistinctInAnyCaseAndDisplayForm)
{
    const auto all = valuesOf (ZRParametersIDs::getAllIdentifiers());

    ASSERT_EQ (all.size(), 191);

    std::set<juce::String> lowerCase, displayForm;

    for (const auto& identifier : all)
    {
        SCOPED_TRACE (identifier);
        // For std::set, the second member of insert's result is false when the value was already
        // there, so a duplicate fails at its later occurrence.
        EXPECT_TRUE (lowerCase.insert (identifier.toLowerCase()).second);
        EXPECT_TRUE (displayForm.insert (ZRParametersIDs::toDisplayName (identifier)).second);
        EXPECT_GE (identifier.length(), 3);
        EXPECT_LE (identifier.length(), 33);
        EXPECT_TRUE (identifier.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ /"));
    }
}

// Spot checks at chosen positions catch an insertion, removal or move that shifts them. Positions
// 119 to 150 span 32 entries, exactly enough for the four triggerBar families of eight bars each.
TEST (ZRParametersIDs, NamespaceRunsFromInfoToResetTransponse)
{
    const auto all = valuesOf (ZRParametersIDs::getAllIdentifiers());

    // Asserted, not merely expected, because the fixed indices below only make sense for a list of
    // this length.
    ASSERT_EQ (all.size(), 191);
    EXPECT_EQ (all[0], "Info");
    EXPECT_EQ (all[22], "Load_Random_Preset");
    EXPECT_EQ (all[23], "Notes_Collection");
    EXPECT_EQ (all[119], "triggerBar_1");
    EXPECT_EQ (all[150], "triggerBar_toggle_Random_Octave_8");
    EXPECT_EQ (all[151], "clear_Pattern_Toggle");
    EXPECT_EQ (all[190], "reset_Transponse");
}

// The constant's name and its string often differ: incrementScale holds "Load Next Scale", and
// octave contains a blank where others have an underscore. Tidying such a string to match its
// constant changes the identifier and fails here.
TEST (ZRParametersIDs, StoredSpellingsAreKeptQuirksIncluded)
{
    struct Case { const juce::String& identifier; const char* stored; };

    const Case cases[] = { { ZRParametersIDs::resetAll, "resetALl" },
                           { ZRParametersIDs::resetTransponse, "reset_Transponse" },
                           { ZRParametersIDs::incrementScale, "Load Next Scale" },
                           { ZRParametersIDs::decrementScale, "Load Previous Scale" },
                           { ZRParametersIDs::octave, "Octave Transpose" },
                           { ZRParametersIDs::toggleActiveNotes, "Toggle Active/Inactive Notes" },
                           { ZRParametersIDs::notesDutarion, "Notes_Duration" },
                           { ZRParametersIDs::numOfArpSteps, "Number_Of_Arp_Notes" },
                           { ZRParametersIDs::quantizedNotesDuration, "quantized_note_Duration" },
                           { ZRParametersIDs::linkPlayWithDaw, "link_Play_With_Transport_Daw" },
                           { ZRParametersIDs::includeItemWhenRandom, "Include_option_when_Random" },
                           { ZRParametersIDs::resetToFactoryColours, "reset_To_Factory_Colors" },
                           { ZRParametersIDs::captureMidi, "Capture_Midi" } };

    for (const auto& c : cases)
        EXPECT_EQ (c.identifier, c.stored);
}

// Runs the display rule through the entry point of this namespace. Since it upper-cases everything
// and replaces underscores, the result cannot be turned back into the identifier.
TEST (ZRParametersIDs, DisplayFormTurnsUnderscoresIntoBlanksAndUpperCases)
{
    struct Case { const char* identifier; const char* displayed; };

    const Case cases[] = { { "Number_Of_Arp_Notes", "NUMBER OF ARP NOTES" },
                           { "triggerBar_toggle_Random_Octave_1", "TRIGGERBAR TOGGLE RANDOM OCTAVE 1" },
                           { "Octave Transpose", "OCTAVE TRANSPOSE" },
                           { "Toggle Active/Inactive Notes", "TOGGLE ACTIVE/INACTIVE NOTES" },
                           { "resetALl", "RESETALL" } };

    for (const auto& c : cases)
        EXPECT_EQ (ZRParametersIDs::toDisplayName (c.identifier), c.displayed);
}

//==============================================================================
TEST (ZRParametersIDs, ResetListHoldsItsFortySevenIdentifiersInMenuOrder)
{
    // The 47 entries are 19 general ones, 8 MIDI channels, 8 octaves and 12 from Attack to
    // Transpose. The strings are spelled out instead of taken from the constants, so a changed
    // constant cannot alter both sides together.
    const juce::StringArray expected {
        "Number_Of_Arp_Notes", "Notes_Duration", "quantized_note_Duration", "quantize_Note_Duration_Active",
        "Notes_Collection", "Scale", "Root_Note", "Quantized_Offset", "Free_Offset", "Loop_Length",
        "Probability", "Speed_Offset", "min_Velocity", "max_Velocity", "invert_Direction", "Global_Offset",
        "Even_Offset", "Octave Transpose", "Grid_Size",
        "triggerBar_MidiChannel_1", "triggerBar_MidiChannel_2", "triggerBar_MidiChannel_3", "triggerBar_MidiChannel_4",
        "triggerBar_MidiChannel_5", "triggerBar_MidiChannel_6", "triggerBar_MidiChannel_7", "triggerBar_MidiChannel_8",
        "triggerBar_Octave_1", "triggerBar_Octave_2", "triggerBar_Octave_3", "triggerBar_Octave_4",
        "triggerBar_Octave_5", "triggerBar_Octave_6", "triggerBar_Octave_7", "triggerBar_Octave_8",
        "Attack", "Decay", "Sustain", "Release", "Volume", "Pan", "Start_Position", "End_Position",
        "Loop_Active", "Start_Loop", "End_Loop", "Transpose"
    };

    // Checks the written-out table itself, so an entry lost while editing it is reported
    // separately from a difference in the real list.
    ASSERT_EQ (expected.size(), 47);
    // StringArray equality compares element by element, so order and case count as well as
    // content.
    EXPECT_EQ (ZRParametersIDs::listOfParamsWithPermisionToBeReset, expected);
}

// Twenty of these entries are also in the reset list. The other nine, triggerBar_1 to triggerBar_8
// and quantize, can be randomised but not reset.
TEST (ZRParametersIDs, RandomiseListHoldsItsTwentyNineIdentifiersInMenuOrder)
{
    const juce::StringArray expected {
        "Number_Of_Arp_Notes", "Notes_Collection", "Scale", "Root_Note", "Notes_Duration",
        "quantized_note_Duration", "quantize_Note_Duration_Active", "Quantized_Offset", "Probability",
        "Free_Offset", "Speed_Offset", "invert_Direction", "min_Velocity", "max_Velocity", "Global_Offset",
        "Loop_Length", "Even_Offset", "Octave Transpose",
        "triggerBar_1", "triggerBar_2", "triggerBar_3", "triggerBar_4",
        "triggerBar_5", "triggerBar_6", "triggerBar_7", "triggerBar_8",
        "Transpose", "quantize", "Grid_Size"
    };

    ASSERT_EQ (expected.size(), 29);
    EXPECT_EQ (ZRParametersIDs::listOfParamsWithPermisionToBeRandomize, expected);
}

// Near misses matter here: number_of_arp_notes fails on case alone, and Octave_Transpose fails
// because the stored identifier has a blank. The pairs triggerBar_8 and triggerBar_Octave_8 show
// that each list takes a different family of the same bar.
TEST (ZRParametersIDs, ListMembershipIsExactAndCaseSensitive)
{
    struct Case { const char* identifier; bool resettable; bool randomisable; };

    const Case cases[] = { { "Tempo", false, false },
                           { "quantize", false, true },
                           { "quantize_Note_Duration_Active", true, true },
                           { "Grid_Size", true, true },
                           { "triggerBar_Octave_8", true, false },
                           { "triggerBar_8", false, true },
                           { "number_of_arp_notes", false, false },
                           { "Octave_Transpose", false, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.identifier);
        EXPECT_EQ (ZRParametersIDs::listOfParamsWithPermisionToBeReset.contains (c.identifier), c.resettable);
        EXPECT_EQ (ZRParametersIDs::listOfParamsWithPermisionToBeRandomize.contains (c.identifier), c.randomisable);
    }
}

//==============================================================================
using PerBarGetter = const juce::String& (*) (int) noexcept;

// One bar of one family with its expected identifier. barOne is a reference, so the string it is
// bound to must outlive the case.
struct PerBarCase
{
    PerBarGetter getter;
    const juce::String& barOne;
    int barNumber;
    const char* expected;
};

// Takes each family at both ends of the range 1 to 8 and compares with literals, so a getter that
// is off by one shows up at an end.
TEST (ZRParametersIDs, PerBarIdentifiersOfTheFirstAndLastBar)
{
    const PerBarCase cases[] = {
        { ZRParametersIDs::getTriggerBarIdentifier, ZRParametersIDs::triggerBar1, 1, "triggerBar_1" },
        { ZRParametersIDs::getTriggerBarIdentifier, ZRParametersIDs::triggerBar1, 8, "triggerBar_8" },
        { ZRParametersIDs::getTriggerBarMidiChannelIdentifier, ZRParametersIDs::triggerBar1MidiChannel, 1, "triggerBar_MidiChannel_1" },
        { ZRParametersIDs::getTriggerBarMidiChannelIdentifier, ZRParametersIDs::triggerBar1MidiChannel, 8, "triggerBar_MidiChannel_8" },
        { ZRParametersIDs::getTriggerBarOctaveIdentifier, ZRParametersIDs::triggerBar1Octave, 1, "triggerBar_Octave_1" },
        { ZRParametersIDs::getTriggerBarOctaveIdentifier, ZRParametersIDs::triggerBar1Octave, 8, "triggerBar_Octave_8" },
        { ZRParametersIDs::getTriggerBarToggleRandomOctaveIdentifier, ZRParametersIDs::triggerBar1ToggleRandomOctave, 1, "triggerBar_toggle_Random_Octave_1" },
        { ZRParametersIDs::getTriggerBarToggleRandomOctaveIdentifier, ZRParametersIDs::triggerBar1ToggleRandomOctave, 8, "triggerBar_toggle_Random_Octave_8" },
        { ZRParametersIDs::getPatternIdentifier, ZRParametersIDs::pattern1, 1, "pattern_1" },
        { ZRParametersIDs::getPatternIdentifier, ZRParametersIDs::pattern1, 8, "pattern_8" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        // Three routes must agree: the getter and the forming rule both yield the literal, and the
        // reverse lookup turns that literal back into the bar number.
        EXPECT_EQ (c.getter (c.barNumber), c.expected);
        EXPECT_EQ (ZRParametersIDs::makePerBarIdentifier (c.barOne, c.barNumber), c.expected);
        EXPECT_EQ (ZRParametersIDs::getBarNumberOfIdentifier (c.expected, c.barOne), c.barNumber);
    }
}

// Fills in the bars between the ends by comparing each getter with the forming rule for bars 1 to
// 8. Agreement alone would not reveal an error common to both, hence the literal check after the
// loop.
TEST (ZRParametersIDs, EveryBarGetterAgreesWithTheFormingRule)
{
    const std::pair<PerBarGetter, const juce::String*> families[] = {
        { ZRParametersIDs::getTriggerBarIdentifier, &ZRParametersIDs::triggerBar1 },
        { ZRParametersIDs::getTriggerBarMidiChannelIdentifier, &ZRParametersIDs::triggerBar1MidiChannel },
        { ZRParametersIDs::getTriggerBarOctaveIdentifier, &ZRParametersIDs::triggerBar1Octave },
        { ZRParametersIDs::getTriggerBarToggleRandomOctaveIdentifier, &ZRParametersIDs::triggerBar1ToggleRandomOctave },
        { ZRParametersIDs::getPatternIdentifier, &ZRParametersIDs::pattern1 },
    };

    for (const auto& [getter, barOne] : families)
        for (int bar = 1; bar <= 8; ++bar)
            EXPECT_EQ (getter (bar), ZRParametersIDs::makePerBarIdentifier (*barOne, bar));

    EXPECT_EQ (ZRParametersIDs::makePerBarIdentifier (ZRParametersIDs::pattern1, 3), "pattern_3");
}

// The lookup returns 0 for "not a bar of this family", which is unambiguous because bars count
// from 1. Sharing a beginning is not enough: triggerBar_MidiChannel_5 starts with triggerBar_ yet
// is no plain trigger bar. Numbers outside 1 to 8, a letter, a missing number, another case and an
// empty string give 0 too.
TEST (ZRParametersIDs, BarNumberIsFoundOnlyForBarsOfTheSameFamily)
{
    struct Case { const char* identifier; const juce::String& barOne; int expected; };

    const Case cases[] = { { "triggerBar_5", ZRParametersIDs::triggerBar1, 5 },
                           { "triggerBar_Octave_3", ZRParametersIDs::triggerBar1Octave, 3 },
                           { "triggerBar_MidiChannel_5", ZRParametersIDs::triggerBar1, 0 },
                           { "triggerBar_Octave_3", ZRParametersIDs::triggerBar1MidiChannel, 0 },
                           { "TriggerBar_5", ZRParametersIDs::triggerBar1, 0 },
                           { "triggerBar_9", ZRParametersIDs::triggerBar1, 0 },
                           { "triggerBar_0", ZRParametersIDs::triggerBar1, 0 },
                           { "triggerBar_x", ZRParametersIDs::triggerBar1, 0 },
                           { "triggerBar_", ZRParametersIDs::triggerBar1, 0 },
                           { "", ZRParametersIDs::triggerBar1, 0 } };

    for (const auto& c : cases)
        EXPECT_EQ (ZRParametersIDs::getBarNumberOfIdentifier (c.identifier, c.barOne), c.expected) << c.identifier;
}
