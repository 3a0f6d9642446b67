/*
 * Checks which of two panels, the main one or the library one, a centre component shows as the
 * manager's control mode and library flag vary, and how it lays them out and paints behind them.
 * Each rig owns an engine, and the centre is built over that engine's manager only when asked, so
 * a test can prepare the manager first. Later changes go through the manager's setters, its fields
 * or a state load, and the results are read back from the centre's own panels. In the transition
 * and state-load tests the message queue is drained before the first reading after a change.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "editor/ZRControlCenterPanel.h"
#include "engine/ZRGlobal.h"
#include "library/ZRLibraryPanel.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "support/EditorEngine.h"
#include "support/Painting.h"

#include <memory>

using namespace lumenfold::test;

namespace
{
struct CentreRig
{
    // Kept apart from construction so that a test can write to the manager before the centre reads
    // it. A second call would destroy the first centre and leave the earlier reference dangling.
    ZRControlCenterPanel& build()
    {
        centre = std::make_unique<ZRControlCenterPanel> (manager);
        centre->setBounds (0, 0, 900, 543);
        return *centre;
    }

    // The order of these members matters: the manager reference binds to the engine declared
    // before it, and destruction runs in reverse, so the centre goes while the manager it was
    // given still exists.
    EditorEngine engine;
    ZRManager& manager = engine.manager;
    std::unique_ptr<ZRControlCenterPanel> centre;
};

struct VisibilityCase
{
    ZRControlMode mode;
    bool library;
    bool mainShown;
    bool libraryShown;
};

// In each row the library flag alone decides the outcome, and exactly one of the two panels is
// expected to be visible.
const VisibilityCase visibilityCases[] = {
    {ZRControlMode::global, false, true, false},
    {ZRControlMode::global, true, false, true},
    // The control mode has no panel of its own: the main panel stays.
    {ZRControlMode::control, false, true, false},
    {ZRControlMode::control, true, false, true},
};
} // namespace

//==============================================================================
TEST (ZRControlCenterPanel, ShowsTheStartingPanelsForEveryStoredModeAndLibraryFlag)
{
    for (const auto& c : visibilityCases)
    {
        // Doubling the mode leaves the lowest bit free for the flag, so each row is traced under
        // its own number.
        SCOPED_TRACE ((int) c.mode * 2 + (int) c.library);
        CentreRig rig;
        // Both fields are written directly, before the centre exists, so its visibility has to
        // come from what it reads while being built and not from a change it is told about.
        rig.manager.controlMode = c.mode;
        rig.manager.showLibraryPanel = c.library;
        auto& centre = rig.build();

        EXPECT_EQ (centre.getMainPanel().isVisible(), c.mainShown);
        EXPECT_EQ (centre.getLibraryPanel().isVisible(), c.libraryShown);
    }
}

TEST (ZRControlCenterPanel, FollowsEveryChangeOfModeAndLibraryFlag)
{
    CentreRig rig;
    auto& centre = rig.build();
    auto& m = rig.manager;

    // Every pair of states, in both directions.
    for (const auto& from : visibilityCases)
    {
        // Four rows against four give 16 transitions, including each state to itself. One centre
        // serves them all, so each pass also starts from wherever the previous one ended.
        for (const auto& to : visibilityCases)
        {
            SCOPED_TRACE (juce::String ((int) from.mode) + "," + juce::String ((int) from.library) + " -> " + juce::String ((int) to.mode) + "," + juce::String ((int) to.library));

            // Choosing a mode closes the library, so the flag comes second.
            m.setControlMode (from.mode);
            m.setShowLibraryPanel (from.library);
            drainMessageQueue (5);
            EXPECT_EQ (centre.getMainPanel().isVisible(), from.mainShown);
            EXPECT_EQ (centre.getLibraryPanel().isVisible(), from.libraryShown);

            m.setControlMode (to.mode);
            m.setShowLibraryPanel (to.library);
            drainMessageQueue (5);
            EXPECT_EQ (centre.getMainPanel().isVisible(), to.mainShown);
            EXPECT_EQ (centre.getLibraryPanel().isVisible(), to.libraryShown);
        }
    }
}

TEST (ZRControlCenterPanel, ClosingThePresetsPanelShowsTheMainPanelInEitherMode)
{
    CentreRig rig;
    auto& centre = rig.build();
    auto& m = rig.manager;

    // No queue is drained in this test, so the visibility has to be right by the time each setter
    // returns.
    m.setShowLibraryPanel (true);
    EXPECT_FALSE (centre.getMainPanel().isVisible());

    // The mode changes behind the open library (a state load sets it directly).
    m.controlMode = ZRControlMode::control;
    m.setShowLibraryPanel (false);
    EXPECT_TRUE (centre.getMainPanel().isVisible());
    EXPECT_FALSE (centre.getLibraryPanel().isVisible());

    m.setControlMode (ZRControlMode::global);
    EXPECT_TRUE (centre.getMainPanel().isVisible());
}

TEST (ZRControlCenterPanel, AStateHoldingControlModeOneLeavesTheMainPanelShownAndTheModeSaved)
{
    for (const bool isPreset : {false, true})
    {
        SCOPED_TRACE (isPreset ? "preset" : "state");
        CentreRig rig;
        auto& centre = rig.build();
        auto& m = rig.manager;

        // The root tag has to match the kind of load requested by the flag below.
        juce::XmlElement state (isPreset ? ZRGlobal::presetXmlTag : ZRGlobal::stateXmlTag);
        state.setAttribute ("controlMode", 1);
        // The checks after this mean nothing if the load failed, so a failure ends the test here.
        ASSERT_TRUE (m.loadStateFromXml (&state, isPreset));
        drainMessageQueue (5);

        EXPECT_EQ (m.controlMode.load(), ZRControlMode::control);
        EXPECT_TRUE (centre.getMainPanel().isVisible());
        EXPECT_FALSE (centre.getLibraryPanel().isVisible());

        // Opening and closing the presets panel brings it back too.
        m.setShowLibraryPanel (true);
        EXPECT_FALSE (centre.getMainPanel().isVisible());
        m.setShowLibraryPanel (false);
        EXPECT_TRUE (centre.getMainPanel().isVisible());

        juce::XmlElement saved (ZRGlobal::stateXmlTag);
        m.saveStateToXml (&saved, isPreset);
        // The fallback of -1 tells a missing attribute apart from a stored mode.
        EXPECT_EQ (saved.getIntAttribute ("controlMode", -1), 1);
    }
}

TEST (ZRControlCenterPanel, BothPanelsTakeTheWholeAreaOverTheFixedBackground)
{
    CentreRig rig;
    // The look gets an opaque red background so that the pixel checks below would expose a centre
    // that painted with the look's colour instead of the fixed one.
    rig.manager.getLookManager().setColouForDestination (backgroundDestination, juce::Colour (0xffff0000));
    auto& centre = rig.build();

    EXPECT_TRUE (centre.isOpaque());
    EXPECT_EQ (centre.getMainPanel().getBounds(), centre.getLocalBounds());
    EXPECT_EQ (centre.getLibraryPanel().getBounds(), centre.getLocalBounds());

    // The centre's own fill shows only while neither panel does.
    centre.getMainPanel().setVisible (false);

    const auto image = paintFrame (centre);
    // Opposite corners and a point near the middle are sampled; (899, 542) is the last pixel of
    // the 900 by 543 area.
    EXPECT_EQ (image.getPixelAt (0, 0), ZRColours::background);
    EXPECT_EQ (image.getPixelAt (450, 270), ZRColours::background);
    EXPECT_EQ (image.getPixelAt (899, 542), ZRColours::background);
}
