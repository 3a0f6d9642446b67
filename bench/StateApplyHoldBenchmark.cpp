#include "core/ZRProcessor.h"
#include "core/ZRThreadPool.h"
#include "editor/ZREditor.h"
#include "engine/ZREngineStateXml.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRLibraryManager.h"
#include "support/LargestEngineState.h"
#include "shared/ZRThreadActivity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// How long a whole-state apply holds the processor's callback lock, the time
// every audio block waits meanwhile: a host's state, a preset (applied by the
// load job on a worker thread) and a pattern recall. Each iteration applies one
// of two different states in turn, so that every apply changes values, with
// the editor open (its panels listen to everything an apply changes). The
// time reported is the hold alone (manual time), not the file reading, the
// parsing or the editor's notifications that come before or after it. The
// host's state comes from a thread of the host's, as JUCE's VST3 wrapper may
// call it, where the editor's notifications are posted rather than held back.
//
// Besides the mean, each reports the median and the longest hold of its run
// ("median_us", "max_us"): a block waits behind the longest, not the mean. The
// host's state is applied twice over: with small pattern stores, and with
// eight full slots (each holding the largest engine state this program keeps),
// a store of megabytes that an apply must not copy while blocks wait.

namespace
{
/** Times the outermost whole-state apply of each thread. */
class ApplyHoldTimer : private ZRThreadActivity::Observer
{
public:
    ApplyHoldTimer() { ZRThreadActivity::setObserver (this); }
    ~ApplyHoldTimer() override { ZRThreadActivity::setObserver (nullptr); }

    /** The last hold's length in seconds, and forgets it. */
    double takeLastHold() noexcept { return lastHold.exchange (0.0); }

private:
    void activityBegan (ZRThreadActivity::Kind kind) noexcept override
    {
        if (kind == ZRThreadActivity::Kind::wholeStateApply && depth++ == 0)
            start = std::chrono::steady_clock::now();
    }

