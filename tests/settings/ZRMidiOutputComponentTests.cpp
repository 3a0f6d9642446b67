/*
 * Drives the MIDI output block through a rig without a window and checks its identifiers, layout,
 * controls, undo steps, right-click menus and colours. A test presses a control or changes a
 * manager, lets the message queue run where the effect arrives late, and then compares the model,
 * the MIDI manager and the widgets. A ChangeProbe records the reports listeners receive and
 * whether the callback lock was free at the time. Bars count from 0 in the code and from 1 in
 * identifiers, and a run mode override has to come before the rig that depends on it.
 */
#include "settings/ZRMidiOutputComponent.h"

#include "MidiOutputRig.h"
#include "editor/ZRToolTips.h"
#include "settings/ZRMidiOutputLayout.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumenfold::test;

//==============================================================================
TEST (MidiOutputBlock, EveryRowControlCarriesItsIdentifierAndHelpText)
{
    MidiOutputRig r;

    for (int bar = 0; bar < 8; ++bar)
    {
        auto& row = r.block->getRow (bar);
        // Identifiers count bars from 1, so bar 0 carries "triggerBar_1". The random toggle is the
        // exception: all eight rows share one identifier, with no number in it.
        const juce::String n (bar + 1);

        const std::pair<juce::Component*, juce::String> expected[] = {
            {row.indexButton.get(), "triggerBar_" + n},
            {row.channelCombo->comboBox.get(), "triggerBar_MidiChannel_" + n},
            {row.octaveCombo->comboBox.get(), "triggerBar_Octave_" + n},
            {&row.getRandomOctaveToggle(), "toggle_Random_Octave_Mode"},
        };

        for (const auto& [component, identifier] : expected)
        {
            EXPECT_EQ (component->getComponentID(), identifier) << bar;
            // The tooltip is looked up by the same identifier, so renaming one in the component
            // without the tooltip table makes the two disagree.
            EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient*> (component)->getTooltip(),
                       ZRToolTips::getToolTipFor (identifier));
        }
    }

    EXPECT_EQ (r.block->getResetChannelsButton().getComponentID(), "reset_Midi_Channels");
    EXPECT_EQ (r.block->getResetOctavesButton().getComponentID(), "reset_Transponse");
    EXPECT_TRUE (r.block->getMidiOutButton().getComponentID().isEmpty());
    EXPECT_TRUE (r.block->getOutputDeviceCombo().getComponentID().isEmpty());
}

TEST (MidiOutputBlock, LabelsReadTheirTextsAndNeverTakeClicks)
{
    MidiOutputRig r;
    auto& b = *r.block;

    const std::tuple<juce::Label*, const char*, juce::Justification> labels[] = {
        {&b.getMidiOutLabel(), "MIDI OUT", juce::Justification::centred},
        {&b.getOutputDeviceLabel(), "MIDI OUTPUT DEVICE", juce::Justification::centred},
        {&b.getTriggerBarsLabel(), "TRIGGER BARS", juce::Justification::centred},
        {&b.getChannelLabel(), "CH.OUT", juce::Justification::centredLeft},
        {&b.getOctaveLabel(), "OCTAVE", juce::Justification::centredLeft},
    };

    for (const auto& [label, text, justification] : labels)
    {
        EXPECT_EQ (label->getText(), text);
        EXPECT_EQ (label->getJustificationType(), justification) << text;
        EXPECT_FALSE (label->isEditable());
        // A scale of 1 forbids squeezing the text to fit, so a heading has to be given enough
        // width by the layout.
        EXPECT_FLOAT_EQ (label->getMinimumHorizontalScale(), 1.0f);

        // Both start as true, so the expectations below hold only if the label really reports
        // false for itself and for its children.
        bool self = true, children = true;
        label->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_FALSE (children);
    }
}

