/*
 * Checks one row of the trigger bar settings, the items of its octave list and its note light, by
 * reading child components and by painting them into images. Row tests mostly build a RowRig,
 * which puts a single 258 x 40 row on an engine of its own. Only the click on an include toggle
 * goes through a MidiOutputRig, whose block holds the rows beside an undo history. The light's
 * tests mix direct calls to the timer callback, which need no waiting, with runs of the message
 * loop in real time.
 */
#include "settings/ZRTriggerBarInfoComponent.h"

#include "MidiOutputRig.h"
#include "editor/ZRToolTips.h"
#include "look/ZRFonts.h"
#include "settings/ZRCallAfterDelay.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumenfold::test;

struct RowRig
{
    // The bar index counts from zero: bar 2 is the row that shows "3".
    explicit RowRig (unsigned char bar = 0)
    {
        row = std::make_unique<ZRTriggerBarInfoComponent> (engine.manager, bar);
        row->setBounds (0, 0, 258, 40);
    }

    // Declared before the row, so it is destroyed after it: the row is built from this engine's
    // manager.
    EditorEngine engine;
    std::unique_ptr<ZRTriggerBarInfoComponent> row;
};

//==============================================================================
TEST (TriggerBarRow, ThirdRowShowsItsNumberSixteenChannelsAndTheFiveOctaves)
{
    RowRig r (2);
    auto& row = *r.row;

    EXPECT_EQ (row.indexButton->getButtonText(), "3");
    EXPECT_TRUE (row.indexButton->getClickingTogglesState());

    auto& channels = *row.channelCombo->comboBox;
    ASSERT_EQ (channels.getNumItems(), 16);

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (channels.getItemText (i), juce::String (i + 1));
        // The IDs start at 2, so channel 1 has ID 2 and channel 16 has ID 17. Code that turns an
        // ID into a channel must subtract 1, and into an index 2.
        EXPECT_EQ (channels.getItemId (i), i + 2);
    }

    auto& octaves = *row.octaveCombo->comboBox;
    const char* texts[] = {"-24", "- 12", "0", "12", "24"};
    ASSERT_EQ (octaves.getNumItems(), 5);

    for (int k = 0; k < 5; ++k)
    {
        EXPECT_EQ (octaves.getItemText (k), texts[k]);
        // IDs run from 1 to 5 here, one above the index, since a JUCE combo box takes 0 to mean
        // that nothing is selected.
        EXPECT_EQ (octaves.getItemId (k), k + 1);
        EXPECT_EQ (row.octaveItems[k]->includeToggle->getComponentID(), "Include_option_when_Random");
        EXPECT_EQ (row.octaveItems[k]->includeToggle->getTooltip(), ZRToolTips::getToolTipFor ("Include_option_when_Random"));
        EXPECT_TRUE (row.octaveItems[k]->includeToggle->getClickingTogglesState());
    }

    // Filled in by the block; on its own the row shows option 2 once told.
    octaves.setSelectedItemIndex (2, juce::dontSendNotification);
    EXPECT_EQ (octaves.getText(), "0");

    EXPECT_TRUE (row.getRandomOctaveToggle().getClickingTogglesState());
    // Only the octave box carries an icon, dimmed to 0.3 while off; the channel box must not have
    // one.
    EXPECT_FLOAT_EQ (row.octaveCombo->icon->offAlpha, 0.3f);
    EXPECT_FALSE (row.channelCombo->hasIcon);
}

TEST (TriggerBarRow, RowOf258By40PlacesLightNumberChannelAndOctave)
{
    RowRig r;
    auto& row = *r.row;

    // The parts follow each other without gaps: 26 + 9 = 35, 35 + 28 = 63, 63 + 71 = 134, and the
    // octave box ends at 205, which leaves 53 px of the row to its right.
    EXPECT_EQ (row.led->getBounds(), juce::Rectangle<int> (26, 0, 9, 40));
    EXPECT_EQ (row.indexButton->getBounds(), juce::Rectangle<int> (35, 0, 28, 40));
    EXPECT_EQ (row.channelCombo->getBounds(), juce::Rectangle<int> (63, 0, 71, 40));
    EXPECT_EQ (row.octaveCombo->getBounds(), juce::Rectangle<int> (134, 0, 71, 40));
    EXPECT_TRUE (row.secondVoice->getBounds().isEmpty());

    // The channel box is pulled 15 % of the height (6 px) towards the number.
    EXPECT_EQ (row.channelCombo->comboBox->getX(), -6);
    EXPECT_EQ (row.octaveCombo->comboBox->getX(), 0);
    // Without an icon the channel box reserves no width for one.
    EXPECT_EQ (row.channelCombo->icon->getWidth(), 0);
}

