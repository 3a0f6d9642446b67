// What the main panel's widgets do when used, and how the model's values come
// back into them.

#include "editor/ZRMainPanel.h"

#include "core/ZRActionManager.h"
#include "editor/ZRStepsActionsButtons.h"

// The call runs before this returns, so the lambdas passed in may capture locals by reference. The
// template is defined in this source file and can be used only here unless its definition moves to
// a header.
template <typename Call>
void ZRMainPanel::asUndoStep (Call&& call)
{
    auto& actions = manager.getActionManager();
    actions.startAction();
    call();
    actions.endAction();
}

// The lock is held for the draw alone and released before the caller opens its undo step and sets
// the value. The return type is deduced, so this definition has to stand above its first use.
template <typename Draw>
auto ZRMainPanel::drawRandom (Draw&& draw)
{
    const juce::ScopedLock sl (model->getLock());
    return draw (model->getRandom());
}

//==============================================================================
void ZRMainPanel::sliderDragStarted (juce::Slider*)
{
    // Opens the undo step that sliderDragEnded closes. All value changes of one drag fall between
    // the two, which is why sliderValueChanged opens no step of its own.
    manager.getActionManager().startAction();
}

void ZRMainPanel::sliderDragEnded (juce::Slider*)
{
    manager.getActionManager().endAction();
}

// Finds the control by comparing pointers; a slider that matches none of them is ignored. The
// false passed to each setter marks the edit as not coming from the host.
void ZRMainPanel::sliderValueChanged (juce::Slider* slider)
{
    const auto value = slider->getValue();

    if (slider == numOfArpStepsWidget->slider.get())
        model->setNumOfSteps (juce::roundToInt (value), false);
    else if (slider == freeOffsetWidget->slider.get())
        model->setFreeOffset (value, false);
    else if (slider == globalOffsetWidget->slider.get())
        model->setGlobalOffset (value, false);
    else if (slider == evenOffsetWidget->slider.get())
        model->setEvenOffset ((float) value, false);
    else if (slider == tempoWidget->slider.get())
    {
        // In the plug-in the host owns the tempo while synced; the slider is
        // disabled then, and anything that reaches it anyway is dropped.
        if (ZRManager::isStandalone() || ! model->getSyncActive())
            model->setTempoBpm (value, false);
    }
    else if (slider == notesDurationWidget->slider.get())
        model->setNotesDurationInSeconds ((float) value, false);
    else if (slider == quantizedNotesDurationWidget->slider.get())
        model->setQuantizedNoteDuration (value, false);
    else if (slider == probabilityWidget->slider.get())
        model->setProbability ((int) value, false);
    else if (slider == speedOffsetWidget->slider.get())
        model->setSpeedOffset ((float) value, false);
    else if (slider == gridSizeSlider.get())
        model->setGridSize ((int) value, false);
}

void ZRMainPanel::comboBoxChanged (juce::ComboBox* comboBox)
{
    // Item IDs are the model's index plus one, because a JUCE combo box keeps 0 for "nothing
    // selected": the third entry has ID 3 and index 2. The callbacks further down add the one
    // back.
    const auto index = comboBox->getSelectedId() - 1;

    if (comboBox == loopLengthWidget->comboBox.get())
        asUndoStep ([&]
                    { model->setLoopLength ((ZRLoopLength) index, false); });
    else if (comboBox == noteCollectionWidget->comboBox.get())
        asUndoStep ([&]
                    { model->setNoteCollectionSelected (index, false); });
    else if (comboBox == scaleWidget->comboBox.get())
        asUndoStep ([&]
                    { model->setScale (index, false); });
    else if (comboBox == rootNoteWidget->comboBox.get())
        asUndoStep ([&]
                    { model->setRootNote (index, false); });
    else if (comboBox == quantizedOffsetWidget->comboBox.get())
        asUndoStep ([&]
                    { model->setQuantizedOffsetIndex (index, false); });
}

