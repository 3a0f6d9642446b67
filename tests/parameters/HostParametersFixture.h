#pragma once

#include <gtest/gtest.h>

#include "HostParameterProbe.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiRecorder.h"
#include "parameters/ZRExposedParameter.h"
#include "parameters/ZRHostParameters.h"

/** A plug-in's worth of host parameters: a manager with its model, a recorder and
    all 51 parameters registered on a probe host, in host order. */
struct HostParametersFixture : public ::testing::Test
{
    HostParametersFixture()
    {
        ZRHostParameters::registerAll (host, model, recorder);
    }

    ZRExposedParameter& parameter (int index) const
    {
        return *dynamic_cast<ZRExposedParameter*> (host.getParameters()[index]);
    }

    ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRLumenfoldModel& model{manager.getModel()};
    ZRMidiRecorder recorder{manager};
    HostParameterProbe host;
};
