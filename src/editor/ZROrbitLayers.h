#pragma once

#include <JuceHeader.h>

#include <functional>

#include "look/ZRDropShadow.h"

class ZRLumenfoldModel;
struct ZROrbitGeometry;

//==============================================================================
/**
    The parts of the orbit display that do not move, each drawn into an image
    of the display's size when its inputs change: what lies under the display,
    the background with the outer ring and the orbit circles, the glow round
    the orbit and the quantize grid. The four are composed into one opaque
    layer (what lies under, the glow, then the circles and grid clipped to the
    orbit), which the display copies at the start of each frame.
*/
class ZROrbitLayers
{
public:
    /** The look's four colours, opaque. */
    struct Colours
    {
        juce::Colour background, main, centerNotes, outerNotes;
    };

    explicit ZROrbitLayers (ZRLumenfoldModel& model);

    /** Redraws the background, ring and orbit circles (one per sounding step while
        the orbits are shown); stores each step's display phase as a frame does. */
    void rebuildCircles (int width, int height, const Colours& colours);

    /** Redraws the glow: a soft halo just outside the orbit and the orbit filled
        at half strength. */
    void rebuildGlow (int width, int height, const Colours& colours);

    /** Redraws the grid: one spoke per grid division from the centre. */
    void rebuildGrid (int width, int height, const Colours& colours);

    /** Redraws the fills of the steps and of the lines between them for a look
        whose centre and outer notes differ: each radial gradient drawn opaque
        once, so that a frame fills its shapes from the image at the shape's
        alpha instead of building a gradient table for every shape. Empty while
        both colours are one. */
    void rebuildFills (int width, int height, const Colours& colours);

    /** Redraws what lies under the display: the background colour, then what
        paintUnder draws with the display's top-left corner as origin. */
    void rebuildBackdrop (int width, int height, const Colours& colours,
                          const std::function<void (juce::Graphics&)>& paintUnder);

    /** The composed layer for a display of the given geometry, with or without
        the grid: an RGB image, so that copying it is a plain copy. Built again
        only after a change. */
    const juce::Image& getStaticLayer (const ZROrbitGeometry& geometry, bool withGrid);

    /** Draws image over the whole of a width x height area, centred with its aspect
        ratio kept; a copy when the sizes agree. Nothing for a null image. */
    static void drawCached (juce::Graphics& g, const juce::Image& image, int width, int height);

    /** The most grid spokes drawn: beyond this they fill the disc at any window
        size, and a damaged stored grid size must not stall the display. */
    static constexpr int maxGridSpokes = 2048;

    juce::Image circlesBackgroundImage;
    juce::Image circlesBackgroundImageGlow;
    juce::Image gridBackgroundImage;
    juce::Image backdropImage;
    juce::Image stepFillImage;
    juce::Image lineFillImage;

private:
    ZRLumenfoldModel& model;

    /** The soft glow round the orbit, main colour at alpha 0x66 set before each build. */
    ZRDropShadow glowShadow{juce::Colours::transparentBlack, 15, {0, 0}};

    juce::Image staticLayer;
    bool staticLayerHasGrid = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZROrbitLayers)
};
