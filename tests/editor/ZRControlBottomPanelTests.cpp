/*
 * Checks a strip of note, velocity, transport and capture controls against the model they edit.
 * The tests go both ways: a model change must move the controls without recording an edit, and a
 * click, arrow or drag must reach the model with the right number of undo steps. A BottomPanelRig
 * gives the model, the manager and, through build(), the panel; the run mode passed to build()
 * decides some of the enable states. The queue is drained after model changes and clicks, before
 * the controls are read. Two tests use mouse input through a window and are skipped without a
 * display.
 */
#include <gtest/gtest.h>

#include "BottomPanelRig.h"
#include "editor/ZRToolTips.h"
#include "look/ZRLookManager.h"
#include "shared/ZRParametersIDs.h"
#include "widgets/WidgetTestHelpers.h"

using namespace lumenfold::test;

namespace
{
// Short names for the two run modes. Flags has a bool member with the same name as the second:
// f.app is the flag, app alone is the mode.
const auto plugin = ZRManager::RunMode::plugin;
const auto app = ZRManager::RunMode::standalone;

// Compares channel by channel, alpha included. The 8 bit channels are widened to int before the
// subtraction, so 10 - 12 gives -2 and passes with the default tolerance instead of wrapping
// round.
bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}
} // namespace

//==============================================================================
TEST (ZRControlBottomPanel, LaysOutOneRowAt900x105)
{
    BottomPanelRig rig;
    auto& p = rig.build();

    struct Row
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };

    // Positions are in the panel's coordinates. The left group is five buttons of 40 in a row,
    // ending at 16 + 5 * 40 = 216. The note group closes up in the same way: 245 + 63 = 308 and
    // 308 + 51 = 359. One pixel stays free between the velocity sliders, as 486 + 63 = 549 and the
    // next starts at 550.
    const Row rows[] = {
        {p.linkPlayWithDawButton.get(), {16, 35, 40, 36}},
        {p.playButton.get(), {56, 35, 40, 36}},
        {p.invertDirectionButton.get(), {96, 35, 40, 36}},
        {p.keyboardModeButton.get(), {136, 35, 40, 36}},
        {p.retriggerButton.get(), {176, 35, 40, 36}},
        {p.minNoteSlider.get(), {245, 35, 63, 36}},
        {p.linkRangeNotesButton.get(), {308, 35, 51, 36}},
        {p.maxNoteSlider.get(), {359, 35, 63, 36}},
        {p.randomVelocityButton.get(), {436, 35, 50, 36}},
        {p.minVelocitySlider.get(), {486, 35, 63, 36}},
        {p.maxVelocitySlider.get(), {550, 35, 63, 36}},
        {p.midiRecorderController.get(), {644, 35, 242, 36}},
        // Each label as wide and high as its widget, lifted above it.
        {p.minNoteLabel.get(), {245, 6, 63, 36}},
        {p.maxNoteLabel.get(), {359, 6, 63, 36}},
        {p.minVelocityLabel.get(), {486, 6, 63, 36}},
        {p.maxVelocityLabel.get(), {550, 6, 63, 36}},
    };

    for (const auto& r : rows)
        EXPECT_EQ (r.component->getBounds(), r.bounds) << r.component->getComponentID();

    // The capture's buttons are placed in its own coordinates and fill its width: 143 + 54 + 45 =
    // 242.
    auto& capture = *p.midiRecorderController;
    EXPECT_EQ (capture.recordButton->getBounds(), juce::Rectangle<int> (0, 0, 143, 36));
    EXPECT_EQ (capture.exportButton->getBounds(), juce::Rectangle<int> (143, 0, 54, 36));
    EXPECT_EQ (capture.dragButton->getBounds(), juce::Rectangle<int> (197, 0, 45, 36));
}

TEST (ZRControlBottomPanel, ANarrowStripNeverGivesANegativeWidth)
{
    BottomPanelRig rig;
    auto& p = rig.build();

    for (const auto& size : {juce::Point<int>{0, 0}, juce::Point<int>{3, 2}, juce::Point<int>{40, 10}})
    {
        // The size differs from the one before each time, so JUCE calls resized() and the panel
        // lays out its children again.
        p.setSize (size.x, size.y);

        for (auto* child : p.getChildren())
            EXPECT_GE (child->getWidth(), 0);
    }
}