TEST (TriggerBarRow, NumberButtonDrawsARingOf25Point2AndASemiBoldNumberOf16)
{
    RowRig r;
    auto& button = *r.row->indexButton;
    ASSERT_EQ (button.getWidth(), 28);

    const auto ring = ZRIndexButtonLAF::ringArea (28.0f, 40.0f);
    // 25.2 is 90 % of the 28 px width. The ring is centred in the 28 x 40 button, so its left edge
    // lies at (28 - 25.2) / 2 = 1.4.
    EXPECT_FLOAT_EQ (ring.getWidth(), 25.2f);
    EXPECT_FLOAT_EQ (ring.getCentreX(), 14.0f);
    EXPECT_FLOAT_EQ (ring.getCentreY(), 20.0f);

    // The height passed in, 999, is far from the button's 40 px, so a font of 16 cannot have been
    // scaled from this argument.
    const auto font = r.row->indexLook.getTextButtonFont (button, 999);
    EXPECT_FLOAT_EQ (font.getHeight(), 16.0f);
    EXPECT_EQ (font.getTypefaceName(), ZRFonts::semiBold (16.0f).getTypefaceName());

    // Off: the ring's middle shows the row; on: it fills with the main colour.
    const juce::Colour background (0xff000000), main (0xffffffff);
    r.row->setBackgroundColour (background);
    r.row->setMainColour (main);

    const auto middleOf = [&]
    {
        // The row is painted afresh on each call, so the pixel shows the toggle state of that
        // moment. 35 is the button's left edge, and 5 px further in is past the ring's edge at
        // 1.4.
        const auto image = paintFrame (*r.row);
        // Beside the number, inside the ring.
        return image.getPixelAt (35 + 5, 20);
    };

    EXPECT_EQ (middleOf(), background);
    button.setToggleState (true, juce::dontSendNotification);
    const auto filled = middleOf();
    // Only a lower limit is set on the brightness, so the fill need not be exactly the main
    // colour.
    EXPECT_GT (filled.getBrightness(), 0.6f);
}

//==============================================================================
TEST (TriggerBarRow, IncludeToggleOfOptionZeroInTheFirstRowWritesOnlyBarZerosFlagZero)
{
    MidiOutputRig r;
    ChangeProbe probe (r.manager);
    auto& table = r.model.getOctaveOptionsAvailableForTrigger();

    // A plain copy of the flags for 8 bars with 5 options each, read one by one because atomics
    // cannot be copied.
    std::array<std::array<bool, 5>, 8> before{};

    for (size_t b = 0; b < 8; ++b)
        for (size_t k = 0; k < 5; ++k)
            before[b][k] = table[b][k].load();

    // The click flips the flag, and the loop below expects true, so the test only makes sense if
    // the flag starts out false.
    ASSERT_FALSE (before[0][0]);
    MidiOutputRig::press (*r.block->getRow (0).octaveItems[0]->includeToggle);

    for (size_t b = 0; b < 8; ++b)
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ (table[b][k].load(), b == 0 && k == 0 ? true : before[b][k]) << b << k;

    // Writing an include flag sends no change notification and adds no undo step.
    EXPECT_TRUE (probe.calls.empty());
    EXPECT_EQ (r.undoSteps(), 0);

    // With nothing to undo, the flag has to stay set. The queue is drained first, so that a change
    // arriving late would still be seen.
    r.actions.undo();
    drainMessageQueue (20);
    EXPECT_TRUE (table[0][0].load());
}

TEST (TriggerBarRow, OpeningTheOctaveListMarksTheCurrentOptionAndReadsTheIncludeFlags)
{
    RowRig r (6);
    auto& table = r.engine.model.getOctaveOptionsAvailableForTrigger();
    // The flags are written straight into the model, so the row's toggles can only show them once
    // the list is opened and reads them.
    table[6][4] = true;
    table[6][1] = false;
    r.engine.model.setOctaveForTiggerBar (6, octaveMinus24, true);

    // The list's press callback.
    r.row->octaveCombo->comboBox->callback();

    // Entries 1 and 4 were set above. Entries 0, 2 and 3 rely on what the model already holds for
    // bar 6.
    const bool includes[] = {false, false, true, true, true};

    for (int k = 0; k < 5; ++k)
    {
        auto& item = *r.row->octaveItems[k];
        EXPECT_EQ (item.isSelected(), k == 0) << k;
        // JUCE keeps a component's alpha in 8 bits, so 0.5 comes back about 0.002 off; the
        // tolerance covers that.
        EXPECT_NEAR (item.label->getAlpha(), k == 0 ? 1.0f : 0.5f, 0.005f) << k;
        EXPECT_EQ (item.includeToggle->getToggleState(), includes[k]) << k;
    }
}

