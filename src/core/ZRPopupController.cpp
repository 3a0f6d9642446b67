/*
 * Stacks message popups on an overlay and reports how the user answers each one. A request is
 * carried to the message thread if it comes from elsewhere, a table turns its kind into texts and
 * buttons, and the popup built from that becomes a child of the overlay. A button click, a
 * shortcut key and a click beside the popup share one dismissal path, which runs the callback
 * first and removes the popup after it. The last popup added is the top one, and the overlay hides
 * again once the stack is empty.
 */
#include "core/ZRPopupController.h"

#include "look/ZRColours.h"
#include "look/ZRFonts.h"
#include "look/ZRLabelLAF.h"
#include "look/ZRTextFit.h"

#include <cmath>

namespace
{
/** Nearest integer with halves going to the even neighbour, which keeps the
    popup's geometry the same on every platform. */
int roundHalfEven (float value)
{
    // nearbyint follows the current rounding mode, which is halves-to-even unless something in the
    // process changes it: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
    return (int) std::nearbyint (value);
}

/** The typeface the popup's texts are drawn in. */
juce::Font getPopupFont (float height)
{
    return ZRFonts::semiBold (height);
}

// The factors are the single-precision values the layout has always used
// (just below 0.6, 0.3, 0.09 and 0.15), so sizes round the same way.
constexpr float popupWidthFactor = 0.59999996f;
constexpr float popupHeightFactor = 0.258f;
constexpr float labelHeightFactor = 0.59999996f;
constexpr float textBoxHeightFactor = 0.29999998f;
constexpr float textBoxFontFactor = 0.089999996f;
constexpr float progressOffsetFactor = 0.14999999f;

// Both go to the label look as its fontHeightPercent; the second replaces the first when the popup
// also has a text box.
constexpr float plainLabelFontPercent = 15.0f;
constexpr float textBoxLabelFontPercent = 22.2244f;
} // namespace

