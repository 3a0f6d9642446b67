#pragma once

#include <JuceHeader.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/ZRManager.h"
#include "editor/ZREditorLayout.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRDefaultLAF.h"
#include "look/ZRLookManager.h"
#include "look/ZRPopupLAF.h"
#include "look/ZRTooltipWindow.h"

class ZRProcessor;
class ZRSoundSelectorPanel;
class ZRHeaderPanel;
class ZRModeSelectorButtons;
class ZRControlCenterPanel;
class ZRControlBottomPanel;
class ZRKeyboardBottomPanel;
class ZRColoursBar;
class ZRSettingsPanel;
class ZRInfoPanel;
class ZRSavePresetComponent;
class ZRInfoMidiLabelComponent;

//==============================================================================
/**
    The editor window: what a host shows for the plug-in and the content of the
    standalone application's window. It owns every panel, lays them out in
    fractions of its height at a fixed 10:9 ratio within limits from the display,
    and keeps its overlays and strips in step with the managers' flags.

    It owns none of the saved or shared state: every value lives in the manager,
    which outlives it, so a host may delete the editor and build a new one at any
    time and the new one shows the same overlays (the settings window excepted),
    the same look and any popup message still open.

    Message thread only.
*/
class ZREditor : public juce::AudioProcessorEditor,
                 private juce::ComponentListener,
                 private ZRManager::Listener,
                 private ZRLumenfoldModel::Listener,
                 private ZRLookManager::Listener,
                 private juce::Timer,
                 public juce::DragAndDropContainer,
                 public juce::FileDragAndDropTarget
{
public:
    explicit ZREditor (ZRProcessor& owner);
    ~ZREditor() override;

    //==============================================================================
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;

    //==============================================================================
    /** Opens the context menu of a control. */
    void showPopupForComponent (const juce::String& identifier, juce::Component* component);

    //==============================================================================
    /** The panels, for the code that drives them and for tests. */
    ZRHeaderPanel& getHeaderPanel() const noexcept                  { return *headerPanel; }
    ZRColoursBar& getColoursBar() const noexcept                    { return *coloursBar; }
    ZRModeSelectorButtons& getModeSelectorButtons() const noexcept  { return *modeSelectorButtons; }
    ZRControlCenterPanel& getControlCenterPanel() const noexcept    { return *controlCenterPanel; }
    ZRControlBottomPanel& getControlBottomPanel() const noexcept    { return *controlBottomPanel; }
    ZRKeyboardBottomPanel& getKeyboardBottomPanel() const noexcept  { return *keyboardBottomPanel; }
    ZRSettingsPanel& getSettingsPanel() const noexcept              { return *settingsPanel; }
    ZRInfoPanel& getInfoPanel() const noexcept                      { return *infoPanel; }
    ZRSavePresetComponent& getSavePresetPanel() const noexcept      { return *savePresetPanel; }
    ZRInfoMidiLabelComponent& getInfoMidiLabel() const noexcept     { return *infoMidiLabel; }
    /** Null in the plug-in. */
    ZRSoundSelectorPanel* getSoundSelectorPanel() const noexcept    { return soundSelectorPanel.get(); }

    ZRTooltipWindow& getTooltipWindow() const noexcept              { return *tooltipWindow; }
    ZRDefaultLAF& getDefaultLAF() noexcept                          { return defaultLAF; }
    ZRPopupLAF& getPopupLAF() noexcept                              { return popupLAF; }
    juce::Rectangle<int> getLastDisplayArea() const noexcept        { return lastDisplayArea; }
    bool isFileDragOver() const noexcept                            { return fileDragOver; }

    //==============================================================================
    /** Finds the user area of the display under a rectangle of the screen, or
        nothing when no display is known. */
    using DisplayFinder = std::function<std::optional<juce::Rectangle<int>> (juce::Rectangle<int>)>;

    /** Replaces how every editor finds its display; an empty function restores
        the framework's display list. For tests that need a display of a given
        size whatever the machine has. */
    static void setDisplayFinder (DisplayFinder finder);

    /** The fit to the display, as the manager's auto-fit command asks for it. */
    void autoFitWindowButtonChanged() override;

    /** Takes the size the auto-fit makes for a display's user area without
        storing it: a window fitted at start to a display other than the one the
        editor was built for keeps the stored size for the next start until the
        user resizes it. */
    void fitIntoUserAreaKeepingStoredSize (juce::Rectangle<int> userArea);

    /** The once-a-second check of the display under the editor. */
    void timerCallback() override;

    /** The size the editor takes in a window whose content area is area: area
        itself when it is 10:9 within the limits, otherwise the largest
        allowed 10:9 size inside it (the smallest allowed one when nothing
        fits). */
    juce::Point<int> sizeForWindowArea (juce::Point<int> area);

    /** The size limits the constrainer holds now. */
    ZREditorLayout::Limits currentLimits();

    /** Called whenever the limits were taken from a display again, for a
        window that passes them on to the window manager. */
    std::function<void()> onLimitsChanged;

private:
    //==============================================================================
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void editorSizeChanged() override;
    void showSettingsPanelChanged (bool) override;
    void showInfoPanelChanged (bool) override;
    void showSavePresetPanelChanged (bool) override;
    void showToolTipsChnaged (bool) override;
    void keyboardModeActiveChanged (bool) override;
    void showLookBarChanged (bool) override;
    void colourWasUpdated() override;
    void spectatorModeChanged (bool) override;
    void bypassActiveChanged (bool) override;
    void showSamplePanelChanged (bool) override;

    std::optional<juce::Rectangle<int>> findUserArea() const;
    void applyLimits (juce::Rectangle<int> userArea);
    juce::Point<int> fittedStoredSize (juce::Rectangle<int> userArea) const;
    void veilEditor (juce::Graphics&, juce::Colour) const;

    //==============================================================================
    bool fileDragOver = false;
    std::unique_ptr<ZRSoundSelectorPanel> soundSelectorPanel;
    ZRProcessor& processor;
    ZRManager& manager;
    juce::SharedResourcePointer<ZRTooltipWindow> tooltipWindow;
    ZRDefaultLAF defaultLAF;
    std::unique_ptr<ZRHeaderPanel> headerPanel;
    std::unique_ptr<ZRModeSelectorButtons> modeSelectorButtons;
    std::unique_ptr<ZRControlCenterPanel> controlCenterPanel;
    std::unique_ptr<ZRControlBottomPanel> controlBottomPanel;
    std::unique_ptr<ZRKeyboardBottomPanel> keyboardBottomPanel;
    std::unique_ptr<ZRColoursBar> coloursBar;
    std::unique_ptr<ZRSettingsPanel> settingsPanel;
    std::unique_ptr<ZRInfoPanel> infoPanel;
    std::unique_ptr<ZRSavePresetComponent> savePresetPanel;
    ZRPopupLAF popupLAF;
    std::unique_ptr<juce::PopupMenu> popupMenu;
    juce::Rectangle<int> lastDisplayArea;
    bool storesSizeChanges = true;
    std::unique_ptr<ZRInfoMidiLabelComponent> infoMidiLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZREditor)
};
