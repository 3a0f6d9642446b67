/*
 * Checks how the editor's size, the size stored in the manager and the display's limits are kept
 * in step. ScopedDisplay stands in for the display's user area, and the rig supplies a manager and
 * its editor. Sizes arrive by four roads: the stored size at opening, setEditorSize, a corner drag
 * through the constrainer, and a fit asked for directly or by the display check. With a display
 * known, the result is expected near 10:9, within the limits, and written back to the manager. An
 * unusable stored size and a lacking display are the exceptions tested.
 */
#include <gtest/gtest.h>

#include "EditorFrameRig.h"
#include "editor/ZRControlCenterPanel.h"

namespace
{
using lumenfold::test::EditorFrameRig;
using lumenfold::test::ScopedDisplay;
using Rect = juce::Rectangle<int>;

const Rect screen1024 (0, 0, 1024, 768);

// An ASSERT in a helper leaves the helper alone, not the calling test. Here it keeps a missing
// constrainer from being used in the lines below it.
void expectLimits (ZREditor& editor, int minW, int minH, int maxW, int maxH)
{
    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The ratio is ten ninths as a double. Whole pixel sizes can't meet it exactly, which is why
    // 767 x 691 and 255 x 230 both count as fitting.
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1.1111111111111112);
    EXPECT_EQ (constrainer->getMinimumWidth(), minW);
    EXPECT_EQ (constrainer->getMinimumHeight(), minH);
    EXPECT_EQ (constrainer->getMaximumWidth(), maxW);
    EXPECT_EQ (constrainer->getMaximumHeight(), maxH);
}

// The off-ratio rows are worked from the tighter side: for 767 x 400 the height decides, and 400 x
// 10 / 9 = 444.4 gives 444. For 300 x 200 the same step gives a size below the minimum, so the
// height rises to 230 and the width becomes 255.6, rounded to 256. That is why tiny sizes end at
// 256, while a stored 255 x 230 is taken unchanged.
TEST (EditorSize, AStoredSizeIsFittedAtTenToNineIntoTheDisplaysLimitsBeforeTheEditorTakesIt)
{
    // Declared before the rigs, so the display is in place when each editor opens and is still
    // there when it closes.
    ScopedDisplay display (screen1024);

    // The limits for a 768 pixel high user area: 255 x 230 up to 767 x 691.
    const struct
    {
        int storedWidth, storedHeight, width, height;
    } cases[] = {
        { 700, 630, 700, 630 },       // within the limits: taken as it is
        { 767, 691, 767, 691 },       // the largest allowed size
        { 255, 230, 255, 230 },       // the smallest allowed size
        { 1000, 900, 767, 691 },      // beyond this display
        { 16384, 14746, 767, 691 },   // the largest size a state may hold, at 10:9
        { 16384, 16384, 767, 691 },
        { 1, 1, 256, 230 },           // the smallest size a state may hold
        { 10, 9, 256, 230 },
        // Away from 10:9: the largest allowed 10:9 size inside it.
        { 767, 400, 444, 400 },
        { 2000, 400, 444, 400 },
        { 300, 200, 256, 230 },
        { 700, 700, 700, 630 },
    };

    for (const auto& c : cases)
    {
        // A new rig for each row, with the size stored before the editor opens, because it is the
        // opening that reads and fits it.
        EditorFrameRig rig;
        rig.manager.editorWidth = c.storedWidth;
        rig.manager.editorHeight = c.storedHeight;

        auto& editor = rig.openEditor();

        EXPECT_EQ (editor.getBounds(), Rect (0, 0, c.width, c.height)) << c.storedWidth << " x " << c.storedHeight;
        expectLimits (editor, 255, 230, 767, 691);
        EXPECT_EQ (editor.getLastDisplayArea(), screen1024);

        // What the editor shows is what the next save writes.
        EXPECT_EQ (rig.manager.editorWidth.load(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ (rig.manager.editorHeight.load(), c.height) << c.storedWidth << " x " << c.storedHeight;
    }
}

TEST (EditorSize, ALoadedSizeBeyondTheDisplayIsShownAndStoredFitted)
{
    ScopedDisplay display (screen1024);
    EditorFrameRig rig;
    auto& editor = rig.openEditor();
    ASSERT_EQ (editor.getBounds(), Rect (0, 0, 767, 691));

    // Already at the size the fit gives: the editor hears of no resize.
    rig.manager.setEditorSize (16384, 14746);

    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 767, 691));
    EXPECT_EQ (rig.manager.editorWidth.load(), 767);
    EXPECT_EQ (rig.manager.editorHeight.load(), 691);

    // This one does change the bounds, so the stored size is checked on the road with a resize as
    // well.
    rig.manager.setEditorSize (1, 1);

    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 256, 230));
    EXPECT_EQ (rig.manager.editorWidth.load(), 256);
    EXPECT_EQ (rig.manager.editorHeight.load(), 230);
}

