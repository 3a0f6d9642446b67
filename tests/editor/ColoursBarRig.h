#pragma once

#include <JuceHeader.h>

#include "TestHelpers.h"
#include "editor/ZRColoursBar.h"
#include "look/LookManagerRig.h"

namespace lumenfold::test
{
/** A look bar 1000 x 24 inside a window-sized parent of 1000 x 800, as the
    editor places it, over a headless manager whose default look file lives in
    a scratch folder. */
struct ColoursBarRig : public LookRig
{
    ColoursBarRig()
    {
        look.defaultLookFile = folder.getChildFile ("lookDefault.lflook");
        top.setSize (1000, 800);
        bar = std::make_unique<ZRColoursBar> (manager);
        top.addAndMakeVisible (*bar);
        bar->setBounds (0, 40, 1000, juce::roundToInt (0.03f * 800.0f));
    }

    ZRActionManager& actions() { return manager.getActionManager(); }

    juce::Component top;
    std::unique_ptr<ZRColoursBar> bar;
};
} // namespace lumenfold::test
