/*
 * Keeps the slow-changing parts of the orbit display as images, so that a frame need not draw them
 * again. The rebuild methods each redraw their own images for a given size and set of colours, and
 * leave them null for an empty size. getStaticLayer stacks backdrop, glow, circles and, on
 * request, grid into one image and keeps it until one of those parts is rebuilt or the grid choice
 * changes. The gradient fills are separate images outside that stack.
 */
#include "ZROrbitLayers.h"

#include "editor/ZROrbitGeometry.h"
#include "engine/ZRLumenfoldModel.h"

#include <cmath>

namespace
{
// The cast selects the overload that takes alpha as 0 to 255; 0x1a is 26, about 10 %.
juce::Colour withAlphaByte (juce::Colour colour, int alpha) noexcept { return colour.withAlpha ((juce::uint8) alpha); }
} // namespace

ZROrbitLayers::ZROrbitLayers (ZRLumenfoldModel& m) : model (m) {}

void ZROrbitLayers::drawCached (juce::Graphics& g, const juce::Image& image, int width, int height)
{
    if (image.isNull())
        return;

    // An image of another size is scaled to fit with its proportions kept: 100 by 100 drawn into
    // 200 by 100 stays 100 by 100, starting at x = 50.
    if (image.getWidth() == width && image.getHeight() == height)
        g.drawImageAt (image, 0, 0);
    else
        g.drawImageWithin (image, 0, 0, width, height, juce::RectanglePlacement::centred);
}

//==============================================================================
void ZROrbitLayers::rebuildCircles (int w, int h, const Colours& colours)
{
    // The combined layer contains this image, so it has to be composed anew even when the size
    // below turns out empty.
    staticLayer = {};
    circlesBackgroundImage = {};

    if (w <= 0 || h <= 0)
        return;

    // Limits the model's count to the steps that exist, as it bounds the getStep calls below.
    const auto numSteps = juce::jlimit (0, ZRLumenfoldModel::numSteps, model.getNumOfArpSteps());
    const ZROrbitGeometry geometry (w, h, numSteps);

    circlesBackgroundImage = juce::Image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (circlesBackgroundImage);

    g.fillAll (colours.background);
    g.setColour (colours.main);
    g.drawEllipse (geometry.orbit, 3.0f);

    if (!model.getShowOrbits())
        return;

    const auto& c = geometry.centre;
    g.setGradientFill (juce::ColourGradient (withAlphaByte (colours.outerNotes, 0x1a), c.x, c.y,
                                             withAlphaByte (colours.centerNotes, 0x1a), geometry.orbit.getWidth(), c.y, true));

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = model.getStep (i);
        // The two loads are not one snapshot: position 300 read with a new period of 200 gives
        // 1.5, which displayPhase wraps to 0.5.
        const auto phase = ZROrbitGeometry::displayPhase (step.position.load (std::memory_order_relaxed),
                                                          step.loopPeriod.load (std::memory_order_relaxed));
        step.phase.exchange ((float) phase);

        // The distance equals the size of stepRadius (i) apart from rounding, whatever the phase,
        // so the circle does not depend on where the step stands.
        const auto r = c.getDistanceFrom (geometry.pointAt (geometry.stepRadius (i), phase));
        g.drawEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c), 1.0f);
    }
}

void ZROrbitLayers::rebuildGlow (int w, int h, const Colours& colours)
{
    staticLayer = {};
    circlesBackgroundImageGlow = {};

    if (w <= 0 || h <= 0)
        return;

    // A step count of 0 will do, because the orbit rectangle depends on the size alone.
    const ZROrbitGeometry geometry (w, h, 0);
    circlesBackgroundImageGlow = juce::Image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (circlesBackgroundImageGlow);

    juce::Path halo;
    // Grows the ellipse by 1 % of the width on each side, 4 pixels at a width of 400.
    halo.addEllipse (geometry.orbit.expanded (0.01f * (float) w));

    glowShadow.colour = withAlphaByte (colours.main, 0x66);
    glowShadow.drawForPath (g, halo);

    g.setColour (withAlphaByte (colours.main, 0x80));
    g.fillEllipse (geometry.orbit);
}

