/*
 * Builds a bar of icon buttons around a preset controller, lays them out by fractions of its own
 * size and passes clicks to the manager, its action manager or the model. The constructor creates
 * all children first, then copies the manager's flags and the look's colours into them, and
 * registers as a listener last. From then on the callbacks keep the toggles and colours current.
 * The sample button exists only in the standalone application, so code that touches it has to
 * allow for a null slot.
 */
#include "editor/ZRHeaderPanel.h"

#include "core/ZRActionManager.h"
#include "editor/ZRToolTips.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRPresetController.h"
#include "shared/ZRParametersIDs.h"

namespace
{
/** fraction × size in single precision, to the nearest pixel. */
int nearest (float fraction, int size) noexcept
{
    return juce::roundToInt (fraction * (float) size);
}

/** The largest of the three components over 255. */
float brightnessOf (juce::Colour colour) noexcept
{
    // The largest channel alone decides, so pure blue (0, 0, 255) counts as 1.0, the same as
    // white.
    return (float) juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue()) / 255.0f;
}

/** Icon opacities while on or held, and otherwise. */
struct ButtonLook
{
    float onAlpha;
    float offAlpha;
};

// The momentary buttons dim while held; the toggles always draw at full strength.
constexpr ButtonLook toggleLook{1.0f, 1.0f};
constexpr ButtonLook momentaryLook{0.5f, 1.0f};

// Replaces the 30 % inset that addColourButton sets, so it has to run after the button's creation.
void applyLook (ZRButtonWithOneIconCustomColour& button, ButtonLook look, float inset)
{
    button.iconInsetPercent = inset;
    button.onAlpha = look.onAlpha;
    button.offAlpha = look.offAlpha;
}
} // namespace

//==============================================================================
ZRHeaderPanel::ZRHeaderPanel (ZRManager& owner)
    : manager (owner)
{
    // An opaque component has to fill its whole area itself; paint does so with a background
    // forced to full alpha.
    setOpaque (true);

    addColourButton (infoButton, "LF_Logo_withtext", ZRParametersIDs::info, true);
    addColourButton (settingsButton, "setting_off", ZRParametersIDs::settings, true);
    addColourButton (resetAllButton, "reset_off", ZRParametersIDs::resetAll, false);
    addColourButton (undoButton, "undo_off", ZRParametersIDs::undo, false);
    addColourButton (redoButton, "redo_off", ZRParametersIDs::redo, false);
    addColourButton (savePresetButton, "save_off", ZRParametersIDs::showSavePresetPanel, true);
    addColourButton (presetsPanelButton, "menu_off", ZRParametersIDs::showPresetsPanel, true);
    addColourButton (lookBarButton, "paint", ZRParametersIDs::showColoursEditor, true);
    addColourButton (bypassButton, "bypass", ZRParametersIDs::bypass, true);

    applyLook (*infoButton, toggleLook, 23.5233f);
    infoButton->iconOffsetXPercent = -4.67289f;
    infoButton->ignoreContextClicks = false;
    applyLook (*settingsButton, toggleLook, 25.0f);
    applyLook (*resetAllButton, momentaryLook, 10.0f);
    applyLook (*undoButton, momentaryLook, 21.0f);
    applyLook (*redoButton, momentaryLook, 21.0f);
    applyLook (*savePresetButton, toggleLook, 20.0f);
    applyLook (*presetsPanelButton, toggleLook, 20.0f);
    applyLook (*lookBarButton, toggleLook, 25.0f);
    applyLook (*bypassButton, toggleLook, 6.0f);

    // Has to exist before the first colourWasUpdated below, which dereferences it without a check.
    presetController = std::make_unique<ZRPresetController> (manager);
    addAndMakeVisible (*presetController);

    if (ZRManager::isStandalone())
    {
        addColourButton (sampleButton, "sound_off", ZRParametersIDs::showSamplePanel, true);
        showSamplePanelChanged (manager.showSamplePanel.load());
        applyLook (*sampleButton, toggleLook, 7.5f);
    }

    // Called directly, because the panel is not registered yet: the toggles start from the flags'
    // present values instead of waiting for a change.
    showSettingsPanelChanged (manager.showSettingsPanel.load());
    showInfoPanelChanged (manager.showInfoPanel.load());
    showSavePresetPanelChanged (manager.showSavePresetPanel.load());
    showLibraryPanelChanged (manager.showLibraryPanel.load());
    showLookBarChanged (manager.showLookBar.load());
    bypassActiveChanged (manager.bypassActive.load());
    colourWasUpdated();

    // Registered only now, when every button and the preset controller exist, because the
    // callbacks dereference them.
    manager.listeners.add (this);
    manager.getLookManager().listeners.add (this);
}

