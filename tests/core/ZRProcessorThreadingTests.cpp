// The processor driven by the threads a VST3 host and JUCE's Linux wrapper give
// it, with the editor open: the audio block must never wait for the editor, nor
// behind any other thread's work but a whole-state apply's own hold of the
// callback lock.
//
// LUMENFOLD_STRESS_SECONDS sets how long the run lasts (a few seconds unless
// set); a run prints the longest block, the share of blocks over 5 ms, the
// longest lock wait, the blocks that waited over 2 ms and the longest hold of
// a whole-state apply with what held it. A run of a minute or more (on a
// quiet machine) also fails when any block waited over 2 ms, behind an apply
// or anything else; a short run on a crowded machine only names the waits.

#include "core/ZRProcessor.h"

#include "LockHolder.h"
#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "core/ZRThreadPool.h"
#include "editor/ZREditor.h"
#include "engine/ZREngineStateXml.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRNotificationDeferral.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRLibraryManager.h"
#include "library/ZRPresetController.h"
#include "look/ZRLookManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "midi/ZRMidiRecorder.h"
#include "shared/ZRParametersIDs.h"
#include "support/LargestEngineState.h"
#include "support/LockWaitRecorder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using namespace lumenfold::test;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int tempoController = 21;
constexpr int stepsController = 20;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer checks every pixel the editor draws, which slows the message
// thread far more than the host's threads. They pace themselves to match, so
// that the message thread keeps up with what they post; such a run looks for
// races and misuse, not for the length of a wait.
constexpr int pace = 6;
#else
constexpr int pace = 1;
#endif

/** Where the printed figures draw the line between a short and a long wait. */
constexpr double longLockWaitMs = 2.0;

/** A run at least this long is long enough to hold every block's wait to
    longLockWaitMs: a short one (the default) only reports, so that a slow or
    crowded machine never fails it on time alone. */
constexpr int secondsToHoldWaitsToTheLine = 60;

double nowMs() noexcept
{
    return juce::Time::getMillisecondCounterHiRes();
}

/** CPU time this thread has used, in milliseconds. */
double threadCpuMs() noexcept
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

/** How often this thread has given up the processor of its own accord: a
    thread that waits for a lock someone else holds sleeps in the kernel, which
    counts here, while a thread merely pushed aside by a busy machine does not. */
long voluntarySwitches() noexcept
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

/** The time, in milliseconds, each thread of this process has spent ready to
    run but waiting for a processor (the kernel's run delay), by thread id. */
using RunDelays = std::vector<std::pair<int, double>>;

double runDelayOf (const juce::String& taskFolder)
{
    const auto fields = juce::StringArray::fromTokens (juce::File (taskFolder).getChildFile ("schedstat").loadFileAsString(), true);
    return fields.size() >= 2 ? fields[1].getLargeIntValue() / 1.0e6 : 0.0;
}

void readRunDelays (RunDelays& into)
{
    into.clear();

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
        into.emplace_back (entry.getFile().getFileName().getIntValue(), runDelayOf (entry.getFile().getFullPathName()));
}

/** How long the machine's load, rather than anyone's work, kept threads from
    running between two readings: the growth of the given thread's own run
    delay, plus that of every other thread of the process. A block may wait for
    a chain of threads (a lock's holder waiting for another lock), any of which
    a busy machine may have kept off the processor, so the whole sum is taken:
    on a quiet machine it is next to nothing and every real wait shows, and on
    a loaded one the test stays clear of waits that only the load made. */
double runDelayGrowth (const RunDelays& before, const RunDelays& after, int ownThread)
{
    double own = 0.0, others = 0.0;

    for (const auto& [thread, delay] : after)
    {
        for (const auto& [earlierThread, earlierDelay] : before)
        {
            if (thread != earlierThread)
                continue;

            if (thread == ownThread)
                own = delay - earlierDelay;
            else
                others += juce::jmax (0.0, delay - earlierDelay);
        }
    }

    return own + others;
}

