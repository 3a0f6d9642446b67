/*
 * Builds the slider widget on its own, without a window or a simulated mouse, and checks its
 * layout, texts, colours and painting. Tests set bounds, ranges or colours, then act where a
 * user's action would arrive: they call an arrow's onClick or set the text of the slider's text
 * box, and read the result from the widget's public children. Where a table drives a test, each
 * row builds a fresh widget, so no value or range carries over to the next row. Slider values
 * change at once, but listeners hear of an arrow's step only when the message loop runs.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "WidgetTestHelpers.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"
#include "widgets/ZRLFSliderComponent.h"

using lumenfold::test::snapshot;
using lumenfold::test::textBoxOf;

namespace
{
// Counts value notifications, so a test can tell a changed value from an announced one.
struct SliderCounter : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider*) override { ++changes; }
    int changes = 0;
};
} // namespace

// The icon is as wide as the widget is high, and the arrows share an equally wide column at the
// right edge. The slider spans the whole widget beneath them, and getSliderBounds() reports the
// part that is left between icon and arrows.
TEST (ZRLFSliderComponent, LaysOutIconArrowsAndSlider)
{
    struct Case
    {
        const char* name;
        int w, h;
        float offsetPercent;
        juce::Rectangle<int> icon, up, down, slider, value;
    };

    // Widths are given out from the left: the icon first, then the arrows from what remains, then
    // the value area, and none goes below zero. At 50 x 40 the icon takes 40, the arrows get 10
    // and the value 0. An odd height gives the spare pixel to the lower arrow, 41 being 20 + 21.
    // The offset is a percentage of the height, not the width (10 % of 30 is 3), and moves only
    // the slider, not the reported value area.
    const Case cases[] = {
        {"normal", 200, 40, 0.0f, {0, 0, 40, 40}, {160, 0, 40, 20}, {160, 20, 40, 20}, {0, 0, 200, 40}, {40, 0, 120, 40}},
        {"odd height", 150, 41, 0.0f, {0, 0, 41, 41}, {109, 0, 41, 20}, {109, 20, 41, 21}, {0, 0, 150, 41}, {41, 0, 68, 41}},
        {"narrower than high", 30, 40, 0.0f, {0, 0, 30, 40}, {30, 0, 0, 20}, {30, 20, 0, 20}, {0, 0, 30, 40}, {30, 0, 0, 40}},
        {"room for part of the arrows", 50, 40, 0.0f, {0, 0, 40, 40}, {40, 0, 10, 20}, {40, 20, 10, 20}, {0, 0, 50, 40}, {40, 0, 0, 40}},
        // The bottom panel's offset: -12.9252 % of 40 is -5.17, rounded to -5.
        {"offset left", 200, 40, -12.9252f, {0, 0, 40, 40}, {160, 0, 40, 20}, {160, 20, 40, 20}, {-5, 0, 200, 40}, {40, 0, 120, 40}},
        {"offset right", 100, 30, 10.0f, {0, 0, 30, 30}, {70, 0, 30, 15}, {70, 15, 30, 15}, {3, 0, 100, 30}, {30, 0, 40, 30}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ZRLFSliderComponent widget (false, false, true, false);
        // The offset has to be set before setSize(), because the layout runs on the resize and
        // setting the plain field triggers none.
        widget.sliderOffsetPercent = c.offsetPercent;
        widget.setSize (c.w, c.h);

        EXPECT_EQ (widget.icon->getBounds(), c.icon);
        EXPECT_EQ (widget.upArrow->getBounds(), c.up);
        EXPECT_EQ (widget.downArrow->getBounds(), c.down);
        EXPECT_EQ (widget.slider->getBounds(), c.slider);
        EXPECT_EQ (widget.getSliderBounds(), c.value);
    }
}

// Hiding the icon must not widen the value area: its 40 px stay reserved, yet a press there has to
// go to the slider.
TEST (ZRLFSliderComponent, AHiddenIconIsStillLaidOutAndTheSliderShowsThroughIt)
{
    ZRLFSliderComponent widget (false, false, false, false);
    widget.setSize (200, 40);
    // getComponentAt() finds nothing in an invisible component, and a new component starts out
    // invisible.
    widget.setVisible (true);

    EXPECT_FALSE (widget.icon->isVisible());
    EXPECT_EQ (widget.icon->getBounds(), juce::Rectangle<int> (0, 0, 40, 40));
    EXPECT_EQ (widget.getSliderBounds(), juce::Rectangle<int> (40, 0, 120, 40));
    auto* hit = widget.getComponentAt (5, 20);
    // The hit may be the slider's text box rather than the slider itself, so a child of the slider
    // counts too.
    EXPECT_TRUE (hit == widget.slider.get() || widget.slider->isParentOf (hit)) << "the slider, not the hidden icon, takes the press";
}

// Fine drag alone decides the icon's image, its inset and whether it toggles. Snapping to whole
// numbers follows from fine drag or from fractions, and note names take precedence over fractions
// in the text.
TEST (ZRLFSliderComponent, TheFourSwitchesChooseIconDragAndText)
{
    struct Case
    {
        bool fineDrag, noteNames, showIcon, fraction;
        const char* iconName;
        float inset;
        bool toggles, snaps;
        double value;
        const char* text;
    };

    // Note names put 60 at C3, so the octave is the number divided by 12, less 2: 63 is 5 * 12 +
    // 3, which gives D# in octave 3.
    const Case cases[] = {
        {false, false, true, false, "dice_param", 31.0f, false, false, 64.0, "64"},
        {true, false, true, false, "metro", 30.0f, true, true, 120.0, "120"},
        {false, true, false, false, "dice_param", 31.0f, false, false, 63.0, "D#3"},
        {false, false, true, true, "dice_param", 31.0f, false, true, 8.0, "1/8"},
        {true, true, true, true, "metro", 30.0f, true, true, 60.0, "C3"}, // note names win
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.iconName + juce::String (" ") + c.text);
        ZRLFSliderComponent widget (c.fineDrag, c.noteNames, c.showIcon, c.fraction);
        widget.setSize (200, 40);
        widget.slider->setRange (0.0, 200.0, 1.0);
        widget.slider->setValue (c.value, juce::dontSendNotification);

        EXPECT_EQ (widget.icon->getImageName(), juce::String (c.iconName));
        EXPECT_FLOAT_EQ (widget.icon->iconInsetPercent, c.inset);
        EXPECT_EQ (widget.icon->getClickingTogglesState(), c.toggles);
        EXPECT_EQ (widget.icon->isVisible(), c.showIcon);
        EXPECT_EQ (widget.slider->snapToIntegersWhileDragging, c.snaps);
        EXPECT_EQ (widget.slider->getTextFromValue (c.value), juce::String (c.text));
        // The text is checked twice, since the conversion could be right while the box still
        // showed an older text. The assertion comes first because the next line dereferences the
        // box.
        ASSERT_NE (textBoxOf (*widget.slider), nullptr);
        EXPECT_EQ (textBoxOf (*widget.slider)->getText(), juce::String (c.text));
    }
}

TEST (ZRLFSliderComponent, BuildsTheSliderAndArrowsAsTheControlsNeedThem)
{
    ZRLFSliderComponent widget (true, false, true, false);

    EXPECT_EQ (widget.slider->getSliderStyle(), juce::Slider::LinearBarVertical);
    EXPECT_FALSE (widget.slider->getSliderSnapsToMousePosition());
    // Addresses are compared, as the slider must use this widget's own look; another instance
    // would miss the widget's colour changes.
    EXPECT_EQ (&widget.slider->getLookAndFeel(), &widget.stepperLook);
    EXPECT_FLOAT_EQ (widget.stepperLook.fontHeightPercent, 37.0f);
    EXPECT_EQ (widget.slider->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    EXPECT_EQ (widget.slider->findColour (juce::Slider::textBoxTextColourId), ZRColours::mainColour);
    EXPECT_FALSE (widget.fillBackground);
    EXPECT_TRUE (widget.showArrows);

    for (auto* arrow : {widget.upArrow.get(), widget.downArrow.get()})
    {
        // Unlike a button that ignores context clicks, the arrows must also step on right and ctrl
        // clicks.
        EXPECT_FALSE (arrow->ignoreContextClicks);
        EXPECT_FLOAT_EQ (arrow->iconInsetPercent, 33.0f);
        EXPECT_FALSE (arrow->getClickingTogglesState());
    }

    EXPECT_EQ (widget.upArrow->getImageName(), "arrow_up");
    EXPECT_EQ (widget.downArrow->getImageName(), "arrow_down");
    EXPECT_FLOAT_EQ (widget.upArrow->iconOffsetYPercent, 19.0f);
    EXPECT_FLOAT_EQ (widget.downArrow->iconOffsetYPercent, -19.0f);
}

// A step adds or subtracts one interval and stays within the range. From 8 with an interval of 4
// the step would reach 12 and ends at 10; with an interval of zero the value stays where it is,
// even between whole numbers.
TEST (ZRLFSliderComponent, ArrowsStepByTheIntervalAndStopAtTheEnds)
{
    struct Case
    {
        const char* name;
        double min, max, interval, start;
        bool up;
        double expected;
    };

    const Case cases[] = {
        {"up", 0.0, 10.0, 1.0, 4.0, true, 5.0},
        {"down", 0.0, 10.0, 1.0, 4.0, false, 3.0},
        {"up to the maximum", 0.0, 10.0, 1.0, 9.0, true, 10.0},
        {"up at the maximum", 0.0, 10.0, 1.0, 10.0, true, 10.0},
        {"down at the minimum", 0.0, 10.0, 1.0, 0.0, false, 0.0},
        {"quarter steps", 0.0, 2.0, 0.25, 1.0, true, 1.25},
        // The framework limits a step past the end to the end itself.
        {"a step past the end is limited", 0.0, 10.0, 4.0, 8.0, true, 10.0},
        {"zero interval up", 0.0, 10.0, 0.0, 4.5, true, 4.5},
        {"zero interval down", 0.0, 10.0, 0.0, 4.5, false, 4.5},
        {"negative range", -24.0, 24.0, 12.0, -12.0, false, -24.0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ZRLFSliderComponent widget (false, false, true, false);
        widget.slider->setRange (c.min, c.max, c.interval);
        widget.slider->setValue (c.start, juce::dontSendNotification);

        auto& arrow = c.up ? *widget.upArrow : *widget.downArrow;
        // Calling the handler directly leaves out the mouse and the button's repeat, so exactly
        // one step is taken.
        arrow.onClick();

        EXPECT_DOUBLE_EQ (widget.slider->getValue(), c.expected);
    }
}

// An arrow's step is announced asynchronously: code that reads the slider right after a click sees
// the new value before any listener has heard of it.
TEST (ZRLFSliderComponent, ArrowStepsReachTheSliderListenersLaterOnTheMessageThread)
{
    ZRLFSliderComponent widget (false, false, true, false);
    widget.slider->setRange (0.0, 10.0, 1.0);
    SliderCounter counter;
    // Added after setRange(), so that only the arrow's step can be counted.
    widget.slider->addListener (&counter);

    widget.upArrow->onClick();
    EXPECT_DOUBLE_EQ (widget.slider->getValue(), 1.0);
    EXPECT_EQ (counter.changes, 0);

    // The result is not checked here; the count below shows whether the notification came, and
    // that one step did not announce itself twice.
    lumenfold::test::runMessageLoopUntil ([&counter]
                                          { return counter.changes > 0; },
                                          500);
    EXPECT_EQ (counter.changes, 1);

    // The counter is destroyed before the widget, so it must be taken off the slider first, or the
    // slider would keep a dangling pointer.
    widget.slider->removeListener (&counter);
}

TEST (ZRLFSliderComponent, TypedValuesAreNotRoundedByTheFineDrag)
{
    ZRLFSliderComponent widget (true, false, true, false);
    widget.setSize (200, 40);
    widget.slider->setRange (0.0, 300.0, 0.5);

    auto* box = textBoxOf (*widget.slider);
    ASSERT_NE (box, nullptr);
    // The synchronous notification makes the slider take over the text before the next line reads
    // its value.
    box->setText ("120.5", juce::sendNotificationSync);

    EXPECT_DOUBLE_EQ (widget.slider->getValue(), 120.5);

    // The range's interval still applies.
    box->setText ("7.3", juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (widget.slider->getValue(), 7.5);
}

// Typed text is first turned into a number and then limited to the range. G9 is (9 + 2) * 12 + 7 =
// 139 and ends at 127, and 1/99 gives 99, which ends at 64. Flats, lower case and plain numbers
// are accepted for notes, and a bare denominator for fractions.
TEST (ZRLFSliderComponent, TypedNotesAndFractionsAreLimitedToTheRange)
{
    struct Case
    {
        bool noteNames, fraction;
        const char* typed;
        double expected;
    };

    const Case cases[] = {
        {true, false, "Eb3", 63.0},
        {true, false, "c3", 60.0},
        {true, false, "-3", 0.0},
        {true, false, "G9", 127.0},
        {true, false, "64", 64.0},
        {true, false, "", 36.0},
        {false, true, "1/16", 16.0},
        {false, true, "4", 4.0},
        {false, true, "1/", 1.0},
        {false, true, "1/99", 64.0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        ZRLFSliderComponent widget (false, c.noteNames, true, c.fraction);
        widget.setSize (200, 40);

        if (c.noteNames)
            widget.slider->setRange (0.0, 127.0, 1.0);
        else
            widget.slider->setRange (1.0, 64.0, 1.0);

        // No row expects 50, so text that the slider ignored would make the row fail.
        widget.slider->setValue (50.0, juce::dontSendNotification);
        textBoxOf (*widget.slider)->setText (c.typed, juce::sendNotificationSync);

        EXPECT_DOUBLE_EQ (widget.slider->getValue(), c.expected);
    }
}

// One call passes the identifier and its help text on to the slider and the text box, and the
// slider must keep the widget's look afterwards.
TEST (ZRLFSliderComponent, TheIdentifierAndHelpTextReachTheSliderAndItsTextBox)
{
    ZRLFSliderComponent widget (false, false, true, false);
    const juce::String id = ZRParametersIDs::showLibraryPanel;
    const auto tip = ZRToolTips::getToolTipFor (id);
    // With an empty tip the comparisons below would also hold for a slider that never received
    // one.
    ASSERT_TRUE (tip.isNotEmpty());

    widget.addSliderIdAndToolTip (id);

    EXPECT_EQ (widget.getComponentID(), id);
    EXPECT_EQ (widget.slider->getComponentID(), id);
    EXPECT_EQ (widget.slider->getTooltip(), tip);
    EXPECT_EQ (&widget.slider->getLookAndFeel(), &widget.stepperLook);
    ASSERT_NE (textBoxOf (*widget.slider), nullptr);
    EXPECT_EQ (textBoxOf (*widget.slider)->getTooltip(), tip);

    // An identifier without help text has to clear the former tip, not leave it standing for the
    // wrong control.
    widget.addSliderIdAndToolTip ("noSuchControl");
    EXPECT_EQ (widget.slider->getTooltip(), juce::String());
    EXPECT_EQ (textBoxOf (*widget.slider)->getTooltip(), juce::String());
}

// The colour is held in several places: the widget, its look, the slider's colour table, the text
// box's own label colour and each button. All must follow one call, and the buttons' off colour is
// the same colour at about half opacity (0x80 of 255).
TEST (ZRLFSliderComponent, MainColourReachesTheTextTheLookAndTheButtons)
{
    ZRLFSliderComponent widget (true, false, true, false);
    const juce::Colour colour{0xffff8000};

    widget.setMainColour (colour);

    EXPECT_EQ (widget.mainColour, colour);
    EXPECT_EQ (widget.stepperLook.mainColour, colour);
    EXPECT_EQ (widget.slider->findColour (juce::Slider::textBoxTextColourId), colour);
    EXPECT_EQ (textBoxOf (*widget.slider)->findColour (juce::Label::textColourId), colour);

    for (auto* button : {widget.icon.get(), widget.upArrow.get(), widget.downArrow.get()})
    {
        EXPECT_EQ (button->mainColour, colour);
        EXPECT_EQ (button->offColour, colour.withAlpha ((juce::uint8) 0x80));
    }
}

TEST (ZRLFSliderComponent, PaintsARoundedOutlineAndOnRequestTheBackground)
{
    ZRLFSliderComponent widget (false, false, false, false);
    widget.setSize (200, 40);
    // The arrows remain visible, but they begin at x = 160, so the pixels sampled at x = 0 and x =
    // 100 show only the widget's own painting.
    widget.slider->setVisible (false); // the face alone
    widget.setMainColour (juce::Colours::orange);

    auto image = snapshot (widget);
    // The outline may cover an edge pixel only in part, so its colour is compared with the alpha
    // forced to full, and the next line checks that something was drawn at all.
    EXPECT_TRUE (lumenfold::test::coloursMatch (image.getPixelAt (0, 20).withAlpha (1.0f), juce::Colours::orange, 2));
    EXPECT_GT (image.getPixelAt (0, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the corner lies outside the rounded face";

    widget.fillBackground = true;
    widget.backgroundColour = juce::Colours::darkblue;
    // An image is a copy of one moment, so the changed fields show only in a new snapshot. The
    // corner must stay clear, as the fill follows the rounded shape too.
    image = snapshot (widget);
    EXPECT_EQ (image.getPixelAt (100, 20), juce::Colours::darkblue);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}
