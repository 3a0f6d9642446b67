/*
 * Checks the editor's own drawing pixel by pixel: the background below its children, and the
 * bypass veil, its text and the file drag tint above them. Each test opens an editor through the
 * rig, sets bypass or a drag, and lets paintOverWhite run paintOverChildren alone on a white
 * image. White left in that image thus means nothing was drawn there. The expected colours are
 * built with veiled and tinted, and textBox finds the extent of whatever differs from a plain
 * colour.
 */
#include <gtest/gtest.h>

#include "EditorFrameRig.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "support/Painting.h"

namespace
{
using lumenfold::test::EditorFrameRig;

const juce::Colour white (0xffffffff);

/** What paintOverChildren draws over a white editor, so every covered pixel
    differs from the uncovered ones. */
juce::Image paintOverWhite (ZREditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (white);
    // Called directly rather than by painting the whole component, so neither the background nor a
    // child panel hides the white.
    editor.paintOverChildren (g);
    return image;
}

juce::Colour veiled (juce::Colour under)
{
    // Alpha 0x33 is 51 of 255, a fifth of the background colour over what lies below.
    return under.overlaidWith (ZRColours::background.withAlpha ((juce::uint8) 0x33));
}

juce::Colour tinted (juce::Colour under)
{
    return under.overlaidWith (ZRColours::mainColour.withAlpha ((juce::uint8) 0x33));
}

/** Blending rounds a little differently from Colour::overlaidWith. */
bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    // The channels are unsigned bytes but are promoted to int before the subtraction, so a darker
    // pixel gives a negative difference and no wrap-around. Alpha isn't compared.
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance
           && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

void expectNear (juce::Colour actual, juce::Colour expected, const char* where)
{
    EXPECT_TRUE (isNear (actual, expected)) << where << ": " << actual.toDisplayString (true)
                                            << " instead of " << expected.toDisplayString (true);
}

/** The box around every pixel that differs from the colour outside text. */
juce::Rectangle<int> textBox (const juce::Image& image, juce::Colour plain)
{
    // Stays empty when no pixel differs, which callers use as the sign that nothing was drawn.
    juce::Rectangle<int> box;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! isNear (image.getPixelAt (x, y), plain))
                box = box.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });

    return box;
}

TEST (EditorPaint, TheEditorFillsWithTheFactoryBackgroundWhateverTheLook)
{
    EditorFrameRig rig;
    auto& editor = rig.openEditor();
    // A strong red in the look makes it plain if the fill took its colour from there instead of
    // the fixed background.
    rig.manager.getLookManager().setColouForDestination (backgroundDestination, juce::Colour (0xffff0000));

    // The editor's own layer, under the panels that cover it.
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (image);
        editor.paint (g);
    }

    EXPECT_EQ (image.getPixelAt (450, 300), ZRColours::background);
    EXPECT_EQ (image.getPixelAt (5, 5), ZRColours::background);
}

TEST (EditorPaint, NothingIsDrawnOverTheChildrenWithoutBypassOrDrag)
{
    EditorFrameRig rig;
    const auto image = paintOverWhite (rig.openEditor());
    EXPECT_TRUE (textBox (image, white).isEmpty());
}

