/*
 * Exercises the two-button switch between the global and the control mode. ModeSwitch builds it
 * over a headless engine and listens to the manager, so a test can compare three things after a
 * click or a loaded state: the stored mode, the lit button and the number of notifications. The
 * manager's stored mode is the reference, and the buttons have to follow it however it was
 * changed.
 */
#include "editor/ZRModeSelectorButtons.h"

#include "TestHelpers.h"
#include "engine/ZRGlobal.h"
#include "look/ZRColours.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace lumenfold::test;

// Counts notifications without looking at the mode, so storing the same mode again counts as well.
struct ModeCounter : ZRManager::Listener
{
    void controlModeChanged (ZRControlMode) override { ++calls; }
    int calls = 0;
};

struct ModeSwitch
{
    ModeSwitch()
    {
        modeSwitch = std::make_unique<ZRModeSelectorButtons> (engine.manager);
        modeSwitch->setBounds (0, 0, 200, 40);
        // Added after the switch is built, so the count covers only what happens from then on.
        manager.listeners.add (&counter);
    }

    // The counter must leave the listener list while it still exists; this body runs before the
    // members are destroyed.
    ~ModeSwitch() { manager.listeners.remove (&counter); }

    // True only if the right button is on and the other one off. Both on or both off fails for
    // either mode, because each button is compared with its own expected state.
    bool lit (ZRControlMode mode)
    {
        return modeSwitch->getGlobalButton().getToggleState() == (mode == ZRControlMode::global)
               && modeSwitch->getControlButton().getToggleState() == (mode == ZRControlMode::control);
    }

    EditorEngine engine;
    ZRManager& manager = engine.manager;
    ModeCounter counter;
    std::unique_ptr<ZRModeSelectorButtons> modeSwitch;
};

//==============================================================================
TEST (ModeSelectorButtons, TwoFactoryColouredButtonsWithoutIdentifiers)
{
    ModeSwitch m;
    auto& global = m.modeSwitch->getGlobalButton();
    auto& control = m.modeSwitch->getControlButton();

    EXPECT_EQ (global.getButtonText(), "GLOBAL");
    EXPECT_EQ (control.getButtonText(), "CONTROL");
    EXPECT_TRUE (m.modeSwitch->isOpaque());

    for (auto* b : {&global, &control})
    {
        EXPECT_TRUE (b->getComponentID().isEmpty());
        EXPECT_TRUE (b->getTooltip().isEmpty());
        EXPECT_TRUE (b->getClickingTogglesState());
        // Right clicks are let through on purpose here, as the right-click test below relies on.
        EXPECT_FALSE (b->ignoreContextClicks);
        EXPECT_EQ (b->mainColour, ZRColours::mainColour);
        EXPECT_EQ (b->backgroundColour, ZRColours::background);
    }

    EXPECT_TRUE (m.lit (ZRControlMode::global));
}

TEST (ModeSelectorButtons, AfterAnyClickExactlyTheStoredModeIsLitAndTheLibraryPanelCloses)
{
    ModeSwitch m;
    auto& global = m.modeSwitch->getGlobalButton();
    auto& control = m.modeSwitch->getControlButton();

    struct Step
    {
        juce::Button* button;
        ZRControlMode expected;
    };

    // Clicking the lit button again still stores, notifies and closes the panel.
    const Step steps[] = {{&control, ZRControlMode::control},
                          {&control, ZRControlMode::control},
                          {&global, ZRControlMode::global},
                          {&global, ZRControlMode::global},
                          {&control, ZRControlMode::control}};

    int calls = 0;

    for (const auto& step : steps)
    {
        // Opened again before each click, so that every step has to close the panel itself.
        m.manager.setShowLibraryPanel (true);
        click (*step.button);

        EXPECT_EQ (m.manager.controlMode.load(), step.expected);
        EXPECT_TRUE (m.lit (step.expected));
        EXPECT_FALSE (m.manager.showLibraryPanel.load());
        // Each click must notify exactly once, including those that store the mode already set;
        // after the five steps the count is 5.
        EXPECT_EQ (m.counter.calls, ++calls);
    }
}

TEST (ModeSelectorButtons, ARightClickSelectsLikeALeftOne)
{
    ModeSwitch m;

    click (m.modeSwitch->getControlButton(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (m.manager.controlMode.load(), ZRControlMode::control);
    EXPECT_TRUE (m.lit (ZRControlMode::control));

    click (m.modeSwitch->getGlobalButton(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (m.manager.controlMode.load(), ZRControlMode::global);
    EXPECT_TRUE (m.lit (ZRControlMode::global));
}

TEST (ModeSelectorButtons, LoadedStatesLightTheirMode)
{
    ModeSwitch m;

    juce::XmlElement state (ZRGlobal::stateXmlTag);
    // A complete saved state is the starting point, so that the mode attribute is the only thing
    // the two loads change.
    m.manager.saveStateToXml (&state, false);

    state.setAttribute ("controlMode", 1);
    m.manager.loadStateFromXml (&state, false);
    // The switch may hear of the loaded mode through the message queue, so that is drained before
    // looking at the buttons.
    drainMessageQueue (20);
    EXPECT_TRUE (m.lit (ZRControlMode::control));

    // A missing attribute counts as the global mode.
    state.removeAttribute ("controlMode");
    m.manager.loadStateFromXml (&state, false);
    drainMessageQueue (20);
    EXPECT_TRUE (m.lit (ZRControlMode::global));
}

TEST (ModeSelectorButtons, ANewSwitchShowsTheStoredMode)
{
    EditorEngine engine;
    // Set before the switch exists, so no notification can tell it. It has to read the mode while
    // it is being built.
    engine.manager.setControlMode (ZRControlMode::control);
    ZRModeSelectorButtons modeSwitch (engine.manager);

    EXPECT_TRUE (modeSwitch.getControlButton().getToggleState());
    EXPECT_FALSE (modeSwitch.getGlobalButton().getToggleState());
}

TEST (ModeSelectorButtons, TwoHalvesAndAnOddWidthLeavesTheLastColumnToTheFill)
{
    ModeSwitch m;

    m.modeSwitch->setBounds (0, 0, 200, 40);
    EXPECT_EQ (m.modeSwitch->getGlobalButton().getBounds(), juce::Rectangle<int> (0, 0, 100, 40));
    EXPECT_EQ (m.modeSwitch->getControlButton().getBounds(), juce::Rectangle<int> (100, 0, 100, 40));

    m.modeSwitch->setBounds (0, 0, 201, 40);
    // Half of 201 is rounded down to 100 for both buttons, which leaves column 200 to neither of
    // them.
    EXPECT_EQ (m.modeSwitch->getGlobalButton().getBounds(), juce::Rectangle<int> (0, 0, 100, 40));
    EXPECT_EQ (m.modeSwitch->getControlButton().getBounds(), juce::Rectangle<int> (100, 0, 100, 40));

    const auto image = paintFrame (*m.modeSwitch);
    keepSnapshot (image, "ModeSelectorButtons_odd");

    // The switch declares itself opaque, so it has to fill the spare column itself. The comparison
    // includes alpha, so a column left clear would fail.
    for (int y = 0; y < 40; ++y)
        ASSERT_EQ (image.getPixelAt (200, y).getARGB(), ZRColours::background.getARGB()) << y;
}
} // namespace