//==============================================================================
ZRPopupController::Content ZRPopupController::describe (ZRPopupType kind, const juce::String& text)
{
    // The third value is the shortcut key. Several buttons share Escape, so within one popup the
    // order of content.buttons decides which of them the key presses.
    const ButtonDescription yes { ButtonSlot::yes, "YES", juce::KeyPress::returnKey, yesResult };
    const ButtonDescription no { ButtonSlot::no, "NO", juce::KeyPress::escapeKey, noResult };
    const ButtonDescription ok { ButtonSlot::ok, "OK", juce::KeyPress::escapeKey, okResult };
    const ButtonDescription ignore { ButtonSlot::ignore, "IGNORE", juce::KeyPress::escapeKey, ignoreResult };
    // Takes the yes slot, so one popup cannot hold both YES and DOWNLOAD: the second created would
    // replace the first. A shortcut of 0 means that no key presses the button.
    const ButtonDescription download { ButtonSlot::yes, "DOWNLOAD", 0, downloadResult };
    const ButtonDescription whatsNew { ButtonSlot::whatsNew, "WHAT'S NEW?", 0, whatsNewResult };

    const juce::String contactSupport ("\r\n\r\nPlease contact support if the problem persists.");

    Content content;

    auto question = [&] (const juce::String& label)
    {
        content.labelText = label;
        content.buttons = { yes, no };
    };

    auto questionWithTextBox = [&] (const juce::String& label)
    {
        // The text goes into the box, whose font shrinks to fit, and not into the label. A long
        // name or path therefore cannot crowd out the question.
        question (label);
        content.hasTextBox = true;
        content.textBoxText = text;
    };

    auto progress = [&] (const juce::String& label)
    {
        // No buttons are set, so neither a key nor a click beside the popup can close it. The code
        // that raised it has to close it through closePopupsOfType.
        content.labelText = label;
        content.hasProgressBar = true;
    };

    auto notice = [&] (const juce::String& label)
    {
        content.labelText = label;
        content.buttons = { ok };
    };

    switch (kind)
    {
        case ZRPopupType::confirmMoveToTrash:
            questionWithTextBox ("This file will be moved to the trash\r\n\r\n");
            break;
        case ZRPopupType::confirmOverwritePreset:
            question ("Preset with the following name already exists:\r\n\r\n" + text
                      + "\r\n\r\n Do you want to overwrite it?");
            break;
        case ZRPopupType::confirmReplacePresets:
            questionWithTextBox ("Are you sure you want to replace this Presets:\r\n\r\n");
            break;
        case ZRPopupType::confirmSetDefaultColours:
            questionWithTextBox ("Are you sure you want to set the current colors as default? \r\n\r\n"
                                 "The default state that was there will be overwritten.");
            break;
        case ZRPopupType::newVersionAvailable:
            // OK is kept for its Escape shortcut; the layout gives it no place.
            content.labelText = "A new version of Lumenfold is available to download.";
            // ok must stay ahead of ignore: keyPressed stops at the first description that
            // matches, so Escape reports okResult here and not ignoreResult.
            content.buttons = { ok, ignore, download, whatsNew };
            break;
        case ZRPopupType::exportingProgress:
            progress ("Exporting...\r\n\r\nPlease wait.");
            break;
        case ZRPopupType::importingProgress:
            progress ("Importing...\r\n\r\nPlease wait.");
            break;
        case ZRPopupType::failedCreatingPresetFolders:
            notice ("Failed to create preset system on your drive." + contactSupport);
            break;
        case ZRPopupType::failedLoadingPreset:
            notice ("Failed to load preset with name:\r\n\r\n" + text);
            break;
        case ZRPopupType::failedSavingPreset:
            notice ("Failed to save preset with name:\r\n\r\n" + text);
            break;
        case ZRPopupType::stateFromNewerVersion:
            notice ("The preset or plugin state was saved\r\n with newer version of Lumenfold.");
            break;
        case ZRPopupType::failedImportingPresets:
            notice ("Failed Importing presets.");
            break;
        case ZRPopupType::failedExportingPresets:
            notice ("Failed Exporting presets.");
            break;
        case ZRPopupType::failedExportingNamedPresets:
            notice ("Failed Exporting presets:\r\n\r\n" + text);
            break;
        case ZRPopupType::failedInstallingFactoryPresets:
            notice ("Failed to import factory presets on your drive." + contactSupport);
            break;
        case ZRPopupType::failedInstallingExpansionPresets:
            notice ("Failed to import Expansion presets on your drive." + contactSupport);
            break;
        // A kind without a case of its own ends up here too. It gets an empty label but still an
        // OK button, so the user can close it.
        case ZRPopupType::blankNotice:
        case ZRPopupType::blankNoticeAlternative:
        default:
            notice ({});
            break;
    }

    return content;
}

// Works from the overlay's size alone, so paint and resized get the same rectangle. An overlay of
// 1000 x 700 gives a popup of 600 x 181 (180.6 rounded) at 200, 259; the odd pixel left over in
// height falls below the popup, because the halving truncates.
juce::Rectangle<int> ZRPopupController::getPopupBounds (int overlayWidth, int overlayHeight)
{
    const auto w = roundHalfEven ((float) overlayWidth * popupWidthFactor);
    const auto h = roundHalfEven ((float) overlayHeight * popupHeightFactor);
    return { (overlayWidth - w) / 2, (overlayHeight - h) / 2, w, h };
}

//==============================================================================
ZRPopupController::ZRPopupController()
    : backgroundColour (ZRColours::background),
      mainColour (ZRColours::mainColour)
{
    setVisible (false);
}

ZRPopupController::~ZRPopupController()
{
    // Each popup leaves the component tree before it is destroyed, the newest first.
    while (! popups.empty())
    {
        removeChildComponent (popups.back().get());
        popups.pop_back();
    }
}

//==============================================================================
void ZRPopupController::addPopupMessage (ZRPopupType kind,
                                         const juce::String& text,
                                         std::function<void (int)> callback,
                                         double* progress)
{
    // The progress pointer is passed on as it is, and the popup's bar goes on reading through it.
    // The caller must keep the double alive until the popup is gone, also when the popup is only
    // created later by the posted call.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        add (kind, text, std::move (callback), progress);
        return;
    }

    juce::MessageManager::callAsync ([target = selfReference, kind, text, callback = std::move (callback), progress]
                                     {
                                         // The posted call holds a copy of selfReference and not a
                                         // bare this, so it does nothing when the controller is
                                         // deleted before the message is handled.
                                         if (auto* controller = target.getComponent())
                                             controller->add (kind, text, callback, progress);
                                     });
}

