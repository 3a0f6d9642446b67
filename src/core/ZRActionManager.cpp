/*
 * Keeps undo history as a ring of snapshots covering the model, the look colours, the preset name
 * and, in the standalone application, the sampler. startAction() records the state before an edit
 * at currentIndex and endAction() moves the index on, so the records behind it are the steps to
 * undo. redoDepth counts how many steps back the live state stands, and undo and redo change it
 * instead of currentIndex. Calls from other threads are queued by postRequest() and carried out by
 * runRequests(). A restore copies the scale list before it takes the callback lock and sets only
 * the values that differ.
 */
#include "core/ZRActionManager.h"

#include "core/ZRManager.h"
#include "core/ZRStateApplyLock.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRNotificationDeferral.h"
#include "engine/ZRNoteRange.h"
#include "engine/ZRVelocityRange.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"
#include "sampler/ZRSampler.h"

ZRActionManager::ZRActionManager (ZRProcessor* owningProcessor, ZRManager& owner)
    : processor (owningProcessor)
    , manager (owner)
{
    // getCallbackLock() works here because processor is set in the initialiser list and
    // headlessLock is already constructed when the body runs.
    const juce::ScopedLock sl (getCallbackLock());
    currentIndex = 0;
    redoDepth = 0;
    actionOpen = false;

    for (auto& snapshot : snapshots)
        snapshot.valid = false;
}

ZRActionManager::~ZRActionManager()
{
    stopRequests();
}

void ZRActionManager::stopRequests() noexcept
{
    requestsWaiting.stop();
}

//==============================================================================
int ZRActionManager::wrap (int index) noexcept
{
    // The remainder of a negative number is negative in C++, so the size is added and the
    // remainder taken again: -1 becomes numSnapshots - 1, and numSnapshots becomes 0.
    return ((index % numSnapshots) + numSnapshots) % numSnapshots;
}

// Any record number is accepted, negative ones included, because it is wrapped into the ring. The
// caller has to look at valid before relying on the contents.
const ZRActionManager::ActionSnapshot& ZRActionManager::getSnapshot (int record) const noexcept
{
    return snapshots[(size_t) wrap (record)];
}

const juce::CriticalSection& ZRActionManager::getCallbackLock() const noexcept
{
    // Without a processor there is no audio callback to hold off, so a lock of this object's own
    // stands in and callers need no special case.
    return processor != nullptr ? processor->getCallbackLock() : headlessLock;
}

//==============================================================================
void ZRActionManager::startAction()
{
    // A nested or repeated start joins the step already open. Saving again would overwrite the
    // state from before the edit with one from the middle of it.
    if (actionOpen)
        return;

    actionOpen = true;

    if (redoDepth > 0)
    {
        // The undone states can no longer be reached once a new edit branches
        // off; the current index goes back to the record the last undo or redo
        // restored, which this step's record replaces.
        for (int i = 0; i < redoDepth; ++i)
        {
            // With currentIndex 5 and redoDepth 2, records 5 and 4 are dropped and the index ends
            // at 3, the record the last undo restored and the live state still matches.
            snapshots[(size_t) currentIndex].valid = false;
            currentIndex = (juce::int8) wrap (currentIndex - 1);
        }

        redoDepth = 0;
    }

    // Saved before the edit changes anything; the state after the edit is recorded only when the
    // next step starts or an undo needs it.
    saveState();
}

void ZRActionManager::endAction()
{
    // An unmatched call does nothing, so performUndo() and performRedo() can call this without
    // knowing whether a step is open.
    if (!actionOpen)
        return;

    actionOpen = false;
    // The index now names the slot for the next step. Once the ring is full, that slot holds the
    // oldest record, which the next save overwrites.
    currentIndex = (juce::int8) wrap (currentIndex + 1);
}

