#include "ZRFonts.h"

#include <BinaryData.h>

namespace
{
/** A font of the embedded face stored under resourceName. The typeface is made
    from the embedded bytes (the framework copies them), so it does not depend on
    what is installed on the machine. */
juce::Font embeddedFont (const char* resourceName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName, size);
    jassert (data != nullptr && size > 0);

    if (data == nullptr || size <= 0)
        return juce::Font (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain);

    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
}
} // namespace

ZRFonts& ZRFonts::fonts()
{
    static ZRFonts instance;
    return instance;
}

// Made in this order, heaviest first, each from its own face.
ZRFonts::ZRFonts()
    : boldFont (embeddedFont ("MontserratBold_ttf")),
      semiBoldFont (embeddedFont ("MontserratSemiBold_ttf")),
      mediumFont (embeddedFont ("MontserratMedium_ttf")),
      regularFont (embeddedFont ("MontserratRegular_ttf"))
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