void ZRPopupController::add (ZRPopupType kind,
                             const juce::String& text,
                             std::function<void (int)> callback,
                             double* progress)
{
    JUCE_ASSERT_MESSAGE_THREAD

    popups.push_back (std::make_unique<Popup> (*this, kind, text, std::move (callback), progress));
    // The stack holds pointers, so this reference stays good even if the vector reallocates when
    // further popups are added.
    auto& popup = *popups.back();
    addAndMakeVisible (popup);

    // Without a showing editor the popup waits, unplaced, until one shows it.
    auto* parent = getParentComponent();

    if (parent == nullptr || ! parent->isShowing())
        return;

    // Called directly because the overlay's own size has usually not changed, so nothing else
    // would give the new child its bounds. Showing comes next and focus last, since a component
    // can only take the keyboard focus while it is showing.
    resized();
    setVisible (true);
    popup.grabKeyboardFocus();
}

void ZRPopupController::parentHierarchyChanged()
{
    // Picks up popups that add left waiting. The visibility test keeps later changes in the
    // hierarchy from repeating the work for an overlay that is already up.
    if (getParentComponent() != nullptr && ! popups.empty() && ! isVisible())
    {
        resized();
        setVisible (true);
    }
}

void ZRPopupController::closePopupsOfType (ZRPopupType kind)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        closeOfType (kind);
        return;
    }

    juce::MessageManager::callAsync ([target = selfReference, kind]
                                     {
                                         if (auto* controller = target.getComponent())
                                             controller->closeOfType (kind);
                                     });
}

// Removes the popups without running their callbacks: code that closes a popup this way gets no
// result from it.
void ZRPopupController::closeOfType (ZRPopupType kind)
{
    // Counts down because removePopup erases from the same vector. With popups 0, 1 and 2, erasing
    // 1 moves 2 into its place, but 2 has already been checked and the loop goes on to 0.
    for (auto i = popups.size(); i-- > 0;)
        if (popups[i]->getKind() == kind)
            removePopup (popups[i].get());

    repaint();

    if (popups.empty())
        setVisible (false);
}

//==============================================================================
ZRPopupController::Popup* ZRPopupController::getPopup (int index) const noexcept
{
    // A negative index, or one at or past the end, gives null, so callers can probe without
    // checking the count first.
    return juce::isPositiveAndBelow (index, (int) popups.size()) ? popups[(size_t) index].get() : nullptr;
}

ZRPopupController::Popup* ZRPopupController::getTopPopup() const noexcept
{
    return popups.empty() ? nullptr : popups.back().get();
}

void ZRPopupController::setBackgroundColour (juce::Colour newColour)
{
    backgroundColour = newColour;
    repaint();
}

// A popup reads this colour for its frame at each paint, but its label, text box and progress bar
// took theirs when they were built.
void ZRPopupController::setMainColour (juce::Colour newColour)
{
    mainColour = newColour;
    repaint();
}

//==============================================================================
void ZRPopupController::dismiss (Popup& popup, int result)
{
    // The callback may raise or close popups, this one included, so it works
    // on its own copy and the popup is looked up again afterwards.
    const auto callback = popup.callback;
    // The callback may also delete the controller, for instance by closing the editor. The safe
    // pointer lives on the stack, so it can still be tested after this object is gone.
    const juce::Component::SafePointer<ZRPopupController> self (this);

    if (callback)
        callback (result);

    if (self == nullptr)
        return;

    repaint();
    // The popup may already have been destroyed by the callback, so the reference serves only as
    // an address to compare. When no entry matches, nothing is removed.
    removePopup (&popup);

    if (popups.empty())
    {
        setVisible (false);
        return;
    }

    // The popup now on top takes over the keyboard, so its shortcuts work without a click on it
    // first.
    if (isShowing())
        popups.back()->grabKeyboardFocus();
}

void ZRPopupController::removePopup (const Popup* popup)
{
    for (auto i = popups.size(); i-- > 0;)
    {
        if (popups[i].get() == popup)
        {
            // Ownership moves to a local, so the popup is out of the stack before it leaves the
            // component tree and is destroyed only on return. Code that runs during the removal no
            // longer finds it in popups.
            auto removed = std::move (popups[i]);
            popups.erase (popups.begin() + (std::ptrdiff_t) i);
            removeChildComponent (removed.get());
            return;
        }
    }
}

