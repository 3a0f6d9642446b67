/*
 * Builds a panel of eight round toggles around a square sequencer view and checks its geometry,
 * its clicks, its undo steps and its colours against a real model. Changes travel both ways: a
 * click goes from toggle to model as a recorded action, while a model change or an undo moves the
 * toggle without running click handlers. The tests tell the two directions apart through a click
 * counter listening beside the panel. Most cases share one fixture, which owns engine, panel and
 * counter and starts with bar 0 on and the others off.
 */
#include "editor/ZRLumenfoldPanel.h"

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace lumenfold::test;

/** Stands in for the product's round-button look: the two colour members the
    area writes, and a plain round drawing so the snapshots show the toggles. */
struct RoundToggleLook : juce::LookAndFeel_V4
{
    // All sizes follow the button height. At 72 pixels the inset is 25.2, which leaves a circle
    // 21.6 across, and the dot of an on toggle is inset by a further 7.92, so it is 5.76 across.
    // The hover and pressed flags are ignored, so the drawing depends on the toggle state and the
    // two colours alone.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool) override
    {
        const auto inner = button.getLocalBounds().toFloat().reduced (0.35f * (float) button.getHeight());
        g.setColour (backgroundColour);
        g.fillEllipse (inner);
        g.setColour (mainColour);
        g.drawEllipse (inner, 1.0f);

        if (button.getToggleState())
            g.fillEllipse (inner.reduced (0.11f * (float) button.getHeight()));
    }

    juce::Colour backgroundColour, mainColour;
};

using TestToggleLook = ZRLumenfoldPanel::ToggleLookOf<RoundToggleLook>;

/** Counts the clicks the toggles report to listeners other than the area. */
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

// Member order matters here: the model and action references point into the engine, and the panel
// is built on the engine's manager, so the engine is declared first and destroyed last.
struct OrbitArea
{
    explicit OrbitArea (int width = 600, int height = 600)
    {
        // The bars are set before the panel exists, so the toggles must pick up their first state
        // while the panel is being built rather than from a later change.
        for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
            model.setTriggerBarActive ((unsigned char) bar, bar == 0, false);

        // The raw pointer is taken before the move, because the emptied unique_ptr could not give
        // the address afterwards. It does not own the look and must not be used once the panel is
        // gone.
        auto look = std::make_unique<TestToggleLook>();
        toggleLook = look.get();
        area = std::make_unique<ZRLumenfoldPanel> (engine.manager, std::move (look));
        area->setBounds (0, 0, width, height);

        for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
            area->getToggle (bar).addListener (&counter);
    }

    ~OrbitArea()
    {
        // The counter is declared after the panel and so is destroyed before it. Removing it here,
        // while both still exist, keeps the toggles from holding a dangling listener.
        for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
            area->getToggle (bar).removeListener (&counter);
    }

    EditorEngine engine;
    ZRLumenfoldModel& model = engine.model;
    ZRActionManager& actions = engine.manager.getActionManager();
    TestToggleLook* toggleLook = nullptr;
    std::unique_ptr<ZRLumenfoldPanel> area;
    ClickCounter counter;
};

//==============================================================================
TEST (LumenfoldPanel, TogglesSitAtTheOuterEndsOfTheirBarsInA600SquareArea)
{
    OrbitArea orbit;

    // Centre (300, 300), radius 269.4, side 72, counter-clockwise from three o'clock.
    const juce::Rectangle<int> expected[] = {{533, 264, 72, 72}, {454, 74, 72, 72}, {264, -5, 72, 72}, {74, 74, 72, 72},
                                             {-5, 264, 72, 72}, {74, 454, 72, 72}, {264, 533, 72, 72}, {454, 454, 72, 72}};

    // Bar 1 sits at 45 degrees, where 269.4 gives 190.5 along both axes. Its left edge is 300 +
    // 190.5 - 36 = 454.5, just under the half, so 454; its top is 300 - 190.5 - 36, just over
    // 73.5, so 74. Angles run upwards while y grows downwards, hence the subtraction. Bars 2 and 4
    // reach -5, slightly outside the panel.
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ (orbit.area->getToggle (bar).getBounds(), expected[bar]) << bar;

    EXPECT_EQ (orbit.area->getSequencer().getBounds(), juce::Rectangle<int> (0, 0, 600, 600));
}

