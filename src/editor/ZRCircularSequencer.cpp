#include "ZRCircularSequencer.h"

#include "core/ZRManager.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"

namespace
{
/** The bars are drawn axes first, then diagonals; the centre dot takes the
    colour of the last bar drawn. */
constexpr int barDrawingOrder[] = {0, 2, 4, 6, 1, 3, 5, 7};

juce::Colour opaque (juce::Colour colour) noexcept { return colour.withAlpha ((juce::uint8) 0xff); }

juce::Colour withAlphaByte (juce::Colour colour, int alpha) noexcept { return colour.withAlpha ((juce::uint8) alpha); }

/** Fills with the radial gradient from inner to outer drawn opaque in image, at
    the alpha of inner. When both ends are one colour (there is then no image)
    the gradient is that colour everywhere, and a plain fill draws the same
    pixels. */
void setRadialFill (juce::Graphics& g, juce::Colour inner, juce::Colour outer, const juce::Image& image)
{
    if (inner == outer || image.isNull())
    {
        g.setColour (inner);
        return;
    }

    g.setFillType (juce::FillType (image, juce::AffineTransform()));
    g.setOpacity (inner.getFloatAlpha());
}
} // namespace

//==============================================================================
ZRCircularSequencer::ZRCircularSequencer (ZRManager& owner)
    : manager (owner), model (owner.getModel()), look (owner.getLookManager())
{
    setInterceptsMouseClicks (false, false);
    setOpaque (true);

    for (auto& value : barFlash)
        value.reset (barFlashFrames);

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        stepFlash[(size_t) i].reset (stepFlashFrames);
        stepPositionX[(size_t) i].reset (positionSmoothingSteps);
        stepPositionY[(size_t) i].reset (positionSmoothingSteps);
    }

    readColours();
    startTimer (repaintIntervalMs);
    model.listeners.add (this);
    look.listeners.add (this);
}

ZRCircularSequencer::~ZRCircularSequencer()
{
    look.listeners.remove (this);
    model.listeners.remove (this);
    stopTimer();
}

//==============================================================================
juce::String ZRCircularSequencer::noteName (int note)
{
    // Built once: paint asks for up to 82 names every frame.
    static const auto names = []
    {
        juce::StringArray all;

        for (int n = 0; n < 128; ++n)
            all.add (juce::MidiMessage::getMidiNoteName (n, true, true, 3));

        return all;
    }();

    return names[juce::jlimit (0, 127, note)];
}

juce::Colour ZRCircularSequencer::withAlpha (juce::Colour colour, float alpha) noexcept
{
    const auto byte = alpha <= 0.0f ? 0 : alpha >= 1.0f ? 255 : juce::roundToInt (alpha * 255.0f);
    return colour.withAlpha ((juce::uint8) byte);
}

//==============================================================================
void ZRCircularSequencer::resized()
{
    rebuildCirclesImage();
    rebuildGlowImage();
    rebuildGridImage();
    rebuildFillImages();
    rebuildBarPaths();
    snapPositions = true;
    frameStale = true;
}

void ZRCircularSequencer::triggerNoteChanged (int step, int bar)
{
    if (!juce::isPositiveAndBelow (step, ZRLumenfoldModel::numSteps) || !juce::isPositiveAndBelow (bar, ZRLumenfoldModel::numTriggerBars))
        return;

    // Shown from the next tick, which moves the flash on by its first step.
    auto& barValue = barFlash[(size_t) bar];
    barValue.setCurrentAndTargetValue (1.0f);
    barValue.setTargetValue (0.0f);

    auto& stepValue = stepFlash[(size_t) step];
    stepValue.setCurrentAndTargetValue (1.0f);
    stepValue.setTargetValue (0.0f);
}

void ZRCircularSequencer::numOfArpStepsChanged (int)
{
    // Only the orbit's circles depend on the number of steps. A controller
    // sweeping it would otherwise rebuild the glow's blur and the grid on every
    // change and keep the message thread busy for nothing.
    rebuildCirclesImage();
    snapPositions = true;
    frameStale = true;
    requestRepaint();
}

void ZRCircularSequencer::playChanged (bool play)
{
    // A retriggered start puts every step back on its start offset: jump there
    // rather than ease across the orbit.
    if (play && model.getRetriggerActive())
        snapPositions = true;
}