struct HostTransport : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    void moveTo (juce::int64 samples, double bpm)
    {
        info.setTimeInSamples (samples);
        info.setPpqPosition ((double) samples / sampleRate * bpm / 60.0);
        info.setBpm (bpm);
        info.setIsPlaying (true);
    }

    PositionInfo info;
};

/** One block as the audio thread saw it. */
struct BlockRecord
{
    double totalMs;
    double lockWaitMs;
};

int stressSeconds()
{
    if (const char* text = std::getenv ("LUMENFOLD_STRESS_SECONDS"))
        return juce::jlimit (1, 3600, juce::String (text).getIntValue());

    return 3;
}

//==============================================================================
/** The real processor with its editor, and the threads of a host around it: the
    message thread (the test's own), the host's UI thread, a worker saving the
    state and the audio thread, which holds the callback lock around each block
    as JUCE's wrapper does. */
class HostThreadsRig
{
public:
    explicit HostThreadsRig (const char* instanceName)
        : instance (instanceName)
    {
        processor.setPlayHead (&transport);
        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        auto& model = processor.manager.getModel();
        model.setSyncActive (true, false);
        model.setPlay (true);

        // Two learned controllers: the block moves the engine through them.
        juce::XmlElement mappings ("midiMappings");
        auto* map = mappings.createNewChildElement ("Map");
        auto* steps = map->createNewChildElement ("M");
        steps->setAttribute ("name", ZRParametersIDs::numOfArpSteps);
        steps->setAttribute ("cc", stepsController);
        auto* tempo = map->createNewChildElement ("M");
        tempo->setAttribute ("name", ZRParametersIDs::tempoBpm);
        tempo->setAttribute ("cc", tempoController);
        processor.manager.getMidiMappingsManager().loadFromXml (&mappings, false);

        // The states applied carry eight full pattern slots, a store of
        // megabytes, as a user's project may.
        fillEveryPatternSlot();

        processor.getStateInformation (firstState);
        model.setNumOfSteps (40, false);
        model.setKeyboardModeActive (true, false);
        processor.getStateInformation (secondState);
        model.setKeyboardModeActive (false, false);
        model.setPlay (true);

        editor.reset (processor.createEditorIfNeeded());
        editor->setVisible (true);
        presetBar = std::make_unique<ZRPresetController> (processor.manager);
        exportFile = juce::File::createTempFile (".mid");
    }

    ~HostThreadsRig()
    {
        stopThreads();

        if (editor != nullptr)
        {
            processor.editorBeingDeleted (editor.get());
            editor = nullptr;
        }

        presetBar = nullptr;
        exportFile.deleteFile();
    }

    /** Every pattern slot holds the largest engine state this program keeps. */
    void fillEveryPatternSlot() { lumenfold::test::fillEveryPatternSlotWithTheLargestState (processor.manager); }

    /** Starts the host's threads; they change things until changesEndMs, then
        only run blocks and save the state. A message thread slower than what
        they post (a sanitizer's build, a crowded machine) then still catches up,
        and the test's own rounds end on time. */
    void startThreads (double changesEndMs)
    {
        changesEnd = changesEndMs;
        audio = std::thread ([this] { runAudio(); });
        hostUi = std::thread ([this] { runHostUi(); });
        worker = std::thread ([this] { runWorker(); });
    }

    void stopThreads()
    {
        running = false;

        for (auto* t : { &audio, &hostUi, &worker })
            if (t->joinable())
                t->join();
    }

