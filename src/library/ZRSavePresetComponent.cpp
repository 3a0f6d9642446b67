/*
 * Runs the dialog that saves a preset under a typed name and author. The constructor builds the
 * child components, and resized and paint both place their work around the box that boxBounds
 * computes. SAVE and Return in the name field both arrive at buttonClicked and go on to save,
 * which either asks about overwriting or goes straight to writePreset; a successful write closes
 * the dialog. colourWasUpdated refreshes the two colours that paint reads and passes them to the
 * children, so it needs the children to exist.
 */
#include "library/ZRSavePresetComponent.h"

#include "core/ZRManager.h"
#include "core/ZRPopupController.h"
#include "engine/ZRGlobal.h"
#include "library/QDFileNameFilter.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRFonts.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

#include <algorithm>

namespace
{

// 0x59 is 89 of 255, about 35% opacity. The type matters: Colour::withAlpha reads a uint8 as 0 to
// 255, but a float as 0 to 1.
constexpr juce::uint8 placeholderAlpha = 0x59;
} // namespace

ZRSavePresetComponent::ZRSavePresetComponent (ZRManager& owner)
    : manager (owner)
{
    titleLook.fontHeightPercent = 51.0f;
    labelLook.fontHeightPercent = 40.0f;

    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    addLabel (titleLabel, "SAVE PRESET");
    // Replaces the labelLook that addLabel has just set, so the title gets its own font height
    // while the two captions share the other look.
    titleLabel->setLookAndFeel (&titleLook);
    addLabel (authorLabel, "AUTHOR");
    addLabel (presetNameLabel, "PRESET NAME");

    addDrawableButton (closeButton, "close", false);

    presetNameEditor = makeField ("Write the preset's name here...");
    // triggerClick posts the click rather than calling save here, so Return takes the button's own
    // path through buttonClicked. The lambda reads saveButton when the key is pressed, which is
    // why the button may be created further down.
    presetNameEditor->onReturnKey = [this]
    { saveButton->triggerClick(); };
    authorEditor = makeField ("Write the author's name here...");

    addDrawableButton (clearPresetNameButton, "close", false);
    addDrawableButton (clearAuthorButton, "close", false);
    // Set after addDrawableButton, which gives every button an inset of 25; the clear buttons get
    // a larger one and so a smaller icon.
    clearPresetNameButton->iconInsetPercent = 35.0f;
    clearAuthorButton->iconInsetPercent = 35.0f;

    saveButton = std::make_unique<juce::TextButton>();
    saveButton->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    saveButton->addListener (this);
    saveButton->setButtonText ("SAVE");
    saveButton->addShortcut (juce::KeyPress (juce::KeyPress::returnKey));
    addAndMakeVisible (*saveButton);

    manager.getLookManager().listeners.add (this);
    prepareToShow();
    // Comes last because it dereferences the fields and the icon buttons. Until it runs,
    // mainColour holds the default from the header, also in the placeholders makeField has set.
    colourWasUpdated();
}

ZRSavePresetComponent::~ZRSavePresetComponent()
{
    // Unregistering comes first, so that no colour change can reach colourWasUpdated once the
    // components it uses are gone.
    manager.getLookManager().listeners.remove (this);

    saveButton = nullptr;
    clearAuthorButton = nullptr;
    clearPresetNameButton = nullptr;
    closeButton = nullptr;
    authorEditor = nullptr;
    presetNameEditor = nullptr;
    // The labels hold plain pointers to titleLook and labelLook, so they have to go while both
    // looks are still alive.
    presetNameLabel = nullptr;
    authorLabel = nullptr;
    titleLabel = nullptr;
}

void ZRSavePresetComponent::addLabel (std::unique_ptr<juce::Label>& label, const juce::String& text)
{
    label = std::make_unique<juce::Label>();
    label->setText (text, juce::dontSendNotification);
    label->setLookAndFeel (&labelLook);
    label->setJustificationType (juce::Justification::centredBottom);
    label->setEditable (false, false);
    // Clicks on a caption fall through to the dialog itself, where mouseUp finds them inside the
    // box and does nothing.
    label->setInterceptsMouseClicks (false, false);
    // A scale of 1 keeps JUCE from squeezing text that is too wide for the label.
    label->setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (*label);
}

