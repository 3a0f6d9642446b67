/*
 * Checks the sizes, fonts, colours and menu options the look classes give the framework, mostly by
 * calling a look's methods directly. Sizes are compared as returned. Font sizes are found by
 * letting a look draw into a recording context and searching the recorded heights for the expected
 * one. ComboRig keeps a combo look together with a box and the popup options made from it, because
 * the combo look sizes its list from the box those options target. Expected text widths are
 * computed from the same fonts at run time, so no glyph width is written into a test.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "LookTestHelpers.h"
#include "look/QDStepperSliderLAF.h"
#include "look/ZRColours.h"
#include "look/ZRComboLAF.h"
#include "look/ZRDefaultLAF.h"
#include "look/ZRFonts.h"
#include "look/ZRLabelLAF.h"
#include "look/ZRPopupLAF.h"
#include "look/ZRTextButtonLAF.h"
#include "look/ZRTextFit.h"

#include <cmath>

// Sizes the looks give: fonts, popup items, tooltips, and the options the combo
// list opens with.

namespace
{
using lumenfold::test::FontRecordingContext;

// Rounds up, so a text 61.2 wide counts as 62. The results are compared with EXPECT_EQ against
// whole-pixel sizes, so this must round the same way as the looks do.
int textWidth (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}

/** The font heights a drawing sets, in order. */
template <typename Draw>
std::vector<float> fontHeightsOf (int width, int height, Draw&& draw)
{
    // The context draws into this image, so the image has to be declared first and outlive it. The
    // heights are copied out on return because they belong to the context, which ends here.
    const auto image = lumenfold::test::blankImage (width, height);
    FontRecordingContext context (image);
    juce::Graphics g (context);
    draw (g);
    return context.heights;
}

// One match anywhere in the list is enough, since a drawing may set other fonts as well. The
// tolerance absorbs float rounding in products such as 0.45 * 36. A drawing that sets no font
// gives an empty list and so false.
bool containsHeight (const std::vector<float>& heights, float expected)
{
    for (auto h : heights)
        if (std::abs (h - expected) < 0.001f)
            return true;

    return false;
}

/** A combo box of the given size with its look. */
struct ComboRig
{
    // The box gets its size before the options are made, so the options describe a box that
    // already has its final bounds. The look is called directly and is not set on the box.
    explicit ComboRig (int width = 160, int height = 40)
    {
        box.setSize (width, height);
        options = look.getOptionsForComboBoxPopupMenu (box, label);
    }

    // Width and height start at -1, a size no item can have, so a look that leaves one of them
    // unset fails the comparison. The item checks pass 0 as the standard height and the heading
    // checks pass -1.
    juce::Point<int> measure (const juce::String& text, bool separator, int standardHeight)
    {
        int w = -1, h = -1;
        look.getIdealPopupMenuItemSizeWithOptions (text, separator, standardHeight, w, h, options);
        return { w, h };
    }

    ZRComboLAF look;
    juce::ComboBox box;
    juce::Label label;
    juce::PopupMenu::Options options;
};

//==============================================================================
TEST (ComboGeometry, ABoxFortyHighGivesItemsThirtySixHighMeasuredAtFourteen)
{
    // With the rig's 160 by 40 box an item is 40 * 0.9 = 36 high. Its width is the larger of the
    // box width and the text width plus 50, the text being measured at size 14.
    ComboRig rig;
    const juce::String longText ("A scale with a long name that needs room");

    EXPECT_EQ (rig.measure ("Dorian", false, 0), juce::Point<int> (160, 36)) << "never narrower than the box";
    EXPECT_EQ (rig.measure (longText, false, 0),
               juce::Point<int> (textWidth (ZRFonts::semiBold (14.0f), longText) + 50, 36));
    // Makes sure the long text plus its 50 really exceeds the box width of 160. Otherwise the
    // check above would not show that the text decides the width.
    EXPECT_GT (textWidth (ZRFonts::semiBold (14.0f), longText) + 50, 160);
    EXPECT_EQ (rig.measure ({}, true, 0), juce::Point<int> (160, 36)) << "separators are measured like items";
}

