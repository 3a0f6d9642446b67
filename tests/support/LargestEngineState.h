#pragma once

#include <JuceHeader.h>

#include "core/ZRManager.h"
#include "engine/ZREngineStateXml.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRLibraryManager.h"

namespace lumenfold::test
{
/** Loads the largest engine state this program keeps: every scale it takes,
    each with the longest name it takes. */
inline void loadLargestScaleList (ZRManager& manager)
{
    juce::XmlElement state (ZRGlobal::stateXmlTag);
    auto* scales = state.createNewChildElement (ZRLumenfoldModel::stateElementTag)->createNewChildElement ("scalesList");

    for (int s = 0; s < ZREngineStateXml::maximumScales; ++s)
    {
        auto* scale = scales->createNewChildElement ("scale");
        scale->setAttribute ("name", juce::String (s).paddedLeft ('&', ZREngineStateXml::maximumScaleNameLength));

        for (int k = 0; k < 12; ++k)
            scale->createNewChildElement ("interval")->setAttribute ("i" + juce::String (k), k);
    }

    manager.loadStateFromXml (&state, false);
}

/** Stores the largest engine state into every pattern slot. */
inline void fillEveryPatternSlotWithTheLargestState (ZRManager& manager)
{
    loadLargestScaleList (manager);

    for (int slot = 0; slot < ZRKeptPatterns::numSlots; ++slot)
        manager.getLibraryManager().patternPressed ((juce::uint8) slot);
}
} // namespace lumenfold::test