TEST (MidiOutputBlock, PluginBlockOf300By400LaysOutHeadingsResetButtonsAndRows)
{
    // The override precedes the rig because the block inside is built and laid out for the current
    // run mode; it ends with the test, so later tests are not affected.
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    MidiOutputRig r (300, 400);
    auto& b = *r.block;

    // The side margin is 21 px, which leaves 300 - 2 x 21 = 258 px for the heading and for the
    // rows below.
    EXPECT_EQ (b.getTriggerBarsLabel().getBounds(), juce::Rectangle<int> (21, 0, 258, 40));
    EXPECT_EQ (b.getChannelLabel().getBounds(), juce::Rectangle<int> (85, 41, 50, 32));
    EXPECT_EQ (b.getOctaveLabel().getBounds(), juce::Rectangle<int> (155, 41, 50, 32));
    EXPECT_EQ (b.getResetChannelsButton().getBounds(), juce::Rectangle<int> (134, 39, 12, 32));
    EXPECT_EQ (b.getResetOctavesButton().getBounds(), juce::Rectangle<int> (204, 39, 12, 32));

    // Rows are 40 px high at a pitch of 40, so they touch without overlapping. The last one spans
    // 67 + 280 = 347 to 387, inside the block's 400.
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ (b.getRow (bar).getBounds(), juce::Rectangle<int> (21, 67 + 40 * bar, 258, 40)) << bar;

    // The app's own controls are never seen in the plug-in.
    EXPECT_TRUE (b.getMidiOutLabel().getBounds().isEmpty());
    EXPECT_TRUE (b.getMidiOutButton().getBounds().isEmpty());
    EXPECT_TRUE (b.getOutputDeviceLabel().getBounds().isEmpty());
    EXPECT_TRUE (b.getOutputDeviceCombo().getBounds().isEmpty());
}

TEST (MidiOutputBlock, AppBlockStacksTheSwitchTheDeviceAndTheRowsInItsOrder)
{
    const ZRManager::ScopedRunModeOverride standalone (ZRManager::RunMode::standalone);
    // The settings window's block at the default 900 x 810 editor.
    MidiOutputRig r (381, 538);
    auto& b = *r.block;

    // m = 27; slots: 48 (label), 33 (switch), 9 (gap), 33 (device label, moved
    // down by trunc(0.022 x 415) = 9), 33 (combo), 54 (heading), 34 (header row).
    EXPECT_EQ (b.getMidiOutLabel().getBounds(), juce::Rectangle<int> (27, 0, 327, 48));
    EXPECT_EQ (b.getMidiOutButton().getBounds(), juce::Rectangle<int> (27, 48, 327, 33));
    // The shifted label ends at 99 + 33 = 132, 9 px into the combo that starts at 123. Labels take
    // no clicks, so the overlap costs the combo none.
    EXPECT_EQ (b.getOutputDeviceLabel().getBounds(), juce::Rectangle<int> (27, 90 + 9, 327, 33));
    EXPECT_EQ (b.getOutputDeviceCombo().getBounds(), juce::Rectangle<int> (27, 123, 327, 33));
    EXPECT_EQ (b.getTriggerBarsLabel().getBounds(), juce::Rectangle<int> (27, 156, 327, 54));
    // The slot of the header row begins at 156 + 54 = 210. The column headings sit 13 px above
    // that, at 197, and the reset buttons 16 px above it, at 194.
    EXPECT_EQ (b.getChannelLabel().getBounds(), juce::Rectangle<int> (107, 197, 63, 34));
    EXPECT_EQ (b.getOctaveLabel().getBounds(), juce::Rectangle<int> (197, 197, 63, 34));
    EXPECT_EQ (b.getResetChannelsButton().getBounds(), juce::Rectangle<int> (170, 194, 15, 34));
    EXPECT_EQ (b.getResetOctavesButton().getBounds(), juce::Rectangle<int> (259, 194, 15, 34));

    // 538 - 244 = 294 left for eight rows of 36, each 18 px above its slot.
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ (b.getRow (bar).getBounds(), juce::Rectangle<int> (27, 244 - 18 + 36 * bar, 327, 36)) << bar;
}

//==============================================================================
struct ArrowCase
{
    // True drives the octave widget, whose options run from 0 to 4; false drives the channel
    // widget, whose channels run from 1 to 16.
    bool octave;
    // True presses upArrow, which lowers the value in both widgets; false presses downArrow, which
    // raises it.
    bool upper;
    int before;
    // Equal to before where the press cannot move the value, and then no listener may be told of a
    // change.
    int after;
};

class MidiOutputArrows : public ::testing::TestWithParam<ArrowCase>
{
};

