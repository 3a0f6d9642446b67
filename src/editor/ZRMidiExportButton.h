#pragma once

#include <JuceHeader.h>

#include <functional>
#include <memory>

#include "look/ZRColours.h"

class ZRManager;

//==============================================================================
/**
    The drag-out button of the capture controls: dragging from it out of its
    own bounds writes the capture to a file in the temporary folder named
    after the current minute ("Lumenfold_%Y-%m-%d_%H-%M.mid") and drags that
    file to whatever lies under the pointer (a host's track, the desktop).

    One drag at a time: the button is not ready again until the running drag
    ends. When the system refuses to start a drag it never reports an end, so
    the button makes itself ready again at once instead of going dead.

    Nothing happens while the capture holds no events, nor while the pointer
    stays inside the button. Message thread.
*/
class ZRMidiExportButton : public juce::Button
{
public:
    explicit ZRMidiExportButton (ZRManager& manager);
    ~ZRMidiExportButton() override;

    //==============================================================================
    void mouseDrag (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Rebuilds the icon: the main colour while pressed or on, else the off
        colour. The face otherwise ignores hover and press. */
    void updateColour();

    /** The file a drag now would write: the temporary folder, named after the
        minute of the given local time. */
    static juce::File dragFileFor (juce::Time time);

    //==============================================================================
    /** Starts an external drag of files, as
        juce::DragAndDropContainer::performExternalDragDropOfFiles does: the
        files, whether they may be moved, the source component and what to call
        when the drag ends; false when no drag started. Replaceable for tests. */
    using DragStarter = std::function<bool (const juce::StringArray&, bool, juce::Component*, std::function<void()>)>;

    DragStarter startDrag;

    //==============================================================================
    /** Margin of the icon on every side, in percent of the button's height. */
    float iconInsetPercent = 0.0f;

    /** The recoloured "drag" image; empty when the registry lacks it. */
    std::unique_ptr<juce::Drawable> icon;

    juce::Colour offColour{ZRColours::mainColour.withAlpha ((juce::uint8) 0x99)};
    juce::Colour mainColour{ZRColours::mainColour};

    /** No drag is running. */
    bool dragReady = true;

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiExportButton)
};