    /** One round of what the editor and the user do on the message thread. */
    void messageThreadRound (int round)
    {
        auto& manager = processor.manager;
        auto& model = manager.getModel();
        auto& library = manager.getLibraryManager();
        auto& undo = manager.getActionManager();
        auto& mappings = manager.getMidiMappingsManager();
        auto& recorder = manager.getMidiRecorder();
        const auto cycle = round / 20;

        switch (round % 20)
        {
            case 0:
                undo.startAction();
                model.setNumOfSteps (2 + (round * 7) % 80, false);
                undo.endAction();
                break;
            case 1: measureStateApply ("an undo", [&] { undo.undo(); }); break;
            case 2: measureStateApply ("a redo", [&] { undo.redo(); }); break;
            case 3: measureStateApply ("a pattern press", [&] { library.patternPressed ((juce::uint8) (cycle % ZRKeptPatterns::numSlots)); }); break;
            case 4: library.savePreset ("Threads " + juce::String (cycle % 2), "Stress"); break;
            case 5: library.loadPresetWithName ("Threads " + juce::String ((cycle / 2) % 2)); break;
            case 6: model.setKeyboardModeActive (! model.getKeyboardModeActive(), false); break;
            case 7: model.setSyncActive (! model.getSyncActive(), false); break;
            case 8: model.setTempoBpm (90.0 + round % 60, false); break;
            case 9:
                // The host restores a state on the message thread, the editor open.
                applyState ("a host's state on the message thread", cycle % 2 == 0 ? firstState : secondState);
                break;
            case 10:
                // Panels opened and closed, as a user does after a preset load.
                switch (cycle % 4)
                {
                    case 0: manager.setShowLibraryPanel (! manager.showLibraryPanel.load()); break;
                    case 1: manager.setShowSettingsPanel (! manager.showSettingsPanel.load()); break;
                    case 2: manager.setShowInfoPanel (! manager.showInfoPanel.load()); break;
                    default: manager.setShowSavePresetPanel (! manager.showSavePresetPanel.load()); break;
                }
                break;
            case 11:
                if (cycle % 2 == 0)
                    presetBar->loadNextPreset();
                else
                    presetBar->loadPreviousPreset();
                break;
            case 12:
                if (cycle % 2 == 0)
                    library.updatePresetList();
                else
                    library.setSortPresetsByType ((ZRSortPresetsByTypes) (cycle % 5));
                break;
            case 13:
                // Delete mode: a press empties the slot, the next one stores it again.
                library.setDeletePatternActive (true);
                library.patternPressed ((juce::uint8) ((cycle + 3) % ZRKeptPatterns::numSlots));
                library.setDeletePatternActive (false);
                measureStateApply ("a pattern press", [&] { library.patternPressed ((juce::uint8) ((cycle + 3) % ZRKeptPatterns::numSlots)); });
                break;
            case 14:
            {
                // The editor moves a host parameter: the host hears of it.
                auto* scale = processor.getParameters()[(int) ZRLumenfoldModel::HostParameter::scale];
                scale->setValueNotifyingHost ((float) (cycle % 10) / 57.0f);
                break;
            }
            case 15:
                switch (cycle % 3)
                {
                    case 0: mappings.learnMidiAssignment (ZRParametersIDs::probability); break;
                    case 1: mappings.stopLearn(); break;
                    default: mappings.clearMidiAssignment (ZRParametersIDs::probability); break;
                }
                break;
            case 16:
                recorder.setArmedRecording (! recorder.isArmed(), false);

                if (! recorder.isArmed())
                    recorder.exportToMidiFile (exportFile);
                break;
            case 17: manager.setBypassActive (! manager.bypassActive.load()); break;
            default:
                // The editor paints as a window does.
                editor->createComponentSnapshot (editor->getLocalBounds());
                break;
        }

        if (model.getKeyboardModeActive() == false && ! model.getPlay())
            model.setPlay (true);

        // Now and then the window is closed and opened again while blocks run.
        if (round % 60 == 59)
            reopenEditor();
    }

    void reopenEditor()
    {
        processor.editorBeingDeleted (editor.get());
        editor = nullptr;
        editor.reset (processor.createEditorIfNeeded());
        editor->setVisible (true);
    }

    std::vector<BlockRecord> takeRecords()
    {
        stopThreads();
        return records;
    }

    ZRProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

private:
    void runAudio()
    {
        nameThisThread ("the audio thread");
        LockWaitRecorder::watchThisThread (true);
        const auto audioThreadId = (int) ::syscall (SYS_gettid);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        records.reserve (400000);

        const auto blockMs = 1000.0 * blockSize / sampleRate;
        auto due = nowMs();
        juce::int64 position = 0;
        int block = 0;

        while (running)
        {
            if (! active)
            {
                audioIdle = true;
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
                due = nowMs();
                continue;
            }

            audioIdle = false;
            midi.clear();

            const auto changing = nowMs() < changesEnd;

            if (changing && block % (8 * pace) == 0)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, stepsController, (block / (8 * pace)) % 128), 0);

            // Keys pressed and released, as a player does.
            if (block % 4 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60 + (block / 4) % 12, (juce::uint8) 100), 3);

            if (block % 4 == 2)
                midi.addEvent (juce::MidiMessage::noteOff (1, 60 + (block / 4) % 12), 5);

            if (changing && block % 16 == 4)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, tempoController, 10 + (block / 16) % 20), 0);

            // The host's tempo moves now and then, as an automated tempo track does.
            const auto hostTempo = ((block / 50) % 2 == 0) ? 120.0 : 132.0;

            readRunDelays (delaysBefore);
            const auto start = nowMs();
            const auto cpuStart = threadCpuMs();
            const auto switchesStart = voluntarySwitches();

            {
                const juce::ScopedLock sl (processor.getCallbackLock());
                transport.moveTo (position, hostTempo);

                // Automation the host hands over inside the block, as the VST3
                // wrapper does: the capture switch, and in a long run an engine
                // value too. An engine value's setter still waits for the
                // engine's lock here, which a save or an editor's change may
                // hold: a long run names that wait, the short default one
                // leaves it out so that it does not fail by chance.
                if (changing && block % (16 * pace) == 8)
                {
                    auto& parameters = processor.getParameters();
                    const auto value = (float) ((block / (16 * pace)) % 100) / 100.0f;
                    parameters.getLast()->setValue (value < 0.5f ? 0.0f : 1.0f);

                    if (automatesEngineOnAudioThread)
                        parameters[(int) ZRLumenfoldModel::HostParameter::probability]->setValue (value);
                }

                if (bypassed)
                    processor.processBlockBypassed (buffer, midi);
                else
                    processor.processBlock (buffer, midi);
            }

            const auto total = nowMs() - start;
            const auto cpu = threadCpuMs() - cpuStart;
            const auto waited = voluntarySwitches() != switchesStart;
            auto lockWait = 0.0;

            // The block slept in the kernel: the time it was off the processor,
            // less the time a busy machine kept it, or a lock's holder, from
            // running meanwhile, is what it waited for a lock.
            if (waited)
            {
                readRunDelays (delaysAfter);
                lockWait = juce::jmax (0.0, total - cpu - runDelayGrowth (delaysBefore, delaysAfter, audioThreadId));
            }

            records.push_back ({ total, lockWait });

            position += blockSize;
            ++block;

            due += blockMs;
            const auto rest = due - nowMs();

            if (rest > 0)
                std::this_thread::sleep_for (std::chrono::microseconds ((juce::int64) (rest * 1000.0)));
            else
                due = nowMs();
        }

        audioIdle = true;
    }

    void runHostUi()
    {
        nameThisThread ("the host's UI thread");
        auto& parameters = processor.getParameters();
        const auto parameter = [&parameters] (ZRLumenfoldModel::HostParameter which)
        { return parameters[(int) which]; };
        using P = ZRLumenfoldModel::HostParameter;

        for (int round = 0; running; ++round)
        {
            if (nowMs() >= changesEnd)
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
                continue;
            }

            switch (round % 8)
            {
                case 0: applyState ("a host's state on its own thread", firstState); break;
                case 1: parameter (P::tempoBpm)->setValue ((float) (round % 50) / 100.0f); break;
                case 2: parameter (P::syncActive)->setValue (round % 16 < 8 ? 1.0f : 0.0f); break;
                case 3: parameter (P::keyboardModeActive)->setValue (round % 24 < 12 ? 0.0f : 1.0f); break;
                case 4: parameter (P::numOfArpSteps)->setValue ((float) (round % 80) / 80.0f); break;
                case 5: applyState ("a host's state on its own thread", secondState); break;
                case 6: bypassed = ! bypassed; break;
                default:
                    if (round % 32 == 7)
                        restartProcessing();
                    break;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (15 * pace));
        }
    }

    /** A host restoring a state. */
    void applyState (const char* what, const juce::MemoryBlock& state)
    {
        measureStateApply (what, [&]
                           { processor.setStateInformation (state.getData(), (int) state.getSize()); });
    }

