/*
 * Draws an information card over a tinted veil and carries the buttons that open web pages. The
 * panel is itself a button, so a click that no child takes closes it, through the manager's flag
 * like the close button. Children are placed in resized while texts and logos are drawn in
 * paintButton, each with its own fractions of the panel's size, so the two have to be changed
 * together. A look change rebuilds the coloured images and recolours the children; every address
 * is opened through one launcher shared by all panels.
 */
#include "editor/ZRInfoPanel.h"

#include "core/VersionChecker.h"
#include "core/ZRManager.h"
#include "shared/ZRVersion.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "look/ZRImages.h"

namespace
{
constexpr juce::uint8 veilAlpha = 26;         // 0.1 of full opacity
constexpr juce::uint8 shadowAlpha = 102;      // 0.4
constexpr juce::uint8 cardOutlineAlpha = 128; // 0.5
constexpr juce::uint8 dimLabelAlpha = 178;    // 0.7

/** A copy of a registered image with black replaced by colour; null when the
    registry has no such image. */
std::unique_ptr<juce::Drawable> recoloured (const char* imageName, juce::Colour colour)
{
    // The registry's drawable stays untouched: replaceColour works in place, and once its black
    // was gone a later look change would find nothing to replace.
    auto* stored = ZRImages::get (imageName);

    if (stored == nullptr)
        return {};

    auto copy = stored->createCopy();
    copy->replaceColour (juce::Colours::black, colour);
    return copy;
}

/** Removes a strip of the given height (at most what is left) from the top. */
juce::Rectangle<float> take (juce::Rectangle<float>& area, float height)
{
    return area.removeFromTop (juce::jmin (juce::jmax (0.0f, height), area.getHeight()));
}

juce::Rectangle<int> nearest (juce::Rectangle<float> r)
{
    // Position and size are rounded separately, so the right edge can be a pixel off its own
    // rounding: x 0.4 with width 10.4 ends at 10, not 11.
    return {juce::roundToInt (r.getX()), juce::roundToInt (r.getY()),
            juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight())};
}
} // namespace

//==============================================================================
ZRInfoPanel::ZRHyperlinkButton::ZRHyperlinkButton (const juce::String& label, const juce::URL& address,
                                                   const juce::String& imageName)
    : ZRButtonWithOneIconCustomColour (imageName)
    , text (label)
    , url (address)
{
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void ZRInfoPanel::ZRHyperlinkButton::clicked()
{
    // A link without an address ignores the click.
    if (url.toString (true).isNotEmpty())
        ZRInfoPanel::openAddress (url);
}

// The inset is a percentage of the button's height, not of the box. With 0.747664 a button 130
// high loses about 1 pixel on each side. Limiting it to half the box stops a large value from
// turning the box inside out.
juce::Rectangle<float> ZRInfoPanel::ZRHyperlinkButton::iconBox (float w, float h) const noexcept
{
    const auto boxWidth = 0.990654f * w;
    const juce::Rectangle<float> box ((w - boxWidth) * 0.5f, 0.214864f * h, boxWidth, 0.391215f * h);
    const auto inset = iconReductionPercent * 0.01f * h;

    return box.reduced (juce::jmin (inset, box.getWidth() * 0.5f), juce::jmin (inset, box.getHeight() * 0.5f));
}

void ZRInfoPanel::ZRHyperlinkButton::paintButton (juce::Graphics& g, bool isMouseOver, bool)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const juce::Rectangle<float> bounds (w, h);
    const auto corner = 0.007f * w;

    // Filled before the clip is narrowed, so the corners outside the rounded outline are painted
    // too, as an opaque component needs.
    g.fillAll (backgroundColour);

    juce::Path outline;
    outline.addRoundedRectangle (bounds, corner);
    g.reduceClipRegion (outline);

    // Without the mouse over it the border moves 45 % of the way towards the background, and the
    // icon and text below are dimmed to 0.7.
    g.setColour (isMouseOver ? mainColour : mainColour.interpolatedWith (backgroundColour, 0.45f));
    g.drawRoundedRectangle (bounds, corner, 0.5f);

    const auto opacity = isMouseOver ? 1.0f : 0.7f;
    const auto box = iconBox (w, h);

    if (icon != nullptr && !box.isEmpty())
        icon->drawWithin (g, box, juce::RectanglePlacement::centred, opacity);

    g.setColour (mainColour.withAlpha (isMouseOver ? (juce::uint8) 255 : dimLabelAlpha));
    ZRTextFit::draw (g, text, ZRFonts::bold (0.103f * h), nearest ({0.0f, 0.6f * h, w, 0.4f * h}), juce::Justification::centred);
}

//==============================================================================
ZRInfoPanel::Launcher& ZRInfoPanel::launcher()
{
    // Created on first use and shared by the whole process, so a replacement affects every panel
    // at once.
    static Launcher current = [] (const juce::URL& address)
    { address.launchInDefaultBrowser(); };
    return current;
}

void ZRInfoPanel::openAddress (const juce::URL& address)
{
    // An empty launcher turns opening into a no-op.
    if (auto& open = launcher())
        open (address);
}

