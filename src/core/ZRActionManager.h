#pragma once

#include <JuceHeader.h>

#include <array>

#include "engine/ZRFixedFifo.h"
#include "engine/ZRPendingCalls.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLoopLength.h"
#include "engine/ZROctaveOptions.h"
#include "engine/ZRScaleType.h"
#include "look/ZRDestinationsColours.h"

class ZRManager;
class ZRProcessor;

//==============================================================================
/**
    Whole-state undo and redo.

    There is no list of commands: before every user edit the whole editable
    state (the engine's values, the trigger bars' octaves, the steps' on/off
    flags, the scale list, the current preset name, the look's colours and, in the standalone application,
    the preview sampler's settings) is copied into one record of a
    ring of 40. Undo and redo copy a record back value by value through the
    owners' own setters, so listeners, the editor and, in the plug-in, the host
    hear of every change as if the user had made it.

    The history lives in memory only: it is not saved, it starts empty with the
    processor, and loading a preset or a state leaves it alone.

    startAction(), endAction() and saveState() belong to the message thread.
    undo() and redo() may be asked for from any thread (a learned MIDI
    controller asks from inside the audio block), but they always run on the
    message thread: a restore can search the preset folders and load sounds,
    work the audio thread must never do. They hold the processor's callback
    lock while they apply a record, so no audio block sees half a restore.
*/
class ZRActionManager
{
public:
    //==============================================================================
    /** The number of records in the ring; at most one less can be undone in a row. */
    static constexpr int numSnapshots = 40;

    /** The number of steps whose on/off flags a record keeps. */
    static constexpr int numSteps = 82;

    /** One recorded state. A fresh record is not valid and is never restored. */
    struct ActionSnapshot
    {
        double tempo = 120.0;
        int noteCollection = 4;
        double freeOffset = 0.0;
        int quantizedOffsetIndex = 15;
        int numOfSteps = 16;
        float notesDurationInSeconds = 0.1f;
        bool keyboardModeActive = false;
        bool retriggerActive = true;
        int minNote = 60;
        int maxNote = 97;
        bool linkRangeNotesActive = true;
        ZRLoopLength loopLength = loopLength4;

        /** Always false in the standalone application, which never syncs to a host. */
        bool syncActive = false;

        int scale = 0;
        int rootNote = 0;
        int probability = 100;
        float speedOffset = 0.0f;

        /** 1.0 for on, 0.0 for off; always 0.0 in the standalone application. */
        float linkPlayWithDAW = 0.0f;

        std::array<bool, ZRGlobal::numTriggerBars> triggerBarsActive{};

        /** Each trigger bar's octave, which the settings window's bar rows
            change as undo steps of their own. */
        std::array<ZROctaveOptions, ZRGlobal::numTriggerBars> triggerBarOctaves { octaveZero, octaveZero, octaveZero, octaveZero,
                                                                                 octaveZero, octaveZero, octaveZero, octaveZero };
        bool randomVelocityActive = true;
        int minVelocity = 50;
        int maxVelocity = 100;
        bool invertDirection = false;
        double globalOffset = 0.0;
        bool useInputNotes = false;
        float evenOffset = 0.0f;
        bool showScaleEditor = false;
        ZROctaveOptions octave = octaveZero;

        /** The whole scale list, custom interval edits included. */
        juce::Array<ZRScaleType> scales;

        double quantizedNoteDuration = 16.0;
        bool quantizeNoteDurationActive = false;
        std::array<bool, numSteps> stepsActive{};
        juce::String currentPresetName;
        bool quantizeActive = false;
        int gridSize = 64;

        /** The look's colours in destination order, each fully opaque. */
        std::array<juce::uint32, numDestinationsColours> colours{};

        /** The preview sampler's settings (not its balance). Written and read in
            the standalone application only; the plug-in has no sampler. */
        struct SamplerSettings
        {
            float attack = 0.01f;
            float decay = 0.5f;
            float sustain = 1.0f;
            float release = 0.3f;
            float volume = 0.0f;
            float startPosition = 0.0f;
            float endPosition = 1.0f;
            bool loopActive = false;
            float startLoop = 0.0f;
            float endLoop = 1.0f;
            int transpose = 0;
            bool active = true;
            bool solo = false;
            int factorySound = 0;
        };

