/*
 * Builds the strip's widgets, then runs a two-way loop between them and the model. A user's change
 * arrives in the slider and button callbacks, which write it to the model; the model's
 * notifications arrive in the handlers further down, which set the widgets silently. The
 * constructor calls those handlers itself for the opening state and registers as a listener only
 * afterwards. Two shared rules decide from the model when play and the low velocity can be used,
 * and each handler that touches one of their conditions calls them.
 */
#include "editor/ZRControlBottomPanel.h"

#include "core/ZRManager.h"
#include "editor/ZRControlBottomLayout.h"
#include "editor/ZRMidiRecorderController.h"
#include "editor/ZRToolTips.h"
#include "shared/ZRParametersIDs.h"

namespace
{
// Opacity of a control that has no effect at the moment. Alpha changes only the drawing, so a
// control that must also refuse input needs setEnabled beside it.
constexpr float dimmedAlpha = 0.5f;
// 0x99 is 153 of 255: the off colour is the main colour at 60 percent opacity.
constexpr juce::uint8 offAlphaByte = 0x99;
} // namespace

//==============================================================================
ZRControlBottomPanel::ZRControlBottomPanel (ZRManager& owner)
    : manager (owner)
    , model (&owner.getModel())
{
    // A promise that paint covers every pixel, which is why paint forces the background's alpha to
    // 0xff. A see-through fill would leave stale pixels behind.
    setOpaque (true);
    labelLook.fontHeightPercent = 37.0f;

    midiRecorderController = std::make_unique<ZRMidiRecorderController> (manager);
    addAndMakeVisible (*midiRecorderController);

    addLabel (minNoteLabel, "NOTE_MIN");
    minNoteSlider = addSlider (true, ZRParametersIDs::minNote);
    addLabel (maxNoteLabel, "NOTE_MAX");
    maxNoteSlider = addSlider (true, ZRParametersIDs::maxNote);

    addLabel (minVelocityLabel, "VEL_MIN");
    minVelocitySlider = addSlider (false, ZRParametersIDs::minVelocity);
    addButtonIdAndToolTip (minVelocitySlider->upArrow.get(), ZRParametersIDs::incrementMinVelocity);
    addButtonIdAndToolTip (minVelocitySlider->downArrow.get(), ZRParametersIDs::decrementMinVelocity);

    addLabel (maxVelocityLabel, "VEL_MAX");
    maxVelocitySlider = addSlider (false, ZRParametersIDs::maxVelocity);
    addButtonIdAndToolTip (maxVelocitySlider->upArrow.get(), ZRParametersIDs::incrementMaxVelocity);
    addButtonIdAndToolTip (maxVelocitySlider->downArrow.get(), ZRParametersIDs::decrementMaxVelocity);

    // The value areas of the velocity widgets carry no identifier of their own:
    // the panel routes their right clicks (mouseUp).
    for (auto* widget : {minVelocitySlider.get(), maxVelocitySlider.get()})
        widget->addMouseListener (this, true);

    addDrawableButton (linkRangeNotesButton, "link");
    // Replaces the inset of 26 that addDrawableButton has just set, so it has to come after that
    // call.
    linkRangeNotesButton->iconInsetPercent = 31.0f;
    addButtonIdAndToolTip (linkRangeNotesButton.get(), ZRParametersIDs::linkRangeNotesActive);

    addDrawableButton (randomVelocityButton, "mod_random");
    addButtonIdAndToolTip (randomVelocityButton.get(), ZRParametersIDs::randomVelocityActive);

    addDrawableButton (linkPlayWithDawButton, "link_transport");
    linkPlayWithDawButton->iconInsetPercent = 21.0f;
    addButtonIdAndToolTip (linkPlayWithDawButton.get(), ZRParametersIDs::linkPlayWithDaw);

    addDrawableButton (keyboardModeButton, "keyboard");
    addButtonIdAndToolTip (keyboardModeButton.get(), ZRParametersIDs::keyboardModeActive);

    addDrawableButton (retriggerButton, "retrigger");
    addButtonIdAndToolTip (retriggerButton.get(), ZRParametersIDs::retriggerActive);

    addDrawableButton (invertDirectionButton, "reverse");
    addButtonIdAndToolTip (invertDirectionButton.get(), ZRParametersIDs::invertDirection);

    // Only a host has a transport to follow.
    linkPlayWithDawButton->setEnabled (!ZRManager::isStandalone());
    linkPlayWithDawButton->setAlpha (linkPlayWithDawButton->isEnabled() ? 1.0f : dimmedAlpha);

    // Set up by hand because addDrawableButton makes one-icon buttons only; the listener and the
    // toggling on click are the same as there.
    playButton = std::make_unique<ZRButtonWithTwoIconCustomColour> ("pause", "play");
    playButton->iconInsetPercent = 28.0f;
    playButton->addListener (this);
    playButton->setClickingTogglesState (true);
    addButtonIdAndToolTip (playButton.get(), ZRParametersIDs::transportPlay);
    addAndMakeVisible (*playButton);

    for (auto* widget : {minNoteSlider.get(), maxNoteSlider.get(), minVelocitySlider.get(), maxVelocitySlider.get()})
        widget->sliderOffsetPercent = -12.9252f;

    // Opening state, through the same handlers that later follow the model. Every widget must
    // exist by now, since some handlers reach several: the keyboard mode one touches the low note,
    // play and the low velocity.
    minNoteChanged (model->getMinNote());
    maxNoteChanged (model->getMaxNote());
    linkRangeNotesActiveChanged (model->getLinkRangeNotesActive());
    keyboardModeActiveChanged (model->getKeyboardModeActive());
    retriggerActiveChanged (model->getRetriggerActive());
    playChanged (model->getPlay());
    linkPlayWithDAWChanged (!ZRManager::isStandalone() && model->getLinkPlayWithDAW());
    randomVelocityActiveChanged (model->getRandomVelocityActive());
    minVelocityChanged (model->getMinVelocity());
    maxVelocityChanged (model->getMaxVelocity());
    invertDirectionChanged (model->getInvertDirection());
    useInputNotesChanged (model->getUseInputNotes());
    colourWasUpdated();

    // Registered last, so no notification can reach a half-built panel.
    model->listeners.add (this);
    manager.getLookManager().listeners.add (this);
}

