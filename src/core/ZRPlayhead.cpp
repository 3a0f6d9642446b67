#include "ZRPlayhead.h"

#include "ZRProcessor.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"

#include <cmath>

ZRPlayhead::ZRPlayhead (ZRProcessor* owner)
    : processor (owner)
{
    updateNoteLengths();
}

ZRPlayhead::~ZRPlayhead()
{
    pendingNotifications.stop();

    if (processor != nullptr)
        ZRManager::traceStep ("~playhead");
}

//==============================================================================
const juce::CriticalSection& ZRPlayhead::getChangeLock() const noexcept
{
    return processor != nullptr ? processor->getCallbackLock() : headlessLock;
}

//==============================================================================
void ZRPlayhead::setTempo (double newTempo, bool)
{
    // A tempo of zero, below zero or not a number would make every note length
    // infinite or negative; a host that reports no usable tempo must not reach
    // the engine's loop arithmetic.
    if (! isUsableTempo (newTempo))
        return;

    // The engine keeps its tempo within its range, and so does the playhead: a
    // host running faster or slower is followed to the nearest end of the range.
    // Were the two to disagree, the host's tempo passed on in every block would
    // bounce between them, moving the engine's position each time.
    newTempo = juce::jlimit (ZRGlobal::arpSpeedRange.getStart(), ZRGlobal::arpSpeedRange.getEnd(), newTempo);

    if (newTempo == tempo.load())
        return;

    const ScopedChangeLock changeLock (*this);

    // Keep the engine at the same place in its loop: the loop length changes by
    // new / old, so the position scales by old / new.
    const auto ratio = tempo.load() / newTempo;
    samplePosition = (juce::int64) std::floor ((double) samplePosition.load() * ratio);

    tempo = newTempo;
    updateNoteLengths();

    if (ZRManager::isStandalone())
        setTransportTempo (newTempo);
    else
        followTempoInEngine();

    pendingNotifications.deliverOrPost (tempoChangedSlot);
}

void ZRPlayhead::setPlaying (bool shouldPlay, bool resetPosition)
{
    const ScopedChangeLock changeLock (*this);

    if (resetPosition)
        samplePosition = 0;

    playing = shouldPlay;
    pendingNotifications.deliverOrPost (playingChangedSlot);
    updateNoteLengths();
}

void ZRPlayhead::setSyncToHost (bool sync)
{
    // The standalone application has no host to follow.
    if (ZRManager::isStandalone() || sync == syncToHost.load())
        return;

    const ScopedChangeLock changeLock (*this);
    syncToHost = sync;
    pendingNotifications.deliverOrPost (syncToHostChangedSlot);
}

void ZRPlayhead::setTransportRunning (bool running)
{
    if (running == transportRunning.load())
        return;

    const ScopedChangeLock changeLock (*this);
    transportRunning = running;
}

void ZRPlayhead::setTransportTempo (double newTempo)
{
    if (newTempo == transportTempo.load() || ! isUsableTempo (newTempo))
        return;

    const ScopedChangeLock changeLock (*this);
    transportTempo = newTempo;
}

void ZRPlayhead::setSampleRate (double newSampleRate)
{
    if (! isUsableTempo (newSampleRate))
        return;

    const ScopedChangeLock changeLock (*this);
    sampleRate = newSampleRate;
    updateNoteLengths();
}

void ZRPlayhead::updateNoteLengths()
{
    const ScopedChangeLock changeLock (*this);

    const auto wholeNote = 240.0 / tempo.load() * sampleRate.load();
    wholeNoteInSamples = wholeNote;

    // Entry 4 is one whole note; each step up or down doubles or halves it.
    for (int i = 0; i < numLoopLengths; ++i)
        loopLengthsInSamples[(size_t) i] = std::ldexp (wholeNote, i - 4);
}

juce::int64 ZRPlayhead::getLoopLengthInSamples (int loopLengthIndex) const noexcept
{
    const auto index = (size_t) juce::jlimit (0, numLoopLengths - 1, loopLengthIndex);
    return (juce::int64) loopLengthsInSamples[index];
}

//==============================================================================
void ZRPlayhead::deliverNotification (int notification)
{
    switch (notification)
    {
        case syncToHostChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.syncToHostChanged (syncToHost.load()); });
            break;

        case playingChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.playingChanged (playing.load()); });
            break;

        case tempoChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.tempoChanged (tempo.load()); });
            break;

        default:
            break;
    }
}

//==============================================================================
void ZRPlayhead::followTempoInEngine()
{
    if (processor == nullptr)
        return;

    // Called with the change lock held, so the engine's lock comes second, as on
    // every other path.
    auto& model = processor->manager.getModel();

    if (model.getSyncActive())
    {
        model.setTempoBpm (tempo.load(), false);
        model.updateOffsets();
    }
}