ZRHeaderPanel::~ZRHeaderPanel()
{
    // Leaves both lists before anything is torn down, since colourWasUpdated would otherwise reach
    // a preset controller that is already gone. The buttons themselves live until the members are
    // destroyed after this body.
    manager.listeners.remove (this);
    manager.getLookManager().listeners.remove (this);

    presetController = nullptr;

    for (auto* button : getButtons())
        button->removeListener (this);
}

void ZRHeaderPanel::addColourButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& slot,
                                     const juce::String& imageName, const juce::String& identifier, bool toggles)
{
    // Refilling a slot takes the old button out of the component before the assignment below
    // destroys it.
    if (slot != nullptr)
        removeChildComponent (slot.get());

    slot = std::make_unique<ZRButtonWithOneIconCustomColour> (imageName);
    slot->iconInsetPercent = 30.0f;
    slot->colourFollowsToggle = true;
    slot->setComponentID (identifier);
    slot->setTooltip (ZRToolTips::getToolTipFor (identifier));
    slot->addListener (this);
    slot->setClickingTogglesState (toggles);
    addAndMakeVisible (*slot);
}

// Callers dereference the entries unchecked, so the nine fixed buttons must have been created
// before this is called.
juce::Array<ZRButtonWithOneIconCustomColour*> ZRHeaderPanel::getButtons() const
{
    juce::Array<ZRButtonWithOneIconCustomColour*> buttons{settingsButton.get(), undoButton.get(), redoButton.get(),
                                                          savePresetButton.get(), infoButton.get(),
                                                          presetsPanelButton.get(), resetAllButton.get(),
                                                          lookBarButton.get(), bypassButton.get()};

    if (sampleButton != nullptr)
        buttons.add (sampleButton.get());

    return buttons;
}

//==============================================================================
void ZRHeaderPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // Leaves 1.25 pixels free at the bottom: a bar 57 high gets a shape of 55.75 with corners of
    // 6.69. The clamp keeps a very low bar from giving a negative height.
    const auto h = juce::jmax (0.0f, (float) getHeight() - 1.25f);
    const auto corner = 0.12f * h;
    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, (float) getWidth(), h, corner);
    g.reduceClipRegion (shape);

    // 0xB2 is 178 of 255, so about 70 % of the main colour lies over the background filled above.
    g.setColour (mainColour.withAlpha ((juce::uint8) 0xB2));
    g.fillPath (shape);

    // Stroked on the edge: the clip keeps the inner half of the line.
    g.setColour (mainColour);
    g.strokePath (shape, juce::PathStrokeType (2.0f));
}

// Both button groups are cut from one rectangle, so the order of the take calls is the order on
// screen and the groups cannot overlap each other. Most sizes follow the height. At 900 × 60 in
// the plug-in the logo is 124 wide, the gap after it 21, reset spans 145 to 175 and bypass starts
// at 193.
void ZRHeaderPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto logoWidth = juce::jmin (w, nearest (0.137856f, w));
    infoButton->setBounds (nearest (0.00439252f, w), 0, logoWidth, h);

    // The free space starts at the logo's width, not at its right edge: the logo
    // sits a few pixels in and the left group keeps the same distance from it
    // at every size.
    juce::Rectangle<int> free (logoWidth, 0, juce::jmax (0, w - logoWidth), h);

    // removeFromLeft and removeFromRight hand out at most what is left, so in a narrow bar the
    // later buttons shrink to nothing instead of leaving the free space.
    const auto takeLeft = [&free] (int width)
    { return free.removeFromLeft (juce::jmax (0, width)); };
    const auto takeRight = [&free] (int width)
    { return free.removeFromRight (juce::jmax (0, width)); };

    takeLeft (nearest (0.35f, h));
    resetAllButton->setBounds (takeLeft (nearest (0.5f, h)));
    takeLeft (nearest (0.3f, h));

    // With the sample button in this place bypass moves right by one button and one gap: at height
    // 60 from 193 to 241.
    if (sampleButton != nullptr && ZRManager::isStandalone())
    {
        sampleButton->setBounds (takeLeft (nearest (0.5f, h)));
        takeLeft (nearest (0.3f, h));
    }

    bypassButton->setBounds (takeLeft (nearest (0.5f, h)));

    // Cut from the right edge inwards, so settings is outermost, followed by look bar, redo and
    // undo.
    takeRight (nearest (0.109439f, h));
    settingsButton->setBounds (takeRight (nearest (0.85f, h)));
    lookBarButton->setBounds (takeRight (nearest (0.85f, h)));
    takeRight (nearest (0.0526169f, w));
    redoButton->setBounds (takeRight (nearest (0.715888f, h)));
    undoButton->setBounds (takeRight (nearest (0.715888f, h)));

    // The middle group ignores the free space and is placed by the bar's width. At 900 the preset
    // bar is 247 wide and spans 326 to 573, and the presets-panel button starts at 573. The save
    // button starts at 282 and is 43 wide at height 60, ending at 325. Changing one of these
    // fractions opens a gap or makes neighbours overlap.
    const auto presetWidth = nearest (0.274f, w);
    presetController->setBounds ((w - presetWidth) / 2, 0, presetWidth, h);

    const auto sideWidth = juce::jmax (0, nearest (0.721027f, h));
    savePresetButton->setBounds (nearest (0.313737f, w), 0, sideWidth, h);
    presetsPanelButton->setBounds (nearest (0.636174f, w), 0, sideWidth, h);
}

