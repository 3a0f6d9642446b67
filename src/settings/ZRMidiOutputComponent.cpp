/*
 * Connects the MIDI output panel to two sources of state: the MIDI manager holds the device, the
 * enable flag and the channels, the model holds octaves, random-octave mode and bar activity. User
 * changes go out through comboBoxChanged, buttonClicked and the enable button's onClick. The
 * listener callbacks read the values back and set the controls without notification, so a refresh
 * does not return as an edit. The constructor fills the controls by calling those callbacks itself
 * and only then registers as a listener. Edits to a single row run under a ScopedBlockEdit,
 * whereas device changes and the two resets do not.
 */
#include "settings/ZRMidiOutputComponent.h"

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "editor/ZRToolTips.h"
#include "engine/ZRNotificationDeferral.h"
#include "look/ZRColours.h"
#include "settings/ZRMidiOutputLayout.h"
#include "shared/ZRLocksTakenTogether.h"
#include "shared/ZRParametersIDs.h"

namespace
{
// The component identifier set here is also what mouseUp passes to onShowPopupForComponent, so a
// component without one opens no popup. The tooltip is set only where the component can take one.
void setIdentifierAndTip (juce::Component& component, const juce::String& identifier)
{
    component.setComponentID (identifier);

    if (auto* tipped = dynamic_cast<juce::SettableTooltipClient*> (&component))
        tipped->setTooltip (ZRToolTips::getToolTipFor (identifier));
}

/** The arrows keep a channel inside 1..16 and an octave option inside 0..4,
    also when the stored value lies outside: the upper arrow steps towards the
    low end, the lower arrow towards the high end. */
int stepTowardsLow (int value, int low, int high)
{
    // Limiting to high + 1 before the step makes a value that is too large land on high. With 1 to
    // 16, 5 gives 4, 1 stays 1, and 40 gives min(40, 17) - 1 = 16. Values below low + 1 return low
    // without being decremented.
    return value < low + 1 ? low : juce::jmin (value, high + 1) - 1;
}

int stepTowardsHigh (int value, int low, int high)
{
    // The mirror image: with 1 to 16, 16 gives min(16, 15) + 1 = 16, 0 gives 1, and -7 goes
    // straight to 1. Limiting before adding also keeps the largest int from overflowing.
    return value < low - 1 ? low : juce::jmin (value, high - 1) + 1;
}

/** One change of this block, kept out of any audio block by the callback lock.
    The listeners and the host hear of it only once that lock is released, as
    for every other edit in the editor: a panel that redraws, or a host that
    takes its time over the report, holds up no block.

    The engine's lock, which the setters take and which a host saving the
    state holds for a while, is taken together with the callback lock: the
    change waits for it with neither held, so no block waits meanwhile, and
    the setters then find it held already. */
class ScopedBlockEdit
{
public:
    explicit ScopedBlockEdit (const ZRManager& manager)
        : locks (manager.getPlayhead().getChangeLock(), {&manager.getModel().getLock()})
    {
    }

private:
    // First in, last out.
    const ZRNotificationDeferral deferral;
    // Declared after the deferral and therefore destroyed before it: swapping the two members
    // would end the deferral with the locks still held.
    const ZRLocksTakenTogether locks;

    JUCE_DECLARE_NON_COPYABLE (ScopedBlockEdit)
};
} // namespace

