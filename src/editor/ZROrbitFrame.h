#pragma once

#include <JuceHeader.h>

#include <array>

#include "engine/ZRLumenfoldModel.h"

//==============================================================================
/**
    Everything one frame of the orbit display shows that is not in its cached
    layers: the displayed place and flash of every sounding step with the flags
    that change its drawing, the flash of every bar that is on, and the model's
    view switches.

    The display works one out on each tick of its timer and paints the latest;
    two equal frames paint the same pixels, which is how a tick knows that it
    need not paint.
*/
struct ZROrbitFrame
{
    struct Step
    {
        juce::Point<float> position;
        float flash = 0.0f;
        int note = 0;
        bool active = false;
        bool selected = false;

        bool operator== (const Step& other) const noexcept;
    };

    /** Equal when every value that reaches the pixels is equal; steps beyond
        numSteps and flashes of bars that are off do not count. */
    bool operator== (const ZROrbitFrame& other) const noexcept;
    bool operator!= (const ZROrbitFrame& other) const noexcept { return !(*this == other); }

    std::array<Step, ZRLumenfoldModel::numSteps> steps;
    std::array<float, ZRLumenfoldModel::numTriggerBars> barFlash{};
    std::array<bool, ZRLumenfoldModel::numTriggerBars> barActive{};
    int numSteps = 0;
    bool showNotes = false;
    bool showLines = false;
    bool quantize = false;
};