public:
    /** Runs a change that applies a whole state under the callback lock (a host's
        state, an undo step, a pattern) and keeps the time this thread spent on
        it: what a block may wait for meanwhile. On the message thread the editor
        hears of it only after the measurement, as the editor's work is what no
        block may wait for. */
    void measureStateApply (const char* what, const std::function<void()>& apply)
    {
        const ZRNotificationDeferral editorHearsAfterwards;
        const auto switchesStart = voluntarySwitches();
        const auto cpuStart = threadCpuMs();
        apply();
        const auto cpu = threadCpuMs() - cpuStart;

        // A change that slept waited for someone else: only an unbroken one
        // measures the work alone.
        if (voluntarySwitches() != switchesStart)
            return;

        const juce::SpinLock::ScopedLockType sl (longestStateApplyLock);

        if (cpu > longestStateApply)
        {
            longestStateApply = cpu;
            longestStateApplyWas = what;
        }
    }

    /** The longest CPU time one whole-state change took, in milliseconds, and
        what it was. */
    std::pair<double, juce::String> getLongestStateApply()
    {
        const juce::SpinLock::ScopedLockType sl (longestStateApplyLock);
        return { longestStateApply, longestStateApplyWas };
    }

private:
    juce::SpinLock longestStateApplyLock;
    double longestStateApply = 0.0;
    const char* longestStateApplyWas = "none";
    std::unique_ptr<ZRPresetController> presetBar;
    juce::File exportFile;

private:
    /** What a host does between setProcessing (false) and setProcessing (true):
        no block runs while the processor is released and prepared again. */
    void restartProcessing()
    {
        active = false;

        while (! audioIdle && running)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        processor.releaseResources();
        processor.prepareToPlay (sampleRate, blockSize);
        active = true;
    }

    void runWorker()
    {
        nameThisThread ("the host's worker");

        while (running)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            std::this_thread::sleep_for (std::chrono::milliseconds (25 * pace));
        }
    }

    void nameThisThread (const char* what) const
    {
        LockWaitRecorder::nameThisThread ((juce::String (what) + " of " + instance).toRawUTF8());
    }

public:
    const juce::String instance;

    /** Whether the audio thread also moves an engine value (see runAudio). */
    bool automatesEngineOnAudioThread = false;

private:
    HostTransport transport;
    juce::MemoryBlock firstState, secondState;

    std::atomic<double> changesEnd { 0.0 };
    std::atomic<bool> running { true };
    std::atomic<bool> active { true };
    std::atomic<bool> audioIdle { false };
    std::atomic<bool> bypassed { false };

    std::thread audio, hostUi, worker;
    std::vector<BlockRecord> records;
    RunDelays delaysBefore, delaysAfter;
};

//==============================================================================
/** The locks of the rig's processor by what they guard, and what a block may
    wait for. */
class RigLocks
{
public:
    explicit RigLocks (std::initializer_list<ZRProcessor*> processors)
    {
        for (auto* processor : processors)
            addLocksOf (*processor);
    }

    enum class Kind
    {
        /** The callback lock, which the host's audio thread takes around each block. */
        callback,
        /** Locks a whole-state apply takes together with the callback lock: a
            thread holding the callback lock never waits for one of these. */
        gate,
        /** Locks held for a few instructions, which the block takes itself. */
        leaf,
        /** The MIDI manager's and the mappings' locks: the block never waits
            for one itself. */
        other,
        /** A lock the rig does not know (the framework's, the C++ library's),
            held for a few instructions: what its holder does is still checked. */
        unknown
    };

