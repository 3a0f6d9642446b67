#pragma once

#include <JuceHeader.h>

#include <memory>

#include "look/ZRColours.h"
#include "look/ZRDropShadow.h"
#include "look/ZRLabelLAF.h"
#include "widgets/ZRTextField.h"
#include "look/ZRLookManager.h"

class ZRManager;
class ZRButtonWithOneIconCustomColour;

//==============================================================================
/**
    The save-preset dialog over the whole editor: a light veil with a centred
    box holding the author and preset-name fields, SAVE and a close button.
    Shown, the name field proposes the current preset's name with its trailing
    number raised by one. SAVE refuses an empty name and asks before it
    overwrites a preset, also one another instance wrote since the last scan.

    The editor shows and hides it from the manager's save-preset flag and calls
    prepareToShow after each change; it hides itself by clearing the flag.
*/
class ZRSavePresetComponent : public juce::Component,
                              private juce::Button::Listener,
                              private ZRLookManager::Listener
{
public:
    explicit ZRSavePresetComponent (ZRManager& manager);
    ~ZRSavePresetComponent() override;

    /** While the dialog is visible and a preset is current, puts the proposed
        name into the name field, selected and focused; otherwise the field
        keeps its text. */
    void prepareToShow();

    /** The name proposed after name: its trailing decimal digits, taken as a
        number of any length, raised by one and written without leading
        zeros; name followed by " 1" when it ends in no digit. */
    static juce::String proposeName (const juce::String& name);

    /** The box inside a dialog of this size, in whole pixels. */
    static juce::Rectangle<int> boxBounds (int width, int height) noexcept;

    /** SAVE, as the button and the Return key do it. */
    void save();

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void colourWasUpdated() override;

    //==============================================================================
    ZRManager& manager;
    ZRLabelLAF titleLook;
    ZRLabelLAF labelLook;
    std::unique_ptr<juce::Label> titleLabel, authorLabel, presetNameLabel;
    std::unique_ptr<ZRTextField> presetNameEditor, authorEditor;
    std::unique_ptr<juce::TextButton> saveButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> closeButton, clearPresetNameButton, clearAuthorButton;
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};
    ZRDropShadow dropShadow{juce::Colours::black, 8, {}};

private:
    void buttonClicked (juce::Button*) override;
    void addLabel (std::unique_ptr<juce::Label>& label, const juce::String& text);
    void addDrawableButton (std::unique_ptr<ZRButtonWithOneIconCustomColour>& button, const juce::String& imageName, bool toggles);
    std::unique_ptr<ZRTextField> makeField (const juce::String& placeholder);

    /** Whether SAVE must ask first: a listed preset has the name, or a file of
        the name waits in the presets root that the last scan did not see. */
    bool presetExists (const juce::String& name) const;

    /** Writes the fields' texts as a preset; closes on success, else selects
        the name. */
    void writePreset();

    void closeDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSavePresetComponent)
};
