/*
 * Drives the save-preset dialog against a real preset tree on disk. The static name proposal is
 * checked first with a table. The rig then starts the manager, stores "Bass", and builds and shows
 * the dialog on top of it. A typical test types into the two fields, triggers a control, drains
 * the message queue, and then compares the preset files, the popup controller and the manager's
 * showSavePresetPanel flag, which stands for open or closed. Where a save would overwrite, the
 * test has to answer the popup before the save goes on.
 */
#include "LibraryPanelRig.h"

#include "TestHelpers.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRSavePresetComponent.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "support/MouseDriver.h"

namespace
{
using namespace lumenfold::test;
using Dialog = ZRSavePresetComponent;

//==============================================================================
TEST (SaveDialogProposal, TheTrailingNumberGoesUpByOneAsText)
{
    // Only digits at the very end count: "Take 2 of 3" changes its 3, while "Lead (2)" ends in a
    // bracket and gets " 1" appended. Leading zeros are not kept, so "Bass 000" gives "Bass 1". A
    // run of nines grows by a digit, and the 40-digit rows fit no built-in integer type, so the
    // carry has to work on the characters.
    const std::pair<const char*, const char*> cases[] = {
        {"Bass", "Bass 1"},
        {"Bass 1", "Bass 2"},
        {"Bass 9", "Bass 10"},
        {"Bass 09", "Bass 10"},
        {"Bass 0", "Bass 1"},
        {"Bass 000", "Bass 1"},
        {"Bass 199", "Bass 200"},
        {"Bass1", "Bass2"},
        {"2024", "2025"},
        {"9", "10"},
        {"Take 2 of 3", "Take 2 of 4"},
        {"Lead (2)", "Lead (2) 1"},
        {"Max 2147483647", "Max 2147483648"},
        {"Big 9999999999999999999999999999999999999999", "Big 10000000000000000000000000000000000000000"},
        {"Id 1234567890123456789012345678901234567890", "Id 1234567890123456789012345678901234567891"},
    };

    for (const auto& [name, proposal] : cases)
        EXPECT_EQ (Dialog::proposeName (name), proposal) << name;
}

//==============================================================================
/** A tree with the built-in presets and one user preset "Bass", and the
    dialog as the editor shows it. */
struct SaveDialogRig : public LibraryPanelRig
{
    void SetUp() override
    {
        LibraryPanelRig::SetUp();
        startManager();
        // Saved before the dialog exists, so every test starts with one user preset to collide
        // with. If this fails, SetUp stops here and the test body is not run.
        ASSERT_TRUE (library().savePreset ("Bass", "Ann"));

        dialog = std::make_unique<Dialog> (*manager);
        // The pixel numbers in the click and layout tests follow from this size; changing it means
        // working all of them out again.
        dialog->setBounds (0, 0, 900, 810);
        show();
    }

    void TearDown() override
    {
        // The dialog was built on the manager, so it goes before the base fixture takes down its
        // own parts.
        dialog = nullptr;
        LibraryPanelRig::TearDown();
    }

    /** What the editor does on the flag. */
    void show()
    {
        manager->setShowSavePresetPanel (true);
        // Has to come before prepareToShow(), which leaves the name field alone while the dialog
        // is hidden.
        dialog->setVisible (true);
        dialog->prepareToShow();
    }

    void type (const juce::String& name, const juce::String& author)
    {
        // With false the editors send no change message, so a test starts from the texts alone.
        dialog->presetNameEditor->setText (name, false);
        dialog->authorEditor->setText (author, false);
    }

    bool isOpen() const { return manager->showSavePresetPanel.load(); }

    // Looks at the topmost popup only. Null means that there is no popup or that one of another
    // kind is on top, so tests assert on the result before pressing a button.
    ZRPopupController::Popup* overwriteQuestion() const
    {
        auto* popup = manager->getPopupController().getTopPopup();
        return popup != nullptr && popup->getKind() == ZRPopupType::confirmOverwritePreset ? popup : nullptr;
    }

    int numPopups() const { return manager->getPopupController().getNumPopups(); }