        SamplerSettings sampler;

        /** The record holds a recorded state. */
        bool valid = false;
    };

    //==============================================================================
    /** Starts with an empty history. The processor may be null for a headless
        engine; its callback lock is then replaced by a lock of this object. */
    ZRActionManager (ZRProcessor* owningProcessor, ZRManager& owner);

    ~ZRActionManager();

    //==============================================================================
    /** Opens a step and records the present state, before a user edit. While a
        step is open further calls do nothing, so everything changed until it
        closes belongs to that one step (a whole slider drag, for instance).
        Recording after undos discards the states that could have been redone.
        Message thread. */
    void startAction();

    /** Closes the open step, if any, when the user's gesture is over. Message thread. */
    void endAction();

    /** Copies the live state into the record at the current index and marks it
        valid. Message thread. */
    void saveState();

    /** Applies record 0..39 to the live state through the owners' setters,
        calling a setter only where the value differs. Holds the processor's
        callback lock. Message thread. */
    void restoreState (int record);

    /** Goes one step back; nothing when there is nothing to undo or 39 steps
        have been undone in a row, or once the manager's teardown has begun. The first undo after an edit first records the
        present state, so redo can come back to it. Off the message thread the
        request is handed to the message thread. */
    void undo();

    /** Goes one step forward again after undo; nothing when nothing is undone.
        Off the message thread the request is handed to the message thread. */
    void redo();

    /** Drops the undo and redo requests waiting for the message thread and
        ignores every later one; a run in progress on the message thread is
        waited for. The manager calls this when its teardown begins, before the
        managers a request would reach are destroyed. Must not be called with a
        lock held that an undo takes (the processor's callback lock included). */
    void stopRequests() noexcept;

    //==============================================================================
    /** True between startAction() and the step's closing. */
    bool isActionOpen() const noexcept { return actionOpen; }

    /** The record that the next recorded step writes. */
    int getCurrentIndex() const noexcept { return currentIndex; }

    /** How many steps are currently undone. */
    int getRedoDepth() const noexcept { return redoDepth; }

    /** Record 0..39 (indices wrap). */
    const ActionSnapshot& getSnapshot (int record) const noexcept;

private:
    //==============================================================================
    enum class Request : juce::uint8
    {
        undo,
        redo
    };

    /** Queues a request from another thread and marks it for the message
        thread, without allocating or posting a message. */
    void postRequest (Request request) noexcept;

    /** Runs the queued requests in the order they were made. */
    void runRequests();

    /** Brings back both ends of the note range and its link. */
    void restoreNoteRange (const ActionSnapshot& snapshot);

    /** Brings back the preview sampler's settings, the sound last (standalone). */
    void restoreSampler (const ActionSnapshot::SamplerSettings& stored);

    void performUndo();
    void performRedo();

    /** restoreState with the record's scale list copied before the callback
        lock was taken: it is exchanged with the live list, which the caller
        frees once the lock is let go. */
    void restoreState (int record, juce::Array<ZRScaleType>& preparedScales);

    /** The processor's callback lock, or this object's own for a headless engine. */
    const juce::CriticalSection& getCallbackLock() const noexcept;

    static int wrap (int index) noexcept;

    //==============================================================================
    ZRProcessor* const processor;
    ZRManager& manager;

    std::array<ActionSnapshot, numSnapshots> snapshots;
    juce::int8 currentIndex = 0;
    juce::int8 redoDepth = 0;
    bool actionOpen = false;

    // Requests made off the message thread wait here until it runs them.
    static constexpr int requestCapacity = 64;
    ZRFixedFifo<Request> requests{requestCapacity};
    juce::SpinLock requestWriteLock;

    juce::CriticalSection headlessLock;

    // Declared last so that it stops first.
    ZRPendingCalls requestsWaiting { 1, [this] (int) { runRequests(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRActionManager)
};
