#pragma once

#include <JuceHeader.h>

#include "engine/ZRLumenfoldModel.h"
#include "shared/ZRLocksTakenTogether.h"
#include "shared/ZRThreadActivity.h"

class ZRManager;

//==============================================================================
/**
    The callback lock as a whole state is applied under it (a state or preset
    load, an undo step, a pattern recall), with every lock the apply takes
    after it: the look's, the manager's, the preset library's and the engine
    model's, in the lock order (see ZRManager).

    Every block waits while the apply holds the callback lock, so the apply
    must not wait for anyone meanwhile, nor copy or build what it applies:
    that is made ready before this is taken (ZRPreparedState, and
    ZREngineStateXml::Prepared for a pattern recall), and under it values are
    set and owned parts (the pattern store, the scale list) exchanged, the
    replaced ones freed after. Other threads hold those locks without
    the callback lock, some for a while (a host saving the state copies the
    engine's values under its lock); all of them are taken here together, none
    waited for while another is held (see ZRLocksTakenTogether), and kept until
    the apply ends. What the apply takes further on (a step's, the scale
    state's, the MIDI manager's or the mappings' lock) is held by others only
    for a few instructions. The steps are recomputed once, as the apply ends,
    rather than by every setter it calls (see ZRLumenfoldModel::ScopedRecomputeOnce).

    Never used on the audio thread, which must not wait for the engine.
*/
class ZRStateApplyLock
{
public:
    ZRStateApplyLock (const juce::CriticalSection& callbackLock, const ZRManager& manager);

private:
    // The activity spans the recomputation the apply ends with: it is part of
    // the hold.
    const ZRLocksTakenTogether locks;
    const ZRThreadActivity::Scope applying;
    const ZRLumenfoldModel::ScopedRecomputeOnce recomputeOnce;

    JUCE_DECLARE_NON_COPYABLE (ZRStateApplyLock)
};
