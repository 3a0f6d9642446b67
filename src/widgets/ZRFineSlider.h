#pragma once

#include "widgets/ZRSlider.h"

/**
    A value slider that, while snapToIntegersWhileDragging is on, rounds the
    values a drag produces to whole numbers. Typed values and arrow steps are
    not rounded here; they follow the range's interval as usual.
*/
class ZRFineSlider : public ZRSlider
{
public:
    ZRFineSlider();
    ~ZRFineSlider() override;

    double snapValue (double attemptedValue, DragMode dragMode) override;

    bool snapToIntegersWhileDragging = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRFineSlider)
};
