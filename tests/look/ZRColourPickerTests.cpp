#include <gtest/gtest.h>

#include "editor/ColoursBarRig.h"
#include "TestHelpers.h"
#include "look/ZRColourPicker.h"
#include "look/ZRColours.h"
#include "support/FindDescendant.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

using lumenfold::test::ColoursBarRig;
using lumenfold::test::drainMessageQueue;
using lumenfold::test::drainMessageQueueUntil;
using lumenfold::test::findDescendant;

namespace
{
/** Records when the selector's change messages arrive: a run restarts its
    timer on each of them, so their spacing, not the test's, decides whether a
    drag holds together. */
struct DeliveryClock : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();

        if (deliveries > 0)
            longestGap = juce::jmax (longestGap, now - last);

        last = now;
        ++deliveries;
    }

    int deliveries = 0;
    double last = 0.0;
    double longestGap = 0.0;
};

/** Changes the picker's colour count times, each once the previous change
    has arrived, as a drag would. Returns the longest time the run went
    without a change, up to the return; a loaded machine can stretch it past
    the run's end, and the caller then learns nothing about runs. */
double dragThrough (ZRColourPicker& picker, int count, juce::uint8 green)
{
    DeliveryClock clock;
    auto& selector = picker.getSelector();
    selector.addChangeListener (&clock);

    for (int i = 0; i < count; ++i)
    {
        const auto before = clock.deliveries;
        selector.setCurrentColour (juce::Colour ((juce::uint8) (10 * i + 5), green, (juce::uint8) 80));
        lumenfold::test::runMessageLoopUntil ([&clock, before] { return clock.deliveries > before; }, 10000);
    }

    selector.removeChangeListener (&clock);
    return juce::jmax (clock.longestGap, juce::Time::getMillisecondCounterHiRes() - clock.last);
}

/** A drag whose changes came too far apart to be one run says nothing about runs. */
constexpr double tooSlowForOneRun = ZRColourSelector::runEndDelayMs - 30;

/** Whether the picker's opening and the drag just made held together as one
    run: no run has closed since the step index was read before the opening.
    The opening writes its colour as a change of its own, long before the
    drag's first change on a loaded machine, and the drag's own spacing does
    not show that pause. Read right after the drag, while its run is open. */
bool heldTogether (ColoursBarRig& rig, int indexBeforeOpening, double longestGap)
{
    return longestGap <= tooSlowForOneRun && rig.actions().getCurrentIndex() == indexBeforeOpening;
}

/** Lets the pending change message arrive, then waits for its run to end. */
bool runEnded (ColoursBarRig& rig)
{
    drainMessageQueue (30);
    return drainMessageQueueUntil ([&rig]
                                   { return !rig.actions().isActionOpen(); },
                                   10000);
}

} // namespace

//==============================================================================
TEST (ZRColourPicker, TakesAQuarterOfTheWindowsWidthAndTwoFifthsOfItsHeight)
{
    ColoursBarRig rig;
    auto picker = rig.bar->createColourPicker (mainDestination);

    EXPECT_EQ (picker->getBounds(), juce::Rectangle<int> (0, 0, 250, 320));
    EXPECT_EQ (picker->getSelector().getBounds(), picker->getLocalBounds());
    EXPECT_EQ (picker->getSelector().findColour (juce::ColourSelector::backgroundColourId), ZRColours::background);
    EXPECT_EQ (picker->getSelector().findColour (juce::ColourSelector::labelTextColourId), ZRColours::mainColour);
    EXPECT_EQ (rig.look.editedDestination, mainDestination);
}

TEST (ZRColourPicker, OpenedAndClosedUntouchedLeavesOneStepAndOneUpdate)
{
    for (const auto closeEarly : {false, true})
    {
        ColoursBarRig rig;
        lumenfold::test::LookLog log (rig.look);
        const auto before = rig.actions().getCurrentIndex();
        const auto colour = rig.look.mainColour;

        auto picker = rig.bar->createColourPicker (mainDestination);

        if (closeEarly)
        {
            // Closed as soon as the opening's run has begun.
            ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([&rig, before]
                                                               { return rig.actions().isActionOpen() || rig.actions().getCurrentIndex() != before; },
                                                               10000));

            if (! rig.actions().isActionOpen())
                GTEST_SKIP() << "the machine is too loaded to close the picker during its run";

            picker.reset();
        }

        EXPECT_TRUE (runEnded (rig));
        EXPECT_EQ (rig.actions().getCurrentIndex(), before + 1) << closeEarly;
        EXPECT_EQ (log.colourUpdates, 1) << closeEarly;
        EXPECT_EQ (rig.look.mainColour, colour);
    }
}

