/*
 * Drives the popup overlay directly, without a plug-in or an editor, and checks its contents,
 * layout, painting, answers and threading. One table of expected texts and buttons is compared
 * first with the plain description of each kind and then with the components built from it. Most
 * other tests raise popups on a 900 x 810 overlay, so fixed pixel positions can be used, and then
 * press keys, click or close by kind. An answer reaches the callback as a number and takes its
 * popup away. Calls from another thread take effect only once the message loop runs, so those
 * tests pump it.
 */
#include "core/ZRPopupController.h"

#include "support/MouseDriver.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using Slot = ZRPopupController::ButtonSlot;
using Popup = ZRPopupController::Popup;

const int returnKey = juce::KeyPress::returnKey;
const int escapeKey = juce::KeyPress::escapeKey;

// A shortcut of 0 means the button has no key. The result is the number the popup's callback
// receives.
struct ExpectedButton
{
    Slot slot;
    const char* text;
    int shortcut;
    int result;
};

// The result numbers are 0 for no, 1 for yes, 2 for OK, 3 for ignore and 5 for the news button.
// The download button sits in the yes slot and shares its result 1. OK and IGNORE both carry
// escape, which matters for the one kind that has both.
const ExpectedButton yes { Slot::yes, "YES", returnKey, 1 };
const ExpectedButton no { Slot::no, "NO", escapeKey, 0 };
const ExpectedButton ok { Slot::ok, "OK", escapeKey, 2 };
const ExpectedButton ignore { Slot::ignore, "IGNORE", escapeKey, 3 };
const ExpectedButton download { Slot::yes, "DOWNLOAD", 0, 1 };
const ExpectedButton whatsNew { Slot::whatsNew, "WHAT'S NEW?", 0, 5 };

// The buttons are listed in the order in which the description must return them, since they are
// compared index by index.
struct KindCase
{
    int kind;
    const char* label;
    bool textBox;
    bool progressBar;
    std::vector<ExpectedButton> buttons;
};

/** Every kind raised with the text "abc". */
const std::vector<KindCase>& kindCases()
{
    // The raised text shows up in the label for kinds 1, 9, 10 and 15 and in the text box for
    // kinds 0, 2 and 3; the other kinds ignore it. Kinds 5, 12 and 200 have an empty label and a
    // lone OK button.
    static const std::vector<KindCase> cases {
        { 0, "This file will be moved to the trash\r\n\r\n", true, false, { yes, no } },
        { 1, "Preset with the following name already exists:\r\n\r\nabc\r\n\r\n Do you want to overwrite it?", false, false, { yes, no } },
        { 2, "Are you sure you want to replace this Presets:\r\n\r\n", true, false, { yes, no } },
        { 3, "Are you sure you want to set the current colors as default? \r\n\r\nThe default state that was there will be overwritten.", true, false, { yes, no } },
        { 4, "A new version of Lumenfold is available to download.", false, false, { ok, ignore, download, whatsNew } },
        { 5, "", false, false, { ok } },
        { 6, "Exporting...\r\n\r\nPlease wait.", false, true, {} },
        { 7, "Importing...\r\n\r\nPlease wait.", false, true, {} },
        { 8, "Failed to create preset system on your drive.\r\n\r\nPlease contact support if the problem persists.", false, false, { ok } },
        { 9, "Failed to load preset with name:\r\n\r\nabc", false, false, { ok } },
        { 10, "Failed to save preset with name:\r\n\r\nabc", false, false, { ok } },
        { 11, "The preset or plugin state was saved\r\n with newer version of Lumenfold.", false, false, { ok } },
        { 12, "", false, false, { ok } },
        { 13, "Failed Importing presets.", false, false, { ok } },
        { 14, "Failed Exporting presets.", false, false, { ok } },
        { 15, "Failed Exporting presets:\r\n\r\nabc", false, false, { ok } },
        { 16, "Failed to import factory presets on your drive.\r\n\r\nPlease contact support if the problem persists.", false, false, { ok } },
        { 17, "Failed to import Expansion presets on your drive.\r\n\r\nPlease contact support if the problem persists.", false, false, { ok } },
        { 200, "", false, false, { ok } },
    };

    return cases;
}

