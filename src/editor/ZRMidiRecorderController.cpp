/*
 * Joins the record, export and drag buttons to one recorder and runs the save dialog for its
 * capture. Control goes both ways: the buttons act on the recorder, and the recorder reports back
 * through recordStateChanged(), which sets the toggle, the blinking and whether the other two
 * buttons are enabled. An export passes from exportCapture() through exportDialog to
 * writeCapture(), and the chosen folder is remembered in the manager for the next time.
 */
#include "editor/ZRMidiRecorderController.h"

#include "core/ZRManager.h"
#include "editor/ZRToolTips.h"
#include "shared/ZRParametersIDs.h"

namespace
{
// A component that is no settable tooltip client gets the identifier alone.
void giveIdAndTip (juce::Component& component, const juce::String& identifier)
{
    component.setComponentID (identifier);

    if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (&component))
        client->setTooltip (ZRToolTips::getToolTipFor (identifier));
}
} // namespace

ZRMidiRecorderController::ZRMidiRecorderController (ZRManager& owner)
    : manager (owner)
    , recorder (&owner.getMidiRecorder())
{
    setOpaque (true);

    saveDialog = [this] (const juce::File& startingPlace, std::function<void (const juce::File&)> chosen)
    {
        // Looked up at each opening, because the controller has no window around it yet while it
        // is being constructed.
        exportDialog.parent = getTopLevelComponent();
        exportDialog.showSystemDialog (startingPlace, std::move (chosen));
    };

    exportDialog.dialog = [this] (const juce::File& startingPlace, std::function<void (const juce::File&)> chosen)
    {
        // saveDialog is read when the dialog opens, not when this is wired up, so replacing it
        // later takes effect. An empty one opens nothing.
        if (saveDialog != nullptr)
            saveDialog (startingPlace, std::move (chosen));
    };

    exportDialog.onChosen = [this] (const juce::File& chosen)
    {
        // The manager's lock guards this write to the shared path. Only the folder is kept, not
        // the file name.
        const juce::ScopedLock sl (manager.getLock());
        manager.lastPath = chosen.getParentDirectory();
    };

    recordButton = std::make_unique<ZRRecordButton> (*recorder);
    giveIdAndTip (*recordButton, ZRParametersIDs::captureMidi);
    addAndMakeVisible (*recordButton);

    exportButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("export_midi");
    exportButton->iconInsetPercent = 23.0f;
    exportButton->setClickingTogglesState (false);
    giveIdAndTip (*exportButton, ZRParametersIDs::exportCapturedMidiFile);
    addAndMakeVisible (*exportButton);

    dragButton = std::make_unique<ZRMidiExportButton> (manager);
    giveIdAndTip (*dragButton, ZRParametersIDs::dragAndDropCapturedMidiFile);
    addAndMakeVisible (*dragButton);

    // Arming records no undo step; the toggle follows the recorder's answer.
    recordButton->onClick = [this]
    { recorder->setArmedRecording (recordButton->getToggleState(), false); };

    exportButton->onClick = [this]
    { exportCapture(); };

    dragButton->iconInsetPercent = 18.0f;

    // Brings the buttons in line with a recorder that may already be armed or hold events. It
    // needs all three buttons to exist, so it follows their creation.
    recordStateChanged (recorder->getRecordState());
    recorder->listeners.add (this);
}

ZRMidiRecorderController::~ZRMidiRecorderController()
{
    // The recorder holds a plain pointer to this listener, which must be gone from its list before
    // the object is.
    recorder->listeners.remove (this);
}

//==============================================================================
void ZRMidiRecorderController::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZRMidiRecorderController::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Widths are given out from the right, and the record button takes what is left. At 200 by 20
    // the drag button gets 25, export 30 and record 145; at a width of 40 they get 25, 15 and 0,
    // so no width turns negative.
    const auto dragWidth = juce::jmin (w, juce::roundToInt (1.25f * (float) h));
    const auto exportWidth = juce::jmin (w - dragWidth, juce::roundToInt (1.5f * (float) h));
    const auto recordWidth = w - dragWidth - exportWidth;

    recordButton->setBounds (0, 0, recordWidth, h);
    exportButton->setBounds (recordWidth, 0, exportWidth, h);
    dragButton->setBounds (recordWidth + exportWidth, 0, dragWidth, h);
}

//==============================================================================
void ZRMidiRecorderController::recordStateChanged (ZRRecordState state)
{
    recordButton->setToggleState (state != notArmed, juce::dontSendNotification);

    if (recorder->getRecordState() != armedWaiting)
    {
        // The timer runs only while the recorder is armed and waiting. In other states it is
        // stopped, so blinkOn keeps the value set here.
        recordButton->stopTimer();
        recordButton->blinkOn = state == armedCapturing;
    }
    else
    {
        recordButton->blinkOn = true;
        recordButton->startTimer (ZRRecordButton::blinkPeriodMs);
    }

    recordButton->repaint();

    // Counted through getCapture, which first takes in what the blocks have
    // written: a state change may arrive before the last events are collected.
    const auto holdsEvents = recorder->getCapture().getNumEvents() > 0;

    // The casts give the braced list one common pointer type, as the two buttons are of different
    // classes.
    for (juce::Component* button : {(juce::Component*) exportButton.get(), (juce::Component*) dragButton.get()})
    {
        button->setEnabled (holdsEvents);
        button->setAlpha (holdsEvents ? 1.0f : emptyCaptureAlpha);
    }

    repaint();
}

//==============================================================================
juce::File ZRMidiRecorderController::withMidiExtension (const juce::File& chosen)
{
    return ZRSaveDialog::withExtension (chosen, "mid");
}

void ZRMidiRecorderController::exportCapture()
{
    // Checked again here, so that an empty capture opens no dialog even when this is not reached
    // through the enabled button.
    if (recorder->getCapture().getNumEvents() == 0)
        return;

    openSaveDialog (manager.lastPath);
}

void ZRMidiRecorderController::openSaveDialog (const juce::File& startingPlace)
{
    exportDialog.open (startingPlace, [this] (const juce::File& target)
                       { writeCapture (target); });
}

// Takes a file already chosen and hands it to the dialog object as its answer, without opening a
// dialog; the target then reaches writeCapture() just as in openSaveDialog().
void ZRMidiRecorderController::saveChosenFile (const juce::File& chosen)
{
    exportDialog.answer (chosen, [this] (const juce::File& target)
                         { writeCapture (target); });
}

void ZRMidiRecorderController::writeCapture (const juce::File& target)
{
    // A failed write leaves any file that was there; nothing to report.
    recorder->exportToMidiFile (target);
}
