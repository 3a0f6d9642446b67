#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

#include "shared/ZRLocksTakenTogether.h"

#include "ZRGlobal.h"
#include "ZRListenerList.h"
#include "ZRMidiScales.h"
#include "ZRModelNotifications.h"
#include "ZRNotificationDeferral.h"
#include "ZRNoteEngine.h"
#include "ZRPendingCalls.h"
#include "ZRStep.h"
#include "ZRTriggerNotifier.h"

#include "ZREngineOwner.h"
#include "ZREngineTransport.h"
#include "shared/ZRLockRegistry.h"

class ZRExposedParameter;

//==============================================================================
/**
    The engine model: every sequencer value, the 82 orbiting steps, the scale state,
    the note engine (ZRNoteEngine) and the list of observers.

    ZRManager creates it and keeps it for its whole life. The editor's panels, the
    host parameters, the MIDI-CC mappings, undo and redo, the preset library and the
    processor all reach the engine through this one object.

    Every parameter setter runs the same steps in the same order:
      1. an unchanged value returns at once: no lock, no notification, no report;
      2. the model lock is taken (recursive) and held to the end;
      3. the value is stored;
      4. whatever depends on it is recomputed;
      5. the listeners are notified: on the message thread as soon as the setter
         has released its locks, otherwise posted to it;
      6. unless the change came from the host, the normalised value is reported to
         the value's host parameter (plug-in only, always on the message thread).

    Locks: the model lock comes first, then a step's lock or the lock of the scale
    state, never the other way round. Fields that other threads read without the
    model lock (posted notifications, views, the note engine) are atomics, so no
    reader ever sees a torn value.

    Notifications and host reports made off the message thread are posted through
    preallocated slots, so the audio thread never allocates for them; anything still
    queued when the model is destroyed is dropped.
*/
class ZRLumenfoldModel
{
public:
    //==============================================================================
    /** Observer of the model. Every callback runs on the message thread only.

        A value argument is the model's field as it is when the callback runs (a
        posted call may therefore deliver a later value than the one that caused it),
        except where a callback says otherwise.

        Spellings such as notesDutarionChanged and quantizeNoteDurationActivechanged
        are part of the interface the panels implement; keep them.
    */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void noteCollectionChanged (int /*collection*/) {}
        virtual void freeOffsetChanged (double) {}
        virtual void scaleChanged (int /*scale*/) {}
        virtual void rootNoteChanged (int /*rootNote*/) {}
        virtual void playChanged (bool) {}

        /** A note-on was sent for step by bar; the values of that moment. */
        virtual void triggerNoteChanged (int /*step*/, int /*bar*/) {}

        virtual void numOfArpStepsChanged (int) {}
        virtual void notesDutarionChanged (float /*seconds*/) {}
        virtual void minNoteChanged (int) {}
        virtual void maxNoteChanged (int) {}
        virtual void linkRangeNotesActiveChanged (bool) {}

        /** Handed the setter's argument rather than the stored value. */
        virtual void keyboardModeActiveChanged (bool) {}

        virtual void retriggerActiveChanged (bool) {}
        virtual void quantizedOffsetIndexChanged (int) {}
        virtual void loopLengthChanged (ZRLoopLength) {}
        virtual void arpSpeedChanged (double /*bpm*/) {}

        /** Handed the setter's argument rather than the stored value. */
        virtual void syncActiveChanged (bool) {}

        virtual void triggerBarActiveChanged() {}
        virtual void forceStepsPostionUIToCenterChanged() {}
        virtual void showNotesChanged (bool) {}
        virtual void showLinesChanged (bool) {}
        virtual void probabilityChanged (int /*percent*/) {}
        virtual void speedOffsetChanged (float) {}
        virtual void globalOffsetChanged (double) {}
        virtual void linkPlayWithDAWChanged (bool) {}
        virtual void minVelocityChanged (int) {}
        virtual void maxVelocityChanged (int) {}
        virtual void randomVelocityActiveChanged (bool) {}
        virtual void invertDirectionChanged (bool) {}

        /** Nothing notifies this; the slot is kept for observers. */
        virtual void notesWithTypeChanged (ZRNoteEditorType) {}

        virtual void noteEditorSelectedTypeChanged (ZRNoteEditorType) {}
        virtual void stepsSelectedChanged() {}
        virtual void useInputNotesChanged (bool) {}
        virtual void evenOffsetChanged (float) {}
        virtual void showScaleEditorChanged (bool) {}

        /** Nothing notifies this; the slot is kept for observers. */
        virtual void useTempoInHzChanged (bool) {}

        virtual void octaveOptionSelectedChanged (ZROctaveOptions) {}
        virtual void showOrbitsChanged (bool) {}
        virtual void maintainControlVisibilityChanged (bool) {}
        virtual void triggerBarOctavesChanged() {}
        virtual void toggleRandomOctaveModeChanged() {}
        virtual void quantizeActiveChanged (bool) {}
        virtual void gridSizeChanged (int) {}
        virtual void quantizeNoteDurationActivechanged (bool) {}
        virtual void quantizedNoteDurationChanged (double) {}

