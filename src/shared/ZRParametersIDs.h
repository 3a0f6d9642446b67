/*
 * Gives each control and command one named string constant, then builds two lists of permitted
 * identifiers from those constants and declares the functions that work on them. The lists hold
 * string values, while getAllIdentifiers hands out pointers to the constants. The per-bar
 * functions connect a number from 1 to 8 with a family of constants, either through tables or by
 * exchanging the final digit. That digit scheme has room for one character only, so the families
 * can't grow past 9 without changing both text functions.
 */
#pragma once

#include <JuceHeader.h>

/**
    The identifiers that name every controllable value and command.

    One identifier keys a control everywhere: the component identifier of the
    control that shows it, the key of its help text, the key of a learned MIDI
    controller mapping, the context menu of the control, the engine's random and
    keep lists and the display name of its host parameter.

    The values are stored in saved states and presets (MIDI mappings, random and
    keep lists), so they are part of those file formats and must never change.
    Their odd spellings ("resetALl", "reset_Transponse", "Load Next Scale",
    "Octave Transpose", ...) and the odd member names (notesDutarion,
    resetTransponse, the "Permision" of the two lists) are kept on purpose.

    Identifiers are compared as exact, case-sensitive strings. They are inline
    constants so that they are initialised before any global object defined in a
    file that includes this header.
*/
namespace ZRParametersIDs
{
    //==============================================================================
    // Application and header commands
    inline const juce::String info { "Info" };
    // The value ends in a capital "L" and a small "l", so a hand-typed "resetAll" would not match
    // it. Code should refer to the constant and not repeat the text. Without an underscore the
    // display name runs together as "RESETALL".
    inline const juce::String resetAll { "resetALl" };
    inline const juce::String settings { "Settings" };
    inline const juce::String transportPlay { "Transport_Play" };
    // The value is shorter than the member name: "Sync", with no "Active". Member names can't be
    // used to work out the stored text.
    inline const juce::String syncActive { "Sync" };
    // Starts with a small letter, unlike its neighbours, and "Save" would not match it.
    inline const juce::String save { "save" };
    inline const juce::String showSavePresetPanel { "Show_Save_Preset_Panel" };
    inline const juce::String undo { "Undo" };
    inline const juce::String redo { "Redo" };
    inline const juce::String showLibraryPanel { "Show_Library_Panel" };
    inline const juce::String showSamplePanel { "Show_Sample_Panel" };
    inline const juce::String showPresetsPanel { "Show_Presets_Panel" };
    inline const juce::String showMainPanel { "Show_Main_Panel" };
    // Easily confused with quantizeActive, whose value is "quantize". They are separate
    // identifiers: quantizeActive is in the list for randomisation, while this one is in neither
    // list.
    inline const juce::String sequenceQuantization { "Quantization" };
    inline const juce::String randomSequenceQuantization { "Random_Quantization" };
    inline const juce::String deletePreset { "Delete_Preset" };
    inline const juce::String favoritePreset { "Favorite_Preset" };
    inline const juce::String incrementPreset { "Increment_Preset" };
    inline const juce::String decrementPreset { "Decrement_Preset" };
    inline const juce::String resetSequence { "Reset_Sequence" };
    inline const juce::String muteAudio { "Mute_Audio" };
    // This value is also the beginning of many others, such as "Random_Scale" and
    // "Random_Tempo"-style names would be, so it has to be matched as a whole string and not as a
    // prefix.
    inline const juce::String random { "Random" };
    // The word order differs from the "Random_..." commands: the value is "Load_Random_Preset".
    inline const juce::String randomPresetLoaded { "Load_Random_Preset" };

