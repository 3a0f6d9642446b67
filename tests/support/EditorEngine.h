#pragma once

#include <JuceHeader.h>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"

namespace lumenfold::test
{
/** What the editor's panels are built from, without a processor: a playhead,
    the central owner and the model and look manager it builds. */
struct EditorEngine
{
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRLumenfoldModel& model = manager.getModel();
};
} // namespace lumenfold::test
