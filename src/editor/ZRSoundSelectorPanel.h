#pragma once

#include <JuceHeader.h>

#include "look/ZRDropShadow.h"

#include <array>
#include <memory>

#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "sampler/ZRSampler.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRButtonWithTwoIconCustomColour.h"

class ZRManager;

//==============================================================================
/**
    The standalone application's choice of preview sound: a small card titled
    "SOUNDS" in the middle of an editor-sized overlay, with the five embedded
    sounds and a no-sound switch, and a close icon.

    The buttons only mirror the sampler: every change of its sound, from here,
    from undo or from a loaded state, re-marks them without notification.

    Choosing another sound records two undo steps: the sound button that goes
    off in the radio group runs its own action first and reloads the old
    sound, then the new one loads. Kept on purpose, so that undo walks back
    through the same states as before.

    The overlay itself takes no clicks: outside the buttons they reach the
    editor under it, and only the close icon closes the card.
*/
class ZRSoundSelectorPanel : public juce::Component,
                             public ZRSampler::Listener,
                             public ZRLookManager::Listener
{
public:
    /** Works without a sampler (the plug-in has none): the buttons then do
        nothing and mark no sound. */
    explicit ZRSoundSelectorPanel (ZRManager& manager);
    ~ZRSoundSelectorPanel() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void selectedFactorySoundChanged (ZRSampler* sampler, int index) override;
    void colourWasUpdated() override;

    /** The card's bounds in a panel of the given size. */
    static juce::Rectangle<int> cardBounds (int width, int height) noexcept;

    /** The five sound buttons, by factory sound index. */
    std::array<ZRButtonWithOneIconCustomColour*, 5> soundButtons() const noexcept;

    //==============================================================================
    static constexpr int radioGroup = 51;
    static constexpr float iconInsetPercent = 30.0f;
    static constexpr const char* title = "SOUNDS";

    ZRManager& manager;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> kalimbaButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> guitarButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> xylophoneButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> glassButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> pianoButton;
    std::unique_ptr<ZRButtonWithTwoIconCustomColour> noSoundButton;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> closeButton;
    ZRDropShadow dropShadow{juce::Colours::black.withAlpha ((juce::uint8) 0x66), 8, {}};
    juce::Colour mainColour = ZRColours::mainColour;
    juce::Colour backgroundColour = ZRColours::background;

private:
    /** Loads factory sound index (-1 for none) as one undo step. */
    void selectSound (int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSoundSelectorPanel)
};
