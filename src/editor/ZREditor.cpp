#include "editor/ZREditor.h"

#include "core/ZRPopupController.h"
#include "core/ZRProcessor.h"
#include "editor/ZRColoursBar.h"
#include "editor/ZRControlBottomPanel.h"
#include "editor/ZRControlCenterPanel.h"
#include "editor/ZREditorAspectFit.h"
#include "editor/ZREditorFileDrops.h"
#include "editor/ZREditorLayout.h"
#include "editor/ZRHeaderPanel.h"
#include "editor/ZRInfoMidiLabelComponent.h"
#include "editor/ZRInfoPanel.h"
#include "editor/ZRKeyboardBottomPanel.h"
#include "editor/ZRMainPanel.h"
#include "editor/ZRModeSelectorButtons.h"
#include "editor/ZRParameterMenu.h"
#include "editor/ZRSoundSelectorPanel.h"
#include "library/ZRSavePresetComponent.h"
#include "look/ZRColours.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "settings/ZRSettingsPanel.h"

namespace
{
ZREditor::DisplayFinder& displayFinder()
{
    static ZREditor::DisplayFinder finder;
    return finder;
}
} // namespace

void ZREditor::setDisplayFinder (DisplayFinder finder)
{
    displayFinder() = std::move (finder);
}