//==============================================================================
void ZRActionManager::saveState()
{
    // Overwrites the record at currentIndex in place and leaves the index alone. A value added
    // here also needs its counterpart in restoreState(), or undo will pass over it.
    auto& s = snapshots[(size_t) currentIndex];
    s.valid = true;

    const auto& model = manager.getModel();
    const bool standalone = ZRManager::isStandalone();

    s.tempo = model.getTempoBpm();
    s.noteCollection = model.getNoteCollection();
    s.freeOffset = model.getFreeOffset();
    s.quantizedOffsetIndex = model.getQuantizedOffsetIndex();
    s.numOfSteps = model.getNumOfArpSteps();
    s.notesDurationInSeconds = model.getNotesDurationInSeconds();
    s.keyboardModeActive = model.getKeyboardModeActive();
    s.retriggerActive = model.getRetriggerActive();
    s.minNote = model.getMinNote();
    s.maxNote = model.getMaxNote();
    s.linkRangeNotesActive = model.getLinkRangeNotesActive();
    s.loopLength = model.getLoopLength();
    // Stored as off in the standalone application, matching the value restoreState() takes as live
    // there, so the comparison finds no difference and sync is left untouched.
    s.syncActive = standalone ? false : model.getSyncActive();
    s.scale = model.getScale();
    s.rootNote = model.getRootNote();
    s.probability = model.getProbability();
    s.speedOffset = model.getSpeedOffset();
    // The flag is kept as a float, 1 or 0, and restoreState() turns it back by comparing with
    // zero.
    s.linkPlayWithDAW = (!standalone && model.getLinkPlayWithDAW()) ? 1.0f : 0.0f;

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        s.triggerBarsActive[(size_t) bar] = model.getTriggerBarActive (bar);
        s.triggerBarOctaves[(size_t) bar] = model.getTriggerBarOctave (bar);
    }

    s.randomVelocityActive = model.getRandomVelocityActive();
    s.minVelocity = model.getMinVelocity();
    s.maxVelocity = model.getMaxVelocity();
    s.invertDirection = model.getInvertDirection();
    s.globalOffset = model.getGlobalOffset();
    s.useInputNotes = model.getUseInputNotes();
    s.evenOffset = model.getEvenOffset();
    s.showScaleEditor = model.getShowScaleEditor();
    s.octave = model.getOctaveOptionSelected();

    {
        // The list is an array another thread may be resizing; copy it whole
        // under its own lock rather than risk reading a half-moved buffer.
        const auto& midiScales = model.getMidiScales();
        const juce::ScopedLock sl (midiScales.lock);
        s.scales = midiScales.scales;
    }

    s.quantizedNoteDuration = model.getQuantizedNoteDuration();
    s.quantizeNoteDurationActive = model.getQuantizeNoteDurationActive();

    for (int i = 0; i < numSteps; ++i)
        s.stepsActive[(size_t) i] = model.getStep (i).active.load();

    // Only the preset's name is recorded; the values it brought are covered by the other fields.
    s.currentPresetName = manager.getLibraryManager().currentPresetName;
    s.quantizeActive = model.getQuantizeActive();
    s.gridSize = model.getGridSize();

    const auto& look = manager.getLookManager();

    // Alpha is forced to opaque here and in the comparison on restore, so two colours that differ
    // only in transparency count as equal: 0x80112233 is stored as 0xff112233.
    for (int d = 0; d < numDestinationsColours; ++d)
        s.colours[(size_t) d] = look.getColourForDestination ((ZRDestinationsColours) d).withAlpha ((juce::uint8) 0xff).getARGB();

    // Outside the standalone application this part of the record keeps whatever it held before,
    // which does no harm because restoreState() reads it only when standalone.
    if (auto* sampler = manager.getSampler(); sampler != nullptr && standalone)
    {
        auto& stored = s.sampler;
        stored.attack = sampler->attack.load();
        stored.decay = sampler->decay.load();
        stored.sustain = sampler->sustain.load();
        stored.release = sampler->release.load();
        stored.volume = sampler->volume.load();
        stored.startPosition = sampler->startPosition.load();
        stored.endPosition = sampler->endPosition.load();
        stored.loopActive = sampler->loopActive.load();
        stored.startLoop = sampler->startLoop.load();
        stored.endLoop = sampler->endLoop.load();
        stored.transpose = sampler->transpose.load();
        stored.active = sampler->active.load();
        stored.solo = sampler->solo.load();
        stored.factorySound = sampler->loadedFactorySampleIndex.load();
    }
}

void ZRActionManager::restoreState (int record)
{
    // The copy is made before the lock; the list it replaces is freed after it.
    auto scales = snapshots[(size_t) wrap (record)].scales;
    // After this call the local list holds the scales that were replaced, and it is freed when
    // this method returns.
    restoreState (record, scales);
}

