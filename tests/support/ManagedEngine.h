#pragma once

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"

namespace lumenfold::test
{
//==============================================================================
/**
    The engine inside the real central owner, for tests that need what only the
    owner has: the host report queue, the MIDI manager, the other managers.
    Building it installs the factory presets in the home folder and may start the
    update check; a test of the engine alone builds a HeadlessEngine instead.
    Same members as HeadlessEngine, so a rig can be built on either.
*/
struct ManagedEngine
{
    explicit ManagedEngine (ZRProcessor* processor = nullptr)
        : playhead (processor)
        , manager (processor, playhead)
    {
    }

    ZRPlayhead playhead;
    ZRManager manager;
    ZRLumenfoldModel& model{manager.getModel()};
};
} // namespace lumenfold::test