//==============================================================================
ZREditor::ZREditor (ZRProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , processor (owner)
    , manager (owner.manager)
{
    // The standalone application's dialogs and menus outside the editor take the
    // editor's look too; in a host the look stays inside the editor.
    if (ZRManager::isStandalone())
        juce::LookAndFeel::setDefaultLookAndFeel (&defaultLAF);
    else
        setLookAndFeel (&defaultLAF);

    setInterceptsMouseClicks (false, true);

    const auto installPopupRoad = [this] (auto& panel)
    {
        panel.onShowPopupForComponent = [this] (juce::String identifier, juce::Component* component)
        { showPopupForComponent (identifier, component); };
    };

    headerPanel = std::make_unique<ZRHeaderPanel> (manager);
    headerPanel->addMouseListener (this, true);
    addAndMakeVisible (*headerPanel);

    coloursBar = std::make_unique<ZRColoursBar> (manager);
    coloursBar->addMouseListener (this, true);
    addAndMakeVisible (*coloursBar);

    modeSelectorButtons = std::make_unique<ZRModeSelectorButtons> (manager);
    addAndMakeVisible (*modeSelectorButtons);

    controlCenterPanel = std::make_unique<ZRControlCenterPanel> (manager);
    controlCenterPanel->addMouseListener (this, true);
    addAndMakeVisible (*controlCenterPanel);
    installPopupRoad (controlCenterPanel->getMainPanel());

    controlBottomPanel = std::make_unique<ZRControlBottomPanel> (manager);
    controlBottomPanel->addMouseListener (this, true);
    addAndMakeVisible (*controlBottomPanel);
    installPopupRoad (*controlBottomPanel);

    if (ZRManager::isStandalone())
    {
        soundSelectorPanel = std::make_unique<ZRSoundSelectorPanel> (manager);
        addChildComponent (*soundSelectorPanel);
    }

    keyboardBottomPanel = std::make_unique<ZRKeyboardBottomPanel> (manager);
    addAndMakeVisible (*keyboardBottomPanel);

    infoPanel = std::make_unique<ZRInfoPanel> (manager);
    addChildComponent (*infoPanel);

    savePresetPanel = std::make_unique<ZRSavePresetComponent> (manager);
    addChildComponent (*savePresetPanel);

    settingsPanel = std::make_unique<ZRSettingsPanel> (manager);
    addChildComponent (*settingsPanel);
    installPopupRoad (settingsPanel->getMidiOutputComponent());

    infoMidiLabel = std::make_unique<ZRInfoMidiLabelComponent> (manager);
    addAndMakeVisible (*infoMidiLabel);

    // Belongs to the manager and may already hold popups raised while no editor
    // was open: it keeps its own visibility.
    addChildComponent (manager.getPopupController());

    // The limits give the framework's constrainer, which the corner resizer
    // obeys; setting them before the resizer exists hands it that constrainer.
    setResizeLimits (1, 1, ZRManager::maximumEditorSize, ZRManager::maximumEditorSize);
    setResizable (true, true);

    // Not on screen yet: the first display check fits the window once it is.
    if (const auto area = findUserArea())
        applyLimits (*area);

    // The stored size comes from a host's project or a state file, which may be
    // old, edited or damaged: a size beyond the display would cost seconds and
    // gigabytes to lay out and paint, and one of a few pixels shows nothing. It
    // is fitted into the limits just set, at 10:9, before the editor takes it,
    // and only a size that the fit changed replaces the stored one.
    const auto stored = ZREditorLayout::usableStoredSize (manager.editorWidth.load(), manager.editorHeight.load());
    const auto opening = ZREditorAspectFit::openingSize (stored.x, stored.y, currentLimits());
    setSize (opening.x, opening.y);

    if (opening != stored)
    {
        manager.editorWidth = opening.x;
        manager.editorHeight = opening.y;
    }

    startTimer (1000);

    popupMenu = std::make_unique<juce::PopupMenu>();
    popupMenu->setLookAndFeel (&popupLAF);

    showSettingsPanelChanged (manager.showSettingsPanel.load());
    showInfoPanelChanged (manager.showInfoPanel.load());
    showSavePresetPanelChanged (manager.showSavePresetPanel.load());
    showToolTipsChnaged (manager.showToolTips.load());
    showLookBarChanged (manager.showLookBar.load());
    keyboardModeActiveChanged (manager.getModel().getKeyboardModeActive());
    spectatorModeChanged (manager.getLookManager().spectatorMode);
    showSamplePanelChanged (manager.showSamplePanel.load());

    // Only now: the initial size above is written back only where the fit changed it.
    addComponentListener (this);
    manager.listeners.add (this);
    manager.getModel().listeners.add (this);
    manager.getLookManager().listeners.add (this);

    colourWasUpdated();
}

ZREditor::~ZREditor()
{
    if (! ZRManager::isStandalone())
    {
        removeChildComponent (&manager.getPopupController());
        setLookAndFeel (nullptr);
    }

    manager.listeners.remove (this);
    manager.getModel().listeners.remove (this);
    manager.getLookManager().listeners.remove (this);
    removeComponentListener (this);
    stopTimer();

    // Every component without a look of its own would otherwise keep drawing
    // with this editor's look after it is gone.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &defaultLAF)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

//==============================================================================
void ZREditor::showPopupForComponent (const juce::String& identifier, juce::Component* component)
{
    // A click that carries no identifier leaves whatever is open alone.
    if (identifier.isEmpty())
        return;

    // Also for identifiers without a menu: at most one menu is ever open.
    juce::PopupMenu::dismissAllActiveMenus();

    auto built = ZRParameterMenu::build (manager, identifier);

    if (! built.has_value())
        return;

    *popupMenu = std::move (built->menu);
    popupMenu->setLookAndFeel (&popupLAF);

    // The framework places a menu on a display and fails without one (a
    // headless host or test); there is then nobody to click it either.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return;

    // Drawn inside the editor's window, not as a window of its own.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (component)
                             .withMousePosition()
                             .withParentComponent (getTopLevelComponent())
                             .withStandardItemHeight (ZRParameterMenu::itemHeightFor (getHeight()));

    popupMenu->showMenuAsync (options, ZRParameterMenu::makeResultHandler (manager, identifier, built->flags));
}

void ZREditor::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || event.mods.isCtrlDown())
        showPopupForComponent (event.eventComponent->getComponentID(), event.eventComponent);
}

//==============================================================================
void ZREditor::paint (juce::Graphics& g)
{
    g.fillAll (ZRColours::background);
}

void ZREditor::veilEditor (juce::Graphics& g, juce::Colour colour) const
{
    const auto top = ZREditorLayout::scaled (ZREditorLayout::headerFraction, getHeight());
    g.setColour (colour);
    g.fillRect (0, top, getWidth(), juce::jmax (0, getHeight() - top));
}

