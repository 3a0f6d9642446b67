#include "ZRLumenfoldModel.h"
#include "ZRArrayRoom.h"

#include "ZREngineRandomiser.h"
#include "ZREngineStateXml.h"
#include "ZROrbitTiming.h"
#include "parameters/ZRExposedParameter.h"
#include "parameters/ZRParameterBindings.h"
#include "parameters/ZRParameterConversions.h"
#include "shared/ZRParametersIDs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/** The remainder of value / divisor brought into 0 .. divisor - 1. */
int wrapIndex (int value, int divisor) noexcept
{
    if (divisor <= 0)
        return 0;

    const auto remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}
} // namespace

//==============================================================================
ZRLumenfoldModel::ZRLumenfoldModel (ZREngineOwner& owner)
    : manager (&owner)
    , playhead (&owner.getTransport())
    , triggerNotifier ({[this] (int step, int bar)
                        { listeners.call ([step, bar] (Listener& l)
                                          { l.triggerNoteChanged (step, bar); }); },
                        [this]
                        { listeners.call ([] (Listener& l)
                                          { l.triggerBarOctavesChanged(); }); }})
    , pendingNotifications (numNotificationSlots, [this] (int slot)
                            { deliverNotification (slot); })
{
    for (int bar = 0; bar < numTriggerBars; ++bar)
    {
        const auto b = (size_t) bar;

        for (size_t option = 0; option < (size_t) numOctaveOptions; ++option)
            octaveOptionsAvailableForTrigger[b][option] = ZRGlobal::octaveOptionsAvailableForTriggerDefault[b][option];

        triggerBarActive[b] = (bar == 0);
        triggerBarOctaves[b] = ZRGlobal::triggerBarOctavesDefault[b];
        triggerRandomBarActive[b] = ZRGlobal::triggerRandomBarActiveDefault[b];
        secondVoiceForBarActive[b] = (bar == 0);
        secondVoiceForBarTranspose[b] = 0;
    }

    for (auto& bits : notesOn)
        bits = 0;

    // The note engine changes these on the audio thread: no key can be held twice,
    // so 128 places are all it will ever need.
    heldInputNotes.ensureStorageAllocated (128);
    heldInputIntervals.ensureStorageAllocated (128);

    // Room for the incoming notes of a few blocks while the model lock is busy.
    deferredInput.ensureSize (4096);

    randomList.addArray ({ZRParametersIDs::numOfArpSteps, ZRParametersIDs::quantizedOffsetIndex,
                          ZRParametersIDs::freeOffset, ZRParametersIDs::evenOffset,
                          ZRParametersIDs::noteCollection,
                          ZRParametersIDs::triggerBar2, ZRParametersIDs::triggerBar3,
                          ZRParametersIDs::triggerBar4, ZRParametersIDs::triggerBar5,
                          ZRParametersIDs::triggerBar6, ZRParametersIDs::triggerBar7,
                          ZRParametersIDs::triggerBar8});

    keepList.addArray ({ZRParametersIDs::linkPlayWithDaw, ZRParametersIDs::keyboardModeActive,
                        ZRParametersIDs::transportPlay, ZRParametersIDs::quantizeNoteDurationActive});

    midiScales = std::make_unique<ZRMidiScales>();

    for (int i = 0; i < numSteps; ++i)
        steps[(size_t) i] = std::make_unique<ZRStep> (i);
}

ZRLumenfoldModel::~ZRLumenfoldModel()
{
    triggerNotifier.stop();
    pendingNotifications.stop();
}

//==============================================================================
// Step notes

void ZRLumenfoldModel::updateSteps()
{
    const juce::ScopedLock sl (lock);

    // Every recomputation cuts the sounding notes, changed or not.
    allNotesOffRequest = true;

    // The patterns are used in place, never copied: this runs on the audio thread in
    // keyboard and input-note modes. The held intervals change only under our lock.
    const auto inputNotesOn = useInputNotes.load();
    const juce::Array<int>* pattern = &fallbackPattern;

    if (inputNotesOn && !heldInputIntervals.isEmpty())
        pattern = &heldInputIntervals;
    else if (auto* collection = ZRGlobal::findNotesCollection (noteCollection.load());
             collection != nullptr && !collection->intervals.isEmpty())
        pattern = &collection->intervals;

    const auto patternLength = pattern->size();
    const auto low = minNote.load();
    const auto high = maxNote.load();
    const auto octaveShift = getOctaveValue (octaveOptionSelected.load());

    // Taken once for the whole pass rather than once per snap; the scale lock comes
    // after the model lock, as everywhere.
    const juce::ScopedLock scalesLock (midiScales->lock);

    int octave = 0;

    for (int i = 0; i < numSteps; ++i)
    {
        const auto place = i % patternLength;

        // Held input notes lay their chord out again and again at the same height;
        // the test is on the switch itself, even when no key is held.
        if (i > 0 && place == 0 && !inputNotesOn)
            octave += 12;

        auto note = midiScales->findNextStepInScale (low + pattern->getUnchecked (place) + octave);

        // The high end is exclusive: a note that reaches it folds back to the low end
        // and the pattern climbs again from there.
        if (note >= high)
        {
            octave = 0;
            note = low;
        }

        note = midiScales->findNextStepInScale (note);
        note = juce::jlimit (0, 127, note + octaveShift);

        auto& step = *steps[(size_t) i];

        if (step.note.load() != note)
        {
            const juce::ScopedLock stepLock (step.lock);
            step.note = note;
        }
    }
}

void ZRLumenfoldModel::setNoteCollectionSelected (int collection, bool fromHost)
{
    if (collection == noteCollection.load())
        return;

    const juce::ScopedLock sl (lock);

    // Only a damaged stored state can bring a key outside the table; keep the
    // model usable by staying within it.
    const auto lastKey = (int) ZRGlobal::notesCollectionsMap.size() - 1;
    noteCollection = juce::jlimit (0, lastKey, collection);

    updateSteps();
    notify (noteCollectionChangedSlot);
    reportToHost (HostParameter::noteCollection, normalise (noteCollection.load(), 0, lastKey), fromHost);
}

void ZRLumenfoldModel::setScale (int scale, bool fromHost)
{
    // No equality test: a repeated selection recomputes, notifies and reports again.
    const juce::ScopedLock sl (lock);

    {
        const juce::ScopedLock scalesLock (midiScales->lock);
        const auto place = juce::jlimit (0, juce::jmax (0, midiScales->scales.size() - 1), scale);

        if (midiScales->selectedScale.load() != place)
            midiScales->selectedScale = place;
    }

    updateSteps();
    notify (scaleChangedSlot);

    // Normalised over the built-in table, whatever the working list holds.
    reportToHost (HostParameter::scale,
                  normalise (getScale(), 0, (double) ZRGlobal::musicalScales.size() - 1),
                  fromHost);
}

void ZRLumenfoldModel::setRootNote (int root, bool fromHost)
{
    // No equality test, as for the scale.
    const juce::ScopedLock sl (lock);

    {
        const juce::ScopedLock scalesLock (midiScales->lock);
        midiScales->rootNote = juce::jmax (0, root % 12);
    }

    updateSteps();
    notify (rootNoteChangedSlot);
    reportToHost (HostParameter::rootNote,
                  normalise (getRootNote(), 0, (double) ZRGlobal::rootNoteNames.size() - 1),
                  fromHost);
}

void ZRLumenfoldModel::setSelecteOctave (ZROctaveOptions option, bool fromHost)
{
    if (option == octaveOptionSelected.load())
        return;

    const juce::ScopedLock sl (lock);

    // A stored state is the only source of an option outside the five.
    octaveOptionSelected = (ZROctaveOptions) juce::jlimit (0, numOctaveOptions - 1, (int) option);

    updateSteps();
    notify (octaveOptionSelectedChangedSlot);
    reportToHost (HostParameter::octave,
                  normalise ((int) octaveOptionSelected.load(), 0, numOctaveOptions - 1),
                  fromHost);
}

void ZRLumenfoldModel::setMinNote (int note, bool)
{
    if (note == minNote.load())
        return;

    const juce::ScopedLock sl (lock);

    const auto oldMin = minNote.load();
    minNote = limitRangeEnd (note);

    if (linkRangeNotesActive.load())
    {
        maxNote = limitRangeEnd ((juce::int64) maxNote.load() + ((juce::int64) minNote.load() - oldMin));
        notify (maxNoteChangedSlot);
    }
    else if (maxNote.load() <= minNote.load())
    {
        minNote = maxNote.load();
    }

    updateSteps();
    notify (minNoteChangedSlot);
}

void ZRLumenfoldModel::setMaxNote (int note, bool)
{
    if (note == maxNote.load())
        return;

    const juce::ScopedLock sl (lock);

    const auto oldMax = maxNote.load();
    maxNote = limitRangeEnd (note);

    // In keyboard mode the played key owns the low end, so the high end moves alone.
    if (linkRangeNotesActive.load() && !keyboardModeActive.load())
    {
        minNote = limitRangeEnd ((juce::int64) minNote.load() + ((juce::int64) maxNote.load() - oldMax));
        notify (minNoteChangedSlot);
    }
    else if (minNote.load() >= maxNote.load())
    {
        maxNote = minNote.load();
    }

    updateSteps();
    notify (maxNoteChangedSlot);
}