TEST (ComboGeometry, HeadingsAreHalfTheBoxWideAndEightyPercentOfAnItemHigh)
{
    // Half of 300 is 150. An item of this box is 36 high, and 36 * 0.8 = 28.8 rounds to 29.
    ComboRig rig (300, 40);
    EXPECT_EQ (rig.measure ("ALSA", false, -1), juce::Point<int> (150, 29));

    // An item of a box 50 high is 45 high, and 45 * 0.8 = 36 exactly, so only the width needs
    // rounding here.
    ComboRig odd (301, 50);
    EXPECT_EQ (odd.measure ("ALSA", false, -1), juce::Point<int> (150, 36)) << "150.5 rounds to even, as the framework rounds";
}

TEST (ComboGeometry, ItemTextIsFortyFivePercentOfTheItemAndHeadingsEightyPercentOfTheBoxText)
{
    ComboRig rig;
    juce::PopupMenu::Item item ("Dorian");

    // The item font follows the height of the area drawn into: 36 * 0.45 = 16.2.
    const auto itemHeights = fontHeightsOf (160, 36, [&] (juce::Graphics& g)
                                            { rig.look.drawPopupMenuItemWithOptions (g, { 0, 0, 160, 36 }, false, item, rig.options); });
    EXPECT_TRUE (containsHeight (itemHeights, 16.2f));

    // The heading font follows the box text and not the area: 14 * 0.8 = 11.2, although the area
    // is 29 high. The box is reached through the options, and options without a target give
    // another size, as the next test shows.
    const auto headingHeights = fontHeightsOf (160, 29, [&] (juce::Graphics& g)
                                               { rig.look.drawPopupMenuSectionHeaderWithOptions (g, { 0, 0, 80, 29 }, "ALSA", rig.options); });
    EXPECT_TRUE (containsHeight (headingHeights, 14.0f * 0.8f));

    // The box needs a selected item so that there is a text to draw. The selection is made without
    // a notification because only the drawing matters here.
    const auto boxHeights = fontHeightsOf (160, 40, [&] (juce::Graphics& g)
                                           {
        rig.box.addItem ("Dorian", 1);
        rig.box.setSelectedId (1, juce::dontSendNotification);
        rig.look.drawComboBox (g, 160, 40, false, 0, 0, 0, 0, rig.box); });
    EXPECT_TRUE (containsHeight (boxHeights, 14.0f));
}

// Options without a target component offer no box to size from, so the combo look must give what
// the default look gives. The expected sizes come from a live ZRDefaultLAF rather than from
// numbers, which keeps the two looks in step when the default changes.
TEST (ComboGeometry, WithoutATargetTheListIsSizedAsTheDefaultLookSizesIt)
{
    ZRComboLAF look;
    ZRDefaultLAF base;
    const juce::PopupMenu::Options noTarget;

    for (const auto& [text, separator] : { std::pair<juce::String, bool> { "Dorian", false }, { {}, true } })
    {
        int w = 0, h = 0, baseW = 0, baseH = 0;
        look.getIdealPopupMenuItemSizeWithOptions (text, separator, 0, w, h, noTarget);
        base.getIdealPopupMenuItemSizeWithOptions (text, separator, 0, baseW, baseH, noTarget);
        EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (baseW, baseH));
    }

    // Without a box the heading text is half the height of its area: 30 / 2 = 15.
    const auto headingHeights = fontHeightsOf (100, 30, [&] (juce::Graphics& g)
                                               { look.drawPopupMenuSectionHeaderWithOptions (g, { 0, 0, 100, 30 }, "ALSA", noTarget); });
    EXPECT_TRUE (containsHeight (headingHeights, 15.0f));
}

