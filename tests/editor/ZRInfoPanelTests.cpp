/*
 * Checks the info panel's layout, painted colours, hover look and click handling. Each test builds
 * an InfoRig, which gives the look two known colours, sizes the panel to 900 x 810 and swaps the
 * link launcher for one that writes addresses to a list. Layout tests read child bounds directly,
 * while colour tests paint into an image and compare pixels within a tolerance. The
 * ZRInfoPanelDisplay tests put the panel on a desktop and send it mouse events, so they skip
 * themselves where there is no display.
 */
#include <gtest/gtest.h>

#include "PanelDesktopRig.h"
#include "TestHelpers.h"
#include "core/VersionChecker.h"
#include "editor/ZRInfoPanel.h"
#include "look/ZRLookManager.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"
#include "widgets/WidgetTestHelpers.h"

#include <vector>

using namespace lumenfold::test;

namespace
{
// The two colours lie 208 apart in red (0x10 against 0xe0), so a tolerance of 8 cannot take one
// for the other, and a test may read red alone as a measure of brightness.
const juce::Colour background{0xff102030};
const juce::Colour panelMain{0xffe0a040};

void registerInfoIcons()
{
    for (auto* name : {"close", "faq", "video", "contact", "web"})
        registerTestIcon (name, 10.0f, 10.0f);

    registerTestIcon ("Vellis_Full_Black", 40.0f, 10.0f);
    registerTestIcon ("LF_Icon_Black", 10.0f, 10.0f);
}

/** An info panel in the test look, at the editor's default size, whose links
    open nothing but are written down. */
struct InfoRig
{
    // The body runs once the engine and the panel exist, so the colours arrive as changes to the
    // look. The panel has to follow them rather than only read the look while it is built.
    InfoRig()
    {
        registerInfoIcons();
        auto& look = engine.manager.getLookManager();
        look.setColouForDestination (backgroundDestination, background);
        look.setColouForDestination (mainDestination, panelMain);
        panel.setBounds (0, 0, 900, 810);
    }

    // Declared first, so it is in place before the panel is built and stays until after the panel
    // is gone. It writes to opened, the last member to be built, so links may be launched only
    // once the rig is complete.
    const ZRInfoPanel::ScopedLauncher launcher{[this] (const juce::URL& url)
                                               { opened.push_back (url.toString (true)); }};
    // Must stay above the panel, which is built from its manager and has to be destroyed before
    // it.
    EditorEngine engine;
    ZRInfoPanel panel{engine.manager};
    std::vector<juce::String> opened;
};

// The largest difference in one channel, alpha included, so 0 means equal. For background and
// panelMain the differences are 208, 128, 16 and 0, which gives 208.
int distance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()), std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()), std::abs ((int) a.getAlpha() - (int) b.getAlpha()));
}

/** Whether some pixel in the rows from top to bottom (exclusive) has the colour. */
bool rowsHold (const juce::Image& image, int top, int bottom, juce::Colour colour, int tolerance = 8)
{
    // One matching pixel is enough, so a true result says that something was drawn in these rows,
    // not that it is complete. The scan spans the full width, veil included, but the veil's alpha
    // of 26 keeps it far from an opaque colour.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (distance (image.getPixelAt (x, y), colour) <= tolerance)
                return true;

    return false;
}
} // namespace

//==============================================================================
TEST (ZRInfoPanel, LaysTheLinksCloseButtonAndCreditAreaOutAtTheDefaultSize)
{
    InfoRig rig;
    auto& p = rig.panel;

    // The row is 0.64 of the width, 576 px, split into four columns of 144. It starts at 162 and
    // ends at 738, leaving 162 on each side, and each button begins where the one before it ends.
    EXPECT_EQ (p.supportButton->getBounds(), juce::Rectangle<int> (162, 341, 144, 129));
    EXPECT_EQ (p.videosButton->getBounds(), juce::Rectangle<int> (306, 341, 144, 129));
    EXPECT_EQ (p.contactButton->getBounds(), juce::Rectangle<int> (450, 341, 144, 129));
    EXPECT_EQ (p.webButton->getBounds(), juce::Rectangle<int> (594, 341, 144, 129));
    EXPECT_EQ (p.closeButton->getBounds(), juce::Rectangle<int> (769, 168, 32, 32));
    EXPECT_EQ (p.creditsLinkButton->getBounds(), juce::Rectangle<int> (90, 530, 720, 54));

    EXPECT_EQ (p.supportButton->text, "SUPPORT");
    EXPECT_EQ (p.videosButton->text, "VIDEOS");
    EXPECT_EQ (p.contactButton->text, "CONTACT");
    EXPECT_EQ (p.webButton->text, "WEB");
    // Only a percentage of the height, as the icon box test below works out: under one pixel at
    // this size.
    EXPECT_FLOAT_EQ (p.contactButton->iconReductionPercent, 0.747664f);
    EXPECT_FLOAT_EQ (p.supportButton->iconReductionPercent, 0.0f);
    EXPECT_FLOAT_EQ (p.closeButton->iconInsetPercent, 25.0f);
    EXPECT_FALSE (p.closeButton->getClickingTogglesState());

    EXPECT_EQ (p.supportButton->url.toString (true), VersionChecker::supportPageAddress);
    EXPECT_EQ (p.webButton->url.toString (true), "https://lumenfold.app") << "the product's home page";
}