TEST (ZRControlBottomPanel, ChildrenCarryTheirIdentifiersTipsImagesAndSettings)
{
    BottomPanelRig rig;
    auto& p = rig.build();

    // Creation order is the children's order.
    const juce::Component* order[] = {p.midiRecorderController.get(), p.minNoteLabel.get(), p.minNoteSlider.get(),
                                      p.maxNoteLabel.get(), p.maxNoteSlider.get(), p.minVelocityLabel.get(),
                                      p.minVelocitySlider.get(), p.maxVelocityLabel.get(), p.maxVelocitySlider.get(),
                                      p.linkRangeNotesButton.get(), p.randomVelocityButton.get(),
                                      p.linkPlayWithDawButton.get(), p.keyboardModeButton.get(),
                                      p.retriggerButton.get(), p.invertDirectionButton.get(), p.playButton.get()};
    // Asserted before the loop, which walks the children and the expected list by index up to 16.
    ASSERT_EQ (p.getNumChildComponents(), 16);

    for (int i = 0; i < 16; ++i)
    {
        // JUCE paints children in this order, back to front, so the index also decides which of
        // two overlapping ones lies on top. The labels do overlap their widgets: they reach down
        // to y = 42, and the widgets start at 35.
        EXPECT_EQ (p.getChildComponent (i), order[i]) << i;
        EXPECT_TRUE (order[i]->isVisible()) << i;
    }

    struct ButtonRow
    {
        ZRButtonWithOneIconCustomColour* button;
        const char* image;
        const juce::String& identifier;
        float inset;
    };

    const ButtonRow buttons[] = {
        {p.linkRangeNotesButton.get(), "link", ZRParametersIDs::linkRangeNotesActive, 31.0f},
        {p.randomVelocityButton.get(), "mod_random", ZRParametersIDs::randomVelocityActive, 26.0f},
        {p.linkPlayWithDawButton.get(), "link_transport", ZRParametersIDs::linkPlayWithDaw, 21.0f},
        {p.keyboardModeButton.get(), "keyboard", ZRParametersIDs::keyboardModeActive, 26.0f},
        {p.retriggerButton.get(), "retrigger", ZRParametersIDs::retriggerActive, 26.0f},
        {p.invertDirectionButton.get(), "reverse", ZRParametersIDs::invertDirection, 26.0f},
        {p.playButton.get(), "pause", ZRParametersIDs::transportPlay, 28.0f},
    };

    for (const auto& b : buttons)
    {
        SCOPED_TRACE (b.identifier);
        EXPECT_EQ (b.button->getImageName(), b.image);
        EXPECT_EQ (b.button->getComponentID(), b.identifier);
        EXPECT_EQ (b.button->getTooltip(), ZRToolTips::getToolTipFor (b.identifier));
        EXPECT_TRUE (b.button->getClickingTogglesState());
        EXPECT_FLOAT_EQ (b.button->iconInsetPercent, b.inset);
    }

    // The table above holds the play button's picture for the on state, pause; switched off, it
    // shows play. The picture therefore names what a click will do.
    EXPECT_EQ (p.playButton->offImageName, "play");
    // The comparison in the loop would also pass with two empty tips, so here one text is required
    // to exist.
    EXPECT_FALSE (ZRToolTips::getToolTipFor ("Retrigger").isEmpty());

    struct SliderRow
    {
        ZRLFSliderComponent* widget;
        const juce::String& identifier;
        bool noteNames;
        const char* up;
        const char* down;
    };

    const SliderRow sliders[] = {
        {p.minNoteSlider.get(), ZRParametersIDs::minNote, true, "", ""},
        {p.maxNoteSlider.get(), ZRParametersIDs::maxNote, true, "", ""},
        {p.minVelocitySlider.get(), ZRParametersIDs::minVelocity, false, "Increment_min_Velocity", "Decrement_min_Velocity"},
        {p.maxVelocitySlider.get(), ZRParametersIDs::maxVelocity, false, "Increment_max_Velocity", "Decrement_max_Velocity"},
    };

    for (const auto& s : sliders)
    {
        SCOPED_TRACE (s.identifier);
        EXPECT_EQ (s.widget->getComponentID(), s.identifier);
        // The inner slider carries the widget's ID too. It is the inner slider that the panel's
        // drag handlers receive, as the drag test below shows.
        EXPECT_EQ (s.widget->slider->getComponentID(), s.identifier);
        EXPECT_EQ (s.widget->slider->getMinimum(), 0.0);
        EXPECT_EQ (s.widget->slider->getMaximum(), 127.0);
        EXPECT_EQ (s.widget->slider->getInterval(), 1.0);
        EXPECT_TRUE (s.widget->fillBackground);
        EXPECT_FLOAT_EQ (s.widget->sliderOffsetPercent, -12.9252f);
        EXPECT_FALSE (s.widget->icon->isVisible());
        EXPECT_EQ (s.widget->upArrow->getComponentID(), s.up);
        EXPECT_EQ (s.widget->downArrow->getComponentID(), s.down);
        // Key 61 is C#3 when 60 is C3. Comparing two bools covers both kinds of slider in one
        // line: the note sliders must give this name and the velocity sliders must not.
        EXPECT_EQ (s.widget->slider->getTextFromValue (61.0) == "C#3", s.noteNames);
    }

    struct LabelRow
    {
        juce::Label* label;
        const char* text;
    };

    for (const auto& l : {LabelRow{p.minNoteLabel.get(), "NOTE MIN"}, LabelRow{p.maxNoteLabel.get(), "NOTE MAX"},
                          LabelRow{p.minVelocityLabel.get(), "VEL MIN"}, LabelRow{p.maxVelocityLabel.get(), "VEL MAX"}})
    {
        EXPECT_EQ (l.label->getText(), l.text);
        EXPECT_EQ (l.label->getJustificationType(), juce::Justification (juce::Justification::centred));
        // Compared by address: the four labels share the panel's own labelLook. JUCE does not own
        // a look it is given, so labelLook has to live as long as the labels use it.
        EXPECT_EQ (&l.label->getLookAndFeel(), &p.labelLook);
        // Both start as true, so the false expected below has to come from the label. With both
        // false, a click on a label goes through to what lies beneath it.
        bool self = true, children = true;
        l.label->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_FALSE (children);
    }

    EXPECT_FLOAT_EQ (p.labelLook.fontHeightPercent, 37.0f);
    EXPECT_TRUE (p.isOpaque());
}

