#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>
#include <memory>

#include "core/ZRActionManager.h"
#include "core/ZRControlMode.h"
#include "core/ZRTeardownGate.h"
#include "shared/ZRVersion.h"
#include "engine/ZREngineOwner.h"
#include "engine/ZRListenerList.h"
#include "engine/ZRPendingCalls.h"
#include "midi/ZRMidiManager.h"
#include "shared/ZRLockRegistry.h"

class VersionChecker;
class ZRPopupController;
class ZRProcessor;
class ZRPlayhead;
class ZRThreadPool;
class ZRExposedParameter;
class ZRLumenfoldModel;
class ZRLibraryManager;
class ZRMidiMappingsManager;
class ZRLookManager;
class ZRMidiRecorder;
class ZRSampler;

//==============================================================================
/**
    The central owner of everything one audio processor needs apart from the audio
    callback: the MIDI manager, the engine model and the other managers, the
    editor-level state (editor size, panel flags, control mode, bypass), the saved
    state and the update check. The processor holds exactly one and builds it in its
    own constructor; the editor and its panels are built from it and reach every
    manager through it, and may come and go while the manager lives on.

    Lock order of the whole program, outermost first: the processor's callback lock,
    the look's lock, this manager's lock, the preset library's lock, the engine
    model's lock (and the MIDI manager's), a step's or the scale state's lock. A
    thread may take a lock further down the list while holding one above it, never
    the other way round. The preview sampler's lock follows the callback lock and
    comes before its synthesiser's lock; no other lock is taken while it is held.
    The preset scan cache's lock follows the library's, and no other lock is taken
    while it is held either. The library's scan lock, held across the library's
    disk work (scans, every write of a preset file, an import's clean-up), comes
    before the library's lock and is never taken by a thread that holds the
    callback lock.
    Every audio block waits while the callback lock is held, so a thread holding
    it never waits for the look's, this manager's, the library's or the engine's
    lock, which others may hold for a while: a change takes the ones it needs
    together with the callback lock, in this order, trying each and starting
    again when one is taken (ZRLocksTakenTogether), and a whole-state apply
    keeps all four until it ends (ZRStateApplyLock).
    So this manager's setters call their
    listeners after releasing the manager's lock: a listener may change the engine
    (and through it the playhead), which needs the callback lock first.
*/
class ZRPreparedState;

