/*
 * Checks the combo widget without a mouse: its layout, how its parts are set up, how its main
 * colour spreads, and the outline it paints. Layout runs on a change of size and colouring on
 * setMainColour, and both read hasIcon at that moment, so the flag has to be set before them.
 * Dropping the icon does not destroy it; it is only passed over and keeps its former bounds and
 * colours.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "WidgetTestHelpers.h"
#include "look/ZRColours.h"
#include "widgets/ZRLFComboBoxComponent.h"

namespace
{
const juce::String iconName{"test_combo_icon"};

// Counts the change messages the box sends, which would reveal a selection that changed and was
// then put back.
struct ComboCounter : juce::ComboBox::Listener
{
    void comboBoxChanged (juce::ComboBox*) override { ++changes; }
    int changes = 0;
};
} // namespace

TEST (ZRLFComboBoxComponent, LaysOutIconArrowsAndTheBox)
{
    struct Case
    {
        const char* name;
        int w, h;
        bool dropIcon;
        float offsetPercent;
        juce::Rectangle<int> icon, up, down, box;
    };

    // The icon is as wide as the height but no wider than the widget, and the arrows get the same
    // width from what is left. At 150 x 41 they start at 150 - 41 = 109 and split the height into
    // 20 and 21; at 30 x 40 the icon takes all 30 px and leaves them none. The box offset is a
    // percentage of the height: -10 % of 40 is -4.
    const Case cases[] = {
        {"normal", 200, 40, false, 0.0f, {0, 0, 40, 40}, {160, 0, 40, 20}, {160, 20, 40, 20}, {0, 0, 200, 40}},
        {"odd height", 150, 41, false, 0.0f, {0, 0, 41, 41}, {109, 0, 41, 20}, {109, 20, 41, 21}, {0, 0, 150, 41}},
        {"narrower than high", 30, 40, false, 0.0f, {0, 0, 30, 40}, {30, 0, 0, 20}, {30, 20, 0, 20}, {0, 0, 30, 40}},
        {"icon dropped", 200, 40, true, 0.0f, {}, {160, 0, 40, 20}, {160, 20, 40, 20}, {0, 0, 200, 40}},
        {"icon dropped, narrow", 30, 40, true, 0.0f, {}, {0, 0, 30, 20}, {0, 20, 30, 20}, {0, 0, 30, 40}},
        {"offset left", 200, 40, false, -10.0f, {0, 0, 40, 40}, {160, 0, 40, 20}, {160, 20, 40, 20}, {-4, 0, 200, 40}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ZRLFComboBoxComponent widget (iconName);
        // Both fields are set before the size, because setting them does not lay the widget out
        // again.
        widget.hasIcon = !c.dropIcon;
        widget.comboOffsetPercent = c.offsetPercent;
        widget.setSize (c.w, c.h);

        ASSERT_NE (widget.icon, nullptr) << "the icon is always made";
        EXPECT_EQ (widget.icon->getBounds(), c.icon);
        EXPECT_EQ (widget.upArrow->getBounds(), c.up);
        EXPECT_EQ (widget.downArrow->getBounds(), c.down);
        EXPECT_EQ (widget.comboBox->getBounds(), c.box);
    }
}

TEST (ZRLFComboBoxComponent, AnIconDroppedAfterALayoutKeepsItsSize)
{
    ZRLFComboBoxComponent widget (iconName);
    widget.setSize (200, 40);
    widget.hasIcon = false;
    // The arrows move to 300 - 50 = 250, which proves that this second layout ran while the icon
    // kept its 40 x 40 from the first.
    widget.setSize (300, 50);

    EXPECT_EQ (widget.icon->getBounds(), juce::Rectangle<int> (0, 0, 40, 40));
    EXPECT_EQ (widget.upArrow->getBounds(), juce::Rectangle<int> (250, 0, 50, 25));
}

TEST (ZRLFComboBoxComponent, BuildsTheBoxAndButtonsAsTheControlsNeedThem)
{
    lumenfold::test::registerTestIcon (iconName, 10.0f, 10.0f);
    ZRLFComboBoxComponent widget (iconName);

    EXPECT_TRUE (widget.hasIcon);
    EXPECT_FALSE (widget.comboLook.drawsBackground);
    EXPECT_EQ (widget.comboLook.textHeightPercent, 35);
    // Compares addresses: the box has to use the look held by this very widget, not another one
    // with equal settings.
    EXPECT_EQ (&widget.comboBox->getLookAndFeel(), &widget.comboLook);
    EXPECT_EQ (widget.comboBox->callback, nullptr);
    EXPECT_EQ (widget.comboBox->getName(), juce::String());
    EXPECT_EQ (widget.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (widget.comboBox->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    EXPECT_EQ (widget.icon->getImageName(), iconName);
    EXPECT_NE (widget.icon->icon, nullptr);
    EXPECT_FLOAT_EQ (widget.icon->iconInsetPercent, 31.0f);
    EXPECT_FALSE (widget.icon->getClickingTogglesState());
    EXPECT_TRUE (widget.icon->ignoreContextClicks);

    for (auto* arrow : {widget.upArrow.get(), widget.downArrow.get()})
    {
        // The arrows accept right and ctrl clicks, unlike the icon, so their owner can react to
        // them.
        EXPECT_FALSE (arrow->ignoreContextClicks);
        EXPECT_FLOAT_EQ (arrow->iconInsetPercent, 33.0f);
    }

    EXPECT_EQ (widget.upArrow->getImageName(), "arrow_up");
    EXPECT_EQ (widget.downArrow->getImageName(), "arrow_down");
    // The offsets have opposite signs because the arrows are stacked: the upper one moves down and
    // the lower one up, towards the edge they share.
    EXPECT_FLOAT_EQ (widget.upArrow->iconOffsetYPercent, 19.0f);
    EXPECT_FLOAT_EQ (widget.downArrow->iconOffsetYPercent, -19.0f);
}

TEST (ZRLFComboBoxComponent, MainColourReachesTheLookAndTheButtonsButADroppedIcon)
{
    const juce::Colour colour{0xffff8000};

    for (const auto dropIcon : {false, true})
    {
        SCOPED_TRACE (dropIcon ? "icon dropped" : "with icon");
        ZRLFComboBoxComponent widget (iconName);
        // Set before the colour, since setMainColour decides at that point whether to pass it on
        // to the icon.
        widget.hasIcon = !dropIcon;
        widget.setMainColour (colour);

        EXPECT_EQ (widget.mainColour, colour);
        EXPECT_EQ (widget.comboLook.comboMainColour, colour);
        // Other tests may or may not have registered this image, so the look must hold an arrow
        // exactly when the registry has one.
        EXPECT_EQ (widget.comboLook.arrowDrawable != nullptr, ZRImages::get ("arrow_down") != nullptr);

        for (auto* arrow : {widget.upArrow.get(), widget.downArrow.get()})
        {
            EXPECT_EQ (arrow->mainColour, colour);
            EXPECT_EQ (arrow->offColour, colour.withAlpha ((juce::uint8) 0x80));
        }

        // A dropped icon keeps the colours it was built with.
        EXPECT_EQ (widget.icon->mainColour, dropIcon ? ZRColours::mainColour : colour);
        EXPECT_EQ (widget.icon->offColour, dropIcon ? ZRColours::mainColour.withAlpha ((juce::uint8) 0x80)
                                                    : colour.withAlpha ((juce::uint8) 0x80));
    }
}

TEST (ZRLFComboBoxComponent, PaintsARoundedOutlineInTheLooksMainColour)
{
    // An unregistered image keeps the icon blank, as it would otherwise paint over the left edge
    // that is probed below.
    ZRLFComboBoxComponent widget ("no_such_icon");
    widget.setSize (200, 40);
    widget.comboBox->setVisible (false); // the face alone
    widget.setMainColour (juce::Colours::orange);

    const auto image = lumenfold::test::snapshot (widget);
    // The outline may cover an edge pixel only partly, so its alpha is raised to full before the
    // colour is compared. That would hide a fully transparent pixel, hence the separate alpha
    // check that follows.
    EXPECT_TRUE (lumenfold::test::coloursMatch (image.getPixelAt (0, 20).withAlpha (1.0f), juce::Colours::orange, 2));
    EXPECT_GT (image.getPixelAt (0, 20).getAlpha(), 0);
    // The middle is transparent, so the face is an outline without a fill.
    EXPECT_EQ (image.getPixelAt (100, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the corner lies outside the rounded face";
}

TEST (ZRLFComboBoxComponent, ArrowsAndIconDoNothingByThemselves)
{
    ZRLFComboBoxComponent widget (iconName);
    widget.setSize (200, 40);
    widget.comboBox->addItemList ({"one", "two", "three"}, 1);
    // The middle entry leaves room on both sides, so a step up or down would be noticed.
    widget.comboBox->setSelectedId (2, juce::dontSendNotification);
    ComboCounter counter;
    widget.comboBox->addListener (&counter);

    for (auto* button : {widget.upArrow.get(), widget.downArrow.get(), widget.icon.get()})
        button->triggerClick();

    // The clicks are only posted above; without running the queue the checks would pass before any
    // click had been handled.
    lumenfold::test::drainMessageQueue (50);
    EXPECT_EQ (widget.comboBox->getSelectedId(), 2);
    EXPECT_EQ (counter.changes, 0);
    // The counter is declared after the widget and so is destroyed first; the box must not be left
    // pointing at it.
    widget.comboBox->removeListener (&counter);
}
