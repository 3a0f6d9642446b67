#include "core/ZRStateApplyLock.h"

#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"

ZRStateApplyLock::ZRStateApplyLock (const juce::CriticalSection& callbackLock, const ZRManager& manager)
    : locks (callbackLock,
             {&manager.getLookManager().getLock(),
              &manager.getLock(),
              &manager.getLibraryManager().lock,
              &manager.getModel().getLock()})
    , applying (ZRThreadActivity::Kind::wholeStateApply)
    , recomputeOnce (manager.getModel())
{
}
