#include "core/ZRStateApplyLock.h"

#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"
#include "midi/ZRMidiMappingsManager.h"

ZRStateApplyLock::ZRStateApplyLock (const juce::CriticalSection& callbackLock, const ZRManager& manager)
    : locks (callbackLock,
             {&manager.getLookManager().getLock(),
              &manager.getLock(),
              &manager.getLibraryManager().lock,
              &manager.getModel().getLock()})
    , applying (ZRThreadActivity::Kind::wholeStateApply)
    , recomputeOnce (manager.getModel())
{
    // A learned controller kept by a block before this apply must not land
    // on the state it brings.
    manager.getMidiMappingsManager().dropKeptControllers();
}