TEST_P (MidiOutputArrows, StepOnceUnderTheCallbackLockWithNoUndoStep)
{
    const auto& c = GetParam();
    MidiOutputRig r;
    constexpr int bar = 5;

    // Values out of range can only come from a stored state.
    if (c.octave)
        r.model.setOctaveForTiggerBar (bar, (ZROctaveOptions) c.before, true);
    else
        r.midi.setMidiChannelForTiggerBar (bar, c.before);

    // Attached after the starting value is set, so that an empty list of calls speaks for the
    // press and not for the setup.
    ChangeProbe probe (r.manager);
    auto& widget = c.octave ? *r.block->getRow (bar).octaveCombo : *r.block->getRow (bar).channelCombo;
    MidiOutputRig::press (c.upper ? *widget.upArrow : *widget.downArrow);

    const auto now = c.octave ? (int) r.model.getTriggerBarOctave (bar) : r.midi.getMidiChannelForTiggerBar (bar);
    EXPECT_EQ (now, c.after);
    EXPECT_EQ (r.undoSteps(), 0);

    if (c.before == c.after)
    {
        EXPECT_TRUE (probe.calls.empty());
    }
    else
    {
        EXPECT_TRUE (probe.lockFreeAtEveryCall());
    }

    // The other seven bars must still hold the defaults of a new rig: octave option 2, which reads
    // "0", and channel 1.
    for (int other = 0; other < 8; ++other)
    {
        if (other != bar)
        {
            EXPECT_EQ (c.octave ? (int) r.model.getTriggerBarOctave (other) : r.midi.getMidiChannelForTiggerBar (other),
                       c.octave ? 2 : 1);
        }
    }
}

// The channel rows outside 1 to 16 pin down the order of the arithmetic: step first, then clamp.
// From 40 the upper arrow goes to 39 and ends at 16, where clamping first would give 15. From -3
// the lower arrow goes to -2 and ends at 1, where clamping first would give 2.
INSTANTIATE_TEST_SUITE_P (Table, MidiOutputArrows,
                          ::testing::Values (
                              // The upper arrow lowers the channel, the lower raises it.
                              ArrowCase{false, true, 5, 4},
                              ArrowCase{false, false, 5, 6},
                              ArrowCase{false, true, 1, 1},
                              ArrowCase{false, false, 16, 16},
                              ArrowCase{false, true, 0, 1},
                              ArrowCase{false, true, 40, 16},
                              ArrowCase{false, false, -3, 1},
                              ArrowCase{false, false, 0, 1},
                              ArrowCase{false, false, 40, 16},
                              ArrowCase{true, true, 2, 1},
                              ArrowCase{true, false, 2, 3},
                              ArrowCase{true, true, 0, 0},
                              ArrowCase{true, false, 4, 4}));

//==============================================================================
TEST (MidiOutputBlock, RandomToggleSwitchesTheBarsModeUnderTheLockWithNoUndoStep)
{
    MidiOutputRig r;
    ChangeProbe probe (r.manager);

    MidiOutputRig::press (r.block->getRow (6).getRandomOctaveToggle());

    EXPECT_TRUE (r.model.getTriggerRandomBarActive (6));
    // The neighbouring bar stays off, which would catch a row wired to the index next to its own.
    EXPECT_FALSE (r.model.getTriggerRandomBarActive (5));
    EXPECT_TRUE (r.block->getRow (6).getRandomOctaveToggle().getToggleState());
    // One press makes one report, even though the toggle is also updated to mirror the model.
    EXPECT_EQ (probe.count ("random"), 1);
    EXPECT_TRUE (probe.lockFreeAtEveryCall());
    EXPECT_EQ (r.undoSteps(), 0);
}

TEST (MidiOutputBlock, IndexButtonSwitchesTheBarAsOneUndoStep)
{
    MidiOutputRig r;
    ChangeProbe probe (r.manager);
    ASSERT_FALSE (r.model.getTriggerBarActive (3));

    MidiOutputRig::press (*r.block->getRow (3).indexButton);

    EXPECT_TRUE (r.model.getTriggerBarActive (3));
    EXPECT_TRUE (probe.lockFreeAtEveryCall());
    EXPECT_EQ (r.undoSteps(), 1);
    // The press has to close the undo step it opened as well as record it.
    EXPECT_FALSE (r.actions.isActionOpen());

    r.actions.undo();
    // The queue runs before the button is read, because the row follows the model through a
    // notification and not through the undo call itself.
    drainMessageQueue (20);
    EXPECT_FALSE (r.model.getTriggerBarActive (3));
    EXPECT_FALSE (r.block->getRow (3).indexButton->getToggleState());
}

