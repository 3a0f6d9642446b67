#pragma once

#include <JuceHeader.h>

/**
    Paints the application icon: the Lumenfold mark in the factory main colour,
    with its glow, on a rounded square of the factory background. The committed
    Icon256.png and Icon1024.png are this renderer's output; the tests redraw
    them and compare (and rewrite them on request).
*/
class ZRAppIconRenderer
{
public:
    /** A square ARGB image of side size, transparent outside the rounded square. */
    static juce::Image render (int size);

    /** The same image as PNG bytes. */
    static juce::MemoryBlock renderPng (int size);
};