TEST (ComboGeometry, TheListOpensUpwardsInsideTheTopComponentAtLeastAsWideAsTheBox)
{
    // The box sits two levels deep, so the parent check below can tell the topmost component from
    // the direct parent of the box.
    juce::Component window;
    juce::Component panel;
    window.addAndMakeVisible (panel);

    ComboRig rig (123, 40);
    panel.addAndMakeVisible (rig.box);
    // The options are made anew because the rig made its own while the box had no parent, and the
    // parent component of the list is found through the box.
    const auto options = rig.look.getOptionsForComboBoxPopupMenu (rig.box, rig.label);

    EXPECT_EQ (options.getTargetComponent(), &rig.box);
    EXPECT_EQ (options.getParentComponent(), &window);
    EXPECT_EQ (options.getMinimumWidth(), 123);
    EXPECT_EQ (options.getMinimumNumColumns(), 1);
    EXPECT_EQ (options.getMaximumNumColumns(), 4);
    EXPECT_EQ (options.getPreferredPopupDirection(), juce::PopupMenu::Options::PopupDirection::upwards);
    // Zero leaves these three options unset: no fixed item height, no item to scroll to and no
    // item selected at the start. The item height then comes from the look's own measuring.
    EXPECT_EQ (options.getStandardItemHeight(), 0);
    EXPECT_EQ (options.getItemThatMustBeVisible(), 0);
    EXPECT_EQ (options.getInitiallySelectedItemId(), 0);

    EXPECT_EQ (rig.look.getPopupMenuBorderSize(), 0);
    EXPECT_EQ (rig.look.getPopupMenuBorderSizeWithOptions (options), 0);
}