ZRMidiOutputComponent::ZRMidiOutputComponent (ZRManager& owner)
    : manager (owner)
    , midiManager (owner.getMidiManager())
    , backgroundColour (ZRColours::background)
    , mainColour (ZRColours::mainColour)
{
    labelLook.fontHeightPercent = 33.5f;
    setOpaque (true);

    addLabel (midiOutLabel, "MIDI OUT");

    midiOutButton = std::make_unique<ZRRadialGradientTextButton>();
    midiOutButton->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    midiOutButton->setClickingTogglesState (true);
    addAndMakeVisible (*midiOutButton);
    // With setClickingTogglesState on, the button has already flipped when onClick runs, so this
    // passes on the new state.
    midiOutButton->onClick = [this]
    { midiManager.setMidiOutputEnable (midiOutButton->getToggleState()); };

    addLabel (outputDeviceLabel, "MIDI OUTPUT DEVICE");
    comboLook.textHeightPercent = 42;

    outputDeviceCombo = std::make_unique<juce::ComboBox> (juce::String());
    outputDeviceCombo->setJustificationType (juce::Justification::centred);
    outputDeviceCombo->addListener (this);
    outputDeviceCombo->setLookAndFeel (&comboLook);
    addAndMakeVisible (*outputDeviceCombo);

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        rows[(size_t) bar] = std::make_unique<ZRTriggerBarInfoComponent> (manager, (unsigned char) bar);
        wireRow (*rows[(size_t) bar], bar);
    }

    addDrawableButton (resetChannelsButton, "reset", ZRParametersIDs::resetMidiChannels);
    addDrawableButton (resetOctavesButton, "reset", ZRParametersIDs::resetTransponse);

    addLabel (triggerBarsLabel, "TRIGGER BARS");
    addLabel (channelLabel, "CH.OUT");
    addLabel (octaveLabel, "OCTAVE");
    channelLabel->setJustificationType (juce::Justification::centredLeft);
    octaveLabel->setJustificationType (juce::Justification::centredLeft);

    // The plug-in's MIDI goes to the host, which is always listening.
    midiOutputEnableChanged (ZRManager::isStandalone() ? midiManager.midiOutputEnable.load() : true);
    // Comes before the device refresh, which searches the shownOutputs list filled here.
    midiOutputsUpdated();
    midiOutputDevicelChanged();
    midiChannelForTiggerBarChanged();
    triggerBarOctavesChanged();
    toggleRandomOctaveModeChanged();
    triggerBarActiveChanged();

    // Registered only now because the callbacks use the rows, buttons and combo without checking
    // that they exist.
    midiManager.listeners.add (this);
    manager.getModel().listeners.add (this);
}

ZRMidiOutputComponent::~ZRMidiOutputComponent()
{
    // Unregistered first, so that no callback reaches controls that are being taken down.
    midiManager.listeners.remove (this);
    manager.getModel().listeners.remove (this);

    outputDeviceCombo->setLookAndFeel (nullptr);
}

void ZRMidiOutputComponent::addLabel (std::unique_ptr<juce::Label>& label, const juce::String& text)
{
    label = std::make_unique<juce::Label> (juce::String(), juce::String());
    label->setLookAndFeel (&labelLook);
    label->setInterceptsMouseClicks (false, false);
    label->setJustificationType (juce::Justification::centred);
    label->setEditable (false, false);
    label->setMinimumHorizontalScale (1.0f);

    // The column headings line up with the left edges of their columns, and
    // the narrow ones keep their whole text in the smallest window.
    label->setBorderSize ({});
    label->setText (text, juce::dontSendNotification);
    addAndMakeVisible (*label);
}

void ZRMidiOutputComponent::addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& button,
                                               const juce::String& imageName, const juce::String& identifier)
{
    button = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    button->addListener (this);
    setIdentifierAndTip (*button, identifier);
    addAndMakeVisible (*button);
}

void ZRMidiOutputComponent::wireRow (ZRTriggerBarInfoComponent& row, int bar)
{
    // Bars count from 0 in the code and from 1 in the identifiers: bar 0 asks for number 1.
    const auto barNumber = bar + 1;

    // Both combos report to this one component; comboBoxChanged and rowButtonClicked find the row
    // again by comparing pointers.
    for (auto* combo : { row.channelCombo.get(), row.octaveCombo.get() })
    {
        combo->comboBox->addListener (this);
        combo->upArrow->addListener (this);
        combo->downArrow->addListener (this);
    }

    setIdentifierAndTip (*row.channelCombo->comboBox, ZRParametersIDs::makePerBarIdentifier (ZRParametersIDs::triggerBar1MidiChannel, barNumber));
    setIdentifierAndTip (*row.octaveCombo->comboBox, ZRParametersIDs::makePerBarIdentifier (ZRParametersIDs::triggerBar1Octave, barNumber));

    row.getRandomOctaveToggle().addListener (this);
    // This identifier is the same for each row, so whoever receives it from mouseUp can tell the
    // rows apart only by the component passed along with it.
    setIdentifierAndTip (row.getRandomOctaveToggle(), ZRParametersIDs::toggleRandomOctaveMode);

    row.indexButton->addListener (this);
    setIdentifierAndTip (*row.indexButton, ZRParametersIDs::makePerBarIdentifier (ZRParametersIDs::triggerBar1, barNumber));

    // With true, events from nested children are delivered too, so a right click on a combo or
    // button inside the row reaches mouseUp.
    row.addMouseListener (this, true);
    addAndMakeVisible (row);
}