// Serves toggles, arrows and the icons that randomise. Two buttons work outside an undo step, the
// look-bar toggle and the pin, since they change what is shown and not the music. Some random
// values are drawn here, others inside the model's own random methods.
void ZRMainPanel::buttonClicked (juce::Button* button)
{
    // For a button that toggles on click, JUCE flips the state before this callback, so this is
    // already the new value to store.
    const auto state = button->getToggleState();
    auto* m = model;

    // The lists run downwards: an up arrow goes to the previous entry, a down
    // arrow to the next. Arrow rows read the current value from the model.
    if (button == numOfArpStepsWidget->icon.get())
    {
        // nextInt (80) gives 0 to 79, so the count lies between 2 and 81.
        const auto count = 2 + drawRandom ([] (juce::Random& r) { return r.nextInt (80); });
        asUndoStep ([&] { m->setNumOfSteps (count, false); });
    }
    else if (button == useInputNotesButton.get())
        asUndoStep ([&] { m->setUseInputNotes (state, false); });
    else if (button == quantizedOffsetWidget->icon.get())
    {
        // Gives 0 to 23, the same range the two arrows below run through.
        const auto index = drawRandom ([] (juce::Random& r) { return r.nextInt (24); });
        asUndoStep ([&] { m->setQuantizedOffsetIndex (index, false); });
    }
    else if (button == evenOffsetWidget->icon.get())
    {
        // nextFloat gives 0 up to, but not including, 1, which stays inside the slider's range of
        // 0 to 1.
        const auto offset = drawRandom ([] (juce::Random& r) { return r.nextFloat(); });
        asUndoStep ([&] { m->setEvenOffset (offset, false); });
    }
    else if (button == quantizedOffsetWidget->downArrow.get())
    {
        const auto current = m->getQuantizedOffsetIndex();
        // Wraps around: after 23 comes 0, and 22 goes to 23.
        asUndoStep ([&] { m->setQuantizedOffsetIndex (current >= 23 ? 0 : current + 1, false); });
    }
    else if (button == quantizedOffsetWidget->upArrow.get())
    {
        const auto current = m->getQuantizedOffsetIndex();
        // The same ring the other way: 0 goes to 23, and 1 goes to 0.
        asUndoStep ([&] { m->setQuantizedOffsetIndex (current <= 0 ? 23 : current - 1, false); });
    }
    else if (button == freeOffsetWidget->icon.get())
    {
        const auto offset = drawRandom ([] (juce::Random& r) { return r.nextDouble(); });
        asUndoStep ([&] { m->setFreeOffset (offset, false); });
    }
    else if (button == tempoWidget->icon.get())
        asUndoStep ([&] { m->setSyncActive (state, false); });
    else if (button == notesDurationWidget->icon.get())
        asUndoStep ([&] { m->randomNotesDuration(); });
    else if (button == loopLengthWidget->icon.get())
        asUndoStep ([&] { m->randomNoteLength(); });
    else if (button == loopLengthWidget->downArrow.get())
    {
        // Stops at both ends, and still records the step there.
        const auto next = juce::jlimit (0, 11, (int) m->getLoopLength() + 1);
        asUndoStep ([&] { m->setLoopLength ((ZRLoopLength) next, false); });
    }
    else if (button == loopLengthWidget->upArrow.get())
    {
        // At 0 the difference is -1 and is held at 0, so this list does not wrap as the quantized
        // offset does. At the other end, 11 + 1 is held at 11.
        const auto previous = juce::jlimit (0, 11, (int) m->getLoopLength() - 1);
        asUndoStep ([&] { m->setLoopLength ((ZRLoopLength) previous, false); });
    }
    else if (button == probabilityWidget->icon.get())
        asUndoStep ([&] { m->randomProbability(); });
    else if (button == speedOffsetWidget->icon.get())
        asUndoStep ([&] { m->randomSpeedOffset(); });
    else if (button == noteCollectionWidget->upArrow.get())
        asUndoStep ([&] { m->selectPreviousNoteCollection(); });
    else if (button == noteCollectionWidget->downArrow.get())
        asUndoStep ([&] { m->selectNextNoteCollection(); });
    else if (button == noteCollectionWidget->icon.get())
        asUndoStep ([&] { m->randomNoteCollectionSelected(); });
    else if (button == rootNoteWidget->icon.get())
        asUndoStep ([&] { m->randomRootNote(); });
    else if (button == rootNoteWidget->upArrow.get())
        asUndoStep ([&] { m->previousRootNote(); });
    else if (button == rootNoteWidget->downArrow.get())
        asUndoStep ([&] { m->nextRootNote(); });
    else if (button == scaleWidget->icon.get())
        asUndoStep ([&] { m->randomScale(); });
    else if (button == scaleWidget->upArrow.get())
        asUndoStep ([&] { m->previousScale(); });
    else if (button == scaleWidget->downArrow.get())
        asUndoStep ([&] { m->nextScale(); });
    else if (button == globalOffsetWidget->icon.get())
        asUndoStep ([&] { m->randomGlobalOffset(); });
    else if (button == randomButton.get())
        asUndoStep ([&] { m->randomAll(); });
    else if (button == showScaleEditorButton.get())
        asUndoStep ([&] { m->setShowScaleEditor (state); });
    else if (button == showColoursEditorButton.get())
        manager.setShowLookBar (state);
    else if (button == maintainControlVisibilityButton.get())
        m->setMaintainControlVisibility (state);
    else if (button == quantizeButton.get())
        asUndoStep ([&] { m->setQuantizeActive (state, false); });
    else if (button == quantizeNoteDurationButton.get())
        asUndoStep ([&] { m->setQuantizeNoteDurationActive (state, false); });
    else if (button == quantizedNotesDurationWidget->icon.get())
        asUndoStep ([&] { m->randomQuantizeNoteDuration(); });
}

//==============================================================================
void ZRMainPanel::numOfArpStepsChanged (int count)
{
    numOfArpStepsWidget->slider->setValue (count, juce::dontSendNotification);
}

