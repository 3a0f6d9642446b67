#include "QDStandaloneWindow.h"

#include "QDStandaloneHolder.h"

QDStandaloneWindow::QDStandaloneWindow (const juce::String& title, juce::Colour backgroundColour)
    : DocumentWindow (title, backgroundColour, DocumentWindow::allButtons, true)
{
    holder = std::make_unique<QDStandaloneHolder>();

    setUsingNativeTitleBar (true);

    // The editor sets its own size (and later resizes itself); the window follows.
    setContentNonOwned (&holder->getEditor(), true);

    centreWithSize (getWidth(), getHeight());
}

QDStandaloneWindow::~QDStandaloneWindow()
{
    // The editor belongs to the holder: let go of it before the holder deletes it.
    clearContentComponent();
    holder = nullptr;
}

void QDStandaloneWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