        /** The bar is the one that changed; the flag is the bar's flag when called. */
        virtual void secondVoiceForBarActiveChanged (int /*bar*/, bool) {}

        /** The bar is the one that changed; the value is the bar's value when called. */
        virtual void secondVoiceForBarTransposeChanged (int /*bar*/, int /*semitones*/) {}
    };

    //==============================================================================
    /** The key of a sounding note, ordered by note and then by channel. */
    struct NoteInfo
    {
        int note = 0;    /**< MIDI note 0..127 */
        int channel = 1; /**< MIDI channel 1..16 */

        bool operator<(const NoteInfo& other) const noexcept
        {
            return note != other.note ? note < other.note : channel < other.channel;
        }

        bool operator== (const NoteInfo& other) const noexcept { return note == other.note && channel == other.channel; }
        bool operator!= (const NoteInfo& other) const noexcept { return !operator== (other); }
    };

    //==============================================================================
    /** The slots of the host parameters the model reports to, in the order in which
        the processor registers them (which hosts rely on), then the grid size, whose
        slot no builder fills. */
    enum class HostParameter
    {
        numOfArpSteps,
        linkRangeNotesActive,
        keyboardModeActive,
        retriggerActive,
        syncActive,
        tempoBpm,
        freeOffset,
        notesDuration,
        quantizedNotesDuration,
        quantizeNoteDurationActive,
        scale,
        rootNote,
        noteCollection,
        loopLength,
        quantizedOffsetIndex,
        triggerBar1,
        triggerBar2,
        triggerBar3,
        triggerBar4,
        triggerBar5,
        triggerBar6,
        triggerBar7,
        triggerBar8,
        probability,
        speedOffset,
        triggerBar1Octave,
        triggerBar2Octave,
        triggerBar3Octave,
        triggerBar4Octave,
        triggerBar5Octave,
        triggerBar6Octave,
        triggerBar7Octave,
        triggerBar8Octave,
        triggerBar1ToggleRandomOctave,
        triggerBar2ToggleRandomOctave,
        triggerBar3ToggleRandomOctave,
        triggerBar4ToggleRandomOctave,
        triggerBar5ToggleRandomOctave,
        triggerBar6ToggleRandomOctave,
        triggerBar7ToggleRandomOctave,
        triggerBar8ToggleRandomOctave,
        randomVelocityActive,
        minVelocity,
        maxVelocity,
        invertDirection,
        globalOffset,
        useInputNotes,
        evenOffset,
        octave,
        quantizeActive,
        gridSize,
        numHostParameters
    };

    static constexpr int numHostParameters = (int) HostParameter::numHostParameters;

    /** Number of orbiting steps; the array never changes size. */
    static constexpr int numSteps = 82;

    /** Number of trigger bars. */
    static constexpr int numTriggerBars = ZRGlobal::numTriggerBars;

    //==============================================================================
    /** Built by its owner (ZRManager, or a headless owner in tests and tools) inside
        the owner's own construction; keeps the owner and the address of its
        transport, the processor's playhead. Computes no offsets, speeds or notes: the
        processor's preparation for playback does, through reset. */
    explicit ZRLumenfoldModel (ZREngineOwner& owner);

    /** Drops every notification and host report still queued; notifies nothing and
        sends no MIDI. */
    ~ZRLumenfoldModel();

    //==============================================================================
    /** The observers. Register with add in the observer's constructor and remove in
        its destructor, both on the message thread. */
    ZRListenerList<Listener> listeners;

    /** The model lock. Code that writes model data directly (the editor's context
        menu, the settings window's octave toggles, the views' step boxes) holds it. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    ZREngineOwner& getManager() const noexcept { return *manager; }
    ZREngineTransport& getPlayhead() const noexcept { return *playhead; }

    /** The scale state (scale list, selected scale, root note). */
    ZRMidiScales& getMidiScales() noexcept { return *midiScales; }
    const ZRMidiScales& getMidiScales() const noexcept { return *midiScales; }

    /** Step index (0..81); the steps live as long as the model. */
    ZRStep& getStep (int index) noexcept { return *steps[(size_t) index]; }
    const ZRStep& getStep (int index) const noexcept { return *steps[(size_t) index]; }

    //==============================================================================
    // Step notes

    /** Recomputes the note of all 82 steps from the note collection (or the held
        input intervals), the note range, the scale and the global octave, and raises
        the all-notes-off request. Takes the model lock; does not allocate, so the
        note engine may call it on the audio thread. Notifies nobody. Inside a
        ScopedRecomputeOnce it only marks the steps for recomputing. */
    void updateSteps();

    /** Holds the model lock and, while it lives, makes updateSteps and
        updateOffsets only mark what they would recompute; the outermost one
        recomputes each once when it ends. A whole-state apply sets dozens of
        values under the callback lock, and most setters recompute all 82
        steps: once is enough, and every block waits meanwhile. */
    class ScopedRecomputeOnce
    {
    public:
        explicit ScopedRecomputeOnce (ZRLumenfoldModel& model);
        ~ScopedRecomputeOnce();

    private:
        ZRLumenfoldModel& model;
        const juce::ScopedLock modelLock;

        JUCE_DECLARE_NON_COPYABLE (ScopedRecomputeOnce)
    };

    /** Selects note collection (a key of ZRGlobal::notesCollectionsMap). */
    void setNoteCollectionSelected (int collection, bool fromHost);

    /** Selects the scale at place scale of the working list. Runs in full on every
        call, also with the current place. */
    void setScale (int scale, bool fromHost);

    /** Sets the root note, kept within 0..11 (13 gives 1, negative values give 0).
        Runs in full on every call, also with the current root. */
    void setRootNote (int root, bool fromHost);

    /** Sets the global octave (added to every step note). */
    void setSelecteOctave (ZROctaveOptions option, bool fromHost);

    /** Sets the low end of the note range. With the link on the high end moves by
        the same amount; with it off the low end never passes the high end. Never
        reported to the host. */
    void setMinNote (int note, bool fromHost);

    /** Sets the high end of the note range (exclusive). With the link on and keyboard
        mode off the low end moves by the same amount; otherwise the high end never
        passes below the low end. Never reported to the host. */
    void setMaxNote (int note, bool fromHost);

    /** Links or unlinks the two ends of the note range. */
    void setLinkRangeNotesActive (bool active, bool fromHost);

    /** Switches pitch class interval (0..11 above C) of the custom scale on or off,
        first turning the selected scale into the custom scale when another one is
        selected. The last pitch class of the custom scale cannot be switched off.
        Never reported to the host. */
    void setCustomScaleIntervals (int interval, bool add);

    /** The previous/next buttons: step the choice by one, wrapping round. */
    void selectNextNoteCollection();
    void selectPreviousNoteCollection();
    void nextScale();
    void previousScale();
    void nextRootNote();
    void previousRootNote();

    //==============================================================================
    /** Raises the all-notes-off request under the model lock; the note engine sends
        the burst at its next block. */
    void requestAllNotesOff();

    //==============================================================================
    // Host parameters

    /** The host parameter of a slot, or null (always null in the standalone
        application, and for the grid size). */
    ZRExposedParameter* getHostParameter (HostParameter which) const noexcept { return hostParameters[(size_t) which]; }

    /** Fills a slot; the parameter builders do this in the plug-in. Not owned: the
        processor owns the parameters and destroys them after the model. */
    void setHostParameter (HostParameter which, ZRExposedParameter* parameter) noexcept;

    /** The normalised host value of a number of steps, and back: the conversions of
        the "NUMBER OF ARP NOTES" host parameter. A number of steps n (1..82) is
        reported as (n - 1) / 81, and a normalised value p reads back as 1 + 81 p
        rounded to the nearest whole number (halves to even, as the host's text
        shows it), so every n survives the round trip through the host's
        single-precision value and the host shows the number the engine holds.
        (Reporting n / 82 would make the host show, and an echo store, n + 1.) */
    static float numOfArpStepsToNormalised (int steps) noexcept;
    static int numOfArpStepsFromNormalised (float normalised) noexcept;

    /** value mapped linearly from start..end onto 0..1 and limited to 0..1, in single
        precision, as every host report is made. */
    static float normalise (double value, double start, double end) noexcept;

    //==============================================================================
    // Host parameter builders (plug-in only)

    /** Build the random-octave switch of bar 1 to 8 exactly as
        ZRHostParameterBuilders does, which builds every host parameter for the
        processor's registration. */
    std::unique_ptr<ZRExposedParameter> getTriggerBar1ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar2ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar3ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar4ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar5ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar6ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar7ToggleRandomParameter();
    std::unique_ptr<ZRExposedParameter> getTriggerBar8ToggleRandomParameter();

    //==============================================================================
    // Orbit timing and offsets
    //
    // Each step's loop period, start offset and speed factor follow from the values
    // below. The equality test of these setters compares the raw argument with the
    // stored value, before any snapping or limiting.

    /**
        Holds, in this order, the playhead's change lock (the processor's audio
        callback lock) and the model lock, for as long as it lives.

        The audio block holds the callback lock while it calls into the model, so
        every other thread that may change the playhead while it holds the model
        lock must take the two in the same order or the two threads can wait for
        each other for ever. That is every path that reaches setPlay, setTempoBpm or
        setSyncActive: keyboard mode, link, input notes, reset, randomisation and
        state loads included. Take this instead of the model lock there. On the
        audio thread the callback lock is already held, and taking it again costs
        nothing.
    */
    class ScopedTransportLock
    {
    public:
        explicit ScopedTransportLock (const ZRLumenfoldModel& model);

    private:
        // First in, last out: what the change announces is told after both
        // locks are released.
        const ZRNotificationDeferral deferral;
        const ZRLocksTakenTogether locks;

        JUCE_DECLARE_NON_COPYABLE (ScopedTransportLock)
    };

    /** The loop length in whole samples from the playhead's note-length table, or 0
        when the table's entry cannot be used as a loop (see ZROrbitTiming). 64-bit:
        long loops at slow tempos exceed 32 bits. */
    juce::int64 getLoopLengthInSamples() const noexcept;

    /** Recomputes the loop period, even shift, start offset and position of all 82
        steps. Leaves every step as it is when the loop length cannot be used. Takes
        the model lock itself. */
    void updateOffsets();

    /** Sets the speed factors of the steps in use from the speed offset: step 0 at 1,
        each later step slower (positive offset) or faster (negative offset). Takes
        only the steps' locks. */
    void updateSpeeds();

    /** The number of steps in use, limited to 1..82. Reported as steps / 82. */
    void setNumOfSteps (int steps, bool fromHost);

    /** The spread of the steps' speeds, -1..1. A value that is not a finite number
        is ignored. */
    void setSpeedOffset (float offset, bool fromHost);

    /** Extra distance between neighbouring steps, as a fraction of the loop; snapped
        to the grid while quantize is on. A value that is not a finite number is
        ignored. */
    void setFreeOffset (double offset, bool fromHost);

    /** Shift of all steps together, as a fraction of the loop; snapped like the free
        offset. */
    void setGlobalOffset (double offset, bool fromHost);

    /** Extra shift of every odd step, as a fraction of the loop; snapped like the
        free offset. */
    void setEvenOffset (float offset, bool fromHost);

    /** The basic distance between neighbouring steps, an index 0..23 into
        ZRGlobal::QUANTIZED_DIVIDERS (limited to that range). */
    void setQuantizedOffsetIndex (int index, bool fromHost);

    /** Which entry of the playhead's note-length table is the loop, limited to
        0..11. */
    void setLoopLength (ZRLoopLength length, bool fromHost);

    /** While on, the free, global and even offsets snap to a grid of 1 / gridSize;
        switching on moves every offset that is off the grid. */
    void setQuantizeActive (bool active, bool fromHost);

    /** The number of grid divisions, 1 or more (smaller values are taken as 1). Has
        no host parameter and is never reported. */
    void setGridSize (int divisions, bool fromHost);

    /** All steps travel their orbits backwards. */
    void setInvertDirection (bool inverted, bool fromHost);

    //==============================================================================
    // Transport, tempo and input modes
    //
    // setPlay, setTempoBpm and setSyncActive change the playhead; they and every
    // setter that calls them take the ScopedTransportLock.

    /** Starts or stops the sequence, copying the flag into the playhead (rewinding
        it when retrigger is on). Without link every call runs, also with the current
        value; with link on an unchanged value does nothing. Stopping raises the
        all-notes-off request. Never reported. */
    void setPlay (bool shouldPlay);

    /** Whether every start rewinds the sequence to the beginning of the loop. */
    void setRetriggerActive (bool active, bool fromHost);

    /** The tempo in beats per minute. A tempo that is not a finite number above 0 is
        ignored; others are kept within ZRGlobal::arpSpeedRange. Rescales the
        playhead and recomputes the steps' offsets and speeds. */
    void setTempoBpm (double bpm, bool fromHost);

    /** Whether the tempo follows the host's (plug-in only); switching on takes the
        playhead's tempo. */
    void setSyncActive (bool active, bool fromHost);

    /** Whether play follows the host's transport. Switching on in the plug-in
        switches keyboard mode off; the standalone application refuses it (and still
        announces the value, off). Never reported. */
    void setLinkPlayWithDAW (bool link);

    /** Whether MIDI input starts and stops play and moves the pattern. Either way it
        stops play first; switching on switches link off. */
    void setKeyboardModeActive (bool active, bool fromHost);

    /** Whether the notes held on the MIDI input supply the pattern. Switching on
        switches keyboard mode on; switching off forgets the held notes (not the last
        chord's intervals). */
    void setUseInputNotes (bool active, bool fromHost);

    //==============================================================================
    // Trigger bars
    //
    // Bars are numbered 0..7; calls with any other bar do nothing.

    /** Switches bar on or off. */
    void setTriggerBarActive (unsigned char bar, bool active, bool fromHost);

    /** The bar's octave option, limited to 0..4; a change cuts the sounding notes. */
    void setOctaveForTiggerBar (int bar, ZROctaveOptions option, bool fromHost);

    /** The bar's random-octave mode. */
    void setToggleRandomOctaveModeActive (int bar, bool active, bool fromHost);

    /** The bar's second-voice switch; stored and announced only, never reported. */
    void setSecondVoiceForBarActive (int bar, bool active, bool fromHost);

    /** The bar's second-voice transposition in semitones; stored and announced only,
        never reported. */
    void setSecondVoiceForBarTransposeSemitones (int bar, int semitones, bool fromHost);

    //==============================================================================
    // Velocity, probability and note length

    /** The chance in percent that a step sounds. A change draws every step's
        will-play flag anew. */
    void setProbability (int percent, bool fromHost);

    /** The low end of the velocity range, limited to 0..maxVelocity. The equality
        test uses the raw argument, so an argument that limits to the stored value
        still announces and reports it. */
    void setMinVelocity (int velocity, bool fromHost);

    /** The high end of the velocity range, limited to minVelocity..127. */
    void setMaxVelocity (int velocity, bool fromHost);

    /** Whether velocities are drawn from the range or taken from the MIDI input. */
    void setRandomVelocityActive (bool active, bool fromHost);

    /** The note length in seconds while the duration quantize is off, kept within
        ZRGlobal::notesDurationInSecondsRange; a value that is not a finite number is
        ignored. */
    void setNotesDurationInSeconds (float seconds, bool fromHost);

    /** Whether the note length is a division of the loop instead of seconds. */
    void setQuantizeNoteDurationActive (bool active, bool fromHost);

    /** The divider of the loop length that gives the note length while the duration
        quantize is on, kept within ZRGlobal::notesDurationQuantizedRange; a value that
        is not a finite number is ignored. A change cuts the sounding notes. */
    void setQuantizedNoteDuration (double divider, bool fromHost);

    //==============================================================================
    // View flags and step selection. None of these has a host parameter.

    void setShowNotes (bool show);
    void setShowLines (bool show);
    void setShowOrbits (bool show);
    void setShowScaleEditor (bool show);
    void setMaintainControlVisibility (bool maintain);

    /** Stores and announces the note editor's mode on every call, changed or not. */
    void setNoteEditorSelectedType (ZRNoteEditorType type);

    /** Selects exactly the step index (0..81) and unselects every other one; any
        other index selects nothing. Always announces the selection. */
    void setSelectedAStep (int index);

    /** Announces that the selection changed. Code that selects steps itself holds the
        model lock, writes each changed step under its own lock and calls this before
        it releases the model lock. */
    void notifyUpdateStepSelection();

    /** Applies one bulk action to the steps (ZRStepActiveAction); takes only the
        steps' own locks. Only the two actions that change the selection announce. */
    void setStepsSelectedAction (ZRStepActiveAction action);

    //==============================================================================
    // Step edits from the orbit and the settings window (ZRLumenfoldModelSteps.cpp).
    // Each takes the locks it needs in the program's order, the model's and then a
    // step's, so no caller takes an engine lock itself.

    /** A set of steps, bit i for step i. */
    using StepSet = std::bitset<(size_t) numSteps>;

    /** Turns the selection of step index (0..81) over and announces the selection;
        any other index does nothing. */
    void toggleStepSelected (int index);

    /** Selects the steps of chosen among the first getNumOfArpSteps() and unselects
        the others there; with keepSelected a step already selected stays so. The
        steps beyond are left alone. Always announces the selection. */
    void selectSteps (const StepSet& chosen, bool keepSelected);

    /** Turns the active switch of step index (0..81) over. No notification, undo
        step or host report: the orbit shows it when it next paints. */
    void toggleStepActive (int index);

    /** Lets random-octave mode choose octave option (a ZROctaveOptions value) for
        bar (0..7), or not. No notification: the settings window shows the switch
        it was given. */
    void setOctaveOptionAvailableForTrigger (int bar, int option, bool available);

    /** Tells the views to draw every step from the centre again. */
    void forceStepsPostionUIToCenter();

    //==============================================================================
    // Randomisation and reset
    //
    // Every change goes through the setters with fromHost false, so it is stored,
    // announced and reported exactly like a user's edit.

    /** Gives a new random value to every value whose identifier is in the random list,
        in a fixed order (step count, note collection, scale, root note, quantized
        offset, free and global offset, loop length, probability, speed offset,
        direction, note length, even offset, quantize, grid, octave, quantized note
        length and its switch, bars 1 to 8), then tells the views to draw the steps
        from the centre again, also when nothing changed. The model's generator only
        advances for listed values; the octave draws from a generator of its own. */
    void randomAll();

    /** The random buttons beside the main panel's controls: one new value each, drawn
        like randomAll draws it. */
    void randomNoteCollectionSelected();
    void randomScale();
    void randomRootNote();
    void randomGlobalOffset();
    void randomNoteLength();
    void randomProbability();
    void randomSpeedOffset();
    void randomNotesDuration();
    void randomQuantizeNoteDuration();

    /** Restarts the derived state without changing any setting: cuts the sounding
        notes, recomputes the steps' offsets and notes and spreads their speeds again.
        The processor calls it whenever it prepares for playback. */
    void reset();

    /** Puts the value named by identifier (a ZRParametersIDs string, compared exactly)
        back to its reset value; the low velocity resets to 60, not to its start value
        50. "triggerBar_Octave_k" and "triggerBar_MidiChannel_k" reset bar k (1..8).
        Identifiers it does not know, and bar numbers outside 1..8, change nothing. */
    void resetParameter (const juce::String& identifier);

    /** Puts the main settings back to their defaults under one hold of the model lock,
        switches bar 1 on and the other bars off, and announces the bars once. Leaves
        direction, grid, transport, modes, the bars' octaves and channels, the steps'
        switches, the lists and the view switches other than the scale editor alone. */
    void resetAll();

    //==============================================================================
    // The saved element

    /** The tag of the engine element inside a saved state or a preset file. */
    inline static const juce::String stateElementTag{"Lumenweave"};

    /** Adds the engine's state to element (which the caller has created and named):
        every sequencer value as an attribute, then the scale list, the bars' octave
        settings, the random list and the steps as children. The preset form
        (isPreset) leaves out the view values and the keep list. Does nothing without
        an element. */
    void saveStateToXml (juce::XmlElement* element, bool isPreset);

    /** Applies a saved engine state. With xmlIsModelElement the element is the engine
        element itself (a pattern slot); otherwise it is a state or preset root whose
        child "Lumenweave" is read, and nothing happens when there is none. A preset or
        pattern load (isPresetLoad) leaves alone every value whose identifier is in the
        keep list, the view values and the keep list itself. Lists are only added to.

        The element may come from anywhere: every value is brought into its valid
        range, or ignored, before it is used; missing values take their defaults.
        Takes the transport lock, so a caller on another thread than the audio block
        must not hold the model lock. */
    void loadStateFromXml (const juce::XmlElement& element, bool isPresetLoad, bool xmlIsModelElement);

    //==============================================================================
    // Plain read access for the editor, the state writer and the note engine.

    double getTempoBpm() const noexcept { return tempoBpm.load(); }
    int getNoteCollection() const noexcept { return noteCollection.load(); }
    double getFreeOffset() const noexcept { return freeOffset.load(); }
    bool getPlay() const noexcept { return play.load(); }
    int getNumOfArpSteps() const noexcept { return numOfArpSteps.load(); }
    float getNotesDurationInSeconds() const noexcept { return notesDurationInSeconds.load(); }
    bool getKeyboardModeActive() const noexcept { return keyboardModeActive.load(); }
    bool getRetriggerActive() const noexcept { return retriggerActive.load(); }
    int getMinNote() const noexcept { return minNote.load(); }
    int getMaxNote() const noexcept { return maxNote.load(); }
    bool getLinkRangeNotesActive() const noexcept { return linkRangeNotesActive.load(); }
    bool getRandomVelocityActive() const noexcept { return randomVelocityActive.load(); }
    int getMinVelocity() const noexcept { return minVelocity.load(); }
    int getMaxVelocity() const noexcept { return maxVelocity.load(); }
    int getQuantizedOffsetIndex() const noexcept { return quantizedOffsetIndex.load(); }
    ZRLoopLength getLoopLength() const noexcept { return loopLength.load(); }
    bool getSyncActive() const noexcept { return syncActive.load(); }
    int getProbability() const noexcept { return probability.load(); }
    float getSpeedOffset() const noexcept { return speedOffset.load(); }
    double getGlobalOffset() const noexcept { return globalOffset.load(); }
    bool getLinkPlayWithDAW() const noexcept { return linkPlayWithDAW.load(); }
    bool getInvertDirection() const noexcept { return invertDirection.load(); }
    bool getUseInputNotes() const noexcept { return useInputNotes.load(); }
    float getEvenOffset() const noexcept { return evenOffset.load(); }
    ZROctaveOptions getOctaveOptionSelected() const noexcept { return octaveOptionSelected.load(); }
    bool getQuantizeActive() const noexcept { return quantizeActive.load(); }
    int getGridSize() const noexcept { return gridSize.load(); }
    bool getQuantizeNoteDurationActive() const noexcept { return quantizeNoteDurationActive.load(); }
    double getQuantizedNoteDuration() const noexcept { return quantizedNoteDuration.load(); }

    /** The selected place in the scale list and the root note (0..11). */
    int getScale() const noexcept { return midiScales->selectedScale.load(); }
    int getRootNote() const noexcept { return midiScales->rootNote.load(); }

    bool getTriggerBarActive (int bar) const noexcept { return triggerBarActive[(size_t) bar].load(); }
    ZROctaveOptions getTriggerBarOctave (int bar) const noexcept { return triggerBarOctaves[(size_t) bar].load(); }
    bool getTriggerRandomBarActive (int bar) const noexcept { return triggerRandomBarActive[(size_t) bar].load(); }
    bool getSecondVoiceForBarActive (int bar) const noexcept { return secondVoiceForBarActive[(size_t) bar].load(); }
    int getSecondVoiceForBarTranspose (int bar) const noexcept { return secondVoiceForBarTranspose[(size_t) bar].load(); }

    /** Octave options (columns, ZROctaveOptions) that random-octave mode may choose for
        each bar (rows); changed through setOctaveOptionAvailableForTrigger. */
    using OctaveOptionsTable = std::array<std::array<std::atomic<bool>, numOctaveOptions>, ZRGlobal::numTriggerBars>;
    OctaveOptionsTable& getOctaveOptionsAvailableForTrigger() noexcept { return octaveOptionsAvailableForTrigger; }
    const OctaveOptionsTable& getOctaveOptionsAvailableForTrigger() const noexcept { return octaveOptionsAvailableForTrigger; }

    bool getShowNotes() const noexcept { return showNotes.load(); }
    bool getShowLines() const noexcept { return showLines.load(); }
    bool getShowOrbits() const noexcept { return showOrbits.load(); }
    bool getShowScaleEditor() const noexcept { return showScaleEditor.load(); }
    bool getMaintainControlVisibility() const noexcept { return maintainControlVisibility.load(); }
    ZRNoteEditorType getNoteEditorSelectedType() const noexcept { return noteEditorSelectedType.load(); }

    /** The semitone offsets of the five octave options: -24, -12, 0, 12, 24. */
    int getOctaveValue (ZROctaveOptions option) const noexcept;

    /** The identifiers randomAll may change, and those a preset load leaves alone.
        The editor's context menu edits them under the model lock. */
    juce::StringArray& getRandomList() noexcept { return randomList; }
    const juce::StringArray& getRandomList() const noexcept { return randomList; }
    juce::StringArray& getKeepList() noexcept { return keepList; }
    const juce::StringArray& getKeepList() const noexcept { return keepList; }

    bool getAllNotesOffRequest() const noexcept { return allNotesOffRequest.load(); }
    bool getLongLoop() const noexcept { return longLoop.load(); }

    /** True while the engine has started note (0..127) and not yet ended it; read by
        the on-screen keyboard. */
    bool isNoteOn (int note) const noexcept;

    int getInputNote() const noexcept { return inputNote.load(); }

    /** The velocity of the last input note pressed (0 before any). */
    int getInputVelocity() const noexcept { return (int) inputVelocity.load(); }

    /** The generator behind randomAll, the single random operations and the editor's
        random buttons. Draw from it only while holding the model lock: randomAll may
        run in the audio block (a mapped controller) while a button draws on the
        message thread. */
    juce::Random& getRandom() noexcept { return random; }

    //==============================================================================
    // Note engine

    /** The note engine, run by the processor once per audio block on the audio
        thread.

        Consumes the incoming notes of midi (which move the note range and, in
        keyboard mode, start and stop play and supply the pattern), then for every
        sample of the block moves the steps in use along their orbits, fires a note
        wherever a step meets an active trigger bar, ends the notes whose length ran
        out, silences the played notes when play stops and sends an all-notes-off
        burst when one is requested. The generated MIDI replaces the contents of
        midi; of the audio buffer only the number of samples is used.

        Events that fall at or beyond the end of the block are written into the
        following block(s) at the same distance in time, as are the samples an
        all-notes-off burst leaves unprocessed.

        Never blocks: when another thread holds the model lock, the incoming notes
        wait for the next block. While playing with no incoming notes and no edits
        it does not allocate, provided midi has room for the block's events.
    */
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi);

    /** Delivers the note engine's pending triggerNoteChanged and
        triggerBarOctavesChanged notifications now. Message thread only; a timer
        does this every few milliseconds anyway. */
    void deliverPendingTriggerNotifications() { triggerNotifier.deliverPending(); }

    /** True while the engine holds note (0..127) among the notes played since play
        last stopped. */
    bool isPlayedNote (int note) const noexcept { return noteEngine.isPlayedNote (note); }

    /** The keys held on the MIDI input in input-notes mode, in the order of pressing,
        and their distances from the first of them. Read under the model lock. */
    const juce::Array<int>& getHeldInputNotes() const noexcept { return heldInputNotes; }
    const juce::Array<int>& getHeldInputIntervals() const noexcept { return heldInputIntervals; }