/** The popup of an editor-sized overlay, placed as the editor places it. */
struct SizedOverlay
{
    // At the default size a popup covers x 180 to 720 and y 300 to 509. The painting and mouse
    // tests rely on those positions.
    explicit SizedOverlay (int width = 900, int height = 810)
    {
        controller.setBounds (0, 0, width, height);
    }

    Popup& raise (ZRPopupType kind, const juce::String& text = {}, std::function<void (int)> callback = {})
    {
        // The overlay already has its size when the popup is added, so no size change would
        // trigger a layout. The explicit resized() places the new popup. The returned reference is
        // good only until that popup is dismissed.
        controller.addPopupMessage (kind, text, std::move (callback));
        controller.resized();
        return *controller.getTopPopup();
    }

    ZRPopupController controller;
};

//==============================================================================
TEST (PopupController, EveryKindDescribesItsExactTextsAndButtons)
{
    for (const auto& expected : kindCases())
    {
        SCOPED_TRACE (expected.kind);
        // The description is made without a controller or any component, so a failure here points
        // at the texts and buttons themselves and not at how they are built.
        const auto content = ZRPopupController::describe ((ZRPopupType) expected.kind, "abc");

        EXPECT_EQ (content.labelText, juce::String (expected.label));
        EXPECT_EQ (content.hasTextBox, expected.textBox);
        EXPECT_EQ (content.textBoxText, juce::String (expected.textBox ? "abc" : ""));
        EXPECT_EQ (content.hasProgressBar, expected.progressBar);

        // The sizes must match before the loop below may index both lists.
        ASSERT_EQ (content.buttons.size(), expected.buttons.size());

        for (size_t i = 0; i < expected.buttons.size(); ++i)
        {
            EXPECT_EQ (content.buttons[i].slot, expected.buttons[i].slot);
            EXPECT_EQ (content.buttons[i].text, juce::String (expected.buttons[i].text));
            EXPECT_EQ (content.buttons[i].shortcutKey, expected.buttons[i].shortcut);
            EXPECT_EQ (content.buttons[i].result, expected.buttons[i].result);
        }
    }
}

TEST (PopupController, EveryKindIsBuiltWithItsTextsAndButtons)
{
    for (const auto& expected : kindCases())
    {
        SCOPED_TRACE (expected.kind);
        SizedOverlay overlay;
        double progress = 0.25;
        // Every kind is given a progress value, yet only kinds 6 and 7 may show a bar, so the bar
        // has to follow from the kind and not from the pointer.
        overlay.controller.addPopupMessage ((ZRPopupType) expected.kind, "abc", {}, &progress);
        auto& popup = *overlay.controller.getTopPopup();

        EXPECT_EQ (popup.getLabel().getText(), juce::String (expected.label));
        ASSERT_EQ (popup.getTextBox() != nullptr, expected.textBox);
        EXPECT_EQ (popup.getProgressBar() != nullptr, expected.progressBar);

        if (expected.textBox)
        {
            EXPECT_EQ (popup.getTextBox()->getText(), "abc");
            EXPECT_TRUE (popup.getTextBox()->isReadOnly());
            EXPECT_TRUE (popup.getTextBox()->isMultiLine());
        }

        // All five slots are visited, not just the expected ones, so a button that should not
        // exist is caught too.
        for (auto slot : { Slot::ok, Slot::yes, Slot::no, Slot::ignore, Slot::whatsNew })
        {
            const ExpectedButton* wanted = nullptr;

            for (const auto& button : expected.buttons)
                if (button.slot == slot)
                    wanted = &button;

            auto* button = popup.getButton (slot);
            // Presence is compared in both directions. Stopping on a mismatch also ensures that
            // wanted is set whenever the button exists below.
            ASSERT_EQ (button != nullptr, wanted != nullptr);

            if (button != nullptr)
            {
                EXPECT_EQ (button->getButtonText(), juce::String (wanted->text));
                EXPECT_TRUE (button->isVisible());
            }
        }

        // The label is built last, so it lies above the popup's other parts.
        EXPECT_EQ (popup.getChildComponent (popup.getNumChildComponents() - 1), &popup.getLabel());
    }
}

