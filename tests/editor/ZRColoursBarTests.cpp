/*
 * Checks a colour bar and the parts around it: where its widgets sit, what they say, what they
 * paint, and what a click does to the look and the undo history. The bar tests build a
 * ColoursBarRig, change the look or click a widget, then read back the look, the widgets or a
 * painted image. Clicks go through triggerClick, which JUCE delivers as a message, so the queue
 * has to be drained before a result is read. Two further tests need no rig: one for a text
 * button's choice between one and two lines, one for a call-out box's background.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "core/ZRPopupController.h"
#include "editor/ColoursBarRig.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColourPicker.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <cmath>

using lumenfold::test::ColoursBarRig;

namespace
{
// Expected bounds of a widget, in the bar's own coordinates. The swatches leave gaps of 4 pixels
// (2 + 150 = 152, the next starts at 156), and from 574 on each entry starts where the one before
// it ends, up to 940 + 59 = 999.
struct Placement
{
    const char* componentID;
    juce::Rectangle<int> bounds;
};

// A bar 1000 wide: the swatches and icons from the left, the rest from the right;
// reset-to-factory gets only the 78 pixels left of its 80.
const Placement placements[] = {
    {"background_Color_Selector", {2, 1, 150, 22}},
    {"main_Color_Selector", {156, 1, 100, 22}},
    {"Center_Notes_Color_Selector", {260, 1, 155, 22}},
    {"outer_Notes_Color_Selector", {419, 1, 155, 22}},
    {"random_Colours", {574, 1, 61, 22}},
    {"export_Look", {635, 1, 61, 22}},
    {"import_Look", {696, 1, 61, 22}},
    {"reset_To_Factory_Colors", {757, 1, 78, 22}},
    {"set_As_Default_Skin", {835, 1, 105, 22}},
    {"spectator_Mode", {940, 1, 59, 22}},
};

// Searches depth first and returns the first match, or nullptr when no component below the parent
// has the ID; the parent itself is not compared. The search has to go into the children because
// the reset buttons sit inside their swatches and not directly in the bar.
juce::Component* childWithID (juce::Component& parent, const juce::String& componentID)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getComponentID() == componentID)
            return child;

        if (auto* nested = childWithID (*child, componentID))
            return nested;
    }

    return nullptr;
}

// The painting test gives lookReds[d] to destination d, so the array needs an entry for every
// value below numDestinationsColours. The first entry equals lookBackground, the colour expected
// in the frame. Two entries are translucent (alpha 0x80 and 0x40), which shows whether a dot is
// made opaque. All four have much red and at most 0x40 of blue, and the pixel counts rely on both.
const juce::Colour lookBackground{0xffd02010};
const juce::Colour lookReds[] = {juce::Colour (0xffd02010), juce::Colour (0x80ff3000),
                                 juce::Colour (0xffff0040), juce::Colour (0x40e06000)};
} // namespace

//==============================================================================
TEST (ZRColoursBar, LaysOutItsWidgetsInProportionToItsWidth)
{
    ColoursBarRig rig;
    ASSERT_EQ (rig.bar->getHeight(), 24);

    for (const auto& placement : placements)
    {
        // The lookup would find a nested widget too, so the parent is compared as well; only then
        // are the bounds in the bar's coordinates.
        auto* child = childWithID (*rig.bar, placement.componentID);
        ASSERT_NE (child, nullptr) << placement.componentID;
        EXPECT_EQ (child->getParentComponent(), rig.bar.get()) << placement.componentID;
        EXPECT_EQ (child->getBounds(), placement.bounds) << placement.componentID;
    }

    // The resets sit at the left end of their swatches, square.
    for (const auto* id : {"reset_background_color", "reset_main_color", "reset_Center_Notes_color", "reset_Outer_Notes_color"})
    {
        auto* reset = childWithID (*rig.bar, id);
        ASSERT_NE (reset, nullptr) << id;
        // Bounds are relative to the parent, so a square at 0, 0 that is as high as the 22 pixel
        // swatch means the swatch's left end. The parent is checked by its type, not by which
        // swatch it is.
        EXPECT_EQ (reset->getBounds(), juce::Rectangle<int> (0, 0, 22, 22)) << id;
        EXPECT_NE (dynamic_cast<ZRColourButton*> (reset->getParentComponent()), nullptr) << id;
    }
}

TEST (ZRColoursBar, NamesItsWidgetsAndGivesThemTheirHelpTexts)
{
    ColoursBarRig rig;

    EXPECT_EQ (rig.bar->backgroundColourButton->getButtonText(), "BACKGROUND");
    EXPECT_EQ (rig.bar->mainColourButton->getButtonText(), "MAIN");
    EXPECT_EQ (rig.bar->centerNotesColourButton->getButtonText(), "CENTER NOTES");
    EXPECT_EQ (rig.bar->outerNotesColourButton->getButtonText(), "OUTER NOTES");
    EXPECT_EQ (rig.bar->setAsDefaultSkinButton->getButtonText(), "SET AS DEFAULT SKIN");
    EXPECT_EQ (rig.bar->resetToFactoryButton->getButtonText(), "RESET TO FACTORY");
    EXPECT_TRUE (rig.bar->setAsDefaultSkinButton->drawRightLine);
    EXPECT_FALSE (rig.bar->resetToFactoryButton->drawRightLine);
    EXPECT_EQ (rig.bar->randomColoursButton->getImageName(), "dice");
    EXPECT_EQ (rig.bar->importLookButton->getImageName(), "import");
    EXPECT_EQ (rig.bar->exportLookButton->getImageName(), "export");

    // Compares each widget with the table of help texts and not with literals, so a wrong text in
    // the table would pass here; the next test pins the wording.
    for (const auto& placement : placements)
        EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient*> (childWithID (*rig.bar, placement.componentID))->getTooltip(),
                   ZRToolTips::getToolTipFor (placement.componentID))
            << placement.componentID;
}

TEST (ZRColoursBar, EveryWidgetShowsItsOwnHelpTextWordForWord)
{
    // The texts are written out again below, so a change of wording has to be made here as well as
    // in the table.
    struct Tip
    {
        const char* componentID;
        const char* text;
    };

    // Reset buttons included: their text says the saved default comes back,
    // and the factory colours only when none was set.
    const Tip tips[] = {
        {"background_Color_Selector", "Clicking here opens a popup window where you can select the color you want to use for the background."},
        {"reset_background_color", "Resets the background color. If we have not set a custom default skin, we will use the factory colors."},
        {"main_Color_Selector", "Clicking here opens a popup window where you can select the color you want to use for elements, such as text, shapes, the sequencer, etc."},
        {"reset_main_color", "Resets the main color. If we have not set a custom default skin, we will use the factory colors."},
        {"Center_Notes_Color_Selector", "This option opens a popup window where you can select the color for the center notes. The chosen color defines the central hue in the gradient for notes, creating a smooth transition between this central color and the outer color at the edges."},
        {"reset_Center_Notes_color", "Resets the center notes color. If we have not set a custom default skin, we will use the factory colors."},
        {"outer_Notes_Color_Selector", "This option opens a popup window where you can select the color for the outer notes. The chosen color defines the outer hue in the gradient for notes, creating a smooth transition between this outer color and the central color at the edges."},
        {"reset_Outer_Notes_color", "Resets the outer notes color. If we have not set a custom default skin, we will use the factory colors."},
        {"set_As_Default_Skin", "Sets the selected colors as default, so every time you create a new instance of Lumenfold, it will display with this look."},
        {"reset_To_Factory_Colors", "Resets colors to factory defaults."},
        {"spectator_Mode", "The spectator mode is an experimental feature designed to provide a cleaner and more focused viewing experience. When activated, this mode hides all interface elements associated with sequence editing. This leaves only the sequencer visible in the center of the screen, allowing for a distraction-free immersion in the content being viewed."},
        {"import_Look", "Click to select and import a custom look file. You can also drag and drop the look file onto Lumenfold for easy import."},
        {"export_Look", "Click to select and export your custom look file."},
        {"random_Colours", "Randomizes the colours of the interface. Click to apply. The colors can be excluded/included from randomization by right-clicking on the color and selecting 'IGNORE RANDOM COLOUR ACTION' or 'ENABLE RANDOM COLOUR ACTION'."},
    };

    ColoursBarRig rig;

    for (const auto& tip : tips)
    {
        // First the table, then the widget: a failure in both means that the wording changed, a
        // failure only in the second means that the widget was not given its text.
        EXPECT_EQ (ZRToolTips::getToolTipFor (tip.componentID), juce::String (tip.text)) << tip.componentID;

        auto* widget = dynamic_cast<juce::SettableTooltipClient*> (childWithID (*rig.bar, tip.componentID));
        ASSERT_NE (widget, nullptr) << tip.componentID;
        EXPECT_EQ (widget->getTooltip(), juce::String (tip.text)) << tip.componentID;
    }
}

//==============================================================================
TEST (ZRColoursBar, PaintsItsFrameInTheLookAndItsFaceInTheFixedColours)
{
    ColoursBarRig rig;

    // The colours are set after the bar is built, so it has to paint with the look's present
    // colours and not with those it found at construction.
    for (int d = 0; d < numDestinationsColours; ++d)
        rig.look.setColouForDestination ((ZRDestinationsColours) d, lookReds[d]);

    const auto image = lumenfold::test::paintFrame (*rig.bar);
    lumenfold::test::keepSnapshot (image, "coloursBarRed");

    // The outer frame: the look's background, opaque.
    for (auto point : {juce::Point<int> (0, 0), juce::Point<int> (1, 12), juce::Point<int> (999, 23), juce::Point<int> (500, 0)})
        EXPECT_EQ (image.getPixelAt (point.x, point.y), lookBackground) << point.toString();

    // Between the swatches the face shows the fixed background.
    EXPECT_EQ (image.getPixelAt (154, 12), ZRColours::background);
    // Both columns lie in the gaps between swatches: 154 between 152 and 156, 417 between 415 and
    // 419.
    EXPECT_EQ (image.getPixelAt (417, 12), ZRColours::background);

    // The dots show the look's colours made opaque.
    for (int d = 0; d < numDestinationsColours; ++d)
    {
        // dotArea works in the swatch's own coordinates, so the swatch's position is added to get
        // a point in the bar's image. This holds because the swatches are direct children of the
        // bar.
        auto& swatch = rig.bar->getColourButton ((ZRDestinationsColours) d);
        const auto dot = ZRColourButton::dotArea ((float) swatch.getWidth(), (float) swatch.getHeight())
                             .getCentre()
                             .toInt() +
                         swatch.getPosition();
        EXPECT_EQ (image.getPixelAt (dot.x, dot.y), lookReds[d].withAlpha (1.0f)) << d;
    }

    // Everything else inside the face is drawn in the fixed colours, which
    // have almost no red, however red the look is.
    auto faceRedPixels = 0, mainTextPixels = 0;

    for (int y = 2; y < 22; ++y)
        for (int x = 12; x < 988; ++x) // clear of the face's rounded corners
        {
            // The dots are where the look's reds belong inside the face, so they are left out of
            // the red count. The area is grown by one pixel to take in the dot's softened edge.
            const auto inDot = [&]
            {
                for (int d = 0; d < numDestinationsColours; ++d)
                {
                    auto& swatch = rig.bar->getColourButton ((ZRDestinationsColours) d);
                    const auto dot = ZRColourButton::dotArea ((float) swatch.getWidth(), (float) swatch.getHeight())
                                         .expanded (1.0f) +
                                     swatch.getPosition().toFloat();
                    if (dot.contains ((float) x, (float) y))
                        return true;
                }
                return false;
            }();

            const auto pixel = image.getPixelAt (x, y);

            // A red of up to 8 is left for the fixed colours. The look's reds have at least 0xd0
            // (208), so even a blend with a twentieth of one adds about 10 and is counted.
            if (!inDot && pixel.getRed() > 8)
                ++faceRedPixels;

            // The dots are not left out of this count, but the blue of the look's colours is 0x40
            // (64) at most, so a dot's fill stays below 120 and adds nothing.
            if (pixel.getBlue() > 120)
                ++mainTextPixels;
        }

    EXPECT_EQ (faceRedPixels, 0);
    EXPECT_GT (mainTextPixels, 500) << "no texts in the fixed main colour";
}

TEST (ZRColoursBar, FollowsLookChangesWithOpaqueSwatchesAndTheSpectatorTextWithoutSettingItAgain)
{
    ColoursBarRig rig;
    lumenfold::test::LookLog log (rig.look);

    // The alpha of 0x20 must go while the rest stays: 0x20123456 becomes 0xff123456. No queue is
    // drained here, so the bar has to follow within the call.
    rig.look.setColouForDestination (centerNotesDestination, juce::Colour (0x20123456));
    EXPECT_EQ (rig.bar->centerNotesColourButton->swatchColour, juce::Colour (0xff123456));

    EXPECT_EQ (rig.bar->spectatorButton->getButtonText(), "SPECTATOR MODE OFF");
    rig.look.setSpectatorMode (true);
    EXPECT_TRUE (rig.bar->spectatorButton->getToggleState());
    EXPECT_EQ (rig.bar->spectatorButton->getButtonText(), "SPECTATOR MODE ON");
    EXPECT_EQ (rig.bar->spectatorButton->getImageName(), "viewer");
    // A single entry means that the button, while following the look, did not set the mode a
    // second time.
    EXPECT_EQ (log.spectatorChanges, std::vector<bool>{true});

    // A bar built while spectator mode is on shows it.
    ZRColoursBar second (rig.manager);
    EXPECT_TRUE (second.spectatorButton->getToggleState());
}

//==============================================================================
TEST (ZRColourTextButton, SetsItsTextInTwoLinesOnlyWhenItNeedsAtLeast85PercentOfTheWidth)
{
    ZRColourTextButton button;
    button.setButtonText ("SET AS DEFAULT SKIN");
    button.setSize (105, 22);

    // The text is measured after the height is set to 22, and the cases below keep that height, so
    // the measured width holds for them.
    const auto textWidth = std::ceil (button.getTextFont().getStringWidthFloat (button.getButtonText()));
    // The smallest whole width at which the text takes less than 85 percent. For a text 100 wide,
    // 100 / 0.85 = 117.6, so 118 keeps one line (84.7 percent) and 117 allows two (85.5 percent).
    const auto narrowestOneLine = (int) std::floor (textWidth / 0.85f) + 1;

    struct Case
    {
        int width;
        bool twoLines;
    };

    // Both sides of the limit, then one width well above it and one far below.
    for (const auto& c : {Case{narrowestOneLine, false}, Case{narrowestOneLine - 1, true},
                          Case{narrowestOneLine + 40, false}, Case{40, true}})
    {
        button.setSize (c.width, 22);
        EXPECT_EQ (button.needsTwoLines(), c.twoLines) << c.width;

        // Just under the limit two lines are allowed, yet the text still fits in one.
        if (c.width == narrowestOneLine - 1)
            continue;

        // Count the bands of rows that hold text.
        const auto image = lumenfold::test::paintFrame (button);
        lumenfold::test::keepSnapshot (image, "textButton" + juce::String (c.width));
        auto bands = 0;
        auto inBand = false;

        // A band begins where a row with text follows a row without: the rows blank, text, text,
        // blank, text give 2. Two lines are told apart only if at least one blank row lies between
        // them.
        for (int y = 0; y < image.getHeight(); ++y)
        {
            auto textInRow = false;

            // The two outermost columns on each side are left out, so what is painted along those
            // edges does not count as text.
            for (int x = 2; x < image.getWidth() - 2; ++x)
                textInRow = textInRow || image.getPixelAt (x, y).getAlpha() > 100;

            bands += textInRow && !inBand ? 1 : 0;
            inBand = textInRow;
        }

        EXPECT_EQ (bands, c.twoLines ? 2 : 1) << c.width;
    }
}

//==============================================================================
namespace
{
// One test parameter: the ID of a reset button and the destination whose colour it has to bring
// back.
struct ResetCase
{
    const char* resetID;
    ZRDestinationsColours destination;
};

// Carries only the parameter. The rig is built in the test body, so each destination runs on a rig
// of its own.
class ZRColoursBarReset : public ::testing::TestWithParam<ResetCase>
{
};
} // namespace

TEST_P (ZRColoursBarReset, IsOneUndoStepToTheFactoryColourOrTheSavedDefault)
{
    const auto [resetID, destination] = GetParam();
    ColoursBarRig rig;
    auto* reset = dynamic_cast<juce::Button*> (childWithID (*rig.bar, resetID));
    ASSERT_NE (reset, nullptr);

    const juce::Colour edited (0xff405060);
    rig.look.setColouForDestination (destination, edited);
    // Read after the direct change of colour, so that only what the click adds is counted.
    const auto before = rig.actions().getCurrentIndex();

    reset->triggerClick();
    lumenfold::test::drainMessageQueue();
    // This needs a rig that starts without a saved default, because a reset prefers the saved
    // colour to the factory one, as the second half of the test shows.
    EXPECT_EQ (rig.look.getColourForDestination (destination), ZRLookManager::getFactoryColourForDestination (destination));
    EXPECT_EQ (rig.actions().getCurrentIndex(), before + 1);
    EXPECT_FALSE (rig.actions().isActionOpen());

    rig.actions().undo();
    EXPECT_EQ (rig.look.getColourForDestination (destination), edited);

    // Saved as default (answered YES), the reset gives the saved colour.
    const juce::Colour saved (0xff112233);
    rig.look.setColouForDestination (destination, saved);
    const auto beforeDefault = rig.actions().getCurrentIndex();
    rig.bar->setAsDefaultSkinButton->triggerClick();
    lumenfold::test::drainMessageQueue();
    // Read before YES is pressed, so it covers the click and the opening of the question but not
    // the answer.
    EXPECT_EQ (rig.actions().getCurrentIndex(), beforeDefault) << "setting the default took a step";
    auto& popups = rig.manager.getPopupController();
    // Asserted, because the next line uses the top popup and needs one to be there.
    ASSERT_EQ (popups.getNumPopups(), 1);
    popups.getTopPopup()->pressButton (ZRPopupController::ButtonSlot::yes);

    // Moves the colour away from the saved one first; otherwise a reset that does nothing would
    // pass.
    rig.look.setColouForDestination (destination, edited);
    reset->triggerClick();
    lumenfold::test::drainMessageQueue();
    EXPECT_EQ (rig.look.getColourForDestination (destination), saved);
}

// The last argument makes the name of each case. googletest wants these names unique and
// alphanumeric, so the underscores are removed: reset_main_color becomes resetmaincolor.
INSTANTIATE_TEST_SUITE_P (Destinations, ZRColoursBarReset,
                          ::testing::Values (ResetCase{"reset_background_color", backgroundDestination},
                                             ResetCase{"reset_main_color", mainDestination},
                                             ResetCase{"reset_Center_Notes_color", centerNotesDestination},
                                             ResetCase{"reset_Outer_Notes_color", outerNotesDestination}),
                          [] (const auto& info)
                          { return juce::String (info.param.resetID).removeCharacters ("_").toStdString(); });

TEST (ZRColoursBar, SpectatorTakesNoUndoStepWhileResetToFactoryAndRandomTakeOneEach)
{
    ColoursBarRig rig;
    // Gives the reset to factory something to change, as the main colour is no longer the one the
    // rig started with.
    rig.look.setColouForDestination (mainDestination, juce::Colour (0xff405060));

    struct Click
    {
        juce::Button* button;
        int steps;
    };

    // The index is read anew before each click, so all the clicks can run in a row on one rig. The
    // spectator button comes first and last, which brings the mode back to where it began.
    for (const auto& click : {Click{rig.bar->spectatorButton.get(), 0}, Click{rig.bar->resetToFactoryButton.get(), 1},
                              Click{rig.bar->randomColoursButton.get(), 1}, Click{rig.bar->spectatorButton.get(), 0}})
    {
        const auto before = rig.actions().getCurrentIndex();
        click.button->triggerClick();
        lumenfold::test::drainMessageQueue();
        EXPECT_EQ (rig.actions().getCurrentIndex(), before + click.steps) << click.button->getComponentID();
        EXPECT_FALSE (rig.actions().isActionOpen());
    }

    EXPECT_FALSE (rig.look.spectatorMode) << "two spectator clicks leave it off";
}

TEST (ZRColoursBar, RightOrCtrlClicksOnASwatchOpenNoPicker)
{
    ColoursBarRig rig;
    auto& swatch = *rig.bar->mainColourButton;
    auto clicks = 0;
    // Takes the place of any handler the bar has put there, so the count shows whether the button
    // reports a click at all.
    swatch.onClick = [&clicks]
    { ++clicks; };

    // JUCE itself counts a ctrl-click as a popup click only on Apple systems; here it has to be
    // kept from clicking on every platform.
    for (auto mods : {juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                      juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier)})
    {
        const auto event = lumenfold::test::mouseEventOn (swatch, mods);
        swatch.mouseDown (event);
        swatch.mouseUp (event);
    }

    EXPECT_EQ (clicks, 0);
    EXPECT_EQ (rig.bar->getColourPicker(), nullptr);
}

TEST (ZRColoursBar, IgnoresChangeMessagesFromAnythingButAColourSelector)
{
    ColoursBarRig rig;
    lumenfold::test::LookLog log (rig.look);
    juce::ChangeBroadcaster other;

    // The callback gets a plain broadcaster as its source, so it has to check the type before it
    // takes a colour from it.
    rig.bar->changeListenerCallback (&other);
    EXPECT_EQ (log.colourUpdates, 0);
}

TEST (ZRCallOutBoxLAF, FillsTheOutlineWithTheFixedBackgroundAndStrokesItInTheFixedMainColour)
{
    ZRCallOutBoxLAF laf;
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    juce::Path outline;
    outline.addRectangle (10.0f, 10.0f, 40.0f, 40.0f);
    juce::Image cached;

    {
        // The inner scope ends the Graphics before the pixels are read, and destroys the box
        // before the content and the parent it refers to.
        juce::Graphics g (image);
        juce::Component parent, content;
        parent.setSize (200, 200);
        content.setSize (20, 20);
        juce::CallOutBox box (content, {0, 0, 10, 10}, &parent);
        laf.drawCallOutBoxBackground (box, g, outline, cached);
    }

    EXPECT_EQ (image.getPixelAt (30, 30), ZRColours::background);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::transparentBlack) << "drawn outside the outline";
    // The stroke is centred on the outline at x = 10, so half of it falls into pixel column 10 and
    // an even mix of both colours is expected. Each integer halving loses at most 0.5, which the
    // tolerance of 2 covers.
    EXPECT_NEAR (image.getPixelAt (10, 30).getBlue(), ZRColours::mainColour.getBlue() / 2 + ZRColours::background.getBlue() / 2, 2)
        << "the stroke's inner half shows, blended";
}