private:
    //==============================================================================
    /** The saved element's reader and writer. Besides the public getters and setters
        it writes the bars' on switches directly and announces them once when a load
        ends (no setter, no host report), and limits stored note-range ends as the
        setters do. */
    friend class ZREngineStateXml;

    /** Ends the sounding notes when the host bypasses the processor, through the
        note engine's own stop path. */
    friend class ZREngineNoteCut;

    /** Runs the audio block over the model's values, steps and setters. */
    friend class ZRNoteEngine;

    /** Delivers the notification slots; reads the arguments kept for the two
        callbacks that hand over a setter's argument. */
    friend class ZRModelNotifications;

    using Notifications = ZRModelNotifications;

    /** The model lock as a setter holds it: the listeners hear of the change
        after it is released (see ZRNotificationDeferral), so neither the audio
        block nor a host thread waits while the editor redraws. */
    class ScopedModelLock
    {
    public:
        explicit ScopedModelLock (const juce::CriticalSection& modelLock) : lock (modelLock) {}

    private:
        const ZRNotificationDeferral deferral;
        const juce::ScopedLock lock;

        JUCE_DECLARE_NON_COPYABLE (ScopedModelLock)
    };

    //==============================================================================
    /** Notifies the listeners of one change: on the message thread once the
        outermost lock the setter took is released, otherwise posted. Never
        allocates. */
    void notify (ZRModelNotifications::Slot slot);

    /** keyboardModeActiveChanged and syncActiveChanged hand over the setter's
        argument rather than the stored value. */
    void notifyKeyboardModeActiveChanged (bool argument);
    void notifySyncActiveChanged (bool argument);

    /** The second-voice callbacks carry the bar that changed. */
    void notifySecondVoiceForBarActiveChanged (int bar);
    void notifySecondVoiceForBarTransposeChanged (int bar);

    /** Step 6 of the setter pattern: unless fromHost, hands the normalised value
        (limited to 0..1; not-a-number as 0) to the slot's parameter through the
        manager, in the plug-in only. */
    void reportToHost (HostParameter which, float normalisedValue, bool fromHost);

    void setNoteOn (int note, bool on) noexcept;

    /** Range ends are not limited to MIDI notes, only kept far enough from the
        integer limits that the note arithmetic cannot overflow. */
    static int limitRangeEnd (juce::int64 note) noexcept;

    //==============================================================================
    // Orbit timing

    /** Moves the free, global and even offsets onto the current grid through their
        setters (so each one that moves is announced and reported on its own). */
    void snapOffsetsToGrid();

    //==============================================================================
    // Links and owned parts
    ZREngineOwner* const manager;
    ZREngineTransport* const playhead;

    // Sequencer values
    std::atomic<double> tempoBpm{120.0};
    std::atomic<int> noteCollection{4};
    std::atomic<double> freeOffset{0.0};
    std::atomic<bool> play{false};
    std::atomic<int> numOfArpSteps{16};
    std::atomic<float> notesDurationInSeconds{0.1f};
    std::atomic<bool> keyboardModeActive{false};
    std::atomic<bool> retriggerActive{true};
    std::atomic<int> minNote{60};
    std::atomic<int> maxNote{97};
    std::atomic<bool> linkRangeNotesActive{true};
    std::atomic<bool> randomVelocityActive{true};
    std::atomic<int> minVelocity{50};
    std::atomic<int> maxVelocity{100};
    std::atomic<int> quantizedOffsetIndex{15};
    std::atomic<ZRLoopLength> loopLength{loopLength4};
    std::atomic<bool> syncActive{true};
    std::atomic<int> probability{100};
    std::atomic<float> speedOffset{0.0f};
    std::atomic<double> globalOffset{0.0};
    std::atomic<bool> linkPlayWithDAW{false};
    std::atomic<bool> invertDirection{false};
    std::atomic<bool> useInputNotes{false};
    std::atomic<float> evenOffset{0.0f};
    std::atomic<ZROctaveOptions> octaveOptionSelected{octaveZero};
    std::atomic<bool> quantizeActive{false};
    std::atomic<int> gridSize{64};
    std::atomic<bool> quantizeNoteDurationActive{false};
    std::atomic<double> quantizedNoteDuration{16.0};

    // Per-bar values, indexed by bar 0..7
    std::array<std::atomic<bool>, numTriggerBars> triggerBarActive;
    std::array<std::atomic<ZROctaveOptions>, numTriggerBars> triggerBarOctaves;
    std::array<std::atomic<bool>, numTriggerBars> triggerRandomBarActive;
    OctaveOptionsTable octaveOptionsAvailableForTrigger;
    std::array<std::atomic<bool>, numTriggerBars> secondVoiceForBarActive;
    std::array<std::atomic<int>, numTriggerBars> secondVoiceForBarTranspose;

    // View values
    std::atomic<bool> showNotes{false};
    std::atomic<bool> showLines{true};
    std::atomic<bool> showOrbits{true};
    std::atomic<bool> showScaleEditor{false};
    std::atomic<bool> maintainControlVisibility{false};
    std::atomic<ZRNoteEditorType> noteEditorSelectedType{ZRNoteEditorType{}};

    // Tables and identifier lists
    const std::array<int, numOctaveOptions> octaveValues{-24, -12, 0, 12, 24};
    juce::StringArray randomList;
    juce::StringArray keepList;

    // What the note engine shares with the setters and the views. The lists are
    // sized once at construction so that the note engine never allocates: at most
    // 128 held keys.
    std::atomic<bool> allNotesOffRequest{false};
    std::atomic<bool> longLoop{false};
    std::array<std::atomic<juce::uint64>, 2> notesOn;
    std::atomic<int> inputNote{-1};
    std::atomic<juce::uint8> inputVelocity{0};
    juce::Array<int> heldInputNotes;
    juce::Array<int> heldInputIntervals;

    // The generator behind randomisation
    juce::Random random;

    // Locking and host parameters
    juce::CriticalSection lock;
    const ZRLockRegistry::Registration lockEntry{lock, ZRLockRegistry::Role::heldForAWhile, "the engine's lock"};

    // Written only under the lock (see ScopedRecomputeOnce).
    int recomputeDeferrals = 0;
    bool stepsRecomputePending = false;
    bool offsetsRecomputePending = false;
    std::array<ZRExposedParameter*, numHostParameters> hostParameters{};

    // The scale state and the steps
    std::unique_ptr<ZRMidiScales> midiScales;
    std::array<std::unique_ptr<ZRStep>, numSteps> steps;

    /** The pattern used when the selected note collection does not exist (only a
        damaged stored state can select one). */
    const juce::Array<int> fallbackPattern{0};

    // Posted notifications: the arguments of the moment for the callbacks that
    // carry them.
    std::atomic<bool> keyboardModeActiveArgument{false};
    std::atomic<bool> syncActiveArgument{true};

    /** The per-block note engine; built after the steps, which it scans. */
    ZRNoteEngine noteEngine{*this};

    /** Delivers triggerNoteChanged and triggerBarOctavesChanged without posting
        from the audio thread. */
    ZRTriggerNotifier triggerNotifier;

    // Declared last so that it goes first: nothing queued reaches a model whose
    // members are already being destroyed.
    ZRPendingCalls pendingNotifications;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLumenfoldModel)
};