TEST (PopupController, KindThreeRaisedWithAnEmptyTextShowsAnEmptyTextBox)
{
    SizedOverlay overlay;
    auto& popup = overlay.raise (ZRPopupType::confirmSetDefaultColours);

    // The box has to exist and be empty; leaving it out because there is nothing to show would
    // change the popup's layout.
    ASSERT_NE (popup.getTextBox(), nullptr);
    EXPECT_TRUE (popup.getTextBox()->isEmpty());
}

//==============================================================================
TEST (PopupController, PopupRectangleIsCentredAtSixtyBy258PerCentOfTheEditor)
{
    // For 900 x 810 the width is 900 x 0.6 = 540 and the height 810 x 0.258 = 208.98, rounded to
    // 209. The left edge is (900 - 540) / 2 = 180, and the top is 300.5 cut to 300. A 1 x 1 editor
    // rounds 0.6 up to 1 and 0.258 down to 0, so the popup has no height, and an editor of size
    // zero gives an empty rectangle.
    const struct
    {
        int width, height;
        juce::Rectangle<int> expected;
    } cases[] = {
        { 900, 810, { 180, 300, 540, 209 } },
        { 1000, 900, { 200, 334, 600, 232 } },
        { 1, 1, { 0, 0, 1, 0 } },
        { 0, 0, { 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        EXPECT_EQ (ZRPopupController::getPopupBounds (c.width, c.height), c.expected);
    }
}

TEST (PopupController, ResizingTheOverlayPlacesEveryPopupOnTheSameRectangle)
{
    SizedOverlay overlay;
    overlay.controller.addPopupMessage (ZRPopupType::failedSavingPreset, "a");
    overlay.controller.addPopupMessage (ZRPopupType::confirmOverwritePreset, "b");

    overlay.controller.setBounds (0, 0, 900, 810);
    // The overlay already had these bounds, so setBounds changes nothing and does not lay out by
    // itself; this call does.
    overlay.controller.resized();

    EXPECT_EQ (overlay.controller.getPopup (0)->getBounds(), juce::Rectangle<int> (180, 300, 540, 209));
    EXPECT_EQ (overlay.controller.getPopup (1)->getBounds(), juce::Rectangle<int> (180, 300, 540, 209));
}

TEST (PopupController, PopupsSplitTheirHeightAsEachVariantNeeds)
{
    // The inner width is 540 - 2 x 16 = 508 and the button row starts at 209 - 16 - 33 = 160. With
    // a text box, the label's 81 and the box's 63 pixels fill the 144 between margin and buttons;
    // without one the label takes 125. Two buttons get 254 each and three get 508 / 3 = 169, which
    // leaves one pixel over. The new version's OK button has empty bounds: it exists for its key
    // and takes no room in the row.
    const struct
    {
        ZRPopupType kind;
        juce::Rectangle<int> label, textBox;
        std::vector<std::pair<Slot, juce::Rectangle<int>>> buttons;
    } cases[] = {
        // Margin 16 and a 33-pixel button row at the bottom of the 540 x 209 popup.
        { ZRPopupType::confirmMoveToTrash, { 16, 16, 508, 81 }, { 16, 97, 508, 63 },
          { { Slot::yes, { 16, 160, 254, 33 } }, { Slot::no, { 270, 160, 254, 33 } } } },
        { ZRPopupType::confirmOverwritePreset, { 16, 16, 508, 125 }, {},
          { { Slot::yes, { 16, 160, 254, 33 } }, { Slot::no, { 270, 160, 254, 33 } } } },
        { ZRPopupType::failedSavingPreset, { 16, 16, 508, 125 }, {},
          { { Slot::ok, { 16, 160, 508, 33 } } } },
        { ZRPopupType::newVersionAvailable, { 16, 16, 508, 125 }, {},
          { { Slot::yes, { 16, 160, 169, 33 } }, { Slot::whatsNew, { 185, 160, 169, 33 } },
            { Slot::ignore, { 354, 160, 169, 33 } }, { Slot::ok, {} } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.kind);
        SizedOverlay overlay;
        auto& popup = overlay.raise (c.kind, "name");

        EXPECT_EQ (popup.getLabel().getBounds(), c.label);

        // Kinds without a text box carry an empty rectangle in the table, which is not compared.
        if (popup.getTextBox() != nullptr)
        {
            EXPECT_EQ (popup.getTextBox()->getBounds(), c.textBox);
        }

        for (const auto& [slot, bounds] : c.buttons)
            EXPECT_EQ (popup.getButton (slot)->getBounds(), bounds);
    }
}

TEST (PopupController, LabelFontIsAShareOfTheLabelHeight)
{
    // The label heights are the ones from the layout above, 81 with a text box and 125 without.
    // The two shares differ so that the fonts come out close: 81 x 0.222244 is about 18.0 and 125
    // x 0.15 is 18.75.
    SizedOverlay overlay;
    auto& withTextBox = overlay.raise (ZRPopupType::confirmMoveToTrash, "x");
    auto& plain = overlay.raise (ZRPopupType::failedImportingPresets);

    EXPECT_NEAR (withTextBox.getLabelFont().getHeight(), 81.0f * 0.222244f, 0.01f);
    EXPECT_NEAR (plain.getLabelFont().getHeight(), 125.0f * 0.15f, 0.01f);
}

TEST (PopupController, ProgressBarSitsBelowTheMiddleAcrossThreeQuartersOfThePopup)
{
    SizedOverlay overlay;
    double progress = 0.5;
    overlay.controller.addPopupMessage (ZRPopupType::importingProgress, {}, {}, &progress);
    overlay.controller.resized();

    // Three quarters of 540 is 405, and (540 - 405) / 2 = 67.5 is cut to 67. The popup's middle is
    // at 104.5, so a top of 134 lies below it.
    EXPECT_EQ (overlay.controller.getTopPopup()->getProgressBar()->getBounds(),
               juce::Rectangle<int> (67, 134, 405, 3));
}

//==============================================================================
const juce::Colour glowColour { 0xff203040 };
// Green separates the two colours best, 48 in the background against 240 here, so the painting
// test looks at that channel to find the outline.
const juce::Colour outlineColour { 0xff00f0ff };

juce::Image paintOverlay (ZRPopupController& controller)
{
    // A scale of 1 keeps image pixels equal to overlay coordinates, so the tests can add the
    // popup's and the label's positions directly.
    controller.setVisible (true);
    return controller.createComponentSnapshot (controller.getLocalBounds(), true, 1.0f);
}

int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    auto count = 0;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
    {
        for (auto x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // The three channel differences are summed, so a pixel may be a little off in each or
            // more in one. Text edges blended far towards the background fall outside the limit
            // and are not counted.
            const auto distance = std::abs (pixel.getRed() - colour.getRed())
                                  + std::abs (pixel.getGreen() - colour.getGreen())
                                  + std::abs (pixel.getBlue() - colour.getBlue());

            if (distance < 60 && pixel.getAlpha() > 200)
                ++count;
        }
    }

    return count;
}

/** True when a partly transparent pixel carries the colour, within the
    rounding of its alpha. */
bool hasHueOf (juce::Colour pixel, juce::Colour colour)
{
    // Pixels are stored multiplied by their alpha, so a faint one loses precision when its colour
    // is read back: at alpha 32 one stored step is worth about 255 / 32 = 8. Alpha itself is not
    // looked at, so callers check it separately.
    return std::abs (pixel.getRed() - colour.getRed()) <= 8
           && std::abs (pixel.getGreen() - colour.getGreen()) <= 8
           && std::abs (pixel.getBlue() - colour.getBlue()) <= 8;
}

TEST (PopupController, PaintingDrawsTheBodyOutlineGlowAndText)
{
    SizedOverlay overlay;
    overlay.controller.setBackgroundColour (glowColour);
    overlay.controller.setMainColour (outlineColour);
    overlay.raise (ZRPopupType::failedSavingPreset, "Name");

    // The popup starts at (180, 300). The point (190, 400) is therefore inside the body but left
    // of the label, which starts at 180 + 16 = 196.
    const auto image = paintOverlay (overlay.controller);

    // The body in the background colour; its one-pixel outline, half of it
    // inside the body, leans to the main colour.
    EXPECT_EQ (image.getPixelAt (190, 400), glowColour);
    // This is the middle of the popup's first row, where the outline covers about half a pixel.
    // Green comes to about (48 + 240) / 2 = 144, above the limit of 128, while the bare body has
    // only 48.
    EXPECT_GT (image.getPixelAt (450, 300).getGreen(), 0x80);

    // A soft glow just outside the popup that fades away from it.
    EXPECT_GT (image.getPixelAt (178, 400).getAlpha(), 0);
    EXPECT_TRUE (hasHueOf (image.getPixelAt (178, 400), glowColour));
    // These points lie 2 and 8 pixels outside the popup's left edge, so the nearer one has to be
    // the stronger.
    EXPECT_GT (image.getPixelAt (178, 400).getAlpha(), image.getPixelAt (172, 400).getAlpha());
    // Far from the popup the overlay paints nothing, so what lies beneath it stays visible.
    EXPECT_EQ (image.getPixelAt (20, 20).getAlpha(), 0);

    // The label's text is drawn in the main colour inside the label's area.
    EXPECT_GT (countPixelsNear (image, { 196, 316, 508, 125 }, outlineColour), 50);
}

TEST (PopupController, ColourChangeReachesBodyOutlineAndGlowButNotTheBuiltLabel)
{
    SizedOverlay overlay;
    overlay.controller.setBackgroundColour (glowColour);
    overlay.controller.setMainColour (outlineColour);
    overlay.raise (ZRPopupType::failedSavingPreset, "Name");

    // The new colours are strong in red where the old ones are weak. The outline pixel now mixes
    // red 0x40 and 0xff to about 159; with the old colours it would stay near 16, so the check on
    // red cannot pass by accident.
    const juce::Colour newBackground { 0xff402010 };
    const juce::Colour newMain { 0xffff2000 };
    // The colours change after the popup was built and no new one is raised, so whatever changes
    // in the image was read from the controller at paint time.
    overlay.controller.setBackgroundColour (newBackground);
    overlay.controller.setMainColour (newMain);

    const auto image = paintOverlay (overlay.controller);

    EXPECT_EQ (image.getPixelAt (190, 400), newBackground);
    EXPECT_GT (image.getPixelAt (450, 300).getRed(), 0x80);
    EXPECT_TRUE (hasHueOf (image.getPixelAt (178, 400), newBackground));
    EXPECT_GT (countPixelsNear (image, { 196, 316, 508, 125 }, outlineColour), 50);
    // The label's area starts 16 pixels inside the popup, so the recoloured outline cannot add to
    // this count; only text in the new colour could.
    EXPECT_EQ (countPixelsNear (image, { 196, 316, 508, 125 }, newMain), 0);
}

//==============================================================================
enum class Action
{
    returnKey,
    escapeKey,
    // A press on the overlay itself, outside the popup's rectangle.
    clickBeside
};

TEST (PopupController, KeysAndAClickBesideGiveTheResultOfTheirButton)
{
    // No button reports -1, so it can stand in the result column for a popup that must stay open.
    constexpr int stays = -1;

    // Return answers only where a button carries it, so a lone OK leaves it without effect, and so
    // does DOWNLOAD, which has no key. Escape belongs to both OK and IGNORE in the new version
    // popup, and OK's 2 must win. A click beside gives the same result as escape in each kind. The
    // progress kind has no buttons, so none of the three actions may remove it.
    const struct
    {
        ZRPopupType kind;
        Action action;
        int result;
    } cases[] = {
        { ZRPopupType::confirmMoveToTrash, Action::returnKey, 1 },
        { ZRPopupType::confirmMoveToTrash, Action::escapeKey, 0 },
        { ZRPopupType::confirmMoveToTrash, Action::clickBeside, 0 },
        { ZRPopupType::confirmOverwritePreset, Action::returnKey, 1 },
        { ZRPopupType::confirmOverwritePreset, Action::escapeKey, 0 },
        { ZRPopupType::confirmOverwritePreset, Action::clickBeside, 0 },
        { ZRPopupType::failedSavingPreset, Action::returnKey, stays },
        { ZRPopupType::failedSavingPreset, Action::escapeKey, 2 },
        { ZRPopupType::failedSavingPreset, Action::clickBeside, 2 },
        { ZRPopupType::newVersionAvailable, Action::returnKey, stays },
        { ZRPopupType::newVersionAvailable, Action::escapeKey, 2 },
        { ZRPopupType::newVersionAvailable, Action::clickBeside, 2 },
        { ZRPopupType::exportingProgress, Action::returnKey, stays },
        { ZRPopupType::exportingProgress, Action::escapeKey, stays },
        { ZRPopupType::exportingProgress, Action::clickBeside, stays },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.kind) + " action " + juce::String ((int) c.action));
        SizedOverlay overlay;
        std::vector<int> results;
        // Once an action dismisses the popup this reference is dead, so the checks after the
        // switch go through the overlay and the collected results.
        auto& popup = overlay.raise (c.kind, "x", [&] (int result) { results.push_back (result); });

        switch (c.action)
        {
            case Action::returnKey: popup.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); break;
            case Action::escapeKey: popup.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); break;
            // The point (10, 10) lies well outside the popup, which starts at (180, 300). The
            // event goes straight to the controller and does not depend on hit testing.
            case Action::clickBeside: overlay.controller.mouseDown (lumenfold::test::mouseEventAt (overlay.controller, juce::Point<int> (10, 10), {})); break;
        }

        if (c.result == stays)
        {
            EXPECT_TRUE (results.empty());
            EXPECT_EQ (overlay.controller.getNumPopups(), 1);
        }
        else
        {
            // Comparing the whole list also shows that the callback ran exactly once.
            EXPECT_EQ (results, std::vector<int> { c.result });
            EXPECT_EQ (overlay.controller.getNumPopups(), 0);
        }
    }
}

