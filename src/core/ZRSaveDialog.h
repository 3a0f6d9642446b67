#pragma once

#include <JuceHeader.h>

#include <functional>
#include <memory>

//==============================================================================
/**
    The save dialog of every export (a capture, a look, a preset): whatever
    name the user types, the file written ends in the export's extension, so
    the file can be opened or imported again.

    A chosen name that already ends in the extension (in any letter case) is
    kept; another extension is replaced and a missing one added. When that
    gives a file other than the chosen one and that file exists, the dialog
    opens again on it, so the dialog's overwrite question is always asked
    about the file that is written and nothing is replaced unasked.

    Message thread only.
*/
class ZRSaveDialog
{
public:
    /** Shows a save dialog starting at a place (a folder or a file) and hands
        the chosen file, or an empty one when cancelled, to the callback. */
    using Dialog = std::function<void (const juce::File& startingPlace, std::function<void (const juce::File&)> chosen)>;

    /** Writes the export to the file it is given. */
    using Writer = std::function<void (const juce::File& target)>;

    /** A dialog titled title for files ending in extension (without the dot).
        The system's dialog is kept in chooserHolder, which must outlive this
        object; an owner with one chooser for all its dialogs thus still has
        only one open at a time. */
    ZRSaveDialog (juce::String title, juce::String extension, std::unique_ptr<juce::FileChooser>& chooserHolder);

    ~ZRSaveDialog();

    //==============================================================================
    /** The file written for a chosen one: chosen with the extension, kept as
        it is when it already ends so in any letter case. */
    static juce::File withExtension (const juce::File& chosen, const juce::String& extension);

    /** Opens the dialog at startingPlace; every answer goes to answer. */
    void open (const juce::File& startingPlace, Writer write);

    /** One answer of the dialog: nothing for a cancel (an empty file), the
        dialog again on the file with the extension when that file is another
        one and exists, else write with it. onChosen hears of every answer that
        is not a cancel, first. */
    void answer (const juce::File& chosen, Writer write);

    /** Shows the system's save dialog over parent, with the overwrite
        question. Replacing the held chooser closes a dialog still open. */
    void showSystemDialog (const juce::File& startingPlace, std::function<void (const juce::File&)> chosen);

    //==============================================================================
    /** The dialog open uses: the system's by default. Replaceable for tests. */
    Dialog dialog;

    /** Told of every chosen file before anything is written (the owner may
        keep its folder for the next dialog). May be empty. */
    std::function<void (const juce::File& chosen)> onChosen;

    /** The component the system's dialog opens over; may be null. */
    juce::Component::SafePointer<juce::Component> parent;

    const juce::String title;
    const juce::String extension;

private:
    std::unique_ptr<juce::FileChooser>& chooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRSaveDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSaveDialog)
};
