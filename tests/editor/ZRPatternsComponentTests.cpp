/*
 * Tests the strip of eight pattern slots and its clear toggle against a real engine and library
 * manager. The library holds the shared state: which slots are occupied, which one is loaded and
 * whether delete mode is on. Tests either write that state directly and then paint a slot, or
 * drive it with mouse clicks and read it back. One group checks the drawing rules as plain numbers
 * and then as pixels, and the rest cover identifiers, layout, clicks and the course of delete
 * mode. Slots are counted from 0 here, while their identifiers and texts count from 1.
 */
#include "editor/ZRPatternsComponent.h"

#include "EditorMouseRig.h"
#include "TestHelpers.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using namespace lumenfold::test;
using Drawing = ZRPatternsComponent::SlotDrawing;

// A strip on its own engine. Member order matters: the library reference is taken from the engine,
// so the engine must be declared first, and the strip comes last so that it is destroyed before
// the manager it was built on.
struct PatternStrip
{
    PatternStrip()
    {
        strip = std::make_unique<ZRPatternsComponent> (engine.manager);
        // At 400 wide the slots come out 40 wide, as the layout test works out.
        strip->setBounds (0, 0, 400, 52);
    }

    bool occupied (int slot) const { return library.patternsStates[(size_t) slot].occupied; }

    EditorEngine engine;
    ZRLibraryManager& library = engine.manager.getLibraryManager();
    std::unique_ptr<ZRPatternsComponent> strip;
};

//==============================================================================
struct DrawingCase
{
    // Four flags give sixteen combinations, and the table below lists each of them once.
    bool deleteMode, occupied, loaded, hovered;
    Drawing expected;
};

// Diameters are multiples of R, so 0.5 means 20 px in the 80 px slot painted below, where R is 40.
// Alphas are out of 255: 51 is a fifth and 153 three fifths. Hovering changes the disc alone, and
// has no effect on an occupied, loaded slot outside delete mode, whose disc is already at 255.
TEST (PatternsComponent, OneDrawingPerDeleteModeOccupiedLoadedAndHovered)
{
    // {disc diameter in R, disc alpha, ring diameter in R, cross, opacity}
    const DrawingCase cases[] = {
        // Outside delete mode.
        {false, false, false, false, {0.0f, 0, 0.4f, false, 1.0f}},
        {false, false, false, true, {0.1f, 51, 0.4f, false, 1.0f}},
        {false, false, true, false, {0.0f, 0, 0.9f, false, 1.0f}},
        {false, false, true, true, {0.1f, 51, 0.9f, false, 1.0f}},
        {false, true, false, false, {0.4f, 153, 0.4f, false, 1.0f}},
        {false, true, false, true, {0.4f, 255, 0.4f, false, 1.0f}},
        {false, true, true, false, {0.5f, 255, 0.9f, false, 1.0f}},
        {false, true, true, true, {0.5f, 255, 0.9f, false, 1.0f}},
        // Delete mode: empty slots fade, occupied ones show the cross.
        {true, false, false, false, {0.0f, 0, 0.4f, false, 0.5f}},
        {true, false, false, true, {0.1f, 51, 0.4f, false, 0.5f}},
        {true, false, true, false, {0.0f, 0, 0.9f, false, 0.5f}},
        {true, false, true, true, {0.1f, 51, 0.9f, false, 0.5f}},
        {true, true, false, false, {0.7f, 153, 0.0f, true, 1.0f}},
        {true, true, false, true, {0.7f, 255, 0.0f, true, 1.0f}},
        {true, true, true, false, {0.7f, 153, 1.0f, true, 1.0f}},
        {true, true, true, true, {0.7f, 255, 1.0f, true, 1.0f}},
    };

    for (const auto& c : cases)
    {
        // A static call that takes the four flags as arguments, so the rules are checked without a
        // strip, a library or any painting.
        const auto d = ZRPatternsComponent::drawingFor (c.deleteMode, c.occupied, c.loaded, c.hovered);
        const auto label = ::testing::Message() << "delete " << c.deleteMode << " occupied " << c.occupied
                                                << " loaded " << c.loaded << " hovered " << c.hovered;
        // The fields are compared one at a time so that a failure names the one that differs, with
        // the label giving the four flags.
        EXPECT_FLOAT_EQ (d.discDiameter, c.expected.discDiameter) << label;
        EXPECT_EQ (d.discAlpha, c.expected.discAlpha) << label;
        EXPECT_FLOAT_EQ (d.ringDiameter, c.expected.ringDiameter) << label;
        EXPECT_EQ (d.cross, c.expected.cross) << label;
        EXPECT_FLOAT_EQ (d.opacity, c.expected.opacity) << label;
    }
}