TEST (PopupController, ClickingAButtonReportsItsResultOnce)
{
    const struct
    {
        ZRPopupType kind;
        Slot slot;
        int result;
    } cases[] = {
        { ZRPopupType::confirmReplacePresets, Slot::yes, 1 },
        { ZRPopupType::confirmReplacePresets, Slot::no, 0 },
        { ZRPopupType::stateFromNewerVersion, Slot::ok, 2 },
        { ZRPopupType::newVersionAvailable, Slot::yes, 1 },
        { ZRPopupType::newVersionAvailable, Slot::whatsNew, 5 },
        { ZRPopupType::newVersionAvailable, Slot::ignore, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.kind);
        SizedOverlay overlay;
        std::vector<int> results;
        auto& popup = overlay.raise (c.kind, {}, [&] (int result) { results.push_back (result); });

        // JUCE posts a triggered click as a message, so nothing has happened when this returns and
        // the loop has to run.
        popup.getButton (c.slot)->triggerClick();
        lumenfold::test::runMessageLoopUntil ([&] { return ! results.empty(); });
        // Waiting stops at the first result. Draining afterwards gives a second report the chance
        // to arrive and spoil the comparison.
        lumenfold::test::drainMessageQueue();

        EXPECT_EQ (results, std::vector<int> { c.result });
        EXPECT_EQ (overlay.controller.getNumPopups(), 0);
    }
}