//==============================================================================
namespace
{
// The input from which expectEnablement works out the expected states. The order of the members
// matters, because everyPossibleCombination fills them by position from bits 0 to 4.
struct Flags
{
    bool keyboard, randomVelocity, linkPlay, app, inputNotes;
};

// Builds the text for a failure trace, so that a failing check names its combination, for example:
// plugin keyboard input.
std::string describe (const Flags& f)
{
    return std::string (f.app ? "app" : "plugin") + (f.keyboard ? " keyboard" : "") + (f.randomVelocity ? " random" : "") + (f.linkPlay ? " link" : "") + (f.inputNotes ? " input" : "");
}

/** Every enable state and alpha the flags decide. */
void expectEnablement (ZRControlBottomPanel& p, const Flags& f)
{
    // A dimmed control has an alpha of 0.5. JUCE keeps a component's alpha in 8 bits, so it reads
    // back as roughly 0.498 or 0.502; the checks below allow 0.01 for that.
    const auto dim = [] (bool dimmed)
    { return dimmed ? 0.5f : 1.0f; };
    // In the application the link is shown as off even when the model holds the flag.
    const auto linked = f.linkPlay && !f.app;

    EXPECT_EQ (p.keyboardModeButton->getToggleState(), f.keyboard);
    EXPECT_EQ (p.randomVelocityButton->getToggleState(), f.randomVelocity);

    // Keyboard mode takes the low note out of use, and its slider and label are dimmed together.
    EXPECT_EQ (p.minNoteSlider->isEnabled(), !f.keyboard);
    EXPECT_NEAR (p.minNoteSlider->getAlpha(), dim (f.keyboard), 0.01f);
    EXPECT_NEAR (p.minNoteLabel->getAlpha(), dim (f.keyboard), 0.01f);

    // The low velocity can be set only while keyboard mode or random velocity is on. With neither,
    // its slider is disabled and dimmed, while the high velocity stays usable in every
    // combination.
    const auto lowVelocityCounts = f.keyboard || f.randomVelocity;
    EXPECT_EQ (p.minVelocitySlider->isEnabled(), lowVelocityCounts);
    EXPECT_NEAR (p.minVelocitySlider->getAlpha(), dim (!lowVelocityCounts), 0.01f);
    EXPECT_NEAR (p.minVelocityLabel->getAlpha(), dim (!lowVelocityCounts), 0.01f);
    EXPECT_TRUE (p.maxVelocitySlider->isEnabled());

    // Play is locked in keyboard mode and, in a plugin, also while it is linked to the DAW. In the
    // application the link does not lock it: with keyboard off and both app and linkPlay on, the
    // result is true.
    EXPECT_EQ (p.playButton->isEnabled(), !f.keyboard && (f.app || !f.linkPlay));

    EXPECT_EQ (p.linkPlayWithDawButton->isEnabled(), !f.app);
    EXPECT_NEAR (p.linkPlayWithDawButton->getAlpha(), dim (f.app), 0.01f);
    EXPECT_EQ (p.linkPlayWithDawButton->getToggleState(), linked);

    EXPECT_EQ (p.maxNoteSlider->isEnabled(), !f.inputNotes);
    EXPECT_NEAR (p.maxNoteSlider->getAlpha(), dim (f.inputNotes), 0.01f);
    EXPECT_EQ (p.linkRangeNotesButton->isEnabled(), !f.inputNotes);
    EXPECT_NEAR (p.linkRangeNotesButton->getAlpha(), dim (f.inputNotes), 0.01f);
    // The label is disabled along with its slider but keeps its full alpha, unlike the low note's
    // label, which is dimmed.
    EXPECT_EQ (p.maxNoteLabel->isEnabled(), !f.inputNotes);
    EXPECT_NEAR (p.maxNoteLabel->getAlpha(), 1.0f, 0.01f);
}

std::vector<Flags> everyPossibleCombination()
{
    std::vector<Flags> all;

    // Bit 0 is keyboard, 1 random velocity, 2 link play, 3 application and 4 input notes. For
    // example, 26 = 2 + 8 + 16 is the application with random velocity and input notes. Of the 32
    // values, the 8 with bits 0 and 2 both set are dropped, beginning with 5 = 1 + 4, so 24
    // remain.
    for (int bits = 0; bits < 32; ++bits)
    {
        const Flags f{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};

        // The model never keeps both: each switches the other off.
        if (!(f.keyboard && f.linkPlay))
            all.push_back (f);
    }

    return all;
}

// Sets every flag except app, which the caller turns into the mode for build(). Each flag is
// written whether it is on or off, so nothing is left over from an earlier combination on the same
// rig. The changes run inside inPlugin because the model refuses link play in the application.
void applyFlags (BottomPanelRig& rig, const Flags& f)
{
    rig.inPlugin ([&]
                  {
                      // Input notes switch keyboard mode on, and link play
                      // switches it off, so they go first.
                      rig.model.setUseInputNotes (f.inputNotes, false);
                      rig.model.setKeyboardModeActive (f.keyboard, false);
                      rig.model.setLinkPlayWithDAW (f.linkPlay);
                      rig.model.setRandomVelocityActive (f.randomVelocity, false); });
}
} // namespace