void ZRCircularSequencer::forceStepsPostionUIToCenterChanged() { pullStepsToCentre = true; }

void ZRCircularSequencer::showOrbitsChanged (bool)
{
    rebuildCirclesImage();
    requestRepaint();
}

void ZRCircularSequencer::gridSizeChanged (int)
{
    rebuildGridImage();
    requestRepaint();
}

void ZRCircularSequencer::triggerBarActiveChanged() { showModelChange(); }
void ZRCircularSequencer::showNotesChanged (bool) { showModelChange(); }
void ZRCircularSequencer::showLinesChanged (bool) { showModelChange(); }
void ZRCircularSequencer::stepsSelectedChanged() { showModelChange(); }
void ZRCircularSequencer::quantizeActiveChanged (bool) { showModelChange(); }

void ZRCircularSequencer::colourWasUpdated()
{
    readColours();
    rebuildCirclesImage();
    rebuildGlowImage();
    rebuildGridImage();
    rebuildFillImages();

    // The panels under the view take the look too; they are painted into the
    // backdrop when the view is next painted, after every listener has heard.
    backdropStale = true;
    requestRepaint();
}

void ZRCircularSequencer::readColours()
{
    backgroundColour = opaque (look.getColourForDestination (backgroundDestination));
    mainColour = opaque (look.getColourForDestination (mainDestination));
    centerNotesColour = opaque (look.getColourForDestination (centerNotesDestination));
    outerNotesColour = opaque (look.getColourForDestination (outerNotesDestination));
}

void ZRCircularSequencer::showModelChange()
{
    frameStale = true;
    requestRepaint();
}

void ZRCircularSequencer::requestRepaint()
{
    ++repaintRequests;
    repaint();
}

//==============================================================================
void ZRCircularSequencer::timerCallback()
{
    if (advanceFrame())
        requestRepaint();
}

bool ZRCircularSequencer::advanceFrame()
{
    computeFrame (true);

    if (frame == requestedFrame)
        return false;

    requestedFrame = frame;
    return true;
}

void ZRCircularSequencer::computeFrame (bool advance)
{
    const auto numSteps = juce::jlimit (0, ZRLumenfoldModel::numSteps, model.getNumOfArpSteps());
    const ZROrbitGeometry geometry (getWidth(), getHeight(), numSteps);

    frame.numSteps = numSteps;
    frame.showNotes = model.getShowNotes();
    frame.showLines = model.getShowLines();
    frame.quantize = model.getQuantizeActive();

    // An inactive bar keeps its flash until it is drawn again.
    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
    {
        const auto index = (size_t) bar;
        frame.barActive[index] = model.getTriggerBarActive (bar);

        if (frame.barActive[index])
            frame.barFlash[index] = advance ? barFlash[index].getNextValue() : barFlash[index].getCurrentValue();
    }

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = model.getStep (i);
        const auto index = (size_t) i;
        auto& shown = frame.steps[index];

        const auto phase = ZROrbitGeometry::displayPhase (step.position.load (std::memory_order_relaxed),
                                                          step.loopPeriod.load (std::memory_order_relaxed));
        step.phase.exchange ((float) phase);

        auto& x = stepPositionX[index];
        auto& y = stepPositionY[index];

        if (snapPositions)
        {
            const auto target = geometry.pointAt (pullStepsToCentre ? 0.0 : (double) geometry.stepRadius (i), phase);
            x.setCurrentAndTargetValue (target.x);
            y.setCurrentAndTargetValue (target.y);
            shown.position = target;
        }
        else if (advance)
        {
            const auto target = geometry.pointAt (pullStepsToCentre ? 0.0 : (double) geometry.stepRadius (i), phase);
            x.setTargetValue (target.x);
            y.setTargetValue (target.y);
            shown.position.x = x.getNextValue();
            shown.position.y = y.getNextValue();
        }
        else
        {
            shown.position = {x.getCurrentValue(), y.getCurrentValue()};
        }

        shown.flash = advance ? stepFlash[index].getNextValue() : stepFlash[index].getCurrentValue();
        shown.active = step.active.load (std::memory_order_relaxed);
        shown.selected = step.selected.load (std::memory_order_relaxed);
        shown.note = step.note.load (std::memory_order_relaxed);
    }

    snapPositions = false;

    if (advance)
        pullStepsToCentre = false;

    frameStale = false;
}

