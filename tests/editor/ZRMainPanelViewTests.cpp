/*
 * Checks what the main panel shows, in normal and in spectator mode, by changing the model, the
 * look or the mode and then reading the components' state or the pixels of a painted frame.
 * Helpers count visible labels, test visibility through all parents and measure how far apart two
 * colours are. Changes that travel by message need the queue drained before they are checked.
 * OpenGL rendering hangs on one static switch of the panel, which ScopedOpenGL turns on for the
 * last test and off again after it.
 */
#include "editor/ZRMainPanel.h"

#include "EditorMouseRig.h"
#include "MainPanelRig.h"
#include "PanelDesktopRig.h"
#include "editor/ZROpenGLProbe.h"
#include "editor/ZREditorLayout.h"
#include "editor/ZROctaveSelectorComponent.h"
#include "editor/ZRPatternsComponent.h"
#include "editor/ZRScaleKeyboard.h"
#include "editor/ZRStepsActionsButtons.h"
#include "editor/ZRToolTips.h"
#include "look/ZRColours.h"
#include "shared/ZRParametersIDs.h"
#include "support/Painting.h"

#include <gtest/gtest.h>

#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
 #include <dlfcn.h>
#endif

namespace
{
using namespace lumenfold::test;
namespace IDs = ZRParametersIDs;

// Controls that have to vanish in spectator mode. The table holds addresses instead of copies, so
// it does not depend on the strings being constructed first.
const juce::String* const parameterIds[] = {
    &IDs::noteCollection, &IDs::scale, &IDs::rootNote, &IDs::quantizedOffsetIndex, &IDs::loopLength,
    &IDs::numOfArpSteps, &IDs::freeOffset, &IDs::tempoBpm, &IDs::probability, &IDs::speedOffset,
    &IDs::globalOffset, &IDs::evenOffset, &IDs::quantizeNoteDurationActive, &IDs::random,
    &IDs::useInputNotes, &IDs::showScaleEditor, &IDs::quantizeActive, &IDs::gridSize};

// Looks at the panel's direct children and at their own flags, so a label nested inside a widget
// is not counted.
int countVisibleLabels (juce::Component& panel)
{
    int n = 0;

    for (auto* child : panel.getChildren())
        if (dynamic_cast<juce::Label*> (child) != nullptr && child->isVisible())
            ++n;

    return n;
}

/** Whether c and every parent up to the panel are visible. */
bool shownInPanel (const juce::Component* c, const juce::Component& panel)
{
    // A null c skips the loop and gives true, so expecting false for a control that was not found
    // fails instead of passing unnoticed. The panel's own flag is not looked at.
    for (; c != nullptr && c != &panel; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    return true;
}

int colourDistance (juce::Colour a, juce::Colour b)
{
    // Adds up the differences of the three channels, from 0 for equal colours to 765 between black
    // and white. Alpha plays no part.
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
}

//==============================================================================
TEST (MainPanelView, SpectatorModeLeavesOnlyTheOrbitTheLookBarToggleAndSelectedStepActions)
{
    MainPanelRig rig;
    auto& panel = *rig.panel;
    auto& stepActions = *findByType<ZRStepsActionsButtons> (panel);
    auto& pin = rig.button (IDs::maintainControlVisibility);
    auto& lookBar = rig.button (IDs::showColoursEditor);

    // The starting state in normal mode. The same values are checked again at the end, after
    // spectator mode has come and gone.
    EXPECT_EQ (countVisibleLabels (panel), 14);
    EXPECT_TRUE (stepActions.isVisible());
    EXPECT_FALSE (pin.isVisible());
    EXPECT_FALSE (lookBar.isVisible());

    rig.setSpectatorMode (true);

    // Goes through the parents because a control can keep its own visible flag while the widget
    // around it is hidden.
    for (const auto* id : parameterIds)
        EXPECT_FALSE (shownInPanel (findById (panel, *id), panel)) << *id;

    EXPECT_FALSE (rig.sliderWidget (IDs::notesDutarion).isVisible());
    EXPECT_FALSE (rig.sliderWidget (IDs::quantizedNotesDuration).isVisible());
    EXPECT_FALSE (findByType<ZROctaveSelectorComponent> (panel)->isVisible());
    EXPECT_FALSE (findByType<ZRPatternsComponent> (panel)->isVisible());
    EXPECT_FALSE (findByType<ZRScaleKeyboard> (panel)->isVisible());
    EXPECT_EQ (countVisibleLabels (panel), 0);
    EXPECT_TRUE (rig.orbitArea().isVisible());
    // The look bar toggle works the other way round from the controls above: hidden in normal
    // mode, shown in spectator mode.
    EXPECT_TRUE (lookBar.isVisible());
    EXPECT_FALSE (stepActions.isVisible());
    EXPECT_FALSE (pin.isVisible());

    // Switched off in tests: nothing drawn depends on it.
    EXPECT_FALSE (panel.isOpenGLAttached());
    EXPECT_FALSE (panel.isOpenGLRendering());

    // A selected step brings back its actions and the pin, although spectator mode is still on.
    rig.model.setSelectedAStep (4);
    EXPECT_TRUE (stepActions.isVisible());
    EXPECT_TRUE (pin.isVisible());

    // -1 selects no step, so the actions lose their reason to be shown.
    rig.model.setSelectedAStep (-1);
    EXPECT_FALSE (stepActions.isVisible());

    // With no step selected, the pin flag alone now keeps the actions and the pin itself visible.
    rig.model.setMaintainControlVisibility (true);
    EXPECT_TRUE (stepActions.isVisible());
    EXPECT_TRUE (pin.isVisible());
    EXPECT_TRUE (pin.getToggleState());

    // Cleared before leaving spectator mode, so that the checks below see the actions shown by
    // normal mode and not by the flag.
    rig.model.setMaintainControlVisibility (false);
    rig.setSpectatorMode (false);
    EXPECT_EQ (countVisibleLabels (panel), 14);
    EXPECT_TRUE (stepActions.isVisible());
    EXPECT_FALSE (pin.isVisible());
    EXPECT_FALSE (lookBar.isVisible());
    EXPECT_TRUE (rig.sliderWidget (IDs::notesDutarion).isVisible());
}

TEST (MainPanelView, ThePinFlagOutsideSpectatorModeLeavesTheStepActionsShown)
{
    MainPanelRig rig;
    auto& stepActions = *findByType<ZRStepsActionsButtons> (*rig.panel);

    rig.model.setMaintainControlVisibility (true);
    // In spectator mode with no step selected, clearing the flag would hide the actions. In normal
    // mode it must leave them alone.
    rig.model.setMaintainControlVisibility (false);
    EXPECT_TRUE (stepActions.isVisible());
}

TEST (MainPanelView, ViewFlagsMoveTheirTogglesWithoutClicks)
{
    MainPanelRig rig;
    auto& keyboard = *findByType<ZRScaleKeyboard> (*rig.panel);
    // Compared at the end: a toggle moved by a simulated click could store an undo step, while
    // following the model must not.
    const auto before = rig.undoIndex();

    rig.model.setShowScaleEditor (true);
    // Checked without draining the queue, so the toggle has to follow within the model's call.
    EXPECT_TRUE (rig.button (IDs::showScaleEditor).getToggleState());
    EXPECT_TRUE (keyboard.isVisible());

    rig.model.setShowScaleEditor (false);
    EXPECT_FALSE (keyboard.isVisible());

    rig.engine.manager.setShowLookBar (true);
    // The look bar flag is set on the manager, not the model, and its toggle is checked once
    // messages have been handled.
    drainMessageQueue (5);
    EXPECT_TRUE (rig.button (IDs::showColoursEditor).getToggleState());
    EXPECT_EQ (rig.undoIndex(), before);
}

TEST (MainPanelView, EveryControlCarriesItsIdentifierAndHelpText)
{
    MainPanelRig rig;

    const juce::String* const ids[] = {
        &IDs::noteCollection, &IDs::randomNoteCollection, &IDs::incrementNoteCollection, &IDs::decrementNoteCollection,
        &IDs::useInputNotes, &IDs::scale, &IDs::randomScale, &IDs::incrementScale, &IDs::decrementScale,
        &IDs::rootNote, &IDs::randomRootNote, &IDs::incrementRootNote, &IDs::decrementRootNote, &IDs::random,
        &IDs::numOfArpSteps, &IDs::randomNumOfArpSteps, &IDs::quantizeActive, &IDs::gridSize,
        &IDs::quantizedOffsetIndex, &IDs::freeOffset, &IDs::globalOffset, &IDs::evenOffset, &IDs::tempoBpm,
        &IDs::syncActive, &IDs::quantizeNoteDurationActive, &IDs::notesDutarion, &IDs::quantizedNotesDuration,
        &IDs::probability, &IDs::speedOffset, &IDs::loopLength, &IDs::showScaleEditor, &IDs::showColoursEditor,
        &IDs::maintainControlVisibility};

    for (const auto* id : ids)
    {
        auto* c = findById (*rig.panel, *id);
        // Ends the whole test at the first missing control, since the lines below use the pointer.
        ASSERT_NE (c, nullptr) << *id;

        // Controls that are not tooltip clients are checked for their identifier alone.
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (c))
        {
            EXPECT_EQ (client->getTooltip(), ZRToolTips::getToolTipFor (*id)) << *id;
        }
    }

    EXPECT_EQ (rig.panel->getComponentID(), "MAINPANEL");
    EXPECT_TRUE (rig.panel->isOpaque());
}

//==============================================================================
TEST (MainPanelView, SnapshotAtTheDefaultCentreInBothModes)
{
    MainPanelRig rig;
    rig.model.setGridSize (16, false);
    rig.model.setQuantizeActive (true, false);
    const auto& look = rig.engine.manager.getLookManager();
    // Both colours are made opaque because interpolatedWith blends alpha too, and the painted
    // pixels they are compared with have no transparency.
    const auto bg = look.backgroundColour.withAlpha ((juce::uint8) 0xff);
    const auto main = look.mainColour.withAlpha ((juce::uint8) 0xff);

    const auto normal = paintFrame (*rig.panel);
    keepSnapshot (normal, "mainpanel_900x648");

    // The outline, in the main colour 45 % of the way to the background, half
    // of its pixel inside the panel.
    const auto outline = main.interpolatedWith (bg, 0.45f);
    // Row 647 is the last of 648 and must be closer to the outline colour than row 640 by more
    // than 60. If row 640 were 150 away, row 647 would have to be less than 90 away.
    EXPECT_LT (colourDistance (normal.getPixelAt (450, 647), outline) + 60, colourDistance (normal.getPixelAt (450, 640), outline));

    // The bracket's upright at x = r(0.0315 W) = 28 joins the offsets to the grid.
    const auto bracket = main.interpolatedWith (bg, 0.8f);
    // 0.0315 of 900 is 28.35, which rounds to column 28. Column 40 in the same row serves as plain
    // background, so the test compares the two instead of asking for an exact colour.
    EXPECT_LT (colourDistance (normal.getPixelAt (28, 470), bracket), colourDistance (normal.getPixelAt (40, 470), bracket));

    // Labels and values are drawn in the main colour.
    auto mainPixels = 0;

    // The area is 137 by 36 pixels, 4932 in all. A distance below 60 counts as the main colour,
    // which lets in slightly blended edges of the text.
    for (int y = 148; y < 184; ++y)
        for (int x = 718; x < 855; ++x)
            mainPixels += colourDistance (normal.getPixelAt (x, y), main) < 60 ? 1 : 0;

    EXPECT_GT (mainPixels, 40);

    rig.setSpectatorMode (true);
    const auto spectator = paintFrame (*rig.panel);
    keepSnapshot (spectator, "mainpanel_900x648_spectator");

    // No bracket and no widgets beside the orbit: the same column is plain
    // gradient from top to bottom of the left levels.
    for (int y = 175; y < 543; y += 7)
    {
        // Two pixels five apart in one row may differ a little through the gradient. A line or
        // widget edge between them would push the distance past the limit of 6.
        EXPECT_LT (colourDistance (spectator.getPixelAt (28, y), spectator.getPixelAt (33, y)), 6) << y;
        EXPECT_LT (colourDistance (spectator.getPixelAt (100, y), spectator.getPixelAt (105, y)), 6) << y;
    }
}

TEST (MainPanelView, PaintsAtTheSmallestAndLargestEditorSizes)
{
    for (const auto editor : {juce::Point<int> (360, 324), juce::Point<int> (1600, 1440)})
    {
        // The sizes in the list are those of the whole editor. The layout works out the centre, so
        // the panel is tested at the size it would really get.
        const auto centre = ZREditorLayout::layOut (editor.x, editor.y, {}).controlCentre;
        MainPanelRig rig (centre.getWidth(), centre.getHeight());

        const auto image = paintFrame (*rig.panel);
        // The size goes into the name so that the second snapshot does not replace the first.
        keepSnapshot (image, "mainpanel_" + juce::String (centre.getWidth()) + "x" + juce::String (centre.getHeight()));

        // The two columns never run into the orbit.
        EXPECT_LE (rig.sliderWidget (IDs::speedOffset).getRight(), rig.orbitArea().getX());
        // The left column must end where the orbit begins or before, and the right column start
        // where it ends or after. Touching is allowed, as getRight() is the first column past a
        // component.
        EXPECT_GE (rig.sliderWidget (IDs::numOfArpSteps).getX(), rig.orbitArea().getRight());
    }
}

TEST (MainPanelView, LookChangesRecolourTheWidgets)
{
    MainPanelRig rig;
    auto& look = rig.engine.manager.getLookManager();
    const auto red = juce::Colour (0xffff2020);

    // The colour is set nearly transparent on purpose, to show below which alpha each widget ends
    // up with.
    look.setColouForDestination (mainDestination, red.withAlpha ((juce::uint8) 0x40));
    drainMessageQueue (5);

    // Widgets and labels take the colour opaque: the 0x40 given above does not reach them.
    EXPECT_EQ (rig.sliderWidget (IDs::probability).mainColour, red);
    EXPECT_EQ (rig.comboWidget (IDs::scale).mainColour, red);
    EXPECT_EQ (findLabel (*rig.panel, "PROBABILITY")->findColour (juce::Label::textColourId), red);
    // Icon buttons use an alpha of their own, 0x99 or 60 %, whatever the look's colour had. The
    // cast to a reference throws if the button is of another type, which fails the test.
    EXPECT_EQ (dynamic_cast<ZRButtonWithOneIconCustomColour&> (rig.button (IDs::random)).offColour, red.withAlpha ((juce::uint8) 0x99));
    EXPECT_EQ (dynamic_cast<ZRButtonWithOneIconCustomColour&> (rig.button (IDs::showColoursEditor)).mainColour, red.withAlpha ((juce::uint8) 0x99));
}
} // namespace

