/*
 * Exercises the row of five octave buttons against the model and the undo history. OctaveRow
 * builds the row over a headless engine and reports which button is lit and how many undo steps
 * were recorded. Changes from the host, an undo or a loaded state must light the right button
 * without adding a step, while a left press on a button adds one. The mouse tests need a real
 * window, since the row acts only when a mouse is held on the button.
 */
#include "editor/ZROctaveSelectorComponent.h"

#include "EditorMouseRig.h"
#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace lumenfold::test;

struct OctaveRow
{
    OctaveRow()
    {
        row = std::make_unique<ZROctaveSelectorComponent> (engine.manager);
        row->setBounds (0, 0, 250, 40);
    }

    // The snapshots form a ring, so the difference is taken modulo its size: from the last slot to
    // slot 0 is 0 - (n - 1) + n = 1 step. A full round of n steps would read as 0.
    int undoSteps() const
    {
        return (actions.getCurrentIndex() - startIndex + ZRActionManager::numSnapshots) % ZRActionManager::numSnapshots;
    }

    int litButton()
    {
        int lit = -1;

        for (int i = 0; i < 5; ++i)
            if (row->getButton (i).getToggleState())
                lit = (lit == -1 ? i : -2);

        return lit;
    }

    EditorEngine engine;
    ZRLumenfoldModel& model = engine.model;
    ZRActionManager& actions = engine.manager.getActionManager();
    // Read before the constructor body creates the row, so a step recorded while building the row
    // would show up in undoSteps().
    const int startIndex = actions.getCurrentIndex();
    std::unique_ptr<ZROctaveSelectorComponent> row;
};

//==============================================================================
TEST (OctaveSelector, FiveRadioButtonsWithTheOctaveTextsAndOneIdentifier)
{
    OctaveRow r;
    const char* texts[] = {"-24", "- 12", "0", "12", "24"};

    for (int i = 0; i < 5; ++i)
    {
        auto& b = r.row->getButton (i);
        EXPECT_EQ (b.getButtonText(), texts[i]);
        EXPECT_EQ (b.getComponentID(), "Octave Transpose");
        EXPECT_EQ (b.getTooltip(), ZRToolTips::getToolTipFor ("Octave Transpose"));
        // JUCE switches off the other buttons of the same parent that share this group id, which
        // keeps a single one lit.
        EXPECT_EQ (b.getRadioGroupId(), 49);
        EXPECT_TRUE (b.getClickingTogglesState());
        EXPECT_TRUE (b.getTriggeredOnMouseDown());
        EXPECT_TRUE (b.ignoreContextClicks);
        EXPECT_TRUE (b.hideBackground);
        EXPECT_FALSE (b.isOpaque());
        EXPECT_FLOAT_EQ (b.textHeightPercent, 40.0f);
        EXPECT_EQ (b.mainColour, ZRColours::mainColour);
        EXPECT_EQ (b.backgroundColour, ZRColours::background);
    }

    // The model starts at option 2, "0".
    EXPECT_EQ (r.litButton(), 2);
}

TEST (OctaveSelector, AStoredOptionIsLitFromConstructionOn)
{
    EditorEngine engine;
    // Stored before the row exists, so the row has to read the option while it is being built.
    engine.model.setSelecteOctave (octavePlus24, true);
    ZROctaveSelectorComponent row (engine.manager);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (row.getButton (i).getToggleState(), i == 4) << i;
}

