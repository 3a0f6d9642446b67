#pragma once

#include <JuceHeader.h>

#include <memory>

class QDStandaloneHolder;

//==============================================================================
/**
    The one window of the standalone application. It owns the audio host and
    shows the host's editor, which it does not own, sized to fit the editor and
    following the editor's later size changes.

    It opens wholly on the screen, title bar included: where the stored size
    does not fit the display's user area, the editor takes the size the
    auto-fit would give it, without storing it.
*/
class QDStandaloneWindow : public juce::DocumentWindow,
                           private juce::Timer
{
public:
    /** Builds the holder (processor, audio device, state file, editor), shows the
        editor as content, switches to the native title bar and places itself on
        the main display. It is placed on the desktop but not made visible. */
    QDStandaloneWindow (const juce::String& title, juce::Colour backgroundColour);

    /** Deletes the holder, and with it the editor, before the window goes. */
    ~QDStandaloneWindow() override;

    /** Asks the application to quit, as the system would. */
    void closeButtonPressed() override;

    /** The audio host inside the window. */
    QDStandaloneHolder& getHolder() const noexcept { return *holder; }

    /** The window manager's frame once it has told it, else the one assumed. */
    juce::BorderSize<int> getFrame() const;

private:
    /** Fits the editor where it does not fit the user area and moves the
        window so that it and its frame lie inside it. */
    void placeOnScreen();

    /** Waits for the window manager's frame, which arrives only after the
        window is shown, and places the window again if the frame reaches off
        the screen. */
    void timerCallback() override;

    std::unique_ptr<QDStandaloneHolder> holder;
    int frameChecksLeft = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QDStandaloneWindow)
};
