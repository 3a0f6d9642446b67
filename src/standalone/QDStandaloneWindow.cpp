#include "QDStandaloneWindow.h"

#include "QDStandaloneHolder.h"
#include "QDWindowPlacement.h"
#include "QDWindowSizeHints.h"
#include "editor/ZREditor.h"

namespace
{
/** Checks of the frame after the window is made, 200 ms apart. */
constexpr int frameChecks = 25;

/** A forced size that comes back within this time after the window asked for
    the editor's size is the window manager's answer, not asked about again. */
constexpr juce::uint32 refusalMs = 1000;
} // namespace

QDStandaloneWindow::QDStandaloneWindow (const juce::String& title, juce::Colour backgroundColour)
    : DocumentWindow (title, backgroundColour, DocumentWindow::allButtons, true)
{
    holder = std::make_unique<QDStandaloneHolder>();

    setUsingNativeTitleBar (true);

    // The editor sets its own size (and later resizes itself); the window follows.
    setContentNonOwned (&holder->getEditor(), true);

    if (auto* editor = dynamic_cast<ZREditor*> (&holder->getEditor()))
        editor->onLimitsChanged = [this] { updateSizeHints(); };

    placeOnScreen();

    frameChecksLeft = frameChecks;
    startTimer (200);
}

QDStandaloneWindow::~QDStandaloneWindow()
{
    stopTimer();
    hintsKeeper.setActive (false);

    if (auto* editor = dynamic_cast<ZREditor*> (&holder->getEditor()))
        editor->onLimitsChanged = nullptr;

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

//==============================================================================
juce::Point<int> QDStandaloneWindow::editorSizeFor (juce::Point<int> contentArea) const
{
    auto* editor = dynamic_cast<ZREditor*> (&holder->getEditor());

    // A window that follows the editor keeps whatever size the editor chose
    // for itself, such as a stored size beyond this display's limits until
    // the fit to the display; only a size from outside is fitted.
    if (editor == nullptr || contentArea == juce::Point<int> (editor->getWidth(), editor->getHeight()))
        return contentArea;

    return editor->sizeForWindowArea (contentArea);
}

juce::BorderSize<int> QDStandaloneWindow::getContentComponentBorder()
{
    auto border = DocumentWindow::getContentComponentBorder();

    if (holder == nullptr)
        return border;

    const auto area = juce::Point<int> (getWidth() - border.getLeftAndRight(), getHeight() - border.getTopAndBottom());
    const auto editor = editorSizeFor (area);

    // What the editor leaves free is shared out evenly; a window below the
    // smallest size cuts the editor off on the right and at the bottom.
    const auto spareX = area.x - editor.x;
    const auto spareY = area.y - editor.y;
    const auto left = juce::jmax (0, spareX / 2);
    const auto top = juce::jmax (0, spareY / 2);

    return { border.getTop() + top, border.getLeft() + left,
             border.getBottom() + spareY - top, border.getRight() + spareX - left };
}

void QDStandaloneWindow::resized()
{
    {
        const juce::ScopedValueSetter<bool> placing (placingEditor, true);
        DocumentWindow::resized();
    }

    updateSizeHints();

    if (holder == nullptr)
        return;

    const auto border = DocumentWindow::getContentComponentBorder();
    const auto area = juce::Point<int> (getWidth() - border.getLeftAndRight(), getHeight() - border.getTopAndBottom());
    const auto& editor = holder->getEditor();
    const auto editorSize = juce::Point<int> (editor.getWidth(), editor.getHeight());

    if (area == editorSize)
        return;

    // A size from outside: ask once to take the editor's size again.
    const auto now = juce::Time::getMillisecondCounter();

    if (area == lastForcedSize && now - lastForcedTime < refusalMs)
        return;

    lastForcedSize = area;
    lastForcedTime = now;
    setSize (editorSize.x + border.getLeftAndRight(), editorSize.y + border.getTopAndBottom());
}

void QDStandaloneWindow::childBoundsChanged (juce::Component* child)
{
    if (placingEditor || holder == nullptr || child != &holder->getEditor())
        return;

    const auto border = DocumentWindow::getContentComponentBorder();
    setSize (child->getWidth() + border.getLeftAndRight(), child->getHeight() + border.getTopAndBottom());
}

void QDStandaloneWindow::moved()
{
    DocumentWindow::moved();
    updateSizeHints();
}

void QDStandaloneWindow::visibilityChanged()
{
    DocumentWindow::visibilityChanged();

    hintsKeeper.setActive (isVisible());

    // The manager places a window by the hints it holds when the window is
    // mapped: the framework's position goes out first, the limits after it.
    hintsKeeper.checkSoon();
}

void QDStandaloneWindow::updateSizeHints()
{
    auto* peer = getPeer();
    auto* editor = holder != nullptr ? dynamic_cast<ZREditor*> (&holder->getEditor()) : nullptr;

    if (peer == nullptr || editor == nullptr || ! isVisible())
        return;

    const auto hints = QDWindowSizeHints::forLimits (editor->currentLimits(), DocumentWindow::getContentComponentBorder());

    if (! QDWindowSizeHints::write (*peer, hints))
        return;

    // The framework's own bare hints for the same change may still wait in its
    // connection's buffer and reach the server after these: look again once
    // they have gone out, and write ours again if they were replaced.
    hintsKeeper.checkSoon();
}

void QDStandaloneWindow::keepSizeHints()
{
    auto* peer = getPeer();
    auto* editor = holder != nullptr ? dynamic_cast<ZREditor*> (&holder->getEditor()) : nullptr;

    if (peer == nullptr || editor == nullptr || ! isVisible())
        return;

    const auto wanted = QDWindowSizeHints::forLimits (editor->currentLimits(), DocumentWindow::getContentComponentBorder());
    const auto held = QDWindowSizeHints::read (*peer);

    // Writing stops at once where there is no X display to tell anything.
    if (! held.has_value() || *held != wanted)
        updateSizeHints();
}
