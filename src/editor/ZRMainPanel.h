#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/QDStepperSliderLAF.h"
#include "look/ZRLabelGroup.h"
#include "look/ZRLabelLAF.h"
#include "look/ZRLookManager.h"
#include "look/ZRTextButtonLAF.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRFineSlider.h"
#include "widgets/ZRLFComboBoxComponent.h"
#include "widgets/ZRLFSliderComponent.h"
#include "widgets/ZRTextButton.h"

class ZRLumenfoldPanel;
class ZRScaleKeyboard;
class ZROctaveSelectorComponent;
class ZRStepsActionsButtons;
class ZRPatternsComponent;
struct ZRMainPanelLayout;

//==============================================================================
/**
    The panel of every engine control around the orbit: the orbit area in the
    middle, the offsets on the left, the note count, durations, loop length,
    probability and tempo on the right, the note choices along the top, and the
    octave selector, pattern slots and step actions below and above.

    Every edit goes to the model marked as not coming from the host, inside
    one undo step except where noted; the model's callbacks write values back
    into the widgets without notification, so a change from the host, a preset
    or undo never returns to the model as an edit. Presses on the orbit select
    steps (click, shift-click, lasso) and a double click mutes or unmutes one.

    In spectator mode only the enlarged orbit, the step actions (while steps are
    selected or pinned) and the look-bar toggle remain.

    Message thread only.
*/
class ZRMainPanel : public juce::Component,
                    public ZRManager::Listener,
                    public ZRLumenfoldModel::Listener,
                    public ZRLookManager::Listener,
                    public juce::Slider::Listener,
                    public juce::ComboBox::Listener,
                    public juce::Button::Listener,
                    public juce::OpenGLRenderer
{
public:
    explicit ZRMainPanel (ZRManager& manager);
    ~ZRMainPanel() override;

    /** The right-click road to the context menu: called with a control's
        identifier and the control; empty until the editor installs it, and
        never called while empty. */
    std::function<void (juce::String, juce::Component*)> onShowPopupForComponent;

    /** Whether spectator mode may render the panel through an OpenGL context.
        Nothing drawn depends on it; test processes switch it off, since a
        display without working GL would take the whole process down. */
    static inline std::atomic<bool> openGLInSpectatorMode { true };

    /** True while the panel's OpenGL context is attached to it; the context
        renders once the panel is on screen. */
    bool isOpenGLAttached() const noexcept { return openGLContext.getTargetComponent() == this; }

    /** True while the context renders the panel. */
    bool isOpenGLRendering() const noexcept { return openGLContext.isAttached(); }

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;
    void buttonClicked (juce::Button* button) override;

    void freeOffsetChanged (double value) override;
    void numOfArpStepsChanged (int count) override;
    void notesDutarionChanged (float seconds) override;
    void quantizedOffsetIndexChanged (int index) override;
    void loopLengthChanged (ZRLoopLength length) override;
    void arpSpeedChanged (double bpm) override;
    void syncActiveChanged (bool active) override;
    void probabilityChanged (int percent) override;
    void speedOffsetChanged (float value) override;
    void globalOffsetChanged (double value) override;
    void useInputNotesChanged (bool active) override;
    void evenOffsetChanged (float value) override;
    void noteCollectionChanged (int collection) override;
    void scaleChanged (int scale) override;
    void rootNoteChanged (int rootNote) override;
    void showScaleEditorChanged (bool show) override;
    void maintainControlVisibilityChanged (bool pinned) override;
    void quantizeActiveChanged (bool active) override;
    void gridSizeChanged (int grid) override;
    void quantizeNoteDurationActivechanged (bool active) override;
    void quantizedNoteDurationChanged (double divider) override;
    void stepsSelectedChanged() override;

    void showLookBarChanged (bool show) override;

    void colourWasUpdated() override;
    void spectatorModeChanged (bool on) override;

    /** The three are empty: the context only speeds up drawing. */
    void newOpenGLContextCreated() override {}
    void renderOpenGL() override {}
    void openGLContextClosing() override {}

private:
    //==============================================================================
    void addLabel (std::unique_ptr<juce::Label>& label, const juce::String& text);
    void addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& button, const juce::String& imageName);
    void addLFSliderComponent (std::unique_ptr<ZRLFSliderComponent>& widget, bool fineDrag, bool fractionText);
    void addComboWidget (std::unique_ptr<ZRLFComboBoxComponent>& widget, const juce::StringArray& ids);
    void addSliderWidgetIds (ZRLFSliderComponent& widget, const juce::StringArray& ids);
    static void addComboBoxIdAndToolTip (juce::ComboBox* comboBox, const juce::String& identifier);
    static void addButtonIdAndToolTip (juce::Button* button, const juce::String& identifier);

    void buildChildren();
    void showModelValues();
    void updateOffsetIntervals();
    bool isSpectatorMode() const noexcept;
    bool anyStepSelected() const noexcept;
    std::array<juce::Label*, 14> allLabels() const;

    /** Every control spectator mode hides outright, labels and the two
        duration widgets aside. */
    std::array<juce::Component*, 20> spectatorHiddenControls() const;
    void placeLabels (const ZRMainPanelLayout& layout);

    /** Runs call inside one undo step. */
    template <typename Call>
    void asUndoStep (Call&& call);

    /** Draws from the model's generator under the model's lock, which guards
        it against a mapped controller randomising on the audio thread. */
    template <typename Draw>
    auto drawRandom (Draw&& draw);


    /** The sounding step under a point of the panel, or -1. */
    int stepAt (juce::Point<float> panelPoint) const;
    void paintQuantizeBracket (juce::Graphics& g, juce::Colour main) const;
    void showContextMenuFor (const juce::MouseEvent& e);
    void finishLasso (const juce::MouseEvent& e);

    //==============================================================================
    ZRManager& manager;
    ZRLumenfoldModel* model;

    ZRLabelLAF labelLook;
    ZRTextButtonLAF textButtonLook;

    // Titles read together take one size, each on one line: the column of
    // levels on each side of the orbit and the row of the scale's boxes.
    ZRLabelGroup::Ptr leftColumnLabels { new ZRLabelGroup (1) };
    ZRLabelGroup::Ptr rightColumnLabels { new ZRLabelGroup (1) };
    ZRLabelGroup::Ptr scaleRowLabels { new ZRLabelGroup (1) };

    std::unique_ptr<ZRLumenfoldPanel> lumenfoldPanel;
    std::unique_ptr<juce::Label> noteCollectionLabel;
    std::unique_ptr<ZRLFComboBoxComponent> noteCollectionWidget;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> useInputNotesButton;
    std::unique_ptr<juce::Label> scaleLabel;
    std::unique_ptr<ZRLFComboBoxComponent> scaleWidget;
    std::unique_ptr<juce::Label> rootNoteLabel;
    std::unique_ptr<ZRLFComboBoxComponent> rootNoteWidget;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> randomButton;
    std::unique_ptr<juce::Label> numOfArpStepsLabel;
    std::unique_ptr<ZRLFSliderComponent> numOfArpStepsWidget;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> quantizeButton;
    QDStepperSliderLAF gridLook;
    std::unique_ptr<ZRFineSlider> gridSizeSlider;
    std::unique_ptr<juce::Label> quantizedOffsetLabel;
    std::unique_ptr<ZRLFComboBoxComponent> quantizedOffsetWidget;
    std::unique_ptr<juce::Label> freeOffsetLabel;
    std::unique_ptr<ZRLFSliderComponent> freeOffsetWidget;
    std::unique_ptr<juce::Label> globalOffsetLabel;
    std::unique_ptr<ZRLFSliderComponent> globalOffsetWidget;
    std::unique_ptr<juce::Label> evenOffsetLabel;
    std::unique_ptr<ZRLFSliderComponent> evenOffsetWidget;
    std::unique_ptr<juce::Label> tempoLabel;
    std::unique_ptr<ZRLFSliderComponent> tempoWidget;
    std::unique_ptr<ZRTextButton> quantizeNoteDurationButton;
    std::unique_ptr<juce::Label> notesDurationLabel;
    std::unique_ptr<ZRLFSliderComponent> notesDurationWidget;
    std::unique_ptr<ZRLFSliderComponent> quantizedNotesDurationWidget;
    std::unique_ptr<juce::Label> probabilityLabel;
    std::unique_ptr<ZRLFSliderComponent> probabilityWidget;
    std::unique_ptr<juce::Label> speedOffsetLabel;
    std::unique_ptr<ZRLFSliderComponent> speedOffsetWidget;
    std::unique_ptr<juce::Label> loopLengthLabel;
    std::unique_ptr<ZRLFComboBoxComponent> loopLengthWidget;
    std::unique_ptr<ZRScaleKeyboard> scaleKeyboard;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> showScaleEditorButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> showColoursEditorButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> maintainControlVisibilityButton;
    std::unique_ptr<ZROctaveSelectorComponent> octaveSelector;
    std::unique_ptr<juce::Label> octaveLabel;
    std::unique_ptr<ZRStepsActionsButtons> stepsActionsButtons;
    std::unique_ptr<ZRPatternsComponent> patterns;

    juce::OpenGLContext openGLContext;
    juce::LassoComponent<void*> lasso;
    int lassoStartX = 0;
    int lassoStartY = 0;
    bool lassoShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMainPanel)
};