TEST (ZRColourPicker, ADragWithoutPausesIsOneUndoStepBackToTheColourBeforeIt)
{
    ColoursBarRig rig;
    const juce::Colour before (0xff203040);
    rig.look.setColouForDestination (centerNotesDestination, before);
    const auto index = rig.actions().getCurrentIndex();

    auto picker = rig.bar->createColourPicker (centerNotesDestination);

    if (! heldTogether (rig, index, dragThrough (*picker, 12, 0x77)))
        GTEST_SKIP() << "the machine is too loaded to drag without pauses";

    // The look followed the drag live.
    EXPECT_EQ (rig.look.centerNotesColour, juce::Colour ((juce::uint8) 115, (juce::uint8) 0x77, (juce::uint8) 80));

    ASSERT_TRUE (runEnded (rig));
    EXPECT_EQ (rig.actions().getCurrentIndex(), index + 1);

    rig.actions().undo();
    EXPECT_EQ (rig.look.centerNotesColour, before);
}

TEST (ZRColourPicker, APauseOfTheRunsLengthSplitsADragIntoTwoSteps)
{
    ColoursBarRig rig;
    const auto index = rig.actions().getCurrentIndex();
    auto picker = rig.bar->createColourPicker (outerNotesDestination);

    auto longest = dragThrough (*picker, 4, 0x10);

    if (! heldTogether (rig, index, longest))
        GTEST_SKIP() << "the machine is too loaded to drag without pauses";

    drainMessageQueue (ZRColourSelector::runEndDelayMs + 150);
    EXPECT_TRUE (drainMessageQueueUntil ([&rig]
                                         { return ! rig.actions().isActionOpen(); },
                                         10000))
        << "a pause longer than a run did not end it";
    longest = juce::jmax (longest, dragThrough (*picker, 4, 0x20));

    if (! heldTogether (rig, index + 1, longest))
        GTEST_SKIP() << "the machine is too loaded to drag without pauses";

    ASSERT_TRUE (runEnded (rig));
    EXPECT_EQ (rig.actions().getCurrentIndex(), index + 2);

    // One undo goes back to where the first part ended.
    rig.actions().undo();
    EXPECT_EQ (rig.look.outerNotesColour, juce::Colour ((juce::uint8) 35, (juce::uint8) 0x10, (juce::uint8) 80));
}

TEST (ZRColourPicker, ATypedHexadecimalColourIsOneStepAndOneWrite)
{
    ColoursBarRig rig;
    auto picker = rig.bar->createColourPicker (backgroundDestination);
    ASSERT_TRUE (runEnded (rig));

    lumenfold::test::LookLog log (rig.look);
    const auto index = rig.actions().getCurrentIndex();

    // The colour text at the top is the one label not inside a slider.
    auto* hexLabel = findDescendant<juce::Label> (picker->getSelector(), [] (juce::Label& l)
                                             { return dynamic_cast<juce::Slider*> (l.getParentComponent()) == nullptr; });
    ASSERT_NE (hexLabel, nullptr);
    hexLabel->showEditor();
    ASSERT_NE (hexLabel->getCurrentTextEditor(), nullptr);
    auto* editor = hexLabel->getCurrentTextEditor();
    editor->setText ("3366cc");
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    ASSERT_TRUE (runEnded (rig));
    EXPECT_EQ (rig.look.backgroundColour, juce::Colour (0xff3366cc));
    EXPECT_EQ (rig.actions().getCurrentIndex(), index + 1);
    EXPECT_EQ (log.colourUpdates, 1);
}

TEST (ZRColourPicker, ClosingDuringARunClosesItsStepSoTheNextEditRecordsItsOwn)
{
    ColoursBarRig rig;
    const juce::Colour before (0xff506070);
    rig.look.setColouForDestination (mainDestination, before);
    const auto index = rig.actions().getCurrentIndex();

    auto picker = rig.bar->createColourPicker (mainDestination);

    if (! heldTogether (rig, index, dragThrough (*picker, 3, 0x44)))
        GTEST_SKIP() << "the machine is too loaded to drag without pauses";

    ASSERT_TRUE (rig.actions().isActionOpen());

    picker.reset();
    EXPECT_FALSE (rig.actions().isActionOpen());
    EXPECT_EQ (rig.actions().getCurrentIndex(), index + 1);

    const auto dragged = rig.look.mainColour;
    rig.bar->resetColour (mainDestination);
    EXPECT_EQ (rig.actions().getCurrentIndex(), index + 2);

    rig.actions().undo();
    EXPECT_EQ (rig.look.mainColour, dragged);
    rig.actions().undo();
    EXPECT_EQ (rig.look.mainColour, before);
}