void ZRSavePresetComponent::addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& button,
                                               const juce::String& imageName, bool toggles)
{
    button = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    button->iconInsetPercent = 25.0f;
    button->addListener (this);
    button->setClickingTogglesState (toggles);
    addAndMakeVisible (*button);
}

std::unique_ptr<ZRTextField> ZRSavePresetComponent::makeField (const juce::String& placeholder)
{
    auto field = std::make_unique<ZRTextField>();
    field->setJustification (juce::Justification::centred);
    field->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    // The true hands ownership of the filter to the editor, which deletes it.
    field->setInputFilter (new QDFileNameFilter(), true);
    field->setPlaceholder (placeholder, mainColour.withAlpha (placeholderAlpha));
    addAndMakeVisible (*field);
    return field;
}

//==============================================================================
juce::String ZRSavePresetComponent::proposeName (const juce::String& name)
{
    // Walks back from the end to the first of the trailing digits. Only ASCII 0 to 9 count, which
    // the arithmetic below relies on.
    auto start = name.length();

    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;

    if (start == name.length())
        return name + " 1";

    // Raised as text, digit by digit, so a number of any length works.
    const auto digits = name.substring (start).trimCharactersAtStart ("0");
    juce::String raised;
    // The one to add enters as the first carry. For "Lead 099", start is 5 and digits is "99";
    // both nines become 0 with a carry, raised is "00", and the leftover carry makes it "100", so
    // the result is "Lead 100".
    auto carry = 1;

    for (auto i = digits.length(); --i >= 0;)
    {
        const auto sum = (int) (digits[i] - '0') + carry;
        carry = sum / 10;
        raised = juce::String::charToString ((juce::juce_wchar) ('0' + sum % 10)) + raised;
    }

    // This also covers a number of zeros only: "Pad 0" leaves digits empty, the loop doesn't run,
    // and the carry alone gives "Pad 1".
    if (carry != 0)
        raised = "1" + raised;

    return name.substring (0, start) + raised;
}

void ZRSavePresetComponent::prepareToShow()
{
    if (!isVisible())
        return;

    const auto current = manager.getLibraryManager().currentPresetName.get();

    if (current.isEmpty())
        return;

    // The false suppresses the editor's change notification, as the text doesn't come from the
    // user. Selecting it all lets the first key typed replace the proposal.
    presetNameEditor->setText (proposeName (current), false);
    presetNameEditor->selectAll();

    // isVisible tells only of this component's own flag, while isShowing also needs visible
    // parents and a window. JUCE expects a component to be showing before it grabs the focus.
    if (presetNameEditor->isShowing())
        presetNameEditor->grabKeyboardFocus();
}

//==============================================================================
bool ZRSavePresetComponent::presetExists (const juce::String& name) const
{
    const auto& library = manager.getLibraryManager();
    const auto& listed = library.allPresets;

    // The list is searched first and compares names exactly; the file system is asked only when no
    // listed preset matches.
    if (std::any_of (listed.begin(), listed.end(), [&name] (const ZRPresetItemWithOptions& item)
                     { return item.name == name; }))
        return true;

    // The file the save would replace, named as the save names it.
    const auto target = library.presetsRoot.getChildFile (name).withFileExtension (ZRGlobal::presetFileExtension);
    // existsAsFile follows a link to its target, so a link whose target is gone would count as
    // absent; isSymbolicLink catches that case.
    return target.existsAsFile() || target.isSymbolicLink();
}