namespace
{
/** Switches the panel's OpenGL rendering on for one test. */
struct ScopedOpenGL
{
    // The switch is static and so shared by all panels. It has to be on before a panel enters
    // spectator mode.
    ScopedOpenGL()
    {
        ZRMainPanel::openGLInSpectatorMode = true;

       #if defined(__SANITIZE_ADDRESS__)
        // Mesa's software driver keeps blocks until the process ends but is
        // unloaded when the display closes, before the leak check runs: its
        // frames would then have no module name for the suppressions in
        // scripts/sanitizers to name. Held loaded, they keep it.
        dlopen ("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
       #endif
    }

    // Sets the switch to false instead of the value it had before, so two of these must not be
    // nested.
    ~ScopedOpenGL() { ZRMainPanel::openGLInSpectatorMode = false; }
};

TEST (MainPanelView, DisplaySpectatorModeRendersThroughOpenGLWhereAContextCanBeMade)
{
    if (! displayAvailable())
        GTEST_SKIP() << "needs a display";

    // Declared first and so destroyed last: the switch stays on until the window and the panel are
    // gone, and goes off even if the test ends early.
    const ScopedOpenGL openGL;
    MainPanelRig rig;
    PanelDesktopRig desk (*rig.panel, 900, 648);

    // A machine with a display may still be unable to make a context. The checks that depend on
    // one compare with this answer, so the test holds in both cases.
    const auto possible = ZROpenGLProbe::contextCanBeCreated();
    rig.setSpectatorMode (true);
    EXPECT_EQ (rig.panel->isOpenGLAttached(), possible);
    EXPECT_EQ (rig.panel->isOpenGLRendering(), possible);
    // Gives the renderer time to draw some frames before it is switched off.
    drainMessageQueue (200);

    rig.setSpectatorMode (false);
    EXPECT_FALSE (rig.panel->isOpenGLAttached());
    EXPECT_FALSE (rig.panel->isOpenGLRendering());

    // Off screen the context waits for the panel to show.
    desk.window.removeFromDesktop();
    // Entering the mode without a window attaches the context, but rendering must not begin yet.
    rig.setSpectatorMode (true);
    EXPECT_EQ (rig.panel->isOpenGLAttached(), possible);
    EXPECT_FALSE (rig.panel->isOpenGLRendering());

    desk.window.addToDesktop (0);
    // Putting the window back has to start the rendering without another call to the panel. Where
    // no context can be made, the condition already holds.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return rig.panel->isOpenGLRendering() == possible; }));

    // Switched off before it ever showed, it never renders.
    rig.setSpectatorMode (false);
    desk.window.removeFromDesktop();
    rig.setSpectatorMode (true);
    // Leaves the mode while the panel is still off screen, so the start that was waiting has to be
    // dropped.
    rig.setSpectatorMode (false);
    desk.window.addToDesktop (0);
    // Leaves time for a start that was wrongly kept to happen, as a check straight away could miss
    // it.
    drainMessageQueue (50);
    EXPECT_FALSE (rig.panel->isOpenGLRendering());
}
} // namespace
