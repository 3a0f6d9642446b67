/*
 * Draws one of two recoloured icons, picked by the toggle state. updateColour fills both the
 * inherited icon and offIcon in iconColour and asks for a repaint; the constructor and
 * setIconColour call it, and paintButton reads the results.
 */
#include "widgets/ZRButtonWithTwoIconCustomColour.h"

#include "look/ZRColours.h"

ZRButtonWithTwoIconCustomColour::ZRButtonWithTwoIconCustomColour (const juce::String& onImageName,
                                                                  const juce::String& offName)
    : ZRButtonWithOneIconCustomColour (onImageName),
      iconColour (ZRColours::mainColour),
      offImageName (offName)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // The base's constructor ran its own updateColour, before this class's
    // members and override existed; build both icons now.
    updateColour();
}

void ZRButtonWithTwoIconCustomColour::setIconColour (juce::Colour colour)
{
    if (colour == iconColour)
        return;

    iconColour = colour;
    updateColour();
}

void ZRButtonWithTwoIconCustomColour::updateColour()
{
    // An empty name leaves its icon as it was; a name the registry lacks replaces it with null.
    if (getImageName().isNotEmpty())
        icon = recolouredCopy (getImageName(), iconColour);

    if (offImageName.isNotEmpty())
        offIcon = recolouredCopy (offImageName, iconColour);

    repaint();
}

void ZRButtonWithTwoIconCustomColour::paintButton (juce::Graphics& g, bool, bool)
{
    if (icon == nullptr || offIcon == nullptr)
        return;

    const auto area = iconArea ((float) getWidth(), (float) getHeight(),
                                iconInsetPercent, iconOffsetXPercent, iconOffsetYPercent);

    // An inset of 50 percent at height 40 takes 20 from top and bottom, so no area is left to draw
    // in.
    if (area.isEmpty())
        return;

    const auto& shown = getToggleState() ? *icon : *offIcon;
    shown.drawWithin (g, area, juce::RectanglePlacement::centred, isEnabled() ? 1.0f : 0.4f);
}