TEST (PopupController, TheNewestPopupLiesOnTopAndDismissingItUncoversTheOneBelow)
{
    SizedOverlay overlay;
    std::vector<int> results;
    // The offsets tell which popup answered: 20 is the second one's no (20 + 0), and 12 is the
    // first one's OK (10 + 2).
    auto& first = overlay.raise (ZRPopupType::failedSavingPreset, "first", [&] (int r) { results.push_back (10 + r); });
    auto& second = overlay.raise (ZRPopupType::confirmMoveToTrash, "second", [&] (int r) { results.push_back (20 + r); });

    EXPECT_EQ (first.getBounds(), second.getBounds());
    EXPECT_EQ (overlay.controller.getTopPopup(), &second);
    // In JUCE a higher child index lies further in front, so the newest popup has to come after
    // the older one.
    EXPECT_GT (overlay.controller.getIndexOfChildComponent (&second), overlay.controller.getIndexOfChildComponent (&first));

    // One click answers the top popup alone. The one below must neither be dismissed nor have its
    // callback run.
    overlay.controller.mouseDown (lumenfold::test::mouseEventAt (overlay.controller, juce::Point<int> (5, 5), {}));

    EXPECT_EQ (results, std::vector<int> { 20 });
    ASSERT_EQ (overlay.controller.getNumPopups(), 1);
    EXPECT_EQ (overlay.controller.getTopPopup(), &first);

    overlay.controller.mouseDown (lumenfold::test::mouseEventAt (overlay.controller, juce::Point<int> (5, 5), {}));
    EXPECT_EQ (results, (std::vector<int> { 20, 12 }));
    EXPECT_EQ (overlay.controller.getNumPopups(), 0);
}