// Keeps the launcher it displaces and puts it back on destruction. Nested replacements therefore
// have to end in reverse order, or an outdated launcher would be restored.
ZRInfoPanel::ScopedLauncher::ScopedLauncher (Launcher replacement)
    : previous (std::exchange (launcher(), std::move (replacement)))
{
}

ZRInfoPanel::ScopedLauncher::~ScopedLauncher()
{
    launcher() = std::move (previous);
}

//==============================================================================
ZRInfoPanel::ZRInfoPanel (ZRManager& owner)
    : juce::Button ({})
    , manager (owner)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    closeButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("close");
    closeButton->iconInsetPercent = 25.0f;
    closeButton->setClickingTogglesState (false);
    addAndMakeVisible (*closeButton);

    // The child is added before ownership moves to the caller; moving the unique_ptr leaves the
    // button at the same address, so the parent's pointer to it stays valid.
    const auto link = [this] (const char* label, const char* address, const char* image)
    {
        auto button = std::make_unique<ZRHyperlinkButton> (label, juce::URL (address), image);
        addAndMakeVisible (*button);
        return button;
    };

    supportButton = link ("SUPPORT", VersionChecker::supportPageAddress, "faq");
    videosButton = link ("VIDEOS", VersionChecker::videosPageAddress, "video");
    contactButton = link ("CONTACT", VersionChecker::contactPageAddress, "contact");
    contactButton->iconReductionPercent = 0.747664f;
    webButton = link ("WEB", VersionChecker::homePageAddress, "web");

    creditsLinkButton = std::make_unique<ZRTransparentButton>();
    addAndMakeVisible (*creditsLinkButton);

    creditsLinkButton->onClick = []
    { openAddress (juce::URL (VersionChecker::homePageAddress)); };
    // Capturing this is sound because the panel owns the button. The panel is not hidden here;
    // only the manager's flag is cleared.
    closeButton->onClick = [this]
    { manager.setShowInfoPanel (false); };
    onClick = [this]
    { manager.setShowInfoPanel (false); };

    manager.getLookManager().listeners.add (this);
    // Needs the close button and all four links, which it dereferences without a check, so it
    // comes after their creation.
    colourWasUpdated();
}

ZRInfoPanel::~ZRInfoPanel()
{
    // Has to come before the resets, because colourWasUpdated uses the buttons they destroy.
    manager.getLookManager().listeners.remove (this);

    contactButton.reset();
    webButton.reset();
    videosButton.reset();
    supportButton.reset();
    productIcon.reset();
    brandLogo.reset();
    creditsLinkButton.reset();
    closeButton.reset();
}

//==============================================================================
juce::Rectangle<float> ZRInfoPanel::cardArea (float width, float height) noexcept
{
    // At 900 × 810 the card is 720 × 486 and starts at (90, 162).
    return juce::Rectangle<float> (0.8f * width, 0.6f * height).withCentre ({width * 0.5f, height * 0.5f});
}

juce::Rectangle<float> ZRInfoPanel::contentFrame (float width, float height) noexcept
{
    // As wide as the card but lower: at 900 × 810 it is about 358 high and starts near y = 226. It
    // only serves to place the children and is not drawn.
    return juce::Rectangle<float> (0.8f * width, 0.442056f * height).withCentre ({width * 0.5f, height * 0.5f});
}

std::pair<juce::Colour, juce::Colour> ZRInfoPanel::lookColours() const
{
    const auto& look = manager.getLookManager();
    return {look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 255),
            look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 255)};
}

void ZRInfoPanel::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto frame = contentFrame (w, h);

    // At a width of 902 the row is 577 pixels: three buttons get 144 and the last gets 145.
    auto row = nearest (juce::Rectangle<float> (0.8f * frame.getWidth(), 0.36f * frame.getHeight())
                            .withCentre (frame.getCentre()));
    const auto quarter = row.getWidth() / 4;

    // WEB takes the leftover pixels of a row not divisible by four.
    supportButton->setBounds (row.removeFromLeft (quarter));
    videosButton->setBounds (row.removeFromLeft (quarter));
    contactButton->setBounds (row.removeFromLeft (quarter));
    webButton->setBounds (row);

    // Placed by fractions of the whole panel, not of the card, so it has to follow by hand if the
    // card's proportions change. At 900 × 810 it lies at (769, 168) with a side of 32, just inside
    // the card's upper right corner.
    const auto side = juce::roundToInt (juce::jmax (0.0f, 0.045f * frame.getWidth()));
    closeButton->setBounds (juce::roundToInt (w * 0.85486f), juce::roundToInt (h * 0.207197f), side, side);

    // This strip lies over the credit line drawn by paintButton. At 900 × 810 it runs from about
    // 530 to 584, and with the product icon present the text's bottom edge is near 557.
    const auto creditTop = frame.getY() + 0.85f * frame.getHeight();
    creditsLinkButton->setBounds (juce::roundToInt (frame.getX()), juce::roundToInt (creditTop),
                                  juce::roundToInt (frame.getWidth()),
                                  juce::roundToInt (juce::jmax (0.0f, frame.getBottom() - creditTop)));
}

