#pragma once

#include <JuceHeader.h>

#include "TestHelpers.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"

#include <cstdlib>

namespace lumenfold::test
{
/** A headless engine for the editor's components: a playhead, the central
    owner and the model and look manager it builds. */
struct EditorEngine
{
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRLumenfoldModel& model = manager.getModel();
};

/** Paints a component, as a frame of its own, into a fresh ARGB image of its size. */
inline juce::Image paintFrame (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** Writes the image as name.png into the folder named by LUMENFOLD_SNAPSHOT_DIR,
    when that is set, so the drawings can be looked at. */
inline void keepSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto* folder = std::getenv ("LUMENFOLD_SNAPSHOT_DIR");

    if (folder == nullptr || *folder == 0)
        return;

    const juce::File file (juce::File (folder).getChildFile (name + ".png"));
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    if (auto stream = file.createOutputStream())
        juce::PNGImageFormat().writeImageToStream (image, *stream);
}

/** A mouse event on component at position, with the given modifiers. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    return syntheticMouseEvent (component, centre, mods, centre);
}

/** A press and release on the component; a release carries the button it releases. */
inline void click (juce::Component& component, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    component.mouseDown (mouseEventOn (component, mods));
    component.mouseUp (mouseEventOn (component, mods));
}
} // namespace lumenfold::test