//==============================================================================
void ZRMidiOutputComponent::setBackgroundColour (juce::Colour colour)
{
    backgroundColour = colour;
    comboLook.comboBackgroundColour = colour;
    midiOutButton->backgroundColour = colour;
    resetChannelsButton->setBackgroundColour (colour);
    resetOctavesButton->setBackgroundColour (colour);

    for (auto& row : rows)
        row->setBackgroundColour (colour);
}

void ZRMidiOutputComponent::setMainColour (juce::Colour colour)
{
    mainColour = colour;
    labelLook.mainColour = colour;
    labelLook.setColour (juce::Label::textColourId, colour);
    comboLook.setMainColour (colour);
    midiOutButton->mainColour = colour;

    for (auto* button : { resetChannelsButton.get(), resetOctavesButton.get() })
    {
        button->setMainColour (colour);
        button->setOffColour (colour.withAlpha ((juce::uint8) 0x80));
    }

    for (auto& row : rows)
        row->setMainColour (colour);
}

//==============================================================================
void ZRMidiOutputComponent::mouseUp (const juce::MouseEvent& event)
{
    // In JUCE the modifiers of a mouse-up still include the button being released, so this
    // recognises the end of a right click. A click with Ctrl held counts as one as well.
    if (!(event.mods.isRightButtonDown() || event.mods.isCtrlDown()))
        return;

    // The component that was actually pressed, which may be a child deep inside a row.
    auto* component = event.eventComponent;

    if (component == nullptr || component->getComponentID().isEmpty() || !onShowPopupForComponent)
        return;

    onShowPopupForComponent (component->getComponentID(), component);
}

void ZRMidiOutputComponent::paint (juce::Graphics& g)
{
    // Filled before the clip is reduced: the component is opaque, so the corners outside the
    // rounded outline have to be painted too.
    g.fillAll (backgroundColour);

    const auto bounds = getLocalBounds().toFloat();
    const auto corner = 0.015f * bounds.getWidth();

    juce::Path outline;
    outline.addRoundedRectangle (bounds, corner);
    // The outline is centred on the edge, and the clip cuts off what falls outside the rounded
    // shape.
    g.reduceClipRegion (outline);

    g.setColour (mainColour);
    g.drawRoundedRectangle (bounds, corner, 1.0f);
}

void ZRMidiOutputComponent::resized()
{
    const auto layout = ZRMidiOutputLayout::forSize (getWidth(), getHeight(), ZRManager::isStandalone());

    midiOutLabel->setBounds (layout.midiOutLabel);
    midiOutButton->setBounds (layout.midiOutButton);
    outputDeviceLabel->setBounds (layout.outputDeviceLabel);
    outputDeviceCombo->setBounds (layout.outputDeviceCombo);
    triggerBarsLabel->setBounds (layout.triggerBarsLabel);
    channelLabel->setBounds (layout.channelLabel);
    octaveLabel->setBounds (layout.octaveLabel);
    resetChannelsButton->setBounds (layout.resetChannelsButton);
    resetOctavesButton->setBounds (layout.resetOctavesButton);

    for (size_t bar = 0; bar < rows.size(); ++bar)
        rows[bar]->setBounds (layout.rows[bar]);
}

//==============================================================================
bool ZRMidiOutputComponent::isOpenDevice (int index) const
{
    // With midiOutput null no entry counts as open, whatever outputDeviceInfo says, so choosing
    // the device it names still leads to an attempt to open it.
    if (!juce::isPositiveAndBelow (index, midiManager.midiOutputs.size()) || midiManager.midiOutput == nullptr)
        return false;

    const auto& entry = midiManager.midiOutputs.getReference (index);
    // Both are compared because two devices may share a name.
    return entry.name == midiManager.outputDeviceInfo.name
           && entry.identifier == midiManager.outputDeviceInfo.identifier;
}

