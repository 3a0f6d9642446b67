#include "ZRLumenfoldModel.h"

#include "ZREngineTransport.h"

//==============================================================================
// Transport, tempo and input modes

void ZRLumenfoldModel::setPlay (bool shouldPlay)
{
    // With link on the processor calls this once per block with the host's state;
    // only a change of that state may cost anything.
    if (linkPlayWithDAW.load() && shouldPlay == play.load())
        return;

    const ScopedTransportLock sl (*this);
    play = shouldPlay;

    playhead->setPlaying (shouldPlay, retriggerActive.load());

    if (! shouldPlay)
        allNotesOffRequest = true;

    notify (Notifications::playChangedSlot);
}

void ZRLumenfoldModel::setRetriggerActive (bool active, bool fromHost)
{
    if (active == retriggerActive.load())
        return;

    const ScopedModelLock sl (lock);
    retriggerActive = active;

    notify (Notifications::retriggerActiveChangedSlot);
    reportToHost (HostParameter::retriggerActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setTempoBpm (double bpm, bool fromHost)
{
    // The tempo divides every note length: zero, below zero or not a number (a
    // damaged state, a host without a tempo) would make every loop unusable.
    if (! ZREngineTransport::isUsableTempo (bpm))
        return;

    const auto tempo = juce::jlimit (ZRGlobal::arpSpeedRange.getStart(), ZRGlobal::arpSpeedRange.getEnd(), bpm);

    if (tempo == tempoBpm.load())
        return;

    const ScopedTransportLock sl (*this);
    tempoBpm = tempo;

    playhead->setTempo (tempo);
    updateOffsets();
    updateSpeeds();

    notify (Notifications::arpSpeedChangedSlot);
    reportToHost (HostParameter::tempoBpm,
                  normalise (tempoBpm.load(), ZRGlobal::arpSpeedRange.getStart(), ZRGlobal::arpSpeedRange.getEnd()),
                  fromHost);
}

void ZRLumenfoldModel::setSyncActive (bool active, bool fromHost)
{
    if (active == syncActive.load())
        return;

    const ScopedTransportLock sl (*this);
    syncActive = active;

    // Only a plug-in has a host tempo to follow.
    if (! manager->runsAsStandalone() && playhead->syncToHost.load() != active)
        playhead->setSyncToHost (active);

    if (active)
        setTempoBpm (playhead->tempo.load(), false);

    updateOffsets();
    notifySyncActiveChanged (active);
    reportToHost (HostParameter::syncActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setLinkPlayWithDAW (bool link)
{
    if (link == linkPlayWithDAW.load())
        return;

    const ScopedTransportLock sl (*this);

    if (link && ! manager->runsAsStandalone())
    {
        // Keyboard mode and link both drive play; only one of them may.
        linkPlayWithDAW = true;
        setKeyboardModeActive (false, false);
    }
    else
    {
        // The standalone application has no host transport: the request is refused,
        // and still announced so a toggle in the editor falls back to off.
        linkPlayWithDAW = false;
    }

    notify (Notifications::linkPlayWithDAWChangedSlot);
}

void ZRLumenfoldModel::setKeyboardModeActive (bool active, bool fromHost)
{
    if (active == keyboardModeActive.load())
        return;

    const ScopedTransportLock sl (*this);
    keyboardModeActive = active;

    // Play stops before link is touched: with link still on, an already stopped
    // sequence then stays untouched.
    setPlay (false);

    if (active && linkPlayWithDAW.load())
        setLinkPlayWithDAW (false);

    notifyKeyboardModeActiveChanged (active);
    reportToHost (HostParameter::keyboardModeActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setUseInputNotes (bool active, bool fromHost)
{
    if (active == useInputNotes.load())
        return;

    const ScopedTransportLock sl (*this);
    useInputNotes = active;

    if (active)
    {
        setKeyboardModeActive (true, false);
    }
    else
    {
        // The note engine appends to this list on the audio thread, so its storage
        // is kept rather than released. The last chord's intervals stay for when
        // input notes come back on.
        heldInputNotes.clearQuick();
    }

    updateSteps();
    notify (Notifications::useInputNotesChangedSlot);
    reportToHost (HostParameter::useInputNotes, active ? 1.0f : 0.0f, fromHost);
}
