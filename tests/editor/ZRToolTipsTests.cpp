/*
 * Pins down the table of help texts, which maps an identifier's string to the text shown for it.
 * The tests compare the table with the full list of identifiers in both directions: each key must
 * be an identifier, and each identifier must have a text except for fifteen named ones. Others fix
 * the exact wording, the exact matching of keys, the form of the texts and the families that share
 * one. They all read the same table, so a lookup must never change it.
 */
#include <gtest/gtest.h>

#include "editor/ZRToolTips.h"
#include "shared/ZRParametersIDs.h"

#include <algorithm>
#include <set>

namespace
{
namespace ID = ZRParametersIDs;

// The list holds pointers to strings, and copying the strings into a set merges equal ones. The
// size checked below is thus the number of different strings, not the number of entries in the
// list.
std::set<juce::String> allIdentifiers()
{
    std::set<juce::String> identifiers;

    for (const auto* identifier : ID::getAllIdentifiers())
        identifiers.insert (*identifier);

    return identifiers;
}

// These three texts are written out here and not taken from the table, so that a change to a
// shared text shows up as a failure.
const juce::String channelText = "Select the channel through which the MIDI note will be sent when triggered by this trigger bar.";
const juce::String octaveText = "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones.";
const juce::String patternText = "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered.";
} // namespace

TEST (ZRToolTips, HoldsHundredSeventySixEntriesEachKeyedByAnIdentifier)
{
    const auto& table = ZRToolTips::toolTipsForIDs();
    const auto identifiers = allIdentifiers();

    // The gap between 191 identifiers and 176 entries is the fifteen without a text, which are
    // listed by name in a later test. Adding an identifier or a text means changing these numbers
    // too.
    ASSERT_EQ (identifiers.size(), 191u);
    EXPECT_EQ (table.size(), 176u);

    // A misspelt key would never be found by a lookup with an identifier, so each key is checked
    // against the list.
    for (const auto& [key, text] : table)
        EXPECT_EQ (identifiers.count (key), 1u) << "not an identifier: " << key;
}