// Guards the rounding of the link row: the first three buttons get the truncated quarter, and the
// last one takes the remainder so that no gap opens at the right.
TEST (ZRInfoPanel, WebTakesThePixelsLeftOverByARowNotDivisibleByFour)
{
    InfoRig rig;
    rig.panel.setBounds (0, 0, 905, 810);

    // Row width round (0.64 * 905) = 579: three quarters of 144, WEB 147.
    EXPECT_EQ (rig.panel.supportButton->getWidth(), 144);
    EXPECT_EQ (rig.panel.contactButton->getWidth(), 144);
    EXPECT_EQ (rig.panel.webButton->getWidth(), 147);
    // 579 / 4 is 144.75, cut to 144. Three such buttons take 432 and leave 147, so the row still
    // ends exactly at its full width.
    EXPECT_EQ (rig.panel.webButton->getRight(), rig.panel.supportButton->getX() + 579);
}

TEST (ZRInfoPanel, PaintsTheVeilTheCardAndItsTexts)
{
    InfoRig rig;
    const auto image = paintFrame (rig.panel);
    keepSnapshot (image, "info_panel_900x810");

    // Stored premultiplied, the faint veil comes back a few steps off.
    EXPECT_LE (distance (image.getPixelAt (20, 20), panelMain.withAlpha ((juce::uint8) 26)), 8) << "the veil";
    // The card is opaque, so its colour must match exactly. The point lies left of the link row
    // and below the title, where nothing else is painted.
    EXPECT_EQ (image.getPixelAt (110, 300), background) << "the card";

    // The card's strips from its top (y 162): margin 27, icon 45, title 40.5,
    // version 4 (its text reaches above and below).
    EXPECT_TRUE (rowsHold (image, 194, 229, panelMain)) << "the product icon";
    // The strips add up to 189 to 234 for the icon and 234 to 274.5 for the title. The rows
    // searched stay about five pixels inside each strip, so a neighbour's pixels cannot satisfy
    // the check.
    EXPECT_TRUE (rowsHold (image, 240, 270, panelMain)) << "LUMENFOLD";
    EXPECT_TRUE (rowsHold (image, 279, 294, panelMain)) << "the version";
    EXPECT_TRUE (rowsHold (image, 530, 584, panelMain)) << "the credit";
    EXPECT_TRUE (rowsHold (image, 585, 648, panelMain)) << "the logo and the address";
    // The links begin at row 341, so their outlines stay out of this range.
    EXPECT_FALSE (rowsHold (image, 300, 335, panelMain)) << "nothing between the version and the links";

    EXPECT_EQ (juce::String (ZRInfoPanel::productName), "LUMENFOLD");
    EXPECT_EQ (juce::String (ZRInfoPanel::credit), "DESIGNED AND DEVELOPED\nBY BRANNOCK");
    // Has to be changed together with ZRVersion::current, or this check fails.
    EXPECT_EQ (juce::String ("VERSION ") + ZRVersion::current, "VERSION 1.3.1");
}

// The look may hold translucent colours, but the panel uses only their red, green and blue. The
// veil keeps its own alpha of 26; multiplied by the look's 0x20 it would drop to about 3 and miss
// the tolerance.
TEST (ZRInfoPanel, ATranslucentLookIsDrawnOpaque)
{
    InfoRig rig;
    auto& look = rig.engine.manager.getLookManager();
    look.setColouForDestination (backgroundDestination, background.withAlpha ((juce::uint8) 0x40));
    look.setColouForDestination (mainDestination, panelMain.withAlpha ((juce::uint8) 0x20));

    const auto image = paintFrame (rig.panel);
    EXPECT_LE (distance (image.getPixelAt (20, 20), panelMain.withAlpha ((juce::uint8) 26)), 8);
    EXPECT_EQ (image.getPixelAt (110, 300), background);
    // The buttons keep colours of their own, so the opaque versions must be handed on to them and
    // not just used in the panel's painting.
    EXPECT_EQ (rig.panel.supportButton->mainColour, panelMain);
    EXPECT_EQ (rig.panel.supportButton->backgroundColour, background);
    EXPECT_EQ (rig.panel.closeButton->mainColour, panelMain);
}

