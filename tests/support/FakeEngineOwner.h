#pragma once

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZREngineOwner.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "parameters/ZRExposedParameter.h"

#include <array>
#include <atomic>
#include <utility>
#include <vector>

namespace lumenfold::test
{
//==============================================================================
/**
    An engine owner for tests: it hands out a playhead, keeps the bars' MIDI
    channels and writes down every value the engine reports to the host. It
    builds no managers, writes no files and starts no thread.

    The run mode is the program's own (ZRManager::isStandalone), so a test that
    forces it with ZRManager::ScopedRunModeOverride sees the same answer here.
    A report made on the message thread also reaches its parameter at once, as
    the central owner does it; one made on another thread is only written down
    (the central owner would deliver it later, from its timer: a test of that
    builds the real owner). Reports may arrive on the audio thread, so they go
    into a fixed record that never allocates; reports beyond its room are
    counted but not kept.
*/
class FakeEngineOwner : public ZREngineOwner
{
public:
    explicit FakeEngineOwner (ZRPlayhead& playheadToUse)
        : playhead (playheadToUse)
    {
        for (size_t bar = 0; bar < channels.size(); ++bar)
            channels[bar] = ZRGlobal::triggerBarMidiChannelsDefault[bar];
    }

    //==============================================================================
    ZREngineTransport& getTransport() const noexcept override { return playhead; }

    bool runsAsStandalone() const noexcept override { return ZRManager::isStandalone(); }

    void setExposedParameterValue (ZRExposedParameter* parameter, float normalisedValue) override
    {
        const auto index = numReports++;

        if (index < (int) reports.size())
            reports[(size_t) index] = {parameter, normalisedValue};

        if (parameter != nullptr && juce::MessageManager::existsAndIsCurrentThread())
            parameter->setValueNotifyingHost (normalisedValue);
    }

    int getMidiChannelForTriggerBar (int bar) const noexcept override
    {
        return juce::isPositiveAndBelow (bar, (int) channels.size()) ? channels[(size_t) bar].load() : 1;
    }

    /** As the MIDI manager does: a changed channel is stored under the playhead's
        change lock and silences the notes still sounding on the old one. */
    void setMidiChannelForTriggerBar (int bar, int channel) override
    {
        if (!juce::isPositiveAndBelow (bar, (int) channels.size()) || channels[(size_t) bar].load() == channel)
            return;

        const ZRPlayhead::ScopedChangeLock changeLock (playhead);
        channels[(size_t) bar] = channel;

        if (model != nullptr)
            model->requestAllNotesOff();
    }

    //==============================================================================
    /** The reports kept so far, in order, as (parameter, normalised value). */
    std::vector<std::pair<ZRExposedParameter*, float>> getReports() const
    {
        const auto kept = juce::jmin (numReports.load(), (int) reports.size());
        return {reports.begin(), reports.begin() + kept};
    }

    ZRPlayhead& playhead;

    /** The model built on this owner, once it exists; told to silence its notes
        when a bar's channel changes. */
    ZRLumenfoldModel* model = nullptr;

    /** How many reports arrived, kept or not. */
    std::atomic<int> numReports{0};

private:
    std::array<std::pair<ZRExposedParameter*, float>, 256> reports{};
    std::array<std::atomic<int>, ZRGlobal::numTriggerBars> channels;
};
} // namespace lumenfold::test
