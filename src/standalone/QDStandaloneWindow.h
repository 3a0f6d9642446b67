#pragma once

#include <JuceHeader.h>

#include "QDSizeHintsKeeper.h"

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

    The editor keeps 10:9 within its limits whatever the window manager does:
    the window tells the manager those limits and the ratio, and a size forced
    on the window anyway shows the editor at the largest allowed 10:9 size
    inside it while the window asks to be the editor's size again.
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

    //==============================================================================
    /** Keeps the editor at 10:9 within its limits whatever size the window
        is given: the editor takes the largest allowed 10:9 size inside the
        window, centred, and the window is asked once to take the editor's
        size again. */
    void resized() override;

    /** The window follows the editor's own size changes (its corner grip,
        the fit to the display, a loaded size). */
    void childBoundsChanged (juce::Component* child) override;

    /** Centres the editor in a window the window manager made larger. */
    juce::BorderSize<int> getContentComponentBorder() override;

    void moved() override;
    void visibilityChanged() override;

    /** Tells the window manager the editor's size limits and ratio again. */
    void updateSizeHints();

    /** Tells them again only where the window no longer holds them. */
    void keepSizeHints();

private:
    /** Fits the editor where it does not fit the user area and moves the
        window so that it and its frame lie inside it. */
    void placeOnScreen();

    /** Waits for the window manager's frame, which arrives only after the
        window is shown, and places the window again if the frame reaches off
        the screen. */
    void timerCallback() override;

    juce::Point<int> editorSizeFor (juce::Point<int> contentArea) const;

    std::unique_ptr<QDStandaloneHolder> holder;
    int frameChecksLeft = 0;
    bool placingEditor = false;

    // A window manager that keeps refusing the editor's size would otherwise
    // be asked again on every answer: the same forced size is answered once.
    juce::Point<int> lastForcedSize;
    juce::uint32 lastForcedTime = 0;

    QDSizeHintsKeeper hintsKeeper { [this] { keepSizeHints(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QDStandaloneWindow)
};