//==============================================================================
ZROrbitLayers::Colours ZRCircularSequencer::layerColours() const noexcept
{
    return {backgroundColour, mainColour, centerNotesColour, outerNotesColour};
}

void ZRCircularSequencer::rebuildCirclesImage() { layers.rebuildCircles (getWidth(), getHeight(), layerColours()); }
void ZRCircularSequencer::rebuildGlowImage() { layers.rebuildGlow (getWidth(), getHeight(), layerColours()); }
void ZRCircularSequencer::rebuildGridImage() { layers.rebuildGrid (getWidth(), getHeight(), layerColours()); }
void ZRCircularSequencer::rebuildFillImages() { layers.rebuildFills (getWidth(), getHeight(), layerColours()); }

void ZRCircularSequencer::rebuildBarPaths()
{
    const ZROrbitGeometry geometry (getWidth(), getHeight(), 0);
    orbitPath.clear();
    orbitPath.addEllipse (geometry.orbit);

    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
    {
        auto& path = barPaths[(size_t) bar];
        path.clear();
        path.addLineSegment ({geometry.centre, geometry.barEnd (bar)}, 1.0f);
    }
}

//==============================================================================
void ZRCircularSequencer::paint (juce::Graphics& g)
{
    if (backdrop.placeChanged (*this) || backdropStale)
    {
        backdropStale = false;
        layers.rebuildBackdrop (getWidth(), getHeight(), layerColours(), [this] (juce::Graphics& under)
                                { ZRBackdrop::paintUnder (*this, under); });
    }

    if (frameStale)
        computeFrame (false);

    const ZROrbitGeometry geometry (getWidth(), getHeight(), frame.numSteps);

    // Backdrop, glow, then circles and grid clipped to the orbit: composed once,
    // copied each frame. Clipping a whole frame to an ellipse costs more than the
    // rest of it.
    ZROrbitLayers::drawCached (g, layers.getStaticLayer (geometry, frame.quantize), getWidth(), getHeight());

    // The bars run from the centre to the orbit's edge and the dot sits at the
    // centre, so they need no clip.
    const auto dotColour = drawTriggerBars (g, geometry);
    const auto dot = 0.01f * geometry.orbit.getHeight();
    g.setColour (dotColour);
    fillEllipse (g, juce::Rectangle<float> (dot, dot).withCentre (geometry.centre));

    drawSteps (g, geometry);
}

juce::Colour ZRCircularSequencer::drawTriggerBars (juce::Graphics& g, const ZROrbitGeometry& geometry)
{
    const auto& c = geometry.centre;
    const auto& orbit = geometry.orbit;

    // With no bar on, the dot still marks the centre, as an idle bar would.
    auto lastColour = withAlpha (mainColour, 0.5f);

    for (const auto bar : barDrawingOrder)
    {
        if (!frame.barActive[(size_t) bar])
            continue;

        lastColour = withAlpha (mainColour, 0.5f + 0.5f * frame.barFlash[(size_t) bar]);
        g.setColour (lastColour);

        switch (bar)
        {
            case 0: g.fillRect (juce::Rectangle<float> (c.x, c.y - 0.5f, orbit.getWidth() / 2.0f, 1.0f)); break;
            case 4: g.fillRect (juce::Rectangle<float> (geometry.margin, c.y - 0.5f, c.x - geometry.margin, 1.0f)); break;
            case 2: g.fillRect (juce::Rectangle<float> (c.x - 0.5f, geometry.margin, 1.0f, c.y - geometry.margin)); break;
            case 6: g.fillRect (juce::Rectangle<float> (c.x - 0.5f, c.y, 1.0f, orbit.getHeight() / 2.0f)); break;
            default: g.fillPath (barPaths[(size_t) bar]); break;
        }
    }

    return lastColour;
}

void ZRCircularSequencer::fillEllipse (juce::Graphics& g, juce::Rectangle<float> area)
{
    // As Graphics::fillEllipse draws it, in a path kept from the last shape.
    shape.clear();
    shape.setUsingNonZeroWinding (true);
    shape.addEllipse (area);
    g.fillPath (shape);
}