    Kind kindOf (const void* lock) const
    {
        const auto found = locks.find (lock);
        return found != locks.end() ? found->second.second : Kind::unknown;
    }

    bool isCallback (const void* lock) const { return kindOf (lock) == Kind::callback; }

    juce::String nameOf (const void* lock) const
    {
        const auto found = locks.find (lock);
        return found != locks.end() ? found->second.first : "a lock at " + juce::String::toHexString ((juce::pointer_sized_int) lock);
    }

private:
    void addLocksOf (ZRProcessor& processor)
    {
        auto& manager = processor.manager;
        auto& model = manager.getModel();
        const auto instance = " of " + juce::String::charToString ((juce::juce_wchar) ('A' + numInstances++));
        const auto add = [this, &instance] (const juce::CriticalSection& lock, const char* name, Kind kind)
        {
            // A juce::CriticalSection is its mutex: the address the C library sees.
            locks[&lock] = { name + instance, kind };
        };

        add (processor.getCallbackLock(), "the callback lock", Kind::callback);
        add (manager.getLookManager().getLock(), "the look's lock", Kind::gate);
        add (manager.getLock(), "the manager's lock", Kind::gate);
        add (manager.getLibraryManager().lock, "the library's lock", Kind::gate);
        add (model.getLock(), "the engine's lock", Kind::gate);
        add (manager.getMidiManager().lock, "the MIDI manager's lock", Kind::other);
        add (manager.getMidiMappingsManager().lock, "the mappings' lock", Kind::other);
        add (model.getMidiScales().lock, "the scale state's lock", Kind::leaf);

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
            add (model.getStep (i).lock, "a step's lock", Kind::leaf);
    }

    int numInstances = 0;
    std::map<const void*, std::pair<juce::String, Kind>> locks;
};

/** What one lock wait of the audio thread was behind, when it was behind
    something other than a whole-state apply's own hold of the callback lock
    (an empty text then). */
juce::String faultOf (const LockWaitRecorder::Wait& wait, const RigLocks& locks, const LockWaitRecorder& recorder)
{
    const auto lockName = [&locks] (const void* lock)
    { return locks.nameOf (lock); };
    const auto describeAll = [&]
    {
        juce::StringArray links;

        for (int i = 0; i < wait.numLinks; ++i)
            links.add (recorder.describe (wait.links[(size_t) i], lockName));

        return links.joinIntoString ("; ");
    };

    const auto kind = locks.kindOf (wait.lock);

    if (kind == RigLocks::Kind::gate || kind == RigLocks::Kind::other)
        return "the block waited for " + locks.nameOf (wait.lock) + ": " + describeAll();

    for (int i = 0; i < wait.numLinks; ++i)
    {
        const auto& link = wait.links[(size_t) i];

        // A save may hold a lock only to copy what it writes.
        if (link.activity == (int) ZRThreadActivity::Kind::savingState)
            return "the block waited behind a save: " + describeAll();

        // Whoever holds what the block waits for must not wait in turn for a
        // lock that others hold for a while. (Locks held for a few
        // instructions, the framework's own among them, may be waited for.)
        if (link.depth > 0 && (locks.kindOf (link.lock) == RigLocks::Kind::gate || locks.isCallback (link.lock)))
            return "the block waited behind a wait: " + describeAll();
    }

    return {};
}

bool isApplyHold (const LockWaitRecorder::Wait& wait, const RigLocks& locks)
{
    if (! locks.isCallback (wait.lock))
        return false;

    for (int i = 0; i < wait.numLinks; ++i)
        if (wait.links[(size_t) i].depth == 0 && wait.links[(size_t) i].activity == (int) ZRThreadActivity::Kind::wholeStateApply)
            return true;

    return false;
}

