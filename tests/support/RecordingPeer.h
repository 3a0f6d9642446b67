#pragma once

#include <JuceHeader.h>

namespace lumenfold::test
{
/**
    A desktop window's peer that shows nothing: it keeps the bounds it is
    given and every area it is asked to repaint. A window with this peer takes
    part in the desktop (its list of windows, screen coordinates, isShowing)
    while neither the display server nor its pointer can ever reach it, so a
    test learns exactly which repaints the program itself asked for.
*/
class RecordingPeer : public juce::ComponentPeer
{
public:
    RecordingPeer (juce::Component& c, int styleFlags)
        : juce::ComponentPeer (c, styleFlags)
    {
    }

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return true; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint (const juce::Rectangle<int>& area) override { repainted.add (area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {}; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

    /** Every area asked to be repainted, in the window's coordinates. */
    juce::RectangleList<int> repainted;

private:
    juce::Rectangle<int> bounds;
};

/** A window on the desktop whose peer is a RecordingPeer. */
struct RecordingWindow : public juce::Component
{
    explicit RecordingWindow (juce::Rectangle<int> screenBounds)
    {
        setBounds (screenBounds);
        setVisible (true);
        addToDesktop (0);
    }

    ~RecordingWindow() override { removeFromDesktop(); }

    RecordingPeer& recordingPeer() { return *dynamic_cast<RecordingPeer*> (getPeer()); }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new RecordingPeer (*this, styleFlags); }
};
} // namespace lumenfold::test