TEST (ZRToolTips, KeepsItsTextsExactlyQuirksIncluded)
{
    // The identifier is held by reference, so each row must name a string that outlives the table,
    // as the shared identifiers do, and not a temporary.
    struct Case { const juce::String& identifier; const char* text; };

    // The wording is compared as it stands, including double full stops, missing spaces after a
    // stop and texts made of underscored words. Tidying a text in the table therefore fails here
    // until its row is changed as well.
    const Case cases[] = {
        { ID::save, "Show Sounds Selector." },
        { ID::showLibraryPanel, "Click to reveal the Presets List panel.." },
        { ID::showLines, "Enable this option to show or hide the lines connecting notes in the sequencer.." },
        { ID::randomGlobalOffset, "Random Global Offset" },
        { ID::incrementGlobalOffset, "Increment Global Offset" },
        { ID::decrementGlobalOffset, "Decrement Global Offset" },
        { ID::randomEvenOffset, "Random Even Offset" },
        { ID::incrementEvenOffset, "Increment Even Offset" },
        { ID::decrementEvenOffset, "Decrement Even Offset" },
        { ID::randomNotesProbability, "Random Probability percentage." },
        { ID::incrementProbability, "Increment Probability percentage." },
        { ID::decrementProbability, "Decrement Probability percentage." },
        { ID::randomNoteCollection, "Load Random Notes Collection." },
        { ID::incrementNoteCollection, "Load the next Note Collection." },
        { ID::decrementNoteCollection, "Load the previous Note Collection." },
        { ID::randomNumOfArpSteps, "Set a random number of notes." },
        { ID::showColoursEditor, "Shows the look editing bar." },
        { ID::incrementScale, "Load Next Scale." },
        { ID::resetAll, "Reset all parameters." },
        { ID::resetTransponse, "Reset all triggers transports." },
        { ID::includeItemWhenRandom, "Include option when Random" },
        { ID::scale, "Apply a filter mode to the notes." },
        { ID::syncActive, "When enabled, the device syncs with the DAW's tempo." },
        { ID::incrementMaxVelocity, "Increment_max_Velocity" },
        { ID::decrementMinVelocity, "Decrement_min_Velocity" },
        { ID::samplerStartPosition, "Start_Position" },
        { ID::loadSampleFile, "Load_File" },
        { ID::triggerBar3, "Trigger Bar 3: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::gridSize, "Quantized Division : Adjust this setting to define the subdivisions used for quantizing the F.Offset, E.Offset, and G.Offset.This determines the rhythmic precision and spacing of notes within the sequence." },
        { ID::autoFitWindow, "Auto Fit Window: Click this button to reset your window to default settings.It adjusts the window size to fit optimally based on the display monitor, ensuring that it neither exceeds nor undershoots the usable screen space" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRToolTips::getToolTipFor (c.identifier), juce::String (c.text)) << c.identifier;
}

TEST (ZRToolTips, EachTriggerBarNamesItsOwnNumberAndTheFamiliesShareOneText)
{
    // Position matters in these four arrays: place k belongs to bar or pattern k + 1, and the
    // expected text is built from that number. Two swapped bars would be noticed, as place 2 must
    // give "Trigger Bar 3".
    const juce::String* bars[] = { &ID::triggerBar1, &ID::triggerBar2, &ID::triggerBar3, &ID::triggerBar4,
                                   &ID::triggerBar5, &ID::triggerBar6, &ID::triggerBar7, &ID::triggerBar8 };
    const juce::String* channels[] = { &ID::triggerBar1MidiChannel, &ID::triggerBar2MidiChannel, &ID::triggerBar3MidiChannel, &ID::triggerBar4MidiChannel,
                                       &ID::triggerBar5MidiChannel, &ID::triggerBar6MidiChannel, &ID::triggerBar7MidiChannel, &ID::triggerBar8MidiChannel };
    const juce::String* octaves[] = { &ID::triggerBar1Octave, &ID::triggerBar2Octave, &ID::triggerBar3Octave, &ID::triggerBar4Octave,
                                      &ID::triggerBar5Octave, &ID::triggerBar6Octave, &ID::triggerBar7Octave, &ID::triggerBar8Octave };
    const juce::String* patterns[] = { &ID::pattern1, &ID::pattern2, &ID::pattern3, &ID::pattern4,
                                       &ID::pattern5, &ID::pattern6, &ID::pattern7, &ID::pattern8 };

    for (int k = 0; k < 8; ++k)
    {
        // The number from 1 to 8 is added to each failure message, because the shared texts alone
        // wouldn't tell which member of a family failed.
        SCOPED_TRACE (k + 1);
        EXPECT_EQ (ZRToolTips::getToolTipFor (*bars[k]),
                   "Trigger Bar " + juce::String (k + 1) + ": When active a note will be triggered once the note reaches the activated Bar.");
        EXPECT_EQ (ZRToolTips::getToolTipFor (*channels[k]), channelText);
        EXPECT_EQ (ZRToolTips::getToolTipFor (*octaves[k]), octaveText);
        EXPECT_EQ (ZRToolTips::getToolTipFor (*patterns[k]), patternText);
    }
}

TEST (ZRToolTips, TheFifteenIdentifiersWithoutTextGiveTheEmptyText)
{
    // Seven single identifiers and the eight random octave switches make up the fifteen.
    const juce::String* withoutText[] = {
        &ID::sequenceQuantization, &ID::randomSequenceQuantization, &ID::lockScale, &ID::pinNotesActionsButton,
        &ID::flashingOnNoteTrigger, &ID::freezeSpeedOffset, &ID::fullScreen,
        &ID::triggerBar1ToggleRandomOctave, &ID::triggerBar2ToggleRandomOctave, &ID::triggerBar3ToggleRandomOctave,
        &ID::triggerBar4ToggleRandomOctave, &ID::triggerBar5ToggleRandomOctave, &ID::triggerBar6ToggleRandomOctave,
        &ID::triggerBar7ToggleRandomOctave, &ID::triggerBar8ToggleRandomOctave,
    };

    const auto& table = ZRToolTips::toolTipsForIDs();

    for (const auto* identifier : withoutText)
    {
        // Two separate things are checked: the table has no entry at all, and the lookup still
        // answers with an empty text. An entry holding an empty text would pass the second check
        // but not the first.
        EXPECT_EQ (table.count (*identifier), 0u) << *identifier;
        EXPECT_TRUE (ZRToolTips::getToolTipFor (*identifier).isEmpty()) << *identifier;
    }

    // Together with the count of entries this pins the key set: the other 176
    // identifiers all have a text.
    for (const auto* identifier : ID::getAllIdentifiers())
    {
        // The strings are compared and not the pointers, so an identifier is recognised by its
        // value wherever it's stored.
        const auto isWithoutText = std::any_of (std::begin (withoutText), std::end (withoutText),
                                                [identifier] (const auto* w) { return *w == *identifier; });

        if (! isWithoutText)
        {
            EXPECT_TRUE (ZRToolTips::getToolTipFor (*identifier).isNotEmpty()) << *identifier;
        }
    }
}

TEST (ZRToolTips, OnlyTheExactKeyFindsItsText)
{
    struct Case { const char* key; const char* text; };

    // Rows come in near pairs, one that is a key and others that differ in a small way: an
    // underscore for a space, another case or a space at the end. The key "resetALl" has a capital
    // L in the middle, so "resetAll" must find nothing.
    const Case cases[] = {
        { "Load Next Scale", "Load Next Scale." },
        { "Load_Next_Scale", "" },
        { "load next scale", "" },
        { "resetALl", "Reset all parameters." },
        { "resetAll", "" },
        { "resetall", "" },
        { "RESETALL", "" },
        { "reset_Transponse", "Reset all triggers transports." },
        { "reset_Transpose", "" },
        { "Toggle_Active_Inactive_Notes", "" },
        { "save ", "" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRToolTips::getToolTipFor (c.key), juce::String (c.text)) << "'" << c.key << "'";

    // The key has spaces and a slash, and the form with underscores in the table above finds
    // nothing, so no character is replaced before the lookup.
    EXPECT_TRUE (ZRToolTips::getToolTipFor ("Toggle Active/Inactive Notes").isNotEmpty());
}

// Looking up with the index operator of a standard map would insert an empty entry for each
// missing key. The size is therefore checked again after the failed lookups and must still be 176.
TEST (ZRToolTips, LookupsNeverGrowTheTable)
{
    // Held by reference, so that the size read at the end is that of the table the lookups used,
    // and its address can be compared with that of a later call.
    const auto& table = ZRToolTips::toolTipsForIDs();

    for (const auto* missing : { "Load_Next_Scale", "resetAll", "", "fullScreen", "Quantization" })
    {
        EXPECT_EQ (table.find (missing), table.end());
        EXPECT_TRUE (ZRToolTips::getToolTipFor (missing).isEmpty());
    }

    EXPECT_EQ (table.size(), 176u);
    EXPECT_EQ (&ZRToolTips::toolTipsForIDs(), &table) << "one table for the whole process";
}

// The allowed characters run from the space, 0x20, to the tilde, 0x7e. Line breaks and tabs lie
// below that range and accented letters above it, so either would fail.
TEST (ZRToolTips, EveryTextIsOneLineOfPlainAsciiBetweenThreeAndThreeHundredFortyCharacters)
{
    for (const auto& [key, text] : ZRToolTips::toolTipsForIDs())
    {
        SCOPED_TRACE (key);
        EXPECT_GE (text.length(), 3);
        EXPECT_LE (text.length(), 340);

        // The character pointer steps through whole Unicode characters and not bytes, so a
        // character outside ASCII is reported once, with its full number.
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            EXPECT_TRUE (*p >= 0x20 && *p < 0x7f) << "character " << (int) *p;
    }
}

TEST (ZRToolTips, OnlyTheVelocityStepsAndTheSamplerSettingsRepeatTheirKey)
{
    // For these twenty the text is the key itself, so the user sees the raw form, such as
    // "Increment_max_Velocity". Comparing whole sets works both ways: it fails when one of them
    // gets a proper text and when another key starts to repeat itself.
    const std::set<juce::String> expected {
        ID::incrementMaxVelocity, ID::decrementMaxVelocity, ID::incrementMinVelocity, ID::decrementMinVelocity,
        ID::samplerAttack, ID::samplerDecay, ID::samplerSustain, ID::samplerRelease, ID::samplerVolume,
        ID::samplerPan, ID::samplerStartPosition, ID::samplerEndPosition, ID::samplerLoopActive,
        ID::samplerStartLoop, ID::samplerEndLoop, ID::samplerTranspose, ID::samplerActive, ID::samplerSolo,
        ID::loadSampleFile, ID::clearSampleFile,
    };

    std::set<juce::String> repeating;

    for (const auto& [key, text] : ZRToolTips::toolTipsForIDs())
        if (key == text)
            repeating.insert (key);

    EXPECT_EQ (repeating, expected);
}

// The comparison with "Show " is case-sensitive and includes the space, so "Shows the look editing
// bar." wouldn't pass. The full stop may be anywhere in the text, not just at its end.
TEST (ZRToolTips, PanelButtonsSayShowAndThePanel)
{
    const juce::String* panelButtons[] = { &ID::showSamplePanel, &ID::showMainPanel, &ID::showScaleEditor, &ID::info,
                                           &ID::settings, &ID::showPresetsPanel, &ID::showSavePresetPanel, &ID::save };

    for (const auto* identifier : panelButtons)
    {
        const auto text = ZRToolTips::getToolTipFor (*identifier);
        EXPECT_TRUE (text.startsWith ("Show ")) << *identifier << ": " << text;
        EXPECT_TRUE (text.contains (".")) << *identifier << ": " << text;
    }
}
