#pragma once

#include <JuceHeader.h>

#include <memory>

class QDStandaloneHolder;

//==============================================================================
/**
    The one window of the standalone application. It owns the audio host and
    shows the host's editor, which it does not own, sized to fit the editor and
    following the editor's later size changes.
*/
class QDStandaloneWindow : public juce::DocumentWindow
{
public:
    /** Builds the holder (processor, audio device, state file, editor), shows the
        editor as content, switches to the native title bar and centres itself. It is
        placed on the desktop but not made visible. */
    QDStandaloneWindow (const juce::String& title, juce::Colour backgroundColour);

    /** Deletes the holder, and with it the editor, before the window goes. */
    ~QDStandaloneWindow() override;

    /** Asks the application to quit, as the system would. */
    void closeButtonPressed() override;

    /** The audio host inside the window. */
    QDStandaloneHolder& getHolder() const noexcept { return *holder; }

private:
    std::unique_ptr<QDStandaloneHolder> holder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QDStandaloneWindow)
};
