/*
 * Compares frames from the cheapest values to the dearest: counts and switches, then bars, then
 * steps.
 */
#include "ZROrbitFrame.h"

bool ZROrbitFrame::Step::operator== (const Step& other) const noexcept
{
    return position == other.position && flash == other.flash && note == other.note && active == other.active && selected == other.selected;
}

bool ZROrbitFrame::operator== (const ZROrbitFrame& other) const noexcept
{
    // Once numSteps and barActive are known to match, the loops below can take both from this
    // frame alone.
    if (numSteps != other.numSteps || showNotes != other.showNotes || showLines != other.showLines || quantize != other.quantize || barActive != other.barActive)
        return false;

    for (size_t bar = 0; bar < barFlash.size(); ++bar)
        if (barActive[bar] && barFlash[bar] != other.barFlash[bar])
            return false;

    for (int i = 0; i < numSteps; ++i)
        if (!(steps[(size_t) i] == other.steps[(size_t) i]))
            return false;

    return true;
}