TEST (LumenfoldPanel, AWiderAreaKeepsTheViewSquareAndTheTogglesRoundItsCentre)
{
    OrbitArea orbit (801, 600);

    // The spare width is 201, and half of it is cut to 100, so the square's centre lies at x =
    // 400, not 400.5. Toggle 0 shows the difference: 400 + 269.4 - 36 = 633.4 gives 633, where
    // 400.5 would give 634.
    EXPECT_EQ (orbit.area->getSequencer().getBounds(), juce::Rectangle<int> (100, 0, 600, 600));
    EXPECT_EQ (orbit.area->getToggle (0).getBounds(), juce::Rectangle<int> (633, 264, 72, 72));
    EXPECT_EQ (orbit.area->getToggle (4).getBounds(), juce::Rectangle<int> (95, 264, 72, 72));
    EXPECT_EQ (orbit.area->getToggle (2).getBounds(), juce::Rectangle<int> (364, -5, 72, 72));
}

TEST (LumenfoldPanel, TogglesCarryTheBarIdentifiersTheSharedLookAndClickToToggle)
{
    OrbitArea orbit;

    for (int bar = 0; bar < 8; ++bar)
    {
        auto& toggle = orbit.area->getToggle (bar);
        // Bars count from 0 but their identifiers count from 1, so bar 0 is "triggerBar_1".
        EXPECT_EQ (toggle.getComponentID(), "triggerBar_" + juce::String (bar + 1));
        // The addresses are compared, not the colours: the eight toggles must share the one look
        // held inside the object given to the panel.
        EXPECT_EQ (&toggle.getLookAndFeel(), &orbit.toggleLook->look);
        EXPECT_TRUE (toggle.getClickingTogglesState());
        EXPECT_TRUE (toggle.ignoreContextClicks);
        EXPECT_EQ (toggle.getToggleState(), bar == 0);
    }

    // Both flags start at the opposite of the expected answer, so the checks fail if the call
    // leaves them unwritten. The panel lets clicks on its own surface through but still passes
    // them to its toggles.
    bool self = true, children = false;
    orbit.area->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
}

TEST (LumenfoldPanel, AToggleClickSwitchesItsBarAsOneUndoStep)
{
    OrbitArea orbit;

    // An earlier edit of its own, which the undo of the click must leave alone.
    orbit.actions.startAction();
    orbit.model.setTriggerBarActive (5, true, false);
    orbit.actions.endAction();

    click (orbit.area->getToggle (3));
    EXPECT_TRUE (orbit.model.getTriggerBarActive (3));
    EXPECT_TRUE (orbit.area->getToggle (3).getToggleState());
    EXPECT_EQ (orbit.counter.clicks, 1);

    orbit.actions.undo();
    // Queued messages are run before the toggles are read, so an update that arrives through the
    // queue after the undo is also seen.
    drainMessageQueue (20);

    EXPECT_FALSE (orbit.model.getTriggerBarActive (3));
    EXPECT_FALSE (orbit.area->getToggle (3).getToggleState());
    EXPECT_TRUE (orbit.model.getTriggerBarActive (5));
    EXPECT_TRUE (orbit.area->getToggle (5).getToggleState());
    EXPECT_EQ (orbit.counter.clicks, 1) << "the undo ran a click handler";

    // Clicking an on toggle switches its bar off.
    click (orbit.area->getToggle (0));
    EXPECT_FALSE (orbit.model.getTriggerBarActive (0));
    EXPECT_FALSE (orbit.area->getToggle (0).getToggleState());
}

TEST (LumenfoldPanel, ModelChangesSetTheTogglesWithoutRunningClickHandlers)
{
    OrbitArea orbit;

    orbit.model.setTriggerBarActive (6, true, true); // from the host
    orbit.model.setTriggerBarActive (0, false, false);

    // The queue is not drained first, so the toggles must already match when the setters return on
    // this thread.
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ (orbit.area->getToggle (bar).getToggleState(), bar == 6) << bar;

    // Setting a toggle with a notification would call its listeners and raise this count, and the
    // panel's own handler could then write the change back to the model.
    EXPECT_EQ (orbit.counter.clicks, 0);
    EXPECT_FALSE (orbit.model.getTriggerBarActive (0));
}