void ZRActionManager::restoreState (int record, juce::Array<ZRScaleType>& preparedScales)
{
    // The restored values reach the editor after the callback lock is released.
    const ZRNotificationDeferral deferral;
    // Declared after the deferral because locals are destroyed in reverse: the lock is released
    // first and the deferral ends after it.
    const ZRStateApplyLock sl (getCallbackLock(), manager);

    const auto& s = snapshots[(size_t) wrap (record)];
    auto& model = manager.getModel();
    const bool standalone = ZRManager::isStandalone();

    // Here and below a setter is called only when the stored value differs from the live one, so a
    // step that changed one setting does not run the setters of all the others.
    if (s.tempo != model.getTempoBpm())
        model.setTempoBpm (s.tempo, false);
    if (s.noteCollection != model.getNoteCollection())
        model.setNoteCollectionSelected (s.noteCollection, false);
    if (s.freeOffset != model.getFreeOffset())
        model.setFreeOffset (s.freeOffset, false);
    if (s.quantizedOffsetIndex != model.getQuantizedOffsetIndex())
        model.setQuantizedOffsetIndex (s.quantizedOffsetIndex, false);
    if (s.numOfSteps != model.getNumOfArpSteps())
        model.setNumOfSteps (s.numOfSteps, false);
    if (s.notesDurationInSeconds != model.getNotesDurationInSeconds())
        model.setNotesDurationInSeconds (s.notesDurationInSeconds, false);
    if (s.quantizedNoteDuration != model.getQuantizedNoteDuration())
        model.setQuantizedNoteDuration (s.quantizedNoteDuration, false);
    if (s.quantizeNoteDurationActive != model.getQuantizeNoteDurationActive())
        model.setQuantizeNoteDurationActive (s.quantizeNoteDurationActive, false);
    if (s.keyboardModeActive != model.getKeyboardModeActive())
        model.setKeyboardModeActive (s.keyboardModeActive, false);
    if (s.retriggerActive != model.getRetriggerActive())
        model.setRetriggerActive (s.retriggerActive, false);
    // The two limits and their link flag go over in one call rather than through separate
    // comparisons like the values around them.
    restoreNoteRange (s);
    if (s.loopLength != model.getLoopLength())
        model.setLoopLength (s.loopLength, false);

    // The standalone application follows no host, so sync and linking play to
    // the host are never brought back there.
    const bool liveSync = standalone ? false : model.getSyncActive();

    if (s.syncActive != liveSync)
        model.setSyncActive (s.syncActive, false);

    if (s.scale != model.getScale())
        model.setScale (s.scale, false);
    if (s.rootNote != model.getRootNote())
        model.setRootNote (s.rootNote, false);
    if (s.probability != model.getProbability())
        model.setProbability (s.probability, false);
    if (s.speedOffset != model.getSpeedOffset())
        model.setSpeedOffset (s.speedOffset, false);

    const bool storedLinkPlay = s.linkPlayWithDAW != 0.0f;
    const bool liveLinkPlay = standalone ? false : model.getLinkPlayWithDAW();

    if (storedLinkPlay != liveLinkPlay)
        model.setLinkPlayWithDAW (storedLinkPlay);

    if (s.randomVelocityActive != model.getRandomVelocityActive())
        model.setRandomVelocityActive (s.randomVelocityActive, false);
    // Both velocity limits are handed over together, so the helper sees the complete target range.
    ZRVelocityRange::restore (model, s.minVelocity, s.maxVelocity);
    if (s.invertDirection != model.getInvertDirection())
        model.setInvertDirection (s.invertDirection, false);
    if (s.globalOffset != model.getGlobalOffset())
        model.setGlobalOffset (s.globalOffset, false);
    if (s.useInputNotes != model.getUseInputNotes())
        model.setUseInputNotes (s.useInputNotes, false);
    if (s.evenOffset != model.getEvenOffset())
        model.setEvenOffset (s.evenOffset, false);
    if (s.showScaleEditor != model.getShowScaleEditor())
        model.setShowScaleEditor (s.showScaleEditor);
    if (s.octave != model.getOctaveOptionSelected())
        model.setSelecteOctave (s.octave, false);
    if (s.gridSize != model.getGridSize())
        model.setGridSize (s.gridSize, false);

    {
        // Replaced as a whole and without notification; the scale and root-note
        // setters below recompute the notes from it. The scale state's lock is
        // taken (after the model's, as everywhere) because the note engine reads
        // the list.
        auto& midiScales = model.getMidiScales();
        const juce::ScopedLock modelLock (model.getLock());
        const juce::ScopedLock scalesLock (midiScales.lock);
        // A swap exchanges the two lists without copying elements while the locks are held.
        // preparedScales must therefore be a copy: passing the record's own list would leave the
        // replaced scales in the snapshot and spoil a later undo or redo.
        midiScales.scales.swapWith (preparedScales);
    }

    if (s.rootNote != model.getRootNote())
        model.setRootNote (s.rootNote, false);
    if (s.scale != model.getScale())
        model.setScale (s.scale, false);
    if (s.quantizeActive != model.getQuantizeActive())
        model.setQuantizeActive (s.quantizeActive, false);

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
    {
        if (s.triggerBarsActive[(size_t) bar] != model.getTriggerBarActive (bar))
            model.setTriggerBarActive ((unsigned char) bar, s.triggerBarsActive[(size_t) bar], false);
        if (s.triggerBarOctaves[(size_t) bar] != model.getTriggerBarOctave (bar))
            model.setOctaveForTiggerBar (bar, s.triggerBarOctaves[(size_t) bar], false);
    }

    manager.getLibraryManager().setCurrentPresetName (s.currentPresetName);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = model.getStep (i);

        if (step.active.load() != s.stepsActive[(size_t) i])
        {
            // The step's lock is taken only for a step that changes, one step at a time.
            const juce::ScopedLock stepLock (step.lock);
            step.active = s.stepsActive[(size_t) i];
        }
    }

    auto& look = manager.getLookManager();

    for (int d = 0; d < numDestinationsColours; ++d)
    {
        const auto destination = (ZRDestinationsColours) d;
        // Made opaque in the same way as the stored colour; otherwise a translucent live colour
        // would differ at every restore and be set again.
        const auto live = look.getColourForDestination (destination).withAlpha ((juce::uint8) 0xff).getARGB();

        if (live != s.colours[(size_t) d])
            look.setColouForDestination (destination, juce::Colour (s.colours[(size_t) d]));
    }

    if (standalone)
        restoreSampler (s.sampler);
}