TEST (PopupController, CallbackRunsBeforeItsPopupGoesAndMayRaiseAnother)
{
    SizedOverlay overlay;
    // Stays at -1 if the callback never runs, which neither 0 nor 1 popups could show.
    auto popupsDuringCallback = -1;

    auto& popup = overlay.raise (ZRPopupType::confirmOverwritePreset, "abc", [&] (int)
    {
        popupsDuringCallback = overlay.controller.getNumPopups();
        // For a moment both popups exist, the answered one and this new one on top. The dismissal
        // that follows has to remove the popup that was answered; taking away the topmost would
        // lose the new message.
        overlay.controller.addPopupMessage (ZRPopupType::failedSavingPreset, "abc");
    });

    popup.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    // The answered popup still counts while its callback runs.
    EXPECT_EQ (popupsDuringCallback, 1);
    ASSERT_EQ (overlay.controller.getNumPopups(), 1);
    EXPECT_EQ (overlay.controller.getTopPopup()->getKind(), ZRPopupType::failedSavingPreset);
}

TEST (PopupController, PopupsWaitUnplacedWhileNoEditorShowsThem)
{
    ZRPopupController controller;
    controller.addPopupMessage (ZRPopupType::failedInstallingFactoryPresets, {});

    ASSERT_EQ (controller.getNumPopups(), 1);
    EXPECT_FALSE (controller.isVisible());
    // The overlay has no size yet, so there is no rectangle to place the popup on.
    EXPECT_TRUE (controller.getTopPopup()->getBounds().isEmpty());

    // An editor taking the overlay shows the waiting popups, also before it is
    // on screen itself: nothing else would show them once it is.
    juce::Component editor;
    // The editor is never made visible, and addChildComponent does not show the child either, so
    // the overlay must turn itself visible on gaining a parent.
    editor.setSize (900, 810);
    editor.addChildComponent (controller);
    EXPECT_TRUE (controller.isVisible());
    controller.addPopupMessage (ZRPopupType::failedSavingPreset, "x");
    EXPECT_EQ (controller.getNumPopups(), 2);

    // The editor's sizing places every waiting popup.
    controller.setBounds (editor.getLocalBounds());
    // Both popups are checked, as one was raised before the overlay had a parent and the other
    // after.
    EXPECT_EQ (controller.getPopup (0)->getBounds(), juce::Rectangle<int> (180, 300, 540, 209));
    EXPECT_EQ (controller.getPopup (1)->getBounds(), juce::Rectangle<int> (180, 300, 540, 209));

    // The editor was declared later and is destroyed first, so the overlay is taken out of it
    // while both still exist.
    editor.removeChildComponent (&controller);
}