void ZRCircularSequencer::drawCircle (juce::Graphics& g, juce::Rectangle<float> area)
{
    // As Graphics::drawEllipse draws a circle 1.0 thick: the ring between two
    // circles half a unit either side.
    shape.clear();
    shape.addEllipse (area.expanded (0.5f));
    shape.addEllipse (area.reduced (0.5f));
    shape.setUsingNonZeroWinding (false);
    g.fillPath (shape);
}

void ZRCircularSequencer::drawSteps (juce::Graphics& g, const ZROrbitGeometry& geometry)
{
    const auto numSteps = geometry.numSteps;

    if (numSteps <= 0)
        return;

    const auto& c = geometry.centre;
    const auto& orbit = geometry.orbit;
    const auto h = (float) geometry.height;
    const auto s = geometry.stepSize;
    const auto showNotes = frame.showNotes;
    const auto showLines = frame.showLines;

    const auto lineInner = withAlphaByte (centerNotesColour, 0x4c), lineOuter = withAlphaByte (outerNotesColour, 0x4c);
    juce::Point<float> previous;

    for (int i = 0; i < numSteps; ++i)
    {
        const auto& step = frame.steps[(size_t) i];
        const auto p = step.position;

        // The boxes the main panel hit-tests are those of the picture on screen.
        storeScreenBox (model.getStep (i), {p.x - s / 2.0f, p.y - s / 2.0f, s, s});

        if (showLines && i > 0)
        {
            setRadialFill (g, lineInner, lineOuter, layers.lineFillImage);
            shape.clear();
            shape.setUsingNonZeroWinding (true);
            shape.addLineSegment ({previous, p}, 1.0f);
            g.fillPath (shape);
        }

        previous = p;

        const auto flash = step.flash;
        const auto alpha = 0.8f + 0.2f * flash;
        setRadialFill (g, withAlpha (centerNotesColour, alpha), withAlpha (outerNotesColour, alpha), layers.stepFillImage);

        const auto textHeight = (3.0f + 3.0f * flash) * 0.01f * h;
        const auto grow = (0.5f + 1.5f * flash) * 0.01f * orbit.getHeight();

        // Only a step that reaches the rim is clipped, and only within its own
        // square, which keeps the clip a few rows high.
        const auto reach = showNotes ? juce::jmax (0.05f * h * juce::MathConstants<float>::sqrt2, textHeight + 1.0f)
                                     : (s + 2.0f * grow + 6.0f) / 2.0f + 1.0f;
        const auto clipped = p.getDistanceFrom (c) + reach >= geometry.radius - 1.0f;

        if (clipped)
        {
            g.saveState();
            g.reduceClipRegion (juce::Rectangle<float> (2.0f * reach, 2.0f * reach).withCentre (p).getSmallestIntegerContainer());
            g.reduceClipRegion (orbitPath);
        }

        if (showNotes)
        {
            ZRTextFit::draw (g, noteName (step.note),
                             ZRFonts::regular (step.active ? textHeight : textHeight / 2.0f),
                             juce::Rectangle<float> (0.1f * h, 0.1f * h).withCentre (p), juce::Justification::centred);

            if (step.selected)
                drawCircle (g, juce::Rectangle<float> (2.0f * textHeight, 2.0f * textHeight).withCentre (p));
        }
        else
        {
            const auto circle = [p] (float diameter)
            {
                diameter = juce::jmax (0.0f, diameter);
                return juce::Rectangle<float> (diameter, diameter).withCentre (p);
            };

            if (step.active)
                fillEllipse (g, circle (s + 2.0f * grow));
            else
                drawCircle (g, circle (s + 2.0f * grow - 2.0f));

            if (step.selected)
                drawCircle (g, circle (s + 2.0f * grow + 6.0f));
        }

        if (clipped)
            g.restoreState();
    }
}

void ZRCircularSequencer::storeScreenBox (ZRStep& step, juce::Rectangle<float> box)
{
    // The main panel hit-tests these boxes: never hand it a box it cannot compare.
    if (!std::isfinite (box.getX()) || !std::isfinite (box.getY()) || !std::isfinite (box.getWidth()) || !std::isfinite (box.getHeight()))
        return;

    if (box == step.bounds)
        return;

    const juce::ScopedLock sl (step.lock);
    step.bounds = box;
}