    //==============================================================================
    // Engine values with their random, increment and decrement commands
    inline const juce::String noteCollection { "Notes_Collection" };
    // "Random_" plus the value of noteCollection gives this text, but that does not work for the
    // next two commands.
    inline const juce::String randomNoteCollection { "Random_Notes_Collection" };
    // Singular "Note" here, against the plural in "Notes_Collection". Putting "Increment_" or
    // "Decrement_" before the value of noteCollection would give a string that matches nothing.
    inline const juce::String incrementNoteCollection { "Increment_Note_Collection" };
    inline const juce::String decrementNoteCollection { "Decrement_Note_Collection" };
    // The member name speaks of steps and the value of notes, so the display name reads "NUMBER OF
    // ARP NOTES".
    inline const juce::String numOfArpSteps { "Number_Of_Arp_Notes" };
    inline const juce::String randomNumOfArpSteps { "Random_Number_Of_Arp_Notes" };
    // The value has no "Arp", unlike numOfArpSteps and its random command, so it can't be formed
    // from the value of numOfArpSteps.
    inline const juce::String incrementNumOfNotes { "Increment_Number_Of_Notes" };
    inline const juce::String decrementNumOfNotes { "Decrement_Number_Of_Notes" };
    // A regular family: the three commands below are this value with "Random_", "Increment_" or
    // "Decrement_" in front. Only this base identifier is in the reset and randomisation lists;
    // its commands are in neither.
    inline const juce::String freeOffset { "Free_Offset" };
    inline const juce::String randomFreeOffset { "Random_Free_Offset" };
    inline const juce::String incrementFreeOffset { "Increment_Free_Offset" };
    inline const juce::String decrementFreeOffset { "Decrement_Free_Offset" };
    inline const juce::String globalOffset { "Global_Offset" };
    inline const juce::String randomGlobalOffset { "Random_Global_Offset" };
    inline const juce::String incrementGlobalOffset { "Increment_Global_Offset" };
    inline const juce::String decrementGlobalOffset { "Decrement_Global_Offset" };
    // Only the member names notesDutarion and randomNotesDutarion carry the odd spelling. The
    // values read "Notes_Duration" and "Random_Notes_Duration", and the increment and decrement
    // members are spelled in the usual way.
    inline const juce::String notesDutarion { "Notes_Duration" };
    inline const juce::String randomNotesDutarion { "Random_Notes_Duration" };
    inline const juce::String incrementNotesDuration { "Increment_Notes_Duration" };
    inline const juce::String decrementNotesDuration { "Decrement_Notes_Duration" };
    inline const juce::String probability { "Probability" };
    // The member name contains "Notes" but the value does not, so it still equals "Random_" plus
    // the value of probability.
    inline const juce::String randomNotesProbability { "Random_Probability" };
    inline const juce::String incrementProbability { "Increment_Probability" };
    inline const juce::String decrementProbability { "Decrement_Probability" };
    inline const juce::String speedOffset { "Speed_Offset" };
    inline const juce::String randomSpeedOffset { "Random_Speed_Offset" };
    inline const juce::String incrementSpeedOffset { "Increment_Speed_Offset" };
    inline const juce::String decrementSpeedOffset { "Decrement_Speed_Offset" };
    inline const juce::String loopLength { "Loop_Length" };
    inline const juce::String randomLoopLength { "Random_Loop_Length" };
    inline const juce::String incrementLoopLength { "Increment_Loop_Length" };
    inline const juce::String decrementLoopLength { "Decrement_Loop_Length" };
    // The value leaves out "Index", and the three commands that follow are built on the shorter
    // "Quantized_Offset".
    inline const juce::String quantizedOffsetIndex { "Quantized_Offset" };
    inline const juce::String randomQuantizedOffset { "Random_Quantized_Offset" };
    inline const juce::String incrementQuantizedOffset { "Increment_Quantized_Offset" };
    inline const juce::String decrementQuantizedOffset { "Decrement_Quantized_Offset" };
    // Has increment and decrement commands but no random one, and it is in neither of the two
    // lists at the end of the constants.
    inline const juce::String tempoBpm { "Tempo" };
    inline const juce::String incrementTempo { "Increment_Tempo" };
    inline const juce::String decrementTempo { "Decrement_Tempo" };
    inline const juce::String scale { "Scale" };
    inline const juce::String randomScale { "Random_Scale" };
    // Uses blanks and "Load Next" where most families use "Increment_". toDisplayName finds no
    // underscore to replace and only changes the case, giving "LOAD NEXT SCALE".
    inline const juce::String incrementScale { "Load Next Scale" };
    inline const juce::String decrementScale { "Load Previous Scale" };
    inline const juce::String useInputNotes { "Use_Input_Notes" };
    inline const juce::String rootNote { "Root_Note" };
    inline const juce::String randomRootNote { "Random_Root_Note" };
    // Worded like the scale commands but with underscores. The display names follow one pattern,
    // "LOAD NEXT SCALE" and "LOAD NEXT ROOT NOTE", although the stored texts do not.
    inline const juce::String incrementRootNote { "Load_Next_Root_Note" };
    inline const juce::String decrementRootNote { "Load_Previous_Root_Note" };