ZRControlBottomPanel::~ZRControlBottomPanel()
{
    // Unregistered while the widgets still exist: a notification during their destruction would
    // reach for pointers already gone.
    model->listeners.remove (this);
    manager.getLookManager().listeners.remove (this);

    for (auto* widget : {minVelocitySlider.get(), maxVelocitySlider.get()})
        widget->removeMouseListener (this);

    // The children then go in the reverse of their declaration, labelLook,
    // which the labels draw with, after them.
}

//==============================================================================
void ZRControlBottomPanel::addLabel (std::unique_ptr<juce::Label>& slot, const juce::String& text)
{
    // The underscore becomes a space here: "NOTE_MIN" is shown as "NOTE MIN".
    slot = std::make_unique<juce::Label> (juce::String(), text.replaceCharacter ('_', ' ').toUpperCase());
    slot->setJustificationType (juce::Justification::centred);

    // No fixed border: it would take a growing share of a small strip.
    // resized gives one in step with the width.
    slot->setBorderSize ({});
    slot->setLookAndFeel (&labelLook);
    // Labels are only text: a click on one passes through to whatever lies beneath it.
    slot->setInterceptsMouseClicks (false, false);
    rangeLabels->add (*slot);
    addAndMakeVisible (*slot);
}

void ZRControlBottomPanel::addButtonIdAndToolTip (juce::Button* button, const juce::String& identifier)
{
    // A null button or an empty identifier is passed over, so callers can hand in an arrow without
    // checking it first.
    if (button == nullptr || identifier.isEmpty())
        return;

    // The identifier has two uses: it selects the tooltip, and the editor's mouseUp reads it back
    // from the clicked component to build the context menu.
    button->setComponentID (identifier);
    button->setTooltip (ZRToolTips::getToolTipFor (identifier));
}

void ZRControlBottomPanel::addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& slot,
                                              const juce::String& imageName)
{
    slot = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    slot->iconInsetPercent = 26.0f;
    slot->addListener (this);
    // The button flips its own state on a click, before buttonClicked runs, which is why that
    // method can read the new state from the button.
    slot->setClickingTogglesState (true);
    addAndMakeVisible (*slot);
}

// The caller must keep the returned pointer: the panel's child list does not own the widget, and
// dropping the result would delete it. Moving the unique_ptr into a member leaves the widget's
// address as it is, so the child and listener links made here stay valid.
std::unique_ptr<ZRLFSliderComponent> ZRControlBottomPanel::addSlider (bool noteNames, const juce::String& identifier)
{
    auto widget = std::make_unique<ZRLFSliderComponent> (false, noteNames, false, false);
    // The MIDI range for notes and velocities alike. The step of 1 keeps values whole, so the cast
    // to int in sliderValueChanged loses nothing.
    widget->slider->setRange (0.0, 127.0, 1.0);
    widget->slider->addListener (this);
    widget->fillBackground = true;
    widget->addSliderIdAndToolTip (identifier);
    addAndMakeVisible (*widget);
    return widget;
}