// The fallback to 900 x 810 is for showing only. Storing it would replace what the manager held
// although nobody resized the editor.
TEST (EditorSize, AnUnusableStoredSizeOpensAtTheDefaultAndStaysStored)
{
    EditorFrameRig rig;
    rig.manager.editorWidth = 0;
    rig.manager.editorHeight = 100000;

    auto& editor = rig.openEditor();

    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 900, 810));
    // The initial size is never written back.
    EXPECT_EQ (rig.manager.editorWidth.load(), 0);
    EXPECT_EQ (rig.manager.editorHeight.load(), 100000);
}

TEST (EditorSize, LaterSizesAreStoredAndTheManagersSizeIsApplied)
{
    EditorFrameRig rig;
    auto& editor = rig.openEditor();

    editor.setSize (700, 630);
    EXPECT_EQ (rig.manager.editorWidth.load(), 700);
    EXPECT_EQ (rig.manager.editorHeight.load(), 630);

    // The editor is moved off the origin first to show that a size from the manager keeps the
    // position.
    editor.setTopLeftPosition (40, 50);
    rig.manager.setEditorSize (800, 720);
    EXPECT_EQ (editor.getBounds(), Rect (40, 50, 800, 720));
    // At 720 pixels high the header takes 50, and the centre's 576 end at 626, which leaves 94 for
    // the bottom panel.
    EXPECT_EQ (editor.getControlCenterPanel().getBounds(), Rect (0, 50, 800, 576));
}

TEST (EditorSize, AFitToA768HighDisplayGivesTheLargestSizeAndStoresIt)
{
    // Opened on a large display, then moved to a small one.
    ScopedDisplay display (Rect (0, 0, 2560, 1415));
    EditorFrameRig rig;
    auto& editor = rig.openEditor();
    ASSERT_EQ (editor.getBounds(), Rect (0, 0, 900, 810));
    // Changing the display alone resizes nothing here. The call to autoFitWindow below makes the
    // editor take the new limits.
    display.set (screen1024);

    rig.manager.autoFitWindow();

    EXPECT_EQ (editor.getWidth(), 767);
    EXPECT_EQ (editor.getHeight(), 691);
    EXPECT_EQ (rig.manager.editorWidth.load(), 767);
    EXPECT_EQ (rig.manager.editorHeight.load(), 691);
}

TEST (EditorSize, AFitOnALargeDisplayKeepsTheSize)
{
    ScopedDisplay display (Rect (0, 0, 2560, 1415));
    EditorFrameRig rig;
    auto& editor = rig.openEditor();

    editor.autoFitWindowButtonChanged();

    // 900 x 810 lies between 471 x 424 and 1414 x 1273, so the fit renews the limits and leaves
    // the size as it was. It doesn't enlarge the editor to fill the display.
    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 900, 810));
    expectLimits (editor, 471, 424, 1414, 1273);
    EXPECT_EQ (rig.manager.editorWidth.load(), 900);
}

TEST (EditorSize, TheCornerDragKeepsTheRatioWithinTheLimits)
{
    ScopedDisplay display (screen1024);
    EditorFrameRig rig;
    auto& editor = rig.openEditor();
    editor.autoFitWindowButtonChanged();

    struct Drag
    {
        int width, height;
    };

    // The drags cover one beyond the maximum, one off the ratio inside the limits, one below the
    // minimum and a square.
    for (const auto drag : { Drag { 2000, 1200 }, Drag { 600, 400 }, Drag { 100, 100 }, Drag { 700, 700 } })
    {
        // The flags mean top, left, bottom and right. With the last two set, the constrainer
        // treats this as a drag of the bottom right corner and keeps the top left one in place.
        editor.getConstrainer()->setBoundsForComponent (&editor, Rect (0, 0, drag.width, drag.height),
                                                        false, false, true, true);
        const auto w = editor.getWidth(), h = editor.getHeight();
        EXPECT_LE (w, 767);
        EXPECT_LE (h, 691);
        EXPECT_GE (w, 255);
        EXPECT_GE (h, 230);
        // The tolerance leaves room for whole pixels: 767 / 691 is 1.1100 and 255 / 230 is 1.1087,
        // against 1.1111.
        EXPECT_NEAR ((double) w / (double) h, 10.0 / 9.0, 0.01) << w << " x " << h;
        EXPECT_EQ (rig.manager.editorWidth.load(), w);
        EXPECT_EQ (rig.manager.editorHeight.load(), h);
    }
}

