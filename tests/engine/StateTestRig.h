#pragma once

#include "EngineRig.h"
#include "support/HeadlessEngine.h"

namespace lumenfold::test
{
/**
    A headless engine (playhead, fake owner and model, no processor) with the
    steps laid out as after preparation for playback and a log of what it
    announces. Much cheaper to build than EngineRig, for tests that build many
    engines and need no host parameters.
*/
struct StateTestRig
{
    StateTestRig()
    {
        model.updateOffsets();
        model.updateSpeeds();

        model.listeners.add (&log);
        playhead.listeners.add (&log);
    }

    ~StateTestRig()
    {
        model.listeners.remove (&log);
        playhead.listeners.remove (&log);
    }

    HeadlessEngine engine;
    ZRPlayhead& playhead{engine.playhead};
    FakeEngineOwner& manager{engine.manager};
    ZRLumenfoldModel& model{engine.model};
    EngineLog log;
};
} // namespace lumenfold::test