void ZRMainPanel::freeOffsetChanged (double value)
{
    // The slider snaps what it is given to its interval. With quantizing on and a grid of 16, a
    // model value of 0.3 is shown as 0.3125, and since no notification is sent, the snapped value
    // does not replace the model's own.
    freeOffsetWidget->slider->setValue (value, juce::dontSendNotification);
}

void ZRMainPanel::globalOffsetChanged (double value)
{
    globalOffsetWidget->slider->setValue (value, juce::dontSendNotification);
}

void ZRMainPanel::evenOffsetChanged (float value)
{
    evenOffsetWidget->slider->setValue (value, juce::dontSendNotification);
}

void ZRMainPanel::speedOffsetChanged (float value)
{
    speedOffsetWidget->slider->setValue (value, juce::dontSendNotification);
}

void ZRMainPanel::arpSpeedChanged (double bpm)
{
    // A disabled slider refuses only the user's input, so the tempo is still shown here while sync
    // keeps the slider disabled.
    tempoWidget->slider->setValue (bpm, juce::dontSendNotification);
}

void ZRMainPanel::notesDutarionChanged (float seconds)
{
    // Written whether or not durations are quantized. The quantized widget below is treated the
    // same way, so each keeps its own value ready for a change of mode.
    notesDurationWidget->slider->setValue (seconds, juce::dontSendNotification);
}

void ZRMainPanel::quantizedNoteDurationChanged (double divider)
{
    quantizedNotesDurationWidget->slider->setValue (divider, juce::dontSendNotification);
}

void ZRMainPanel::probabilityChanged (int percent)
{
    probabilityWidget->slider->setValue (percent, juce::dontSendNotification);
}

void ZRMainPanel::loopLengthChanged (ZRLoopLength length)
{
    // The reverse of comboBoxChanged: length 0 selects ID 1.
    loopLengthWidget->comboBox->setSelectedId ((int) length + 1, juce::dontSendNotification);
}

void ZRMainPanel::noteCollectionChanged (int collection)
{
    noteCollectionWidget->comboBox->setSelectedId (collection + 1, juce::dontSendNotification);
}

void ZRMainPanel::scaleChanged (int scale)
{
    scaleWidget->comboBox->setSelectedId (scale + 1, juce::dontSendNotification);
}

void ZRMainPanel::rootNoteChanged (int rootNote)
{
    rootNoteWidget->comboBox->setSelectedId (rootNote + 1, juce::dontSendNotification);
}

void ZRMainPanel::quantizedOffsetIndexChanged (int index)
{
    quantizedOffsetWidget->comboBox->setSelectedId (index + 1, juce::dontSendNotification);

    // With quantizing off the interval is a fixed 0.001, so there is nothing to refresh.
    if (model->getQuantizeActive())
        updateOffsetIntervals();
}

void ZRMainPanel::gridSizeChanged (int grid)
{
    gridSizeSlider->setValue (grid, juce::dontSendNotification);
    // Reads the grid size from the model and not from the argument, so the model must already hold
    // the new value when it makes this callback.
    updateOffsetIntervals();
}

void ZRMainPanel::quantizeActiveChanged (bool active)
{
    quantizeButton->setToggleState (active, juce::dontSendNotification);
    // Here too the flag is read back from the model, which has to be updated before it calls.
    updateOffsetIntervals();
    // The button and sliders redraw themselves; this refreshes what the panel paints on its own
    // surface.
    repaint();
}

void ZRMainPanel::updateOffsetIntervals()
{
    // One slider step equals one grid cell: a grid of 16 gives 0.0625, a grid of 4 gives 0.25. The
    // grid size has to be above 0 for the division.
    const auto interval = model->getQuantizeActive() ? 1.0 / (double) model->getGridSize() : 0.001;

    // These three offsets share one range and interval. setRange also moves the shown value onto
    // the new interval, without telling the listeners.
    for (auto* widget : {freeOffsetWidget.get(), evenOffsetWidget.get(), globalOffsetWidget.get()})
        widget->slider->setRange (0.0, 1.0, interval);
}

void ZRMainPanel::syncActiveChanged (bool active)
{
    // The counterpart of the tempo test in sliderValueChanged: this stops the user's input at the
    // slider, the other stops a value that arrives all the same.
    tempoWidget->slider->setEnabled (! active);

    // The application has no host tempo to follow.
    tempoWidget->icon->setEnabled (! ZRManager::isStandalone());
    // Set even when the icon is disabled, so it still shows the model's state.
    tempoWidget->icon->setToggleState (active, juce::dontSendNotification);
}

void ZRMainPanel::useInputNotesChanged (bool active)
{
    useInputNotesButton->setToggleState (active, juce::dontSendNotification);

    // The held notes replace the collection, which then waits, dimmed.
    const auto alpha = active ? 0.5f : 1.0f;
    // The label is a component of its own beside the widget, so it has to be dimmed separately.
    noteCollectionWidget->setAlpha (alpha);
    noteCollectionLabel->setAlpha (alpha);
    // JUCE treats the children of a disabled component as disabled too, so this one call covers
    // the controls inside the widget. noteCollectionChanged can still update the box meanwhile.
    noteCollectionWidget->setEnabled (! active);
}
