#pragma once

#include <JuceHeader.h>

#include <memory>

#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"
#include "look/ZRTextButtonLAF.h"
#include "widgets/ZRRadialGradientTextButton.h"

class ZRManager;
class ZRButtonWithOneIconCustomColour;

//==============================================================================
/**
    The sort header above the presets list: a favourite button and the NAME,
    AUTHOR, ROOT and SCALE buttons, one radio group whose button in force is
    the library's sort key. Clicking the key in force reverses the direction,
    which the toggled text button shows with an arrow.

    Its columns stand above the rows' columns when both have the same width.
*/
class ZRPresetAttributesRow : public juce::Component,
                              private juce::Button::Listener,
                              private ZRLibraryManager::Listener,
                              private ZRLookManager::Listener
{
public:
    /** The header buttons' radio group. */
    static constexpr int radioGroup = 22;

    explicit ZRPresetAttributesRow (ZRManager& manager);
    ~ZRPresetAttributesRow() override;

    void resized() override;

    /** Sets "invertList" on every button to the library's direction and turns
        on the button of the key, without notification. */
    void sortPresetsByTypeChanged (ZRSortPresetsByTypes key) override;

    void colourWasUpdated() override;

    /** The header button that chooses key. */
    juce::Button& getButtonFor (ZRSortPresetsByTypes key) const noexcept;

    //==============================================================================
    /** A header text button: the radial button, with the sort arrow of its look
        over it while it is on. The radial button paints itself, so without this
        the header would show the key but not the direction. */
    class SortButton : public ZRRadialGradientTextButton
    {
    public:
        SortButton() = default;
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

    ZRManager& manager;
    ZRLibraryManager& library;
    ZRTextButtonLAF textButtonLook;
    std::unique_ptr<SortButton> nameButton, authorButton, scaleButton, rootButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> favouriteButton;

private:
    void buttonClicked (juce::Button*) override;
    void addTextButton (std::unique_ptr<SortButton>& button, const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPresetAttributesRow)
};