TEST (OctaveSelector, HostChangesUndoAndLoadedStatesLightTheRightButtonWithoutAStep)
{
    OctaveRow r;

    r.model.setSelecteOctave (octaveMinus12, true); // host automation
    EXPECT_EQ (r.litButton(), 1);
    EXPECT_EQ (r.undoSteps(), 0);

    // An edit of its own, then undone.
    r.actions.startAction();
    r.model.setSelecteOctave (octavePlus12, false);
    r.actions.endAction();
    EXPECT_EQ (r.litButton(), 3);

    r.actions.undo();
    drainMessageQueue (20);
    // The undo goes back to the host's value, not to the initial 0, although the host's change
    // added no step of its own.
    EXPECT_EQ (r.model.getOctaveOptionSelected(), octaveMinus12);
    EXPECT_EQ (r.litButton(), 1);

    // A preset-style load of the engine element.
    const auto indexBefore = r.actions.getCurrentIndex();
    const auto redoBefore = r.actions.getRedoDepth();
    juce::XmlElement state ("Lumenweave");
    r.model.saveStateToXml (&state, true);
    // Only the option is altered in an otherwise complete state, so the load has nothing else to
    // change.
    state.setAttribute ("octaveOptionSelected", 0);
    r.model.loadStateFromXml (state, true, true);
    drainMessageQueue (20);
    EXPECT_EQ (r.litButton(), 0);
    EXPECT_EQ (r.actions.getCurrentIndex(), indexBefore);
    EXPECT_EQ (r.actions.getRedoDepth(), redoBefore);
}

TEST (OctaveSelector, FiveSlicesOfAFifthOfTheWidthWithWholePixelEdges)
{
    OctaveRow r;

    // 0.2 x 1000 wide at the default editor: 173 / 5 = 34.6.
    r.row->setBounds (0, 0, 173, 40);
    // The edges are rounded, not the widths: 34.6, 69.2, 103.8 and 138.4 become 35, 69, 104 and
    // 138. The buttons are thus 35, 34, 35, 34 and 35 wide and meet without gaps, adding up to
    // 173.
    const int edges[] = {0, 35, 69, 104, 138, 173};

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (r.row->getButton (i).getBounds(), juce::Rectangle<int> (edges[i], 0, edges[i + 1] - edges[i], 40)) << i;
}

TEST (OctaveSelector, ColourSettersWriteIntoEveryButton)
{
    OctaveRow r;
    const auto main = juce::Colour (0xffaa3300), back = juce::Colour (0xff102030);

    r.row->setMainColour (main);
    r.row->setBackgroundColour (back);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (r.row->getButton (i).mainColour, main);
        EXPECT_EQ (r.row->getButton (i).backgroundColour, back);
    }
}

TEST (OctaveSelector, ClicksThatNoMouseHoldsDoNothing)
{
    OctaveRow r;

    // A keyboard or accessibility click shows the button as down for a moment,
    // but no mouse is held on it.
    r.row->getButton (0).triggerClick();
    drainMessageQueue (30);

    EXPECT_EQ (r.model.getOctaveOptionSelected(), octaveZero);
    EXPECT_EQ (r.undoSteps(), 0);
    EXPECT_EQ (r.litButton(), 2);

    // Even on the lit button this records no step, unlike a real mouse press on it.
    r.row->getButton (2).triggerClick();
    drainMessageQueue (30);

    EXPECT_EQ (r.model.getOctaveOptionSelected(), octaveZero);
    EXPECT_EQ (r.undoSteps(), 0);
    EXPECT_EQ (r.litButton(), 2);
}

TEST (OctaveSelector, PaintsTheLitButtonBrighterThanTheOthers)
{
    OctaveRow r;
    r.row->setBounds (0, 0, 250, 40);
    const auto image = paintFrame (*r.row);
    keepSnapshot (image, "OctaveSelector_default");

    // Just inside each button's face, where the gradient nears its edge colour.
    const auto edgeGreen = [&image] (int button) { return image.getPixelAt (50 * button + 5, 20).getGreen(); };
    EXPECT_GT (edgeGreen (2), edgeGreen (0) + 20);
    EXPECT_GT (edgeGreen (2), edgeGreen (4) + 20);

    // No background box: the corners outside the face stay clear.
    EXPECT_EQ (image.getPixelAt (50, 0).getAlpha(), 0);
}