// Brings back the sampler's settings, comparing each with its live value first. A missing sampler
// is accepted and leaves nothing to do.
void ZRActionManager::restoreSampler (const ActionSnapshot::SamplerSettings& stored)
{
    auto* sampler = manager.getSampler();

    if (sampler == nullptr)
        return;

    if (stored.attack != sampler->attack.load())
        sampler->setAttack (stored.attack, false);
    if (stored.decay != sampler->decay.load())
        sampler->setDecay (stored.decay, false);
    if (stored.sustain != sampler->sustain.load())
        sampler->setSustain (stored.sustain, false);
    if (stored.release != sampler->release.load())
        sampler->setRelease (stored.release, false);
    if (stored.volume != sampler->volume.load())
        sampler->setVolume (stored.volume, false);

    // Each point is held inside the others by its setter. Set in the fixed order,
    // a stored start beyond the live end (or loop start beyond the live loop end)
    // would be cut short by the end that has not come back yet; so in that case
    // the end goes first.
    const auto restoreStart = [&]
    {
        // The live value is read when the lambda runs, so the comparison takes account of any
        // change made by the setter called before it.
        if (stored.startPosition != sampler->startPosition.load())
            sampler->setStartPosition (stored.startPosition, false);
    };
    const auto restoreEnd = [&]
    {
        if (stored.endPosition != sampler->endPosition.load())
            sampler->setEndPosition (stored.endPosition, false);
    };

    // With live points 0.1 to 0.3 and stored points 0.5 to 0.8, a start of 0.5 does not fit before
    // the live end, so the end moves to 0.8 first.
    if (stored.startPosition > sampler->endPosition.load() - ZRSampler::minimumGap)
    {
        restoreEnd();
        restoreStart();
    }
    else
    {
        // The opposite move needs this order: going from 0.5 to 0.8 back to 0.1 to 0.3, the start
        // has to drop to 0.1 before the end can come down to 0.3.
        restoreStart();
        restoreEnd();
    }

    if (stored.loopActive != sampler->loopActive.load())
        sampler->setLoopActive (stored.loopActive, false);

    const auto restoreStartLoop = [&]
    {
        if (stored.startLoop != sampler->startLoop.load())
            sampler->setStartLoop (stored.startLoop, false);
    };
    const auto restoreEndLoop = [&]
    {
        if (stored.endLoop != sampler->endLoop.load())
            sampler->setEndLoop (stored.endLoop, false);
    };

    // The same test as for the start and end points, made once those are back in place, because
    // the setters hold the points inside one another.
    if (stored.startLoop > sampler->endLoop.load() - ZRSampler::minimumGap)
    {
        restoreEndLoop();
        restoreStartLoop();
    }
    else
    {
        restoreStartLoop();
        restoreEndLoop();
    }

    if (stored.transpose != sampler->transpose.load())
        sampler->setTranspose (stored.transpose, false);
    if (stored.active != sampler->active.load())
        sampler->setActive (stored.active);
    if (stored.solo != sampler->solo.load())
        sampler->setSolo (stored.solo, false);

    // Last: loading a sound returns the other settings to their defaults.
    if (stored.factorySound != sampler->loadedFactorySampleIndex.load())
        sampler->setSelectedFactorySoundIndex (stored.factorySound);
}