void ZRMidiOutputComponent::comboBoxChanged (juce::ComboBox* combo)
{
    // This is the position in the list, from 0, and not the item identifier: the first output
    // device carries identifier 2 but is passed on as 1. It is -1 when nothing is selected.
    const auto index = combo->getSelectedItemIndex();

    if (combo == outputDeviceCombo.get())
    {
        // Opens and closes devices outside the callback lock itself, which may
        // take seconds: holding the lock here would stall the audio meanwhile.
        // Nothing is selected only after a refill, never by the user.
        if (index >= 0 && !isOpenDevice (index))
            midiManager.setOutputConnectionDevice (index + 1);

        return;
    }

    // Nothing selected is the trace of a refresh, not a choice.
    if (index < 0)
        return;

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        auto& row = *rows[(size_t) bar];

        if (combo == row.channelCombo->comboBox.get())
        {
            // Stays in force until the return below, and so covers the whole setter call. Position
            // 0 stands for channel 1.
            const ScopedBlockEdit edit (manager);
            midiManager.setMidiChannelForTiggerBar (bar, index + 1);
            return;
        }

        if (combo == row.octaveCombo->comboBox.get())
        {
            const ScopedBlockEdit edit (manager);
            // The position is used directly as the octave option, so the combo must list its items
            // in the order of the enumeration. triggerBarOctavesChanged relies on the same order.
            manager.getModel().setOctaveForTiggerBar (bar, (ZROctaveOptions) index, false);
            return;
        }
    }
}

void ZRMidiOutputComponent::buttonClicked (juce::Button* button)
{
    if (button == resetChannelsButton.get())
    {
        midiManager.resetMidiChannelsForTriggers();
        return;
    }

    if (button == resetOctavesButton.get())
    {
        // No undo step, and no lock here: the setters take the model's.
        auto& model = manager.getModel();

        for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        {
            // Random-octave mode is switched off along with the octave, so a reset bar ends up
            // with both at their plain values.
            model.setOctaveForTiggerBar (bar, octaveZero, false);
            model.setToggleRandomOctaveModeActive (bar, false, false);
        }

        return;
    }

    rowButtonClicked (button);
}

// Looks for the button in the rows, first among the channel arrows, then among the octave arrows,
// the random toggle and the index button. Returns true once a row control has been handled and
// false when the button belongs to no row; buttonClicked does not use the result.
bool ZRMidiOutputComponent::rowButtonClicked (juce::Button* button)
{
    auto& model = manager.getModel();

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        auto& row = *rows[(size_t) bar];

        // The list reads 1 to 16 downwards, so the upper arrow goes towards 1.
        if (button == row.channelCombo->upArrow.get() || button == row.channelCombo->downArrow.get())
        {
            // Taken before the old channel is read, so that reading, stepping and writing happen
            // under one hold of the locks and no other holder can change the value in between.
            const ScopedBlockEdit edit (manager);
            const auto channel = midiManager.getMidiChannelForTiggerBar (bar);
            const auto up = button == row.channelCombo->upArrow.get();
            // The steps stop at the ends and do not wrap: from 7 the upper arrow gives 6, and from
            // 16 the lower arrow stays at 16.
            midiManager.setMidiChannelForTiggerBar (bar, up ? stepTowardsLow (channel, 1, 16)
                                                            : stepTowardsHigh (channel, 1, 16));
            return true;
        }
    }

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        auto& row = *rows[(size_t) bar];

        if (button == row.octaveCombo->upArrow.get() || button == row.octaveCombo->downArrow.get())
        {
            const ScopedBlockEdit edit (manager);
            // Handled as a plain number so the step helpers can limit it to 0 up to
            // numOctaveOptions - 1; the result is cast back for the setter.
            const auto option = (int) model.getTriggerBarOctave (bar);
            const auto up = button == row.octaveCombo->upArrow.get();
            model.setOctaveForTiggerBar (bar, (ZROctaveOptions) (up ? stepTowardsLow (option, 0, numOctaveOptions - 1)
                                                                    : stepTowardsHigh (option, 0, numOctaveOptions - 1)),
                                         false);
            return true;
        }

        if (button == &row.getRandomOctaveToggle())
        {
            const ScopedBlockEdit edit (manager);
            model.setToggleRandomOctaveModeActive (bar, button->getToggleState(), false);
            return true;
        }

        if (button == row.indexButton.get())
        {
            const ScopedBlockEdit edit (manager);
            auto& actions = manager.getActionManager();
            // Unlike the other row edits, this one is bracketed by the action manager, so any
            // early return added here must still reach endAction.
            actions.startAction();
            model.setTriggerBarActive ((unsigned char) bar, button->getToggleState(), false);
            actions.endAction();
            return true;
        }
    }

    return false;
}

//==============================================================================
void ZRMidiOutputComponent::midiConnectionsUpdated()
{
    // A connection change refills the whole list, which also brings the selection up to date.
    midiOutputsUpdated();
}

