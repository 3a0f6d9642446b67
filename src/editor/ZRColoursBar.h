#pragma once

#include <JuceHeader.h>

#include <array>
#include <memory>

#include "look/ZRCallOutBoxLAF.h"
#include "look/ZRColourButton.h"
#include "look/ZRColourTextButton.h"
#include "look/ZRDestinationsColours.h"
#include "look/ZRLookManager.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

class ZRManager;
class ZRColourPicker;

//==============================================================================
/**
    The look bar: a swatch for each of the four look colours (each with its own
    reset), "SET AS DEFAULT SKIN", "RESET TO FACTORY", spectator mode, random
    colours and look import and export.

    A thin face over the look manager: every click calls one of its operations
    or opens the colour picker, and the bar follows the look as its listener.
    Inside its frame it always paints in the fixed factory colours, so it stays
    legible whatever look is set; only the outer frame and the swatch dots show
    the look.

    An open colour picker never outlives the bar's hold on it: the bar ends the
    picker's run, cuts its callbacks and closes its box when it is destroyed,
    since the host may close the editor at any moment.
*/
class ZRColoursBar : public juce::Component,
                     public juce::ChangeListener,
                     public ZRLookManager::Listener
{
public:
    using ZRColourButton = ::ZRColourButton;
    using ZRColourTextButton = ::ZRColourTextButton;
    using ZRCallOutBoxLAF = ::ZRCallOutBoxLAF;

    explicit ZRColoursBar (ZRManager& manager);
    ~ZRColoursBar() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** A colour selector's change goes to the destination being edited; other
        broadcasters are ignored. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void colourWasUpdated() override;
    void spectatorModeChanged (bool on) override;

    //==============================================================================
    /** Opens the colour picker for a destination in a call-out box pointing at
        its swatch. */
    void showColourComponent (const ZRDestinationsColours& destination);

    /** Builds the picker for a destination, wired to the look and the undo
        history and holding the destination's colour, without showing it: the
        first half of showColourComponent. The bar keeps a weak hold on it. */
    std::unique_ptr<ZRColourPicker> createColourPicker (ZRDestinationsColours destination);

    /** The picker of the last opening while it lives, else null. */
    ZRColourPicker* getColourPicker() const noexcept;

    /** The call-out box of the last opening while it lives, else null. */
    juce::CallOutBox* getCallOutBox() const noexcept { return callOutBox.getComponent(); }

    /** Puts the destination's default colour back, as one undo step. */
    void resetColour (ZRDestinationsColours destination);

    /** The swatch of a destination. */
    ZRColourButton& getColourButton (ZRDestinationsColours destination) const noexcept;

    //==============================================================================
    ZRCallOutBoxLAF callOutBoxLAF;

    std::unique_ptr<ZRColourButton> backgroundColourButton, mainColourButton,
        centerNotesColourButton, outerNotesColourButton;

    std::unique_ptr<ZRColourTextButton> setAsDefaultSkinButton, resetToFactoryButton;

    std::unique_ptr<ZRButtonWithOneIconCustomColour> spectatorButton, randomColoursButton,
        importLookButton, exportLookButton;

private:
    //==============================================================================
    std::unique_ptr<ZRColourButton> makeSwatch (const juce::String& title, ZRDestinationsColours destination,
                                                const juce::String& swatchID, const juce::String& resetID);

    std::unique_ptr<ZRColourTextButton> makeTextButton (const juce::String& text, const juce::String& componentID,
                                                        bool drawRightLine);

    std::unique_ptr<ZRButtonWithOneIconCustomColour> makeIconButton (const juce::String& imageName,
                                                                     const juce::String& componentID);

    /** Detaches an open picker from the bar and closes its box. */
    void closeColourPicker();

    ZRManager& manager;
    ZRLookManager* lookManager;

    juce::Component::SafePointer<ZRColourPicker> colourPicker;
    juce::Component::SafePointer<juce::CallOutBox> callOutBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRColoursBar)
};