TEST (MidiOutputBlock, ChannelPickedFromTheListIsWrittenUnderTheLockWithNoUndoStep)
{
    MidiOutputRig r;
    ChangeProbe probe (r.manager);

    // List items count from 0, so item 9 is channel 10. The synchronous notification delivers the
    // change inside this call, and the model can be read without running the queue.
    r.block->getRow (2).channelCombo->comboBox->setSelectedItemIndex (9, juce::sendNotificationSync);

    EXPECT_EQ (r.midi.getMidiChannelForTiggerBar (2), 10);
    EXPECT_EQ (probe.count ("channels"), 1);
    EXPECT_TRUE (probe.lockFreeAtEveryCall());
    EXPECT_EQ (r.undoSteps(), 0);
}

TEST (MidiOutputBlock, OctavePickedFromTheDropDownIsOneUndoStepThenTheLateComboChange)
{
    MidiOutputRig r;
    ChangeProbe probe (r.manager);
    auto& row = r.block->getRow (4);

    // "12" is option 3, the fourth item.
    auto& item = *row.octaveItems[3];
    ASSERT_EQ (item.text, "12");
    item.mouseDown (mouseEventOn (item));

    // The step is closed already; the combo tells the block later.
    EXPECT_EQ (r.undoSteps(), 1);
    EXPECT_FALSE (r.actions.isActionOpen());
    // The model still holds the default option 2 here: the undo step is recorded on the mouse
    // press, before the value itself changes.
    EXPECT_EQ ((int) r.model.getTriggerBarOctave (4), 2);

    drainMessageQueue (20);
    EXPECT_EQ ((int) r.model.getTriggerBarOctave (4), 3);
    EXPECT_EQ (probe.count ("octaves"), 1);
    EXPECT_TRUE (probe.lockFreeAtEveryCall());
    // The late change of the combo must not add a second step to the one the press recorded.
    EXPECT_EQ (r.undoSteps(), 1);
    EXPECT_EQ (row.octaveCombo->comboBox->getSelectedItemIndex(), 3);
}

TEST (MidiOutputBlock, AnOctavePickedFromTheDropDownIsUndoneAndRedone)
{
    MidiOutputRig r;
    // An earlier, unrelated step gives undo something wrong to take back if the octave pick were
    // not recorded as a step of its own.
    r.actions.startAction();
    r.model.setProbability (60, false);
    r.actions.endAction();

    auto& row = r.block->getRow (4);
    auto& item = *row.octaveItems[3];
    item.mouseDown (mouseEventOn (item));
    // The combo's change arrives through the queue, so undoing before this point would act on a
    // pick that has not reached the model yet.
    drainMessageQueue (20);
    ASSERT_EQ ((int) r.model.getTriggerBarOctave (4), 3);

    // The pick is the step undone, not the edit before it.
    r.actions.undo();
    drainMessageQueue (20);
    EXPECT_EQ ((int) r.model.getTriggerBarOctave (4), 2);
    EXPECT_EQ (r.model.getProbability(), 60);
    EXPECT_EQ (row.octaveCombo->comboBox->getSelectedItemIndex(), 2);

    // Redo has to restore the picked octave in the model and also in the combo, although no mouse
    // press is involved this time.
    r.actions.redo();
    drainMessageQueue (20);
    EXPECT_EQ ((int) r.model.getTriggerBarOctave (4), 3);
    EXPECT_EQ (row.octaveCombo->comboBox->getSelectedItemIndex(), 3);

    // After the redo there are two steps again: the first undo takes the octave from 3 to 2, the
    // second the probability from 60 to its initial 100.
    r.actions.undo();
    r.actions.undo();
    drainMessageQueue (20);
    EXPECT_EQ ((int) r.model.getTriggerBarOctave (4), 2);
    EXPECT_EQ (r.model.getProbability(), 100);
}