TEST (ZRControlBottomPanel, FlagsDecideWhatIsEnabledAndDimmedWhenTheStripIsBuilt)
{
    for (const auto& f : everyPossibleCombination())
    {
        SCOPED_TRACE (describe (f));
        // Each combination gets its own rig, and the flags are set before the panel exists. The
        // panel hears of no change, so it has to take its states from the model while it is being
        // built.
        BottomPanelRig rig;
        applyFlags (rig, f);
        auto& p = rig.build (f.app ? app : plugin);
        expectEnablement (p, f);
    }
}

TEST (ZRControlBottomPanel, FlagsDecideWhatIsEnabledAndDimmedAsTheyChange)
{
    for (const auto& mode : {plugin, app})
    {
        // One panel goes through the combinations in turn, so whatever an earlier one disabled or
        // dimmed has to be put back by the next. Of the 24 combinations, 12 are used for the
        // plugin and 8 for the application.
        BottomPanelRig rig;
        auto& p = rig.build (mode);

        for (const auto& wanted : everyPossibleCombination())
        {
            // In the application the model refuses link play, so only a state
            // built elsewhere holds it (the case above).
            if (wanted.app != (mode == app) || (wanted.app && wanted.linkPlay))
                continue;

            SCOPED_TRACE (describe (wanted));
            applyFlags (rig, wanted);
            // Lets pending changes reach the panel before its states are read.
            drainMessageQueue (2);
            expectEnablement (p, wanted);
        }
    }
}

//==============================================================================
TEST (ZRControlBottomPanel, ModelChangesMoveTheControlsWithoutAnEditOrAnUndoStep)
{
    BottomPanelRig rig;
    auto& p = rig.build();
    auto& m = rig.model;
    const auto steps = rig.undoSteps();

    // The link goes off before the notes are set, so the 40 and 90 expected below do not depend on
    // what linking does to a range.
    m.setLinkRangeNotesActive (false, true);
    m.setMinNote (40, true);
    m.setMaxNote (90, true);
    m.setMinVelocity (30, true);
    m.setMaxVelocity (110, true);
    // Turned round from its present value, so that this is a real change whatever the default is.
    m.setRetriggerActive (!m.getRetriggerActive(), true);
    m.setInvertDirection (true, true);
    m.setPlay (true);
    drainMessageQueue (5);

    EXPECT_EQ (p.minNoteSlider->slider->getValue(), 40.0);
    EXPECT_EQ (p.maxNoteSlider->slider->getValue(), 90.0);
    EXPECT_EQ (p.minVelocitySlider->slider->getValue(), 30.0);
    EXPECT_EQ (p.maxVelocitySlider->slider->getValue(), 110.0);
    EXPECT_FALSE (p.linkRangeNotesButton->getToggleState());
    EXPECT_EQ (p.retriggerButton->getToggleState(), m.getRetriggerActive());
    EXPECT_TRUE (p.invertDirectionButton->getToggleState());
    EXPECT_TRUE (p.playButton->getToggleState());

    EXPECT_EQ (rig.undoSteps(), steps);
    EXPECT_FALSE (rig.manager.getActionManager().isActionOpen());

    // Undo moves them back the same way.
    auto& actions = rig.manager.getActionManager();
    // A synchronous notification takes the way of a user's edit: the model holds 120 before any
    // message is handled.
    p.maxVelocitySlider->slider->setValue (120.0, juce::sendNotificationSync);
    EXPECT_EQ (m.getMaxVelocity(), 120);
    actions.undo();
    drainMessageQueue (5);
    EXPECT_EQ (m.getMaxVelocity(), 110);
    EXPECT_EQ (p.maxVelocitySlider->slider->getValue(), 110.0);
    // The count stays one higher after the undo, so an undone step is still included in it. It
    // also shows that moving the slider back to 110 recorded nothing new.
    EXPECT_EQ (rig.undoSteps(), steps + 1);
}

