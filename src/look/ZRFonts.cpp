#include "ZRFonts.h"

ZRFonts& ZRFonts::fonts()
{
    static ZRFonts instance;
    return instance;
}

ZRFonts::ZRFonts()
    : boldFont (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::bold),
      semiBoldFont (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::bold),
      mediumFont (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain),
      regularFont (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain)
{
}

juce::Font ZRFonts::sized (const juce::Font& stored, float height, float extraKerning)
{
    auto font = stored;
    font.setHeight (height);
    return font.withExtraKerningFactor (extraKerning);
}

juce::Font ZRFonts::bold (float height, float extraKerning) { return sized (fonts().boldFont, height, extraKerning); }
juce::Font ZRFonts::semiBold (float height, float extraKerning) { return sized (fonts().semiBoldFont, height, extraKerning); }
juce::Font ZRFonts::medium (float height, float extraKerning) { return sized (fonts().mediumFont, height, extraKerning); }
juce::Font ZRFonts::regular (float height, float extraKerning) { return sized (fonts().regularFont, height, extraKerning); }