void ZREditor::paintOverChildren (juce::Graphics& g)
{
    // Fixed colours, whatever the look: the veil reads the same in every look.
    if (manager.bypassActive.load())
    {
        veilEditor (g, ZRColours::background.withAlpha ((juce::uint8) 0x33));
        g.setColour (ZRColours::mainColour.withAlpha ((juce::uint8) 0x59));
        ZRTextFit::draw (g, "BYPASS ACTIVE", ZRFonts::bold (0.05f * (float) getHeight()), getLocalBounds(), juce::Justification::centred);
    }

    if (fileDragOver)
        veilEditor (g, ZRColours::mainColour.withAlpha ((juce::uint8) 0x33));
}

//==============================================================================
void ZREditor::resized()
{
    ZREditorLayout::Flags flags;
    flags.spectatorMode = manager.getLookManager().spectatorMode;
    flags.lookBarShown = manager.showLookBar.load();
    flags.keyboardMode = manager.getModel().getKeyboardModeActive();
    flags.standalone = soundSelectorPanel != nullptr;

    const auto r = ZREditorLayout::layOut (getWidth(), getHeight(), flags);

    const auto place = [] (juce::Component* component, const std::optional<juce::Rectangle<int>>& area)
    {
        if (component != nullptr && area.has_value())
            component->setBounds (*area);
    };

    place (soundSelectorPanel.get(), r.soundSelector);
    manager.getPopupController().setBounds (r.popupOverlay);
    place (headerPanel.get(), r.header);
    place (coloursBar.get(), r.coloursBar);
    place (keyboardBottomPanel.get(), r.keyboard);
    place (controlBottomPanel.get(), r.bottomPanel);
    place (infoMidiLabel.get(), r.learnStrip);
    infoPanel->setBounds (r.overlays);
    savePresetPanel->setBounds (r.overlays);
    settingsPanel->setBounds (r.overlays);
    controlCenterPanel->setBounds (r.controlCentre);
}

//==============================================================================
std::optional<juce::Rectangle<int>> ZREditor::findUserArea() const
{
    if (auto& finder = displayFinder())
        return finder (getScreenBounds());

    // No display (a headless host): keep the limits as they are.
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        return display->userArea;

    return std::nullopt;
}

void ZREditor::applyLimits (juce::Rectangle<int> userArea)
{
    lastDisplayArea = userArea;
    const auto limits = ZREditorLayout::limitsForUserAreaHeight (userArea.getHeight());

    if (auto* constrainer = getConstrainer())
    {
        constrainer->setFixedAspectRatio (ZREditorLayout::aspectRatio);
        constrainer->setSizeLimits (limits.minimumWidth, limits.minimumHeight,
                                    limits.maximumWidth, limits.maximumHeight);
    }

    if (onLimitsChanged != nullptr)
        onLimitsChanged();
}

ZREditorLayout::Limits ZREditor::currentLimits()
{
    if (auto* constrainer = getConstrainer())
        return ZREditorAspectFit::limitsOf (*constrainer);

    return { 1, 1, ZRManager::maximumEditorSize, ZRManager::maximumEditorSize };
}

juce::Point<int> ZREditor::sizeForWindowArea (juce::Point<int> area)
{
    return ZREditorAspectFit::fitted (area, currentLimits());
}

void ZREditor::autoFitWindowButtonChanged()
{
    const auto area = findUserArea();

    if (! area.has_value())
        return;

    applyLimits (*area);

    const auto size = fittedStoredSize (*area);
    setSize (size.x, size.y);

    // Also when the size did not change, so the manager holds what is shown.
    manager.editorWidth = getWidth();
    manager.editorHeight = getHeight();
}

void ZREditor::fitIntoUserAreaKeepingStoredSize (juce::Rectangle<int> userArea)
{
    applyLimits (userArea);
    const auto size = fittedStoredSize (userArea);

    const juce::ScopedValueSetter<bool> keepStoredSize (storesSizeChanges, false);
    setSize (size.x, size.y);
}