    //==============================================================================
    // Further engine values and switches
    inline const juce::String lockScale { "lock_Scale" };
    // Differs from the next identifier by little more than "quantize" against "quantized" and the
    // "_Active" ending. Both are in the reset list and in the randomisation list, so a mix-up
    // would not show there.
    inline const juce::String quantizeNoteDurationActive { "quantize_Note_Duration_Active" };
    // The small "n" in "note" is part of the value; "quantized_Note_Duration" would not match.
    inline const juce::String quantizedNotesDuration { "quantized_note_Duration" };
    // Neither minNote nor maxNote is in the reset or randomisation list, whereas minVelocity and
    // maxVelocity are in both.
    inline const juce::String minNote { "Min_Note" };
    inline const juce::String maxNote { "Max_Note" };
    inline const juce::String linkRangeNotesActive { "Link_Range_Notes" };
    inline const juce::String keyboardModeActive { "Keyboard_Mode_Active" };
    inline const juce::String retriggerActive { "Retrigger" };
    inline const juce::String evenOffset { "Even_Offset" };
    inline const juce::String randomEvenOffset { "Random_Even_Offset" };
    // Follows the "Load_Next_" and "Load_Previous_" wording of the root note commands, not the
    // "Increment_" wording of the other offsets.
    inline const juce::String incrementEvenOffset { "Load_Next_Even_Offset" };
    inline const juce::String decrementEvenOffset { "Load_Previous_Even_Offset" };
    inline const juce::String showScaleEditor { "Show_Scale_Editor" };
    inline const juce::String pinNotesActionsButton { "pin_Notes_Actions_Button" };

    //==============================================================================
    // Preview sampler
    inline const juce::String samplerAttack { "Attack" };
    // The sampler values carry no "sampler" prefix, so plain words such as "Decay", "Volume" and
    // "Active" are taken for the whole namespace. A new identifier elsewhere must not reuse them,
    // because a text comparison could not tell the two apart.
    inline const juce::String samplerDecay { "Decay" };
    inline const juce::String samplerSustain { "Sustain" };
    inline const juce::String samplerRelease { "Release" };
    inline const juce::String samplerVolume { "Volume" };
    inline const juce::String samplerPan { "Pan" };
    inline const juce::String samplerStartPosition { "Start_Position" };
    inline const juce::String samplerEndPosition { "End_Position" };
    inline const juce::String samplerLoopActive { "Loop_Active" };
    inline const juce::String samplerStartLoop { "Start_Loop" };
    inline const juce::String samplerEndLoop { "End_Loop" };
    // The only sampler identifier in the randomisation list. Its value is also the last word of
    // "Octave Transpose", the value of octave, so a search for part of the text would confuse the
    // two.
    inline const juce::String samplerTranspose { "Transpose" };
    // From here to clearSampleFile the identifiers are in neither list, while the sampler values
    // above are all in the reset list.
    inline const juce::String samplerActive { "Active" };
    inline const juce::String samplerSolo { "Solo" };
    inline const juce::String loadSampleFile { "Load_File" };
    inline const juce::String clearSampleFile { "Clear_File" };

