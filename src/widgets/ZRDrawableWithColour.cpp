/*
 * Recolours a copy of a registry icon, so the stored drawable keeps its black.
 */
#include "widgets/ZRDrawableWithColour.h"

#include "look/ZRImages.h"

void ZRDrawableWithColour::updateColour (juce::Colour newColour)
{
    if (newColour == colour)
        return;

    colour = newColour;
    // Dropped first, so an unknown name leaves null and not the icon in the old colour.
    drawable.reset();

    if (auto* stored = ZRImages::get (imageName))
    {
        drawable = stored->createCopy();
        drawable->replaceColour (juce::Colours::black, colour);
    }
}
