#pragma once

#include <JuceHeader.h>

#include "look/ZRDropShadow.h"

#include <functional>
#include <memory>

#include "editor/ZRTransparentButton.h"
#include "look/ZRLookManager.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

class ZRManager;

//==============================================================================
/**
    The about card: an overlay as large as the editor with a veil in the main
    colour and a card showing the product icon, name and version, four links
    (support, videos, contact, web), the designer credit, the brand logo and
    the site's address.

    The panel is itself a button, so a click anywhere no child takes (the
    veil, the card, the texts) closes it, as the close icon does. The links
    and the credit open web pages and leave it open.

    Web pages open through a replaceable launcher, so tests open no browser.
*/
class ZRInfoPanel : public juce::Button,
                    public ZRLookManager::Listener
{
public:
    //==============================================================================
    /** A link: an icon over a label in an outlined box, which opens its
        address when clicked. Right and ctrl clicks are left alone. */
    class ZRHyperlinkButton : public ZRButtonWithOneIconCustomColour
    {
    public:
        ZRHyperlinkButton (const juce::String& label, const juce::URL& address, const juce::String& imageName);

        void clicked() override;
        void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

        /** Where the icon goes in a button of the given size. */
        juce::Rectangle<float> iconBox (float width, float height) const noexcept;

        /** Inset of the icon box on every side, in percent of the height. */
        float iconReductionPercent = 0.0f;
        juce::String text;
        juce::URL url;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRHyperlinkButton)
    };

    //==============================================================================
    /** Opens an address in the default browser; its result is not looked at. */
    using Launcher = std::function<void (const juce::URL&)>;

    /** Opens address through the current launcher. */
    static void openAddress (const juce::URL& address);

    /** Replaces the launcher for as long as it lives (tests). Not for nesting
        across threads. */
    class ScopedLauncher
    {
    public:
        explicit ScopedLauncher (Launcher replacement);
        ~ScopedLauncher();

    private:
        Launcher previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedLauncher)
    };

    //==============================================================================
    explicit ZRInfoPanel (ZRManager& manager);
    ~ZRInfoPanel() override;

    void resized() override;
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    void colourWasUpdated() override;

    //==============================================================================
    /** The card: 0.8 of the width and 0.6 of the height, centred. */
    static juce::Rectangle<float> cardArea (float width, float height) noexcept;

    /** The frame the link row and the credit area are placed in. */
    static juce::Rectangle<float> contentFrame (float width, float height) noexcept;

    static constexpr const char* productName = "LUMENFOLD";
    static constexpr const char* credit = "DESIGNED AND DEVELOPED\nBY BRANNOCK";

    ZRManager& manager;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> closeButton;
    ZRDropShadow dropShadow{juce::Colours::black.withAlpha (0.4f), 8, {}};
    std::unique_ptr<ZRTransparentButton> creditsLinkButton;
    std::unique_ptr<juce::Drawable> brandLogo;
    std::unique_ptr<juce::Drawable> productIcon;
    std::unique_ptr<ZRHyperlinkButton> supportButton;
    std::unique_ptr<ZRHyperlinkButton> videosButton;
    std::unique_ptr<ZRHyperlinkButton> webButton;
    std::unique_ptr<ZRHyperlinkButton> contactButton;

private:
    /** The look's background and main colour, made opaque. */
    std::pair<juce::Colour, juce::Colour> lookColours() const;

    static Launcher& launcher();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRInfoPanel)
};