TEST (EditorSize, TheDisplayCheckFitsOnlyWhenTheUserAreaChanged)
{
    ScopedDisplay display (Rect (0, 0, 2560, 1415));
    EditorFrameRig rig;
    auto& editor = rig.openEditor();

    editor.setSize (1200, 1080);
    // The callback is called by hand, so the check runs at a known moment and the test needn't
    // wait for the timer.
    editor.timerCallback();
    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 1200, 1080));

    // Same size at another position: still another display.
    display.set (Rect (2560, 0, 2560, 1415));
    // Written straight into the manager, which doesn't resize the editor. The new bounds below can
    // therefore only come from a fit that read these values.
    rig.manager.editorWidth = 2000;
    rig.manager.editorHeight = 1800;
    editor.timerCallback();
    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 1414, 1273));
    EXPECT_EQ (editor.getLastDisplayArea(), Rect (2560, 0, 2560, 1415));

    display.set (Rect (0, 0, 1024, 768));
    editor.timerCallback();
    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 767, 691));
}

TEST (EditorSize, ALoadedSizeAwayFromTenToNineIsShownAndStoredAtTenToNine)
{
    ScopedDisplay display (screen1024);
    EditorFrameRig rig;
    auto& editor = rig.openEditor();

    // Both sides are within the limits, so the ratio alone forces the change: 400 x 10 / 9 = 444.4
    // gives 444.
    rig.manager.setEditorSize (767, 400);

    EXPECT_EQ (editor.getWidth(), 444);
    EXPECT_EQ (editor.getHeight(), 400);
    EXPECT_EQ (rig.manager.editorWidth.load(), 444);
    EXPECT_EQ (rig.manager.editorHeight.load(), 400);
}

TEST (EditorSize, AFitKeepsTheRatioOfASizeItTrims)
{
    ScopedDisplay display (screen1024);

    const struct
    {
        int storedWidth, storedHeight, width, height;
    } cases[] = {
        { 1200, 300, 333, 300 },  // only the width was over the limit
        { 700, 900, 700, 630 },   // only the height was
        { 100, 90, 256, 230 },    // below the smallest allowed size
        { 900, 810, 767, 691 },
    };

    for (const auto& c : cases)
    {
        EditorFrameRig rig;
        auto& editor = rig.openEditor();
        // Stored after the editor has opened, so the fit has to start from the manager's size and
        // not from the 767 x 691 on show.
        rig.manager.editorWidth = c.storedWidth;
        rig.manager.editorHeight = c.storedHeight;

        rig.manager.autoFitWindow();

        EXPECT_EQ (editor.getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ (editor.getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ (rig.manager.editorWidth.load(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ (rig.manager.editorHeight.load(), c.height) << c.storedWidth << " x " << c.storedHeight;
    }
}

TEST (EditorSize, TheSizeForAWindowIsTenToNineWithinTheLimits)
{
    ScopedDisplay display (screen1024);
    EditorFrameRig rig;
    auto& editor = rig.openEditor();
    editor.autoFitWindowButtonChanged();

    EXPECT_EQ (editor.sizeForWindowArea ({ 767, 691 }), juce::Point<int> (767, 691));
    EXPECT_EQ (editor.sizeForWindowArea ({ 2000, 400 }), juce::Point<int> (444, 400));
    // The smallest allowed size wins over the area: 256 x 230 is larger than the 300 x 200 window
    // is high.
    EXPECT_EQ (editor.sizeForWindowArea ({ 300, 200 }), juce::Point<int> (256, 230));
    EXPECT_EQ (editor.sizeForWindowArea ({ 1366, 768 }), juce::Point<int> (767, 691));
}

TEST (EditorSize, WithoutADisplayTheLimitsStayAndNoFitHappens)
{
    ScopedDisplay display (std::nullopt);
    EditorFrameRig rig;
    auto& editor = rig.openEditor();

    // Read before the two calls and compared after them, so the test doesn't depend on which
    // limits apply without a display.
    const auto maximumWidth = editor.getConstrainer()->getMaximumWidth();
    const auto minimumHeight = editor.getConstrainer()->getMinimumHeight();
    editor.autoFitWindowButtonChanged();
    editor.timerCallback();

    EXPECT_EQ (editor.getBounds(), Rect (0, 0, 900, 810));
    EXPECT_EQ (editor.getConstrainer()->getMaximumWidth(), maximumWidth);
    EXPECT_EQ (editor.getConstrainer()->getMinimumHeight(), minimumHeight);
}
} // namespace
