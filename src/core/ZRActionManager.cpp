#include "core/ZRActionManager.h"

#include "core/ZRManager.h"
#include "core/ZRProcessor.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"

ZRActionManager::ZRActionManager (ZRProcessor* owningProcessor, ZRManager& owner)
    : processor (owningProcessor)
    , manager (owner)
{
    const juce::ScopedLock sl (getCallbackLock());
    currentIndex = 0;
    redoDepth = 0;
    actionOpen = false;

    for (auto& snapshot : snapshots)
        snapshot.valid = false;
}

ZRActionManager::~ZRActionManager()
{
    cancelPendingUpdate();
}

//==============================================================================
int ZRActionManager::wrap (int index) noexcept
{
    return ((index % numSnapshots) + numSnapshots) % numSnapshots;
}

const ZRActionManager::ActionSnapshot& ZRActionManager::getSnapshot (int record) const noexcept
{
    return snapshots[(size_t) wrap (record)];
}

const juce::CriticalSection& ZRActionManager::getCallbackLock() const noexcept
{
    return processor != nullptr ? processor->getCallbackLock() : headlessLock;
}

//==============================================================================
void ZRActionManager::startAction()
{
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
            snapshots[(size_t) currentIndex].valid = false;
            currentIndex = (juce::int8) wrap (currentIndex - 1);
        }

        redoDepth = 0;
    }

    saveState();
}

void ZRActionManager::endAction()
{
    if (!actionOpen)
        return;

    actionOpen = false;
    currentIndex = (juce::int8) wrap (currentIndex + 1);
}

//==============================================================================
void ZRActionManager::saveState()
{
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
    s.syncActive = standalone ? false : model.getSyncActive();
    s.scale = model.getScale();
    s.rootNote = model.getRootNote();
    s.probability = model.getProbability();
    s.speedOffset = model.getSpeedOffset();
    s.linkPlayWithDAW = (!standalone && model.getLinkPlayWithDAW()) ? 1.0f : 0.0f;

    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
        s.triggerBarsActive[(size_t) bar] = model.getTriggerBarActive (bar);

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

    s.currentPresetName = manager.getLibraryManager().currentPresetName;
    s.quantizeActive = model.getQuantizeActive();
    s.gridSize = model.getGridSize();

    const auto& look = manager.getLookManager();

    for (int d = 0; d < numDestinationsColours; ++d)
        s.colours[(size_t) d] = look.getColourForDestination ((ZRDestinationsColours) d).withAlpha ((juce::uint8) 0xff).getARGB();
}

void ZRActionManager::restoreState (int record)
{
    const juce::ScopedLock sl (getCallbackLock());

    const auto& s = snapshots[(size_t) wrap (record)];
    auto& model = manager.getModel();

    if (s.noteCollection != model.getNoteCollection())
        model.setNoteCollectionSelected (s.noteCollection, false);
    if (s.minNote != model.getMinNote())
        model.setMinNote (s.minNote, false);
    if (s.maxNote != model.getMaxNote())
        model.setMaxNote (s.maxNote, false);
    if (s.linkRangeNotesActive != model.getLinkRangeNotesActive())
        model.setLinkRangeNotesActive (s.linkRangeNotesActive, false);

    if (s.scale != model.getScale())
        model.setScale (s.scale, false);
    if (s.rootNote != model.getRootNote())
        model.setRootNote (s.rootNote, false);

    if (s.octave != model.getOctaveOptionSelected())
        model.setSelecteOctave (s.octave, false);

    {
        // Replaced as a whole and without notification; the scale and root-note
        // setters below recompute the notes from it. The scale state's lock is
        // taken (after the model's, as everywhere) because the note engine reads
        // the list.
        auto& midiScales = model.getMidiScales();
        const juce::ScopedLock modelLock (model.getLock());
        const juce::ScopedLock scalesLock (midiScales.lock);
        midiScales.scales = s.scales;
    }

    if (s.rootNote != model.getRootNote())
        model.setRootNote (s.rootNote, false);
    if (s.scale != model.getScale())
        model.setScale (s.scale, false);

    manager.getLibraryManager().setCurrentPresetName (s.currentPresetName);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = model.getStep (i);

        if (step.active.load() != s.stepsActive[(size_t) i])
        {
            const juce::ScopedLock stepLock (step.lock);
            step.active = s.stepsActive[(size_t) i];
        }
    }

    auto& look = manager.getLookManager();

    for (int d = 0; d < numDestinationsColours; ++d)
    {
        const auto destination = (ZRDestinationsColours) d;
        const auto live = look.getColourForDestination (destination).withAlpha ((juce::uint8) 0xff).getARGB();

        if (live != s.colours[(size_t) d])
            look.setColouForDestination (destination, juce::Colour (s.colours[(size_t) d]));
    }
}

//==============================================================================
void ZRActionManager::undo()
{
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && !mm->isThisTheMessageThread())
    {
        postRequest (Request::undo);
        return;
    }

    performUndo();
}

void ZRActionManager::redo()
{
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && !mm->isThisTheMessageThread())
    {
        postRequest (Request::redo);
        return;
    }

    performRedo();
}

void ZRActionManager::performUndo()
{
    const juce::ScopedLock sl (getCallbackLock());

    endAction();

    const auto target = wrap (currentIndex - redoDepth - 1);

    if (!snapshots[(size_t) target].valid || redoDepth >= numSnapshots - 1)
        return;

    if (redoDepth == 0)
        saveState();

    ++redoDepth;
    restoreState (target);
}

void ZRActionManager::performRedo()
{
    const juce::ScopedLock sl (getCallbackLock());

    endAction();

    if (redoDepth <= 0)
        return;

    --redoDepth;
    restoreState (currentIndex - redoDepth);
}

//==============================================================================
void ZRActionManager::postRequest (Request request) noexcept
{
    {
        const juce::SpinLock::ScopedLockType sl (requestWriteLock);
        const auto scope = requestFifo.write (1);

        if (scope.blockSize1 > 0)
            requestBuffer[(size_t) scope.startIndex1] = request;
        else if (scope.blockSize2 > 0)
            requestBuffer[(size_t) scope.startIndex2] = request;
    }

    triggerAsyncUpdate();
}

void ZRActionManager::handleAsyncUpdate()
{
    for (;;)
    {
        Request request;

        {
            const auto scope = requestFifo.read (1);

            if (scope.blockSize1 > 0)
                request = requestBuffer[(size_t) scope.startIndex1];
            else if (scope.blockSize2 > 0)
                request = requestBuffer[(size_t) scope.startIndex2];
            else
                return;
        }

        if (request == Request::undo)
            performUndo();
        else
            performRedo();
    }
}