juce::Point<int> ZREditor::fittedStoredSize (juce::Rectangle<int> userArea) const
{
    // Each side is first clamped by itself, which leaves a 10:9 size at 10:9;
    // a size that lost its ratio on the way, or never had it, then takes the
    // largest 10:9 size inside it, so the fit never stretches the editor.
    const auto limits = ZREditorLayout::limitsForUserAreaHeight (userArea.getHeight());
    const auto stored = ZREditorLayout::usableStoredSize (manager.editorWidth.load(), manager.editorHeight.load());
    return ZREditorAspectFit::fitted (ZREditorLayout::fitSize (stored, limits), limits);
}

void ZREditor::timerCallback()
{
    const auto area = findUserArea();

    if (! area.has_value() || *area == lastDisplayArea)
        return;

    lastDisplayArea = *area;
    autoFitWindowButtonChanged();
}

void ZREditor::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (&component == this && wasResized && storesSizeChanges)
    {
        manager.editorWidth = getWidth();
        manager.editorHeight = getHeight();
    }
}

void ZREditor::editorSizeChanged()
{
    // Fitted as at construction.
    const auto stored = ZREditorLayout::usableStoredSize (manager.editorWidth.load(), manager.editorHeight.load());
    const auto size = ZREditorAspectFit::openingSize (stored.x, stored.y, currentLimits());
    setSize (size.x, size.y);

    // An editor already at the fitted size hears of no resize.
    if (size != stored)
    {
        manager.editorWidth = size.x;
        manager.editorHeight = size.y;
    }
}

//==============================================================================
void ZREditor::showSettingsPanelChanged (bool show)
{
    settingsPanel->setVisible (show);

    if (show)
        settingsPanel->prepareToShow();
}

void ZREditor::showInfoPanelChanged (bool show)
{
    infoPanel->setVisible (show);
}

void ZREditor::showSavePresetPanelChanged (bool show)
{
    savePresetPanel->setVisible (show);
    savePresetPanel->prepareToShow();
}

void ZREditor::showToolTipsChnaged (bool show)
{
    tooltipWindow->setTooltipsEnabled (show);
}

void ZREditor::keyboardModeActiveChanged (bool active)
{
    keyboardBottomPanel->setVisible (active && ! manager.getLookManager().spectatorMode);
    resized();
}

void ZREditor::showLookBarChanged (bool show)
{
    coloursBar->setVisible (show);
    resized();
}

void ZREditor::spectatorModeChanged (bool spectating)
{
    controlBottomPanel->setVisible (! spectating);
    keyboardBottomPanel->setVisible (! spectating && manager.getModel().getKeyboardModeActive());
    headerPanel->setVisible (! spectating);
    resized();
}

void ZREditor::bypassActiveChanged (bool)
{
    repaint();
}

void ZREditor::showSamplePanelChanged (bool show)
{
    if (soundSelectorPanel != nullptr)
        soundSelectorPanel->setVisible (show);
}

void ZREditor::colourWasUpdated()
{
    auto& look = manager.getLookManager();
    const auto background = look.backgroundColour.withAlpha ((juce::uint8) 0xff);
    const auto main = look.mainColour.withAlpha ((juce::uint8) 0xff);

    defaultLAF.backgroundColour = background;
    defaultLAF.mainColour = main;
    popupLAF.mainColour = main;
    popupLAF.backgroundColour = background;
    manager.getPopupController().setBackgroundColour (background);
    manager.getPopupController().setMainColour (main);
    tooltipWindow->setTipColours (background, main);
    repaint();
}

//==============================================================================
bool ZREditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return ZREditorFileDrops::isInterestedIn (files);
}

void ZREditor::fileDragEnter (const juce::StringArray&, int, int)
{
    fileDragOver = true;
    repaint();
}

void ZREditor::fileDragExit (const juce::StringArray&)
{
    fileDragOver = false;
    repaint();
}

void ZREditor::filesDropped (const juce::StringArray& files, int, int)
{
    switch (ZREditorFileDrops::targetOf (files))
    {
        case ZREditorFileDrops::Target::look:
            ZREditorFileDrops::importLook (manager, juce::File (files[0]));
            break;
        case ZREditorFileDrops::Target::presets:
            ZREditorFileDrops::importPresets (manager, files);
            break;
        case ZREditorFileDrops::Target::none:
            break;
    }

    fileDragOver = false;
    repaint();
}
