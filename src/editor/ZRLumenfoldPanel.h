#pragma once

#include <JuceHeader.h>

#include <array>
#include <memory>

#include "editor/ZRCircularSequencer.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRLookManager.h"
#include "widgets/ZRTextButton.h"

class ZRManager;

//==============================================================================
/**
    The orbit area of the main panel: the orbit display centred in a square of
    the area's height, with the eight round trigger-bar toggles placed round it,
    each at the outer end of its bar.

    Clicking a toggle switches its bar in the engine as one undo step; the toggles
    follow the engine's bar flags whatever changed them (host, preset, undo,
    reset) without running their click handlers. The area itself paints nothing
    and lets clicks on the orbit fall through to the main panel.
*/
class ZRLumenfoldPanel : public juce::Component,
                         public ZRLumenfoldModel::Listener,
                         public ZRLookManager::Listener
{
public:
    //==============================================================================
    /** The look-and-feel of the eight toggles, owned by the area and shared by
        them, with the two colours the area keeps in step with the look. */
    class ToggleLook
    {
    public:
        virtual ~ToggleLook() = default;
        virtual juce::LookAndFeel& lookAndFeel() noexcept = 0;
        virtual void setColours (juce::Colour background, juce::Colour main) = 0;
    };

    /** A ToggleLook for any look-and-feel class with public backgroundColour and
        mainColour members, held by value. */
    template <typename LookAndFeelType>
    class ToggleLookOf final : public ToggleLook
    {
    public:
        juce::LookAndFeel& lookAndFeel() noexcept override { return look; }

        void setColours (juce::Colour background, juce::Colour main) override
        {
            look.backgroundColour = background;
            look.mainColour = main;
        }

        LookAndFeelType look;
    };

    //==============================================================================
    /** Builds the view and the toggles. toggleLook, when given, replaces the
        round-button look the area makes for its toggles. */
    explicit ZRLumenfoldPanel (ZRManager& manager, std::unique_ptr<ToggleLook> toggleLook = nullptr);
    ~ZRLumenfoldPanel() override;

    //==============================================================================
    void resized() override;
    void colourWasUpdated() override;
    void triggerBarActiveChanged() override;

    //==============================================================================
    ZRCircularSequencer& getSequencer() noexcept { return *sequencer; }

    /** Toggle of bar 0..7. */
    ZRTextButton& getToggle (int bar) noexcept { return *triggerBarToggles[(size_t) bar]; }

    /** The toggles' look, or null while none is set. */
    ToggleLook* getToggleLook() noexcept { return circleButtonLook.get(); }

private:
    //==============================================================================
    /** The round-button look the area gives its toggles when none is handed in. */
    static std::unique_ptr<ToggleLook> makeDefaultToggleLook();

    void toggleClicked (juce::uint8 bar);

    //==============================================================================
    ZRManager& manager;
    ZRLumenfoldModel& model;

    // Declared before the toggles, so it outlives them.
    std::unique_ptr<ToggleLook> circleButtonLook;

    std::unique_ptr<ZRCircularSequencer> sequencer;
    std::array<std::unique_ptr<ZRTextButton>, ZRLumenfoldModel::numTriggerBars> triggerBarToggles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLumenfoldPanel)
};