TEST (ZRControlBottomPanel, TogglesAreOneUndoStepEachAndPlayIsNone)
{
    BottomPanelRig rig;
    auto& p = rig.build();
    auto& m = rig.model;

    struct Row
    {
        juce::Button* button;
        // Reads the model at each call, so the values before and after a click come from the same
        // place and no default has to be known.
        std::function<bool()> value;
        int steps;
    };

    const Row rows[] = {
        {p.linkRangeNotesButton.get(), [&]
         { return m.getLinkRangeNotesActive(); },
         1},
        {p.randomVelocityButton.get(), [&]
         { return m.getRandomVelocityActive(); },
         1},
        {p.retriggerButton.get(), [&]
         { return m.getRetriggerActive(); },
         1},
        {p.invertDirectionButton.get(), [&]
         { return m.getInvertDirection(); },
         1},
        {p.linkPlayWithDawButton.get(), [&]
         { return m.getLinkPlayWithDAW(); },
         1},
        {p.keyboardModeButton.get(), [&]
         { return m.getKeyboardModeActive(); },
         1},
        {p.playButton.get(), [&]
         { return m.getPlay(); },
         0},
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.button->getComponentID());

        // The second click puts the flag back, and later rows need that. Keyboard mode and link
        // play switch each other off, and in a plugin play is enabled only while both are off.
        // JUCE ignores triggerClick on a disabled button, so a flag left on would make the play
        // row fail.
        for (int i = 0; i < 2; ++i)
        {
            const auto before = r.value();
            const auto steps = rig.undoSteps();
            r.button->triggerClick();
            drainMessageQueue (2);
            EXPECT_EQ (r.value(), !before);
            EXPECT_EQ (r.button->getToggleState(), !before);
            EXPECT_EQ (rig.undoSteps(), steps + r.steps);
            EXPECT_FALSE (rig.manager.getActionManager().isActionOpen());
        }
    }
}

TEST (ZRControlBottomPanel, ArrowsStepTheRangesWithUndoStepsOnlyForVelocity)
{
    BottomPanelRig rig;
    auto& p = rig.build();
    auto& m = rig.model;
    // The limits are set well apart with the link off, so the few steps below cannot bring one up
    // against the other. Random velocity is on because the low velocity slider is disabled without
    // it or keyboard mode.
    m.setLinkRangeNotesActive (false, false);
    m.setMinNote (60, false);
    m.setMaxNote (90, false);
    m.setRandomVelocityActive (true, false);
    m.setMinVelocity (50, false);
    m.setMaxVelocity (100, false);
    drainMessageQueue (2);

    struct Row
    {
        ZRLFSliderComponent* widget;
        std::function<int()> value;
        int start, stepsPerClick;
    };

    const Row rows[] = {
        {p.minNoteSlider.get(), [&]
         { return m.getMinNote(); },
         60, 0},
        {p.maxNoteSlider.get(), [&]
         { return m.getMaxNote(); },
         90, 0},
        {p.minVelocitySlider.get(), [&]
         { return m.getMinVelocity(); },
         50, 1},
        {p.maxVelocitySlider.get(), [&]
         { return m.getMaxVelocity(); },
         100, 1},
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.widget->getComponentID());
        const auto steps = rig.undoSteps();

        for (int i = 0; i < 3; ++i)
        {
            // Each click is posted as a message and delivered before the next one is made, so the
            // clicks arrive one by one.
            r.widget->upArrow->triggerClick();
            drainMessageQueue (2);
        }

        r.widget->downArrow->triggerClick();
        drainMessageQueue (2);

        // Three clicks up and one down leave the value 2 higher, so a start of 60 ends at 62.
        EXPECT_EQ (r.value(), r.start + 2);
        // Four clicks were made, which gives 4 * 1 undo steps for a velocity and 4 * 0 for a note.
        EXPECT_EQ (rig.undoSteps(), steps + 4 * r.stepsPerClick);
    }
}