void ZRMidiOutputComponent::midiOutputsUpdated()
{
    if (!ZRManager::isStandalone())
        return;

    // A copy of the list the combo is filled from. midiOutputDevicelChanged searches this copy, so
    // its positions match the combo's items even if the manager's list has changed since.
    shownOutputs = midiManager.midiOutputs;

    // Silently: a refill is no choice of the user's, and must not close the
    // open device.
    outputDeviceCombo->clear (juce::dontSendNotification);

    // Identifiers start at 2, since JUCE keeps 0 for no selection. The selection code goes by
    // position, so entry 3 has identifier 5 but is selected as 3.
    for (int i = 0; i < shownOutputs.size(); ++i)
        outputDeviceCombo->addItem (shownOutputs.getReference (i).name, i + 2);

    // Clearing the combo dropped its selection, so it is set again from the open device.
    midiOutputDevicelChanged();
}

// The argument changes no control; the rows' channels are refreshed by
// midiChannelForTiggerBarChanged.
void ZRMidiOutputComponent::midiOutputChannelChanged (int)
{
}

void ZRMidiOutputComponent::midiOutputDevicelChanged()
{
    if (!ZRManager::isStandalone())
        return;

    const auto& open = midiManager.outputDeviceInfo;

    // After a refill, finding no match leaves the combo with nothing selected. Should two entries
    // match in both name and identifier, the later one ends up selected.
    for (int i = 0; i < shownOutputs.size(); ++i)
    {
        const auto& device = shownOutputs.getReference (i);

        if (device.name == open.name && device.identifier == open.identifier)
            outputDeviceCombo->setSelectedItemIndex (i, juce::dontSendNotification);
    }
}

void ZRMidiOutputComponent::midiOutputEnableChanged (bool on)
{
    const juce::String text (on ? "MIDI OUT ON" : "MIDI OUT OFF");

    if (midiOutButton->getButtonText() != text)
    {
        midiOutButton->setButtonText (text);
        midiOutButton->repaint();
    }

    // Silent, because a notification would run onClick and send the value straight back to the
    // MIDI manager.
    midiOutButton->setToggleState (on, juce::dontSendNotification);

    // This only dims the device combo and its label; the combo is not disabled, so a device can
    // still be chosen while the output is off.
    const auto alpha = on ? 1.0f : 0.5f;
    outputDeviceCombo->setAlpha (alpha);
    outputDeviceLabel->setAlpha (alpha);
}

void ZRMidiOutputComponent::midiChannelForTiggerBarChanged()
{
    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        auto& combo = *rows[(size_t) bar]->channelCombo->comboBox;
        const auto channel = midiManager.getMidiChannelForTiggerBar (bar);

        // Channel 10 selects position 9. A stored value outside 1 to 16, such as 0, selects
        // nothing instead of showing a wrong channel.
        if (juce::isPositiveAndBelow (channel - 1, 16))
            combo.setSelectedItemIndex (channel - 1, juce::dontSendNotification);
        else
            combo.setSelectedId (0, juce::dontSendNotification);
    }
}

void ZRMidiOutputComponent::triggerBarOctavesChanged()
{
    auto& model = manager.getModel();

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        auto& row = *rows[(size_t) bar];
        const auto option = (int) model.getTriggerBarOctave (bar);

        // An option outside the enumeration's range clears the selection, as it has no item to
        // show.
        if (juce::isPositiveAndBelow (option, numOctaveOptions))
            row.octaveCombo->comboBox->setSelectedItemIndex (option, juce::dontSendNotification);
        else
            row.octaveCombo->comboBox->setSelectedId (0, juce::dontSendNotification);

        row.updateOctaveCustomItems();
    }
}

// Notes for a bar outside the rows are ignored. The note number is not needed, because the light
// only shows that the bar played.
void ZRMidiOutputComponent::triggerNoteChanged (int, int bar)
{
    if (juce::isPositiveAndBelow (bar, ZRGlobal::numTriggerBars))
        rows[(size_t) bar]->led->light();
}

void ZRMidiOutputComponent::toggleRandomOctaveModeChanged()
{
    // The toggles are set silently, as otherwise each refresh would come back through
    // buttonClicked and take the locks for an edit.
    auto& model = manager.getModel();

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        rows[(size_t) bar]->getRandomOctaveToggle().setToggleState (model.getTriggerRandomBarActive (bar),
                                                                    juce::dontSendNotification);
}

void ZRMidiOutputComponent::triggerBarActiveChanged()
{
    // The callback does not say which bar changed, so the state of each one is read again.
    auto& model = manager.getModel();

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        rows[(size_t) bar]->indexButton->setToggleState (model.getTriggerBarActive (bar), juce::dontSendNotification);
}
