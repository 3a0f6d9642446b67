#pragma once

#include <JuceHeader.h>

#include <memory>

/**
    A button drawn as one embedded icon in the look's main colour.

    Icons are stored in black; the button keeps its own copy of the registry's
    drawable with black replaced by its colour, rebuilt only when the colour or
    (with colourFollowsToggle) the toggle state changes.

    Right-button and ctrl presses are dropped while ignoreContextClicks is on, so
    that the owning panel, which listens to its children's mouse events, can open
    its context menu without the button reacting.

    The image name is fixed at construction: the button text starts equal to it,
    but an owner that later changes the text does not change the icon.
*/
class ZRButtonWithOneIconCustomColour : public juce::Button,
                                        private juce::Button::Listener
{
public:
    /** Names and labels the button with the image name and builds its icon; a
        name the image registry lacks gives a button that draws nothing. */
    explicit ZRButtonWithOneIconCustomColour (const juce::String& imageName);
    ~ZRButtonWithOneIconCustomColour() override;

    //==============================================================================
    /** Stores the icon colour and rebuilds the icon, only when it changes. */
    void setMainColour (juce::Colour colour);

    /** Stores the colour used while off (with colourFollowsToggle) and rebuilds
        the icon, only when it changes. */
    void setOffColour (juce::Colour colour);

    /** Stores the colour for subclasses that draw a background; this class does
        not draw with it. */
    void setBackgroundColour (juce::Colour colour);

    /** Rebuilds the recoloured icon from the registry and repaints. */
    virtual void updateColour();

    /** The registry name of the icon, as given to the constructor. */
    const juce::String& getImageName() const noexcept { return imageName; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** True for presses and releases a button with the switch on drops: the
        right button or ctrl held, on every platform. */
    static bool isContextClick (const juce::MouseEvent& e) noexcept;

    /** Where the icon goes: inset by insetPercent of the height on every side
        and shifted by the offsets (x in percent of the width, y of the height);
        a negative width or height becomes 0. */
    static juce::Rectangle<float> iconArea (float width, float height, float insetPercent,
                                            float offsetXPercent, float offsetYPercent) noexcept;

    //==============================================================================
    /** Drop right-button and ctrl presses and releases. */
    bool ignoreContextClicks = true;

    /** Margin of the icon on every side, in percent of the button's height. */
    float iconInsetPercent = 0.0f;

    /** Horizontal shift of the icon, in percent of the button's width. */
    float iconOffsetXPercent = 0.0f;

    /** Vertical shift of the icon, in percent of the button's height. */
    float iconOffsetYPercent = 0.0f;

    /** Recolour the icon with offColour while the button is off. */
    bool colourFollowsToggle = false;

    /** Icon opacity while on or pressed. */
    float onAlpha = 1.0f;

    /** Icon opacity otherwise. */
    float offAlpha = 0.5f;

    juce::Colour offColour;
    juce::Colour mainColour;
    juce::Colour backgroundColour;

    /** The recoloured icon; empty when the registry has no such image. */
    std::unique_ptr<juce::Drawable> icon;

protected:
    /** A copy of the registry's drawable with black replaced by colour, or null
        when the registry has none under that name. */
    static std::unique_ptr<juce::Drawable> recolouredCopy (const juce::String& name, juce::Colour colour);

private:
    void buttonClicked (juce::Button* button) override;

    const juce::String imageName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRButtonWithOneIconCustomColour)
};