//==============================================================================
/** Paints one slot of 80 x 80 (R = 40) on its own, hovered or not. */
juce::Image paintSlot (ZRPatternsComponent::ZRPatternButton& slot, bool hovered)
{
    // This overrides the bounds the strip gave the slot, which stay at 80 x 80 until the strip is
    // laid out again.
    slot.setBounds (0, 0, 80, 80);
    // The image starts fully transparent, so the alpha read from a pixel is exactly what the slot
    // painted there.
    juce::Image image (juce::Image::ARGB, 80, 80, true);
    juce::Graphics g (image);
    // paintButton is called directly with the hover state as an argument, so no mouse is needed.
    // It also bypasses the component's own alpha: the fade of an empty slot in delete mode doesn't
    // show in this image and is checked through getAlpha instead.
    slot.paintButton (g, hovered, false);
    return image;
}

/** The opacity of the image at distance d to the right of the centre. */
int alphaAt (const juce::Image& image, float d)
{
    // The centre lies on the boundary between pixels 39 and 40, so pixel 40 + n covers distances n
    // to n + 1. For d = 17.5 that is pixel 57, covering 17 to 18.
    return image.getPixelAt (40 + (int) std::floor (d), 40).getAlpha();
}

TEST (PatternsComponent, TheLoadedSlotIsALargeDiscInsideAWideRing)
{
    PatternStrip p;
    // Writing the library's fields is enough here because the slot is painted explicitly
    // afterwards and looks its state up then.
    p.library.patternsStates[2].occupied = true;
    p.library.loadedPattern = 2;

    const auto image = paintSlot (p.strip->getSlot (2), false);
    keepSnapshot (image, "PatternSlot_loaded");

    // Disc of diameter 0.5 R = 20 px, ring of 0.9 R = 36 px.
    EXPECT_EQ (image.getPixelAt (40, 40).getARGB(), ZRColours::mainColour.getARGB());
    // Four samples from the inside out: 8 is within the disc's radius of 10, 13 is in the gap,
    // 17.5 is on the ring of radius 18 and 21 is beyond it. The ring is asked for more than 100
    // rather than an exact value, since its thin line is antialiased.
    EXPECT_EQ (alphaAt (image, 8.0f), 255);
    EXPECT_EQ (alphaAt (image, 13.0f), 0);
    EXPECT_GT (alphaAt (image, 17.5f), 100);
    EXPECT_EQ (alphaAt (image, 21.0f), 0);
}

TEST (PatternsComponent, AStoredSlotIsADimmedDiscFullUnderTheMouse)
{
    PatternStrip p;
    p.library.patternsStates[1].occupied = true;

    const auto dim = paintSlot (p.strip->getSlot (1), false);
    const auto lit = paintSlot (p.strip->getSlot (1), true);
    keepSnapshot (dim, "PatternSlot_stored");

    // Disc and ring both 0.4 R = 16 px: nothing beyond radius 9.
    EXPECT_NEAR (dim.getPixelAt (40, 40).getAlpha(), 153, 1);
    // Hovering raises the alpha from 153 to 255 and leaves the size alone.
    EXPECT_EQ (lit.getPixelAt (40, 40).getAlpha(), 255);
    EXPECT_EQ (alphaAt (dim, 10.0f), 0);
}

