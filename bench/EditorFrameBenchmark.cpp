#include "core/ZRManager.h"
#include "core/ZRProcessor.h"
#include "editor/ZRCircularSequencer.h"
#include "editor/ZREditor.h"
#include "engine/ZRLumenfoldModel.h"
#include "support/FindDescendant.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
/** The standalone app's editor at a given size, on a display large enough for
    the largest size, with every step sounding on all eight bars, orbits and
    lines shown. */
struct EditorBench
{
    explicit EditorBench (int width, int height)
    {
        ZREditor::setDisplayFinder ([] (juce::Rectangle<int>)
                                    { return std::optional<juce::Rectangle<int>> ({0, 0, 2560, 1600}); });

        auto& model = manager.getModel();
        model.setNumOfSteps (ZRLumenfoldModel::numSteps, false);
        model.setShowOrbits (true);
        model.setShowLines (true);
        model.setShowNotes (false);
        model.updateSteps();

        for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
            model.setTriggerBarActive ((unsigned char) bar, true, false);

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
            model.getStep (i).loopPeriod = period;

        editor.reset (dynamic_cast<ZREditor*> (processor.createEditorIfNeeded()));
        editor->setSize (width, height);
        view = lumenfold::test::findDescendant<ZRCircularSequencer> (*editor);
        orbitBounds = editor->getLocalArea (view, view->getLocalBounds());
    }

    ~EditorBench()
    {
        processor.editorBeingDeleted (editor.get());
        editor = nullptr;
        ZREditor::setDisplayFinder ({});
    }

    /** Every step moves on at its own speed, as a playing sequence does. */
    void moveSteps (juce::int64 frame)
    {
        auto& model = manager.getModel();

        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
            model.getStep (i).position = (frame * 800 * (i + 1) / 7) % period;
    }

    /** What the window's peer does for a repaint of the orbit's bounds: an ARGB
        buffer of the area, cleared, with a software context offset to it and
        clipped to the area, through which the editor paints itself. */
    void paintOrbitArea()
    {
        if (buffer.getWidth() != orbitBounds.getWidth() || buffer.getHeight() != orbitBounds.getHeight())
            buffer = juce::Image (juce::Image::ARGB, orbitBounds.getWidth(), orbitBounds.getHeight(), true);

        buffer.clear (buffer.getBounds());
        juce::RectangleList<int> clip (buffer.getBounds());
        juce::LowLevelGraphicsSoftwareRenderer context (buffer, -orbitBounds.getPosition(), clip);
        juce::Graphics g (context);
        editor->paintEntireComponent (g, true);
    }

    static constexpr juce::int64 period = 384000;

    const ZRManager::ScopedRunModeOverride runMode{ZRManager::RunMode::standalone};
    ZRProcessor processor;
    ZRManager& manager = processor.manager;
    std::unique_ptr<ZREditor> editor;
    ZRCircularSequencer* view = nullptr;
    juce::Rectangle<int> orbitBounds;
    juce::Image buffer;
};
} // namespace

/** One frame of the whole standalone editor while 82 steps play on all eight
    bars: the view's timer tick, then the repaint of the orbit's bounds as the
    window paints it. The arguments are the editor's width and height and
    whether two steps flash on every frame. The time per iteration is the time
    per frame. */
static void editorOrbitFrame (benchmark::State& state)
{
    EditorBench bench ((int) state.range (0), (int) state.range (1));
    juce::int64 frame = 0;

    for (auto _ : state)
    {
        bench.moveSteps (frame);

        if (state.range (2) != 0)
        {
            bench.view->triggerNoteChanged ((int) (frame % 82), (int) (frame % 8));
            bench.view->triggerNoteChanged ((int) ((frame + 41) % 82), (int) ((frame + 3) % 8));
        }

        bench.view->advanceFrame();
        bench.paintOrbitArea();
        benchmark::DoNotOptimize (bench.buffer.getPixelAt (10, 10));
        ++frame;
    }
}

BENCHMARK (editorOrbitFrame)
    ->Args ({900, 810, 0})
    ->Args ({900, 810, 1})
    ->Args ({1400, 1260, 0})
    ->Args ({1400, 1260, 1})
    ->Unit (benchmark::kMillisecond);

/** One tick of the orbit view's timer in a stopped standalone editor at
    900 x 810 with every step sounding on all eight bars and nothing flashing
    or easing: the tick finds nothing moved, so nothing is painted. A tick that
    asks for a repaint is painted here as the window would; the counter
    paintsPerTick shows how many of them did. */
static void editorStoppedTick (benchmark::State& state)
{
    EditorBench bench (900, 810);
    bench.moveSteps (1000);

    // Let the first frame arrive and every easing end.
    for (int tick = 0; tick < 10; ++tick)
        if (bench.view->advanceFrame())
            bench.paintOrbitArea();

    juce::int64 paints = 0, ticks = 0;

    for (auto _ : state)
    {
        if (bench.view->advanceFrame())
        {
            bench.paintOrbitArea();
            ++paints;
        }

        ++ticks;
    }

    state.counters["paintsPerTick"] = ticks > 0 ? (double) paints / (double) ticks : 0.0;
}

BENCHMARK (editorStoppedTick)->Unit (benchmark::kMicrosecond);