void ZRInfoPanel::paintButton (juce::Graphics& g, bool, bool)
{
    const auto [background, main] = lookColours();
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto card = cardArea (w, h);

    g.fillAll (main.withAlpha (veilAlpha));

    {
        const auto grow = 0.0065f * w;
        juce::Path shadowPath;
        shadowPath.addRoundedRectangle (card.expanded (grow), 0.019f * h);

        // The card hides the shadow's middle anyway; leaving it out of the
        // clip spares the blur most of its work.
        const auto shrink = juce::roundToInt (0.03f * w);
        // At a width of 900 the excluded area is 27 pixels inside the card on each side, while the
        // shadow's path reaches 5.85 pixels beyond it.
        const auto inner = card.toNearestIntEdges();
        const juce::Rectangle<int> hidden (inner.getX() + shrink, inner.getY() + shrink,
                                           juce::jmax (0, inner.getWidth() - 2 * shrink),
                                           juce::jmax (0, inner.getHeight() - 2 * shrink));

        // Restores the clip at the end of this block; otherwise the excluded middle would stay
        // blank when the card is filled.
        const juce::Graphics::ScopedSaveState saved (g);
        g.excludeClipRegion (hidden);
        dropShadow.colour = background.withAlpha (shadowAlpha);
        dropShadow.drawForPath (g, shadowPath);
    }

    const auto corner = 0.01f * h;
    juce::Path cardPath;
    cardPath.addRoundedRectangle (card, corner);
    // This clip is not undone, so all that follows is cut to the card's rounded shape.
    g.reduceClipRegion (cardPath);
    g.fillAll (background);
    g.setColour (main.withAlpha (cardOutlineAlpha));
    g.drawRoundedRectangle (card, corner, 1.0f);

    // The remaining area serves as a cursor: each take moves its top down, so the order of these
    // calls is the order on the card.
    auto area = card;
    take (area, 0.03f * w);

    // Without the icon no strip is taken, and the texts below move up by 0.05 of the width.
    if (productIcon != nullptr)
    {
        const auto strip = take (area, 0.05f * w).reduced (0.004f * h);

        if (!strip.isEmpty())
            productIcon->drawWithin (g, strip, juce::RectanglePlacement::centred, 1.0f);
    }

    g.setColour (main);
    ZRTextFit::draw (g, productName, ZRFonts::semiBold (0.023f * h), nearest (take (area, 0.05f * h)), juce::Justification::centred);

    // The version's strip is thinner than its text: the text is centred on it
    // and reaches above and below.
    const auto versionFont = ZRFonts::medium (0.017f * h);
    const auto versionStrip = take (area, 0.005f * h);
    ZRTextFit::draw (g, juce::String ("VERSION ") + ZRVersion::current, versionFont,
                     nearest (versionStrip.withSizeKeepingCentre (versionStrip.getWidth(), juce::jmax (versionStrip.getHeight(), versionFont.getHeight()))),
                     juce::Justification::centred);

    ZRTextFit::draw (g, credit, ZRFonts::bold (0.02f * h), nearest (area.withHeight (juce::jmin (0.344112f * h, area.getHeight()))),
                     juce::Justification::centredBottom);

    // The lowest 13 % of the card, measured from the card itself and so independent of the strips
    // taken above.
    auto bottom = card.withTop (card.getY() + 0.87f * card.getHeight());

    if (brandLogo != nullptr)
    {
        const auto logoStrip = take (bottom, 0.345f * bottom.getHeight());
        // The take above has already shortened bottom, so 0.125 applies to the remaining height:
        // of 63.2 pixels the strip takes 21.8, and the logo moves down by 5.2.
        const juce::Rectangle<float> logoArea (card.getX(), logoStrip.getY() + 0.125f * bottom.getHeight(),
                                               card.getWidth(), logoStrip.getHeight());

        if (!logoArea.isEmpty())
            brandLogo->drawWithin (g, logoArea, juce::RectanglePlacement::centred, 1.0f);
    }

    g.setColour (main);
    // Without a logo nothing was taken from bottom, and the address is centred in the whole
    // footer.
    ZRTextFit::draw (g, VersionChecker::printedSiteAddress, ZRFonts::semiBold (0.017f * h), nearest (bottom), juce::Justification::centred);
}

void ZRInfoPanel::colourWasUpdated()
{
    const auto [background, main] = lookColours();

    for (auto* link : {supportButton.get(), videosButton.get(), contactButton.get(), webButton.get()})
    {
        link->setBackgroundColour (background);
        link->setMainColour (main);
        link->repaint();
    }

    // Both images are made afresh from the registry's black originals, not from the previously
    // coloured copies, so any number of look changes works. A missing image leaves a null pointer,
    // which paintButton skips.
    brandLogo = recoloured ("Vellis_Full_Black", main);
    productIcon = recoloured ("LF_Icon_Black", main);
    closeButton->setMainColour (main);
    repaint();
}
