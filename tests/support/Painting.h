#pragma once

#include <JuceHeader.h>

#include <cstdlib>

// Painting components and drawings into images and probing the pixels.
// LUMENFOLD_SNAPSHOT_DIR=folder keeps the images as PNG files to look at.

namespace lumenfold::test
{
/** A blank image of the given size in which a test draws. */
inline juce::Image blankImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true);
}

/** Paints a component, as a frame of its own, into a fresh ARGB image of its size. */
inline juce::Image paintFrame (juce::Component& component)
{
    auto image = blankImage (component.getWidth(), component.getHeight());
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** The component as drawn on its own over a transparent background. */
inline juce::Image snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** Writes the image as name.png into the folder named by LUMENFOLD_SNAPSHOT_DIR,
    when that is set, so the drawings can be looked at. An enlargement above 1
    scales it up without smoothing over a neutral grey that shows transparent
    parts, for drawings too small to judge at their own size. */
inline void keepSnapshot (const juce::Image& image, const juce::String& name, int enlargement = 1)
{
    const auto* folder = std::getenv ("LUMENFOLD_SNAPSHOT_DIR");

    if (folder == nullptr || *folder == 0)
        return;

    auto written = image;

    if (enlargement > 1)
    {
        written = juce::Image (juce::Image::RGB, image.getWidth() * enlargement, image.getHeight() * enlargement, false);
        juce::Graphics g (written);
        g.fillAll (juce::Colour (0xff505050));
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (image, juce::AffineTransform::scale ((float) enlargement));
    }

    const juce::File file (juce::File (folder).getChildFile (name + ".png"));
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    if (auto stream = file.createOutputStream())
        juce::PNGImageFormat().writeImageToStream (written, *stream);
}

/** Whether any pixel of the image has any opacity. */
inline bool hasAnyVisiblePixel (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;

    return false;
}

/** Whether the two colours differ by at most tolerance in every channel. */
inline bool coloursMatch (juce::Colour a, juce::Colour b, int tolerance = 1)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}
} // namespace lumenfold::test