//==============================================================================
void ZRPopupController::mouseDown (const juce::MouseEvent&)
{
    // Only clicks beside the popup arrive here, since the popup and its buttons receive their own.
    // OK is tried before NO, so the update notice answers okResult; a progress popup has neither
    // and ignores the click. top may be destroyed by the press and is not used afterwards.
    if (auto* top = getTopPopup())
    {
        if (top->getButton (ButtonSlot::ok) != nullptr)
            top->pressButton (ButtonSlot::ok);
        else if (top->getButton (ButtonSlot::no) != nullptr)
            top->pressButton (ButtonSlot::no);
    }
}

void ZRPopupController::paint (juce::Graphics& g)
{
    const auto bounds = getPopupBounds (getWidth(), getHeight());

    // The path is a member and keeps its contents between paints, so without this the outlines of
    // earlier sizes would be drawn as well.
    shadowPath.clear();
    shadowPath.addRoundedRectangle (bounds.toFloat(), 2.0f);

    // Only the rim of the shadow is drawn, so it shows as a glow round the popup.
    const auto innerWidth = roundHalfEven ((float) bounds.getWidth() * 0.9f);
    const auto innerHeight = roundHalfEven ((float) bounds.getHeight() * 0.9f);
    // The hole is centred and measures 90% of the popup each way. A popup 600 wide at x = 200
    // leaves out 540 starting at x = 230, so 30 pixels of rim remain on each side.
    g.excludeClipRegion ({ bounds.getX() + (bounds.getWidth() - innerWidth) / 2,
                           bounds.getY() + (bounds.getHeight() - innerHeight) / 2,
                           innerWidth,
                           innerHeight });

    // Copied at each paint, which is how setBackgroundColour reaches the glow with no more than a
    // repaint.
    glow.colour = backgroundColour;
    glow.drawForPath (g, shadowPath);
}

void ZRPopupController::resized()
{
    const auto bounds = getPopupBounds (getWidth(), getHeight());

    // All popups get the same rectangle and lie exactly on top of each other.
    for (auto* child : getChildren())
        child->setBounds (bounds);
}

//==============================================================================
ZRPopupController::Popup::Popup (ZRPopupController& owner,
                                 ZRPopupType popupKind,
                                 const juce::String& text,
                                 std::function<void (int)> resultCallback,
                                 double* progress)
    : kind (popupKind),
      callback (std::move (resultCallback)),
      labelLook (std::make_unique<ZRLabelLAF>()),
      label (std::make_unique<juce::Label>()),
      controller (owner)
{
    // Needed for grabKeyboardFocus to work on the popup, and so for the shortcuts in keyPressed.
    setWantsKeyboardFocus (true);

    const auto content = describe (kind, text);

    label->setText (content.labelText, juce::dontSendNotification);
    labelLook->fontHeightPercent = plainLabelFontPercent;

    if (content.hasTextBox)
    {
        textBox = std::make_unique<juce::TextEditor>();
        textBox->setReadOnly (true);
        // Each line of the text (a name, a path) stays one line: the font
        // gets smaller instead, so nothing breaks inside a name.
        textBox->setMultiLine (true, false);
        textBox->setColour (juce::TextEditor::textColourId, controller.getMainColour());
        textBox->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        // From the top and without scroll bars: the font is fitted so that
        // the whole text shows, and a bar would only take room from it.
        textBox->setJustification (juce::Justification::centredTop);
        textBox->setScrollbarsShown (false);
        // Return and Escape answer the popup even while the text box has focus.
        textBox->setEscapeAndReturnKeysConsumed (false);
        // Inserted text takes the colour set at that moment, so this comes after setColour. The
        // false keeps the editor from sending a change message.
        textBox->setText (content.textBoxText, false);
        addAndMakeVisible (*textBox);

        labelLook->fontHeightPercent = textBoxLabelFontPercent;
    }

    if (content.hasProgressBar)
    {
        // The bar keeps a reference to the double and polls it, so it must be bound to something
        // that lives as long as the bar; unknownProgress steps in when the caller passes none.
        progressBar = std::make_unique<juce::ProgressBar> (progress != nullptr ? *progress : unknownProgress);
        progressBar->setColour (juce::ProgressBar::backgroundColourId, controller.getBackgroundColour());
        progressBar->setColour (juce::ProgressBar::foregroundColourId, controller.getMainColour());
        progressBar->setPercentageDisplay (false);
        addAndMakeVisible (*progressBar);
    }

    for (const auto& button : content.buttons)
        createButton (button);

    label->setJustificationType (juce::Justification::centred);
    labelLook->mainColour = controller.getMainColour();
    labelLook->setColour (juce::Label::textColourId, labelLook->mainColour);
    label->setLookAndFeel (labelLook.get());
    addAndMakeVisible (*label);
}