void ZRActionManager::restoreNoteRange (const ActionSnapshot& s)
{
    ZRNoteRange::restore (manager.getModel(), s.minNote, s.maxNote, s.linkRangeNotesActive);
}

//==============================================================================
void ZRActionManager::undo()
{
    // Without a message manager there is no message thread to hand over to, so the undo runs
    // directly on the calling thread.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && !mm->isThisTheMessageThread())
    {
        postRequest (Request::undo);
        return;
    }

    performUndo();
}

void ZRActionManager::redo()
{
    // The same hand-over as in undo(); both kinds go through one queue, which keeps their order.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && !mm->isThisTheMessageThread())
    {
        postRequest (Request::redo);
        return;
    }

    performRedo();
}

void ZRActionManager::performUndo()
{
    // Once teardown has begun the managers a restore reaches may be going.
    const ZRTeardownGate::ScopedEntry entry (manager.getTeardownGate());

    if (!entry.isAdmitted())
        return;


    // The restored values reach the editor after the callback lock is released.
    const ZRNotificationDeferral deferral;

    // The ring is the message thread's alone (other threads hand their
    // requests over), so the record to restore is known, and its scale list
    // copied, before the lock is taken; the list it replaces is freed after.
    endAction();

    // With currentIndex 5, the first undo restores record 4 and the second, at redoDepth 1, record
    // 3.
    const auto target = wrap (currentIndex - redoDepth - 1);

    // An invalid record means there is no older step. The depth limit stops an undo from going
    // right round the ring: at numSnapshots - 1 the target would be currentIndex itself, which
    // holds the newest state for redo.
    if (!snapshots[(size_t) target].valid || redoDepth >= numSnapshots - 1)
        return;

    auto scales = snapshots[(size_t) target].scales;
    // Declared after scales, so the lock is released before the replaced list is freed.
    // restoreState() takes the same lock again inside this one, so it has to remain re-entrant.
    const ZRStateApplyLock sl (getCallbackLock(), manager);

    // Only the first undo of a run saves the live state, in the slot at currentIndex, where the
    // last redo finds it. Later undos start from states that are already recorded.
    if (redoDepth == 0)
        saveState();

    ++redoDepth;
    restoreState (target, scales);
}

void ZRActionManager::performRedo()
{
    const ZRTeardownGate::ScopedEntry entry (manager.getTeardownGate());

    if (!entry.isAdmitted())
        return;


    // The restored values reach the editor after the callback lock is released.
    const ZRNotificationDeferral deferral;

    // Known and copied before the lock, as for undo.
    endAction();

    if (redoDepth <= 0)
        return;

    // With currentIndex 5 and redoDepth 2 this gives record 4. At depth 1 it gives record 5, the
    // state performUndo() saved before its first step back.
    const auto target = wrap (currentIndex - redoDepth + 1);
    auto scales = snapshots[(size_t) target].scales;
    const ZRStateApplyLock sl (getCallbackLock(), manager);

    --redoDepth;
    restoreState (target, scales);
}

//==============================================================================
void ZRActionManager::postRequest (Request request) noexcept
{
    {
        // Keeps several posting threads from pushing at once. runRequests() pops without it, so a
        // poster never waits for a restore to finish.
        const juce::SpinLock::ScopedLockType sl (requestWriteLock);
        requests.push (request);
    }

    // Signalled after the push, so the request is already in the queue when the receiver looks.
    requestsWaiting.post (0);
}

void ZRActionManager::runRequests()
{
    Request request;

    // Empties the queue in order, so one run can serve several posts, and a run that finds nothing
    // waiting simply returns.
    while (requests.pop (request))
    {
        if (request == Request::undo)
            performUndo();
        else
            performRedo();
    }
}