//==============================================================================
void ZRControlBottomPanel::paint (juce::Graphics& g)
{
    g.fillAll (manager.getLookManager().backgroundColour.withAlpha ((juce::uint8) 0xff));
}

void ZRControlBottomPanel::resized()
{
    const auto r = ZRControlBottomLayout::layOut (getWidth(), getHeight());

    midiRecorderController->setBounds (r.capture);

    // The order must match the cells of the layout's toggles from left to right. The lengths must
    // match too, because the loop counts the layout's cells and uses that index here: a sixth cell
    // would need a sixth entry.
    juce::Component* toggles[] = {linkPlayWithDawButton.get(), playButton.get(), invertDirectionButton.get(),
                                  keyboardModeButton.get(), retriggerButton.get()};

    for (size_t i = 0; i < r.toggles.size(); ++i)
        toggles[i]->setBounds (r.toggles[i]);

    minNoteSlider->setBounds (r.minNote);
    linkRangeNotesButton->setBounds (r.linkRange);
    maxNoteSlider->setBounds (r.maxNote);
    randomVelocityButton->setBounds (r.randomVelocity);
    minVelocitySlider->setBounds (r.minVelocity);
    maxVelocitySlider->setBounds (r.maxVelocity);

    for (auto [label, widget] : {std::pair{minNoteLabel.get(), minNoteSlider.get()},
                                 std::pair{maxNoteLabel.get(), maxNoteSlider.get()},
                                 std::pair{minVelocityLabel.get(), minVelocitySlider.get()},
                                 std::pair{maxVelocityLabel.get(), maxVelocitySlider.get()}})
    {
        // Needs the widgets' new bounds, so it follows the setBounds calls above. At strip height
        // 100 a widget has y 34 and height 34 and the lift is 7: its label starts at 34 + 7 - 34 =
        // 7 and ends at 41, overlapping the widget's top 7 pixels.
        label->setBounds (widget->getBounds().translated (0, r.labelLift - widget->getHeight()));

        // The velocity widgets stand a pixel apart: a margin in step with the
        // width keeps "VEL MIN" and "VEL MAX" from reading as one line.
        const auto gap = juce::roundToInt (0.05f * (float) widget->getWidth());
        label->setBorderSize ({ 0, gap, 0, gap });
    }
}

//==============================================================================
juce::Rectangle<int> ZRControlBottomPanel::valueAreaOf (const ZRLFSliderComponent& widget)
{
    // Moving the left edge keeps the right one: an area at x 20 with width 30 becomes x 0 with
    // width 50, still ending at 50.
    const auto area = widget.getSliderBounds();

    // The velocity widgets hide their icon, and their value is drawn where it
    // would be: at the strip's sizes the icon and the arrows leave no room
    // between them, so the value area reaches to the widget's left edge.
    if (widget.icon != nullptr && !widget.icon->isVisible())
        return area.withLeft (0);

    return area;
}

