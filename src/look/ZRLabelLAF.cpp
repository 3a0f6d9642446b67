/*
 * Sets the label colours once at construction and works out the font from the label's current
 * height: 40 percent of 30 px gives 12.
 */
#include "look/ZRLabelLAF.h"

#include "look/ZRFonts.h"

ZRLabelLAF::ZRLabelLAF()
{
    setColour (juce::Label::textColourId, mainColour);
    setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
}

ZRLabelLAF::~ZRLabelLAF() = default;

juce::Font ZRLabelLAF::getLabelFont (juce::Label& label)
{
    return ZRFonts::semiBold (fontHeightPercent * 0.01f * (float) label.getHeight());
}
