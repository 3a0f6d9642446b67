#include "ZRMidiRecorder.h"

#include <algorithm>
#include <cmath>

#include "core/ZRFileWriter.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRNotificationDeferral.h"
#include "parameters/ZRExposedParameter.h"
#include "parameters/ZRParameterBindings.h"
#include "parameters/ZRParameterConversions.h"
#include "shared/ZRParametersIDs.h"

namespace
{
/** Whether capture number a was begun after b; the numbers wrap round. */
bool isLaterCapture (juce::uint32 a, juce::uint32 b) noexcept
{
    return (juce::int32) (a - b) > 0;
}
} // namespace

ZRMidiRecorder::ZRMidiRecorder (ZRManager& owner, int ringCapacity)
    : manager (owner)
    , ring (ringCapacity)
    , pendingNotifications (numNotificationSlots, [this] (int slot)
                            { deliverNotification (slot); })
{
}

ZRMidiRecorder::~ZRMidiRecorder()
{
    pendingNotifications.stop();
}

//==============================================================================
void ZRMidiRecorder::setArmedRecording (bool shouldBeArmed, bool fromHost)
{
    {
        // The listeners hear of the new state once the callback lock is
        // released: one that redraws, or reaches another manager's lock, then
        // holds up no block.
        const ZRNotificationDeferral deferral;
        // The audio-callback lock first, as inside a block, so that emptying the
        // capture never overlaps the block that appends to it.
        const ZRPlayhead::ScopedChangeLock callbackLock (manager.getPlayhead());
        const juce::ScopedLock recorderLock (lock);

        if (armed.load() == shouldBeArmed)
            return;

        armed = shouldBeArmed;

        // Arming empties the capture but keeps a running capture's start: armed
        // again while the transport still plays, the capture goes on counting
        // ticks from where it began.
        if (shouldBeArmed)
            beginNewCapture();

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

    pendingNotifications.deliverOrPost (recordStateSlot);
}

void ZRMidiRecorder::deliverNotification (int slot)
{
    if (slot == recordStateSlot)
        listeners.call ([this] (Listener& l)
                        { l.recordStateChanged (recordState.load()); });
    else if (slot == collectSlot)
        collectCapturedEvents();
}

void ZRMidiRecorder::captureBlock (const juce::MidiBuffer& midi, bool nonRealtime)
{
    auto& playhead = manager.getPlayhead();
    const auto transportRunning = playhead.transportRunning.load();
    const auto sampleRate = playhead.sampleRate.load();
    const auto ticksPerSample = playhead.transportTempo.load() * ticksPerQuarterNote / (60.0 * sampleRate);

    // Without a sample rate above 0 there is no time to put an event at.
    if (!(sampleRate > 0.0) || !std::isfinite (ticksPerSample))
        return;

    if (armed.load() && transportRunning)
    {
        const auto position = playhead.transportPosition.load();

        if (!capturing || captureStart < 0)
        {
            beginNewCapture();
            captureStart = position;
            capturing = true;
        }

        const auto number = captureNumber.load();
        auto written = false;

        for (const auto metadata : midi)
        {
            // The engine writes three-byte events only.
            if (metadata.numBytes < 1 || metadata.numBytes > 3)
                continue;

            // 64-bit sample times: a long capture passes 2^31 samples in a few hours.
            const auto samples = (juce::int64) metadata.samplePosition + position - captureStart;

            // A host that jumps back before the start: a file holds no negative
            // time, and what was captured so far stays.
            if (samples < 0)
                continue;

            CapturedEvent event;
            event.ticks = (double) samples * ticksPerSample;
            event.capture = number;
            event.size = (juce::uint8) metadata.numBytes;
            std::fill (std::begin (event.bytes), std::end (event.bytes), (juce::uint8) 0);
            std::copy (metadata.data, metadata.data + metadata.numBytes, event.bytes);

            // Offline, the list takes over from a full ring until the message
            // thread has taken what it holds, so nothing is left out and the
            // order stays.
            auto kept = ! (nonRealtime && anyBeyondTheRing.load()) && ring.push (event);

            if (! kept && nonRealtime)
            {
                keepBeyondTheRing (event);
                kept = true;
            }

            if (kept)
                written = true;
            else
                droppedEvents.fetch_add (1);
        }

        if (written)
            pendingNotifications.post (collectSlot);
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

void ZRMidiRecorder::keepBeyondTheRing (const CapturedEvent& event)
{
    const juce::ScopedLock sl (beyondTheRingLock);
    beyondTheRing.push_back (event);
    anyBeyondTheRing = true;
}

const juce::MidiMessageSequence& ZRMidiRecorder::getCapture()
{
    collectCapturedEvents();

    if (pairsNeedMatching)
    {
        capture.updateMatchedPairs();
        pairsNeedMatching = false;
    }

    return capture;
}

void ZRMidiRecorder::collectCapturedEvents()
{
    const auto startCapture = [this] (juce::uint32 number)
    {
        capture.clear();
        captureNumberInSequence = number;
        pairsNeedMatching = false;
    };

    if (const auto latest = captureNumber.load(); latest != captureNumberInSequence)
        startCapture (latest);

    const auto take = [this, &startCapture] (const CapturedEvent& event)
    {
        if (event.capture != captureNumberInSequence)
        {
            // What is left of a capture that a later one replaced.
            if (!isLaterCapture (event.capture, captureNumberInSequence))
                return;

            startCapture (event.capture);
        }

        capture.addEvent (juce::MidiMessage (event.bytes, event.size, event.ticks));
        pairsNeedMatching = true;
    };

    CapturedEvent event;

    while (ring.pop (event))
        take (event);

    // The ring first: what waits beyond it came later.
    if (anyBeyondTheRing.load())
    {
        std::vector<CapturedEvent> later;

        {
            const juce::ScopedLock sl (beyondTheRingLock);
            later.swap (beyondTheRing);
            anyBeyondTheRing = false;
        }

        for (const auto& e : later)
            take (e);
    }
}

//==============================================================================
bool ZRMidiRecorder::exportToMidiFile (const juce::File& file)
{
    // The capture is message-thread data: no lock keeps the blocks waiting while
    // the file is written.
    getCapture();

    const auto tempo = microsecondsPerQuarterNote (manager.getPlayhead().transportTempo.load());
    capture.addEvent (juce::MidiMessage::tempoMetaEvent (tempo).withTimeStamp (0.0));

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (ticksPerQuarterNote);
    midiFile.addTrack (capture);

    juce::MemoryOutputStream bytes;

    if (!midiFile.writeTo (bytes, 1))
        return false;

    return ZRFileWriter::writeBytes (file, bytes.getData(), bytes.getDataSize());
}

int ZRMidiRecorder::microsecondsPerQuarterNote (double beatsPerMinute) noexcept
{
    constexpr double largest = 0xFFFFFF;

    if (!(beatsPerMinute > 0.0))
        return (int) largest;

    return (int) juce::jlimit (1.0, largest, std::round (60000000.0 / beatsPerMinute));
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