ZRPopupController::Popup::~Popup()
{
    // The label must let go of the look while both still exist. Done here, before the members are
    // destroyed, this holds whatever order they are declared in.
    label->setLookAndFeel (nullptr);
}

void ZRPopupController::Popup::createButton (const ButtonDescription& description)
{
    auto& button = getSlot (description.slot);
    button = std::make_unique<juce::TextButton> (description.text);

    // The popup keeps the focus, so its shortcuts work whichever button was
    // last clicked.
    button->setWantsKeyboardFocus (false);

    const auto result = description.result;
    // dismiss can destroy this popup, and with it the button and this very function object, so
    // nothing may follow the call.
    button->onClick = [this, result] { controller.dismiss (*this, result); };

    // Kept in order of creation, which keyPressed relies on. Buttons without a shortcut are stored
    // too, because pressButton looks up their result here.
    buttonDescriptions.push_back (description);
    addAndMakeVisible (*button);
}

std::unique_ptr<juce::TextButton>& ZRPopupController::Popup::getSlot (ButtonSlot slot)
{
    switch (slot)
    {
        case ButtonSlot::yes: return yesButton;
        case ButtonSlot::no: return noButton;
        case ButtonSlot::ignore: return ignoreButton;
        case ButtonSlot::whatsNew: return whatsNewButton;
        case ButtonSlot::ok:
        default: return okButton;
    }
}

juce::TextButton* ZRPopupController::Popup::getButton (ButtonSlot slot) const noexcept
{
    switch (slot)
    {
        case ButtonSlot::yes: return yesButton.get();
        case ButtonSlot::no: return noButton.get();
        case ButtonSlot::ignore: return ignoreButton.get();
        case ButtonSlot::whatsNew: return whatsNewButton.get();
        case ButtonSlot::ok:
        default: return okButton.get();
    }
}

void ZRPopupController::Popup::pressButton (ButtonSlot slot)
{
    if (getButton (slot) == nullptr)
        return;

    // The same dismissal as a click, so a key or a click beside the popup has
    // exactly the effect of pressing the button.
    for (const auto& description : buttonDescriptions)
    {
        if (description.slot == slot)
        {
            // The dismissal can destroy the popup and the vector being walked, so the loop must be
            // left at once.
            controller.dismiss (*this, description.result);
            return;
        }
    }
}

// Recognised by its buttons and not by its kind: of the contents that describe builds, only the
// update notice has IGNORE and WHAT'S NEW?.
bool ZRPopupController::Popup::isUpdateNotice() const noexcept
{
    return yesButton != nullptr && ignoreButton != nullptr && whatsNewButton != nullptr;
}

juce::Font ZRPopupController::Popup::getLabelFont()
{
    return labelLook->getLabelFont (*label);
}

//==============================================================================
bool ZRPopupController::Popup::keyPressed (const juce::KeyPress& key)
{
    for (const auto& shortcut : buttonDescriptions)
    {
        if (shortcut.shortcutKey != 0 && key.isKeyCode (shortcut.shortcutKey))
        {
            // Pressing may destroy this popup: nothing of it is touched after.
            pressButton (shortcut.slot);
            return true;
        }
    }

    // An unused key is passed on to the parent components; a progress popup has no shortcuts, so
    // it passes on every key.
    return false;
}