// Works by position, not by the component that was clicked: the panel listens to the velocity
// widgets with all their nested children, so the event may come from any part of them.
void ZRControlBottomPanel::mouseUp (const juce::MouseEvent& e)
{
    // Right button or ctrl on every platform, as the editor's own menu click.
    if (!ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::String identifier;
    juce::Component* component = nullptr;

    for (auto* widget : {minVelocitySlider.get(), maxVelocitySlider.get()})
    {
        // The event's position is relative to the component that raised it, so it is converted to
        // the widget's coordinates, the ones valueAreaOf answers in.
        if (valueAreaOf (*widget).contains (e.getEventRelativeTo (widget).getPosition()))
        {
            // The inner slider, not the widget around it, supplies the identifier and becomes the
            // component the menu is opened for.
            identifier = widget->slider->getComponentID();
            component = widget->slider.get();
            break;
        }
    }

    if (component == nullptr && invertDirectionButton->getLocalBounds().contains (e.getEventRelativeTo (invertDirectionButton.get()).getPosition()))
    {
        identifier = invertDirectionButton->getComponentID();
        component = invertDirectionButton.get();
    }

    // The callback is tested as well, since calling an empty std::function throws.
    if (component != nullptr && identifier.isNotEmpty() && onShowPopupForComponent)
        onShowPopupForComponent (identifier, component);
}

//==============================================================================
void ZRControlBottomPanel::sliderValueChanged (juce::Slider* slider)
{
    // Reached by user edits alone: the model's handlers set the sliders with dontSendNotification.
    const auto value = (int) slider->getValue();
    auto& actions = manager.getActionManager();

    // The note ends open no action of their own. A drag is grouped by the pair in
    // sliderDragStarted and sliderDragEnded; a change outside a drag has no action around it.
    if (slider == minNoteSlider->slider.get())
        model->setMinNote (value, false);
    else if (slider == maxNoteSlider->slider.get())
        model->setMaxNote (value, false);
    else if (slider == minVelocitySlider->slider.get())
    {
        // While dragging, this pair runs inside the one opened by sliderDragStarted, so the action
        // manager sees a second startAction before the drag's endAction.
        actions.startAction();
        model->setMinVelocity (value, false);
        actions.endAction();
    }
    else if (slider == maxVelocitySlider->slider.get())
    {
        actions.startAction();
        model->setMaxVelocity (value, false);
        actions.endAction();
    }
}

void ZRControlBottomPanel::sliderDragStarted (juce::Slider*)
{
    // Serves all four sliders, since addSlider registers the panel with each. It must stay paired
    // with sliderDragEnded, or the action would remain open.
    manager.getActionManager().startAction();
}

void ZRControlBottomPanel::sliderDragEnded (juce::Slider*)
{
    manager.getActionManager().endAction();
}

// A template defined in the source file, so it can be used only here and has to stand before
// buttonClicked, its one user.
template <typename Setter>
void ZRControlBottomPanel::editAsOneStep (Setter&& setter)
{
    auto& actions = manager.getActionManager();
    actions.startAction();
    setter();
    actions.endAction();
}

void ZRControlBottomPanel::buttonClicked (juce::Button* button)
{
    // Already the state after the click, so it is written to the model as it is, without inverting
    // it.
    const auto on = button->getToggleState();

    if (button == linkRangeNotesButton.get())
        editAsOneStep ([&]
                       { model->setLinkRangeNotesActive (on, false); });
    else if (button == keyboardModeButton.get())
        editAsOneStep ([&]
                       { model->setKeyboardModeActive (on, false); });
    else if (button == retriggerButton.get())
        editAsOneStep ([&]
                       { model->setRetriggerActive (on, false); });
    else if (button == randomVelocityButton.get())
        editAsOneStep ([&]
                       { model->setRandomVelocityActive (on, false); });
    else if (button == invertDirectionButton.get())
        editAsOneStep ([&]
                       { model->setInvertDirection (on, false); });
    else if (button == linkPlayWithDawButton.get())
        editAsOneStep ([&]
                       { model->setLinkPlayWithDAW (on); });
    else if (button == playButton.get())
        model->setPlay (on);
}

//==============================================================================
void ZRControlBottomPanel::minNoteChanged (int note)
{
    minNoteSlider->slider->setValue (note, juce::dontSendNotification);
}

void ZRControlBottomPanel::maxNoteChanged (int note)
{
    maxNoteSlider->slider->setValue (note, juce::dontSendNotification);
}

void ZRControlBottomPanel::minVelocityChanged (int velocity)
{
    // With a notification, a velocity changed by a preset or by undo would run sliderValueChanged,
    // which would write it back and open a new undo action for it.
    minVelocitySlider->slider->setValue (velocity, juce::dontSendNotification);
}

void ZRControlBottomPanel::maxVelocityChanged (int velocity)
{
    maxVelocitySlider->slider->setValue (velocity, juce::dontSendNotification);
}

void ZRControlBottomPanel::linkRangeNotesActiveChanged (bool active)
{
    linkRangeNotesButton->setToggleState (active, juce::dontSendNotification);
}

void ZRControlBottomPanel::retriggerActiveChanged (bool active)
{
    retriggerButton->setToggleState (active, juce::dontSendNotification);
}

void ZRControlBottomPanel::playChanged (bool playing)
{
    playButton->setToggleState (playing, juce::dontSendNotification);
}

void ZRControlBottomPanel::invertDirectionChanged (bool inverted)
{
    invertDirectionButton->setToggleState (inverted, juce::dontSendNotification);
}

void ZRControlBottomPanel::randomVelocityActiveChanged (bool active)
{
    randomVelocityButton->setToggleState (active, juce::dontSendNotification);
    // The rule asks the model and not this argument, so it relies on the model holding the new
    // value before it notifies.
    applyLowVelocityRule();
}

void ZRControlBottomPanel::keyboardModeActiveChanged (bool active)
{
    keyboardModeButton->setToggleState (active, juce::dontSendNotification);

    // The played key is the low note in keyboard mode.
    minNoteSlider->setEnabled (!active);
    minNoteSlider->setAlpha (active ? dimmedAlpha : 1.0f);
    minNoteLabel->setAlpha (active ? dimmedAlpha : 1.0f);

    // Keyboard mode is a condition in both rules, so both are worked out again.
    applyPlayRule();
    applyLowVelocityRule();
}

// The argument is ignored and the model read again, because what the toggle shows also depends on
// running standalone.
void ZRControlBottomPanel::linkPlayWithDAWChanged (bool)
{
    // The application has no host transport: the toggle always shows off there,
    // whatever a loaded state says.
    linkPlayWithDawButton->setToggleState (!ZRManager::isStandalone() && model->getLinkPlayWithDAW(),
                                           juce::dontSendNotification);
    applyPlayRule();
}

void ZRControlBottomPanel::useInputNotesChanged (bool use)
{
    // The input notes decide how far the range reaches up.
    maxNoteSlider->setEnabled (!use);
    // This handler leaves the low note alone, as keyboardModeActiveChanged leaves the high note
    // and the link button alone. Neither can therefore undo what the other has disabled.
    maxNoteSlider->setAlpha (use ? dimmedAlpha : 1.0f);
    linkRangeNotesButton->setEnabled (!use);
    linkRangeNotesButton->setAlpha (use ? dimmedAlpha : 1.0f);
    maxNoteLabel->setEnabled (!use);
}

void ZRControlBottomPanel::applyLowVelocityRule()
{
    // Both flags are read each time because either is enough: switching random velocity off while
    // keyboard mode is on must leave the slider enabled.
    const auto counts = model->getKeyboardModeActive() || model->getRandomVelocityActive();
    minVelocitySlider->setEnabled (counts);
    minVelocitySlider->setAlpha (counts ? 1.0f : dimmedAlpha);
    minVelocityLabel->setAlpha (counts ? 1.0f : dimmedAlpha);
}

void ZRControlBottomPanel::applyPlayRule()
{
    // In a host with the link on, play is disabled; standalone, a stored link is ignored and only
    // keyboard mode disables it. The shown play state is not touched here, it follows playChanged.
    playButton->setEnabled (!model->getKeyboardModeActive() && (ZRManager::isStandalone() || !model->getLinkPlayWithDAW()));
}

//==============================================================================
void ZRControlBottomPanel::colourWasUpdated()
{
    // Pushes the look's two colours into every widget by hand. A widget added to the strip has to
    // be added here too, or it keeps its old colours when the look changes.
    const auto& look = manager.getLookManager();
    const auto background = look.backgroundColour.withAlpha ((juce::uint8) 0xff);
    const auto main = look.mainColour.withAlpha ((juce::uint8) 0xff);
    const auto off = main.withAlpha (offAlphaByte);

    labelLook.mainColour = main;
    labelLook.setColour (juce::Label::textColourId, main);

    for (auto* widget : {minNoteSlider.get(), maxNoteSlider.get(), minVelocitySlider.get(), maxVelocitySlider.get()})
    {
        widget->backgroundColour = background;
        widget->stepperLook.backgroundColour = background;
        widget->setMainColour (main);
    }

    auto& capture = *midiRecorderController;
    capture.backgroundColour = background;
    capture.mainColour = main;
    capture.recordButton->backgroundColour = background;
    capture.recordButton->mainColour = main;
    capture.exportButton->setMainColour (main);
    capture.exportButton->setOffColour (off);

    // updateColour runs only when a colour really differs, so a repeated notification with the
    // same look skips it.
    if (capture.dragButton->mainColour != main || capture.dragButton->offColour != off)
    {
        capture.dragButton->mainColour = main;
        capture.dragButton->offColour = off;
        capture.dragButton->updateColour();
    }

    for (auto* button : {linkRangeNotesButton.get(), randomVelocityButton.get(), keyboardModeButton.get(),
                         retriggerButton.get(), linkPlayWithDawButton.get(), invertDirectionButton.get()})
    {
        button->setMainColour (main);
        button->setOffColour (off);
    }

    playButton->setIconColour (main);
    // Repainting the panel's area also redraws the children on it, which brings up the colours
    // assigned directly to their fields above.
    repaint();
}
