#pragma once

#include <JuceHeader.h>

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "settings/ZRMidiOutputComponent.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <memory>
#include <thread>
#include <vector>

namespace lumenfold::test
{
/** Whether some thread holds the lock now: asks from a thread of its own,
    which never waits. */
inline bool isHeldNow (const juce::CriticalSection& lock)
{
    bool gotIt = false;
    std::thread probe ([&]
                       {
                           if (lock.tryEnter())
                           {
                               gotIt = true;
                               lock.exit();
                           } });
    probe.join();
    return !gotIt;
}

/** Listens to both managers and notes, at each call, whether the processor's
    callback lock was held and how the bars looked. */
struct ChangeProbe : public ZRMidiManager::Listener,
                     public ZRLumenfoldModel::Listener
{
    struct Call
    {
        juce::String what;
        bool callbackLockHeld = false;
        int bar0Octave = -1;
        bool bar0Random = false;
    };

    explicit ChangeProbe (ZRManager& m)
        : manager (m)
    {
        manager.getMidiManager().listeners.add (this);
        manager.getModel().listeners.add (this);
    }

    ~ChangeProbe() override
    {
        manager.getMidiManager().listeners.remove (this);
        manager.getModel().listeners.remove (this);
    }

    void note (const char* what)
    {
        auto& model = manager.getModel();
        calls.push_back ({what, isHeldNow (manager.getPlayhead().getChangeLock()),
                          (int) model.getTriggerBarOctave (0), model.getTriggerRandomBarActive (0)});
    }

    void midiOutputsUpdated() override { note ("outputs"); }
    void midiOutputDevicelChanged() override { note ("device"); }
    void midiChannelForTiggerBarChanged() override { note ("channels"); }
    void triggerBarOctavesChanged() override { note ("octaves"); }
    void toggleRandomOctaveModeChanged() override { note ("random"); }
    void triggerBarActiveChanged() override { note ("active"); }

    int count (const juce::String& what) const
    {
        int n = 0;

        for (const auto& c : calls)
            n += c.what == what ? 1 : 0;

        return n;
    }

    /** Whether the lock was held at every call (and there was one). */
    bool lockHeldAtEveryCall() const
    {
        if (calls.empty())
            return false;

        for (const auto& c : calls)
            if (!c.callbackLockHeld)
                return false;

        return true;
    }

    bool lockFreeAtEveryCall() const
    {
        if (calls.empty())
            return false;

        for (const auto& c : calls)
            if (c.callbackLockHeld)
                return false;

        return true;
    }

    ZRManager& manager;
    std::vector<Call> calls;
};

/** A headless engine with a MIDI output block at the plug-in's 300 x 400. */
struct MidiOutputRig
{
    MidiOutputRig (int width = 300, int height = 400)
    {
        block = std::make_unique<ZRMidiOutputComponent> (engine.manager);
        block->setBounds (0, 0, width, height);
    }

    int undoSteps() const
    {
        return (actions.getCurrentIndex() - startIndex + ZRActionManager::numSnapshots) % ZRActionManager::numSnapshots;
    }

    /** Clicks a button as a click would, and lets the click arrive. */
    static void press (juce::Button& button)
    {
        button.triggerClick();
        drainMessageQueue (20);
    }

    /** Serves the engine's all-notes-off request, as the next block would. */
    void runOneBlock()
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        model.processBlock (audio, midi);
    }

    EditorEngine engine;
    ZRManager& manager = engine.manager;
    ZRLumenfoldModel& model = engine.model;
    ZRMidiManager& midi = engine.manager.getMidiManager();
    ZRActionManager& actions = engine.manager.getActionManager();
    const int startIndex = actions.getCurrentIndex();
    std::unique_ptr<ZRMidiOutputComponent> block;
};
} // namespace lumenfold::test