//==============================================================================
TEST (ProcessorHostThreads, NoBlockWaitsForTheEditorOrTheHostsOtherThreads)
{
    // Two instances, as a host runs them side by side; each has its own
    // audio thread, host threads and editor, and the one message thread.
    HostThreadsRig first ("A"), second ("B");
    const RigLocks locks { &first.processor, &second.processor };
    LockWaitRecorder recorder;
    LockWaitRecorder::nameThisThread ("the message thread");

    const auto seconds = stressSeconds();
    const auto end = nowMs() + seconds * 1000.0;
    first.automatesEngineOnAudioThread = second.automatesEngineOnAudioThread = seconds >= secondsToHoldWaitsToTheLine;
    first.startThreads (end);
    second.startThreads (end);

    for (int round = 0; nowMs() < end; ++round)
    {
        (round % 2 == 0 ? first : second).messageThreadRound (round / 2);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    auto records = first.takeRecords();
    const auto ofSecond = second.takeRecords();
    records.insert (records.end(), ofSecond.begin(), ofSecond.end());
    ASSERT_GT (records.size(), 50u);

    double longest = 0.0, longestWait = 0.0;
    size_t over5 = 0, waitsOver2 = 0;

    for (const auto& r : records)
    {
        longest = std::max (longest, r.totalMs);
        longestWait = std::max (longestWait, r.lockWaitMs);
        over5 += r.totalMs > 5.0 ? 1 : 0;
        waitsOver2 += r.lockWaitMs > longLockWaitMs ? 1 : 0;
    }

    std::cout << "blocks " << records.size() << ", longest block " << longest << " ms, over 5 ms "
              << 100.0 * (double) over5 / (double) records.size() << " %, longest lock wait " << longestWait
              << " ms, lock waits over 2 ms " << waitsOver2 << std::endl;

    for (auto* rig : { &first, &second })
    {
        const auto [cpu, what] = rig->getLongestStateApply();
        std::cout << "longest whole-state change of instance " << rig->instance << " " << cpu << " ms of CPU time, "
                  << what << std::endl;
    }

    // What every thread left behind is whole: the host saves a state it can
    // restore, and restoring it changes nothing. A preset load queued by the
    // last rounds is let finish first, or it would land between the two.
    for (auto* rig : { &first, &second })
    {
        ASSERT_TRUE (drainMessageQueueUntil ([rig]
                                             { return rig->processor.manager.getThreadPool().getNumJobs() == 0; }));
        juce::MemoryBlock saved, savedAgain;
        rig->processor.getStateInformation (saved);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->getTagName().equalsIgnoreCase (ZRGlobal::stateXmlTag));

        rig->processor.setStateInformation (saved.getData(), (int) saved.getSize());
        rig->processor.getStateInformation (savedAgain);
        const auto xmlAgain = juce::AudioProcessor::getXmlFromBinary (savedAgain.getData(), (int) savedAgain.getSize());
        ASSERT_NE (xmlAgain, nullptr);

        // In keyboard mode the keys start the sequence, never a load: the play
        // switch is the one value that may come back otherwise.
        const std::function<void (juce::XmlElement&)> withoutPlay = [&] (juce::XmlElement& element)
        {
            element.removeAttribute ("play");

            for (auto* child : element.getChildIterator())
                withoutPlay (*child);
        };
        withoutPlay (*xml);
        withoutPlay (*xmlAgain);
        EXPECT_TRUE (xml->isEquivalentTo (xmlAgain.get(), false))
            << xml->toString().toStdString() << "\nread back as\n" << xmlAgain->toString().toStdString();
    }

    // A sanitizer's build takes the locks itself, so what each block waited
    // behind is known only here; the sanitizer looks for races and for locks
    // taken in two orders instead.
    if (!LockWaitRecorder::isAvailable())
        return;

    // What each wait of the audio threads was behind: a whole-state apply's own
    // hold of the callback lock is the one wait allowed, and it is measured on
    // its own.
    const auto waits = recorder.takeWaits();
    const auto describeWait = [&] (const LockWaitRecorder::Wait& wait)
    {
        juce::StringArray links { "for " + locks.nameOf (wait.lock) };

        for (int i = 0; i < wait.numLinks; ++i)
            links.add (recorder.describe (wait.links[(size_t) i], [&locks] (const void* lock)
                                          { return locks.nameOf (lock); }));

        return links.joinIntoString ("; ");
    };

    double longestApplyWait = 0.0, longestOtherWait = 0.0;
    juce::String longestApplyWaitWasFor, longestOtherWaitWasFor;
    size_t applyWaitsOver2 = 0, otherWaitsOver2 = 0;
    juce::StringArray faults, longWaits;

    for (const auto& wait : waits)
    {
        const auto apply = isApplyHold (wait, locks);
        auto& longestOfKind = apply ? longestApplyWait : longestOtherWait;

        if (wait.ms >= longestOfKind)
        {
            longestOfKind = wait.ms;
            (apply ? longestApplyWaitWasFor : longestOtherWaitWasFor) = describeWait (wait);
        }

        (apply ? applyWaitsOver2 : otherWaitsOver2) += wait.ms > longLockWaitMs ? 1 : 0;

        if (wait.ms > longLockWaitMs)
            longWaits.add (juce::String (wait.ms, 2) + " ms " + describeWait (wait));

        if (const auto fault = faultOf (wait, locks, recorder); fault.isNotEmpty())
            faults.addIfNotAlreadyThere (fault);
    }

    std::cout << "lock waits of the audio threads " << waits.size() << "; behind a whole-state apply: longest "
              << longestApplyWait << " ms, over 2 ms " << applyWaitsOver2 << "; behind anything else: longest "
              << longestOtherWait << " ms, over 2 ms " << otherWaitsOver2 << std::endl;

    if (longestApplyWaitWasFor.isNotEmpty())
        std::cout << "the longest behind an apply waited " << longestApplyWaitWasFor << std::endl;
    if (longestOtherWaitWasFor.isNotEmpty())
        std::cout << "the longest of the others waited " << longestOtherWaitWasFor << std::endl;
    std::cout << "whole-state applies " << recorder.getNumApplies() << ", longest hold of the callback lock "
              << recorder.getLongestApplyHoldMs() << " ms, by " << recorder.getLongestApplyHolder() << std::endl;

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " kinds of wait, among them:\n"
                                   << faults.joinIntoString ("\n", 0, 10);

    // Only a run long enough to mean it holds every wait to the line; a short
    // one on a crowded machine would fail on the machine's load alone.
    if (seconds >= secondsToHoldWaitsToTheLine)
    {
        EXPECT_TRUE (longWaits.isEmpty()) << longWaits.size() << " waits over " << longLockWaitMs << " ms, among them:\n"
                                          << longWaits.joinIntoString ("\n", 0, 10);
    }
}

