/*
 * Rounds slider values to whole numbers during a drag.
 */
#include "widgets/ZRFineSlider.h"

ZRFineSlider::ZRFineSlider() = default;

ZRFineSlider::~ZRFineSlider() = default;

double ZRFineSlider::snapValue (double attemptedValue, DragMode dragMode)
{
    // While dragging, 2.6 becomes 3.0; with notDragging it stays 2.6.
    if (snapToIntegersWhileDragging && dragMode != notDragging)
        return (double) juce::roundToInt (attemptedValue);

    return attemptedValue;
}