    //==============================================================================
    // View, velocity, capture and transport
    inline const juce::String showNotes { "show_Notes" };
    inline const juce::String showLines { "show_Lines" };
    // May be randomised but has no place in the reset list, unlike gridSize on the next line,
    // which is in both.
    inline const juce::String quantizeActive { "quantize" };
    inline const juce::String gridSize { "Grid_Size" };
    // All in small letters, so a case-sensitive test for "Random_" does not find it, though the
    // member name resembles the random commands.
    inline const juce::String randomVelocityActive { "random_velocity" };
    inline const juce::String minVelocity { "min_Velocity" };
    inline const juce::String maxVelocity { "max_Velocity" };
    // Keeps the small "m" of "max_Velocity" after the prefix. The same holds for the other three
    // velocity commands, where "Increment_Max_Velocity" or the like would not match.
    inline const juce::String incrementMaxVelocity { "Increment_max_Velocity" };
    inline const juce::String decrementMaxVelocity { "Decrement_max_Velocity" };
    inline const juce::String incrementMinVelocity { "Increment_min_Velocity" };
    inline const juce::String decrementMinVelocity { "Decrement_min_Velocity" };
    inline const juce::String captureMidi { "Capture_Midi" };
    inline const juce::String dragAndDropCapturedMidiFile { "dragAndDrop_Captured_MidiFile" };
    inline const juce::String exportCapturedMidiFile { "export_Captured_MidiFile" };
    inline const juce::String linkPlayWithDaw { "link_Play_With_Transport_Daw" };
    inline const juce::String invertDirection { "invert_Direction" };
    inline const juce::String flashingOnNoteTrigger { "flashing_On_Note_Trigger" };
    // In neither list, although speedOffset itself is in both.
    inline const juce::String freezeSpeedOffset { "freeze_Speed_Offset" };

    //==============================================================================
    // Per-bar families, bars 1 to 8 in order within each family
    inline const juce::String triggerBar1 { "triggerBar_1" };
    // The four families are treated differently by the lists: the plain trigger bars are in the
    // randomisation list only, the MIDI channels and octaves in the reset list only, and the
    // random-octave toggles in neither. A ninth bar would therefore need entries there as well as
    // in the getter tables.
    inline const juce::String triggerBar2 { "triggerBar_2" };
    inline const juce::String triggerBar3 { "triggerBar_3" };
    inline const juce::String triggerBar4 { "triggerBar_4" };
    inline const juce::String triggerBar5 { "triggerBar_5" };
    inline const juce::String triggerBar6 { "triggerBar_6" };
    inline const juce::String triggerBar7 { "triggerBar_7" };
    inline const juce::String triggerBar8 { "triggerBar_8" };
    // The member name has the digit in the middle, but the value has it at the very end. The end
    // position is what lets makePerBarIdentifier turn this value into "triggerBar_MidiChannel_2"
    // by replacing one character.
    inline const juce::String triggerBar1MidiChannel { "triggerBar_MidiChannel_1" };
    inline const juce::String triggerBar2MidiChannel { "triggerBar_MidiChannel_2" };
    inline const juce::String triggerBar3MidiChannel { "triggerBar_MidiChannel_3" };
    inline const juce::String triggerBar4MidiChannel { "triggerBar_MidiChannel_4" };
    inline const juce::String triggerBar5MidiChannel { "triggerBar_MidiChannel_5" };
    inline const juce::String triggerBar6MidiChannel { "triggerBar_MidiChannel_6" };
    inline const juce::String triggerBar7MidiChannel { "triggerBar_MidiChannel_7" };
    inline const juce::String triggerBar8MidiChannel { "triggerBar_MidiChannel_8" };
    // Starts with "triggerBar_" like the other trigger bar families, so that prefix alone does not
    // tell the family. getBarNumberOfIdentifier compares everything up to the last character and
    // so keeps them apart.
    inline const juce::String triggerBar1Octave { "triggerBar_Octave_1" };
    inline const juce::String triggerBar2Octave { "triggerBar_Octave_2" };
    inline const juce::String triggerBar3Octave { "triggerBar_Octave_3" };
    inline const juce::String triggerBar4Octave { "triggerBar_Octave_4" };
    inline const juce::String triggerBar5Octave { "triggerBar_Octave_5" };
    inline const juce::String triggerBar6Octave { "triggerBar_Octave_6" };
    inline const juce::String triggerBar7Octave { "triggerBar_Octave_7" };
    inline const juce::String triggerBar8Octave { "triggerBar_Octave_8" };
    // As the family's first member this is the value to pass as barOneIdentifier when testing
    // whether some identifier is one of these toggles.
    inline const juce::String triggerBar1ToggleRandomOctave { "triggerBar_toggle_Random_Octave_1" };
    inline const juce::String triggerBar2ToggleRandomOctave { "triggerBar_toggle_Random_Octave_2" };
    inline const juce::String triggerBar3ToggleRandomOctave { "triggerBar_toggle_Random_Octave_3" };
    inline const juce::String triggerBar4ToggleRandomOctave { "triggerBar_toggle_Random_Octave_4" };
    inline const juce::String triggerBar5ToggleRandomOctave { "triggerBar_toggle_Random_Octave_5" };
    inline const juce::String triggerBar6ToggleRandomOctave { "triggerBar_toggle_Random_Octave_6" };
    inline const juce::String triggerBar7ToggleRandomOctave { "triggerBar_toggle_Random_Octave_7" };
    inline const juce::String triggerBar8ToggleRandomOctave { "triggerBar_toggle_Random_Octave_8" };

