/*
 * Draws a square icon in layers, back to front: a gradient plate, a soft glow, then the recoloured
 * mark. Distances scale with the requested size, so one routine serves each resolution, and the
 * PNG form is an encoding of the same drawing.
 */
#include "ZRAppIconRenderer.h"

#include "look/ZRColours.h"
#include "look/ZRDropShadow.h"
#include "look/ZRImages.h"

juce::Image ZRAppIconRenderer::render (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);

    const auto side = (float) size;
    const auto plate = juce::Rectangle<float> (side, side).reduced (side * 0.04f);

    // The plate: the factory background, lifted slightly towards its centre.
    juce::Path platePath;
    platePath.addRoundedRectangle (plate, side * 0.2f);
    g.setGradientFill (juce::ColourGradient (ZRColours::background.brighter (0.35f), plate.getCentre(),
                                             ZRColours::background, plate.getTopLeft(), true));
    g.fillPath (platePath);

    const auto* mark = ZRImages::get ("LF_Icon_Black");

    // Without the mark, the result is the bare plate, not a null image.
    if (mark == nullptr)
        return image;

    // Recolouring alters the drawable itself, so it is done on a copy, not on the one the lookup
    // returned.
    auto coloured = mark->createCopy();
    coloured->replaceColour (juce::Colours::black, ZRColours::mainColour);

    const auto markArea = plate.reduced (plate.getWidth() * 0.17f);

    // The glow follows the mark's own outline: a ring and its bars.
    juce::Path glowPath;
    glowPath.addEllipse (markArea.reduced (markArea.getWidth() * 0.2f));
    // Integer division: size 256 gives radius 10, and sizes below 48 are held at 2.
    ZRDropShadow glow { ZRColours::mainColour.withAlpha ((juce::uint8) 0x66), juce::jmax (2, size / 24), {} };
    glow.drawForPath (g, glowPath);

    coloured->drawWithin (g, markArea, juce::RectanglePlacement::centred, 1.0f);
    return image;
}

juce::MemoryBlock ZRAppIconRenderer::renderPng (int size)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    juce::PNGImageFormat png;
    png.writeImageToStream (render (size), out);
    // Trims the block to the bytes written, which must happen before it is returned.
    out.flush();
    return block;
}