TEST (LumenfoldPanel, RightAndCtrlClicksDoNothing)
{
    for (const auto mods : {juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                            juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier)})
    {
        OrbitArea orbit;
        // Bar 2 starts off and bar 0 starts on, so an unwanted switch would show in either
        // direction.
        click (orbit.area->getToggle (2), mods);
        click (orbit.area->getToggle (0), mods);

        EXPECT_FALSE (orbit.model.getTriggerBarActive (2));
        EXPECT_TRUE (orbit.model.getTriggerBarActive (0));
        EXPECT_FALSE (orbit.area->getToggle (2).getToggleState());
        EXPECT_EQ (orbit.counter.clicks, 0);

        // Nothing was recorded either: an undo finds nothing of the click.
        orbit.actions.undo();
        drainMessageQueue (20);
        EXPECT_TRUE (orbit.model.getTriggerBarActive (0));
    }
}

TEST (LumenfoldPanel, TheTogglesLookFollowsTheLookOpaque)
{
    OrbitArea orbit;
    EXPECT_EQ (orbit.toggleLook->look.mainColour, ZRColours::mainColour);
    EXPECT_EQ (orbit.toggleLook->look.backgroundColour, ZRColours::background);

    auto& look = orbit.engine.manager.getLookManager();
    look.setColouForDestination (mainDestination, juce::Colour (0x40ff8000));
    look.setColouForDestination (backgroundDestination, juce::Colour (0x00101010));

    // The alpha is replaced by full opacity and the rest is kept: 0x40ff8000 becomes 0xffff8000,
    // and even the fully transparent 0x00101010 becomes 0xff101010.
    EXPECT_EQ (orbit.toggleLook->look.mainColour, juce::Colour (0xffff8000));
    EXPECT_EQ (orbit.toggleLook->look.backgroundColour, juce::Colour (0xff101010));
}

TEST (LumenfoldPanel, TheTogglesKeptAsImagesAreDrawnAgainInANewLook)
{
    OrbitArea orbit;
    const auto centre = orbit.area->getToggle (1).getBounds().getCentre();
    // This first frame fills the kept images with the old colour. Without it the second frame
    // would be the first drawing, and a stale image could not be noticed.
    paintFrame (*orbit.area);

    const juce::Colour blue (0xff2050a0);
    orbit.engine.manager.getLookManager().setColouForDestination (backgroundDestination, blue);

    // The pixel is the centre of toggle 1, at (490, 110). That toggle is off, so no dot in the
    // main colour covers the background there, and the opaque blue can be compared exactly.
    EXPECT_EQ (paintFrame (*orbit.area).getPixelAt (centre.x, centre.y), blue);
}

TEST (LumenfoldPanel, WithoutAGivenLookTheTogglesStillWork)
{
    EditorEngine engine;
    ZRLumenfoldPanel area (engine.manager);
    area.setBounds (0, 0, 300, 300);

    click (area.getToggle (7));
    EXPECT_TRUE (engine.model.getTriggerBarActive (7));
    // Nothing is compared here; the frame runs the drawing code with the look the panel falls back
    // to.
    paintFrame (area);
}

TEST (LumenfoldPanel, Snapshot)
{
    OrbitArea orbit;
    orbit.model.setTriggerBarActive (2, true, false);
    orbit.model.setTriggerBarActive (5, true, false);
    orbit.model.setNumOfSteps (32, false);

    for (int i = 0; i < ZRLumenfoldModel::numSteps; ++i)
    {
        // The positions spread the steps round the loop: 0, 137, 274 and so on, with step 8
        // wrapping from 1096 to 96. As 137 and 1000 share no factor, no position repeats within
        // the first 1000 steps.
        orbit.model.getStep (i).loopPeriod = 1000;
        orbit.model.getStep (i).position = (i * 137) % 1000;
    }

    keepSnapshot (paintFrame (*orbit.area), "orbit_area");
}
} // namespace