TEST (PatternsComponent, AnEmptySlotIsAThinRingWithADotUnderTheMouseAndNoNumber)
{
    PatternStrip p;

    // Slot 0 is neither occupied nor loaded in a new library. Its button text is "1", which is why
    // a painted number would be a plausible mistake.
    const auto plain = paintSlot (p.strip->getSlot (0), false);
    const auto hovered = paintSlot (p.strip->getSlot (0), true);
    keepSnapshot (plain, "PatternSlot_empty");

    // Ring of 0.4 R = 16 px round an empty middle: no "1" anywhere inside.
    EXPECT_GT (alphaAt (plain, 7.5f), 100);

    // A 9 x 9 square round the centre, well inside the ring's radius of 8. ASSERT stops at the
    // first painted pixel instead of reporting up to 81 of them.
    for (int y = 36; y <= 44; ++y)
        for (int x = 36; x <= 44; ++x)
            ASSERT_EQ (plain.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;

    // The dot: 0.1 R = 4 px at alpha 51, nothing else inside the ring.
    EXPECT_NEAR (hovered.getPixelAt (40, 40).getAlpha(), 51, 2);
    // The dot's radius is 2, so pixel 44 lies between the dot and the ring and must stay empty.
    EXPECT_EQ (hovered.getPixelAt (40 + 4, 40).getAlpha(), 0);
}

TEST (PatternsComponent, InDeleteModeOccupiedSlotsShowACrossAndEmptyOnesFade)
{
    PatternStrip p;
    p.library.patternsStates[3].occupied = true;
    p.library.loadedPattern = 3;
    // Goes through the setter instead of writing the flag, because the slots' alphas checked at
    // the end must follow the change.
    p.library.setDeletePatternActive (true);

    const auto cross = paintSlot (p.strip->getSlot (3), false);
    keepSnapshot (cross, "PatternSlot_delete_loaded");

    // Disc of 0.7 R = 28 px at alpha 153, the cross in the background colour
    // through its middle, and the loaded slot's ring of 1.0 R = 40 px.
    // Where the glyph's strokes cross depends on the typeface's metrics, so the
    // background colour is looked for near the middle.
    bool crossFound = false;

    // Searches an 11 x 11 square and leaves both loops at the first match.
    for (int dy = -5; dy <= 5 && ! crossFound; ++dy)
        for (int dx = -5; dx <= 5 && ! crossFound; ++dx)
        {
            const auto pixel = cross.getPixelAt (40 + dx, 40 + dy);
            // The disc alone reaches alpha 153, so a pixel at 255 has a solid stroke on top of it.
            // The limit on green also requires that stroke to be dark.
            crossFound = pixel.getAlpha() == 255 && pixel.getGreen() < 0x80;
        }

    EXPECT_TRUE (crossFound) << "the cross is drawn in the background colour";
    // Eleven pixels left of the centre is inside the disc's radius of 14 but clear of the cross,
    // so the disc's own alpha shows.
    EXPECT_NEAR (cross.getPixelAt (40 - 11, 40).getAlpha(), 153, 2);
    EXPECT_GT (alphaAt (cross, 19.5f), 100);

    // JUCE keeps a component's alpha in eight bits, and 0.5 × 255 = 127.5 has no exact value
    // there, hence the tolerance of one step. Full opacity is exact, so the loop below needs none.
    EXPECT_NEAR (p.strip->getSlot (3).getAlpha(), 1.0f, 1.0f / 255);
    EXPECT_NEAR (p.strip->getSlot (0).getAlpha(), 0.5f, 1.0f / 255);

    p.library.setDeletePatternActive (false);

    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ (p.strip->getSlot (i).getAlpha(), 1.0f) << i;
}

TEST (PatternsComponent, TheStripUsesTheLooksMainColour)
{
    PatternStrip p;
    // Half transparent on purpose: the expected pixel has the same red at full alpha.
    p.engine.manager.getLookManager().setColouForDestination (mainDestination, juce::Colour (0x80ff0000));
    p.library.patternsStates[0].occupied = true;
    // An occupied, loaded slot has a disc alpha of 255, so its centre pixel is the main colour
    // itself with nothing blended in.
    p.library.loadedPattern = 0;

    const auto image = paintSlot (p.strip->getSlot (0), false);
    EXPECT_EQ (image.getPixelAt (40, 40).getARGB(), 0xffff0000u) << "made opaque";

    // The slot above was painted in the new colour before this call; the toggle holds its own
    // copies of the colours, which are checked after it. The off colour is the same red at 0x99,
    // which is 153 or three fifths.
    p.strip->updateColour();
    EXPECT_EQ (p.strip->getClearToggle().mainColour, juce::Colour (0xffff0000));
    EXPECT_EQ (p.strip->getClearToggle().offColour, juce::Colour (0x99ff0000));
}

//==============================================================================
TEST (PatternsComponent, SlotsAndToggleCarryTheirIdentifiersAndHelpTexts)
{
    PatternStrip p;

    for (int i = 0; i < 8; ++i)
    {
        auto& slot = p.strip->getSlot (i);
        // The identifier is one ahead of the index: slot 4 is "pattern_5".
        const auto id = "pattern_" + juce::String (i + 1);
        EXPECT_EQ (slot.getComponentID(), id);
        EXPECT_EQ (slot.getTooltip(), ZRToolTips::getToolTipFor (id));
        EXPECT_EQ (slot.getButtonText(), juce::String (i + 1));
        EXPECT_EQ (slot.getName(), juce::String());
    }

    auto& toggle = p.strip->getClearToggle();
    EXPECT_EQ (toggle.getComponentID(), "clear_Pattern_Toggle");
    EXPECT_EQ (toggle.getTooltip(), ZRToolTips::getToolTipFor ("clear_Pattern_Toggle"));
    EXPECT_EQ (toggle.getImageName(), "delete");
    // The button flips its own state on a click; the delete mode tests below check that this state
    // and the library's flag agree.
    EXPECT_TRUE (toggle.getClickingTogglesState());
    EXPECT_FLOAT_EQ (toggle.iconInsetPercent, 29.0f);
}

TEST (PatternsComponent, SlotsShareEightTenthsOfTheWidthAndTheToggleTakesTheLeftMargin)
{
    PatternStrip p;

    struct LayoutCase
    {
        int width;
        // The left edge of each of the eight slots, then the right edge of the last.
        int edges[9];
    };

    // 400: row 320 from 40, slots of 40. 346: row 276.8 from 34.6, slots of 34.6.
    const LayoutCase cases[] = {{400, {40, 80, 120, 160, 200, 240, 280, 320, 360}},
                                {346, {35, 69, 104, 138, 173, 208, 242, 277, 311}}};

    for (const auto& c : cases)
    {
        // The same strip is resized for each case, so the layout must be recomputed in full from
        // the new width.
        p.strip->setBounds (0, 0, c.width, 52);

        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (p.strip->getSlot (i).getBounds(), juce::Rectangle<int> (c.edges[i], 0, c.edges[i + 1] - c.edges[i], 52))
                << c.width << " slot " << i;

        // The toggle is as wide as the first slot but starts at 0. At 346 that is 69 - 35 = 34,
        // which leaves one pixel free before the first slot at 35.
        EXPECT_EQ (p.strip->getClearToggle().getBounds(), juce::Rectangle<int> (0, 0, c.edges[1] - c.edges[0], 52)) << c.width;
    }
}

//==============================================================================
TEST (PatternsComponent, AClickStoresThenRecallsAndARightClickDoesNothing)
{
    PatternStrip p;
    auto& slot = p.strip->getSlot (4);

    click (slot, juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE (p.occupied (4));
    // -1 stands for no loaded pattern.
    EXPECT_EQ (p.library.loadedPattern, -1);

    const auto stepsBefore = p.engine.model.getNumOfArpSteps();
    // The first click on an empty slot stores the engine's current state and makes that slot the
    // loaded one.
    click (slot);
    EXPECT_TRUE (p.occupied (4));
    EXPECT_EQ (p.library.loadedPattern, 4);

    // Change the engine, then recall: the stored value comes back.
    p.engine.model.setNumOfSteps (stepsBefore == 7 ? 9 : 7, false);
    // Cleared so that finding 4 here again after the click proves the recall set it, rather than
    // the earlier store. The step count was changed to 7 or 9, whichever differs from the stored
    // one, for the same reason.
    p.library.loadedPattern = -1;
    click (slot, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    // Lets queued messages run before the engine is read, so a recall that finishes through the
    // message queue is complete by then.
    drainMessageQueue (20);
    EXPECT_EQ (p.engine.model.getNumOfArpSteps(), stepsBefore) << "a ctrl-click is an ordinary click";
    EXPECT_EQ (p.library.loadedPattern, 4);
}

TEST (PatternsComponent, DeleteModeEndsWithTheLastOccupiedSlotAndTurnsTheToggleOff)
{
    PatternStrip p;
    // Two slots are stored in turn, so slot 6, the later one, ends up loaded.
    click (p.strip->getSlot (1));
    click (p.strip->getSlot (6));
    ASSERT_TRUE (p.occupied (1) && p.occupied (6));

    // Right and ctrl clicks on the toggle leave delete mode alone.
    click (p.strip->getClearToggle(), juce::ModifierKeys::rightButtonModifier);
    // The toggle differs from the slots here: a ctrl-click on a slot counts as an ordinary click,
    // while on the toggle it is ignored.
    click (p.strip->getClearToggle(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_FALSE (p.library.deletePatternActive);

    click (p.strip->getClearToggle());
    EXPECT_TRUE (p.library.deletePatternActive);
    EXPECT_TRUE (p.strip->getClearToggle().getToggleState());

    // In delete mode a click empties an occupied slot instead of recalling it.
    click (p.strip->getSlot (6));
    EXPECT_FALSE (p.occupied (6));
    EXPECT_EQ (p.library.loadedPattern, -1) << "the emptied slot was the loaded one";
    EXPECT_TRUE (p.library.deletePatternActive) << "slot 1 is still occupied";

    // Emptying the last occupied slot ends delete mode without a click on the toggle, so the
    // library, the toggle's state and the slots' opacity all have to follow.
    click (p.strip->getSlot (1));
    EXPECT_FALSE (p.occupied (1));
    EXPECT_FALSE (p.library.deletePatternActive);
    EXPECT_FALSE (p.strip->getClearToggle().getToggleState());

    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ (p.strip->getSlot (i).getAlpha(), 1.0f) << i;
}

TEST (PatternsComponent, ArmingDeleteModeWithNothingStoredEndsAtTheFirstClick)
{
    PatternStrip p;
    click (p.strip->getClearToggle());
    ASSERT_TRUE (p.library.deletePatternActive);

    // A click on an empty slot would normally store a pattern. In delete mode it stores nothing,
    // and as no slot is occupied the mode ends.
    click (p.strip->getSlot (2));
    EXPECT_FALSE (p.occupied (2));
    EXPECT_FALSE (p.library.deletePatternActive);
    EXPECT_FALSE (p.strip->getClearToggle().getToggleState());
}

TEST (PatternsComponent, ANewStripShowsTheLibrarysDeleteMode)
{
    EditorEngine engine;
    // Delete mode is switched on before the strip exists, so the strip can't learn of it from a
    // later change and has to read it while being constructed.
    engine.manager.getLibraryManager().setDeletePatternActive (true);
    ZRPatternsComponent strip (engine.manager);

    EXPECT_TRUE (strip.getClearToggle().getToggleState());
    EXPECT_NEAR (strip.getSlot (0).getAlpha(), 0.5f, 1.0f / 255);
}

TEST (PatternsComponent, SnapshotOfTheStrip)
{
    // The icon is registered before the strip is built. The brightness check at the end samples
    // the middle of the toggle, so it needs an icon drawn there.
    addBlackIcon ("delete");
    PatternStrip p;
    p.strip->setBounds (0, 0, 346, 52);
    click (p.strip->getSlot (0));
    click (p.strip->getSlot (2));
    // The last slot clicked is the loaded one, so the picture holds a loaded slot, two stored ones
    // and five empty ones.
    click (p.strip->getSlot (5));

    // As it sits on the main panel's background.
    const auto onBackground = [&p]
    {
        juce::Image image (juce::Image::ARGB, p.strip->getWidth(), p.strip->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (ZRColours::background);
        // Painting the strip with its children applies each child's alpha, so faded slots look
        // faded here, unlike in paintSlot.
        p.strip->paintEntireComponent (g, false);
        return image;
    };

    const auto stored = onBackground();
    keepSnapshot (stored, "PatternsComponent_strip");

    p.library.setDeletePatternActive (true);
    const auto deleting = onBackground();
    keepSnapshot (deleting, "PatternsComponent_strip_delete");

    // The clear toggle's icon brightens when armed; an empty slot's ring fades.
    const auto toggleCentre = juce::Point<int> (p.strip->getClearToggle().getBounds().getCentre());
    // Green stands in for brightness. The off colour has three fifths of the main colour's alpha,
    // so over the background the icon is dimmer until armed; the margin of 50 keeps small
    // antialiasing differences from passing as a change.
    EXPECT_GT (deleting.getPixelAt (toggleCentre.x, toggleCentre.y).getGreen(),
               stored.getPixelAt (toggleCentre.x, toggleCentre.y).getGreen() + 50);
}
} // namespace