    //==============================================================================
    // Pattern slots
    inline const juce::String clearPatternToggle { "clear_Pattern_Toggle" };
    // The pattern slots use the same digit ending as the bars, so the per-bar text functions
    // accept them: makePerBarIdentifier with this value and 4 gives "pattern_4".
    inline const juce::String pattern1 { "pattern_1" };
    inline const juce::String pattern2 { "pattern_2" };
    inline const juce::String pattern3 { "pattern_3" };
    inline const juce::String pattern4 { "pattern_4" };
    inline const juce::String pattern5 { "pattern_5" };
    inline const juce::String pattern6 { "pattern_6" };
    inline const juce::String pattern7 { "pattern_7" };
    inline const juce::String pattern8 { "pattern_8" };

    //==============================================================================
    // Looks and window
    inline const juce::String includeItemWhenRandom { "Include_option_when_Random" };
    inline const juce::String setAsDefaultSkin { "set_As_Default_Skin" };
    // The member says "Colours" and the value "Colors". The other colour values in this group also
    // use the American spelling, but randomColours further down is stored as "random_Colours".
    inline const juce::String resetToFactoryColours { "reset_To_Factory_Colors" };
    inline const juce::String backgroundColourSelector { "background_Color_Selector" };
    inline const juce::String mainColourSelector { "main_Color_Selector" };
    // The value puts "reset" first and is all in small letters, so neither its word order nor its
    // case follows the member name.
    inline const juce::String backgroundResetColour { "reset_background_color" };
    inline const juce::String mainResetColour { "reset_main_color" };
    inline const juce::String showColoursEditor { "show_Colors_Editor" };
    inline const juce::String spectatorMode { "spectator_Mode" };
    inline const juce::String maintainControlVisibility { "Maintain_Control_Visibility" };
    inline const juce::String importLook { "import_Look" };
    inline const juce::String exportLook { "export_Look" };
    inline const juce::String outerNotesResetColour { "reset_Outer_Notes_color" };
    inline const juce::String outerNotesColourSelector { "outer_Notes_Color_Selector" };
    inline const juce::String centerNotesResetColour { "reset_Center_Notes_color" };
    // Begins with a capital "C", while the matching value for the outer notes begins with a small
    // "o".
    inline const juce::String centerNotesColourSelector { "Center_Notes_Color_Selector" };
    inline const juce::String bypass { "Bypass" };
    inline const juce::String fullScreen { "fullScreen" };
    inline const juce::String autoFitWindow { "Auto_Fit_Window" };