TEST (ZRControlBottomPanel, ADragIsOneStepForNotesAndOneStepPerValueForVelocity)
{
    // The order in which the slider reports a drag: start, each value, end.
    BottomPanelRig rig;
    auto& p = rig.build();
    auto& m = rig.model;
    m.setLinkRangeNotesActive (false, false);
    m.setRandomVelocityActive (true, false);

    // Plays a drag without a mouse: the panel's start and end handlers are called directly, and
    // the slider reports the values in between. The three parts have to come in this order, as the
    // panel may group the values of a drag only between its start and its end.
    const auto drag = [&] (ZRLFSliderComponent& widget, std::initializer_list<double> values)
    {
        auto* slider = widget.slider.get();
        p.sliderDragStarted (slider);

        // JUCE reports nothing when a slider is set to the value it already has. The velocity
        // count below therefore needs a slider that does not start at 101, or it would come out
        // one step short.
        for (const auto v : values)
            slider->setValue (v, juce::sendNotificationSync);

        p.sliderDragEnded (slider);
    };

    auto steps = rig.undoSteps();
    // Four values but one step: for a note, the whole drag from start to end is undone at once.
    drag (*p.maxNoteSlider, {98.0, 99.0, 100.0, 101.0});
    EXPECT_EQ (m.getMaxNote(), 101);
    EXPECT_EQ (rig.undoSteps(), steps + 1);

    steps = rig.undoSteps();
    // Five values and five steps: for a velocity, each value is a step of its own, even inside one
    // drag.
    drag (*p.maxVelocitySlider, {101.0, 102.0, 103.0, 104.0, 105.0});
    EXPECT_EQ (m.getMaxVelocity(), 105);
    EXPECT_EQ (rig.undoSteps(), steps + 5);
    EXPECT_FALSE (rig.manager.getActionManager().isActionOpen());

    // Undo walks back one value at a time.
    rig.manager.getActionManager().undo();
    EXPECT_EQ (m.getMaxVelocity(), 104);
}

TEST (ZRControlBottomPanel, MouseDragsRecordOneStepForANoteAndOnePerVelocityValue)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display";

    BottomPanelRig rig;
    auto& p = rig.build();
    auto& m = rig.model;
    m.setLinkRangeNotesActive (false, false);
    // Without this the low velocity slider would be disabled and would not take the second drag.
    m.setRandomVelocityActive (true, false);
    m.setMinNote (60, false);
    m.setMaxNote (100, false);
    m.setMinVelocity (50, false);
    drainMessageQueue (2);

    MouseRig mouse (false, 900, 105);
    mouse.window.addAndMakeVisible (p);

    // Records every low velocity the model reports. The test compares undo steps with this list
    // because the number of values a drag passes depends on how far the slider moves for one
    // pixel.
    struct Values : ZRLumenfoldModel::Listener
    {
        void minVelocityChanged (int v) override { seen.push_back (v); }
        std::vector<int> seen;
    } velocities;

    m.listeners.add (&velocities);

    auto steps = rig.undoSteps();
    mouse.press (*p.minNoteSlider->slider, MouseRig::left());

    // Moves up one pixel at a time until the note reaches 64, for at most 8 moves. However many
    // notes are passed, the drag must count as one step, and that is read only after the release.
    for (int i = 0; i < 8 && m.getMinNote() < 64; ++i)
        mouse.dragBy (0.0f, -1.0f);

    mouse.release();
    drainMessageQueue (5);
    EXPECT_GT (m.getMinNote(), 60);
    EXPECT_EQ (rig.undoSteps(), steps + 1);

    steps = rig.undoSteps();
    mouse.press (*p.minVelocitySlider->slider, MouseRig::left());

    // Goes on until five changes have been seen, for at most 12 moves, so the drag normally covers
    // several values and not just one.
    for (int i = 0; i < 12 && velocities.seen.size() < 5; ++i)
        mouse.dragBy (0.0f, -1.0f);

    mouse.release();
    drainMessageQueue (5);
    // Removed before the ASSERT below, which can leave the test early; the model must not keep a
    // pointer to a local that is gone.
    m.listeners.remove (&velocities);

    // Without a single change, the next check would only compare zero with zero.
    ASSERT_FALSE (velocities.seen.empty());
    EXPECT_EQ (rig.undoSteps(), steps + (int) velocities.seen.size());
    EXPECT_FALSE (rig.manager.getActionManager().isActionOpen());
    // The panel comes from the rig and the window belongs to the mouse rig, so the two are parted
    // before either is destroyed.
    mouse.window.removeChildComponent (&p);
}

