#pragma once

#include <JuceHeader.h>

#include <functional>
#include <memory>

#include "editor/ZRMidiExportButton.h"
#include "editor/ZRRecordButton.h"
#include "core/ZRSaveDialog.h"
#include "look/ZRColours.h"
#include "midi/ZRMidiRecorder.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

class ZRManager;

//==============================================================================
/**
    The MIDI capture group at the right end of the bottom strip: the record
    button, which arms and disarms the capture and tells its state; the export
    button, which saves the capture through a save dialog; and the drag-out
    button, from which the capture is dragged out as a file.

    Export and drag-out are offered (enabled, full strength) only while the
    capture holds events, decided at each change of the capture state.

    A name chosen in the save dialog always ends in ".mid", asked again where
    that names another existing file (ZRSaveDialog). The dialog opens in the
    manager's last-used folder and stores the chosen folder back there.

    Message thread only.
*/
class ZRMidiRecorderController : public juce::Component,
                                 public ZRMidiRecorder::Listener
{
public:
    using ZRRecordButton = ::ZRRecordButton;

    explicit ZRMidiRecorderController (ZRManager& manager);
    ~ZRMidiRecorderController() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void recordStateChanged (ZRRecordState state) override;

    //==============================================================================
    /** The file the capture is written to for a name chosen in the dialog:
        the name with the extension ".mid", kept as it is when it already ends
        so in any letter case. */
    static juce::File withMidiExtension (const juce::File& chosen);

    /** Opens the save dialog, starting at a folder or file. */
    void openSaveDialog (const juce::File& startingPlace);

    /** What happens with the dialog's answer; an empty file means cancelled. */
    void saveChosenFile (const juce::File& chosen);

    /** Shows a save dialog starting at a place and hands the chosen file, or
        an empty one when cancelled, to the callback. The default one is the
        system's dialog held in fileChooser. Replaceable for tests. */
    using SaveDialog = ZRSaveDialog::Dialog;

    SaveDialog saveDialog;

    //==============================================================================
    /** Strength of the export and drag-out buttons while there is nothing to export. */
    static constexpr float emptyCaptureAlpha = 0.7f;

    ZRManager& manager;
    ZRMidiRecorder* recorder;
    std::unique_ptr<ZRRecordButton> recordButton;
    std::unique_ptr<ZRMidiExportButton> dragButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> exportButton;

    /** The dialog of the last export, until the next one or the group goes. */
    std::unique_ptr<juce::FileChooser> fileChooser;

    /** The export's way from a typed name to the file written. */
    ZRSaveDialog exportDialog { "Please select the MIDI file to save...", "mid", fileChooser };

    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};

private:
    void exportCapture();
    void writeCapture (const juce::File& target);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiRecorderController)
};