    //==============================================================================
    // Octave, step actions and settings-window commands
    inline const juce::String octave { "Octave Transpose" };
    // This value and the next five are readable phrases with blanks. They are still identifiers,
    // so rewording one to improve a label would change the key as well.
    inline const juce::String setNoteActive { "Activate Selected Notes" };
    inline const juce::String setNoteInactive { "Deactivate Selected Notes" };
    // toDisplayName leaves the slash alone, so this becomes "TOGGLE ACTIVE/INACTIVE NOTES". Code
    // that uses identifiers in file names or paths would have to allow for it.
    inline const juce::String toggleActiveNotes { "Toggle Active/Inactive Notes" };
    inline const juce::String selectOrUnSelectAllNotes { "Select/Deselect All Notes" };
    inline const juce::String randomActiveSelectedNotes { "Randomize Notes State" };
    inline const juce::String resetActiveNotes { "Reset Notes State" };
    inline const juce::String organizeNotesByOrder { "organize_Notes_By_Order" };
    inline const juce::String toggleRandomOctaveMode { "toggle_Random_Octave_Mode" };
    inline const juce::String randomColours { "random_Colours" };
    inline const juce::String resetMidiChannels { "reset_Midi_Channels" };
    // The odd spelling is in the value too, so it shows up in the display name as "RESET
    // TRANSPONSE".
    inline const juce::String resetTransponse { "reset_Transponse" };
    //==============================================================================
    /** The identifiers whose control offers "RESET VALUE" in its context menu, in menu order. */
    inline const juce::StringArray listOfParamsWithPermisionToBeReset {
        numOfArpSteps,
        notesDutarion,
        quantizedNotesDuration,
        quantizeNoteDurationActive,
        noteCollection,
        scale,
        rootNote,
        quantizedOffsetIndex,
        freeOffset,
        loopLength,
        probability,
        speedOffset,
        minVelocity,
        maxVelocity,
        invertDirection,
        globalOffset,
        evenOffset,
        octave,
        gridSize,
        triggerBar1MidiChannel,
        triggerBar2MidiChannel,
        triggerBar3MidiChannel,
        triggerBar4MidiChannel,
        triggerBar5MidiChannel,
        triggerBar6MidiChannel,
        triggerBar7MidiChannel,
        triggerBar8MidiChannel,
        triggerBar1Octave,
        triggerBar2Octave,
        triggerBar3Octave,
        triggerBar4Octave,
        triggerBar5Octave,
        triggerBar6Octave,
        triggerBar7Octave,
        triggerBar8Octave,
        samplerAttack,
        samplerDecay,
        samplerSustain,
        samplerRelease,
        samplerVolume,
        samplerPan,
        samplerStartPosition,
        samplerEndPosition,
        samplerLoopActive,
        samplerStartLoop,
        samplerEndLoop,
        samplerTranspose
    };

    /** The identifiers that the context menu lets the user add to or remove from the
        engine's global randomisation list.
    */
    inline const juce::StringArray listOfParamsWithPermisionToBeRandomize {
        numOfArpSteps,
        noteCollection,
        scale,
        rootNote,
        notesDutarion,
        quantizedNotesDuration,
        quantizeNoteDurationActive,
        quantizedOffsetIndex,
        probability,
        freeOffset,
        speedOffset,
        invertDirection,
        minVelocity,
        maxVelocity,
        globalOffset,
        loopLength,
        evenOffset,
        octave,
        triggerBar1,
        triggerBar2,
        triggerBar3,
        triggerBar4,
        triggerBar5,
        triggerBar6,
        triggerBar7,
        triggerBar8,
        samplerTranspose,
        quantizeActive,
        gridSize
    };

    //==============================================================================
    /** The number of trigger bars and of pattern slots that per-bar identifiers exist for. */
    inline constexpr int numPerBarIdentifiers = 8;

    /** The identifier of bar or slot barNumber (1 to 8) formed from the identifier of
        bar or slot 1: its last character is replaced by the bar number.
        Allocates; use the table getters below on the audio thread.
    */
    juce::String makePerBarIdentifier (const juce::String& barOneIdentifier, int barNumber);

    /** When identifier belongs to the same per-bar family as barOneIdentifier (all but the
        last character equal), returns the bar number 1 to 8 taken from its last character;
        otherwise returns 0. Never allocates.
    */
    int getBarNumberOfIdentifier (const juce::String& identifier, const juce::String& barOneIdentifier) noexcept;

    /** Per-bar identifiers by bar number 1 to 8, without allocation.
        A bar number outside 1 to 8 asserts and gives an empty string.
    */
    const juce::String& getTriggerBarIdentifier (int barNumber) noexcept;
    // Returns the constant itself by reference, so the result can be kept without copying and
    // equals what makePerBarIdentifier builds for the same bar.
    const juce::String& getTriggerBarMidiChannelIdentifier (int barNumber) noexcept;
    const juce::String& getTriggerBarOctaveIdentifier (int barNumber) noexcept;
    const juce::String& getTriggerBarToggleRandomOctaveIdentifier (int barNumber) noexcept;
    // Takes a slot number, not a bar number, but with the same limits: 0 or 9 asserts in a debug
    // build and gives the empty string.
    const juce::String& getPatternIdentifier (int slotNumber) noexcept;

    /** The form shown as a host parameter's name and a context menu's title:
        every "_" turned into a blank, then upper-cased.
    */
    juce::String toDisplayName (const juce::String& identifier);

    /** Every identifier of this namespace, in declaration order. */
    const juce::Array<const juce::String*>& getAllIdentifiers();
}
