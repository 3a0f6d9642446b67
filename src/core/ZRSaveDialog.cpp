/*
 * Turns one export request into a loop of dialog answers that ends in a write or a cancel. open()
 * hands the dialog a callback, which passes the chosen file to answer(); that either calls the
 * writer or goes back to open() with the corrected name. The writer travels along through each
 * round, so nothing about a pending export is stored in the object.
 */
#include "core/ZRSaveDialog.h"

ZRSaveDialog::ZRSaveDialog (juce::String dialogTitle, juce::String fileExtension, std::unique_ptr<juce::FileChooser>& chooserHolder)
    : title (std::move (dialogTitle))
    , extension (std::move (fileExtension))
    , chooser (chooserHolder)
{
    dialog = [this] (const juce::File& startingPlace, std::function<void (const juce::File&)> chosen)
    { showSystemDialog (startingPlace, std::move (chosen)); };
}

ZRSaveDialog::~ZRSaveDialog() = default;

//==============================================================================
juce::File ZRSaveDialog::withExtension (const juce::File& chosen, const juce::String& extension)
{
    // With extension "mid", "take.MID" stays as typed, "take.wav" becomes "take.mid", and "v1.2"
    // becomes "v1.mid", since the text after the last dot counts as an extension.
    if (chosen.hasFileExtension (extension))
        return chosen;

    return chosen.withFileExtension (extension);
}

void ZRSaveDialog::open (const juce::File& startingPlace, Writer write)
{
    if (dialog == nullptr)
        return;

    // The answer may arrive after this object is gone; the weak reference then drops it.
    dialog (startingPlace, [self = juce::WeakReference<ZRSaveDialog> (this), write = std::move (write)] (const juce::File& chosen)
            {
                if (auto* d = self.get())
                    d->answer (chosen, write); });
}

void ZRSaveDialog::answer (const juce::File& chosen, Writer write)
{
    if (chosen == juce::File())
        return;

    if (onChosen != nullptr)
        onChosen (chosen);

    const auto target = withExtension (chosen, extension);

    // If "take.wav" gives an existing "take.mid", the second round starts on "take.mid"; choosing
    // that makes target equal chosen, so it is written.
    if (target != chosen && target.exists())
    {
        // Asked again on the file that would be replaced, after the dialog
        // that answered has finished with itself.
        juce::MessageManager::callAsync ([self = juce::WeakReference<ZRSaveDialog> (this), target, write = std::move (write)]
                                         {
                                             if (auto* d = self.get())
                                                 d->open (target, write); });
        return;
    }

    if (write != nullptr)
        write (target);
}

void ZRSaveDialog::showSystemDialog (const juce::File& startingPlace, std::function<void (const juce::File&)> chosen)
{
    chooser = std::make_unique<juce::FileChooser> (title, startingPlace, "*." + extension, true, false, parent.getComponent());

    const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting;

    // The chooser dies with its holder, which ends the dialog without a
    // result, so the callback never outlives the owner.
    chooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& fileChooser)
                          { chosen (fileChooser.getResult()); });
}