TEST (MidiOutputBlock, ResetChannelsNotifiesAndCutsNotesEvenWhenEveryChannelIsOne)
{
    MidiOutputRig r;
    // One audio block runs first so that no request to cut the notes is pending; a request seen
    // after the press then comes from the press.
    r.runOneBlock();
    ASSERT_FALSE (r.model.getAllNotesOffRequest());
    ChangeProbe probe (r.manager);

    MidiOutputRig::press (r.block->getResetChannelsButton());

    // All channels are 1 already, yet one report is expected. The reset differs here from an arrow
    // at the end of its range, which reports nothing.
    EXPECT_EQ (probe.count ("channels"), 1);
    EXPECT_TRUE (r.model.getAllNotesOffRequest());
    EXPECT_EQ (r.undoSteps(), 0);

    // The first and the last bar get other channels, so a reset loop that misses either end is
    // noticed.
    r.midi.setMidiChannelForTiggerBar (0, 9);
    r.midi.setMidiChannelForTiggerBar (7, 16);
    MidiOutputRig::press (r.block->getResetChannelsButton());

    for (int bar = 0; bar < 8; ++bar)
    {
        EXPECT_EQ (r.midi.getMidiChannelForTiggerBar (bar), 1);
        EXPECT_EQ (r.block->getRow (bar).channelCombo->comboBox->getSelectedItemIndex(), 0);
    }
}

TEST (MidiOutputBlock, ResetOctavesGivesOptionTwoAndRandomOffFromBarZeroWithoutLockOrUndoStep)
{
    MidiOutputRig r;

    for (int bar = 0; bar < 8; ++bar)
    {
        // Even bars start at option 0 and odd bars at option 4, all with random on, so that the
        // reset has both an octave and a mode to change in each bar.
        r.model.setOctaveForTiggerBar (bar, (ZROctaveOptions) (bar % 2 == 0 ? 0 : 4), false);
        r.model.setToggleRandomOctaveModeActive (bar, true, false);
    }

    ChangeProbe probe (r.manager);
    MidiOutputRig::press (r.block->getResetOctavesButton());

    for (int bar = 0; bar < 8; ++bar)
    {
        EXPECT_EQ ((int) r.model.getTriggerBarOctave (bar), 2);
        EXPECT_FALSE (r.model.getTriggerRandomBarActive (bar));
        EXPECT_EQ (r.block->getRow (bar).octaveCombo->comboBox->getText(), "0");
    }

    // Bar 0 first, its octave before its random mode.
    ASSERT_EQ (probe.calls.size(), 16u);
    // Eight bars with two reports each make the 16 calls. The probe notes bar 0's state at each
    // report, which shows the order: at the first, the octave is already 2 while random is still
    // on, and at the second random is off too.
    EXPECT_EQ (probe.calls[0].what, "octaves");
    EXPECT_EQ (probe.calls[0].bar0Octave, 2);
    EXPECT_TRUE (probe.calls[0].bar0Random);
    EXPECT_EQ (probe.calls[1].what, "random");
    EXPECT_FALSE (probe.calls[1].bar0Random);
    EXPECT_TRUE (probe.lockFreeAtEveryCall());
    EXPECT_EQ (r.undoSteps(), 0);

    // No step was recorded, so undo cannot bring the octaves back.
    r.actions.undo();
    drainMessageQueue (20);
    EXPECT_EQ ((int) r.model.getTriggerBarOctave (1), 2);
}

//==============================================================================
/** Counts the changes a combo box reports. */
struct ComboChanges : public juce::ComboBox::Listener
{
    // Registers for the lifetime of this object. The combo box is held by reference and has to
    // outlive it, because the destructor removes the listener from it.
    explicit ComboChanges (juce::ComboBox& c) : combo (c) { combo.addListener (this); }
    ~ComboChanges() override { combo.removeListener (this); }
    void comboBoxChanged (juce::ComboBox*) override { ++changes; }

    juce::ComboBox& combo;
    int changes = 0;
};

TEST (MidiOutputBlock, RowsMirrorTheManagersWithoutCallingASetterBack)
{
    MidiOutputRig r;
    auto& row = r.block->getRow (2);
    // The listeners hear what a user's pick would send. A row that updated its combos with a
    // notification would be counted here, and could write the value back to the manager it came
    // from.
    ComboChanges channelChanges (*row.channelCombo->comboBox);
    ComboChanges octaveChanges (*row.octaveCombo->comboBox);

    r.midi.setMidiChannelForTiggerBar (2, 12);
    r.model.setOctaveForTiggerBar (2, octavePlus24, true);
    r.model.setToggleRandomOctaveModeActive (2, true, true);
    r.model.setTriggerBarActive (2, true, true);
    // Rows catch up with the managers when the queued notifications are delivered, so the widgets
    // are read after this.
    drainMessageQueue (20);

    EXPECT_EQ (row.channelCombo->comboBox->getText(), "12");
    EXPECT_EQ (row.octaveCombo->comboBox->getText(), "24");
    EXPECT_TRUE (row.getRandomOctaveToggle().getToggleState());
    EXPECT_TRUE (row.indexButton->getToggleState());
    EXPECT_EQ (channelChanges.changes, 0);
    EXPECT_EQ (octaveChanges.changes, 0);
    EXPECT_EQ (r.undoSteps(), 0);

    // The item of the current option is the selected one.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (row.octaveItems[k]->isSelected(), k == 4) << k;
}