TEST (PopupController, DismissingTheLastPopupHidesTheOverlay)
{
    SizedOverlay overlay;
    auto& popup = overlay.raise (ZRPopupType::failedSavingPreset, "x");
    // The overlay has no parent here, so it is shown by hand; otherwise the final check could pass
    // on an overlay that was hidden all along.
    overlay.controller.setVisible (true);

    popup.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

    EXPECT_FALSE (overlay.controller.isVisible());
}

TEST (PopupController, ClosingAProgressKindRemovesItWithoutAnAnswer)
{
    SizedOverlay overlay;
    auto answered = false;
    double progress = 0.0;
    overlay.controller.addPopupMessage (ZRPopupType::failedSavingPreset, "kept");
    overlay.controller.addPopupMessage (ZRPopupType::exportingProgress, {}, [&] (int) { answered = true; }, &progress);

    // A progress kind has no button to answer it, so the code that raised it closes it by kind.
    // Only popups of that kind go, and their callbacks are not run.
    overlay.controller.closePopupsOfType (ZRPopupType::exportingProgress);

    EXPECT_FALSE (answered);
    ASSERT_EQ (overlay.controller.getNumPopups(), 1);
    EXPECT_EQ (overlay.controller.getTopPopup()->getKind(), ZRPopupType::failedSavingPreset);
}

