/*
 * Holds the help text of the interface's controls and hands it out by identifier. A control passes
 * its identifier to getToolTipFor, which looks it up in a single table shared by all callers. The
 * table is built by makeTable on the first request and is only read after that, so lookups need no
 * order and no setup call. An identifier without an entry gives an empty text instead of an error,
 * so a forgotten entry shows up only as a missing tip.
 */
#include "ZRToolTips.h"

#include "shared/ZRParametersIDs.h"

namespace
{
namespace ID = ZRParametersIDs;

// Each text is shown exactly as written here; the uneven punctuation of a few
// is deliberate and kept.
ZRToolTips::Table makeTable()
{
    // Each entry pairs an identifier with its text. The keys are the shared constants rather than
    // typed strings, so a misspelt name fails to compile, while a control that has no entry
    // compiles and simply gets no text. Lookups go by key, so the grouping and order below serve
    // the reader alone and an entry can be moved freely. Keep one entry for each identifier, since
    // a lookup returns a single text. The trigger bars and patterns repeat their wording under
    // eight identifiers each, so a change to one of those texts has to be made in all eight.
    return {
        //==============================================================================
        // Panels and windows
        { ID::showLibraryPanel, "Click to reveal the Presets List panel.." },
        { ID::showSamplePanel, "Show Sample Panel. Choose the sound that previews the generated notes in the Standalone version." },
        { ID::showMainPanel, "Show Main Panel. Return to the sequencer and its controls." },
        { ID::showScaleEditor, "Show Scale Editor. The keyboard under the sequencer shows which notes of the SCALE the sequence may use." },
        { ID::info, "Show Info Panel." },
        { ID::settings, "Show Settings Panel. Route the MIDI output of each trigger bar, choose devices and set the display options." },
        { ID::save, "Show Sounds Selector." },
        { ID::showPresetsPanel, "Show Presets Panel. Browse, search, load and organize factory presets and your own." },
        { ID::showSavePresetPanel, "Show Save Preset Panel. Give the current sequence a name and keep it as a preset of your own." },
        { ID::showColoursEditor, "Shows the look editing bar." },

        //==============================================================================
        // Global commands
        { ID::random, "Randomize permitted parameters. Right-click a parameter and choose ADD TO GLOBAL RANDOMIZATION to allow, or REMOVE FROM GLOBAL RANDOMIZATION to exclude it from randomization." },
        { ID::undo, "Undo the last change." },
        { ID::redo, "Redo the last change you undid." },
        { ID::resetAll, "Reset all parameters." },
        { ID::bypass, "Bypass: When active, all incoming MIDI signals pass through Lumenfold unaffected, effectively bypassing its processing. It's equivalent to disabling the plugin." },

        //==============================================================================
        // Sequencer values with their random and step buttons
        { ID::probability, "Determines the percentage likelihood of notes being triggered or not." },
        { ID::randomNotesProbability, "Random Probability percentage." },
        { ID::incrementProbability, "Increment Probability percentage." },
        { ID::decrementProbability, "Decrement Probability percentage." },
        { ID::speedOffset, "The Speed Offset parameter controls the timing between notes: for values from 0.0 to 1.0, notes progressively speed up from the center outward; for values between 0.0 and -1.0, notes slow down from the center outward." },
        { ID::randomSpeedOffset, "Random Speed Offset." },
        { ID::incrementSpeedOffset, "Increment Speed Offset." },
        { ID::decrementSpeedOffset, "Decrement Speed Offset." },
        { ID::globalOffset, "Global Offset turns the whole sequence around the circle, moving every note the same distance from the trigger bars. The shape of the pattern stays the same; only where it meets the bars changes." },
        { ID::randomGlobalOffset, "Random Global Offset" },
        { ID::incrementGlobalOffset, "Increment Global Offset" },
        { ID::decrementGlobalOffset, "Decrement Global Offset" },
        { ID::noteCollection, "This defines the Lumenfold sound. Collections have predefined intervals for harmony, including chords, scales, or meticulously selected intervals." },
        { ID::randomNoteCollection, "Load Random Notes Collection." },
        { ID::incrementNoteCollection, "Load the next Note Collection." },
        { ID::decrementNoteCollection, "Load the previous Note Collection." },
        { ID::numOfArpSteps, "Number of notes we'll use for generating new sequences." },
        { ID::randomNumOfArpSteps, "Set a random number of notes." },
        { ID::incrementNumOfNotes, "Increment Number of Notes." },
        { ID::decrementNumOfNotes, "Decrement Number of Notes." },
        { ID::quantizedOffsetIndex, "Sets the basic distance between neighbouring notes as a division of the loop. At 1/16, each note starts one sixteenth of the loop after the one before it." },
        { ID::randomQuantizedOffset, "Random Quantized Offset." },
        { ID::incrementQuantizedOffset, "Increment Quantized Offset." },
        { ID::decrementQuantizedOffset, "Decrement Quantized Offset." },
        { ID::loopLength, "The time a note takes to travel once around the circle, in bars at the current tempo. Longer loops play the sequence more slowly." },
        { ID::randomLoopLength, "Random Loop Length." },
        { ID::incrementLoopLength, "Increment Loop Length." },
        { ID::decrementLoopLength, "Decrement Loop Length." },
        { ID::freeOffset, "Free Offset adds space between neighbouring notes on top of the QUANTIZED OFFSET, spreading the sequence further around the circle. At 0 the notes sit exactly one QUANTIZED OFFSET apart." },
        { ID::randomFreeOffset, "Random Free Offset." },
        { ID::incrementFreeOffset, "Increment Free Offset." },
        { ID::decrementFreeOffset, "Decrement Free Offset." },
        { ID::tempoBpm, "Displays the DAW's tempo if sync is on; can be set manually if sync is off." },
        { ID::syncActive, "When enabled, the device syncs with the DAW's tempo." },
        { ID::incrementTempo, "Increment Tempo." },
        { ID::decrementTempo, "Decrement Tempo." },
        { ID::scale, "Apply a filter mode to the notes." },
        { ID::randomScale, "Random Scale." },
        { ID::incrementScale, "Load Next Scale." },
        { ID::decrementScale, "Load Previous Scale." },
        { ID::evenOffset, "Even Offset delays even notes, very useful for creating swing patterns or exploring new shapes and rhythmic patterns." },
        { ID::randomEvenOffset, "Random Even Offset" },
        { ID::incrementEvenOffset, "Increment Even Offset" },
        { ID::decrementEvenOffset, "Decrement Even Offset" },
        { ID::notesDutarion, "The duration of each note, measured in seconds, until it stops sounding." },
        { ID::randomNotesDutarion, "Random Notes Duration." },
        { ID::incrementNotesDuration, "Increment Notes Duration." },
        { ID::decrementNotesDuration, "Decrement Notes Duration." },
        { ID::rootNote, "The root note of the SCALE. Every note of the sequence is moved up to the nearest note of the scale built on this root." },
        { ID::randomRootNote, "Random Root Note." },
        { ID::incrementRootNote, "Load Next Root Note." },
        { ID::decrementRootNote, "Load Previous Root Note." },

        //==============================================================================
        // Other sequencer switches and values
        { ID::quantizeNoteDurationActive, "When active, the duration of the notes will be measured relative to the loop and quantized instead of in seconds." },
        { ID::quantizedNotesDuration, "Determine how long notes will be held in relation to the loop duration. For example, if QUANT. NOTE DURATION is set to 1/1, when a note reaches the trigger bar, it will be triggered and held for the entire cycle." },
        { ID::invertDirection, "Reverses the direction in which the notes travel around the circle. The notes keep their places; they simply meet the trigger bars in the opposite order." },
        { ID::useInputNotes, "Use Input Notes: Enable this feature to have the sequencer adaptively use incoming notes in sequence instead of the pre-defined note collection. When active, any notes input will directly influence the note sequence, providing a dynamic and responsive musical creation experience." },
        { ID::organizeNotesByOrder, "Organize Notes By Order: Ascending(center to edges, increasing intervals), Random(shuffles each time), or Descending(center outward, decreasing intervals)." },
        { ID::quantizeActive, "Quantize: When enabled, the F.Offset, E.Offset, and G.Offset are quantized according to the Quantize Division settings, ensuring consistent note spacing. Note: Quantization timing is linked to the sequence trigger. For optimal alignment, start the sequence within the project grid." },
        { ID::gridSize, "Quantized Division : Adjust this setting to define the subdivisions used for quantizing the F.Offset, E.Offset, and G.Offset.This determines the rhythmic precision and spacing of notes within the sequence." },

        //==============================================================================
        // Presets
        { ID::favoritePreset, "Mark the current preset as a favorite, or remove it from your favorites." },
        { ID::incrementPreset, "Load the next preset in the list." },
        { ID::decrementPreset, "Load the previous preset in the list." },
        { ID::randomPresetLoaded, "Load a random preset from the list." },
        { ID::deletePreset, "Move the selected preset to the trash, once you confirm." },

        //==============================================================================
        // Transport
        { ID::transportPlay, "Play or pause the sequence." },
        { ID::resetSequence, "Send every note back to its starting point and play the sequence from the top." },
        { ID::muteAudio, "Silence the preview sound of the Standalone version. The MIDI output keeps playing." },
        { ID::linkPlayWithDaw, "Link Play With Transport: When active, the sequence plays and stops together with your DAW's transport. Not available in the Standalone version." },

        //==============================================================================
        // Note range, velocity and keyboard input
        { ID::minNote, "The lowest note of the range. The sequence builds its notes upward from here." },
        { ID::maxNote, "The highest note of the range. A note that would reach it starts again from NOTE MIN." },
        { ID::linkRangeNotesActive, "When active, moving NOTE MIN or NOTE MAX moves the other one by the same amount, so the range keeps its width." },
        { ID::randomVelocityActive, "Toggle for natural velocity variation. Randomly assigns velocities between V.MIN and V.MAX for expressive, lifelike performances." },
        { ID::minVelocity, "The lowest velocity a note can get while random velocity is active." },
        { ID::maxVelocity, "The highest velocity a note can get while random velocity is active. When it is off, notes are sent at this velocity." },
        { ID::incrementMaxVelocity, "Increment_max_Velocity" },
        { ID::decrementMaxVelocity, "Decrement_max_Velocity" },
        { ID::incrementMinVelocity, "Increment_min_Velocity" },
        { ID::decrementMinVelocity, "Decrement_min_Velocity" },
        { ID::keyboardModeActive, "Trigger and transpose the sequence from a MIDI event, such as a keyboard." },
        { ID::retriggerActive, "When 'Keyboard' is active and retrigger is also active, the sequence will reset its position upon receiving a MIDI event (note on)." },

        //==============================================================================
        // Display
        { ID::showNotes, "Enable this option to show the name of each note on the sequencer instead of a dot." },
        { ID::showLines, "Enable this option to show or hide the lines connecting notes in the sequencer.." },
        { ID::spectatorMode, "The spectator mode is an experimental feature designed to provide a cleaner and more focused viewing experience. When activated, this mode hides all interface elements associated with sequence editing. This leaves only the sequencer visible in the center of the screen, allowing for a distraction-free immersion in the content being viewed." },
        { ID::maintainControlVisibility, "Enable this option to keep note editing controls always visible, even when no notes are selected.Ideal for easy access to editing functions in Spectator Mode." },
        { ID::autoFitWindow, "Auto Fit Window: Click this button to reset your window to default settings.It adjusts the window size to fit optimally based on the display monitor, ensuring that it neither exceeds nor undershoots the usable screen space" },

        //==============================================================================
        // Looks
        { ID::setAsDefaultSkin, "Sets the selected colors as default, so every time you create a new instance of Lumenfold, it will display with this look." },
        { ID::resetToFactoryColours, "Resets colors to factory defaults." },
        { ID::backgroundColourSelector, "Clicking here opens a popup window where you can select the color you want to use for the background." },
        { ID::mainColourSelector, "Clicking here opens a popup window where you can select the color you want to use for elements, such as text, shapes, the sequencer, etc." },
        { ID::backgroundResetColour, "Resets the background color. If we have not set a custom default skin, we will use the factory colors." },
        { ID::mainResetColour, "Resets the main color. If we have not set a custom default skin, we will use the factory colors." },
        { ID::outerNotesResetColour, "Resets the outer notes color. If we have not set a custom default skin, we will use the factory colors." },
        { ID::centerNotesResetColour, "Resets the center notes color. If we have not set a custom default skin, we will use the factory colors." },
        { ID::outerNotesColourSelector, "This option opens a popup window where you can select the color for the outer notes. The chosen color defines the outer hue in the gradient for notes, creating a smooth transition between this outer color and the central color at the edges." },
        { ID::centerNotesColourSelector, "This option opens a popup window where you can select the color for the center notes. The chosen color defines the central hue in the gradient for notes, creating a smooth transition between this central color and the outer color at the edges." },
        { ID::randomColours, "Randomizes the colours of the interface. Click to apply. The colors can be excluded/included from randomization by right-clicking on the color and selecting 'IGNORE RANDOM COLOUR ACTION' or 'ENABLE RANDOM COLOUR ACTION'." },
        { ID::exportLook, "Click to select and export your custom look file." },
        { ID::importLook, "Click to select and import a custom look file. You can also drag and drop the look file onto Lumenfold for easy import." },

        //==============================================================================
        // MIDI capture
        { ID::captureMidi, "Click to activate MIDI Capture. Once activated, it awaits your DAW to be in 'Play' mode to start recording MIDI output (In the Standalone version, recording starts immediately). After stopping the capture, the recorded MIDI can be exported or directly dragged and dropped into your DAW or another destination." },
        { ID::dragAndDropCapturedMidiFile, "Drag the captured MIDI from here and drop it onto a track of your DAW or into a folder." },
        { ID::exportCapturedMidiFile, "Export the captured MIDI as a MIDI file." },

        //==============================================================================
        // Steps
        { ID::octave, "Transpose every note of the sequence by whole octaves, up or down." },
        { ID::setNoteActive, "Activate the selected notes, so they play when they reach an active trigger bar." },
        { ID::setNoteInactive, "Deactivate the selected notes. They keep moving but stay silent." },
        { ID::toggleActiveNotes, "Swap the state of the selected notes: active notes become inactive and inactive notes become active." },
        { ID::selectOrUnSelectAllNotes, "Select all notes, or deselect them all when any note is selected." },
        { ID::randomActiveSelectedNotes, "Give each selected note a random state, active or inactive." },
        { ID::resetActiveNotes, "Make every note active again and clear the selection." },

        //==============================================================================
        // Trigger bars
        { ID::triggerBar1, "Trigger Bar 1: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::triggerBar2, "Trigger Bar 2: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::triggerBar3, "Trigger Bar 3: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::triggerBar4, "Trigger Bar 4: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::triggerBar5, "Trigger Bar 5: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::triggerBar6, "Trigger Bar 6: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::triggerBar7, "Trigger Bar 7: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::triggerBar8, "Trigger Bar 8: When active a note will be triggered once the note reaches the activated Bar." },
        { ID::triggerBar1MidiChannel, "Select the channel through which the MIDI note will be sent when triggered by this trigger bar." },
        { ID::triggerBar2MidiChannel, "Select the channel through which the MIDI note will be sent when triggered by this trigger bar." },
        { ID::triggerBar3MidiChannel, "Select the channel through which the MIDI note will be sent when triggered by this trigger bar." },
        { ID::triggerBar4MidiChannel, "Select the channel through which the MIDI note will be sent when triggered by this trigger bar." },
        { ID::triggerBar5MidiChannel, "Select the channel through which the MIDI note will be sent when triggered by this trigger bar." },
        { ID::triggerBar6MidiChannel, "Select the channel through which the MIDI note will be sent when triggered by this trigger bar." },
        { ID::triggerBar7MidiChannel, "Select the channel through which the MIDI note will be sent when triggered by this trigger bar." },
        { ID::triggerBar8MidiChannel, "Select the channel through which the MIDI note will be sent when triggered by this trigger bar." },
        { ID::triggerBar1Octave, "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones." },
        { ID::triggerBar2Octave, "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones." },
        { ID::triggerBar3Octave, "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones." },
        { ID::triggerBar4Octave, "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones." },
        { ID::triggerBar5Octave, "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones." },
        { ID::triggerBar6Octave, "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones." },
        { ID::triggerBar7Octave, "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones." },
        { ID::triggerBar8Octave, "Transpose the octave of the note triggered by this trigger bar by the selected number of semitones." },
        { ID::toggleRandomOctaveMode, "Toggle Random Octave Mode: Press this button to activate or deactivate Random Octave Mode. When active, each note triggered by this bar will be played in a randomly selected octave, adding variety and an element of surprise to your music." },
        { ID::includeItemWhenRandom, "Include option when Random" },
        { ID::resetMidiChannels, "Send every trigger bar on MIDI channel 1 again." },
        { ID::resetTransponse, "Reset all triggers transports." },

        //==============================================================================
        // Patterns
        { ID::clearPatternToggle, "When active, clicking a pattern deletes it instead of storing or loading it." },
        { ID::pattern1, "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered." },
        { ID::pattern2, "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered." },
        { ID::pattern3, "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered." },
        { ID::pattern4, "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered." },
        { ID::pattern5, "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered." },
        { ID::pattern6, "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered." },
        { ID::pattern7, "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered." },
        { ID::pattern8, "Clicking the pattern button stores or loads the current state for quick access. Patterns are saved with the preset if loaded. When Clear Pattern Toggle is active, clicking any pattern will delete it. Be cautious, as this action overwrites existing patterns and deleted patterns cannot be recovered." },

        //==============================================================================
        // Preview sampler: no control shows these settings (MIDI learn reaches
        // them), so their text is their identifier.
        { ID::samplerAttack, "Attack" },
        { ID::samplerDecay, "Decay" },
        { ID::samplerSustain, "Sustain" },
        { ID::samplerRelease, "Release" },
        { ID::samplerVolume, "Volume" },
        { ID::samplerPan, "Pan" },
        { ID::samplerStartPosition, "Start_Position" },
        { ID::samplerEndPosition, "End_Position" },
        { ID::samplerLoopActive, "Loop_Active" },
        { ID::samplerStartLoop, "Start_Loop" },
        { ID::samplerEndLoop, "End_Loop" },
        { ID::samplerTranspose, "Transpose" },
        { ID::samplerActive, "Active" },
        { ID::samplerSolo, "Solo" },
        { ID::loadSampleFile, "Load_File" },
        { ID::clearSampleFile, "Clear_File" },
    };
}
} // namespace

// Returns the shared table by const reference: callers can read or walk it but not change it, and
// no copy of the texts is made. The reference stays valid until the program's static objects are
// destroyed.
const ZRToolTips::Table& ZRToolTips::toolTipsForIDs()
{
    // Built on first use rather than as a global, so it never copies an
    // identifier that another file's static initialisation has not reached yet.
    static const Table table = makeTable();
    // C++ runs the initialiser of a local static exactly once, even if two threads make the first
    // call together. Later calls come straight here without building the table again.
    return table;
}

// Finds the text for one identifier and returns it as a string of the caller's own. The identifier
// of the undo command gives "Undo the last change.", and an unknown or empty-handed lookup gives
// an empty string, for which JUCE shows no tooltip window.
juce::String ZRToolTips::getToolTipFor (const juce::String& identifier)
{
    // Held by reference, because plain auto would copy the whole table at each call.
    const auto& table = toolTipsForIDs();
    // A search with find leaves the table as it is when the key is absent. The table is const
    // here, so indexing that inserts a missing key would not be possible.
    const auto entry = table.find (identifier);
    // The end iterator refers to no entry, so it has to be ruled out before the text is read. Both
    // branches give a juce::String, so callers can pass the result straight to setTooltip without
    // testing it first.
    return entry != table.end() ? entry->second : juce::String();
}