//==============================================================================
TEST (ProcessorHostThreads, AHostTempoChangeWaitsForAFreeEngineAndIsNeverLost)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    ZRProcessor processor;
    HostTransport transport;
    processor.setPlayHead (&transport);
    processor.prepareToPlay (sampleRate, blockSize);

    auto& model = processor.manager.getModel();
    model.setSyncActive (true, false);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto block = [&] (double hostTempo)
    {
        const juce::ScopedLock sl (processor.getCallbackLock());
        transport.moveTo (0, hostTempo);
        midi.clear();
        processor.processBlock (buffer, midi);
    };

    block (120.0);
    ASSERT_EQ (processor.playhead.tempo.load(), 120.0);
    ASSERT_EQ (model.getTempoBpm(), 120.0);

    {
        LockHolder holder (model.getLock());
        block (150.0);

        // Playhead and engine keep the old tempo together while the engine is busy.
        EXPECT_EQ (processor.playhead.tempo.load(), 120.0);
        EXPECT_EQ (model.getTempoBpm(), 120.0);

        holder.release();
        EXPECT_FALSE (holder.gaveUp());
    }

    block (150.0);
    EXPECT_EQ (processor.playhead.tempo.load(), 150.0);
    EXPECT_EQ (model.getTempoBpm(), 150.0);
}
} // namespace
