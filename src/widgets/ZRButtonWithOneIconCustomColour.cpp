/*
 * Draws a named image as a button, in one colour when on and optionally another when off. The
 * colour is baked into a private copy of the image by updateColour(), and painting only places
 * that copy and picks an opacity. A change of colour or toggle state therefore shows its colour
 * only after updateColour() has run; the button listens to its own clicks for that.
 */
#include "widgets/ZRButtonWithOneIconCustomColour.h"

#include "look/ZRColours.h"
#include "look/ZRImages.h"

ZRButtonWithOneIconCustomColour::ZRButtonWithOneIconCustomColour (const juce::String& name)
    : juce::Button (name),
      offColour (ZRColours::mainColour.withAlpha ((juce::uint8) 0x80)),
      mainColour (ZRColours::mainColour),
      backgroundColour (ZRColours::background),
      imageName (name)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    updateColour();
    addListener (this);
}

ZRButtonWithOneIconCustomColour::~ZRButtonWithOneIconCustomColour()
{
    removeListener (this);
}

//==============================================================================
void ZRButtonWithOneIconCustomColour::setMainColour (juce::Colour colour)
{
    if (colour == mainColour)
        return;

    // offColour is not derived again from the new colour; it keeps its value until setOffColour()
    // is called.
    mainColour = colour;
    updateColour();
}

void ZRButtonWithOneIconCustomColour::setOffColour (juce::Colour colour)
{
    if (colour == offColour)
        return;

    offColour = colour;
    updateColour();
}

void ZRButtonWithOneIconCustomColour::setBackgroundColour (juce::Colour colour)
{
    backgroundColour = colour;
}

void ZRButtonWithOneIconCustomColour::updateColour()
{
    // While the mouse is held on the button the icon shows the colour of the
    // state a release would give it, never the dim one.
    const auto dim = colourFollowsToggle && ! isMouseButtonDown() && ! getToggleState();
    icon = recolouredCopy (imageName, dim ? offColour : mainColour);
    repaint();
}

std::unique_ptr<juce::Drawable> ZRButtonWithOneIconCustomColour::recolouredCopy (const juce::String& name,
                                                                                 juce::Colour colour)
{
    auto* stored = ZRImages::get (name);

    if (stored == nullptr)
        return {};

    // The stored image must stay black: replaceColour() finds only black parts, so an image
    // already recoloured could not be recoloured again.
    auto copy = stored->createCopy();
    copy->replaceColour (juce::Colours::black, colour);
    return copy;
}

//==============================================================================
bool ZRButtonWithOneIconCustomColour::isContextClick (const juce::MouseEvent& e) noexcept
{
    // Ctrl counts on every platform here, while the framework's isPopupMenu() counts it only on
    // macOS.
    return e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}

void ZRButtonWithOneIconCustomColour::mouseDown (const juce::MouseEvent& e)
{
    // The base class never sees this press, so the button does not go down and no click follows.
    if (ignoreContextClicks && isContextClick (e))
        return;

    juce::Button::mouseDown (e);
}

void ZRButtonWithOneIconCustomColour::mouseUp (const juce::MouseEvent& e)
{
    if (ignoreContextClicks && isContextClick (e))
        return;

    juce::Button::mouseUp (e);
}

juce::Rectangle<float> ZRButtonWithOneIconCustomColour::iconArea (float width, float height, float insetPercent,
                                                                  float offsetXPercent, float offsetYPercent) noexcept
{
    // The inset comes from the height on both axes, giving equal margins. At 200 x 100 with inset
    // 10 and x offset 5, the area is x 20, y 10, 180 x 80: offsets move the icon without shrinking
    // it.
    const auto inset = height * insetPercent / 100.0f;

    return { width * offsetXPercent / 100.0f + inset,
             height * offsetYPercent / 100.0f + inset,
             juce::jmax (0.0f, width - 2.0f * inset),
             juce::jmax (0.0f, height - 2.0f * inset) };
}

void ZRButtonWithOneIconCustomColour::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    if (icon == nullptr)
        return;

    const auto area = iconArea ((float) getWidth(), (float) getHeight(),
                                iconInsetPercent, iconOffsetXPercent, iconOffsetYPercent);
    // A zero-sized target would give a singular transform; there is nothing to
    // see anyway.
    if (area.isEmpty())
        return;

    // This multiplies with the colour's own alpha, so a half-transparent offColour drawn at 0.5
    // ends up at about a quarter.
    const auto opacity = getToggleState() || shouldDrawButtonAsDown ? onAlpha : offAlpha;

    icon->drawWithin (g, area, juce::RectanglePlacement::centred, opacity);
}

// A toggle state set without notification does not arrive here and leaves the icon's colour as it
// was.
void ZRButtonWithOneIconCustomColour::buttonClicked (juce::Button* button)
{
    if (button == this && colourFollowsToggle)
        updateColour();
}