TEST (ZRColourPicker, ShowsATranslucentLookColourOpaqueAndWritesItBackOpaque)
{
    ColoursBarRig rig;
    rig.look.setColouForDestination (outerNotesDestination, juce::Colour (0x40a0b0c0));

    auto picker = rig.bar->createColourPicker (outerNotesDestination);
    EXPECT_EQ (picker->getSelector().getCurrentColour(), juce::Colour (0xffa0b0c0));

    picker->getSelector().setCurrentColour (juce::Colour (0x10102030));
    ASSERT_TRUE (runEnded (rig));
    EXPECT_EQ (rig.look.outerNotesColour, juce::Colour (0xff102030));
}

TEST (ZRColourPicker, ABarDestroyedWithThePickerOpenClosesTheStepAndIsNeverReachedAgain)
{
    ColoursBarRig rig;
    auto picker = rig.bar->createColourPicker (mainDestination);

    if (dragThrough (*picker, 2, 0x55) > tooSlowForOneRun)
        GTEST_SKIP() << "the machine is too loaded to drag without pauses";

    ASSERT_TRUE (rig.actions().isActionOpen());
    const auto index = rig.actions().getCurrentIndex();

    rig.bar.reset();
    EXPECT_FALSE (rig.actions().isActionOpen());
    EXPECT_EQ (rig.actions().getCurrentIndex(), index + 1);

    // Changes after the bar went reach neither the look nor the history.
    lumenfold::test::LookLog log (rig.look);
    dragThrough (*picker, 3, 0x66);
    picker.reset();
    drainMessageQueue (ZRColourSelector::runEndDelayMs + 100);
    EXPECT_EQ (log.colourUpdates, 0);
    EXPECT_EQ (rig.actions().getCurrentIndex(), index + 1);
}

//==============================================================================
TEST (ZRColourSelectorLAF, SliderTextBoxesIgnoreTheWheelAndEditOnTheFixedColours)
{
    ColoursBarRig rig;
    auto picker = rig.bar->createColourPicker (mainDestination);
    ASSERT_TRUE (runEnded (rig));

    auto* slider = findDescendant<juce::Slider> (picker->getSelector());
    ASSERT_NE (slider, nullptr);
    auto* box = findDescendant<ZRColourSelectorLAF::StepperSliderTextBox> (*slider);
    ASSERT_NE (box, nullptr) << "the slider's text box is not the picker's own";

    EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (box->findColour (juce::Label::outlineWhenEditingColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (box->findColour (juce::Label::textColourId), slider->findColour (juce::Slider::textBoxTextColourId));

    const auto value = slider->getValue();
    const auto index = rig.actions().getCurrentIndex();
    juce::MouseWheelDetails wheel{0.0f, 1.0f, false, false, false};
    box->mouseWheelMove (lumenfold::test::mouseEventOn (*box), wheel);
    drainMessageQueue();
    EXPECT_EQ (slider->getValue(), value);
    EXPECT_EQ (rig.actions().getCurrentIndex(), index);

    box->showEditor();
    auto* editor = box->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBounds(), box->getLocalBounds());
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (editor->getTopIndent(), 0);
    EXPECT_EQ (editor->findColour (juce::CaretComponent::caretColourId), ZRColours::mainColour);

    // Painted while editing, the box is the fixed background edge to edge.
    juce::Image image (juce::Image::ARGB, box->getWidth(), box->getHeight(), true);
    {
        juce::Graphics g (image);
        box->paint (g);
    }
    EXPECT_EQ (image.getPixelAt (0, 0), ZRColours::background);
    EXPECT_EQ (image.getPixelAt (box->getWidth() - 1, box->getHeight() - 1), ZRColours::background);
    box->hideEditor (true);
}

TEST (ZRColourPicker, PaintsTheSelectorOnTheFixedBackground)
{
    ColoursBarRig rig;
    rig.look.setColouForDestination (backgroundDestination, juce::Colour (0xffe0e0e0));
    auto picker = rig.bar->createColourPicker (mainDestination);
    ASSERT_TRUE (runEnded (rig));

    const auto image = lumenfold::test::paintFrame (*picker);
    lumenfold::test::keepSnapshot (image, "colourPicker");
    EXPECT_EQ (image.getPixelAt (1, picker->getHeight() - 2), ZRColours::background);
}
