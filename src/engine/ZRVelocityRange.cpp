#include "ZRVelocityRange.h"

#include "engine/ZRLumenfoldModel.h"

void ZRVelocityRange::restore (ZRLumenfoldModel& model, int minVelocity, int maxVelocity)
{
    const auto low = juce::jlimit (0, 127, minVelocity);
    const auto high = juce::jlimit (low, 127, maxVelocity);

    // Raising the minimum above the present maximum needs the new maximum first;
    // any other move is safe with the minimum first.
    if (low > model.getMaxVelocity())
    {
        model.setMaxVelocity (high, false);
        model.setMinVelocity (low, false);
    }
    else
    {
        if (low != model.getMinVelocity())
            model.setMinVelocity (low, false);
        if (high != model.getMaxVelocity())
            model.setMaxVelocity (high, false);
    }
}
