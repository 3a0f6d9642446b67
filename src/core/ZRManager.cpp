#include "ZRManager.h"

#include "core/ZRVersion.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "parameters/ZRExposedParameter.h"

std::atomic<ZRManager::RunMode> ZRManager::runModeOverride{ZRManager::RunMode::detect};

//==============================================================================
ZRManager::ZRManager (ZRProcessor* owningProcessor, ZRPlayhead& processorPlayhead)
    : processor (owningProcessor)
    , playhead (processorPlayhead)
    , midiManager (*this)
    , actionManager (owningProcessor, *this)
    , hostReports (maxReportedParameters, [this] (int slot)
                   { deliverHostReport (slot); })
{
    for (auto& parameter : reportedParameters)
        parameter = nullptr;

    for (auto& value : reportedValues)
        value = 0.0f;

    model = std::make_unique<ZRLumenfoldModel> (*this);
    libraryManager = std::make_unique<ZRLibraryManager> (*this);
    midiMappingsManager = std::make_unique<ZRMidiMappingsManager> (*this);
    lookManager = std::make_unique<ZRLookManager> (*this);
}

ZRManager::~ZRManager()
{
    // A queued report would run the parameter's set function, which calls into the
    // model: stop them before any manager goes.
    hostReports.stop();
}

//==============================================================================
bool ZRManager::isStandalone() noexcept
{
    switch (runModeOverride.load())
    {
        case RunMode::plugin:
            return false;
        case RunMode::standalone:
            return true;
        case RunMode::detect:
            break;
    }

    return juce::JUCEApplicationBase::isStandaloneApp();
}

ZRManager::ScopedRunModeOverride::ScopedRunModeOverride (RunMode mode)
    : previous (runModeOverride.exchange (mode))
{
}

ZRManager::ScopedRunModeOverride::~ScopedRunModeOverride()
{
    runModeOverride = previous;
}

//==============================================================================
bool ZRManager::isVersionGreater (const juce::String& a, const juce::String& b)
{
    // One comparison for the whole program: the update check uses the same one.
    return ZRVersion::isVersionGreater (a, b);
}

//==============================================================================
void ZRManager::setExposedParameterValue (ZRExposedParameter* parameter, float normalisedValue)
{
    if (parameter == nullptr || isStandalone())
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        parameter->setValueNotifyingHost (normalisedValue);
        return;
    }

    for (int slot = 0; slot < maxReportedParameters; ++slot)
    {
        auto& place = reportedParameters[(size_t) slot];
        auto* holder = place.load();

        if (holder == nullptr)
        {
            // Claim a free place; when another thread claimed it first, it may have
            // done so for this same parameter.
            if (!place.compare_exchange_strong (holder, parameter) && holder != parameter)
                continue;
        }
        else if (holder != parameter)
        {
            continue;
        }

        reportedValues[(size_t) slot] = normalisedValue;
        hostReports.post (slot);
        return;
    }

    // More parameters than the processor ever registers.
    jassertfalse;
}

void ZRManager::deliverHostReport (int slot)
{
    auto* parameter = reportedParameters[(size_t) slot].load();

    if (parameter != nullptr && !isStandalone())
        parameter->setValueNotifyingHost (reportedValues[(size_t) slot].load());
}