TEST (EditorPaint, TheBypassVeilLeavesTheHeaderStripAndCentresItsText)
{
    EditorFrameRig rig;
    auto& editor = rig.openEditor();
    rig.manager.setBypassActive (true);

    const auto image = paintOverWhite (editor);
    lumenfold::test::keepSnapshot (image, "editor-bypass-veil");

    // At 810 pixels high the header is 57 tall, so row 56 is its last row and row 57 the first one
    // the veil covers.
    EXPECT_EQ (image.getPixelAt (0, 56), white);
    EXPECT_EQ (image.getPixelAt (899, 56), white);
    expectNear (image.getPixelAt (0, 57), veiled (white), "veil's top left");
    expectNear (image.getPixelAt (899, 809), veiled (white), "veil's bottom right");
    expectNear (image.getPixelAt (450, 100), veiled (white), "veil above the text");

    // The text sits in the veil, in the main colour at a light alpha, centred on
    // the whole editor and as tall as its capitals at 40.5 px.
    const auto box = textBox (image.getClippedImage ({ 0, 57, 900, 753 }), veiled (white)).translated (0, 57);
    // The image was clipped to the 753 rows below the header, since white header pixels would
    // count as text there. The clipped image starts at row 0, hence the shift back by 57 before
    // the positions are compared.
    ASSERT_FALSE (box.isEmpty());
    EXPECT_NEAR (box.getCentreX(), 450, 3);
    // 405 is half of the full 810. The middle of the veil itself would be 57 + 376 = 433, well
    // outside the tolerance.
    EXPECT_NEAR (box.getCentreY(), 405, 4);
    EXPECT_GT (box.getHeight(), 20);
    EXPECT_LT (box.getHeight(), 41);
    EXPECT_LT (box.getWidth(), 900);

    // Alpha 0x59 is 89 of 255, about 35 percent. Pixels at the edge of a letter are blended
    // weaker, so one pixel of this strength anywhere in the box is enough to prove the ink colour.
    const auto inkMost = veiled (white).overlaidWith (ZRColours::mainColour.withAlpha ((juce::uint8) 0x59));
    bool foundFullInk = false;

    for (int y = box.getY(); y < box.getBottom() && ! foundFullInk; ++y)
        for (int x = box.getX(); x < box.getRight() && ! foundFullInk; ++x)
            foundFullInk = isNear (image.getPixelAt (x, y), inkMost);

    EXPECT_TRUE (foundFullInk);
}

TEST (EditorPaint, TheVeilIgnoresTheLook)
{
    EditorFrameRig rig;
    auto& editor = rig.openEditor();
    rig.manager.setBypassActive (true);
    const auto before = paintOverWhite (editor);

    // The look changes after the first image was taken from the same editor, so a veil that
    // followed it would differ in the second.
    auto& look = rig.manager.getLookManager();
    look.setColouForDestination (backgroundDestination, juce::Colour (0xff203040));
    look.setColouForDestination (mainDestination, juce::Colour (0xffff8000));
    const auto after = paintOverWhite (editor);

    for (const auto point : { juce::Point<int> (0, 57), juce::Point<int> (450, 405), juce::Point<int> (300, 700) })
        EXPECT_EQ (before.getPixelAt (point.x, point.y), after.getPixelAt (point.x, point.y));

    // Measured against white, the box encloses the whole veil and not just its text, so this
    // compares how far the drawing reaches.
    EXPECT_EQ (textBox (before, white), textBox (after, white));
}

TEST (EditorPaint, TheDragTintLiesOverTheVeil)
{
    EditorFrameRig rig;
    auto& editor = rig.openEditor();
    rig.manager.setBypassActive (true);
    editor.fileDragEnter ({ "/tmp/x.lumfold" }, 10, 10);
    EXPECT_TRUE (editor.isFileDragOver());

    const auto image = paintOverWhite (editor);
    lumenfold::test::keepSnapshot (image, "editor-bypass-and-drag");

    EXPECT_EQ (image.getPixelAt (300, 56), white);
    // The order of the blends matters: tinting first and veiling afterwards gives another colour.
    // The point lies in the first row below the header, away from the text.
    expectNear (image.getPixelAt (300, 57), tinted (veiled (white)), "tint over the veil");
    expectNear (image.getPixelAt (899, 809), tinted (veiled (white)), "tint at the bottom");

    editor.fileDragExit ({ "/tmp/x.lumfold" });
    EXPECT_FALSE (editor.isFileDragOver());
    // Ending the drag must leave bypass alone, so the expected colour is the veil and not white.
    expectNear (paintOverWhite (editor).getPixelAt (300, 57), veiled (white), "veil alone again");
}

TEST (EditorPaint, ADropEndsTheTintWhereverItGoes)
{
    EditorFrameRig rig;
    auto& editor = rig.openEditor();

    // Both kinds of file go through the same editor, so a tint left by the first drop would still
    // be there in the second round.
    for (const auto& paths : { juce::StringArray { "/tmp/none-here.lflook" }, juce::StringArray { "/tmp/none.lumfold" } })
    {
        editor.fileDragEnter (paths, 0, 0);
        // No fileDragExit follows, so the drop itself has to clear the drag state.
        editor.filesDropped (paths, 0, 0);
        EXPECT_FALSE (editor.isFileDragOver());
        EXPECT_EQ (paintOverWhite (editor).getPixelAt (300, 300), white);
    }
}
} // namespace