void ZRSavePresetComponent::save()
{
    const auto name = presetNameEditor->getText();

    if (name.isEmpty())
        return;

    if (presetExists (name))
    {
        // The answer arrives through the callback, so save returns at once without writing. The
        // dialog may be deleted before then, hence the SafePointer; any result other than
        // yesResult leaves the fields and the dialog as they are.
        manager.getPopupController().addPopupMessage (ZRPopupType::confirmOverwritePreset, name,
                                                      [dialog = juce::Component::SafePointer<ZRSavePresetComponent> (this)] (int result)
                                                      {
                                                          if (dialog != nullptr && result == ZRPopupController::yesResult)
                                                              dialog->writePreset();
                                                      });
        return;
    }

    writePreset();
}

void ZRSavePresetComponent::writePreset()
{
    // The texts the fields hold now: the user may have typed while asked.
    if (manager.getLibraryManager().savePreset (presetNameEditor->getText(), authorEditor->getText()))
    {
        // Only the name is cleared; the author's text stays for the next save.
        presetNameEditor->clear();
        closeDialog();
        return;
    }

    // After a failed write the dialog stays open with the name selected, ready to be typed over.
    presetNameEditor->selectAll();
}

void ZRSavePresetComponent::closeDialog()
{
    manager.setShowSavePresetPanel (false);
}

void ZRSavePresetComponent::buttonClicked (juce::Button* button)
{
    if (button == saveButton.get())
    {
        save();
    }
    else if (button == closeButton.get())
    {
        closeDialog();
    }
    else if (button == clearPresetNameButton.get())
    {
        presetNameEditor->clear();
        presetNameEditor->repaint();
    }
    else if (button == clearAuthorButton.get())
    {
        authorEditor->clear();
        authorEditor->repaint();
    }
}

void ZRSavePresetComponent::mouseUp (const juce::MouseEvent& e)
{
    // Mouse events on the fields and buttons go to those children, so this sees clicks on the
    // veil, the captions and the bare parts of the box. For a dialog of 1000 by 800 the box runs
    // from 175 to 825 across and from 240 to 560 down.
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto box = juce::Rectangle<float> ((w - 0.65f * w) / 2.0f, (h - 0.4f * h) / 2.0f, 0.65f * w, 0.4f * h);

    // Rectangle::contains takes the left and top edges in and the right and
    // bottom ones out.
    if (!box.contains (e.position))
        closeDialog();
}

//==============================================================================
juce::Rectangle<int> ZRSavePresetComponent::boxBounds (int width, int height) noexcept
{
    // The casts cut off fractions, so children and painting share whole-pixel edges. A dialog of
    // 1000 by 800 gives a box at 175, 240 that is 650 wide and 320 high.
    const auto bw = (int) (0.65f * (float) width);
    const auto bh = (int) (0.4f * (float) height);
    return {(width - bw) / 2, (height - bh) / 2, bw, bh};
}

void ZRSavePresetComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto box = boxBounds (getWidth(), getHeight());

    const auto c = juce::jmax (0, juce::roundToInt (0.0371029f * w));
    const auto t = (int) (0.037f * (float) box.getHeight());
    // The button keeps the same distance t from the top and right edges. At 1000 by 800, c is 37
    // and t is 11, so it sits at 777, 251.
    closeButton->setBounds (box.getRight() - c - t, box.getY() + t, c, c);

    auto column = box;
    // Each call cuts a strip off the top of column, so the order of the calls below is the layout
    // from top to bottom, and a call whose result is ignored leaves a gap. The fractions refer to
    // the dialog's height, not the box's; together they take about 0.318 of it, out of the box's
    // 0.4.
    const auto take = [&column] (float fraction, float of)
    { return column.removeFromTop (juce::jmin (column.getHeight(), juce::roundToInt (fraction * of))); };

    // The inset is a share of the dialog's width. At 1000 wide it is 150 on each side, leaving 350
    // of the box's 650 for a field.
    const auto fieldInset = juce::roundToInt (0.15f * w);
    const auto fieldX = box.getX() + fieldInset;
    const auto fieldWidth = juce::jmax (0, box.getWidth() - 2 * fieldInset);
    const auto placeField = [&] (juce::Component& field, juce::Rectangle<int> row)
    { field.setBounds (fieldX, row.getY(), fieldWidth, row.getHeight()); };

    titleLabel->setBounds (take (0.047f, h));
    take (0.0236542f, h);
    authorLabel->setBounds (take (0.0393925f, h));
    placeField (*authorEditor, take (0.043f, h));
    presetNameLabel->setBounds (take (0.0393925f, h));
    placeField (*presetNameEditor, take (0.043f, h));
    take (0.0393925f, h);
    placeField (*saveButton, take (0.043f, h));

    for (auto* field : {authorEditor.get(), presetNameEditor.get()})
    {
        // The clear button sits over the field's right end; the same room at
        // the left keeps the text centred.
        field->setIndents (0, juce::roundToInt (-0.00157947f * h));
        field->setEndMargins (field->getHeight(), field->getHeight());
        field->setLargestFont (ZRFonts::medium (0.475f * (float) field->getHeight()));
    }

    const auto squareAtEnd = [] (juce::Component& field)
    { return juce::Rectangle<int> (field.getRight() - field.getHeight(), field.getY(), field.getHeight(), field.getHeight()); };

    // The squares are taken from the fields' final bounds, so this has to follow the placing
    // above. Their side equals the end margin, which keeps the text from running under the button.
    clearAuthorButton->setBounds (squareAtEnd (*authorEditor));
    clearPresetNameButton->setBounds (squareAtEnd (*presetNameEditor));
}

void ZRSavePresetComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto box = boxBounds (getWidth(), getHeight());

    g.fillAll (mainColour.withAlpha ((juce::uint8) 0x1a));

    {
        const auto s = 0.0065f * w;
        juce::Path shadow;
        shadow.addRoundedRectangle (box.toFloat().expanded (s), 0.019f * h);

        const juce::Graphics::ScopedSaveState state (g);
        // The shadow is left out of the box's middle, where the face would cover it anyway. The
        // saved state ends with this block, so the cut-out doesn't apply to the face painted next.
        g.excludeClipRegion (box.reduced (juce::roundToInt (0.03f * w)));
        dropShadow.colour = backgroundColour.withAlpha ((juce::uint8) 0x66);
        dropShadow.drawForPath (g, shadow);
    }

    juce::Path face;
    face.addRoundedRectangle (box.toFloat(), 0.01f * h);
    // The clip cuts off the outer half of the outline, which is stroked centred on the path's
    // edge.
    g.reduceClipRegion (face);
    g.setColour (backgroundColour);
    g.fillPath (face);
    g.setColour (mainColour);
    g.strokePath (face, juce::PathStrokeType (1.0f));
}

void ZRSavePresetComponent::colourWasUpdated()
{
    auto& look = manager.getLookManager();
    // The look's alpha is replaced by full opacity; the veil, the shadow and the placeholders
    // apply their own alpha to these colours.
    backgroundColour = look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 0xff);
    mainColour = look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 0xff);

    for (auto* field : {presetNameEditor.get(), authorEditor.get()})
    {
        field->setColour (juce::TextEditor::outlineColourId, mainColour);
        field->setColour (juce::TextEditor::focusedOutlineColourId, mainColour);
        field->setColour (juce::TextEditor::textColourId, mainColour);
        // textColourId affects only text entered afterwards, so text already in the field is
        // recoloured separately.
        field->applyColourToAllText (mainColour);
        // The placeholder's colour is set along with its text, so the current text is read back
        // and passed in again.
        field->setPlaceholder (field->getTextToShowWhenEmpty(), mainColour.withAlpha (placeholderAlpha));
    }

    for (auto* labelLookOfDialog : {&titleLook, &labelLook})
    {
        labelLookOfDialog->mainColour = mainColour;
        labelLookOfDialog->setColour (juce::Label::textColourId, mainColour);
    }

    for (auto* button : {closeButton.get(), clearPresetNameButton.get(), clearAuthorButton.get()})
        button->setMainColour (mainColour);

    repaint();
}
