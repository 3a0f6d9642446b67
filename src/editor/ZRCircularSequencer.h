#pragma once

#include <JuceHeader.h>

#include <array>

#include "editor/ZRBackdrop.h"
#include "editor/ZROrbitFrame.h"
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

    Every 16 ms its timer works out the next frame from the model's live state,
    read without the model lock, and asks for a repaint only when that frame
    differs from the last: a stopped sequence with nothing flashing or easing
    costs no painting at all. Flashes and easing advance once per tick, painted
    or not, so their lengths count ticks: 30 for a bar, 35 for a step, 5 for a
    step easing to a new place. A change of the model's view switches, of the
    steps' selection or of the look asks for a repaint at once.

    Each tick writes each step's display phase, and each paint the screen box
    of each step as drawn; the main panel underneath hit-tests those boxes,
    which is why the view itself takes no mouse input. A box is stored under the step's own lock, only when it
    changed and only when all four numbers are finite.

    The view is opaque: what does not move (what the panels under it paint, the
    background, outer ring, orbit circles, glow, grid) is drawn into one cached
    image when the look, size, layout, step count, orbit switch or grid size
    changes, and copied every frame, so the framework never repaints the panel
    beneath.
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
    void triggerBarActiveChanged() override;
    void showNotesChanged (bool) override;
    void showLinesChanged (bool) override;
    void stepsSelectedChanged() override;
    void quantizeActiveChanged (bool) override;

    // Look callback
    void colourWasUpdated() override;

    //==============================================================================
    /** One tick of the repaint timer: advances the flashes and the easing by one
        frame, reads the model, stores the steps' phases, and returns
        whether the picture changed, in which case the timer asks for a repaint. */
    bool advanceFrame();

    /** How many repaints the view has asked for since it was built: by its
        timer, or at once for a change of the model or the look. */
    int getRepaintRequests() const noexcept { return repaintRequests; }

    /** The name shown for a note: sharps, octave number, middle C (60) as "C3";
        notes outside 0..127 are shown as the nearest end. */
    static juce::String noteName (int note);

    /** Ticks of a bar's and a step's flash, and of a step's easing. */
    static constexpr int barFlashFrames = 30;
    static constexpr int stepFlashFrames = 35;
    static constexpr int positionSmoothingSteps = 5;

    /** The timer's period in milliseconds (about 60 frames a second). */
    static constexpr int repaintIntervalMs = 16;

private:
    //==============================================================================
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void timerCallback() override;

    /** Works out the frame from the model; with advance, one tick further on,
        otherwise at the flashes and places already reached. */
    void computeFrame (bool advance);

    /** Repaints at once with the model's flags read again. */
    void showModelChange();
    void requestRepaint();

    void readColours();
    void rebuildCirclesImage();
    void rebuildGlowImage();
    void rebuildGridImage();
    void rebuildFillImages();
    void rebuildBarPaths();

    ZROrbitLayers::Colours layerColours() const noexcept;

    juce::Colour drawTriggerBars (juce::Graphics& g, const ZROrbitGeometry& geometry);
    void drawSteps (juce::Graphics& g, const ZROrbitGeometry& geometry);
    void fillEllipse (juce::Graphics& g, juce::Rectangle<float> area);
    void drawCircle (juce::Graphics& g, juce::Rectangle<float> area);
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

    /** The frame painted next, and the one the last repaint request showed. */
    ZROrbitFrame frame, requestedFrame;

    /** frame no longer matches the model or the size: paint works it out again
        without moving anything on. */
    bool frameStale = true;

    /** The cached background, circles, glow and grid; empty until the first layout. */
    ZROrbitLayers layers{model};

    ZRBackdrop backdrop;
    bool backdropStale = true;

    /** The diagonal bars, built once per size. */
    std::array<juce::Path, ZRLumenfoldModel::numTriggerBars> barPaths;

    /** Kept between frames so that no shape of a frame allocates. */
    juce::Path shape, orbitPath;

    int repaintRequests = 0;

    juce::Colour backgroundColour, mainColour, centerNotesColour, outerNotesColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRCircularSequencer)
};
