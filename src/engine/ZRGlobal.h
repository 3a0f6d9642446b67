#pragma once

#include <JuceHeader.h>

#include <array>
#include <map>

#include "ZRLoopLength.h"
#include "ZRNoteEditorType.h"
#include "ZRNotesCollections.h"
#include "ZROctaveOptions.h"
#include "ZRScaleType.h"
#include "ZRStepActiveAction.h"

/**
    Constants shared by the whole system: XML root tags and file extensions, the
    choice lists shown by combo boxes, buttons and host-parameter texts, the loop
    dividers of the quantized offset, per-trigger-bar defaults, the ranges of the
    main sliders, and the built-in scale and note-collection tables.

    Everything here is built once at start-up and never changes, so any thread may
    read it without a lock. The constants are inline so that they are initialised
    before any global object of a file that includes this header, and exist once.
*/
namespace ZRGlobal
{
    //==============================================================================
    // XML root tags and file extensions. Writers use them exactly; readers compare
    // a file's root tag with them without regard to case.

    /** Root element of the plug-in state, the standalone state file, the default
        plug-in file and the default look file. */
    inline const juce::String stateXmlTag { "quorvale.lumenfold_State" };

    /** Root element of preset files. */
    inline const juce::String presetXmlTag { "ZRPresetTag" };

    /** Root element of exported look files. */
    inline const juce::String lookXmlTag { "ZRLFLookTag" };

    /** Extension of preset files, without the dot. */
    inline const juce::String presetFileExtension { "lumfold" };

    /** Extension of look files, without the dot. */
    inline const juce::String lookFileExtension { "lflook" };

    //==============================================================================
    // Choice lists: the position in a list is the value that the entry names.

    /** Loop lengths in whole notes, indexed by ZRLoopLength. */
    inline const juce::StringArray loopLengthStrings { "1/16", "1/8", "1/4", "1/2", "1", "2",
                                                       "4", "8", "16", "32", "64", "128" };

    /** Quantized offsets, indexed 0 to 23; entry i is "1/" and QUANTIZED_DIVIDERS[i]. */
    inline const juce::StringArray quantizedOffsetStrings { "1/1", "1/2", "1/3", "1/4", "1/5", "1/6",
                                                            "1/7", "1/8", "1/9", "1/10", "1/11", "1/12",
                                                            "1/13", "1/14", "1/15", "1/16", "1/24", "1/32",
                                                            "1/48", "1/64", "1/128", "1/256", "1/512", "1/1024" };

    /** Octave texts, indexed by ZROctaveOptions. The blank in "- 12" and the missing
        plus signs are what users have always seen; keep them. */
    inline const juce::StringArray octaveStrings { "-24", "- 12", "0", "12", "24" };

    /** Sharp note names of the root notes 0 to 11, as juce::MidiMessage names sharps. */
    inline const juce::StringArray rootNoteNames { "C", "C#", "D", "D#", "E", "F",
                                                   "F#", "G", "G#", "A", "A#", "B" };

    /** Note names for reading typed notes: entries 0 to 11 are the sharp names of pitch
        classes 0 to 11, entry 12 + p the flat name of pitch class p where it has one
        (empty otherwise). The list stops at 22, so B has no flat entry. A name found at
        index i is pitch class i % 12. */
    inline const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B",
                                               "", "Db", "", "Eb", "", "", "Gb", "", "Ab", "", "Bb" };

    /** Signed octave texts; read by no component. */
    inline const juce::StringArray octStringsArray { "-24", "-12", "0", "+12", "+24" };

    /** Step action texts; read by no component, and not in ZRStepActiveAction order. */
    inline const juce::StringArray stepsActionStrings { "ON", "TOGGLE", "OFF", "RESET", "UN-SELECT ALL", "RANDOM" };

    //==============================================================================
    /** The number of trigger bars. */
    inline constexpr int numTriggerBars = 8;

    /** Divider of the loop length for each quantized offset index. */
    inline constexpr std::array<double, 24> QUANTIZED_DIVIDERS { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                                 13, 14, 15, 16, 24, 32, 48, 64, 128, 256, 512, 1024 };

    /** Octave options that random-octave mode may choose for each bar, by default
        -12, 0 and +12 semitones. Rows are bars 0 to 7, columns ZROctaveOptions. */
    inline constexpr std::array<std::array<bool, numOctaveOptions>, numTriggerBars> octaveOptionsAvailableForTriggerDefault {{
        { false, true, true, true, false }, { false, true, true, true, false },
        { false, true, true, true, false }, { false, true, true, true, false },
        { false, true, true, true, false }, { false, true, true, true, false },
        { false, true, true, true, false }, { false, true, true, true, false } }};

    /** Default octave of each trigger bar: no transposition. */
    inline constexpr std::array<ZROctaveOptions, numTriggerBars> triggerBarOctavesDefault {
        octaveZero, octaveZero, octaveZero, octaveZero, octaveZero, octaveZero, octaveZero, octaveZero };

    /** Default random-octave mode of each trigger bar: off. */
    inline constexpr std::array<bool, numTriggerBars> triggerRandomBarActiveDefault {
        false, false, false, false, false, false, false, false };

    /** Default MIDI channel (1 to 16) of each trigger bar. */
    inline constexpr std::array<int, numTriggerBars> triggerBarMidiChannelsDefault { 1, 1, 1, 1, 1, 1, 1, 1 };

    //==============================================================================
    // Value ranges of the main sliders, {minimum, maximum}.

    /** Free, global and even offsets, as a fraction of a loop. */
    inline constexpr juce::Range<double> evenOffsetRange { 0.0, 1.0 };

    /** Tempo in beats per minute. */
    inline constexpr juce::Range<double> arpSpeedRange { 0.1, 999.0 };

    /** Note length in seconds. */
    inline constexpr juce::Range<double> notesDurationInSecondsRange { 0.01, 10.0 };

    /** Note length as a divider of the loop length. */
    inline constexpr juce::Range<double> notesDurationQuantizedRange { 1.0, 1024.0 };

    /** Spread of the step speeds. */
    inline constexpr juce::Range<double> speedOffsetRange { -1.0, 1.0 };

    //==============================================================================
    /** Built-in scales keyed by selection number. */
    using ScalesMap = std::map<int, ZRScaleType>;

    /** Built-in note collections keyed by selection number. */
    using NotesCollectionsMap = std::map<int, ZRNotesCollections>;

    /** Builders of the two tables below; call the tables, not these. */
    ScalesMap makeMusicalScales();
    NotesCollectionsMap makeNotesCollectionsMap();

    /** The 58 built-in scales, keys 0 to 57 without gaps. Key 57 is "Custom", the scale
        the user edits (in the engine's own working copy, never here). */
    inline const ScalesMap musicalScales = makeMusicalScales();

    /** The 58 built-in note collections, keys 0 to 57 without gaps. */
    inline const NotesCollectionsMap notesCollectionsMap = makeNotesCollectionsMap();

    /** How many note collections and root notes there are to choose from. */
    inline int numNoteCollections() noexcept { return (int) notesCollectionsMap.size(); }
    inline int numRootNotes() noexcept { return rootNoteNames.size(); }

    /** The entry of key, or nullptr when there is none (a key from a stored state may be
        anything). Never allocates, so the audio thread may use it and keep the reference. */
    const ZRScaleType* findMusicalScale (int key) noexcept;

    /** The entry of key, or nullptr when there is none. Never allocates. */
    const ZRNotesCollections* findNotesCollection (int key) noexcept;
}