// The look sets the text itself in drawComboBox, so a label with visible text would show it a
// second time. Hiding it by colour lets positionComboBoxText leave the bounds alone, and the odd
// bounds 1, 2, 3, 4 would reveal any move.
TEST (ComboGeometry, TheBoxHidesItsLabelAndLeavesItWhereItIs)
{
    ComboRig rig;
    rig.label.setBounds (1, 2, 3, 4);
    rig.look.positionComboBoxText (rig.box, rig.label);

    EXPECT_EQ (rig.label.findColour (juce::Label::textColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (rig.label.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_EQ (rig.look.findColour (juce::ComboBox::textColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (rig.look.findColour (juce::ComboBox::outlineColourId), juce::Colours::transparentBlack);
}

//==============================================================================
TEST (PopupGeometry, ItemsAreThirtyFiveHighSeparatorsOneAndTextPlusFiftyWide)
{
    ZRDefaultLAF defaultLook;
    ZRPopupLAF contextLook;
    const juce::String text ("PASTE COLOR");

    // Both looks follow the same size rule and differ in the weight of the font they measure with.
    // The table holds references, so the looks must be declared before it and outlive it.
    const struct
    {
        juce::PopupMenu::LookAndFeelMethods& look;
        juce::Font font;
    } cases[] = { { defaultLook, ZRFonts::semiBold (20.0f) }, { contextLook, ZRFonts::medium (20.0f) } };

    for (const auto& c : cases)
    {
        int w = 0, h = 0;
        // The standard height of 17 is passed to show that it has no influence: the item is still
        // 35 high.
        c.look.getIdealPopupMenuItemSizeWithOptions (text, false, 17, w, h, {});
        EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (textWidth (c.font, text) + 50, 35));

        // A separator is checked for its height alone; its width is left open. The combo look
        // differs here, as it measures separators like items.
        c.look.getIdealPopupMenuItemSizeWithOptions ({}, true, 17, w, h, {});
        EXPECT_EQ (h, 1);
    }

    EXPECT_FLOAT_EQ (defaultLook.getPopupMenuFont().getHeight(), 20.0f);
}

// Drawn text scales with the item, while the width is measured at a fixed size of 20. An item of
// the measured height of 35 is thus drawn at 0.43 * 35 = 15.05 by the default look and at 0.4 * 35
// = 14 by the context look, both below the size its width allows for. Whoever raises these shares
// must keep the drawn text within the measured width.
TEST (PopupGeometry, ItemFontsFollowTheItemHeight)
{
    ZRDefaultLAF defaultLook;
    ZRPopupLAF contextLook;

    EXPECT_TRUE (containsHeight (fontHeightsOf (200, 40, [&] (juce::Graphics& g)
                                                { defaultLook.drawPopupMenuItem (g, { 0, 0, 200, 40 }, false, true, false, false, false, "Item", {}, nullptr, nullptr); }),
                                 0.43f * 40.0f));
    EXPECT_TRUE (containsHeight (fontHeightsOf (200, 40, [&] (juce::Graphics& g)
                                                { contextLook.drawPopupMenuItem (g, { 0, 0, 200, 40 }, false, true, false, false, false, "Item", {}, nullptr, nullptr); }),
                                 0.4f * 40.0f));
    // Headings have their own shares of the height: a half in the default look, so 20 of 40, and
    // 0.38 in the context look, so 15.2.
    EXPECT_TRUE (containsHeight (fontHeightsOf (200, 40, [&] (juce::Graphics& g)
                                                { defaultLook.drawPopupMenuSectionHeader (g, { 0, 0, 200, 40 }, "Heading"); }),
                                 20.0f));
    EXPECT_TRUE (containsHeight (fontHeightsOf (200, 40, [&] (juce::Graphics& g)
                                                { contextLook.drawPopupMenuSectionHeader (g, { 0, 0, 200, 40 }, "Heading"); }),
                                 0.38f * 40.0f));
}

// The tooltip starts 20 to the right of the mouse and 10 above it, is 20 high, and is 10 wider
// than its text. A mouse at 100, 200 gives 120, 190. The area passed in does not limit the result:
// a mouse at 5000, 3 gives 5020, -7, outside an area of 800 by 600.
TEST (PopupGeometry, TooltipsSitBesideTheMouseOneLineHighAndMayLeaveTheScreen)
{
    ZRDefaultLAF look;
    const juce::String tip ("Probability of each step");

    EXPECT_EQ (look.getTooltipBounds (tip, { 100, 200 }, { 0, 0, 50, 50 }),
               juce::Rectangle<int> (120, 190, textWidth (ZRFonts::semiBold (20.0f), tip) + 10, 20));
    EXPECT_EQ (look.getTooltipBounds ("x", { 5000, 3 }, { 0, 0, 800, 600 }).getTopLeft(), juce::Point<int> (5020, -7));
}

//==============================================================================
TEST (LabelGeometry, FontsAreAShareOfTheLabelHeight)
{
    // The label is 20 high in all the checks below, so the shares can be read off: 8 is 40
    // percent, 10 is 50 percent and 15.4 is 77 percent.
    juce::Label label;
    label.setSize (100, 20);

    ZRLabelLAF labelLook;
    EXPECT_FLOAT_EQ (labelLook.getLabelFont (label).getHeight(), 8.0f);

    // The field is a percentage and not a fraction: 20 * 15 / 100 = 3. It is read on each call, so
    // a change takes effect at once.
    labelLook.fontHeightPercent = 15.0f;
    EXPECT_FLOAT_EQ (labelLook.getLabelFont (label).getHeight(), 3.0f);

    ZRDefaultLAF defaultLook;
    EXPECT_FLOAT_EQ (defaultLook.getLabelFont (label).getHeight(), 10.0f);

    QDStepperSliderLAF stepperLook;
    EXPECT_FLOAT_EQ (stepperLook.getLabelFont (label).getHeight(), 15.4f);
}

// A label uses one outline colour at rest and another while it is edited, so both have to be
// transparent for no frame to appear.
TEST (LabelGeometry, TheLabelLookColoursTextAndHidesOutlines)
{
    ZRLabelLAF look;

    EXPECT_EQ (look.findColour (juce::Label::textColourId), ZRColours::mainColour);
    EXPECT_EQ (look.findColour (juce::Label::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (look.findColour (juce::Label::outlineWhenEditingColourId), juce::Colours::transparentBlack);
}

// The colours are read back through findColour, the lookup the framework's own widgets use, so
// this covers parts the look does not draw itself.
TEST (DefaultLookColours, TheConstructorSetsTheFrameworkColourIds)
{
    ZRDefaultLAF look;
    const auto none = juce::Colours::transparentBlack;

    const std::pair<int, juce::Colour> ids[] = {
        { juce::Slider::textBoxOutlineColourId, none },
        { juce::DrawableButton::backgroundOnColourId, none },
        { juce::PopupMenu::backgroundColourId, none },
        { juce::Label::outlineWhenEditingColourId, none },
        { juce::Label::outlineColourId, none },
        { juce::TextEditor::outlineColourId, none },
        { juce::TextEditor::focusedOutlineColourId, none },
        { juce::Label::textColourId, ZRColours::mainColour },
        { juce::CaretComponent::caretColourId, ZRColours::mainColour },
        { juce::ScrollBar::thumbColourId, ZRColours::mainColour },
    };

    // A failure prints the id in hexadecimal, the form in which the framework declares its colour
    // ids.
    for (const auto& [id, colour] : ids)
        EXPECT_EQ (look.findColour (id), colour) << juce::String::toHexString (id);

    // Later colour changes reach only what the look draws itself.
    look.mainColour = juce::Colours::red;
    // The constructor copies the colour into the ids, so code that changes mainColour must set the
    // ids too if labels, carets and scroll bars are to follow.
    EXPECT_EQ (look.findColour (juce::Label::textColourId), ZRColours::mainColour);
}

//==============================================================================
TEST (TextButtonGeometry, AShortTextIsSetAtSevenTenthsOfTheButtonWidth)
{
    ZRTextButtonLAF look;

    const struct
    {
        const char* text;
        int width, height;
        // Zero marks a caption too wide for its button. Its size depends on the font, so the loop
        // computes it with the text fit.
        float expected;
    } cases[] = {
        { "Q", 30, 30, 21.0f },                             // narrower than the button
        { "Q", 20, 50, 14.0f },                             // the width decides, not the height
        { "A CAPTION FAR TOO WIDE FOR IT", 40, 20, 0.0f },  // at most 40 % of the height, as small as it takes
    };

    // A short text is set at 0.7 of the width: 30 gives 21, and 20 gives 14 even though that
    // button is 50 high. The long caption starts from 0.4 * 20 = 8 and shrinks until it fits into
    // 40 by 20.
    for (const auto& c : cases)
    {
        juce::TextButton button (c.text);
        button.setSize (c.width, c.height);
        const auto heights = fontHeightsOf (c.width, c.height, [&] (juce::Graphics& g)
                                            { look.drawButtonText (g, button, false, false); });
        // A text too wide for the button is set whole, in the size the text
        // fit finds for it below 40 % of the height.
        const auto expected = c.expected > 0.0f ? c.expected
                                                : ZRTextFit::layOut (c.text, ZRFonts::semiBold (0.4f * (float) c.height), { (float) c.width, (float) c.height }).font.getHeight();
        // The limit of 40 percent holds for captions that are too wide only. A short text may
        // exceed it: 21 on a button 30 high, where 40 percent would be 12.
        EXPECT_TRUE (c.expected > 0.0f || expected <= 0.4f * (float) c.height);
        EXPECT_TRUE (containsHeight (heights, expected)) << c.text << " " << c.width;
        // The font the look reports stays at 40 percent of the height whatever size the text is
        // drawn in. For the button of 20 by 50 it reports 20 and draws 14.
        EXPECT_FLOAT_EQ (look.getTextButtonFont (button, c.height).getHeight(), 0.4f * (float) c.height);
    }
}

// Here the reported font and the drawn one agree, unlike in the text button look: both are half of
// 30.
TEST (TextButtonGeometry, TheDefaultLookSetsButtonTextAtHalfTheHeight)
{
    ZRDefaultLAF look;
    juce::TextButton button ("OK");
    button.setSize (100, 30);

    EXPECT_FLOAT_EQ (look.getTextButtonFont (button, 30).getHeight(), 15.0f);
    EXPECT_TRUE (containsHeight (fontHeightsOf (100, 30, [&] (juce::Graphics& g)
                                                { look.drawButtonText (g, button, false, false); }),
                                 15.0f));
}

// A missing property reads as a void value, which would convert to false. The look must therefore
// tell a missing property from an explicit false: the first gives the down arrow, the second the
// up arrow.
TEST (TextButtonGeometry, TheSortArrowPointsByTheInvertListProperty)
{
    juce::TextButton button;

    EXPECT_EQ (ZRTextButtonLAF::getSortArrowImageName (button), "arrow_down_off") << "no property";

    button.getProperties().set ("invertList", true);
    EXPECT_EQ (ZRTextButtonLAF::getSortArrowImageName (button), "arrow_down_off");

    button.getProperties().set ("invertList", false);
    EXPECT_EQ (ZRTextButtonLAF::getSortArrowImageName (button), "arrow_up_off");
}

//==============================================================================
TEST (StepperGeometry, TheTextBoxIsACentredSingleClickEditorNeverSquashed)
{
    QDStepperSliderLAF look;
    juce::Slider slider;
    // An arbitrary colour that differs from the look's main colour, so the checks below can tell a
    // colour taken from the slider from one the look brings along.
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff123456));

    // The framework expects a newly allocated label here and leaves its deletion to the caller,
    // hence the unique_ptr.
    std::unique_ptr<juce::Label> box (look.createSliderTextBox (slider));
    auto* stepperBox = dynamic_cast<QDStepperSliderLAF::StepperSliderTextBox*> (box.get());
    // Stops the test when the box is of another type, because the next line uses the pointer.
    ASSERT_NE (stepperBox, nullptr);

    EXPECT_EQ (stepperBox->ownerLook, &look);
    EXPECT_TRUE (box->getText().isEmpty());
    EXPECT_TRUE (box->isEditableOnSingleClick());
    EXPECT_FALSE (box->isEditableOnDoubleClick());
    EXPECT_FALSE (box->doesLossOfFocusDiscardChanges());
    EXPECT_EQ (box->getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_FLOAT_EQ (box->getMinimumHorizontalScale(), 1.0f);

    const auto none = juce::Colours::transparentBlack;
    // At rest the value has the slider's text colour. While it is edited the text takes the look's
    // main colour instead, as the TextEditor ids below show.
    EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colour (0xff123456));
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), none);
    EXPECT_EQ (box->findColour (juce::Label::outlineColourId), none);
    EXPECT_EQ (box->findColour (juce::Label::outlineWhenEditingColourId), none);
    EXPECT_EQ (box->findColour (juce::TextEditor::backgroundColourId), none);
    EXPECT_EQ (box->findColour (juce::TextEditor::textColourId), ZRColours::mainColour);
    EXPECT_EQ (box->findColour (juce::TextEditor::highlightedTextColourId), ZRColours::mainColour);
    EXPECT_EQ (box->findColour (juce::TextEditor::shadowColourId), none);
}

// A component normally hands wheel moves on to its parent. Without its own handling the text box
// would therefore pass them to the slider, and a turn over the number would change the value.
TEST (StepperGeometry, TurningTheWheelOverTheValueChangesNothing)
{
    QDStepperSliderLAF look;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft);
    // Setting the look makes the slider build its text box anew through createSliderTextBox, so
    // the box may be looked up only after this.
    slider.setLookAndFeel (&look);
    slider.setRange (0.0, 100.0, 1.0);
    slider.setValue (50.0);
    slider.setBounds (0, 0, 200, 30);

    juce::Label* box = nullptr;

    // The slider offers no access to its text box, so the box is found as the label among its
    // children.
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            box = label;

    ASSERT_NE (box, nullptr);

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    const auto now = juce::Time::getCurrentTime();
    // A hand-made event at 5, 5 with the box as both its target and its origin, as if the mouse
    // were over the number.
    const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  box, box, now, { 5.0f, 5.0f }, now, 0, false);

    box->mouseWheelMove (event, wheel);
    EXPECT_DOUBLE_EQ (slider.getValue(), 50.0);

    // The slider itself still takes the wheel, so the box is what swallows it.
    slider.mouseWheelMove (event.getEventRelativeTo (&slider), wheel);
    // Only that the value moved is checked, since the size of a wheel step is the framework's
    // affair. Without this check the test would also pass for a slider that ignores the wheel
    // altogether.
    EXPECT_NE (slider.getValue(), 50.0);

    // Detaches the look while both objects still exist, so the slider is not left referring to a
    // look that is gone.
    slider.setLookAndFeel (nullptr);
}
} // namespace