void ZRPopupController::Popup::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto cornerSize = 0.03f * (float) getHeight();

    juce::Path body;
    body.addRoundedRectangle (bounds, cornerSize);
    // fillAll paints the whole clip region, so the clip has to be rounded first or the corners
    // would be filled square.
    g.reduceClipRegion (body);

    g.fillAll (controller.getBackgroundColour());
    g.setColour (controller.getMainColour());
    g.drawRoundedRectangle (bounds, cornerSize, 1.0f);
}

void ZRPopupController::Popup::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto h = (float) height;

    // The margin comes from the width but is used on all four sides. A popup of 600 x 181 gets 18,
    // which leaves an area of 564 x 145.
    const auto margin = roundHalfEven (0.03f * (float) width);
    juce::Rectangle<int> area (margin,
                               margin,
                               juce::jmax (0, width - 2 * margin),
                               juce::jmax (0, height - 2 * margin));

    // Taken off before anything else and for every kind, so a popup without buttons keeps an empty
    // strip here. At a height of 181 it is 29 high and leaves 116 for the rest.
    auto buttonRow = area.removeFromBottom (roundHalfEven (0.16f * h));

    if (isUpdateNotice())
    {
        label->setBounds (area.removeFromTop (roundHalfEven (labelHeightFactor * h)));

        // Worked out once, because each removeFromLeft shrinks the row: with 564 the buttons get
        // 188 each, whereas dividing again after the first would give 125.
        const auto third = buttonRow.getWidth() / 3;
        yesButton->setBounds (buttonRow.removeFromLeft (third));
        whatsNewButton->setBounds (buttonRow.removeFromLeft (third));
        ignoreButton->setBounds (buttonRow.removeFromLeft (third));

        // Empty bounds hide the button but leave it in its slot, which pressButton requires before
        // it will answer for Escape or a click beside the popup.
        if (okButton != nullptr)
            okButton->setBounds ({});

        return;
    }

    if (okButton != nullptr)
    {
        okButton->setBounds (buttonRow);
    }
    else if (yesButton != nullptr && noButton != nullptr)
    {
        // Half is truncated and NO gets the remainder: a row of 565 splits into 282 and 283.
        yesButton->setBounds (buttonRow.removeFromLeft ((int) (buttonRow.getWidth() * 0.5)));
        noButton->setBounds (buttonRow);
    }

    if (textBox != nullptr)
    {
        textBox->setBounds (area.removeFromBottom (roundHalfEven (textBoxHeightFactor * h)));

        // Measured by the text box itself, which keeps its own indents round
        // the text: its text only outgrows the box when it would scroll.
        auto font = getPopupFont (textBoxFontFactor * h);

        // Each layout starts again from the full size, so the text grows back when the popup does.
        // At a height of 181 the font starts near 16.3 and goes to about 15.5, then 14.7, until
        // the text fits or the smallest height is reached. That lower limit ends the loop even for
        // text that never fits.
        for (;;)
        {
            // Must precede the measuring, since the text box reports the size of its text in the
            // font it currently has.
            textBox->applyFontToAllText (font);

            const auto border = textBox->getBorder();
            const auto fits = textBox->getTextWidth() <= textBox->getWidth() - border.getLeftAndRight()
                              && textBox->getTextHeight() <= textBox->getHeight() - border.getTopAndBottom();

            if (fits || font.getHeight() <= ZRTextFit::smallestFontHeight)
                break;

            font = font.withHeight (juce::jmax (ZRTextFit::smallestFontHeight, font.getHeight() * 0.95f));
        }
        // The label gets what the box leaves: 116 less 54 is 62 at a height of 181.
        label->setBounds (area);
    }
    else
    {
        label->setBounds (area.removeFromTop (roundHalfEven (labelHeightFactor * h)));
    }

    if (progressBar != nullptr)
    {
        const auto barWidth = roundHalfEven (0.75f * (float) width);
        const auto barHeight = roundHalfEven (0.015f * h);
        // Placed from the popup's full size and not from the remaining area: at 600 x 181 the bar
        // is 450 x 3 at x = 75, y = 89 + 27 = 116, a little below the middle.
        progressBar->setBounds ((width - barWidth) / 2,
                                (height - barHeight) / 2 + roundHalfEven (progressOffsetFactor * h),
                                barWidth,
                                barHeight);
    }
}
