/*
 * Turns bar and slot numbers into identifiers and back, and lists the identifiers for code that
 * has to walk through them. The five numbered getters each own a fixed table of addresses and pass
 * it to one shared range-checked lookup, so they build no strings. The other route works on the
 * text itself: one function writes a number over the last character of a family's first
 * identifier, and its counterpart reads that number back. Both text functions rely on a family's
 * members differing only in one final digit.
 */
#include "ZRParametersIDs.h"

namespace ZRParametersIDs
{
namespace
{
    using BarTable = std::array<const juce::String*, numPerBarIdentifiers>;

    // The tables are zero-based and bar numbers start at 1, so bar 3 reads table[2]. The result
    // refers to the identifier constant itself, not to a copy, and stays valid while the program
    // runs.
    const juce::String& lookUpBar (const BarTable& table, int barNumber) noexcept
    {
        // Every table needs numPerBarIdentifiers entries. std::array fills entries left out of an
        // initialiser with null, and this line dereferences whatever it finds.
        if (barNumber >= 1 && barNumber <= numPerBarIdentifiers)
            return *table[(size_t) (barNumber - 1)];

        // The assertion stops only debug builds. A release build carries on and returns the empty
        // string below.
        jassertfalse;
        // Static because the function returns a reference, and a local string would be destroyed
        // on return.
        static const juce::String none;
        return none;
    }
}

// Works for every family whose identifier ends in its digit: "triggerBar_Octave_1" with 5 loses
// the "1" and becomes "triggerBar_Octave_5". The first argument must be the bar 1 identifier or
// another member of the family, since its last character is dropped without being looked at.
juce::String makePerBarIdentifier (const juce::String& barOneIdentifier, int barNumber)
{
    // A check for debug builds only; the number is not clamped, so callers must keep it in range.
    jassert (barNumber >= 1 && barNumber <= numPerBarIdentifiers);
    return barOneIdentifier.dropLastCharacters (1) + juce::String (barNumber);
}

// The reverse of makePerBarIdentifier. "triggerBar_Octave_5" against "triggerBar_Octave_1" has the
// same length and the same first 18 characters, so the result is 5.
int getBarNumberOfIdentifier (const juce::String& identifier, const juce::String& barOneIdentifier) noexcept
{
    const auto length = barOneIdentifier.length();

    // Equal lengths are required because only the last character may differ: "triggerBar_5" (12
    // characters) can't belong to the family of "triggerBar_Octave_1" (19). Ruling out an empty
    // family name also keeps length - 1 from going negative below.
    if (length == 0 || identifier.length() != length)
        return 0;

    // Compares in place through the character pointers, where taking substrings would allocate.
    // The last character is left out because it is the one that varies.
    if (juce::CharacterFunctions::compareUpTo (identifier.getCharPointer(),
                                               barOneIdentifier.getCharPointer(),
                                               length - 1) != 0)
        return 0;

    // Family membership is settled here, but the ending is still unchecked: "pattern_9" and
    // "pattern_x" both get this far and are turned away by the next test.
    const auto lastCharacter = identifier.getLastCharacter();

    // A stored mapping or list may hold any text, so only the digits of real bars count.
    if (lastCharacter < '1' || lastCharacter > (juce::juce_wchar) ('0' + numPerBarIdentifiers))
        return 0;

    // The digits are consecutive character codes, so '5' - '0' gives 5. The range test above
    // limits the result to 1 to 8.
    return (int) (lastCharacter - '0');
}

const juce::String& getTriggerBarIdentifier (int barNumber) noexcept
{
    // Position decides the bar number, so the entries must stay in bar order; two swapped entries
    // would compile and silently exchange two bars. The same holds for the tables below.
    static const BarTable table { &triggerBar1, &triggerBar2, &triggerBar3, &triggerBar4,
                                  &triggerBar5, &triggerBar6, &triggerBar7, &triggerBar8 };
    return lookUpBar (table, barNumber);
}

const juce::String& getTriggerBarMidiChannelIdentifier (int barNumber) noexcept
{
    // Built once and then shared by all calls. It holds addresses only, so a lookup touches no
    // string data.
    static const BarTable table { &triggerBar1MidiChannel, &triggerBar2MidiChannel,
                                  &triggerBar3MidiChannel, &triggerBar4MidiChannel,
                                  &triggerBar5MidiChannel, &triggerBar6MidiChannel,
                                  &triggerBar7MidiChannel, &triggerBar8MidiChannel };
    return lookUpBar (table, barNumber);
}

const juce::String& getTriggerBarOctaveIdentifier (int barNumber) noexcept
{
    static const BarTable table { &triggerBar1Octave, &triggerBar2Octave, &triggerBar3Octave,
                                  &triggerBar4Octave, &triggerBar5Octave, &triggerBar6Octave,
                                  &triggerBar7Octave, &triggerBar8Octave };
    return lookUpBar (table, barNumber);
}

const juce::String& getTriggerBarToggleRandomOctaveIdentifier (int barNumber) noexcept
{
    // Each getter has its own table, so a number looked up here never yields an identifier of
    // another family.
    static const BarTable table { &triggerBar1ToggleRandomOctave, &triggerBar2ToggleRandomOctave,
                                  &triggerBar3ToggleRandomOctave, &triggerBar4ToggleRandomOctave,
                                  &triggerBar5ToggleRandomOctave, &triggerBar6ToggleRandomOctave,
                                  &triggerBar7ToggleRandomOctave, &triggerBar8ToggleRandomOctave };
    return lookUpBar (table, barNumber);
}

const juce::String& getPatternIdentifier (int slotNumber) noexcept
{
    // Slots use the same 1 to 8 numbering as bars, which is why the shared lookup serves them too.
    static const BarTable table { &pattern1, &pattern2, &pattern3, &pattern4,
                                  &pattern5, &pattern6, &pattern7, &pattern8 };
    return lookUpBar (table, slotNumber);
}

// For display only, because the original case and the choice between "_" and blank are lost:
// "Notes_Collection" gives "NOTES COLLECTION", which no longer matches the identifier. Look things
// up by the identifier, not by this text.
juce::String toDisplayName (const juce::String& identifier)
{
    return identifier.replaceCharacter ('_', ' ').toUpperCase();
}

const juce::Array<const juce::String*>& getAllIdentifiers()
{
    // Filled on the first call, which allocates the array's storage; later calls return the same
    // array. The entries are written by hand, so a new constant in the header is missing here
    // until it is added. They are pointers, so dereference them to compare text.
    static const juce::Array<const juce::String*> all {
        &info,
        &resetAll,
        &settings,
        &transportPlay,
        &syncActive,
        &save,
        &showSavePresetPanel,
        &undo,
        &redo,
        &showLibraryPanel,
        &showSamplePanel,
        &showPresetsPanel,
        &showMainPanel,
        &sequenceQuantization,
        &randomSequenceQuantization,
        &deletePreset,
        &favoritePreset,
        &incrementPreset,
        &decrementPreset,
        &resetSequence,
        &muteAudio,
        &random,
        &randomPresetLoaded,
        &noteCollection,
        &randomNoteCollection,
        &incrementNoteCollection,
        &decrementNoteCollection,
        &numOfArpSteps,
        &randomNumOfArpSteps,
        &incrementNumOfNotes,
        &decrementNumOfNotes,
        &freeOffset,
        &randomFreeOffset,
        &incrementFreeOffset,
        &decrementFreeOffset,
        &globalOffset,
        &randomGlobalOffset,
        &incrementGlobalOffset,
        &decrementGlobalOffset,
        &notesDutarion,
        &randomNotesDutarion,
        &incrementNotesDuration,
        &decrementNotesDuration,
        &probability,
        &randomNotesProbability,
        &incrementProbability,
        &decrementProbability,
        &speedOffset,
        &randomSpeedOffset,
        &incrementSpeedOffset,
        &decrementSpeedOffset,
        &loopLength,
        &randomLoopLength,
        &incrementLoopLength,
        &decrementLoopLength,
        &quantizedOffsetIndex,
        &randomQuantizedOffset,
        &incrementQuantizedOffset,
        &decrementQuantizedOffset,
        &tempoBpm,
        &incrementTempo,
        &decrementTempo,
        &scale,
        &randomScale,
        &incrementScale,
        &decrementScale,
        &useInputNotes,
        &rootNote,
        &randomRootNote,
        &incrementRootNote,
        &decrementRootNote,
        &lockScale,
        &quantizeNoteDurationActive,
        &quantizedNotesDuration,
        &minNote,
        &maxNote,
        &linkRangeNotesActive,
        &keyboardModeActive,
        &retriggerActive,
        &evenOffset,
        &randomEvenOffset,
        &incrementEvenOffset,
        &decrementEvenOffset,
        &showScaleEditor,
        &pinNotesActionsButton,
        &samplerAttack,
        &samplerDecay,
        &samplerSustain,
        &samplerRelease,
        &samplerVolume,
        &samplerPan,
        &samplerStartPosition,
        &samplerEndPosition,
        &samplerLoopActive,
        &samplerStartLoop,
        &samplerEndLoop,
        &samplerTranspose,
        &samplerActive,
        &samplerSolo,
        &loadSampleFile,
        &clearSampleFile,
        &showNotes,
        &showLines,
        &quantizeActive,
        &gridSize,
        &randomVelocityActive,
        &minVelocity,
        &maxVelocity,
        &incrementMaxVelocity,
        &decrementMaxVelocity,
        &incrementMinVelocity,
        &decrementMinVelocity,
        &captureMidi,
        &dragAndDropCapturedMidiFile,
        &exportCapturedMidiFile,
        &linkPlayWithDaw,
        &invertDirection,
        &flashingOnNoteTrigger,
        &freezeSpeedOffset,
        &triggerBar1,
        &triggerBar2,
        &triggerBar3,
        &triggerBar4,
        &triggerBar5,
        &triggerBar6,
        &triggerBar7,
        &triggerBar8,
        &triggerBar1MidiChannel,
        &triggerBar2MidiChannel,
        &triggerBar3MidiChannel,
        &triggerBar4MidiChannel,
        &triggerBar5MidiChannel,
        &triggerBar6MidiChannel,
        &triggerBar7MidiChannel,
        &triggerBar8MidiChannel,
        &triggerBar1Octave,
        &triggerBar2Octave,
        &triggerBar3Octave,
        &triggerBar4Octave,
        &triggerBar5Octave,
        &triggerBar6Octave,
        &triggerBar7Octave,
        &triggerBar8Octave,
        &triggerBar1ToggleRandomOctave,
        &triggerBar2ToggleRandomOctave,
        &triggerBar3ToggleRandomOctave,
        &triggerBar4ToggleRandomOctave,
        &triggerBar5ToggleRandomOctave,
        &triggerBar6ToggleRandomOctave,
        &triggerBar7ToggleRandomOctave,
        &triggerBar8ToggleRandomOctave,
        &clearPatternToggle,
        &pattern1,
        &pattern2,
        &pattern3,
        &pattern4,
        &pattern5,
        &pattern6,
        &pattern7,
        &pattern8,
        &includeItemWhenRandom,
        &setAsDefaultSkin,
        &resetToFactoryColours,
        &backgroundColourSelector,
        &mainColourSelector,
        &backgroundResetColour,
        &mainResetColour,
        &showColoursEditor,
        &spectatorMode,
        &maintainControlVisibility,
        &importLook,
        &exportLook,
        &outerNotesResetColour,
        &outerNotesColourSelector,
        &centerNotesResetColour,
        &centerNotesColourSelector,
        &bypass,
        &fullScreen,
        &autoFitWindow,
        &octave,
        &setNoteActive,
        &setNoteInactive,
        &toggleActiveNotes,
        &selectOrUnSelectAllNotes,
        &randomActiveSelectedNotes,
        &resetActiveNotes,
        &organizeNotesByOrder,
        &toggleRandomOctaveMode,
        &randomColours,
        &resetMidiChannels,
        &resetTransponse
    };

    return all;
}
}