TEST (ZRInfoPanel, ALinkLightsItsOutlineIconAndLabelWhileHovered)
{
    InfoRig rig;
    auto& link = *rig.panel.supportButton;

    const auto paintLink = [&link] (bool hovered)
    {
        // The image starts out transparent and distance() counts alpha, so matching an opaque
        // colour also shows that the link mixes its dimmed colours itself instead of letting the
        // panel shine through.
        juce::Image image (juce::Image::ARGB, link.getWidth(), link.getHeight(), true);
        juce::Graphics g (image);
        // The hover flag is passed straight in, so this test needs neither a pointer nor a
        // display.
        link.paintButton (g, hovered, false);
        return image;
    };

    const auto lit = paintLink (true);
    const auto dim = paintLink (false);
    keepSnapshot (lit, "info_link_hovered");
    keepSnapshot (dim, "info_link");

    // The icon's middle: the test icon is a square filling the icon box's height.
    const auto box = link.iconBox ((float) link.getWidth(), (float) link.getHeight());
    const auto iconMiddle = box.getCentre().toInt();
    EXPECT_LE (distance (lit.getPixelAt (iconMiddle.x, iconMiddle.y), panelMain), 1);
    // At rest the icon goes 0.7 of the way from background to panelMain: in red, 16 + 0.7 * 208,
    // about 162 instead of 224.
    EXPECT_LE (distance (dim.getPixelAt (iconMiddle.x, iconMiddle.y), background.interpolatedWith (panelMain, 0.7f)), 2);

    // The outline on the top edge: the panelMain colour, or 0.45 of the way to the background.
    const auto outlineLit = lit.getPixelAt (link.getWidth() / 2, 0);
    const auto outlineDim = dim.getPixelAt (link.getWidth() / 2, 0);
    // Only the order is checked, since a thin line at the edge may be blended with its
    // surroundings. Red grows from background towards panelMain, so the larger red is the brighter
    // outline.
    EXPECT_GT (outlineLit.getRed(), outlineDim.getRed() + 10);
    EXPECT_GT (outlineDim.getRed(), background.getRed());

    // The label's brightest pixel: full panelMain colour, or 178 of 255 of it.
    const auto brightest = [] (const juce::Image& image, int top)
    {
        // The maximum is used because the edges of glyphs are smoothed; only a pixel fully inside
        // a stroke shows the label's true colour.
        int best = 0;

        for (int y = top; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                best = juce::jmax (best, (int) image.getPixelAt (x, y).getRed());

        return best;
    };

    // For a height of 129 this is row 77, which leaves the upper part of the link, and nearly all
    // of the icon, out of the search.
    const auto labelTop = juce::roundToInt (0.6f * (float) link.getHeight());
    EXPECT_NEAR (brightest (lit, labelTop), panelMain.getRed(), 2);
    EXPECT_NEAR (brightest (dim, labelTop), background.interpolatedWith (panelMain, 178.0f / 255.0f).getRed(), 3);
}

TEST (ZRInfoPanel, ContactIconBoxIsInsetByItsReduction)
{
    InfoRig rig;
    const auto support = rig.panel.supportButton->iconBox (144.0f, 129.0f);
    const auto contact = rig.panel.contactButton->iconBox (144.0f, 129.0f);
    const auto inset = 0.747664f * 0.01f * 129.0f;

    EXPECT_NEAR (support.getY(), 0.214864f * 129.0f, 1e-3);
    EXPECT_NEAR (support.getHeight(), 0.391215f * 129.0f, 1e-3);
    EXPECT_NEAR (support.getWidth(), 0.990654f * 144.0f, 1e-3);
    EXPECT_NEAR (contact.getX() - support.getX(), inset, 1e-3);
    EXPECT_NEAR (support.getBottom() - contact.getBottom(), inset, 1e-3);
}

TEST (ZRInfoPanel, ALinkWithAnEmptyAddressOpensNothing)
{
    InfoRig rig;
    // The link stands outside the panel, but the rig is still needed: its launcher is what would
    // record a page being opened.
    ZRInfoPanel::ZRHyperlinkButton link ("EMPTY", juce::URL(), "faq");
    link.triggerClick();
    // triggerClick() only posts the click, so the queue has to run before the list is read.
    // Without this the check would pass before the click had happened.
    drainMessageQueue (20);
    EXPECT_TRUE (rig.opened.empty());
}

//==============================================================================
TEST (ZRInfoPanelDisplay, ClicksCloseTheCardOrOpenAPageAsTheyLand)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    InfoRig rig;
    PanelDesktopRig desk (rig.panel);
    auto& manager = rig.engine.manager;

    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto right = juce::ModifierKeys::rightButtonModifier;
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    // One click and its outcome. A null opens means that no page may be launched, and a click may
    // do neither thing, as the last two cases show.
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        juce::ModifierKeys button;
        bool closes;
        const char* opens;
    };

    // The points come from the default layout: SUPPORT is 162 + 72 = 234 across and 341 + 64 = 405
    // down, and the close button's middle is 769 + 16 and 168 + 16. A plain left click closes the
    // panel anywhere but on a link or the credit.
    const Case cases[] = {
        {"the veil", {20, 20}, left, true, nullptr},
        {"the card's empty area", {110, 300}, left, true, nullptr},
        {"the title", {450, 254}, left, true, nullptr},
        {"the address line", {450, 640}, left, true, nullptr},
        {"the close button", {785, 184}, left, true, nullptr},
        {"SUPPORT", {234, 405}, left, false, VersionChecker::supportPageAddress},
        {"VIDEOS", {378, 405}, left, false, VersionChecker::videosPageAddress},
        {"CONTACT", {522, 405}, left, false, VersionChecker::contactPageAddress},
        {"WEB", {666, 405}, left, false, VersionChecker::homePageAddress},
        {"the credit", {450, 560}, left, false, VersionChecker::homePageAddress},
        {"a right click on SUPPORT", {234, 405}, right, false, nullptr},
        {"a ctrl click on WEB", {666, 405}, ctrlLeft, false, nullptr},
    };

    for (const auto& c : cases)
    {
        // An earlier case may have closed the panel, so it is marked as shown and the list emptied
        // before each click. This keeps the cases independent of their order.
        manager.setShowInfoPanel (true);
        rig.opened.clear();
        desk.click (c.at, c.button);

        EXPECT_EQ (!manager.showInfoPanel.load(), c.closes) << c.name;

        if (c.opens == nullptr)
            EXPECT_TRUE (rig.opened.empty()) << c.name;
        else
            EXPECT_EQ (rig.opened, std::vector<juce::String>{c.opens}) << c.name;

        // The loop does not reset this count, so a click that gets through in one case makes the
        // following ones fail too; the first name reported is the one to look at.
        EXPECT_EQ (desk.behind.presses, 0) << c.name << ": the card lets no click through";
    }
}