void ZROrbitLayers::rebuildGrid (int w, int h, const Colours& colours)
{
    staticLayer = {};
    gridBackgroundImage = {};

    if (w <= 0 || h <= 0)
        return;

    gridBackgroundImage = juce::Image (juce::Image::ARGB, w, h, true);
    // Caps the spokes at maxGridSpokes; a grid size of 0 or less leaves a valid but fully
    // transparent image.
    const auto spokes = juce::jmin (maxGridSpokes, model.getGridSize());

    if (spokes <= 0)
        return;

    juce::Graphics g (gridBackgroundImage);
    const auto cx = (float) w / 2.0f, cy = (float) h / 2.0f;
    g.setGradientFill (juce::ColourGradient (withAlphaByte (colours.outerNotes, 0x0d), cx, cy,
                                             withAlphaByte (colours.centerNotes, 0x0d), (float) w, cy, true));

    for (int i = 0; i < spokes; ++i)
    {
        // Spoke ends lie on the ellipse that touches the view's edges: 4 spokes in 200 by 100 end
        // at (200, 50), (100, 100), (0, 50) and (100, 0).
        const auto angle = (double) i * juce::MathConstants<double>::twoPi / (double) spokes;
        g.drawLine (cx, cy, cx + cx * (float) std::cos (angle), cy + cy * (float) std::sin (angle), 1.0f);
    }
}

void ZROrbitLayers::rebuildFills (int w, int h, const Colours& colours)
{
    // staticLayer is kept here, since neither fill is drawn into it.
    stepFillImage = {};
    lineFillImage = {};

    // Equal colours make no gradient, so both images stay null in that case too.
    if (w <= 0 || h <= 0 || colours.centerNotes == colours.outerNotes)
        return;

    const ZROrbitGeometry geometry (w, h, 0);
    const auto& c = geometry.centre;

    // The same gradients a frame would set for every shape: the steps' runs to
    // the orbit's top-right corner, the lines' to (orbit width, centre y).
    const auto draw = [&] (juce::Point<float> edge)
    {
        juce::Image image (juce::Image::RGB, w, h, false);
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (colours.centerNotes, c, colours.outerNotes, edge, true));
        g.fillAll();
        return image;
    };

    stepFillImage = draw (geometry.orbit.getTopRight());
    lineFillImage = draw ({geometry.orbit.getWidth(), c.y});
}

void ZROrbitLayers::rebuildBackdrop (int w, int h, const Colours& colours,
                                     const std::function<void (juce::Graphics&)>& paintUnder)
{
    staticLayer = {};
    backdropImage = {};

    if (w <= 0 || h <= 0)
        return;

    backdropImage = juce::Image (juce::Image::RGB, w, h, false);
    juce::Graphics g (backdropImage);
    g.fillAll (colours.background);

    if (paintUnder)
        paintUnder (g);
}

//==============================================================================
const juce::Image& ZROrbitLayers::getStaticLayer (const ZROrbitGeometry& geometry, bool withGrid)
{
    // The size is not compared, so a geometry of a new size must come after a rebuild at that
    // size, which drops the old layer.
    if (staticLayer.isValid() && staticLayerHasGrid == withGrid)
        return staticLayer;

    staticLayerHasGrid = withGrid;
    staticLayer = {};

    const auto w = geometry.width, h = geometry.height;

    if (w <= 0 || h <= 0)
        return staticLayer;

    staticLayer = juce::Image (juce::Image::RGB, w, h, false);
    juce::Graphics g (staticLayer);

    // The new image is not cleared, so without a backdrop it needs the black fill to have defined
    // pixels.
    if (backdropImage.isValid())
        drawCached (g, backdropImage, w, h);
    else
        g.fillAll (juce::Colours::black);

    drawCached (g, circlesBackgroundImageGlow, w, h);

    // The glow shows outside the orbit; everything else stays inside it.
    juce::Path orbitClip;
    orbitClip.addEllipse (geometry.orbit);
    g.reduceClipRegion (orbitClip);

    // This image is filled with the background colour out to its corners; without the clip it
    // would paint over the glow and backdrop outside the orbit.
    drawCached (g, circlesBackgroundImage, w, h);

    if (withGrid)
        drawCached (g, gridBackgroundImage, w, h);

    return staticLayer;
}
