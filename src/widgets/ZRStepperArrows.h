#pragma once

#include <JuceHeader.h>

#include <memory>

#include "widgets/ZRRepeatingIconButton.h"

/** The up and down arrows the slider and combo widgets share. */
namespace ZRStepperArrows
{
/** The arrows repeat after being held this long, then at the second rate. */
constexpr int firstRepeatMs = 1000;
constexpr int repeatMs = 100;

/** The two arrow glyphs are pulled towards the middle line by this share of
    their button's height. */
constexpr float arrowShiftPercent = 19.0f;

/** An arrow that repeats while held and does not swallow right clicks; a
    ZRRepeatingIconButton. */
inline std::unique_ptr<ZRButtonWithOneIconCustomColour> make (bool up)
{
    auto arrow = std::make_unique<ZRRepeatingIconButton> (up ? "arrow_up" : "arrow_down", firstRepeatMs, repeatMs);
    arrow->ignoreContextClicks = false;
    arrow->iconInsetPercent = 33.0f;
    arrow->iconOffsetYPercent = up ? arrowShiftPercent : -arrowShiftPercent;
    return arrow;
}
} // namespace ZRStepperArrows
