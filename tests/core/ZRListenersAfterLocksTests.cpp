// The editor hears of a change only after the locks the audio block needs are
// released: a listener that redraws for long must not hold up the block.

#include "core/ZRProcessor.h"

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "core/CoreTestHelpers.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"
#include "midi/ZRMidiRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace lumenfold::test;

namespace
{
/** Whether a thread other than this one could take lock right now. */
bool freeForAnotherThread (const juce::CriticalSection& lock)
{
    auto free = false;
    // juce::CriticalSection is re-entrant, so a tryEnter on the calling thread would succeed even
    // while that thread holds the lock. Only another thread can tell a held lock from a free one.
    std::thread other ([&]
                       {
                           if (lock.tryEnter())
                           {
                               free = true;
                               lock.exit();
                           } });
    // The join comes before free is read, so the result is complete and the two threads never
    // touch it at once.
    other.join();
    return free;
}

/** Notes, at each callback, whether the block's locks were free then. */
struct LockProbe : public ZRLumenfoldModel::Listener,
                   public ZRLookManager::Listener,
                   public ZRMidiRecorder::Listener,
                   public ZRPlayhead::Listener
{
    explicit LockProbe (ZRProcessor& p) : processor (p) {}

    void numOfArpStepsChanged (int) override { look(); }
    void keyboardModeActiveChanged (bool) override { look(); }
    void colourWasUpdated() override { look(); }
    void recordStateChanged (ZRRecordState) override { look(); }
    void tempoChanged (double) override { look(); }

    void look()
    {
        ++calls;
        // The flags latch: after one callback finds a lock held, the flag stays false for the rest
        // of the test, and the && also spares starting further threads for that lock.
        callbackLockFree = callbackLockFree && freeForAnotherThread (processor.getCallbackLock());
        modelLockFree = modelLockFree && freeForAnotherThread (processor.manager.getModel().getLock());
    }

    ZRProcessor& processor;
    int calls = 0;
    bool callbackLockFree = true;
    bool modelLockFree = true;
};

// prepare runs before the probe is registered and change while it listens, so callbacks caused by
// the setup are not counted.
struct ChangeCase
{
    const char* description;
    std::function<void (ZRProcessor&)> prepare;
    std::function<void (ZRProcessor&)> change;
};

class ListenersAfterLocks : public ::testing::TestWithParam<ChangeCase>
{
};

// Builds a state whose step count differs from the current one. It is called from within a change,
// so any callbacks its own setters cause go through the lock checks too.
std::unique_ptr<juce::XmlElement> stateWithSteps (ZRProcessor& processor, int steps)
{
    auto& model = processor.manager.getModel();
    const auto before = model.getNumOfArpSteps();
    model.setNumOfSteps (steps, false);
    processor.manager.getLookManager().setColouForDestination (mainDestination, juce::Colours::orange);

    auto state = std::make_unique<juce::XmlElement> ("state");
    processor.manager.saveStateToXml (state.get(), false);
    // The old count is put back so that loading the state has something to change; without this
    // the model would already hold the saved count, 44 in the table.
    model.setNumOfSteps (before, false);
    return state;
}

TEST_P (ListenersAfterLocks, TheEditorIsToldOnceTheBlocksLocksAreFree)
{
    // The run mode is set before the processor is built and, being declared first, is restored
    // only after the processor is gone.
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    ZRProcessor processor;
    GetParam().prepare (processor);

    LockProbe probe (processor);
    processor.manager.getModel().listeners.add (&probe);
    processor.manager.getLookManager().listeners.add (&probe);
    processor.manager.getMidiRecorder().listeners.add (&probe);
    processor.playhead.listeners.add (&probe);

    GetParam().change (processor);

    // The probe leaves every list before it is destroyed. The message queue is not drained in
    // between, so the test relies on callbacks made during the change itself.
    processor.manager.getModel().listeners.remove (&probe);
    processor.manager.getLookManager().listeners.remove (&probe);
    processor.manager.getMidiRecorder().listeners.remove (&probe);
    processor.playhead.listeners.remove (&probe);

    // Both flags start out true, so without this check a change that notified nobody would pass.
    EXPECT_GT (probe.calls, 0);
    EXPECT_TRUE (probe.callbackLockFree);
    EXPECT_TRUE (probe.modelLockFree);
}

const ChangeCase changeCases[] = {
    { "a setter of the engine",
      [] (ZRProcessor&) {},
      [] (ZRProcessor& p) { p.manager.getModel().setNumOfSteps (30, false); } },
    { "a setter that moves the transport",
      [] (ZRProcessor&) {},
      [] (ZRProcessor& p) { p.manager.getModel().setKeyboardModeActive (true, false); } },
    { "a saved state applied",
      [] (ZRProcessor&) {},
      [] (ZRProcessor& p)
      {
          const auto state = stateWithSteps (p, 44);
          p.manager.loadStateFromXml (state.get(), false);
      } },
    { "an undo step",
      [] (ZRProcessor& p)
      {
          // The step to 25 is enclosed in an action here, so that the undo in change has something
          // to take back while the probe listens.
          auto& undo = p.manager.getActionManager();
          undo.startAction();
          p.manager.getModel().setNumOfSteps (25, false);
          undo.endAction();
      },
      [] (ZRProcessor& p) { p.manager.getActionManager().undo(); } },
    { "a pattern recalled",
      [] (ZRProcessor& p)
      {
          auto& library = p.manager.getLibraryManager();
          // The count is 12 at the first press and 50 afterwards, so the second press, in change,
          // meets a different count from the one at the first.
          p.manager.getModel().setNumOfSteps (12, false);
          library.patternPressed (0);
          p.manager.getModel().setNumOfSteps (50, false);
      },
      [] (ZRProcessor& p) { p.manager.getLibraryManager().patternPressed (0); } },
    { "the capture armed",
      [] (ZRProcessor&) {},
      [] (ZRProcessor& p) { p.manager.getMidiRecorder().setArmedRecording (true, false); } },
    { "the playhead's tempo",
      [] (ZRProcessor&) {},
      [] (ZRProcessor& p) { p.playhead.setTempo (97.0); } },
};

// GoogleTest needs unique names within a suite, so a new row needs a description that still
// differs from the others after caseName has converted it.
INSTANTIATE_TEST_SUITE_P (Changes, ListenersAfterLocks, ::testing::ValuesIn (changeCases),
                          [] (const auto& info) { return caseName (info.param.description); });
} // namespace
