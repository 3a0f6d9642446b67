#pragma once

#include <JuceHeader.h>

#include "EditorFrameRig.h"
#include "editor/ZRCircularSequencer.h"
#include "editor/ZRControlCenterPanel.h"
#include "editor/ZRLumenfoldPanel.h"
#include "editor/ZRMainPanel.h"
#include "support/FindDescendant.h"
#include "look/ZRLookManager.h"

#include <cmath>

namespace lumenfold::test
{
/** The standalone app's editor at a given size on a large display, with the
    orbit view found and a way to paint the orbit's bounds as the window does
    for a repaint of them. */
struct OrbitRepaintRig
{
    explicit OrbitRepaintRig (int width = 900, int height = 810)
    {
        editor = &frame.openEditor();
        editor->setSize (width, height);
        view = findDescendant<ZRCircularSequencer> (*editor);
    }

    /** The orbit view's bounds in the editor. */
    juce::Rectangle<int> orbitBounds() const { return editor->getLocalArea (view, view->getLocalBounds()); }

    /** What the window's peer does for a repaint of an area: an ARGB buffer of
        the area, cleared, with a software context offset to it and clipped to
        it, through which the editor paints itself with all its children. */
    juce::Image paintArea (juce::Rectangle<int> area) const
    {
        juce::Image buffer (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::RectangleList<int> clip (buffer.getBounds());
        juce::LowLevelGraphicsSoftwareRenderer context (buffer, -area.getPosition(), clip);
        juce::Graphics g (context);
        editor->paintEntireComponent (g, true);
        return buffer;
    }

    juce::Image paintOrbit() const { return paintArea (orbitBounds()); }

    ScopedDisplay display{juce::Rectangle<int> (0, 0, 2560, 1600)};
    EditorFrameRig frame{ZRManager::RunMode::standalone};
    ZRManager& manager = frame.manager;
    ZRLumenfoldModel& model = manager.getModel();
    ZREditor* editor = nullptr;
    ZRCircularSequencer* view = nullptr;
};

/** Every step sounding, with orbits, lines and a grid shown, at fixed places;
    every bar but one on, one step muted and two selected. */
inline void setBusyOrbit (ZRLumenfoldModel& model)
{
    model.setNumOfSteps (ZRLumenfoldModel::numSteps, false);
    model.setShowOrbits (true);
    model.setShowLines (true);
    model.setShowNotes (false);
    model.setQuantizeActive (true, false);
    model.setGridSize (12, false);
    model.updateSteps();

    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
        model.setTriggerBarActive ((unsigned char) bar, bar != 5, false);

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        auto& step = model.getStep (i);
        step.loopPeriod = 100000;
        step.position = (juce::int64) (100000.0 * std::fmod (0.013 * i * i + 0.07 * i, 1.0));
        step.active = i != 3;
        step.selected = i == 5 || i == 9;
    }
}

/** The look of a user who gave the notes colours of their own: every step and
    line is filled with a gradient, and the panel's gradient runs between other
    colours. */
inline void setGradientLook (ZRLookManager& look)
{
    look.setColouForDestination (backgroundDestination, juce::Colour (0xff101828));
    look.setColouForDestination (mainDestination, juce::Colour (0xffe0c050));
    look.setColouForDestination (centerNotesDestination, juce::Colour (0xffff3da8));
    look.setColouForDestination (outerNotesDestination, juce::Colour (0xff3dffa8));
}
} // namespace lumenfold::test