TEST (MidiOutputBlock, AChannelOutsideOneToSixteenSelectsNothing)
{
    // The values just below and just above the range, and a negative one. Channel n is item n - 1,
    // so 17 would ask for item 16 when the last is 15.
    for (const int channel : {0, 17, -2})
    {
        MidiOutputRig r;
        r.midi.setMidiChannelForTiggerBar (1, channel);
        drainMessageQueue (20);

        EXPECT_EQ (r.block->getRow (1).channelCombo->comboBox->getSelectedItemIndex(), -1) << channel;
        EXPECT_EQ (r.block->getRow (1).channelCombo->comboBox->getText(), "") << channel;
        // A bad value in bar 1 leaves its neighbour's display alone.
        EXPECT_EQ (r.block->getRow (0).channelCombo->comboBox->getText(), "1");
    }
}

TEST (MidiOutputBlock, PluginBlockShowsMidiOutOnWhateverTheManagerHolds)
{
    const ZRManager::ScopedRunModeOverride plugin (ZRManager::RunMode::plugin);
    MidiOutputRig r;

    // The manager still says off, so the button's text and state in the plug-in come from the run
    // mode and not from this flag.
    EXPECT_FALSE (r.midi.midiOutputEnable.load());
    EXPECT_EQ (r.block->getMidiOutButton().getButtonText(), "MIDI OUT ON");
    EXPECT_TRUE (r.block->getMidiOutButton().getToggleState());
    EXPECT_FLOAT_EQ (r.block->getOutputDeviceCombo().getAlpha(), 1.0f);
}

