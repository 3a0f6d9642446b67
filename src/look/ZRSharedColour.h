#pragma once

#include <JuceHeader.h>

#include <atomic>

//==============================================================================
/**
    A colour that one thread may change while others read it: kept as one packed
    ARGB word, so every read sees a whole colour.

    A host may apply a saved state on its own thread while the editor paints
    and an undo record copies the look, so the look's colours are held in
    these. They read as juce::Colour values (the few readers the panels use are
    passed on), and a copy is a snapshot of the colour at that moment.
*/
class ZRSharedColour
{
public:
    explicit ZRSharedColour (juce::Colour initial) noexcept : argb (initial.getARGB()) {}
    ZRSharedColour (const ZRSharedColour& other) noexcept : argb (other.getARGB()) {}

    ZRSharedColour& operator= (juce::Colour colour) noexcept
    {
        argb = colour.getARGB();
        return *this;
    }

    ZRSharedColour& operator= (const ZRSharedColour& other) noexcept { return *this = other.get(); }

    juce::Colour get() const noexcept { return juce::Colour (argb.load()); }
    operator juce::Colour() const noexcept { return get(); }

    juce::uint32 getARGB() const noexcept { return argb.load(); }
    bool isOpaque() const noexcept { return get().isOpaque(); }
    juce::Colour withAlpha (juce::uint8 alpha) const noexcept { return get().withAlpha (alpha); }
    juce::Colour withAlpha (float alpha) const noexcept { return get().withAlpha (alpha); }

    friend bool operator== (const ZRSharedColour& a, const ZRSharedColour& b) noexcept { return a.getARGB() == b.getARGB(); }
    friend bool operator!= (const ZRSharedColour& a, const ZRSharedColour& b) noexcept { return ! (a == b); }
    friend bool operator== (const ZRSharedColour& a, juce::Colour b) noexcept { return a.getARGB() == b.getARGB(); }
    friend bool operator!= (const ZRSharedColour& a, juce::Colour b) noexcept { return ! (a == b); }
    friend bool operator== (juce::Colour a, const ZRSharedColour& b) noexcept { return b == a; }
    friend bool operator!= (juce::Colour a, const ZRSharedColour& b) noexcept { return ! (b == a); }

private:
    std::atomic<juce::uint32> argb;
};