//==============================================================================
void ZRHeaderPanel::buttonClicked (juce::Button* button)
{
    // JUCE flips a toggling button before it calls its listeners, so this is already the state the
    // click asks for. Reset, undo and redo do not toggle and leave it unused.
    const auto on = button->getToggleState();

    if (button == infoButton.get())
        manager.setShowInfoPanel (on);
    else if (button == settingsButton.get())
        manager.setShowSettingsPanel (on);
    else if (button == resetAllButton.get())
    {
        // startAction and endAction have to stay paired around the reset, so no early return may
        // come between them.
        auto& actions = manager.getActionManager();
        actions.startAction();
        manager.getModel().resetAll();
        actions.endAction();
    }
    else if (button == undoButton.get())
        manager.getActionManager().undo();
    else if (button == redoButton.get())
        manager.getActionManager().redo();
    else if (button == savePresetButton.get())
        manager.setShowSavePresetPanel (on);
    else if (button == presetsPanelButton.get())
        manager.setShowLibraryPanel (on);
    else if (button == lookBarButton.get())
        manager.setShowLookBar (on);
    else if (button == bypassButton.get())
        manager.setBypassActive (on);
    else if (sampleButton != nullptr && button == sampleButton.get() && ZRManager::isStandalone())
        manager.setShowSamplePanel (on);
}

//==============================================================================
void ZRHeaderPanel::mirror (ZRButtonWithOneIconCustomColour* button, bool on)
{
    if (button == nullptr)
        return;

    // With a notification this would run buttonClicked again and send the flag back to the
    // manager.
    button->setToggleState (on, juce::dontSendNotification);
    button->updateColour();
}

void ZRHeaderPanel::showSettingsPanelChanged (bool show) { mirror (settingsButton.get(), show); }
void ZRHeaderPanel::showInfoPanelChanged (bool show) { mirror (infoButton.get(), show); }
void ZRHeaderPanel::showSavePresetPanelChanged (bool show) { mirror (savePresetButton.get(), show); }
void ZRHeaderPanel::showLibraryPanelChanged (bool show) { mirror (presetsPanelButton.get(), show); }
void ZRHeaderPanel::showLookBarChanged (bool show) { mirror (lookBarButton.get(), show); }
void ZRHeaderPanel::bypassActiveChanged (bool active) { mirror (bypassButton.get(), active); }

void ZRHeaderPanel::showSamplePanelChanged (bool show)
{
    if (ZRManager::isStandalone())
        mirror (sampleButton.get(), show);
}

//==============================================================================
juce::Colour ZRHeaderPanel::iconColourFor (juce::Colour main, juce::Colour background) noexcept
{
    // The comparison is strict, so equal brightness keeps the main colour. Main (40, 60, 90) has
    // 0.35 and background (100, 20, 20) has 0.39, which gives white.
    return brightnessOf (main) < brightnessOf (background) ? juce::Colours::white : main;
}

void ZRHeaderPanel::colourWasUpdated()
{
    const auto& look = manager.getLookManager();
    // Alpha is forced to full for both colours, so a translucent look colour neither shows through
    // the opaque bar nor counts as a difference below.
    backgroundColour = look.backgroundColour.withAlpha ((juce::uint8) 0xff);
    mainColour = look.mainColour.withAlpha ((juce::uint8) 0xff);

    const auto iconColour = iconColourFor (mainColour, backgroundColour);

    // The preset controller is updated only when a colour differs, once for each that changed; the
    // buttons further down are set every time.
    if (presetController->mainColour != iconColour)
    {
        presetController->mainColour = iconColour;
        presetController->updateColour();
    }

    if (presetController->backgroundColour != backgroundColour)
    {
        presetController->backgroundColour = backgroundColour;
        presetController->updateColour();
    }

    for (auto* button : getButtons())
    {
        button->setMainColour (iconColour);
        button->setOffColour (backgroundColour);
    }

    repaint();
}