TEST (MidiOutputBlock, AppBlockDimsTheDeviceChoiceWhileMidiOutIsOff)
{
    const ZRManager::ScopedRunModeOverride standalone (ZRManager::RunMode::standalone);
    MidiOutputRig r;
    auto& b = *r.block;

    EXPECT_EQ (b.getMidiOutButton().getButtonText(), "MIDI OUT OFF");
    // Component alpha is kept as a byte.
    EXPECT_NEAR (b.getOutputDeviceCombo().getAlpha(), 0.5f, 0.005f);
    EXPECT_NEAR (b.getOutputDeviceLabel().getAlpha(), 0.5f, 0.005f);

    MidiOutputRig::press (b.getMidiOutButton());

    EXPECT_TRUE (r.midi.midiOutputEnable.load());
    EXPECT_EQ (b.getMidiOutButton().getButtonText(), "MIDI OUT ON");
    // Full alpha is stored in the byte as 255 and reads back as exactly 1, so no tolerance is
    // needed here, unlike for the dimmed value.
    EXPECT_FLOAT_EQ (b.getOutputDeviceCombo().getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (b.getOutputDeviceLabel().getAlpha(), 1.0f);
    EXPECT_EQ (r.undoSteps(), 0);
}

//==============================================================================
TEST (MidiOutputBlock, TheLightOfTheBarThatPlayedLightsAndNoOther)
{
    MidiOutputRig r;

    // The second argument picks the bar. The first is given a value that is no bar index, so
    // mixing up the two would light nothing or the wrong row.
    r.block->triggerNoteChanged (17, 5);

    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ (r.block->getRow (bar).led->isLit(), bar == 5) << bar;

    // A bar the model never reports changes nothing.
    r.block->triggerNoteChanged (0, 8);
    r.block->triggerNoteChanged (0, -1);
}

//==============================================================================
struct PopupCall
{
    juce::String identifier;
    juce::Component* component = nullptr;
};

TEST (MidiOutputBlock, RightClickOnARowControlAsksForItsMenu)
{
    MidiOutputRig r;
    std::vector<PopupCall> calls;
    r.block->onShowPopupForComponent = [&] (const juce::String& id, juce::Component* c)
    { calls.push_back ({id, c}); };

    auto& row = r.block->getRow (3);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    // The event goes straight to the block's mouseUp with the child as its component, so this
    // checks how the block chooses the menu, without a window or real mouse delivery.
    r.block->mouseUp (mouseEventOn (*row.octaveCombo->comboBox, right));
    // A left click with ctrl held counts as a request for the menu, just like the right button.
    r.block->mouseUp (mouseEventOn (row.getRandomOctaveToggle(), ctrl));
    r.block->mouseUp (mouseEventOn (*row.indexButton, right));

    ASSERT_EQ (calls.size(), 3u);
    EXPECT_EQ (calls[0].identifier, "triggerBar_Octave_4");
    // The component handed over is the box inside the combo widget, since that is where the
    // identifier sits, and not the widget around it.
    EXPECT_EQ (calls[0].component, row.octaveCombo->comboBox.get());
    EXPECT_EQ (calls[1].identifier, "toggle_Random_Octave_Mode");
    EXPECT_EQ (calls[2].identifier, "triggerBar_4");

    // A left click, and a control with no identifier, ask for nothing.
    r.block->mouseUp (mouseEventOn (*row.octaveCombo->comboBox));
    r.block->mouseUp (mouseEventOn (*row.led, right));
    r.block->mouseUp (mouseEventOn (*row.octaveCombo->upArrow, right));
    // The count is still three, so none of the last three events reached the callback.
    EXPECT_EQ (calls.size(), 3u);
}

TEST (MidiOutputBlock, RightClickWithNoMenuInstalledDoesNothing)
{
    MidiOutputRig r;
    ASSERT_FALSE (r.block->onShowPopupForComponent);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    // Calling an empty std::function throws std::bad_function_call, so the block has to check the
    // callback before it uses it.
    r.block->mouseUp (mouseEventOn (*r.block->getRow (0).octaveCombo->comboBox, right));
    SUCCEED();
}

//==============================================================================
TEST (MidiOutputBlock, LookColoursReachTheRowsAndButtons)
{
    MidiOutputRig r;
    const juce::Colour background (0xff102030), main (0xffe0a040);

    r.block->setBackgroundColour (background);
    r.block->setMainColour (main);

    // The last row is examined, so the colours must have been passed on all the way to bar 7, and
    // from there to the row's own look, light, combo and list items.
    auto& row = r.block->getRow (7);
    EXPECT_EQ (row.backgroundColour, background);
    EXPECT_EQ (row.mainColour, main);
    EXPECT_EQ (row.indexLook.mainColour, main);
    EXPECT_EQ (row.led->backgroundColour, background);
    EXPECT_EQ (row.octaveCombo->comboLook.comboMainColour, main);
    EXPECT_EQ (row.octaveItems[0]->mainColour, main);
    EXPECT_EQ (r.block->getMidiOutButton().mainColour, main);
    EXPECT_EQ (r.block->getMidiOutButton().backgroundColour, background);

    // The cast to a reference throws std::bad_cast if the reset button is of another type, which
    // fails the test at this point.
    auto& reset = dynamic_cast<ZRButtonWithOneIconCustomColour&> (r.block->getResetChannelsButton());
    EXPECT_EQ (reset.mainColour, main);
    // The off colour is derived from the main colour at alpha 0x80, about half, so it has to be
    // set again whenever the main colour changes.
    EXPECT_EQ (reset.offColour, main.withAlpha ((juce::uint8) 0x80));

    // The background is fully opaque, so a pixel of bare fill can be compared exactly.
    const auto image = paintFrame (*r.block);
    EXPECT_EQ (image.getPixelAt (150, 5), background);
}
} // namespace

namespace
{
TEST (MidiOutputBlock, ABlockWithNoRoomGivesEveryControlNoArea)
{
    for (const bool standalone : {false, true})
    {
        // The layout is computed from a size and a mode alone, so no block or rig is needed. With
        // a size of 0 x 0 the margins and gaps must not leave any control a positive area.
        const auto layout = ZRMidiOutputLayout::forSize (0, 0, standalone);

        for (const auto& r : {layout.midiOutLabel, layout.midiOutButton, layout.outputDeviceLabel, layout.outputDeviceCombo,
                              layout.triggerBarsLabel, layout.channelLabel, layout.octaveLabel,
                              layout.resetChannelsButton, layout.resetOctavesButton})
            EXPECT_TRUE (r.isEmpty()) << standalone;

        for (const auto& row : layout.rows)
            EXPECT_TRUE (row.isEmpty()) << standalone;
    }
}
} // namespace