//==============================================================================
TEST (PopupController, PopupRaisedFromAnotherThreadIsBuiltOnTheMessageThread)
{
    SizedOverlay overlay;
    // Atomic because the callback is created on the worker thread but must run on the message
    // thread.
    std::atomic<bool> answeredOnMessageThread { false };

    std::thread worker ([&]
    {
        overlay.controller.addPopupMessage (ZRPopupType::failedSavingPreset, "from a job", [&] (int)
        {
            answeredOnMessageThread = juce::MessageManager::existsAndIsCurrentThread();
        });
    });
    // Joining first means the request has been posted for certain, so the count of zero below
    // shows that it is waiting and not that it has yet to be made.
    worker.join();

    // Nothing is built on the calling thread; the build waits for the message loop.
    EXPECT_EQ (overlay.controller.getNumPopups(), 0);
    // Stopping here on a timeout protects the lines below, which use the top popup without
    // checking it.
    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([&] { return overlay.controller.getNumPopups() == 1; }));
    EXPECT_EQ (overlay.controller.getTopPopup()->getLabel().getText(),
               "Failed to save preset with name:\r\n\r\nfrom a job");

    // The test itself runs on the message thread, so the answer is given there, although the
    // callback came from the worker.
    overlay.controller.getTopPopup()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (answeredOnMessageThread);
}

TEST (PopupController, BuildPostedBeforeTheControllerGoesIsDropped)
{
    // Held by pointer so that the test can destroy the controller while its posted work is still
    // queued.
    auto controller = std::make_unique<ZRPopupController>();
    std::atomic<int> answers { 0 };

    std::thread worker ([&]
    {
        for (int i = 0; i < 20; ++i)
            controller->addPopupMessage (ZRPopupType::failedImportingPresets, {}, [&] (int) { ++answers; });

        // Closing is requested from the worker as well, so work of both kinds is pending when the
        // controller goes.
        controller->closePopupsOfType (ZRPopupType::failedImportingPresets);
    });
    worker.join();

    // The message loop has not run since the worker posted, so the requests are still waiting at
    // this point.
    controller.reset();
    // The queued work comes up now, after its controller has gone. It has to notice that and do
    // nothing, because touching the controller would use freed memory.
    lumenfold::test::drainMessageQueue();

    EXPECT_EQ (answers, 0);
}
} // namespace
