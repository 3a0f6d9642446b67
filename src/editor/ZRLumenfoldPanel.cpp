/*
 * Lays out a square orbit view ringed by round toggles, and carries on/off state both ways between
 * those toggles and the model. A click goes through toggleClicked, which writes the toggle's new
 * state to the model between startAction and endAction; a change in the model comes back through
 * triggerBarActiveChanged, which sets the toggles silently, so the two paths cannot feed each
 * other. Colours arrive through colourWasUpdated, which updates the look the toggles share and
 * then redraws them.
 */
#include "ZRLumenfoldPanel.h"

#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "editor/ZRToolTips.h"
#include "look/ZRCircleButtonLAF.h"
#include "shared/ZRParametersIDs.h"

ZRLumenfoldPanel::ZRLumenfoldPanel (ZRManager& owner, std::unique_ptr<ToggleLook> toggleLook)
    : manager (owner),
      model (owner.getModel()),
      circleButtonLook (toggleLook != nullptr ? std::move (toggleLook) : makeDefaultToggleLook())
{
    setInterceptsMouseClicks (false, true);

    sequencer = std::make_unique<ZRCircularSequencer> (manager);
    addAndMakeVisible (*sequencer);

    // "triggerBar_1" .. "triggerBar_8": the identifiers the host parameters,
    // MIDI learn and the help texts know the bars by.
    const auto idStem = ZRParametersIDs::triggerBar1.dropLastCharacters (1);

    // The loop index is zero-based while the identifiers count from one: bar 0 gets "triggerBar_1"
    // and bar 7 gets "triggerBar_8". The handler captures the zero-based index, which is what the
    // model and the toggle array use.
    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
    {
        auto toggle = std::make_unique<ZRTextButton>();
        toggle->setComponentID (idStem + juce::String (bar + 1));
        toggle->setTooltip (ZRToolTips::getToolTipFor (toggle->getComponentID()));
        toggle->setClickingTogglesState (true);
        toggle->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        toggle->ignoreContextClicks = true;

        // Each toggle overlaps the orbit, which repaints every frame while the
        // steps move: kept as an image, it costs a copy instead of its paths.
        toggle->setBufferedToImage (true);

        if (circleButtonLook != nullptr)
            toggle->setLookAndFeel (&circleButtonLook->lookAndFeel());

        toggle->onClick = [this, bar = (juce::uint8) bar]
        { toggleClicked (bar); };

        addAndMakeVisible (*toggle);
        triggerBarToggles[(size_t) bar] = std::move (toggle);
    }

    // Colours and toggle states are filled in by hand before joining the listener lists, which
    // serve later changes.
    colourWasUpdated();
    triggerBarActiveChanged();

    model.listeners.add (this);
    manager.getLookManager().listeners.add (this);
}

ZRLumenfoldPanel::~ZRLumenfoldPanel()
{
    manager.getLookManager().listeners.remove (this);
    model.listeners.remove (this);

    // JUCE expects no component to be using a look-and-feel when that look is destroyed, so each
    // toggle lets go of the shared one here.
    for (auto& toggle : triggerBarToggles)
        toggle->setLookAndFeel (nullptr);
}

std::unique_ptr<ZRLumenfoldPanel::ToggleLook> ZRLumenfoldPanel::makeDefaultToggleLook()
{
    return std::make_unique<ToggleLookOf<ZRCircleButtonLAF>>();
}

//==============================================================================
void ZRLumenfoldPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto side = h;

    sequencer->setBounds ((w - side) / 2, (h - side) / 2, side, side);

    // The centre is worked out with the same halving as the sequencer's bounds, so ring and orbit
    // stay concentric. For an area of 800 by 400 the centre is (400, 200), the radius 179.6 and
    // the toggle size 48; bar 0 then lands at x = 400 + 179.6 - 24, rounded to 556, and y = 176.
    // The sine is subtracted because y grows downwards on screen.
    const auto x = (float) ((w - side) / 2 + side / 2);
    const auto y = (float) ((h - side) / 2 + side / 2);
    const auto radius = 0.449f * (float) h;
    const auto size = juce::roundToInt (0.12f * (float) h);
    const auto half = 0.06f * (float) h;

    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
    {
        // Bar i points i x 45 degrees counter-clockwise from three o'clock.
        const auto angle = (float) bar * 1.5f / 12.0f * juce::MathConstants<float>::twoPi;
        triggerBarToggles[(size_t) bar]->setBounds (juce::roundToInt (x + radius * std::cos (angle) - half),
                                                    juce::roundToInt (y - radius * std::sin (angle) - half),
                                                    size,
                                                    size);
    }
}

void ZRLumenfoldPanel::colourWasUpdated()
{
    auto& look = manager.getLookManager();

    // The new colours must be in the shared look before the repaints below, or the toggles would
    // cache images in the old ones. Alpha is forced to full, whatever the look manager returns.
    if (circleButtonLook != nullptr)
        circleButtonLook->setColours (look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 0xff),
                                      look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 0xff));

    // The toggles keep their drawing as images: only their own repaint renews it.
    for (auto& toggle : triggerBarToggles)
        toggle->repaint();

    repaint();
}

void ZRLumenfoldPanel::triggerBarActiveChanged()
{
    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
        triggerBarToggles[(size_t) bar]->setToggleState (model.getTriggerBarActive (bar), juce::dontSendNotification);
}

void ZRLumenfoldPanel::toggleClicked (juce::uint8 bar)
{
    // The button has already flipped itself by the time its click handler runs, so getToggleState
    // gives the new state, not the one before the click.
    auto& actions = manager.getActionManager();
    actions.startAction();
    model.setTriggerBarActive (bar, triggerBarToggles[bar]->getToggleState(), false);
    actions.endAction();
}