TEST (OctaveSelector, EveryTextIsDrawnAtTheSmallestAndLargestEditorSizes)
{
    // 0.2 of the main panel's width by 0.05 of its height, at the editor's
    // smallest and largest common sizes.
    for (const auto& size : {juce::Point<int> (120, 27), juce::Point<int> (180, 41), juce::Point<int> (300, 68)})
    {
        OctaveRow r;
        r.row->setBounds (0, 0, size.x, size.y);

        // The buttons draw no background of their own, so the image is filled first. Otherwise the
        // text would be blended with clear pixels and the brightness would mean little.
        juce::Image image (juce::Image::ARGB, size.x, size.y, true);
        juce::Graphics g (image);
        g.fillAll (ZRColours::background);
        r.row->paintEntireComponent (g, false);
        keepSnapshot (image, "OctaveSelector_" + juce::String (size.x) + "x" + juce::String (size.y));

        // Every text is drawn: some pixel of each button comes close to the
        // main colour of the lit text or the dimmed one. ("- 12" may take two
        // lines: the buttons wrap at the blank rather than shrink the text.)
        for (int i = 0; i < 5; ++i)
        {
            const auto bounds = r.row->getButton (i).getBounds();
            // The search covers the whole button, so it does not matter where the text sits or how
            // it wraps.
            int brightest = 0;

            for (int x = bounds.getX(); x < bounds.getRight(); ++x)
                for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
                    brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getGreen());

            EXPECT_GT (brightest, 0x90) << size.x << " button " << i;
        }
    }
}

//==============================================================================
// Presses through a real window, so the mouse source knows the button is held.

struct OctaveWindow : OctaveRow
{
    OctaveWindow() : rig (*row, 250, 40) {}
    EditorMouseRig rig;
};

TEST (OctaveSelectorMouse, APressSelectsOnMouseDownAsOneUndoStep)
{
    if (! displayAvailable())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    OctaveWindow w;
    auto& target = w.row->getButton (4);

    w.rig.press (target, EditorMouseRig::left());
    EXPECT_EQ (w.model.getOctaveOptionSelected(), octavePlus24) << "changed before the release";
    // The step is already counted while the button is still held; the release must neither add a
    // second one nor leave the action open.
    EXPECT_EQ (w.undoSteps(), 1);
    EXPECT_EQ (w.litButton(), 4);

    w.rig.release (target);
    EXPECT_EQ (w.model.getOctaveOptionSelected(), octavePlus24);
    EXPECT_EQ (w.undoSteps(), 1);
    EXPECT_FALSE (w.actions.isActionOpen());

    w.actions.undo();
    drainMessageQueue (20);
    EXPECT_EQ (w.model.getOctaveOptionSelected(), octaveZero);
    EXPECT_EQ (w.litButton(), 2);
}

TEST (OctaveSelectorMouse, PressingTheLitButtonRecordsAStepAndChangesNothing)
{
    if (! displayAvailable())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    OctaveWindow w;
    w.rig.click (w.row->getButton (2), EditorMouseRig::left());

    EXPECT_EQ (w.model.getOctaveOptionSelected(), octaveZero);
    EXPECT_EQ (w.litButton(), 2);
    // A step is recorded for the press itself, not for a change of value, so one undo after this
    // press would change nothing visible.
    EXPECT_EQ (w.undoSteps(), 1);
}

TEST (OctaveSelectorMouse, RightAndCtrlPressesDoNothing)
{
    if (! displayAvailable())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    for (const auto mods : {EditorMouseRig::right(), EditorMouseRig::ctrlLeft()})
    {
        // A fresh window for each kind of press keeps the first from influencing the second.
        OctaveWindow w;
        w.rig.click (w.row->getButton (0), mods);

        EXPECT_EQ (w.model.getOctaveOptionSelected(), octaveZero);
        EXPECT_EQ (w.litButton(), 2);
        EXPECT_EQ (w.undoSteps(), 0);
    }
}
} // namespace