//==============================================================================
TEST (TriggerBarRow, DropDownItemPutsItsToggleLeftAndTheTextRight)
{
    ZRComboCustomItemWithButton item ("randomTrigger", "12", 4);
    item.setBounds (0, 0, 80, 30);

    // The toggle is a square with the item's height as its side, 30 px, and the label gets the
    // remaining 80 - 30 = 50.
    EXPECT_EQ (item.includeToggle->getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
    EXPECT_EQ (item.label->getBounds(), juce::Rectangle<int> (30, 0, 50, 30));
    EXPECT_FLOAT_EQ (item.includeToggle->iconInsetPercent, 24.0f);
    EXPECT_FLOAT_EQ (item.labelLook.fontHeightPercent, 50.0f);

    // Nothing is drawn but the hover.
    EXPECT_EQ (paintFrame (item).getPixelAt (60, 2).getAlpha(), 0);
    item.mouseEnter (mouseEventOn (item));
    EXPECT_TRUE (item.isHovered());
    // 0x1A is 26 of 255, a tint of about 10 %. The pixel at y = 2 lies above the centred text, so
    // only the hover can colour it.
    EXPECT_EQ (paintFrame (item).getPixelAt (60, 2).getAlpha(), 0x1A);
    item.mouseExit (mouseEventOn (item));
    EXPECT_FALSE (item.isHovered());

    int picked = 0;
    // The item reports the ID it was constructed with, here 4, and does so on the press, without
    // waiting for the release.
    item.onItemSelected = [&] (int id)
    { picked = id; };
    item.mouseDown (mouseEventOn (item));
    EXPECT_EQ (picked, 4);

    // An empty callback is simply not called.
    item.onItemSelected = nullptr;
    item.mouseDown (mouseEventOn (item));
}

//==============================================================================
TEST (TriggerBarLight, OneLitPeriodPerFirstNoteThatOnlyItsTimerEnds)
{
    ZRLed led;
    auto& timer = led.getOffTimer();
    EXPECT_FALSE (led.isLit());

    led.light();
    EXPECT_TRUE (led.isLit());
    EXPECT_TRUE (timer.isTimerRunning());
    EXPECT_EQ (timer.getTimerInterval(), 300);

    // Notes at 100 and 200 ms neither restart the count nor do anything else.
    timer.stopTimer();
    // The timer was stopped by hand, so a light() that restarted the count would show up as a
    // running timer. While lit, further calls must change nothing.
    led.light();
    led.light();
    EXPECT_FALSE (timer.isTimerRunning());
    EXPECT_TRUE (led.isLit());

    // 300 ms after the first note.
    timer.timerCallback();
    EXPECT_FALSE (led.isLit());
    EXPECT_FALSE (timer.isTimerRunning());

    // A note at 350 ms.
    led.light();
    // Once dark, the light accepts a note again and starts a full new period.
    EXPECT_TRUE (led.isLit());
    EXPECT_TRUE (timer.isTimerRunning());
}

TEST (TriggerBarLight, GoesDarkOnItsOwnAboutThreeHundredMillisecondsLater)
{
    // The framework's timer thread counts a new timer from its own last tick,
    // so a timer may fire early by up to the gap between ticks; a fast timer
    // keeps those gaps short, as the editor's own timers do.
    struct Pacer : juce::Timer
    {
        void timerCallback() override {}
    } pacer;
    pacer.startTimer (2);
    drainMessageQueue (20);

    ZRLed led;
    // Taken before light(), so the measured time can only be longer than the lit period, not
    // shorter.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    led.light();

    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return !led.isLit(); },
                                      5000));
    // Allows the timer to fire up to 15 ms before its 300 ms. The only upper limit is the 5 s wait
    // above.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 285.0);
}

TEST (TriggerBarLight, DrawsADiscOfHalfItsSmallerSideOnlyWhileLit)
{
    ZRLed led;
    // The smaller side is 9, so the disc is 4.5 px wide around (4.5, 20) and spans y from 17.75 to
    // 22.25. The pixel at y = 20 is inside it and the one at y = 10 is outside.
    led.setBounds (0, 0, 9, 40);
    led.backgroundColour = juce::Colours::black;
    led.mainColour = juce::Colours::white;

    EXPECT_EQ (paintFrame (led).getPixelAt (4, 20), juce::Colours::black);
    led.light();
    EXPECT_EQ (paintFrame (led).getPixelAt (4, 20), juce::Colours::white);
    EXPECT_EQ (paintFrame (led).getPixelAt (4, 10), juce::Colours::black);

    bool self = true, children = true;
    // Both variables start as true, so the checks pass only if the call really writes false.
    led.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    // JUCE does not paint what lies behind an opaque component, so the light has to fill its whole
    // area itself, also while dark.
    EXPECT_TRUE (led.isOpaque());
}

TEST (TriggerBarLight, CallAfterDelayStopsBeforeItCallsAndToleratesNoFunction)
{
    int calls = 0;
    ZRCallAfterDelay timer (50, [&]
                            { ++calls; });
    timer.start();
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return calls > 0; }));
    // JUCE timers repeat until stopped. Three times the 50 ms delay leaves room for a second call,
    // which must not come.
    drainMessageQueue (150);
    EXPECT_EQ (calls, 1);
    EXPECT_FALSE (timer.isTimerRunning());

    ZRCallAfterDelay empty (10, nullptr);
    empty.start();
    // Called directly, so the missing function is met without waiting for the 10 ms to pass.
    empty.timerCallback();
    EXPECT_FALSE (empty.isTimerRunning());
}
} // namespace