//==============================================================================
TEST (ZRControlBottomPanel, RightClicksRouteToTheVelocityValueAreasAndTheDirectionToggle)
{
    BottomPanelRig rig;
    auto& p = rig.build();
    PopupRequests popups;
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // Without a road nothing happens.
    p.mouseUp (mouseEventAt (*p.minVelocitySlider, juce::Point<int> (10, 18), right));

    popups.install (p);

    // One click and the request it should cause. The point is in the coordinates of the component
    // the event is made for, and component is the one the request has to name: for a velocity, the
    // inner slider and not the widget around it.
    struct Case
    {
        const char* name;
        juce::Component* on;
        juce::Point<int> at;
        juce::ModifierKeys mods;
        const char* identifier; // empty: no request
        juce::Component* component;
    };

    auto& minV = *p.minVelocitySlider;
    auto& maxV = *p.maxVelocitySlider;
    // The value is drawn over the hidden icon's place, left of the arrows.
    const auto minArea = juce::Rectangle<int> (0, 0, minV.upArrow->getX(), minV.getHeight());
    const auto maxArea = juce::Rectangle<int> (0, 0, maxV.upArrow->getX(), maxV.getHeight());
    ASSERT_EQ (ZRControlBottomPanel::valueAreaOf (minV), minArea);
    ASSERT_EQ (ZRControlBottomPanel::valueAreaOf (maxV), maxArea);
    // Makes sure that the area has some width; in an empty one the points below would not tell
    // inside from outside.
    ASSERT_GT (minArea.getWidth(), 20);
    const auto invert = p.invertDirectionButton->getBounds();

    // A JUCE rectangle contains its left and top edges but not its right and bottom ones: an area
    // 40 wide takes x from 0 to 39, and a click at x = 40 must ask for nothing. The point 230, 5
    // is free strip, between the last button's end at 216 and the first slider at 245, and above
    // the row that starts at y = 35.
    const Case cases[] = {
        {"min value area", &minV, minArea.getCentre(), right, "min_Velocity", minV.slider.get()},
        {"min value area's top left", &minV, minArea.getTopLeft(), right, "min_Velocity", minV.slider.get()},
        {"min value area's right edge", &minV, {minArea.getRight(), minArea.getCentreY()}, right, "", nullptr},
        {"min value area's bottom edge", &minV, {minArea.getCentreX(), minArea.getBottom()}, right, "", nullptr},
        {"min up arrow", minV.upArrow.get(), {3, 3}, right, "", nullptr},
        {"max value area by ctrl", &maxV, maxArea.getCentre(), ctrlLeft, "max_Velocity", maxV.slider.get()},
        {"max value area from its slider", maxV.slider.get(), maxV.slider->getLocalPoint (&maxV, maxArea.getCentre()), right,
         "max_Velocity", maxV.slider.get()},
        {"left click", &minV, minArea.getCentre(), left, "", nullptr},
        {"direction toggle", &p, invert.getCentre(), right, "invert_Direction", p.invertDirectionButton.get()},
        {"empty strip", &p, {230, 5}, right, "", nullptr},
        {"the note range", &p, p.minNoteSlider->getBounds().getCentre(), right, "", nullptr},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Cleared for each case, so a request left by an earlier click cannot pass for this one.
        popups.requests.clear();
        p.mouseUp (mouseEventAt (*c.on, c.at, c.mods));

        if (juce::String (c.identifier).isEmpty())
        {
            EXPECT_TRUE (popups.requests.empty());
            continue;
        }

        // Asserted, because the next lines read the first entry. It also catches a click that is
        // reported twice, once for the slider and once for the widget around it.
        ASSERT_EQ (popups.requests.size(), 1u);
        EXPECT_EQ (popups.requests[0].identifier, c.identifier);
        EXPECT_EQ (popups.requests[0].component, c.component);
    }
}

TEST (ZRControlBottomPanel, MouseRightClickOnAVelocityValueReachesTheRoadThroughTheWidget)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display";

    BottomPanelRig rig;
    auto& p = rig.build();
    PopupRequests popups;
    popups.install (p);
    // Kept for the last comparison: a right click has to ask for a popup and leave the value as it
    // was.
    const auto before = rig.model.getMaxVelocity();

    MouseRig mouse (false, 900, 105);
    mouse.window.addAndMakeVisible (p);
    mouse.click (*p.maxVelocitySlider->slider, MouseRig::right());
    drainMessageQueue (5);

    ASSERT_EQ (popups.requests.size(), 1u);
    EXPECT_EQ (popups.requests[0].identifier, "max_Velocity");
    EXPECT_EQ (rig.model.getMaxVelocity(), before);
    mouse.window.removeChildComponent (&p);
}

