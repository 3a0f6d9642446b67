#pragma once

#include <JuceHeader.h>

#include <array>

#include "editor/ZROrbitGeometry.h"
#include "editor/ZROrbitLayers.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRLookManager.h"

class ZRManager;

//==============================================================================
/**
    The orbit display: the steps travelling round their orbits, the eight trigger
    bars, the orbit circles and the quantize grid, with the bars and steps
    flashing when the engine fires a note.

    It repaints itself every 16 ms from the model's live state, read without the
    model lock. Flashes and easing advance once per paint, so their lengths count
    frames: 30 for a bar, 35 for a step, 5 for a step easing to a new place.

    While painting it writes each step's display phase and screen box; the main
    panel underneath hit-tests those boxes, which is why the view itself takes no
    mouse input. A box is stored under the step's own lock, only when it changed
    and only when all four numbers are finite.

    What does not move (background, outer ring, orbit circles, glow, grid) is
    drawn into cached images once per size, colour, step count, orbit switch or
    grid size, and copied every frame.
*/
class ZRCircularSequencer : public juce::Component,
                            public ZRLumenfoldModel::Listener,
                            public ZRLookManager::Listener,
                            private juce::Timer
{
public:
    explicit ZRCircularSequencer (ZRManager& manager);
    ~ZRCircularSequencer() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Model callbacks
    void triggerNoteChanged (int step, int bar) override;
    void numOfArpStepsChanged (int) override;
    void playChanged (bool play) override;
    void forceStepsPostionUIToCenterChanged() override;
    void showOrbitsChanged (bool) override;
    void gridSizeChanged (int) override;

    // Look callback
    void colourWasUpdated() override;

    //==============================================================================
    /** The name shown for a note: sharps, octave number, middle C (60) as "C3";
        notes outside 0..127 are shown as the nearest end. */
    static juce::String noteName (int note);

    /** Frames of a bar's and a step's flash, and of a step's easing. */
    static constexpr int barFlashFrames = 30;
    static constexpr int stepFlashFrames = 35;
    static constexpr int positionSmoothingSteps = 5;

    /** The repaint period in milliseconds (about 60 frames a second). */
    static constexpr int repaintIntervalMs = 16;

private:
    //==============================================================================
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void timerCallback() override { repaint(); }

    void readColours();
    void rebuildCirclesImage();
    void rebuildGlowImage();
    void rebuildGridImage();

    ZROrbitLayers::Colours layerColours() const noexcept;

    juce::Colour drawTriggerBars (juce::Graphics& g, const ZROrbitGeometry& geometry);
    void drawSteps (juce::Graphics& g, const ZROrbitGeometry& geometry);
    static void storeScreenBox (ZRStep& step, juce::Rectangle<float> box);

    /** colour with its alpha byte replaced by alpha x 255, rounded and kept to 0..255. */
    static juce::Colour withAlpha (juce::Colour colour, float alpha) noexcept;

    //==============================================================================
    ZRManager& manager;
    ZRLumenfoldModel& model;
    ZRLookManager& look;

    std::array<Smoothed, ZRLumenfoldModel::numTriggerBars> barFlash;
    std::array<Smoothed, ZRLumenfoldModel::numSteps> stepFlash;
    std::array<Smoothed, ZRLumenfoldModel::numSteps> stepPositionX;
    std::array<Smoothed, ZRLumenfoldModel::numSteps> stepPositionY;

    bool snapPositions = true;
    bool pullStepsToCentre = false;

    /** The cached background, circles, glow and grid; empty until the first layout. */
    ZROrbitLayers layers{model};

    juce::Colour backgroundColour, mainColour, centerNotesColour, outerNotesColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRCircularSequencer)
};