    std::unique_ptr<Dialog> dialog;
};

TEST_F (SaveDialogRig, ShowingProposesTheNextNameSelected)
{
    library().currentPresetName = "Bass 09";
    show();

    EXPECT_EQ (dialog->presetNameEditor->getText(), "Bass 10");
    // All seven characters of "Bass 10" are selected, so the first key typed replaces the
    // proposal.
    EXPECT_EQ (dialog->presetNameEditor->getHighlightedRegion(), juce::Range<int> (0, 7));
    EXPECT_TRUE (dialog->authorEditor->isEmpty());
}

TEST_F (SaveDialogRig, WithoutACurrentPresetOrWhileHiddenTheNameFieldKeepsItsText)
{
    type ("Mine", {});
    library().currentPresetName = juce::String();
    show();
    EXPECT_EQ (dialog->presetNameEditor->getText(), "Mine");

    library().currentPresetName = "Bass";
    // A visible dialog would now propose "Bass 1"; that "Mine" survives is down to the hidden
    // state alone.
    dialog->setVisible (false);
    dialog->prepareToShow();
    EXPECT_EQ (dialog->presetNameEditor->getText(), "Mine");
}

TEST_F (SaveDialogRig, AnEmptyNameDoesNothing)
{
    type ({}, "Ann");
    const auto before = namesOf (library().allPresets);

    dialog->saveButton->triggerClick();
    // triggerClick() only posts a message. Without draining the queue, the checks below would run
    // before the click is handled and pass for the wrong reason.
    drainMessageQueue (5);

    EXPECT_EQ (numPopups(), 0);
    EXPECT_TRUE (isOpen());
    EXPECT_EQ (namesOf (library().allPresets), before);
}

TEST_F (SaveDialogRig, ANewNameIsWrittenAndTheDialogClosesWithTheNameEmptiedOnly)
{
    type ("Lead", "Ben");
    dialog->saveButton->triggerClick();
    drainMessageQueue (5);

    EXPECT_EQ (numPopups(), 0);
    EXPECT_FALSE (isOpen());
    EXPECT_TRUE (dialog->presetNameEditor->isEmpty());
    // The author outlives the save, ready for the next preset; only the name is cleared.
    EXPECT_EQ (dialog->authorEditor->getText(), "Ben");
    EXPECT_EQ (presetFile ("Lead").existsAsFile(), true);
    EXPECT_EQ (juce::parseXML (presetFile ("Lead"))->getStringAttribute ("author"), "Ben");
    EXPECT_EQ (library().currentPresetName, "Lead");
}

TEST_F (SaveDialogRig, AnExistingNameAsksAndNoKeepsEverything)
{
    const auto before = presetFile ("Bass").loadFileAsString();
    // Moves the engine away from what the file holds, so a write made without consent would show
    // up in the byte comparison.
    manager->getModel().setProbability (12, false);
    type ("Bass", "Someone");

    dialog->saveButton->triggerClick();
    drainMessageQueue (5);

    auto* question = overwriteQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_TRUE (question->getLabel().getText().contains ("Bass"));

    question->pressButton (ZRPopupController::ButtonSlot::no);

    EXPECT_EQ (presetFile ("Bass").loadFileAsString(), before);
    EXPECT_TRUE (isOpen());
    EXPECT_EQ (dialog->presetNameEditor->getText(), "Bass");
}

TEST_F (SaveDialogRig, YesWritesTheTextsTheFieldsHoldWhenAnswered)
{
    type ("Bass", "Someone");
    dialog->saveButton->triggerClick();
    drainMessageQueue (5);

    auto* question = overwriteQuestion();
    ASSERT_NE (question, nullptr);

    // Changed between question and answer: the click saw "Someone", the file must say "Later". The
    // save therefore reads the fields when Yes is pressed, not a copy taken at the click.
    dialog->authorEditor->setText ("Later", false);
    question->pressButton (ZRPopupController::ButtonSlot::yes);

    EXPECT_EQ (juce::parseXML (presetFile ("Bass"))->getStringAttribute ("author"), "Later");
    EXPECT_FALSE (isOpen());
    EXPECT_TRUE (dialog->presetNameEditor->isEmpty());
}

TEST_F (SaveDialogRig, AFileAnotherInstanceWroteSinceTheLastScanIsAskedAbout)
{
    // Written straight to disk with no rescan, and the assertion below confirms that the list does
    // not know "Pad". The question can then only come from looking at the disk.
    writeFile (presetFile ("Pad"), presetText ("Other instance", 2, 3));
    ASSERT_FALSE (namesOf (library().allPresets).contains ("Pad"));
    const auto theirs = presetFile ("Pad").loadFileAsString();

    type ("Pad", "Me");
    dialog->saveButton->triggerClick();
    drainMessageQueue (5);

    auto* question = overwriteQuestion();
    ASSERT_NE (question, nullptr);
    question->pressButton (ZRPopupController::ButtonSlot::no);

    EXPECT_EQ (presetFile ("Pad").loadFileAsString(), theirs);
}

TEST_F (SaveDialogRig, TheSameNameInOtherLetterCaseIsNotAnExistingPreset)
{
    // "Bass" exists, but names are compared with exact letter case, so "bass" is saved without a
    // question.
    type ("bass", "Me");
    dialog->saveButton->triggerClick();
    drainMessageQueue (5);

    EXPECT_EQ (numPopups(), 0);
    EXPECT_TRUE (presetFile ("bass").existsAsFile());
    EXPECT_FALSE (isOpen());
}

TEST_F (SaveDialogRig, AFactoryNameAsksThenWritesNothingAndStaysOpenWithTheNameSelected)
{
    // Covers the whole tree, so a write under another name or in another folder would be noticed
    // too.
    const auto before = snapshotOfTree();
    type ("Focus", "Me");

    dialog->saveButton->triggerClick();
    drainMessageQueue (5);

    auto* question = overwriteQuestion();
    ASSERT_NE (question, nullptr);
    question->pressButton (ZRPopupController::ButtonSlot::yes);

    EXPECT_EQ (snapshotOfTree(), before);
    EXPECT_TRUE (isOpen());
    EXPECT_EQ (dialog->presetNameEditor->getText(), "Focus");
    // The five letters of "Focus" are selected, so typing replaces the refused name.
    EXPECT_EQ (dialog->presetNameEditor->getHighlightedRegion(), juce::Range<int> (0, 5));
}

TEST_F (SaveDialogRig, ReturnInTheNameFieldSavesLikeTheButton)
{
    type ("Keys", "Ann");
    // Handed directly to the editor, so the test does not depend on keyboard focus.
    dialog->presetNameEditor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    drainMessageQueue (5);

    EXPECT_TRUE (presetFile ("Keys").existsAsFile());
    EXPECT_FALSE (isOpen());
}

TEST_F (SaveDialogRig, ClickingOutsideTheBoxOrTheCloseButtonClosesWithoutSaving)
{
    // With a current preset, the second show() below would put a proposal over "Unsaved" and spoil
    // the check that closing keeps the texts.
    library().currentPresetName = juce::String();
    type ("Unsaved", "Ann");

    // The box: 585 x 324 at (157, 243); the click test takes it in fractions,
    // from 157.5 to 742.5 across.
    EXPECT_EQ (Dialog::boxBounds (900, 810), juce::Rectangle<int> (157, 243, 585, 324));

    // The left and top edges count as inside; the second point lies just short of the right edge
    // at 742.5 and the bottom edge at 243 + 324 = 567.
    for (auto inside : {juce::Point<float> (157.5f, 243.0f), juce::Point<float> (742.4f, 566.9f), juce::Point<float> (450.0f, 300.0f)})
    {
        dialog->mouseUp (mouseEventOn (*dialog).withNewPosition (inside));
        EXPECT_TRUE (isOpen()) << inside.toString();
    }

    // The right edge itself is already outside, a tenth of a pixel beyond the point accepted
    // above.
    dialog->mouseUp (mouseEventOn (*dialog).withNewPosition (juce::Point<float> (742.5f, 300.0f)));
    EXPECT_FALSE (isOpen());

    show();
    dialog->closeButton->triggerClick();
    drainMessageQueue (5);
    EXPECT_FALSE (isOpen());

    EXPECT_EQ (dialog->presetNameEditor->getText(), "Unsaved");
    EXPECT_EQ (dialog->authorEditor->getText(), "Ann");
    EXPECT_FALSE (presetFile ("Unsaved").exists());
}

TEST_F (SaveDialogRig, TheClearButtonsEmptyTheirFieldOnly)
{
    type ("Name", "Author");

    dialog->clearPresetNameButton->triggerClick();
    drainMessageQueue (5);
    EXPECT_TRUE (dialog->presetNameEditor->isEmpty());
    EXPECT_EQ (dialog->authorEditor->getText(), "Author");

    dialog->clearAuthorButton->triggerClick();
    drainMessageQueue (5);
    EXPECT_TRUE (dialog->authorEditor->isEmpty());
    EXPECT_TRUE (isOpen());
}

TEST_F (SaveDialogRig, TypedNamesLoseWhatAFileNameCannotHold)
{
    dialog->presetNameEditor->setText ({}, false);
    // insertTextAtCaret() passes the text through the editor's input filter as typing does, which
    // setText() would skip. The slash and the dot go; spaces, brackets and the underscore stay.
    dialog->presetNameEditor->insertTextAtCaret ("My/Preset.v2 (take_1)");
    EXPECT_EQ (dialog->presetNameEditor->getText(), "MyPresetv2 (take_1)");
}

TEST_F (SaveDialogRig, LayoutAtTheDefaultSize)
{
    // Box (157, 243, 585, 324); fields inset round(0.15 W) = 135 from the box.
    EXPECT_EQ (dialog->closeButton->getBounds(), juce::Rectangle<int> (157 + 585 - 33 - 11, 243 + 11, 33, 33));
    EXPECT_EQ (dialog->titleLabel->getBounds(), juce::Rectangle<int> (157, 243, 585, 38));
    EXPECT_EQ (dialog->authorLabel->getBounds(), juce::Rectangle<int> (157, 300, 585, 32));
    // Across: 157 + 135 = 292, and 585 - 2 * 135 = 315. Down, each row starts where the last one
    // ends: 300 + 32 = 332, then 332 + 35 = 367 and 367 + 32 = 399.
    EXPECT_EQ (dialog->authorEditor->getBounds(), juce::Rectangle<int> (292, 332, 315, 35));
    EXPECT_EQ (dialog->presetNameLabel->getBounds(), juce::Rectangle<int> (157, 367, 585, 32));
    EXPECT_EQ (dialog->presetNameEditor->getBounds(), juce::Rectangle<int> (292, 399, 315, 35));
    EXPECT_EQ (dialog->saveButton->getBounds(), juce::Rectangle<int> (292, 466, 315, 35));
    // Square at the field's height and laid over its right end: 292 + 315 - 35 = 572.
    EXPECT_EQ (dialog->clearAuthorButton->getBounds(), juce::Rectangle<int> (572, 332, 35, 35));
    EXPECT_EQ (dialog->clearPresetNameButton->getBounds(), juce::Rectangle<int> (572, 399, 35, 35));
    EXPECT_EQ (dialog->presetNameEditor->getTopIndent(), -1);
}

TEST_F (SaveDialogRig, ALookChangeRecoloursFieldsLabelsAndIcons)
{
    const juce::Colour orange (0xffff8800);
    // Set with a quarter of full alpha, yet the checks expect the opaque orange: the dialog takes
    // the hue and drops the transparency.
    look().setColouForDestination (mainDestination, orange.withAlpha ((juce::uint8) 0x40));
    drainMessageQueue (5);

    EXPECT_EQ (dialog->mainColour, orange);
    EXPECT_EQ (dialog->presetNameEditor->findColour (juce::TextEditor::outlineColourId), orange);
    EXPECT_EQ (dialog->authorEditor->findColour (juce::TextEditor::textColourId), orange);
    EXPECT_EQ (dialog->titleLabel->findColour (juce::Label::textColourId), orange);
    EXPECT_EQ (dialog->authorLabel->findColour (juce::Label::textColourId), orange);

    // The icon buttons keep their colour in a member of their own, so a findColour() check like
    // those above would not cover them.
    for (auto* button : {dialog->closeButton.get(), dialog->clearAuthorButton.get(), dialog->clearPresetNameButton.get()})
        EXPECT_EQ (button->mainColour, orange);
}
} // namespace