class ZRManager : public ZREngineOwner
{
public:
    //==============================================================================
    /** Observer of the editor-level state. Callbacks always arrive on the message
        thread and read the manager's fields as they are when called. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void editorSizeChanged() {}
        virtual void showSettingsPanelChanged (bool) {}
        virtual void showInfoPanelChanged (bool) {}
        /** The name's spelling is kept: panels of every build override it. */
        virtual void showToolTipsChnaged (bool) {}
        virtual void showSavePresetPanelChanged (bool) {}
        virtual void showLibraryPanelChanged (bool) {}
        virtual void controlModeChanged (ZRControlMode) {}
        virtual void bottomAreaYPosPercentChanged (float) {}
        virtual void showLookBarChanged (bool) {}
        virtual void bypassActiveChanged (bool) {}
        virtual void versionIsUptoDateChanged (bool) {}
        virtual void updateAlertActiveChanged (bool) {}
        virtual void autoFitWindowButtonChanged() {}
        virtual void showSamplePanelChanged (bool) {}
        virtual void muteAllSamplersChanged (bool) {}
    };

    //==============================================================================
    /** Builds the managers, in the order they rely on: sampler (standalone only),
        model, preset library, MIDI mappings, look, MIDI recorder; then reads the
        default plug-in file and, when update alerts are on, starts the update check.
        The playhead's address is kept, but the processor builds the playhead only
        after this returns, so it must not be used here. The processor may be null
        for a headless engine (tests, tools). */
    ZRManager (ZRProcessor* owningProcessor, ZRPlayhead& processorPlayhead);

    /** Stops the background work (stopBackgroundWork), then tears the managers
        down in the reverse of their declaration order. */
    ~ZRManager() override;

    /** Stops everything that works for this manager on other threads or later on
        the message thread, before anything it uses is destroyed: the update check;
        then closes the teardown gate, so that no undo, redo, preset load or import
        starts any more and the ones running are waited for; drops the undo and
        redo requests, the learned controllers' commands, the host reports and the
        panel notifications still queued (a delivery running on the message thread
        is waited for); last, this manager's pool jobs (queued ones are dropped, a
        running one is waited for). The processor calls this first thing in its
        destructor, while the playhead that a job may still reach exists; later
        calls do nothing.

        Any thread, but one that holds no lock a job or a message-thread delivery
        waits for (the processor's callback lock included), and that is not inside
        work the gate admitted. */
    void stopBackgroundWork();

    /** Admits the work that must not start once teardown has begun (see
        ZRTeardownGate); closed by stopBackgroundWork. */
    ZRTeardownGate& getTeardownGate() noexcept              { return teardownGate; }

    //==============================================================================
    ZRProcessor* getProcessor() const noexcept              { return processor; }
    ZRPlayhead& getPlayhead() const noexcept                { return playhead; }
    ZRMidiManager& getMidiManager() noexcept                { return midiManager; }
    ZRActionManager& getActionManager() noexcept            { return actionManager; }
    ZRPopupController& getPopupController() noexcept        { return *popupController; }
    VersionChecker& getVersionChecker() noexcept            { return *versionChecker; }
    ZRLumenfoldModel& getModel() const noexcept             { return *model; }
    ZRLibraryManager& getLibraryManager() const noexcept    { return *libraryManager; }
    ZRMidiMappingsManager& getMidiMappingsManager() const noexcept { return *midiMappingsManager; }
    ZRLookManager& getLookManager() const noexcept          { return *lookManager; }
    ZRMidiRecorder& getMidiRecorder() const noexcept        { return *midiRecorder; }

    /** The preview sampler; null in the plug-in. */
    ZRSampler* getSampler() const noexcept                  { return sampler.get(); }

    /** This manager's share of the process-wide worker pool. */
    ZRThreadPool& getThreadPool() const noexcept            { return *threadPool; }

    /** The manager's lock. */
    const juce::CriticalSection& getLock() const noexcept   { return lock; }

    //==============================================================================
    /** Whether the program runs as the standalone application (a standalone
        application object exists) rather than as a plug-in. Decided at run time, so
        one code base serves both; tests may force either answer with
        ScopedRunModeOverride. */
    static bool isStandalone() noexcept;

    enum class RunMode
    {
        detect,      /**< ask the framework (the default) */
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
    void setExposedParameterValue (ZRExposedParameter* parameter, float normalisedValue) override;

    //==============================================================================
    // What the engine model asks of its owner (ZREngineOwner).

    /** The processor's playhead; only its address while the processor is still
        being built. */
    ZREngineTransport& getTransport() const noexcept override;

    /** isStandalone(), for the engine. */
    bool runsAsStandalone() const noexcept override { return isStandalone(); }

    /** The MIDI manager's channel of the bar: an atomic read, safe on the audio thread. */
    int getMidiChannelForTriggerBar (int bar) const noexcept override { return midiManager.getMidiChannelForTiggerBar (bar); }

    void setMidiChannelForTriggerBar (int bar, int channel) override { midiManager.setMidiChannelForTiggerBar (bar, channel); }

    //==============================================================================
    // Editor-level state. Each setter ignores an unchanged value unless it says
    // otherwise, stores under the manager's lock and then tells the listeners.

    void setShowSettingsPanel (bool show);
    void setShowSavePresetPanel (bool show);
    void setShowInfoPanel (bool show);
    /** Only the standalone application has a sample panel: in the plug-in this
        does nothing at all. */
    void setShowSamplePanel (bool show);
    void setShowLibraryPanel (bool show);
    void setShowLookBar (bool show);
    void setShowToolTips (bool show);
    /** Stores and notifies on every call, also with the current mode; closes an open
        library panel first. */
    void setControlMode (ZRControlMode mode);
    /** Raises the engine's and the processor's all-notes-off requests whichever way
        bypass changes, then stores it. */
    void setBypassActive (bool active);
    void setBottomAreaYPosPercent (float percent);
    /** Stores the switch and rewrites the default plug-in file with it. */
    void setUpdateAlertActive (bool active);
    /** Stores the size and notifies on every call; the flag has no effect. */
    void setEditorSize (int width, int height, bool unused = false);
    /** Asks the editor to fit its window. */
    void autoFitWindow();

    /** Starts the update check unless one is running (message thread). */
    void checkIfNewVersionAvailable();

    //==============================================================================
    /** Writes the state element: the full form for the plug-in's state chunk, the
        preset form (flag set) on a preset file's root. A null element does nothing. */
    void saveStateToXml (juce::XmlElement* element, bool isPreset);

    /** Applies a state element written by saveStateToXml, under the processor's
        callback lock. A state of a newer format ("v" 2 or more) is refused with a
        popup. A null element does nothing.

        States come from hosts' project files and from preset files that people
        exchange, so values that cannot be right are not applied: an editor size
        that isUsableEditorSize refuses and a "lastPath" that is not absolute or
        longer than maximumLastPathLength are ignored, a control mode other than 0 and 1 reads as the global mode, and
        the library refuses pattern slots, selected slots and sort keys out of
        range. Files the program wrote itself never hold such values.

        Returns whether the state was applied: false for a null element and for
        a state of a newer format. A preset load names the preset in
        presetName, which becomes current together with the preset's values. */
    bool loadStateFromXml (const juce::XmlElement* element, bool isPreset, const juce::String& presetName = {});

    /** The apply of loadStateFromXml, for a state read before the callback lock
        was taken (ZRPreparedState::read): the caller holds ZRStateApplyLock
        and keeps prepared until it lets go of it. Only values are set and owned
        parts exchanged; the parts replaced go back into prepared. */
    bool applyState (ZRPreparedState& prepared);

    /** The longest "lastPath" a stored state may bring back, in characters:
        longer than any path the system opens (4,096 bytes), short enough that
        the state written back stays within what the reader accepts. */
    static constexpr int maximumLastPathLength = 4096;

    /** The largest editor width or height a stored state may bring back; no
        display gives the editor more room than this. */
    static constexpr int maximumEditorSize = 16384;

    /** Whether a stored editor size can be applied: both sides positive and
        neither beyond maximumEditorSize. */
    static bool isUsableEditorSize (int width, int height) noexcept;

    /** The version of this build, written into saved states and default files. */
    static constexpr const char* productVersion = ZRVersion::current;

    /** Where the update check of every manager built from now on asks (the base in
        front of "/version.json"); empty for the build's own server. Tests point it
        at the loopback interface so no check leaves the machine. */
    static void setUpdateServerAddress (const juce::String& baseAddress);

    /** The address set with setUpdateServerAddress. */
    static juce::String getUpdateServerAddress();

    //==============================================================================
    /** Test seam: told the name of each construction and teardown step as it
        completes. Unset in the product. */
    struct LifecycleObserver
    {
        virtual ~LifecycleObserver() = default;
        virtual void managerStep (const char* step) = 0;
    };

    static void setLifecycleObserver (LifecycleObserver* observer) noexcept;

    /** Tells the lifecycle observer, if any, that step completed. The managers and
        the processor's playhead report their steps through this. */
    static void traceStep (const char* step);

private:
    //==============================================================================
    void deliverHostReport (int slot);
    void deliverPanelNotification (int slot);
    void readPluginDefaultFile();
    void writePluginDefaultFile();
    void handleNoNewVersion();
    void handleNewVersion (const juce::String& downloadAddress);

    template <typename Callback>
    void notifyListeners (Callback&& callback)
    {
        listeners.call (std::forward<Callback> (callback));
    }

    static std::atomic<RunMode> runModeOverride;
    static std::atomic<LifecycleObserver*> lifecycleObserver;

    //==============================================================================
    // Declaration order fixes the teardown, which runs in reverse.
    juce::SharedResourcePointer<ZRThreadPool> threadPool;

public:
    /** A copy of the per-user data folder; the default plug-in file lies in it. */
    const juce::File dataFolder;

    /** Where the preset-import and MIDI-export file dialogs open. Write it under the
        manager's lock. */
    juce::File lastPath;

private:
    ZRProcessor* const processor;
    ZRPlayhead& playhead;

    // Before every member whose work it admits, so that it goes after them.
    ZRTeardownGate teardownGate;

    ZRMidiManager midiManager;
    ZRActionManager actionManager;

    // Built before the preset library, which reports a failed install through it.
    // Held by pointer, as is the update checker, so that the many files that
    // include this header do not compile the windowing and network headers.
    std::unique_ptr<ZRPopupController> popupController;

    std::unique_ptr<ZRMidiRecorder> midiRecorder;
    std::unique_ptr<ZRLumenfoldModel> model;
    std::unique_ptr<ZRLibraryManager> libraryManager;
    std::unique_ptr<ZRMidiMappingsManager> midiMappingsManager;
    std::unique_ptr<ZRLookManager> lookManager;
    std::unique_ptr<ZRSampler> sampler;

public:
    //==============================================================================
    // Editor-level state, read without a lock by the editor, the MIDI-controller
    // commands and the state writer; each is written whole.
    std::atomic<int> editorWidth { 900 };
    std::atomic<int> editorHeight { 810 };
    std::atomic<bool> showSettingsPanel { false };
    std::atomic<bool> showInfoPanel { false };
    std::atomic<bool> showSavePresetPanel { false };
    std::atomic<bool> showSamplePanel { false };
    std::atomic<bool> showToolTips { true };
    std::atomic<bool> showLibraryPanel { false };
    std::atomic<bool> showLookBar { false };
    std::atomic<ZRControlMode> controlMode { ZRControlMode::global };
    std::atomic<float> bottomAreaYPosPercent { 40.0f };
    std::atomic<bool> bypassActive { false };

    /** The observers, not owned. */
    ZRListenerList<Listener> listeners;

private:
    juce::CriticalSection lock;
    const ZRLockRegistry::Registration lockEntry{lock, ZRLockRegistry::Role::heldForAWhile, "the manager's lock"};
    std::unique_ptr<ZRLockRegistry::Registration> libraryLockEntry;

    // Its thread acts on this manager's flags, listeners and popups, so it is
    // stopped first at teardown.
    std::unique_ptr<VersionChecker> versionChecker;

public:
    /** The last update check found the running version current. */
    std::atomic<bool> versionIsUptoDate { false };

    /** Check for a newer version at start; kept in the default plug-in file. */
    std::atomic<bool> updateAlertActive { true };

    /** dataFolder/"pluginDefault.zrx". */
    juce::File pluginDefaultFile;

private:
    // Host reports from other threads: one place per parameter, claimed on first use.
    static constexpr int maxReportedParameters = 64;
    std::array<std::atomic<ZRExposedParameter*>, maxReportedParameters> reportedParameters;
    std::array<std::atomic<float>, maxReportedParameters> reportedValues;
    ZRPendingCalls hostReports;

    // The panel switches that learned controllers flip inside the audio block
    // tell their listeners through these, which allocate nothing off the
    // message thread.
    enum PanelNotification
    {
        savePresetPanelSlot,
        samplePanelSlot,
        libraryPanelSlot,
        numPanelNotificationSlots
    };

    ZRPendingCalls panelNotifications { numPanelNotificationSlots, [this] (int slot) { deliverPanelNotification (slot); } };

    std::atomic<bool> backgroundWorkStopped { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRManager)
};
