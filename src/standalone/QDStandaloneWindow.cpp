#include "QDStandaloneWindow.h"

#include "QDStandaloneHolder.h"
#include "QDWindowPlacement.h"
#include "editor/ZREditor.h"

namespace
{
/** Checks of the frame after the window is made, 200 ms apart. */
constexpr int frameChecks = 25;
} // namespace

QDStandaloneWindow::QDStandaloneWindow (const juce::String& title, juce::Colour backgroundColour)
    : DocumentWindow (title, backgroundColour, DocumentWindow::allButtons, true)
{
    holder = std::make_unique<QDStandaloneHolder>();

    setUsingNativeTitleBar (true);

    // The editor sets its own size (and later resizes itself); the window follows.
    setContentNonOwned (&holder->getEditor(), true);

    placeOnScreen();

    frameChecksLeft = frameChecks;
    startTimer (200);
}

QDStandaloneWindow::~QDStandaloneWindow()
{
    stopTimer();

    // The editor belongs to the holder: let go of it before the holder deletes it.
    clearContentComponent();
    holder = nullptr;
}

void QDStandaloneWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

juce::BorderSize<int> QDStandaloneWindow::getFrame() const
{
    if (auto* peer = getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            return *frame;

    return QDWindowPlacement::assumedFrame();
}

void QDStandaloneWindow::placeOnScreen()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();

    if (display == nullptr)
    {
        centreWithSize (getWidth(), getHeight());
        return;
    }

    const auto area = display->userArea;
    const auto frame = getFrame();

    if (QDWindowPlacement::needsFit ({ getWidth(), getHeight() }, frame, area))
        if (auto* editor = dynamic_cast<ZREditor*> (&holder->getEditor()))
            editor->fitIntoUserAreaKeepingStoredSize (area);

    setTopLeftPosition (QDWindowPlacement::placeContent ({ getWidth(), getHeight() }, frame, area));
}

void QDStandaloneWindow::timerCallback()
{
    auto* peer = getPeer();
    const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();

    if (frame || --frameChecksLeft <= 0)
        stopTimer();

    if (! frame)
        return;

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        if (! QDWindowPlacement::isWhollyInside (getScreenBounds(), *frame, display->userArea))
            placeOnScreen();
}