//==============================================================================
TEST (ZRControlBottomPanel, TheLookColoursEveryControlAndTheStripIsAlwaysOpaque)
{
    BottomPanelRig rig;
    auto& p = rig.build();
    auto& look = rig.manager.getLookManager();
    // The background is mostly transparent, with an alpha of 0x40, so a control that took it over
    // unchanged would fail the opaque checks below.
    const juce::Colour background (0x40203040), main (0xffe08020);
    look.setColouForDestination (backgroundDestination, background);
    look.setColouForDestination (mainDestination, main);
    drainMessageQueue (2);

    const auto opaque = background.withAlpha ((juce::uint8) 0xff);
    // The cast picks the withAlpha that takes 0 to 255; the other takes a float from 0 to 1, and a
    // plain int would fit both equally. 0x99 is 153, or 60 percent, so the off colour here is
    // 0x99e08020.
    const auto off = main.withAlpha ((juce::uint8) 0x99);

    EXPECT_EQ (p.labelLook.mainColour, main);
    EXPECT_EQ (p.labelLook.findColour (juce::Label::textColourId), main);

    for (auto* w : {p.minNoteSlider.get(), p.maxNoteSlider.get(), p.minVelocitySlider.get(), p.maxVelocitySlider.get()})
    {
        EXPECT_EQ (w->backgroundColour, opaque);
        EXPECT_EQ (w->stepperLook.backgroundColour, opaque);
        EXPECT_EQ (w->mainColour, main);
    }

    for (auto* b : {p.linkRangeNotesButton.get(), p.randomVelocityButton.get(), p.keyboardModeButton.get(),
                    p.retriggerButton.get(), p.linkPlayWithDawButton.get(), p.invertDirectionButton.get()})
    {
        EXPECT_EQ (b->mainColour, main) << b->getComponentID();
        EXPECT_EQ (b->offColour, off) << b->getComponentID();
    }

    // Only one colour is compared for play, whose state shows in its picture, pause or play.
    EXPECT_EQ (p.playButton->iconColour, main);

    auto& capture = *p.midiRecorderController;
    EXPECT_EQ (capture.backgroundColour, opaque);
    EXPECT_EQ (capture.mainColour, main);
    EXPECT_EQ (capture.recordButton->backgroundColour, opaque);
    EXPECT_EQ (capture.recordButton->mainColour, main);
    EXPECT_EQ (capture.exportButton->mainColour, main);
    EXPECT_EQ (capture.exportButton->offColour, off);
    EXPECT_EQ (capture.dragButton->mainColour, main);
    EXPECT_EQ (capture.dragButton->offColour, off);

    const auto image = paintFrame (p);
    // Painting may round a channel slightly, hence near and not an exact match. The points lie at
    // opposite corners; 899, 104 is the last pixel of a 900 x 105 image.
    EXPECT_TRUE (near (image.getPixelAt (2, 2), opaque));
    EXPECT_TRUE (near (image.getPixelAt (899, 104), opaque));
    // This point is below the row, which ends at 35 + 36 = 71, and only its opacity matters: the
    // look's alpha of 0x40 must not show through here.
    EXPECT_EQ (image.getPixelAt (230, 90).getAlpha(), 0xff);
}

TEST (ZRControlBottomPanel, SnapshotAtTheDefaultSizeAndTheSmallestAndLargest)
{
    BottomPanelRig rig;
    auto& p = rig.build (app);
    const auto image = paintFrame (p);
    keepSnapshot (image, "bottom-strip-900x105");

    // Each label's text lies above its widget and inside the widget's columns.
    for (auto* label : {p.minNoteLabel.get(), p.maxNoteLabel.get(), p.minVelocityLabel.get(), p.maxVelocityLabel.get()})
    {
        int textPixels = 0;

        // Only the rows above the widgets are counted, at this size y from 6 to 34 within a
        // label's bounds, though the label itself goes on to 42. Taking a brightness above one
        // half as text relies on light text over a darker strip.
        for (int y = 0; y < p.minNoteSlider->getY(); ++y)
            for (int x = 0; x < 900; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f && label->getBounds().contains (x, y))
                    ++textPixels;

        EXPECT_GT (textPixels, 20) << label->getText();
    }

    // These sizes are 0.4 and 1.6 times the default 900 x 105, so the proportions stay the same.
    // The images are only kept for a look; nothing is checked in them.
    for (const auto& size : {juce::Point<int>{360, 42}, juce::Point<int>{1440, 168}})
    {
        p.setSize (size.x, size.y);
        keepSnapshot (paintFrame (p), "bottom-strip-" + juce::String (size.x) + "x" + juce::String (size.y));
    }
}
