#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>
#include <memory>

#include "core/ZRActionManager.h"
#include "engine/ZRPendingCalls.h"
#include "midi/ZRMidiManager.h"

class ZRProcessor;
class ZRPlayhead;
class ZRExposedParameter;
class ZRLumenfoldModel;
class ZRLibraryManager;
class ZRMidiMappingsManager;
class ZRLookManager;

//==============================================================================
/**
    The central owner of everything one audio processor needs apart from the audio
    callback: the MIDI manager, the engine model and the other managers. The
    processor holds exactly one and builds it in its own constructor; the editor and
    its panels are built from it and reach every manager through it.
*/
class ZRManager
{
public:
    //==============================================================================
    /** Builds the managers. The playhead's address is kept, but the processor builds
        the playhead only after this returns, so it must not be used here. The
        processor may be null for a headless engine (tests, tools). */
    ZRManager (ZRProcessor* owningProcessor, ZRPlayhead& processorPlayhead);

    /** Drops the host reports still queued, then tears the managers down. */
    ~ZRManager();

    //==============================================================================
    ZRProcessor* getProcessor() const noexcept { return processor; }
    ZRPlayhead& getPlayhead() const noexcept { return playhead; }
    ZRMidiManager& getMidiManager() noexcept { return midiManager; }
    ZRLumenfoldModel& getModel() const noexcept { return *model; }

    //==============================================================================
    // Saved state and undo

    /** Whole-state undo and redo. */
    ZRActionManager& getActionManager() noexcept { return actionManager; }

    /** The preset library, the MIDI-CC mappings and the look; built after the
        model, so not to be used while the manager is being constructed. */
    ZRLibraryManager& getLibraryManager() const noexcept { return *libraryManager; }
    ZRMidiMappingsManager& getMidiMappingsManager() const noexcept { return *midiMappingsManager; }
    ZRLookManager& getLookManager() const noexcept { return *lookManager; }

    //==============================================================================
    /** Whether the program runs as the standalone application (a standalone
        application object exists) rather than as a plug-in. Decided at run time, so
        one code base serves both; tests may force either answer with
        ScopedRunModeOverride. */
    static bool isStandalone() noexcept;

    enum class RunMode
    {
        detect, /**< ask the framework (the default) */
        plugin,
        standalone
    };

    /** Forces isStandalone() for as long as it lives, then restores the previous
        answer. For tests; not meant to nest across threads. */
    class ScopedRunModeOverride
    {
    public:
        explicit ScopedRunModeOverride (RunMode mode);
        ~ScopedRunModeOverride();

    private:
        RunMode previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedRunModeOverride)
    };

    //==============================================================================
    /** True when version text a is greater than version text b: both are split at
        "." and compared number by number from the left, a missing or non-numeric
        part counting 0; equal versions give false. Used by the state loaders for
        files written by older versions. */
    static bool isVersionGreater (const juce::String& a, const juce::String& b);

    //==============================================================================
    /** Reports a normalised value to a host parameter. Does nothing for a null
        parameter or in the standalone application. On the message thread the
        parameter's setValueNotifyingHost runs at once; on any other thread the
        report is queued, without allocating, and made later on the message thread
        (the latest value per parameter wins). Reports still queued when the manager
        is destroyed are dropped. */
    void setExposedParameterValue (ZRExposedParameter* parameter, float normalisedValue);

private:
    //==============================================================================
    void deliverHostReport (int slot);

    static std::atomic<RunMode> runModeOverride;

    ZRProcessor* const processor;
    ZRPlayhead& playhead;
    ZRMidiManager midiManager;
    ZRActionManager actionManager;
    std::unique_ptr<ZRLumenfoldModel> model;
    std::unique_ptr<ZRLibraryManager> libraryManager;
    std::unique_ptr<ZRMidiMappingsManager> midiMappingsManager;
    std::unique_ptr<ZRLookManager> lookManager;

    // Host reports from other threads: one place per parameter, claimed on first use.
    static constexpr int maxReportedParameters = 64;
    std::array<std::atomic<ZRExposedParameter*>, maxReportedParameters> reportedParameters;
    std::array<std::atomic<float>, maxReportedParameters> reportedValues;
    ZRPendingCalls hostReports;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRManager)
};
