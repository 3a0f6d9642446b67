#pragma once

#include <JuceHeader.h>

/**
    The embedded typeface in the four weights the interface uses. One instance for
    the whole process, made on first use from any thread; afterwards only read.
    Every accessor hands out an independent copy.
*/
class ZRFonts
{
public:
    static ZRFonts& fonts();

    static juce::Font bold (float height, float extraKerning = 0.1f);
    static juce::Font semiBold (float height, float extraKerning = 0.1f);
    static juce::Font medium (float height, float extraKerning = 0.1f);
    static juce::Font regular (float height, float extraKerning = 0.1f);

private:
    ZRFonts();

    static juce::Font sized (const juce::Font& stored, float height, float extraKerning);

    juce::Font boldFont, semiBoldFont, mediumFont, regularFont;
};
