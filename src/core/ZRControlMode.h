#pragma once

#include <JuceHeader.h>

/** The editor's control mode, stored in one byte and saved as its number. */
enum class ZRControlMode : juce::uint8
{
    global = 0,     ///< the mode button labelled "GLOBAL"
    control = 1     ///< the mode button labelled "CONTROL"
};
