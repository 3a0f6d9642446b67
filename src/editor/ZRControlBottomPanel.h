#pragma once

#include <JuceHeader.h>

#include <functional>
#include <memory>

#include "engine/ZRLumenfoldModel.h"
#include "look/ZRLabelGroup.h"
#include "look/ZRLabelLAF.h"
#include "look/ZRLookManager.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRButtonWithTwoIconCustomColour.h"
#include "widgets/ZRLFSliderComponent.h"

class ZRManager;
class ZRMidiRecorderController;

//==============================================================================
/**
    The strip along the bottom of the main view, in one row: five performance
    toggles (link play to the host, play, direction, keyboard mode, retrigger),
    the note range (low, link, high), the velocity range (random velocity, low,
    high) and the MIDI capture group at the right.

    Every control edits one engine value and follows it through the model's
    notifications, set without notification, so a change from the host, MIDI
    learn, a preset or undo shows at once and never comes back as an edit.

    Undo steps: a note-range drag is one step, while the note arrows and typed
    notes record none; every change of a velocity end is a step of its own,
    also within a drag; each toggle click is one step; play records none.

    Message thread only.
*/
class ZRControlBottomPanel : public juce::Component,
                             public ZRLumenfoldModel::Listener,
                             public ZRLookManager::Listener,
                             public juce::Slider::Listener,
                             public juce::Button::Listener
{
public:
    explicit ZRControlBottomPanel (ZRManager& manager);
    ~ZRControlBottomPanel() override;

    /** The right-click road to the context menu: called with a control's
        identifier and the control; empty until the editor installs it, and
        never called while empty. */
    std::function<void (juce::String, juce::Component*)> onShowPopupForComponent;

    //==============================================================================
    /** Opens the context menu for the places that carry no identifier of their
        own: the value areas of the velocity widgets and the direction toggle. */
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Where a velocity widget shows its value, in its own coordinates: from
        its left edge (its icon is hidden) to its arrows. */
    static juce::Rectangle<int> valueAreaOf (const ZRLFSliderComponent& widget);

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    void minNoteChanged (int note) override;
    void maxNoteChanged (int note) override;
    void randomVelocityActiveChanged (bool active) override;
    void minVelocityChanged (int velocity) override;
    void maxVelocityChanged (int velocity) override;
    void linkRangeNotesActiveChanged (bool active) override;
    void retriggerActiveChanged (bool active) override;
    void playChanged (bool playing) override;
    void linkPlayWithDAWChanged (bool link) override;
    void keyboardModeActiveChanged (bool active) override;
    void invertDirectionChanged (bool inverted) override;
    void useInputNotesChanged (bool use) override;
    void colourWasUpdated() override;

    //==============================================================================
    ZRManager& manager;
    ZRLumenfoldModel* model;
    ZRLabelLAF labelLook;

    // The four range labels stand in one row and are read together: one size
    // for all of them, each on one line.
    ZRLabelGroup::Ptr rangeLabels { new ZRLabelGroup (1) };

    std::unique_ptr<juce::Label> minNoteLabel, maxNoteLabel;
    std::unique_ptr<ZRLFSliderComponent> minNoteSlider, maxNoteSlider;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> linkRangeNotesButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> randomVelocityButton;
    std::unique_ptr<juce::Label> minVelocityLabel, maxVelocityLabel;
    std::unique_ptr<ZRLFSliderComponent> minVelocitySlider, maxVelocitySlider;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> keyboardModeButton, retriggerButton, linkPlayWithDawButton,
        invertDirectionButton;
    std::unique_ptr<ZRButtonWithTwoIconCustomColour> playButton;
    std::unique_ptr<ZRMidiRecorderController> midiRecorderController;

private:
    void addLabel (std::unique_ptr<juce::Label>& slot, const juce::String& text);
    void addButtonIdAndToolTip (juce::Button* button, const juce::String& identifier);
    void addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& slot, const juce::String& imageName);
    std::unique_ptr<ZRLFSliderComponent> addSlider (bool noteNames, const juce::String& identifier);

    /** The low velocity counts only in keyboard mode or with random velocity. */
    void applyLowVelocityRule();

    /** Play is the host's while play follows it, and the keys' in keyboard mode. */
    void applyPlayRule();

    /** Edits a flag as one undo step. */
    template <typename Setter>
    void editAsOneStep (Setter&& setter);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRControlBottomPanel)
};
