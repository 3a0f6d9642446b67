#include "ZRMidiRecorder.h"

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "parameters/ZRExposedParameter.h"
#include "parameters/ZRParameterBindings.h"
#include "parameters/ZRParameterConversions.h"
#include "parameters/ZRParametersIDs.h"

ZRMidiRecorder::ZRMidiRecorder (ZRManager& owner)
    : manager (owner)
{
}

ZRMidiRecorder::~ZRMidiRecorder() = default;

//==============================================================================
void ZRMidiRecorder::setArmedRecording (bool shouldBeArmed, bool fromHost)
{
    {
        // The audio-callback lock first, as inside a block, so that emptying the
        // capture never overlaps the block that appends to it.
        const ZRPlayhead::ScopedChangeLock callbackLock (manager.getPlayhead());
        const juce::ScopedLock recorderLock (lock);

        if (armed.load() == shouldBeArmed)
            return;

        armed = shouldBeArmed;

        if (shouldBeArmed)
        {
            capture.clear();
            captureStart = -1;
        }

        // The standalone application has no host transport: the capture runs its
        // own, from 0 while armed.
        if (ZRManager::isStandalone())
        {
            auto& playhead = manager.getPlayhead();

            if (shouldBeArmed)
                playhead.transportPosition = 0;

            playhead.setTransportRunning (shouldBeArmed);
        }

        recordedStateWasUpdated();
    }

    // Reported after the locks are released; on the audio thread the report is
    // queued for the message thread anyway.
    if (!fromHost && !ZRManager::isStandalone())
        if (auto* parameter = captureParameter.load())
            manager.setExposedParameterValue (parameter, shouldBeArmed ? 1.0f : 0.0f);
}

void ZRMidiRecorder::recordedStateWasUpdated()
{
    recordState = !armed.load() ? notArmed : (capturing ? armedCapturing : armedWaiting);

    listeners.call ([this] (Listener& l)
                    { l.recordStateChanged (recordState.load()); });
}

void ZRMidiRecorder::captureBlock (const juce::MidiBuffer& midi)
{
    auto& playhead = manager.getPlayhead();
    const auto transportRunning = playhead.transportRunning.load();

    if (armed.load() && transportRunning)
    {
        const auto position = playhead.transportPosition.load();

        if (!capturing || captureStart < 0)
        {
            capture.clear();
            captureStart = position;
            capturing = true;
        }

        const auto ticksPerSample = playhead.transportTempo.load() * ticksPerQuarterNote
                                    / (60.0 * playhead.sampleRate.load());

        for (const auto metadata : midi)
        {
            // 64-bit sample times: a long capture passes 2^31 samples in a few hours.
            const auto samples = (juce::int64) metadata.samplePosition + position - captureStart;
            capture.addEvent (metadata.getMessage(), (double) samples * ticksPerSample);
        }

        capture.updateMatchedPairs();
    }
    else if (!transportRunning)
    {
        capturing = false;
    }

    if (capturing != lastReportedCapturing)
    {
        lastReportedCapturing = capturing;
        recordedStateWasUpdated();
    }
}

//==============================================================================
std::unique_ptr<ZRExposedParameter> ZRMidiRecorder::getCaptureMidiRecordActiveParameter()
{
    auto parameter = std::make_unique<ZRExposedParameter> (ZRParameterBindings::makeSwitch (
        ZRParameterConversions::displayName (ZRParametersIDs::captureMidi),
        false,
        [this] (bool on)
        { setArmedRecording (on, true); },
        [this]
        { return armed.load(); }));

    captureParameter = parameter.get();
    return parameter;
}