TEST (ZRInfoPanelDisplay, HoveringALinkLightsItAndLeavingDimsIt)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    InfoRig rig;
    PanelDesktopRig desk (rig.panel);
    auto& link = *rig.panel.videosButton;
    const auto box = link.iconBox ((float) link.getWidth(), (float) link.getHeight());
    const auto iconMiddle = box.getCentre().toInt();

    // Other tests on a shared display may move the system pointer as well; go
    // on moving it until the button sees it.
    const auto hover = [&] (juce::Point<int> at, bool over)
    { return runMessageLoopUntil ([&]
                                  { desk.hover (at); return link.isOver() == over; }); };

    // The icon's strokes need not cross its middle: the closest pixel of the
    // icon's box to the expected colour tells its colour.
    const auto closestInIcon = [&] (const juce::Image& image, juce::Colour expected)
    {
        // Starts from the middle pixel, so there is a valid distance even if the box held no whole
        // pixel.
        auto best = distance (image.getPixelAt (iconMiddle.x, iconMiddle.y), expected);

        for (auto y = (int) box.getY(); y < (int) box.getBottom(); ++y)
            for (auto x = (int) box.getX(); x < (int) box.getRight(); ++x)
                best = std::min (best, distance (image.getPixelAt (x, y), expected));

        return best;
    };

    // An assertion, because the colours below say nothing unless the button really sees the
    // pointer.
    ASSERT_TRUE (hover (link.getBounds().getCentre(), true));
    EXPECT_LE (closestInIcon (snapshot (link), panelMain), 1);

    // This point lies on the veil, away from every link, so the button has to notice the pointer
    // leaving.
    ASSERT_TRUE (hover ({20, 20}, false));
    EXPECT_LE (closestInIcon (snapshot (link), background.interpolatedWith (panelMain, 0.7f)), 2);
}

// Both sizes keep nearly the default proportions of 900 to 810. Rounding weighs most at the small
// one, where a pixel too many can push a child over the card's edge.
TEST (ZRInfoPanel, EverythingStaysOnTheCardAtTheSmallestAndLargestEditor)
{
    InfoRig rig;

    for (auto size : {juce::Point<int> (351, 316), juce::Point<int> (1414, 1273)})
    {
        rig.panel.setBounds (0, 0, size.x, size.y);
        // The card's area is fractional while child bounds are whole pixels, so it is rounded
        // before the two are compared.
        const auto card = ZRInfoPanel::cardArea ((float) size.x, (float) size.y).toNearestInt();

        for (auto* child : rig.panel.getChildren())
            EXPECT_TRUE (card.contains (child->getBounds())) << size.toString() << " " << child->getBounds().toString();

        keepSnapshot (paintFrame (rig.panel), "info_panel_" + juce::String (size.x));
    }
}