void ZRLumenfoldModel::setLinkRangeNotesActive (bool active, bool fromHost)
{
    if (active == linkRangeNotesActive.load())
        return;

    const juce::ScopedLock sl (lock);
    linkRangeNotesActive = active;

    notify (linkRangeNotesActiveChangedSlot);
    reportToHost (HostParameter::linkRangeNotesActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setCustomScaleIntervals (int interval, bool add)
{
    const juce::ScopedLock sl (lock);

    {
        const juce::ScopedLock scalesLock (midiScales->lock);
        auto& scales = midiScales->scales;

        if (!scales.isEmpty())
        {
            const auto lastPlace = scales.size() - 1;
            const auto selected = midiScales->selectedScale.load();
            const auto* current = juce::isPositiveAndBelow (selected, scales.size()) ? &scales.getReference (selected)
                                                                                     : nullptr;

            if (current == nullptr || current->name != "Custom")
            {
                // Start the custom scale from what the user hears now: the selected
                // scale laid on its root, written as pitch classes above C.
                const auto previous = current != nullptr ? current->intervals : juce::Array<int>();
                const auto root = midiScales->rootNote.load();

                midiScales->selectedScale = lastPlace;

                for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
                    midiScales->setCustomScaleIntervals (pitchClass, previous.contains ((pitchClass - root + 12) % 12));
            }

            // The custom scale never loses its last pitch class.
            const auto& custom = scales.getReference (lastPlace).intervals;

            if (add || custom.size() != 1)
                midiScales->setCustomScaleIntervals (interval, add);
        }
    }

    updateSteps();
    notify (scaleChangedSlot);
}

void ZRLumenfoldModel::selectNextNoteCollection()
{
    setNoteCollectionSelected (wrapIndex (noteCollection.load() + 1, (int) ZRGlobal::notesCollectionsMap.size()), false);
}

void ZRLumenfoldModel::selectPreviousNoteCollection()
{
    setNoteCollectionSelected (wrapIndex (noteCollection.load() - 1, (int) ZRGlobal::notesCollectionsMap.size()), false);
}

void ZRLumenfoldModel::nextScale()
{
    setScale (wrapIndex (getScale() + 1, (int) ZRGlobal::musicalScales.size()), false);
}

void ZRLumenfoldModel::previousScale()
{
    setScale (wrapIndex (getScale() - 1, (int) ZRGlobal::musicalScales.size()), false);
}

void ZRLumenfoldModel::nextRootNote()
{
    setRootNote (wrapIndex (getRootNote() + 1, ZRGlobal::rootNoteNames.size()), false);
}

void ZRLumenfoldModel::previousRootNote()
{
    setRootNote (wrapIndex (getRootNote() - 1, ZRGlobal::rootNoteNames.size()), false);
}

//==============================================================================
void ZRLumenfoldModel::requestAllNotesOff()
{
    const juce::ScopedLock sl (lock);
    allNotesOffRequest = true;
}

int ZRLumenfoldModel::getOctaveValue (ZROctaveOptions option) const noexcept
{
    return octaveValues[(size_t) juce::jlimit (0, numOctaveOptions - 1, (int) option)];
}

bool ZRLumenfoldModel::isNoteOn (int note) const noexcept
{
    if (!juce::isPositiveAndBelow (note, 128))
        return false;

    return (notesOn[(size_t) (note >> 6)].load() >> (note & 63)) & 1u;
}

void ZRLumenfoldModel::setNoteOn (int note, bool on) noexcept
{
    if (!juce::isPositiveAndBelow (note, 128))
        return;

    const auto bit = (juce::uint64) 1 << (note & 63);
    auto& word = notesOn[(size_t) (note >> 6)];

    if (on)
        word.fetch_or (bit);
    else
        word.fetch_and (~bit);
}

int ZRLumenfoldModel::limitRangeEnd (juce::int64 note) noexcept
{
    // Far outside MIDI, yet a whole pattern of octaves can be added without overflow.
    constexpr juce::int64 limit = 1 << 24;
    return (int) juce::jlimit (-limit, limit, note);
}

//==============================================================================
// Orbit timing and offsets

ZRLumenfoldModel::ScopedTransportLock::ScopedTransportLock (const ZRLumenfoldModel& model)
    : callbackLock (model.playhead->getChangeLock()),
      modelLock (model.lock)
{
    callbackLock.enter();
    modelLock.enter();
}

ZRLumenfoldModel::ScopedTransportLock::~ScopedTransportLock()
{
    modelLock.exit();
    callbackLock.exit();
}

juce::int64 ZRLumenfoldModel::getLoopLengthInSamples() const noexcept
{
    // Entry i of the playhead's table is the whole note times 2^(i - 4); the whole
    // note is read atomically, so this agrees with the table to the last bit without
    // reading it while another thread rebuilds it.
    const auto entry = juce::jlimit (0, numLoopLengths - 1, (int) loopLength.load());
    return ZROrbitTiming::loopLengthInSamples (std::ldexp (playhead->wholeNoteInSamples.load(), entry - 4));
}

void ZRLumenfoldModel::updateOffsets()
{
    const juce::ScopedLock sl (lock);

    const auto loop = getLoopLengthInSamples();

    // A tempo or sample rate that gives no usable loop must not scramble the steps.
    if (loop == 0)
        return;

    // A fixed count, whatever the sample rate: the orbit view only asks whether the
    // loop is long enough to draw differently.
    longLoop = loop > 44100;

    const auto index = (size_t) juce::jlimit (0, (int) ZRGlobal::QUANTIZED_DIVIDERS.size() - 1, quantizedOffsetIndex.load());
    ZROrbitTiming::StartOffsets startOffsets (loop, freeOffset.load(), globalOffset.load(), ZRGlobal::QUANTIZED_DIVIDERS[index]);
    const auto evenShift = ZROrbitTiming::evenShiftFor (evenOffset.load(), loop);

    for (auto& s : steps)
    {
        auto& step = *s;

        // Every write is made only when the value changes, so a recomputation that
        // changes nothing takes no step lock at all.
        if (step.loopPeriod.load() != loop)
        {
            const juce::ScopedLock stepLock (step.lock);
            step.previousLoopPeriod = step.loopPeriod.load();
            step.loopPeriod = loop;
        }

        if ((step.index % 2) == 1 && step.evenShift.load() != evenShift)
        {
            const juce::ScopedLock stepLock (step.lock);
            step.evenShift = evenShift;
        }

        const auto start = startOffsets.next (step.evenShift.load());

        if (step.startOffset.load() != start || step.position.load() != start)
        {
            const juce::ScopedLock stepLock (step.lock);
            step.startOffset = start;
            step.position = start;
        }
    }
}

void ZRLumenfoldModel::updateSpeeds()
{
    const auto count = juce::jmin (numSteps, numOfArpSteps.load());

    if (count < 1)
        return;

    const auto increment = ZROrbitTiming::speedFactorIncrement (speedOffset.load(), count);

    // Accumulated rather than computed as 1 + i x increment: the single-precision
    // sums are what the patterns have always been made of. Steps beyond the ones in
    // use keep their factors until they are used again.
    auto factor = 1.0f;

    for (int i = 0; i < count; ++i)
    {
        auto& step = *steps[(size_t) i];

        if (step.speedFactor.load() != factor)
        {
            const juce::ScopedLock stepLock (step.lock);
            step.speedFactor = factor;
        }

        factor += increment;
    }
}

void ZRLumenfoldModel::setNumOfSteps (int stepCount, bool fromHost)
{
    if (stepCount == numOfArpSteps.load())
        return;

    const juce::ScopedLock sl (lock);

    // The note engine and the speed spread visit this many of the 82 steps; a stored
    // state may carry any number.
    numOfArpSteps = juce::jlimit (1, numSteps, stepCount);

    updateSpeeds();
    notify (numOfArpStepsChangedSlot);
    reportToHost (HostParameter::numOfArpSteps, numOfArpStepsToNormalised (numOfArpSteps.load()), fromHost);
}

void ZRLumenfoldModel::setSpeedOffset (float offset, bool fromHost)
{
    // Not a number would turn every speed factor into not a number.
    if (offset == speedOffset.load() || ! std::isfinite (offset))
        return;

    const juce::ScopedLock sl (lock);
    speedOffset = offset;

    updateSpeeds();
    notify (speedOffsetChangedSlot);
    reportToHost (HostParameter::speedOffset,
                  normalise (speedOffset.load(), ZRGlobal::speedOffsetRange.getStart(), ZRGlobal::speedOffsetRange.getEnd()),
                  fromHost);
}

void ZRLumenfoldModel::setFreeOffset (double offset, bool fromHost)
{
    if (offset == freeOffset.load() || ! std::isfinite (offset))
        return;

    const juce::ScopedLock sl (lock);
    freeOffset = quantizeActive.load() ? ZROrbitTiming::snapToGrid (offset, gridSize.load()) : offset;

    updateOffsets();
    notify (freeOffsetChangedSlot);
    reportToHost (HostParameter::freeOffset, (float) freeOffset.load(), fromHost);
}

void ZRLumenfoldModel::setGlobalOffset (double offset, bool fromHost)
{
    if (offset == globalOffset.load() || ! std::isfinite (offset))
        return;

    const juce::ScopedLock sl (lock);
    globalOffset = quantizeActive.load() ? ZROrbitTiming::snapToGrid (offset, gridSize.load()) : offset;

    updateOffsets();
    notify (globalOffsetChangedSlot);
    reportToHost (HostParameter::globalOffset, (float) globalOffset.load(), fromHost);
}

void ZRLumenfoldModel::setEvenOffset (float offset, bool fromHost)
{
    if (offset == evenOffset.load() || ! std::isfinite (offset))
        return;

    const juce::ScopedLock sl (lock);
    evenOffset = quantizeActive.load() ? (float) ZROrbitTiming::snapToGrid (offset, gridSize.load()) : offset;

    updateOffsets();
    notify (evenOffsetChangedSlot);
    reportToHost (HostParameter::evenOffset, evenOffset.load(), fromHost);
}

void ZRLumenfoldModel::setQuantizedOffsetIndex (int index, bool fromHost)
{
    if (index == quantizedOffsetIndex.load())
        return;

    const juce::ScopedLock sl (lock);

    const auto last = (int) ZRGlobal::QUANTIZED_DIVIDERS.size() - 1;
    quantizedOffsetIndex = juce::jlimit (0, last, index);

    if (quantizeActive.load())
        snapOffsetsToGrid();

    updateOffsets();
    notify (quantizedOffsetIndexChangedSlot);
    reportToHost (HostParameter::quantizedOffsetIndex, normalise (quantizedOffsetIndex.load(), 0, last), fromHost);
}

void ZRLumenfoldModel::setLoopLength (ZRLoopLength length, bool fromHost)
{
    if (length == loopLength.load())
        return;

    const juce::ScopedLock sl (lock);

    // Indexes the playhead's twelve-entry table; a stored state may carry anything.
    loopLength = (ZRLoopLength) juce::jlimit (0, numLoopLengths - 1, (int) length);

    updateOffsets();
    notify (loopLengthChangedSlot);
    reportToHost (HostParameter::loopLength, normalise ((int) loopLength.load(), 0, numLoopLengths - 1), fromHost);
}

void ZRLumenfoldModel::setQuantizeActive (bool active, bool fromHost)
{
    if (active == quantizeActive.load())
        return;

    const juce::ScopedLock sl (lock);

    // Stored first, so the inner setters snap as well.
    quantizeActive = active;

    if (active)
        snapOffsetsToGrid();

    updateOffsets();
    notify (quantizeActiveChangedSlot);
    reportToHost (HostParameter::quantizeActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setGridSize (int divisions, bool)
{
    if (divisions == gridSize.load())
        return;

    const juce::ScopedLock sl (lock);

    // The snapping divides by the grid; a stored state may carry 0 or less.
    gridSize = juce::jmax (1, divisions);

    if (quantizeActive.load())
        snapOffsetsToGrid();

    notify (gridSizeChangedSlot);
}

void ZRLumenfoldModel::setInvertDirection (bool inverted, bool fromHost)
{
    if (inverted == invertDirection.load())
        return;

    const juce::ScopedLock sl (lock);
    invertDirection = inverted;

    for (auto& step : steps)
    {
        if (step->invertDirection.load() != inverted)
        {
            const juce::ScopedLock stepLock (step->lock);
            step->invertDirection = inverted;
        }
    }

    notify (invertDirectionChangedSlot);
    reportToHost (HostParameter::invertDirection, inverted ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::snapOffsetsToGrid()
{
    const auto grid = gridSize.load();

    setFreeOffset (ZROrbitTiming::snapToGrid (freeOffset.load(), grid), false);
    setGlobalOffset (ZROrbitTiming::snapToGrid (globalOffset.load(), grid), false);
    setEvenOffset ((float) ZROrbitTiming::snapToGrid (evenOffset.load(), grid), false);
}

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

    notify (playChangedSlot);
}

void ZRLumenfoldModel::setRetriggerActive (bool active, bool fromHost)
{
    if (active == retriggerActive.load())
        return;

    const juce::ScopedLock sl (lock);
    retriggerActive = active;

    notify (retriggerActiveChangedSlot);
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

    notify (arpSpeedChangedSlot);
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

    notify (linkPlayWithDAWChangedSlot);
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
    notify (useInputNotesChangedSlot);
    reportToHost (HostParameter::useInputNotes, active ? 1.0f : 0.0f, fromHost);
}

//==============================================================================
// Trigger bars

void ZRLumenfoldModel::setTriggerBarActive (unsigned char bar, bool active, bool fromHost)
{
    if (bar >= numTriggerBars || active == triggerBarActive[bar].load())
        return;

    const juce::ScopedLock sl (lock);
    triggerBarActive[bar] = active;

    notify (triggerBarActiveChangedSlot);
    reportToHost ((HostParameter) ((int) HostParameter::triggerBar1 + bar), active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setOctaveForTiggerBar (int bar, ZROctaveOptions option, bool fromHost)
{
    if (! juce::isPositiveAndBelow (bar, numTriggerBars) || option == triggerBarOctaves[(size_t) bar].load())
        return;

    const juce::ScopedLock sl (lock);

    // The note engine looks the option up in the five-entry octave table; a stored
    // state may carry any byte.
    triggerBarOctaves[(size_t) bar] = (ZROctaveOptions) juce::jmin ((int) option, numOctaveOptions - 1);
    allNotesOffRequest = true;

    notify (triggerBarOctavesChangedSlot);
    reportToHost ((HostParameter) ((int) HostParameter::triggerBar1Octave + bar),
                  normalise ((int) triggerBarOctaves[(size_t) bar].load(), 0, numOctaveOptions - 1),
                  fromHost);
}

void ZRLumenfoldModel::setToggleRandomOctaveModeActive (int bar, bool active, bool fromHost)
{
    if (! juce::isPositiveAndBelow (bar, numTriggerBars) || active == triggerRandomBarActive[(size_t) bar].load())
        return;

    const juce::ScopedLock sl (lock);
    triggerRandomBarActive[(size_t) bar] = active;

    notify (toggleRandomOctaveModeChangedSlot);
    reportToHost ((HostParameter) ((int) HostParameter::triggerBar1ToggleRandomOctave + bar), active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setSecondVoiceForBarActive (int bar, bool active, bool)
{
    if (! juce::isPositiveAndBelow (bar, numTriggerBars) || active == secondVoiceForBarActive[(size_t) bar].load())
        return;

    const juce::ScopedLock sl (lock);
    secondVoiceForBarActive[(size_t) bar] = active;

    notifySecondVoiceForBarActiveChanged (bar);
}

void ZRLumenfoldModel::setSecondVoiceForBarTransposeSemitones (int bar, int semitones, bool)
{
    if (! juce::isPositiveAndBelow (bar, numTriggerBars) || semitones == secondVoiceForBarTranspose[(size_t) bar].load())
        return;

    const juce::ScopedLock sl (lock);
    secondVoiceForBarTranspose[(size_t) bar] = semitones;

    notifySecondVoiceForBarTransposeChanged (bar);
}

//==============================================================================
// Velocity, probability and note length

void ZRLumenfoldModel::setProbability (int percent, bool fromHost)
{
    if (percent == probability.load())
        return;

    const juce::ScopedLock sl (lock);
    probability = percent;

    // Every step carries the model's probability, so a real change draws all 82
    // anew, in use or not, each from a generator seeded afresh.
    for (auto& step : steps)
    {
        if (step->probability.load() != percent)
        {
            const juce::ScopedLock stepLock (step->lock);
            step->probability = percent;
            step->willPlay = percent > juce::Random().nextInt (100);
        }
    }

    notify (probabilityChangedSlot);
    reportToHost (HostParameter::probability, normalise (percent, 0, 100), fromHost);
}

void ZRLumenfoldModel::setMinVelocity (int velocity, bool fromHost)
{
    if (velocity == minVelocity.load())
        return;

    const juce::ScopedLock sl (lock);
    minVelocity = velocity < 0 ? 0 : juce::jmin (velocity, maxVelocity.load());

    notify (minVelocityChangedSlot);
    reportToHost (HostParameter::minVelocity, normalise (minVelocity.load(), 0, 127), fromHost);
}

void ZRLumenfoldModel::setMaxVelocity (int velocity, bool fromHost)
{
    if (velocity == maxVelocity.load())
        return;

    const juce::ScopedLock sl (lock);
    maxVelocity = velocity < minVelocity.load() ? minVelocity.load() : juce::jmin (velocity, 127);

    notify (maxVelocityChangedSlot);
    reportToHost (HostParameter::maxVelocity, normalise (maxVelocity.load(), 0, 127), fromHost);
}

void ZRLumenfoldModel::setRandomVelocityActive (bool active, bool fromHost)
{
    if (active == randomVelocityActive.load())
        return;

    const juce::ScopedLock sl (lock);
    randomVelocityActive = active;

    notify (randomVelocityActiveChangedSlot);
    reportToHost (HostParameter::randomVelocityActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setNotesDurationInSeconds (float seconds, bool fromHost)
{
    if (seconds == notesDurationInSeconds.load() || ! std::isfinite (seconds))
        return;

    const juce::ScopedLock sl (lock);

    // The note engine turns this into a count of samples; a stored state may carry
    // a length no control can set.
    const auto& range = ZRGlobal::notesDurationInSecondsRange;
    auto limited = (float) juce::jlimit (range.getStart(), range.getEnd(), (double) seconds);

    // The ends need not be floats: the float nearest 0.01 lies below it, so the
    // value moves to the nearest float inside the range.
    if ((double) limited < range.getStart())
        limited = std::nextafter (limited, std::numeric_limits<float>::max());
    else if ((double) limited > range.getEnd())
        limited = std::nextafter (limited, 0.0f);

    notesDurationInSeconds = limited;

    notify (notesDutarionChangedSlot);
    reportToHost (HostParameter::notesDuration, normalise (notesDurationInSeconds.load(), range.getStart(), range.getEnd()), fromHost);
}

void ZRLumenfoldModel::setQuantizeNoteDurationActive (bool active, bool fromHost)
{
    if (active == quantizeNoteDurationActive.load())
        return;

    const juce::ScopedLock sl (lock);
    quantizeNoteDurationActive = active;

    notify (quantizeNoteDurationActivechangedSlot);
    reportToHost (HostParameter::quantizeNoteDurationActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setQuantizedNoteDuration (double divider, bool fromHost)
{
    if (divider == quantizedNoteDuration.load() || ! std::isfinite (divider))
        return;

    const juce::ScopedLock sl (lock);

    // The note engine divides the loop by it: 0 or below (only a stored state can
    // bring one) would give notes of no or endless length.
    const auto& range = ZRGlobal::notesDurationQuantizedRange;
    quantizedNoteDuration = juce::jlimit (range.getStart(), range.getEnd(), divider);
    allNotesOffRequest = true;

    notify (quantizedNoteDurationChangedSlot);
    reportToHost (HostParameter::quantizedNotesDuration, normalise (quantizedNoteDuration.load(), range.getStart(), range.getEnd()), fromHost);
}

//==============================================================================
// View flags and step selection

void ZRLumenfoldModel::setShowNotes (bool show)
{
    if (show == showNotes.load())
        return;

    const juce::ScopedLock sl (lock);
    showNotes = show;
    notify (showNotesChangedSlot);
}

void ZRLumenfoldModel::setShowLines (bool show)
{
    if (show == showLines.load())
        return;

    const juce::ScopedLock sl (lock);
    showLines = show;
    notify (showLinesChangedSlot);
}

void ZRLumenfoldModel::setShowOrbits (bool show)
{
    if (show == showOrbits.load())
        return;

    const juce::ScopedLock sl (lock);
    showOrbits = show;
    notify (showOrbitsChangedSlot);
}

void ZRLumenfoldModel::setShowScaleEditor (bool show)
{
    if (show == showScaleEditor.load())
        return;

    const juce::ScopedLock sl (lock);
    showScaleEditor = show;
    notify (showScaleEditorChangedSlot);
}

void ZRLumenfoldModel::setMaintainControlVisibility (bool maintain)
{
    if (maintain == maintainControlVisibility.load())
        return;

    const juce::ScopedLock sl (lock);
    maintainControlVisibility = maintain;
    notify (maintainControlVisibilityChangedSlot);
}

void ZRLumenfoldModel::setNoteEditorSelectedType (ZRNoteEditorType type)
{
    // No equality test: the state reader announces the mode whatever it was.
    const juce::ScopedLock sl (lock);
    noteEditorSelectedType = type;
    notify (noteEditorSelectedTypeChangedSlot);
}

void ZRLumenfoldModel::setSelectedAStep (int index)
{
    const juce::ScopedLock sl (lock);

    for (int k = 0; k < numSteps; ++k)
    {
        auto& step = *steps[(size_t) k];
        const bool wanted = (k == index);

        if (step.selected.load() != wanted)
        {
            const juce::ScopedLock stepLock (step.lock);
            step.selected = wanted;
        }
    }

    notifyUpdateStepSelection();
}

void ZRLumenfoldModel::notifyUpdateStepSelection()
{
    notify (stepsSelectedChangedSlot);
}

void ZRLumenfoldModel::setStepsSelectedAction (ZRStepActiveAction action)
{
    // MIDI controllers run this inside the audio block, so it takes no model lock:
    // each write holds only its step's lock.
    const auto write = [] (ZRStep& step, std::atomic<bool>& flag, bool value)
    {
        if (flag.load() != value)
        {
            const juce::ScopedLock stepLock (step.lock);
            flag = value;
        }
    };

    switch (action)
    {
        case stepsActivate:
        case stepsDeactivate:
        case stepsToggle:
            for (auto& step : steps)
                if (step->selected.load())
                    write (*step, step->active, action == stepsToggle ? ! step->active.load() : action == stepsActivate);
            break;

        case stepsRandom:
        {
            juce::Random generator; // seeded from the clock, once per call

            for (auto& step : steps)
                if (step->selected.load())
                    write (*step, step->active, generator.nextBool());
            break;
        }

        case stepsSelectOrUnselectAll:
        {
            const auto anySelected = std::any_of (steps.begin(), steps.end(), [] (const auto& step) { return step->selected.load(); });

            for (auto& step : steps)
                write (*step, step->selected, ! anySelected);

            notifyUpdateStepSelection();
            break;
        }

        case stepsReset:
            for (auto& step : steps)
            {
                write (*step, step->active, true);
                write (*step, step->selected, false);
            }

            notifyUpdateStepSelection();
            break;

        default:
            break;
    }
}

void ZRLumenfoldModel::forceStepsPostionUIToCenter()
{
    notify (forceStepsPostionUIToCenterChangedSlot);
}

//==============================================================================
// Host parameters

void ZRLumenfoldModel::setHostParameter (HostParameter which, ZRExposedParameter* parameter) noexcept
{
    if (juce::isPositiveAndBelow ((int) which, numHostParameters))
        hostParameters[(size_t) which] = parameter;
}

float ZRLumenfoldModel::numOfArpStepsToNormalised (int stepCount) noexcept
{
    return normalise (stepCount, 1, numSteps);
}

int ZRLumenfoldModel::numOfArpStepsFromNormalised (float normalised) noexcept
{
    const auto p = std::isnan (normalised) ? 0.0f : juce::jlimit (0.0f, 1.0f, normalised);
    return juce::jlimit (1, numSteps, juce::roundToInt (1.0f + (float) (numSteps - 1) * p));
}

float ZRLumenfoldModel::normalise (double value, double start, double end) noexcept
{
    if (!(end > start))
        return 0.0f;

    const juce::NormalisableRange<float> range ((float) start, (float) end);
    return range.convertTo0to1 ((float) value);
}

void ZRLumenfoldModel::reportToHost (HostParameter which, float normalisedValue, bool fromHost)
{
    // The host already holds a value that came from it.
    if (fromHost)
        return;

    auto* parameter = hostParameters[(size_t) which];

    if (parameter == nullptr || manager->runsAsStandalone())
        return;

    // A host must never be handed a value outside 0..1, not even from a damaged state.
    const auto value = std::isnan (normalisedValue) ? 0.0f : juce::jlimit (0.0f, 1.0f, normalisedValue);
    manager->setExposedParameterValue (parameter, value);
}

//==============================================================================
// Notifications

void ZRLumenfoldModel::notify (Notification slot)
{
    pendingNotifications.deliverOrPost (slot);
}

void ZRLumenfoldModel::notifyKeyboardModeActiveChanged (bool argument)
{
    keyboardModeActiveArgument = argument;
    notify (keyboardModeActiveChangedSlot);
}

void ZRLumenfoldModel::notifySyncActiveChanged (bool argument)
{
    syncActiveArgument = argument;
    notify (syncActiveChangedSlot);
}

void ZRLumenfoldModel::notifySecondVoiceForBarActiveChanged (int bar)
{
    if (juce::isPositiveAndBelow (bar, numTriggerBars))
        notify ((Notification) (secondVoiceForBarActiveChangedSlot + bar));
}

void ZRLumenfoldModel::notifySecondVoiceForBarTransposeChanged (int bar)
{
    if (juce::isPositiveAndBelow (bar, numTriggerBars))
        notify ((Notification) (secondVoiceForBarTransposeChangedSlot + bar));
}

void ZRLumenfoldModel::deliverNotification (int slot)
{
    if (slot >= secondVoiceForBarActiveChangedSlot && slot < secondVoiceForBarTransposeChangedSlot)
    {
        const auto bar = slot - secondVoiceForBarActiveChangedSlot;
        listeners.call ([this, bar] (Listener& l)
                        { l.secondVoiceForBarActiveChanged (bar, getSecondVoiceForBarActive (bar)); });
        return;
    }

    if (slot >= secondVoiceForBarTransposeChangedSlot && slot < numNotificationSlots)
    {
        const auto bar = slot - secondVoiceForBarTransposeChangedSlot;
        listeners.call ([this, bar] (Listener& l)
                        { l.secondVoiceForBarTransposeChanged (bar, getSecondVoiceForBarTranspose (bar)); });
        return;
    }

    switch (slot)
    {
        case noteCollectionChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.noteCollectionChanged (getNoteCollection()); });
            break;
        case freeOffsetChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.freeOffsetChanged (getFreeOffset()); });
            break;
        case scaleChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.scaleChanged (getScale()); });
            break;
        case rootNoteChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.rootNoteChanged (getRootNote()); });
            break;
        case playChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.playChanged (getPlay()); });
            break;
        case numOfArpStepsChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.numOfArpStepsChanged (getNumOfArpSteps()); });
            break;
        case notesDutarionChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.notesDutarionChanged (getNotesDurationInSeconds()); });
            break;
        case minNoteChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.minNoteChanged (getMinNote()); });
            break;
        case maxNoteChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.maxNoteChanged (getMaxNote()); });
            break;
        case linkRangeNotesActiveChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.linkRangeNotesActiveChanged (getLinkRangeNotesActive()); });
            break;
        case keyboardModeActiveChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.keyboardModeActiveChanged (keyboardModeActiveArgument.load()); });
            break;
        case retriggerActiveChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.retriggerActiveChanged (getRetriggerActive()); });
            break;
        case quantizedOffsetIndexChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.quantizedOffsetIndexChanged (getQuantizedOffsetIndex()); });
            break;
        case loopLengthChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.loopLengthChanged (getLoopLength()); });
            break;
        case arpSpeedChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.arpSpeedChanged (getTempoBpm()); });
            break;
        case syncActiveChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.syncActiveChanged (syncActiveArgument.load()); });
            break;
        case triggerBarActiveChangedSlot:
            listeners.call ([] (Listener& l)
                            { l.triggerBarActiveChanged(); });
            break;
        case forceStepsPostionUIToCenterChangedSlot:
            listeners.call ([] (Listener& l)
                            { l.forceStepsPostionUIToCenterChanged(); });
            break;
        case showNotesChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.showNotesChanged (getShowNotes()); });
            break;
        case showLinesChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.showLinesChanged (getShowLines()); });
            break;
        case probabilityChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.probabilityChanged (getProbability()); });
            break;
        case speedOffsetChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.speedOffsetChanged (getSpeedOffset()); });
            break;
        case globalOffsetChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.globalOffsetChanged (getGlobalOffset()); });
            break;
        case linkPlayWithDAWChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.linkPlayWithDAWChanged (getLinkPlayWithDAW()); });
            break;
        case minVelocityChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.minVelocityChanged (getMinVelocity()); });
            break;
        case maxVelocityChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.maxVelocityChanged (getMaxVelocity()); });
            break;
        case randomVelocityActiveChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.randomVelocityActiveChanged (getRandomVelocityActive()); });
            break;
        case invertDirectionChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.invertDirectionChanged (getInvertDirection()); });
            break;
        case notesWithTypeChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.notesWithTypeChanged (getNoteEditorSelectedType()); });
            break;
        case noteEditorSelectedTypeChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.noteEditorSelectedTypeChanged (getNoteEditorSelectedType()); });
            break;
        case stepsSelectedChangedSlot:
            listeners.call ([] (Listener& l)
                            { l.stepsSelectedChanged(); });
            break;
        case useInputNotesChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.useInputNotesChanged (getUseInputNotes()); });
            break;
        case evenOffsetChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.evenOffsetChanged (getEvenOffset()); });
            break;
        case showScaleEditorChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.showScaleEditorChanged (getShowScaleEditor()); });
            break;
        case useTempoInHzChangedSlot:
            listeners.call ([] (Listener& l)
                            { l.useTempoInHzChanged (false); });
            break;
        case octaveOptionSelectedChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.octaveOptionSelectedChanged (getOctaveOptionSelected()); });
            break;
        case showOrbitsChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.showOrbitsChanged (getShowOrbits()); });
            break;
        case maintainControlVisibilityChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.maintainControlVisibilityChanged (getMaintainControlVisibility()); });
            break;
        case triggerBarOctavesChangedSlot:
            listeners.call ([] (Listener& l)
                            { l.triggerBarOctavesChanged(); });
            break;
        case toggleRandomOctaveModeChangedSlot:
            listeners.call ([] (Listener& l)
                            { l.toggleRandomOctaveModeChanged(); });
            break;
        case quantizeActiveChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.quantizeActiveChanged (getQuantizeActive()); });
            break;
        case gridSizeChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.gridSizeChanged (getGridSize()); });
            break;
        case quantizeNoteDurationActivechangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.quantizeNoteDurationActivechanged (getQuantizeNoteDurationActive()); });
            break;
        case quantizedNoteDurationChangedSlot:
            listeners.call ([this] (Listener& l)
                            { l.quantizedNoteDurationChanged (getQuantizedNoteDuration()); });
            break;

        default:
            break;
    }
}