    void activityEnded (ZRThreadActivity::Kind kind) noexcept override
    {
        if (kind == ZRThreadActivity::Kind::wholeStateApply && --depth == 0)
            lastHold = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    static inline thread_local int depth = 0;
    static inline thread_local std::chrono::steady_clock::time_point start;
    std::atomic<double> lastHold{0.0};
};

/** A plug-in as a host runs it, with two differing sets of values to go back
    and forth between. */
struct HostedProcessor
{
    HostedProcessor()
    {
        ZREditor::setDisplayFinder ([] (juce::Rectangle<int>)
                                    { return std::optional<juce::Rectangle<int>> ({0, 0, 2560, 1600}); });
        processor.setPlayConfigDetails (2, 2, 48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        editor.reset (processor.createEditorIfNeeded());
        editor->setVisible (true);
    }

    ~HostedProcessor()
    {
        processor.editorBeingDeleted (editor.get());
        editor = nullptr;
        ZREditor::setDisplayFinder ({});
    }

    /** What the editor's timers do between two changes. */
    static void letMessageThreadCatchUp()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    ZRLumenfoldModel& model() { return processor.manager.getModel(); }

    /** The first set of values, then the second. */
    void useValues (int which)
    {
        auto& m = model();
        m.setNumOfSteps (which == 0 ? 16 : 40, false);
        m.setTempoBpm (which == 0 ? 120.0 : 97.0, false);
        m.setScale (which == 0 ? 0 : 5, false);
        m.setRootNote (which == 0 ? 0 : 7, false);
        m.setProbability (which == 0 ? 100 : 60, false);
        m.setLoopLength (which == 0 ? loopLength4 : loopLength8, false);
        m.setGridSize (which == 0 ? 64 : 32, false);
        m.setInvertDirection (which != 0, false);
    }

    ZRProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** Every hold of a run, for its median and its longest. */
class HoldFigures
{
public:
    explicit HoldFigures (benchmark::State& s) : state (s) {}

    ~HoldFigures()
    {
        if (holds.empty())
            return;

        std::sort (holds.begin(), holds.end());
        state.counters["median_us"] = holds[holds.size() / 2] * 1.0e6;
        state.counters["max_us"] = holds.back() * 1.0e6;
    }

    void add (double seconds)
    {
        holds.push_back (seconds);
        state.SetIterationTime (seconds);
    }

private:
    benchmark::State& state;
    std::vector<double> holds;
};

/** Fills the eight pattern slots with the largest engine state this program
    keeps. */
void fillEveryPatternSlot (HostedProcessor& hosted)
{
    lumenfold::test::fillEveryPatternSlotWithTheLargestState (hosted.processor.manager);
    HostedProcessor::letMessageThreadCatchUp();
}

void waitForPoolToFinish (ZRThreadPool& pool)
{
    while (pool.getNumJobs() > 0)
        std::this_thread::sleep_for (std::chrono::microseconds (50));
}
} // namespace

//==============================================================================
static void hostStateApplyHold (benchmark::State& state, bool everySlotFull)
{
    HostedProcessor hosted;
    juce::MemoryBlock states[2];

    if (everySlotFull)
        fillEveryPatternSlot (hosted);

    for (int i = 0; i < 2; ++i)
    {
        hosted.useValues (i);
        hosted.processor.getStateInformation (states[i]);
    }

    ApplyHoldTimer timer;
    HoldFigures figures (state);
    int round = 0;

    for (auto _ : state)
    {
        const auto& chosen = states[round++ % 2];
        std::thread host ([&]
                          { hosted.processor.setStateInformation (chosen.getData(), (int) chosen.getSize()); });
        host.join();
        figures.add (timer.takeLastHold());

        state.PauseTiming();
        HostedProcessor::letMessageThreadCatchUp();
        state.ResumeTiming();
    }
}
static void BM_HostStateApplyHold (benchmark::State& state)
{
    hostStateApplyHold (state, false);
}
BENCHMARK (BM_HostStateApplyHold)->UseManualTime()->Unit (benchmark::kMicrosecond);

static void BM_HostStateWithEveryPatternSlotFullApplyHold (benchmark::State& state)
{
    hostStateApplyHold (state, true);
}
BENCHMARK (BM_HostStateWithEveryPatternSlotFullApplyHold)->UseManualTime()->Unit (benchmark::kMicrosecond);

static void BM_PresetApplyHold (benchmark::State& state)
{
    HostedProcessor hosted;
    auto& library = hosted.processor.manager.getLibraryManager();
    const juce::String names[] = {"Hold bench A", "Hold bench B"};

    for (int i = 0; i < 2; ++i)
    {
        hosted.useValues (i);
        library.savePreset (names[i], "Bench");
    }

    auto& pool = hosted.processor.manager.getThreadPool();
    ApplyHoldTimer timer;
    HoldFigures figures (state);
    int round = 0;

    for (auto _ : state)
    {
        library.loadPresetWithName (names[round++ % 2]);
        waitForPoolToFinish (pool);
        figures.add (timer.takeLastHold());

        state.PauseTiming();
        HostedProcessor::letMessageThreadCatchUp();
        state.ResumeTiming();
    }

    for (const auto& name : names)
        library.getPresetFile (name).deleteFile();
}
BENCHMARK (BM_PresetApplyHold)->UseManualTime()->Unit (benchmark::kMicrosecond);

static void BM_PatternRecallHold (benchmark::State& state)
{
    HostedProcessor hosted;
    auto& library = hosted.processor.manager.getLibraryManager();

    // A press on an empty slot stores the values in it; later presses recall them.
    for (int i = 0; i < 2; ++i)
    {
        hosted.useValues (i);
        library.patternPressed ((juce::uint8) i);
    }

    ApplyHoldTimer timer;
    HoldFigures figures (state);
    int round = 0;

    for (auto _ : state)
    {
        library.patternPressed ((juce::uint8) (round++ % 2));
        figures.add (timer.takeLastHold());

        state.PauseTiming();
        HostedProcessor::letMessageThreadCatchUp();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_PatternRecallHold)->UseManualTime()->Unit (benchmark::kMicrosecond);
