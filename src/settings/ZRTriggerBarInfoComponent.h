#pragma once

#include <JuceHeader.h>

#include <memory>

#include "look/ZRIndexButtonLAF.h"
#include "settings/ZRComboCustomItemWithButton.h"
#include "settings/ZRLed.h"
#include "widgets/ZRLFComboBoxComponent.h"
#include "widgets/ZRLFSliderComponent.h"
#include "widgets/ZRTextButton.h"

class ZRManager;

//==============================================================================
/**
    One trigger bar's row in the MIDI output block: from left to right a light
    that flashes when the bar plays, the bar's number (a toggle that switches
    the bar on and off), its MIDI channel and its octave with the random-octave
    toggle.

    The block gives the controls their identifiers, listens to them and writes
    the managers; the row itself handles its octave drop-down, whose five items
    each carry a toggle that lets random-octave mode pick that octave or not.
    Those toggles write the model's table directly, under the model's lock,
    with no undo step: the table has no setter and is not part of any undo
    snapshot.
*/
class ZRTriggerBarInfoComponent : public juce::Component,
                                  public juce::Button::Listener
{
    ZRManager& manager;
    const unsigned char barIndex;

public:
    using ZRLed = ::ZRLed;
    using ZRIndexButtonLAF = ::ZRIndexButtonLAF;

    ZRTriggerBarInfoComponent (ZRManager& manager, unsigned char barIndex);
    ~ZRTriggerBarInfoComponent() override;

    /** Marks the item of the bar's octave as selected (its text opaque) and sets
        each include toggle from the model's table, without notification. Runs
        each time the octave list opens, and after every octave change. */
    void updateOctaveCustomItems();

    /** Neither repaints: the block repaints as a whole. */
    void setMainColour (const juce::Colour& colour);
    void setBackgroundColour (juce::Colour colour);

    unsigned char getBarIndex() const noexcept { return barIndex; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The include toggles' clicks. */
    void buttonClicked (juce::Button* button) override;

    //==============================================================================
    // The block reaches these directly to wire and drive them.

    std::unique_ptr<ZRLFComboBoxComponent> channelCombo;
    std::unique_ptr<ZRLFComboBoxComponent> octaveCombo;

    /** A second voice per bar that the engine keeps but never plays; never laid
        out, so never seen. */
    std::unique_ptr<ZRLFSliderComponent> secondVoice;

    std::unique_ptr<ZRLed> led;

    /** The octave list's items, for options 0..4. */
    juce::OwnedArray<ZRComboCustomItemWithButton> octaveItems;

    ZRIndexButtonLAF indexLook;
    std::unique_ptr<ZRTextButton> indexButton;

    juce::Colour backgroundColour;
    juce::Colour mainColour;

    /** The random-octave toggle, which is the octave widget's icon. */
    juce::Button& getRandomOctaveToggle() noexcept { return *octaveCombo->icon; }

private:
    void selectOctaveItem (int itemId);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTriggerBarInfoComponent)
};
