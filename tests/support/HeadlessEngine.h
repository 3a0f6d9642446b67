#pragma once

#include "FakeEngineOwner.h"

#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"

namespace lumenfold::test
{
//==============================================================================
/**
    The engine on its own: a playhead, a fake owner and the model. No central owner is built, so nothing is installed or written in the
    home folder and no update check starts; a test that needs the real owner
    (host report queue, MIDI manager, managers) builds a ManagedEngine instead.
*/
struct HeadlessEngine
{
    /** With a processor, the playhead guards its changes with the processor's
        callback lock, as in the program. */
    explicit HeadlessEngine (ZRProcessor* processor = nullptr)
        : playhead (processor)
    {
        manager.model = &model;
    }

    ZRPlayhead playhead;
    FakeEngineOwner manager{playhead};
    ZRLumenfoldModel model{manager};
};
} // namespace lumenfold::test