//==============================================================================
// Host parameter builders
//
// Each builder runs once, in the plug-in only, when the processor registers its
// host parameters: it builds one parameter, keeps it in the model's slot so that
// the setters can report engine-side changes, and hands it to the processor,
// which owns it. The set functions call the setters marked as coming from the
// host, so a host change is never echoed back; the get functions read the
// engine's atomics without the model lock, as hosts may ask from any thread.

namespace
{
namespace conv = ZRParameterConversions;
namespace shapes = ZRParameterBindings;

std::unique_ptr<ZRExposedParameter> keepInSlot (ZRLumenfoldModel& model,
                                                ZRLumenfoldModel::HostParameter slot,
                                                const ZRExposedParameterBinding& binding)
{
    auto parameter = std::make_unique<ZRExposedParameter> (binding);
    model.setHostParameter (slot, parameter.get());
    return parameter;
}

ZRLumenfoldModel::HostParameter slotAfter (ZRLumenfoldModel::HostParameter first, int bar)
{
    return (ZRLumenfoldModel::HostParameter) ((int) first + bar);
}

const juce::String& triggerBarIdentifier (int bar)
{
    static const juce::String* const identifiers[] = {
        &ZRParametersIDs::triggerBar1, &ZRParametersIDs::triggerBar2, &ZRParametersIDs::triggerBar3,
        &ZRParametersIDs::triggerBar4, &ZRParametersIDs::triggerBar5, &ZRParametersIDs::triggerBar6,
        &ZRParametersIDs::triggerBar7, &ZRParametersIDs::triggerBar8};
    return *identifiers[bar];
}

const juce::String& triggerBarToggleRandomOctaveIdentifier (int bar)
{
    static const juce::String* const identifiers[] = {
        &ZRParametersIDs::triggerBar1ToggleRandomOctave, &ZRParametersIDs::triggerBar2ToggleRandomOctave,
        &ZRParametersIDs::triggerBar3ToggleRandomOctave, &ZRParametersIDs::triggerBar4ToggleRandomOctave,
        &ZRParametersIDs::triggerBar5ToggleRandomOctave, &ZRParametersIDs::triggerBar6ToggleRandomOctave,
        &ZRParametersIDs::triggerBar7ToggleRandomOctave, &ZRParametersIDs::triggerBar8ToggleRandomOctave};
    return *identifiers[bar];
}

// Fixed names that saved host projects show; bar 5's double blank is one of them.
const char* const triggerBarOctaveNames[] = {
    "TRIGGER BAR 1 OCTAVE", "TRIGGER BAR 2 OCTAVE", "TRIGGER BAR 3 OCTAVE", "TRIGGER BAR 4 OCTAVE",
    "TRIGGER BAR  5 OCTAVE", "TRIGGER BAR 6 OCTAVE", "TRIGGER BAR 7 OCTAVE", "TRIGGER BAR 8 OCTAVE"};

template <typename Map>
juce::String nameOfEntry (const Map& map, int key)
{
    const auto entry = map.find (key);
    return entry != map.end() ? entry->second.name : juce::String();
}

juce::String octaveText (int option)
{
    return conv::entryOrEmpty (ZRGlobal::octaveStrings, option);
}
} // namespace

