#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "editor/ZRCircularSequencer.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRLookManager.h"

#include <benchmark/benchmark.h>

/** One frame of the orbit display at 600 x 600 with all 82 steps moving, lines
    and orbits shown and all eight bars on, painted into an image with the
    software renderer the editor uses. The first argument shows note names
    instead of dots; the second keeps two steps flashing on every frame; the
    third gives the centre and outer notes colours of their own, so every step
    and line is filled with a gradient (in the factory look both are the main
    colour). A frame is one tick of the view's timer and one paint; the time
    per iteration is the time per frame. */
static void orbitDisplayFrame (benchmark::State& state)
{
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    auto& model = manager.getModel();

    model.setNumOfSteps (ZRLumenfoldModel::numSteps, false);
    model.setShowOrbits (true);
    model.setShowLines (true);
    model.setShowNotes (state.range (0) != 0);
    model.setQuantizeActive (true, false);
    model.updateSteps();

    if (state.range (2) != 0)
    {
        manager.getLookManager().setColouForDestination (centerNotesDestination, juce::Colour (0xffff3da8));
        manager.getLookManager().setColouForDestination (outerNotesDestination, juce::Colour (0xff3dffa8));
    }

    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
        model.setTriggerBarActive ((unsigned char) bar, true, false);

    constexpr juce::int64 period = 384000;

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
        model.getStep (i).loopPeriod = period;

    ZRCircularSequencer view (manager);
    view.setBounds (0, 0, 600, 600);

    juce::Image image (juce::Image::ARGB, 600, 600, true);
    juce::int64 frame = 0;

    for (auto _ : state)
    {
        // Every step moves on at its own speed, as a playing sequence does.
        for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
            model.getStep (i).position = (frame * 800 * (i + 1) / 7) % period;

        if (state.range (1) != 0)
        {
            view.triggerNoteChanged ((int) (frame % 82), (int) (frame % 8));
            view.triggerNoteChanged ((int) ((frame + 41) % 82), (int) ((frame + 3) % 8));
        }

        view.advanceFrame();
        juce::Graphics g (image);
        view.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (300, 300));
        ++frame;
    }
}

BENCHMARK (orbitDisplayFrame)
    ->Args ({0, 0, 0})
    ->Args ({0, 1, 0})
    ->Args ({1, 0, 0})
    ->Args ({1, 1, 0})
    ->Args ({0, 0, 1})
    ->Args ({1, 1, 1})
    ->Unit (benchmark::kMillisecond);
