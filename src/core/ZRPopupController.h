#pragma once

#include <JuceHeader.h>

#include "core/ZRPopupType.h"
#include "look/ZRDropShadow.h"

#include <functional>
#include <memory>
#include <vector>

class ZRLabelLAF;

/** The in-editor message box: a transparent overlay that the editor stretches
    over its whole area, holding any number of popup messages stacked exactly
    on top of each other.

    The manager owns one controller for the life of the processor, so popups
    raised while no editor is open wait here until an editor shows them.

    Everything except addPopupMessage() and closePopupsOfType() belongs to the
    message thread.
*/
class ZRPopupController : public juce::Component
{
public:
    //==============================================================================
    /** The result numbers a popup reports to its callback. */
    static constexpr int noResult = 0;
    static constexpr int yesResult = 1;
    static constexpr int okResult = 2;
    static constexpr int ignoreResult = 3;
    static constexpr int downloadResult = 1;
    static constexpr int whatsNewResult = 5;

    /** Where a button lives in a popup. The update notice keeps DOWNLOAD in the
        yes slot. */
    enum class ButtonSlot
    {
        ok,
        yes,
        no,
        ignore,
        whatsNew
    };

    /** One button of a popup: its text, its keyboard shortcut (a key code, or 0
        for none) and the result it reports. */
    struct ButtonDescription
    {
        ButtonSlot slot;
        juce::String text;
        int shortcutKey;
        int result;
    };

    /** What a popup of one kind shows: built by describe() and used to build
        the popup's components. */
    struct Content
    {
        juce::String labelText;
        bool hasTextBox = false;
        juce::String textBoxText;
        bool hasProgressBar = false;

        /** The buttons in the order they are created. */
        std::vector<ButtonDescription> buttons;
    };

    /** Returns what a popup of this kind shows for the given text argument. */
    static Content describe (ZRPopupType kind, const juce::String& text);

    /** The rectangle every popup takes inside an overlay of this size. */
    static juce::Rectangle<int> getPopupBounds (int overlayWidth, int overlayHeight);

    //==============================================================================
    class Popup;

    /** Creates the overlay hidden, with the factory colours. */
    ZRPopupController();

    /** Destroys the remaining popups, newest first, without calling their
        callbacks. */
    ~ZRPopupController() override;

    //==============================================================================
    /** Raises a popup; callable from any thread.

        On the message thread the popup is built at once. From any other thread
        the build is posted to the message thread and this returns at once; a
        posted build that arrives after the controller is gone does nothing.

        @param kind      which message to show
        @param text      the text argument; only some kinds show it
        @param callback  called once on the message thread with the result of the
                         pressed button, before the popup goes; may be empty
        @param progress  read by the progress kinds only; must stay alive while
                         the popup exists. May be null.
    */
    void addPopupMessage (ZRPopupType kind,
                          const juce::String& text,
                          std::function<void (int)> callback = {},
                          double* progress = nullptr);

    /** Builds and shows a popup at once. Message thread only. */
    void add (ZRPopupType kind,
              const juce::String& text,
              std::function<void (int)> callback,
              double* progress);

    /** Removes every popup of the given kind without calling its callback, so
        that work shown by a progress popup can close it when it ends. Callable
        from any thread, like addPopupMessage(). */
    void closePopupsOfType (ZRPopupType kind);

    //==============================================================================
    /** The number of popups held, shown or waiting. */
    int getNumPopups() const noexcept { return (int) popups.size(); }

    /** Returns the popup at the given position, oldest first, or null. */
    Popup* getPopup (int index) const noexcept;

    /** Returns the newest popup, which is drawn on top, or null. */
    Popup* getTopPopup() const noexcept;

    //==============================================================================
    /** The colour of each popup's body and of the glow around it; read at every
        paint. The editor keeps it in step with the look. */
    void setBackgroundColour (juce::Colour newColour);
    juce::Colour getBackgroundColour() const noexcept { return backgroundColour; }

    /** The colour of each popup's outline and of the texts of popups built from
        now on. */
    void setMainColour (juce::Colour newColour);
    juce::Colour getMainColour() const noexcept { return mainColour; }

    //==============================================================================
    /** A click beside the popups presses the top popup's OK button, else its NO
        button; a popup with neither ignores it. */
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    friend class Popup;

    void dismiss (Popup& popup, int result);
    void removePopup (const Popup* popup);
    void closeOfType (ZRPopupType kind);

    std::vector<std::unique_ptr<Popup>> popups;
    juce::Path shadowPath;
    ZRDropShadow glow { juce::Colours::black, 8, {} };
    juce::Colour backgroundColour;
    juce::Colour mainColour;

    // Made once here on the message thread, so other threads only ever copy it.
    const juce::Component::SafePointer<ZRPopupController> selfReference { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPopupController)
};

//==============================================================================
/** One message: a rounded box with a label, optionally a read-only text box
    or a progress bar, and its buttons. Built and owned by ZRPopupController.
*/
class ZRPopupController::Popup : public juce::Component
{
public:
    /** Builds the popup's components for the kind. */
    Popup (ZRPopupController& controller,
           ZRPopupType kind,
           const juce::String& text,
           std::function<void (int)> callback,
           double* progress);

    ~Popup() override;

    //==============================================================================
    ZRPopupType getKind() const noexcept { return kind; }

    /** The popup's label, holding the kind's text. */
    juce::Label& getLabel() noexcept { return *label; }

    /** The font the label is drawn with at its current size. */
    juce::Font getLabelFont();

    /** The read-only text box, or null for kinds without one. */
    juce::TextEditor* getTextBox() const noexcept { return textBox.get(); }

    /** The progress bar, or null for kinds without one. */
    juce::ProgressBar* getProgressBar() const noexcept { return progressBar.get(); }

    /** The button in a slot, or null when the popup has none there. */
    juce::TextButton* getButton (ButtonSlot slot) const noexcept;

    /** Presses a button exactly as a click on it would: the callback gets its
        result and the popup goes. Does nothing when the slot is empty. */
    void pressButton (ButtonSlot slot);

    //==============================================================================
    /** Return and Escape press the button that carries them as its shortcut. */
    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void createButton (const ButtonDescription& description);
    std::unique_ptr<juce::TextButton>& getSlot (ButtonSlot slot);
    bool isUpdateNotice() const noexcept;

    ZRPopupType kind;
    std::unique_ptr<juce::TextEditor> textBox;
    std::function<void (int)> callback;
    std::unique_ptr<ZRLabelLAF> labelLook;
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::TextButton> okButton;
    std::unique_ptr<juce::TextButton> yesButton;
    std::unique_ptr<juce::TextButton> noButton;
    std::unique_ptr<juce::TextButton> ignoreButton;
    std::unique_ptr<juce::TextButton> whatsNewButton;
    ZRPopupController& controller;
    std::vector<ButtonDescription> buttonDescriptions;

    // Shown when a progress kind is raised without a value: a negative value
    // makes the bar show that work goes on without a known amount.
    double unknownProgress = -1.0;
    std::unique_ptr<juce::ProgressBar> progressBar;

    friend class ZRPopupController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Popup)
};