//==============================================================================
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getNumOfArpStepsParameter()
{
    return keepInSlot (*this, HostParameter::numOfArpSteps,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::numOfArpSteps),
                           1.0f, (float) numSteps, numSteps - 1, true, 16.0f,
                           [this] (float count)
                           { setNumOfSteps (conv::roundHalfEven (count), true); },
                           [this]
                           { return (float) numOfArpSteps.load(); },
                           [] (float count)
                           { return conv::wholeNumberText (count); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getLinkRangeNotesActiveParameter()
{
    return keepInSlot (*this, HostParameter::linkRangeNotesActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::linkRangeNotesActive), true,
                           [this] (bool on)
                           { setLinkRangeNotesActive (on, true); },
                           [this]
                           { return linkRangeNotesActive.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getKeyboardModeActiveParameter()
{
    return keepInSlot (*this, HostParameter::keyboardModeActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::keyboardModeActive), false,
                           [this] (bool on)
                           { setKeyboardModeActive (on, true); },
                           [this]
                           { return keyboardModeActive.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getRetriggerActiveParameter()
{
    return keepInSlot (*this, HostParameter::retriggerActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::retriggerActive), true,
                           [this] (bool on)
                           { setRetriggerActive (on, true); },
                           [this]
                           { return retriggerActive.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getSyncActiveParameter()
{
    return keepInSlot (*this, HostParameter::syncActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::syncActive), true,
                           [this] (bool on)
                           { setSyncActive (on, true); },
                           [this]
                           { return syncActive.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getArpSpeedParameter()
{
    // While sync is on the tempo follows the host's transport: a host change of the
    // parameter hands back the current tempo, which the setter ignores. The default
    // is the range's start, not the engine's 120, as saved projects expect.
    return keepInSlot (*this, HostParameter::tempoBpm,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::tempoBpm),
                           0.1f, 999.0f, 1000, true, 0.1f,
                           [this] (float bpm)
                           { setTempoBpm (syncActive.load() ? tempoBpm.load() : (double) bpm, true); },
                           [this]
                           { return (float) tempoBpm.load(); },
                           [] (float bpm)
                           { return conv::decimalText (bpm) + " bpm"; }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getFreeOffsetParameter()
{
    return keepInSlot (*this, HostParameter::freeOffset,
                       shapes::makeUnitOffset (
                           conv::displayName (ZRParametersIDs::freeOffset),
                           [this] (float offset)
                           { setFreeOffset ((double) offset, true); },
                           [this]
                           { return (float) freeOffset.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getNotesDutarionParameter()
{
    // "seconds" follows the number without a blank, unlike " bpm"; hosts show it so.
    return keepInSlot (*this, HostParameter::notesDuration,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::notesDutarion),
                           0.01f, 10.0f, 1001, false, 0.1f,
                           [this] (float seconds)
                           { setNotesDurationInSeconds (seconds, true); },
                           [this]
                           { return notesDurationInSeconds.load(); },
                           [] (float seconds)
                           { return conv::decimalText (seconds) + "seconds"; }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getQuantizedNotesDutarionParameter()
{
    // The division keeps its fraction (the engine uses it as it is); the text shows
    // the nearest whole number.
    return keepInSlot (*this, HostParameter::quantizedNotesDuration,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::quantizedNotesDuration),
                           1.0f, 1024.0f, 10231, false, 16.0f,
                           [this] (float division)
                           { setQuantizedNoteDuration ((double) division, true); },
                           [this]
                           { return (float) quantizedNoteDuration.load(); },
                           [] (float division)
                           { return conv::wholeNumberText (division); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getQuantizedNotesDutarionActiveParameter()
{
    return keepInSlot (*this, HostParameter::quantizeNoteDurationActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::quantizeNoteDurationActive), false,
                           [this] (bool on)
                           { setQuantizeNoteDurationActive (on, true); },
                           [this]
                           { return quantizeNoteDurationActive.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getScaleParameter()
{
    // Names always come from the built-in table, never from the edited working list.
    const auto size = (int) ZRGlobal::musicalScales.size();
    return keepInSlot (*this, HostParameter::scale,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::scale), size - 1, size + 1, 0,
                           [this] (int scale)
                           { setScale (scale, true); },
                           [this]
                           { return getScale(); },
                           [] (int scale)
                           { return nameOfEntry (ZRGlobal::musicalScales, scale); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getRootNoteParameter()
{
    const auto size = ZRGlobal::rootNoteNames.size();
    return keepInSlot (*this, HostParameter::rootNote,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::rootNote), size - 1, size + 1, 0,
                           [this] (int root)
                           { setRootNote (root, true); },
                           [this]
                           { return getRootNote(); },
                           [] (int root)
                           { return conv::entryOrEmpty (ZRGlobal::rootNoteNames, root); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getNoteCollectionSelectedParameter()
{
    const auto size = (int) ZRGlobal::notesCollectionsMap.size();
    return keepInSlot (*this, HostParameter::noteCollection,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::noteCollection), size - 1, size + 1, 4,
                           [this] (int collection)
                           { setNoteCollectionSelected (collection, true); },
                           [this]
                           { return noteCollection.load(); },
                           [] (int collection)
                           { return nameOfEntry (ZRGlobal::notesCollectionsMap, collection); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getLoopLengthParameter()
{
    return keepInSlot (*this, HostParameter::loopLength,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::loopLength), 11, 13, 6,
                           [this] (int length)
                           { setLoopLength ((ZRLoopLength) length, true); },
                           [this]
                           { return (int) loopLength.load(); },
                           [] (int length)
                           { return conv::entryOrEmpty (ZRGlobal::loopLengthStrings, length); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getQuantizedOffsetIndexParameter()
{
    return keepInSlot (*this, HostParameter::quantizedOffsetIndex,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::quantizedOffsetIndex), 23, 25, 15,
                           [this] (int index)
                           { setQuantizedOffsetIndex (index, true); },
                           [this]
                           { return quantizedOffsetIndex.load(); },
                           [] (int index)
                           { return conv::entryOrEmpty (ZRGlobal::quantizedOffsetStrings, index); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::makeTriggerBarParameter (int bar)
{
    return keepInSlot (*this, slotAfter (HostParameter::triggerBar1, bar),
                       shapes::makeSwitch (
                           conv::displayName (triggerBarIdentifier (bar)), bar == 0,
                           [this, bar] (bool on)
                           { setTriggerBarActive ((unsigned char) bar, on, true); },
                           [this, bar]
                           { return getTriggerBarActive (bar); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar1Parameter() { return makeTriggerBarParameter (0); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar2Parameter() { return makeTriggerBarParameter (1); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar3Parameter() { return makeTriggerBarParameter (2); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar4Parameter() { return makeTriggerBarParameter (3); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar5Parameter() { return makeTriggerBarParameter (4); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar6Parameter() { return makeTriggerBarParameter (5); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar7Parameter() { return makeTriggerBarParameter (6); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar8Parameter() { return makeTriggerBarParameter (7); }

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getProbabilityParameter()
{
    return keepInSlot (*this, HostParameter::probability,
                       shapes::makeChoice (
                           conv::displayName (ZRParametersIDs::probability), 100, 101, 100,
                           [this] (int percent)
                           { setProbability (percent, true); },
                           [this]
                           { return probability.load(); },
                           [] (int percent)
                           { return juce::String (percent) + "%"; }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getSpeedOffsetParameter()
{
    // Continuous: a host value between two of the 2001 steps is passed on as it is.
    return keepInSlot (*this, HostParameter::speedOffset,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::speedOffset),
                           -1.0f, 1.0f, 2001, false, 0.0f,
                           [this] (float offset)
                           { setSpeedOffset (offset, true); },
                           [this]
                           { return speedOffset.load(); },
                           [] (float offset)
                           { return conv::decimalText (offset); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::makeTriggerBarOctaveParameter (int bar)
{
    return keepInSlot (*this, slotAfter (HostParameter::triggerBar1Octave, bar),
                       shapes::makeChoice (
                           triggerBarOctaveNames[bar], numOctaveOptions - 1, numOctaveOptions, octaveZero,
                           [this, bar] (int option)
                           { setOctaveForTiggerBar (bar, (ZROctaveOptions) option, true); },
                           [this, bar]
                           { return (int) getTriggerBarOctave (bar); },
                           octaveText));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar1OctSelectorParameter() { return makeTriggerBarOctaveParameter (0); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar2OctSelectorParameter() { return makeTriggerBarOctaveParameter (1); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar3OctSelectorParameter() { return makeTriggerBarOctaveParameter (2); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar4OctSelectorParameter() { return makeTriggerBarOctaveParameter (3); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar5OctSelectorParameter() { return makeTriggerBarOctaveParameter (4); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar6OctSelectorParameter() { return makeTriggerBarOctaveParameter (5); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar7OctSelectorParameter() { return makeTriggerBarOctaveParameter (6); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar8OctSelectorParameter() { return makeTriggerBarOctaveParameter (7); }

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::makeTriggerBarToggleRandomParameter (int bar)
{
    return keepInSlot (*this, slotAfter (HostParameter::triggerBar1ToggleRandomOctave, bar),
                       shapes::makeSwitch (
                           conv::displayName (triggerBarToggleRandomOctaveIdentifier (bar)), false,
                           [this, bar] (bool on)
                           { setToggleRandomOctaveModeActive (bar, on, true); },
                           [this, bar]
                           { return getTriggerRandomBarActive (bar); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar1ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (0); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar2ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (1); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar3ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (2); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar4ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (3); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar5ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (4); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar6ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (5); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar7ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (6); }
std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getTriggerBar8ToggleRandomParameter() { return makeTriggerBarToggleRandomParameter (7); }

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getRandomVelocityActiveParameter()
{
    return keepInSlot (*this, HostParameter::randomVelocityActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::randomVelocityActive), true,
                           [this] (bool on)
                           { setRandomVelocityActive (on, true); },
                           [this]
                           { return randomVelocityActive.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getMinVelocityParameter()
{
    // The velocity keeps the whole part of 127 v, while the text shows 127 v itself.
    return keepInSlot (*this, HostParameter::minVelocity,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::minVelocity),
                           0.0f, 127.0f, 128, true, 50.0f,
                           [this] (float velocity)
                           { setMinVelocity ((int) velocity, true); },
                           [this]
                           { return (float) minVelocity.load(); },
                           [] (float velocity)
                           { return conv::decimalText (velocity); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getMaxVelocityParameter()
{
    return keepInSlot (*this, HostParameter::maxVelocity,
                       shapes::makeLinear (
                           conv::displayName (ZRParametersIDs::maxVelocity),
                           0.0f, 127.0f, 128, true, 100.0f,
                           [this] (float velocity)
                           { setMaxVelocity ((int) velocity, true); },
                           [this]
                           { return (float) maxVelocity.load(); },
                           [] (float velocity)
                           { return conv::decimalText (velocity); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getInvertDirectionParameter()
{
    return keepInSlot (*this, HostParameter::invertDirection,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::invertDirection), false,
                           [this] (bool on)
                           { setInvertDirection (on, true); },
                           [this]
                           { return invertDirection.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getGlobalOffsetParameter()
{
    return keepInSlot (*this, HostParameter::globalOffset,
                       shapes::makeUnitOffset (
                           conv::displayName (ZRParametersIDs::globalOffset),
                           [this] (float offset)
                           { setGlobalOffset ((double) offset, true); },
                           [this]
                           { return (float) globalOffset.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getUseInputNotesParameter()
{
    return keepInSlot (*this, HostParameter::useInputNotes,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::useInputNotes), false,
                           [this] (bool on)
                           { setUseInputNotes (on, true); },
                           [this]
                           { return useInputNotes.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getEvenOffsetParameter()
{
    return keepInSlot (*this, HostParameter::evenOffset,
                       shapes::makeUnitOffset (
                           conv::displayName (ZRParametersIDs::evenOffset),
                           [this] (float offset)
                           { setEvenOffset (offset, true); },
                           [this]
                           { return evenOffset.load(); }));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getOctaveSelectorParameter()
{
    return keepInSlot (*this, HostParameter::octave,
                       shapes::makeChoice (
                           "OCTAVE", numOctaveOptions - 1, numOctaveOptions, octaveZero,
                           [this] (int option)
                           { setSelecteOctave ((ZROctaveOptions) option, true); },
                           [this]
                           { return (int) octaveOptionSelected.load(); },
                           octaveText));
}

std::unique_ptr<ZRExposedParameter> ZRLumenfoldModel::getQuantizeActiveParameter()
{
    return keepInSlot (*this, HostParameter::quantizeActive,
                       shapes::makeSwitch (
                           conv::displayName (ZRParametersIDs::quantizeActive), false,
                           [this] (bool on)
                           { setQuantizeActive (on, true); },
                           [this]
                           { return quantizeActive.load(); }));
}

//==============================================================================
// Randomisation (ZREngineRandomiser draws the values) and reset

void ZRLumenfoldModel::randomAll()
{
    ZREngineRandomiser (*this).randomAll();
}

void ZRLumenfoldModel::randomNoteCollectionSelected()
{
    ZREngineRandomiser (*this).randomNoteCollectionSelected();
}

void ZRLumenfoldModel::randomScale()
{
    ZREngineRandomiser (*this).randomScale();
}

void ZRLumenfoldModel::randomRootNote()
{
    ZREngineRandomiser (*this).randomRootNote();
}

void ZRLumenfoldModel::randomGlobalOffset()
{
    ZREngineRandomiser (*this).randomGlobalOffset();
}

void ZRLumenfoldModel::randomNoteLength()
{
    ZREngineRandomiser (*this).randomNoteLength();
}

void ZRLumenfoldModel::randomProbability()
{
    ZREngineRandomiser (*this).randomProbability();
}

void ZRLumenfoldModel::randomSpeedOffset()
{
    ZREngineRandomiser (*this).randomSpeedOffset();
}

void ZRLumenfoldModel::randomNotesDuration()
{
    ZREngineRandomiser (*this).randomNotesDuration();
}

void ZRLumenfoldModel::randomQuantizeNoteDuration()
{
    ZREngineRandomiser (*this).randomQuantizeNoteDuration();
}

void ZRLumenfoldModel::reset()
{
    requestAllNotesOff();
    updateOffsets();
    updateSteps();
    updateSpeeds();
}

void ZRLumenfoldModel::resetParameter (const juce::String& identifier)
{
    namespace ID = ZRParametersIDs;

    if (identifier == ID::numOfArpSteps)
        setNumOfSteps (16, false);
    else if (identifier == ID::quantizedOffsetIndex)
        setQuantizedOffsetIndex (15, false);
    else if (identifier == ID::freeOffset)
        setFreeOffset (0.0, false);
    else if (identifier == ID::tempoBpm)
    {
        // In the plug-in with sync on the tempo belongs to the host.
        if (manager->runsAsStandalone() || !syncActive.load())
            setTempoBpm (120.0, false);
    }
    else if (identifier == ID::notesDutarion)
        setNotesDurationInSeconds (0.1f, false);
    else if (identifier == ID::quantizedNotesDuration)
        setQuantizedNoteDuration (16.0, false);
    else if (identifier == ID::loopLength)
        setLoopLength (loopLength4, false);
    else if (identifier == ID::noteCollection)
        setNoteCollectionSelected (4, false);
    else if (identifier == ID::scale)
        setScale (0, false);
    else if (identifier == ID::rootNote)
        setRootNote (0, false);
    else if (identifier == ID::probability)
        setProbability (100, false);
    else if (identifier == ID::speedOffset)
        setSpeedOffset (0.0f, false);
    else if (identifier == ID::minVelocity)
        setMinVelocity (60, false); // 60 here, 50 at start and in resetAll
    else if (identifier == ID::maxVelocity)
        setMaxVelocity (100, false);
    else if (identifier == ID::invertDirection)
        setInvertDirection (false, false);
    else if (identifier == ID::globalOffset)
        setGlobalOffset (0.0, false);
    else if (identifier == ID::evenOffset)
        setEvenOffset (0.0f, false);
    else if (identifier == ID::octave)
        setSelecteOctave (octaveZero, false);
    else if (identifier == ID::quantizeActive)
        setQuantizeActive (false, false);
    else if (identifier == ID::gridSize)
        setGridSize (64, false);
    else
    {
        // The per-bar families: the bar's number is the last character. Only 1..8
        // names a bar; anything else must not reach the per-bar tables.
        const auto family = identifier.dropLastCharacters (1);
        const auto lastCharacter = identifier.getLastCharacter();
        const auto bar = (int) (lastCharacter - '1');

        if (identifier.isEmpty() || !juce::isPositiveAndBelow (bar, numTriggerBars))
            return;

        if (family == ID::triggerBar1Octave.dropLastCharacters (1))
            setOctaveForTiggerBar (bar, octaveZero, false);
        else if (family == ID::triggerBar1MidiChannel.dropLastCharacters (1))
            manager->setMidiChannelForTriggerBar (bar, ZRGlobal::triggerBarMidiChannelsDefault[(size_t) bar]);
    }
}

void ZRLumenfoldModel::resetAll()
{
    // The tempo setter changes the playhead, so the callback lock comes first.
    const ScopedTransportLock sl (*this);

    reset();

    setNumOfSteps (16, false);
    setQuantizedOffsetIndex (15, false);
    setFreeOffset (0.0, false);
    setTempoBpm (120.0, false);
    setNotesDurationInSeconds (0.1f, false);
    setLoopLength (loopLength4, false);
    setNoteCollectionSelected (4, false);
    setScale (0, false);
    setRootNote (0, false);

    // With the link on, the high end moves the low end along: the range keeps its
    // width and ends at 97 (while keyboard mode is off).
    setLinkRangeNotesActive (true, false);
    setMaxNote (97, false);

    setProbability (100, false);
    setSpeedOffset (0.0f, false);
    setMinVelocity (50, false);
    setMaxVelocity (100, false);

    // Each bound stops at the other: from a range such as 10..20 the low end could
    // only reach 20 before the high end moved, so it is set once more (a call with
    // the stored value does nothing).
    setMinVelocity (50, false);

    setRandomVelocityActive (true, false);
    setGlobalOffset (0.0, false);
    setEvenOffset (0.0f, false);
    setShowScaleEditor (false);
    setSelecteOctave (octaveZero, false);
    setQuantizeActive (false, false);
    setQuantizedNoteDuration (16.0, false);
    setQuantizeNoteDurationActive (false, false);

    // Written directly and announced once, without host reports.
    for (int bar = 0; bar < numTriggerBars; ++bar)
        triggerBarActive[(size_t) bar] = (bar == 0);

    notify (triggerBarActiveChangedSlot);
}

//==============================================================================
// The saved element: ZREngineStateXml does the writing and reading.

void ZRLumenfoldModel::saveStateToXml (juce::XmlElement* element, bool isPreset)
{
    if (element == nullptr)
        return;

    ZREngineStateXml (*this).save (*element, isPreset);
}

void ZRLumenfoldModel::loadStateFromXml (const juce::XmlElement& element, bool isPresetLoad, bool xmlIsModelElement)
{
    ZREngineStateXml (*this).load (element, isPresetLoad, xmlIsModelElement);
}

//==============================================================================
// Note engine

namespace
{
/** An all-notes-off burst sends one controller per channel, one sample apart,
    and the engine processes none of those samples. */
constexpr int allNotesOffBurstLength = 16;

/** The longest note the engine counts, in samples: far beyond any note length
    the controls give, and safe to add to any count. */
constexpr double longestNoteLength = 9007199254740992.0; // 2^53
} // namespace

void ZRLumenfoldModel::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    BlockValues block;
    block.numSamples = audio.getNumSamples();

    consumeIncomingNotes (midi, block);
    prepareBlockValues (block);

    if (block.numSamples <= 0)
        return;

    midiWriter.beginBlock (midi, block.numSamples);

    const auto playing = play.load();
    auto counter = playhead->samplePosition.load();

    if (playing)
        stepScanner.beginBlock (block.orbits);

    for (int s = 0; s < block.numSamples; ++s)
    {
        // The samples an all-notes-off burst covers, also when it began in an
        // earlier block: nothing moves, fires or counts down meanwhile.
        if (samplesToSkip > 0)
        {
            --samplesToSkip;
            continue;
        }

        const auto eventOffset = block.baseOffset + s;

        if (playing)
        {
            stepScanner.scan (
                counter,
                [this, &block, eventOffset] (int step, int bar)
                { fireStep (step, bar, block, eventOffset); },
                // Left the bar: the step may fire at the next one.
                [this] (int step)
                { steps[(size_t) step]->setHasTriggered (false); });

            countDownNotes (block);
        }
        else if (playedNotes.any())
        {
            // The first sample without play silences what was played since the last
            // stop; the countdowns survive and resume when play starts again.
            silencePlayedNotes (eventOffset + 1);
        }

        if (allNotesOffRequest.load (std::memory_order_relaxed) && allNotesOffRequest.exchange (false))
            sendAllNotesOffBurst (s);

        if (playing)
        {
            // With every step at speed 1 the counter runs round the loop, so it stays
            // exact however long the loop; otherwise it runs on and the positions
            // wrap instead.
            if (block.orbits.exactSpeed)
                counter = counter + 1 < block.orbits.loopLength ? counter + 1 : 0;
            else
                ++counter;
        }
    }

    if (playing)
    {
        playhead->samplePosition = counter;
        stepScanner.endBlock();
    }

    midiWriter.endBlock();
}

//==============================================================================
void ZRLumenfoldModel::consumeIncomingNotes (juce::MidiBuffer& midi, BlockValues& block)
{
    block.baseOffset = 0;

    const auto keyboardMode = keyboardModeActive.load();

    if (!keyboardMode)
    {
        inputNote = minNote.load();
        inputVelocity = (juce::uint8) maxVelocity.load();
    }

    if (midi.isEmpty() && deferredInput.isEmpty())
        return;

    // The notes call setters, which take the audio-callback lock and the model lock,
    // in that order. The audio thread already holds the first in a real block; when
    // another thread holds either, the notes wait for the next block rather than the
    // audio thread for that thread.
    const juce::ScopedTryLock callbackLock (playhead->getChangeLock());
    const juce::ScopedTryLock modelLock (lock, false);

    if (!(callbackLock.isLocked() && modelLock.retryLock()))
    {
        for (const auto metadata : midi)
            deferredInput.addEvent (metadata.data, metadata.numBytes, 0);

        midi.clear();
        return;
    }

    for (const auto metadata : deferredInput)
        handleIncomingNote (metadata.getMessage(), 0, block);

    deferredInput.clear();

    for (const auto metadata : midi)
        handleIncomingNote (metadata.getMessage(), metadata.samplePosition, block);

    // Outside keyboard mode the last note played moves the low end of the range;
    // without a note-on this is the current low end and changes nothing.
    if (!keyboardMode)
        setMinNote (inputNote.load(), false);

    midi.clear();
}

void ZRLumenfoldModel::handleIncomingNote (const juce::MidiMessage& message, int offset, BlockValues& block)
{
    const auto keyboardMode = keyboardModeActive.load();

    // In keyboard mode the output starts where the last event of the block was.
    if (keyboardMode)
        block.baseOffset = offset;

    const auto isOn = message.isNoteOn();
    const auto isOff = message.isNoteOff();

    if (!(isOn || isOff))
        return;

    const auto key = message.getNoteNumber();

    if (!keyboardMode)
    {
        if (isOn)
        {
            inputNote = key;
            inputVelocity = message.getVelocity();
        }

        return;
    }

    if (!useInputNotes.load())
    {
        if (isOn)
        {
            inputNote = key;
            setMinNote (key, false);
            inputVelocity = message.getVelocity();
            setPlay (true);
        }
        else if (key == inputNote.load())
        {
            // Only the release of the last key pressed stops play.
            setPlay (false);
        }

        return;
    }

    // Input notes: the held keys, in the order of pressing, make the pattern. Both
    // lists have room for every key and keep it, so nothing here allocates.
    if (isOn)
        heldInputNotes.addIfNotAlreadyThere (key);
    else
        ZRArrayRoom::removeAllInstancesOf (heldInputNotes, key);

    if (!heldInputNotes.isEmpty())
    {
        heldInputIntervals.clearQuick();

        const auto first = heldInputNotes.getFirst();
        setMinNote (first, false);

        for (const auto held : heldInputNotes)
            heldInputIntervals.add (held - first);
    }

    updateSteps();

    if (isOn)
        setPlay (true);
    else if (heldInputNotes.isEmpty())
        setPlay (false);
}

//==============================================================================
void ZRLumenfoldModel::prepareBlockValues (BlockValues& block) const noexcept
{
    auto& orbits = block.orbits;
    orbits.loopLength = getLoopLengthInSamples();

    // A note lasts at least one block, so it ends in the block after the one it
    // started in at the earliest.
    double length = quantizeNoteDurationActive.load()
                        ? std::ceil ((double) orbits.loopLength / quantizedNoteDuration.load())
                        : std::trunc ((double) notesDurationInSeconds.load() * playhead->sampleRate.load());

    if (!(length >= 0.0))
        length = 0.0;

    block.noteLength = juce::jmax ((juce::int64) block.numSamples, (juce::int64) juce::jmin (length, longestNoteLength));

    orbits.exactSpeed = speedOffset.load() == 0.0f;

    // Without a usable loop the steps stand still.
    orbits.numStepsInUse = orbits.loopLength > 0 ? juce::jlimit (0, numSteps, numOfArpSteps.load()) : 0;

    auto& bars = orbits.bars;
    bars.count = 0;

    if (orbits.numStepsInUse == 0)
        return;

    for (int bar = 0; bar < numTriggerBars; ++bar)
    {
        if (!triggerBarActive[(size_t) bar].load())
            continue;

        const auto place = ZROrbitTiming::barPosition (bar, orbits.loopLength);
        const auto j = (size_t) bars.count++;
        bars.bar[j] = bar;

        if (orbits.exactSpeed)
        {
            bars.from[j] = place;
            bars.to[j] = place;
        }
        else
        {
            // Bar 0's window does not reach back over the end of the loop.
            bars.from[j] = bar == 0 ? 0 : place - ZRStepScanner::barWindow;
            bars.to[j] = place + ZRStepScanner::barWindow - 1;
        }
    }
}

//==============================================================================
void ZRLumenfoldModel::fireStep (int stepIndex, int bar, const BlockValues& block, juce::int64 eventOffset)
{
    auto& step = *steps[(size_t) stepIndex];
    const auto b = (size_t) bar;
    const auto channel = juce::jlimit (1, 16, manager->getMidiChannelForTriggerBar (bar));

    if (triggerRandomBarActive[b].load())
    {
        std::array<ZROctaveOptions, numOctaveOptions> allowed{};
        int numAllowed = 0;

        for (int option = 0; option < numOctaveOptions; ++option)
            if (octaveOptionsAvailableForTrigger[b][(size_t) option].load())
                allowed[(size_t) numAllowed++] = (ZROctaveOptions) option;

        if (numAllowed > 0)
        {
            juce::Random chooser;
            triggerBarOctaves[b] = allowed[(size_t) chooser.nextInt (numAllowed)];
        }

        triggerNotifier.triggerBarOctavesChanged();
    }

    const auto note = juce::jlimit (0, 127, juce::jlimit (0, 127, step.note.load()) + getOctaveValue (triggerBarOctaves[b].load()));

    // Every firing ends whatever this note still sounds on the bar's channel first,
    // also when no note-on follows.
    midiWriter.noteOff (channel, note, eventOffset);

    const auto velocity = drawVelocity();

    if (velocity > 0 && step.willPlay.load() && step.active.load())
    {
        midiWriter.noteOn (channel, note, juce::jmin (velocity, 127), eventOffset);
        noteOffCountdown.start (note, channel, block.noteLength);
        playedNotes.set ((size_t) note);
        setNoteOn (note, true);
        triggerNotifier.triggerNoteChanged (stepIndex, bar);
    }

    // Also without a note-on: the step has fired, and leaving the bar draws anew
    // whether it sounds at the next one.
    step.setHasTriggered (true);
}

int ZRLumenfoldModel::drawVelocity() noexcept
{
    const auto low = minVelocity.load();
    const auto high = maxVelocity.load();

    if (!randomVelocityActive.load())
    {
        const auto input = (int) inputVelocity.load();
        return input < low ? low : (input > high ? high : input);
    }

    if (low == high)
        return low;

    // From the low end up to one below the high end; a range standing on its head
    // gives its low end.
    const auto span = juce::jmax (1, high, low) - low;
    return span > 0 ? low + velocityRandom.nextInt (span) : low;
}

//==============================================================================
void ZRLumenfoldModel::countDownNotes (const BlockValues& block)
{
    noteOffCountdown.advance ([this, &block] (int note, int channel)
                              { endNote (note, channel, block.baseOffset); });
}

void ZRLumenfoldModel::endNote (int note, int channel, juce::int64 eventOffset)
{
    // Never before the note's own note-on, which the base offset may have pushed
    // further.
    midiWriter.endingNoteOff (channel, note, eventOffset);

    // The note still counts as played while it sounds on another channel, so that
    // a stop still ends it there.
    if (!noteOffCountdown.isRunningOnAnyChannel (note))
    {
        playedNotes.reset ((size_t) note);
        setNoteOn (note, false);
    }
}

void ZRLumenfoldModel::silencePlayedNotes (juce::int64 eventOffset)
{
    for (int note = 0; note < 128; ++note)
    {
        if (!playedNotes[(size_t) note])
            continue;

        for (int channel = 1; channel <= 16; ++channel)
            midiWriter.endingNoteOff (channel, note, eventOffset);

        setNoteOn (note, false);
    }

    playedNotes.reset();
}

void ZRLumenfoldModel::sendAllNotesOffBurst (int sampleIndex)
{
    // Not shifted by the base offset: the burst follows the block's own samples.
    for (int channel = 1; channel <= 16; ++channel)
        midiWriter.allNotesOff (channel, sampleIndex + channel - 1);

    samplesToSkip = allNotesOffBurstLength;
}
