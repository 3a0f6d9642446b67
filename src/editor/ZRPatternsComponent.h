#pragma once

#include <JuceHeader.h>

#include <array>
#include <memory>

#include "library/ZRLibraryManager.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

class ZRManager;

//==============================================================================
/**
    The strip of the eight pattern slots, drawn as rings and discs, with the
    clear toggle that arms the library's delete mode in the margin on its left.

    A left click (ctrl held or not) on a slot is one press of that slot in the
    library: store into an empty slot, recall an occupied one, or empty it in
    delete mode. No undo step is recorded. The slots keep no state: they read
    the library's slot states and the look each time they paint.
*/
class ZRPatternsComponent : public juce::Component,
                            public ZRLibraryManager::Listener
{
public:
    //==============================================================================
    /** How one slot is drawn. Diameters are multiples of R, half the larger side
        of the slot; a diameter of 0 draws nothing. Alphas are 0..255 and apply
        to the look's main colour. */
    struct SlotDrawing
    {
        float discDiameter = 0.0f;
        juce::uint8 discAlpha = 0;
        float ringDiameter = 0.0f;
        bool cross = false;
        float opacity = 1.0f;

        bool operator== (const SlotDrawing& other) const noexcept
        {
            return discDiameter == other.discDiameter && discAlpha == other.discAlpha
                   && ringDiameter == other.ringDiameter && cross == other.cross && opacity == other.opacity;
        }
    };

    /** The drawing of a slot in the given state. */
    static SlotDrawing drawingFor (bool deleteMode, bool occupied, bool loaded, bool hovered) noexcept;

    //==============================================================================
    /** One slot: a button with an empty name whose text, the slot number, is
        never drawn. */
    class ZRPatternButton : public juce::Button
    {
    public:
        ZRPatternButton (ZRManager& manager, juce::uint8 slotIndex);

        /** Right-button presses and releases are dropped; ctrl is not filtered. */
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        /** Sets the component opacity for the library's state: empty slots fade
            while delete mode is armed. */
        void updateOpacity();

        juce::uint8 getSlotIndex() const noexcept { return slotIndex; }

    private:
        SlotDrawing currentDrawing (bool hovered) const;

        ZRManager* manager;
        juce::uint8 slotIndex;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPatternButton)
    };

    //==============================================================================
    explicit ZRPatternsComponent (ZRManager& manager);
    ~ZRPatternsComponent() override;

    /** The slots share 0.8 of the width, centred; the clear toggle takes the
        width of the first slot at the left edge. */
    void resized() override;

    void patternWasChanged() override;
    void deletePatternActiveChanged (bool active) override;

    /** Takes the look's main colour for the clear toggle's icon. */
    void updateColour();

    ZRPatternButton& getSlot (int slot) noexcept { return *patternButtons[(size_t) slot]; }
    ZRButtonWithOneIconCustomColour& getClearToggle() noexcept { return *clearToggle; }

private:
    ZRManager& manager;
    ZRLibraryManager* libraryManager;
    std::array<std::unique_ptr<ZRPatternButton>, ZRLibraryManager::numPatterns> patternButtons;
    std::unique_ptr<ZRButtonWithOneIconCustomColour> clearToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPatternsComponent)
};
