#include "ZRLumenfoldModel.h"

#include "ZREngineStateXml.h"
#include "shared/ZRParametersIDs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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
    , pendingNotifications (Notifications::numSlots, [this] (int slot)
                            { Notifications::deliver (*this, slot); })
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

ZRLumenfoldModel::ScopedRecomputeOnce::ScopedRecomputeOnce (ZRLumenfoldModel& modelToUse)
    : model (modelToUse)
    , modelLock (modelToUse.lock)
{
    ++model.recomputeDeferrals;
}

ZRLumenfoldModel::ScopedRecomputeOnce::~ScopedRecomputeOnce()
{
    if (--model.recomputeDeferrals > 0)
        return;

    // In the order a load has always ended with: the offsets, then the notes.
    if (std::exchange (model.offsetsRecomputePending, false))
        model.updateOffsets();

    if (std::exchange (model.stepsRecomputePending, false))
        model.updateSteps();
}

void ZRLumenfoldModel::updateSteps()
{
    const ScopedModelLock sl (lock);

    if (recomputeDeferrals > 0)
    {
        stepsRecomputePending = true;
        return;
    }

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

    const ScopedModelLock sl (lock);

    // Only a damaged stored state can bring a key outside the table; keep the
    // model usable by staying within it.
    const auto lastKey = (int) ZRGlobal::notesCollectionsMap.size() - 1;
    noteCollection = juce::jlimit (0, lastKey, collection);

    updateSteps();
    notify (Notifications::noteCollectionChangedSlot);
    reportToHost (HostParameter::noteCollection, normalise (noteCollection.load(), 0, lastKey), fromHost);
}

void ZRLumenfoldModel::setScale (int scale, bool fromHost)
{
    // No equality test: a repeated selection recomputes, notifies and reports again.
    const ScopedModelLock sl (lock);

    {
        const juce::ScopedLock scalesLock (midiScales->lock);
        const auto place = juce::jlimit (0, juce::jmax (0, midiScales->scales.size() - 1), scale);

        if (midiScales->selectedScale.load() != place)
            midiScales->selectedScale = place;
    }

    updateSteps();
    notify (Notifications::scaleChangedSlot);

    // Normalised over the built-in table, whatever the working list holds.
    reportToHost (HostParameter::scale,
                  normalise (getScale(), 0, (double) ZRGlobal::musicalScales.size() - 1),
                  fromHost);
}

void ZRLumenfoldModel::setRootNote (int root, bool fromHost)
{
    // No equality test, as for the scale.
    const ScopedModelLock sl (lock);

    {
        const juce::ScopedLock scalesLock (midiScales->lock);
        midiScales->rootNote = juce::jmax (0, root % 12);
    }

    updateSteps();
    notify (Notifications::rootNoteChangedSlot);
    reportToHost (HostParameter::rootNote,
                  normalise (getRootNote(), 0, (double) ZRGlobal::rootNoteNames.size() - 1),
                  fromHost);
}

void ZRLumenfoldModel::setSelecteOctave (ZROctaveOptions option, bool fromHost)
{
    if (option == octaveOptionSelected.load())
        return;

    const ScopedModelLock sl (lock);

    // A stored state is the only source of an option outside the five.
    octaveOptionSelected = (ZROctaveOptions) juce::jlimit (0, numOctaveOptions - 1, (int) option);

    updateSteps();
    notify (Notifications::octaveOptionSelectedChangedSlot);
    reportToHost (HostParameter::octave,
                  normalise ((int) octaveOptionSelected.load(), 0, numOctaveOptions - 1),
                  fromHost);
}

void ZRLumenfoldModel::setMinNote (int note, bool)
{
    if (note == minNote.load())
        return;

    const ScopedModelLock sl (lock);

    const auto oldMin = minNote.load();
    minNote = limitRangeEnd (note);

    if (linkRangeNotesActive.load())
    {
        maxNote = limitRangeEnd ((juce::int64) maxNote.load() + ((juce::int64) minNote.load() - oldMin));
        notify (Notifications::maxNoteChangedSlot);
    }
    else if (maxNote.load() <= minNote.load())
    {
        minNote = maxNote.load();
    }

    updateSteps();
    notify (Notifications::minNoteChangedSlot);
}

void ZRLumenfoldModel::setMaxNote (int note, bool)
{
    if (note == maxNote.load())
        return;

    const ScopedModelLock sl (lock);

    const auto oldMax = maxNote.load();
    maxNote = limitRangeEnd (note);

    // In keyboard mode the played key owns the low end, so the high end moves alone.
    if (linkRangeNotesActive.load() && !keyboardModeActive.load())
    {
        minNote = limitRangeEnd ((juce::int64) minNote.load() + ((juce::int64) maxNote.load() - oldMax));
        notify (Notifications::minNoteChangedSlot);
    }
    else if (minNote.load() >= maxNote.load())
    {
        maxNote = minNote.load();
    }

    updateSteps();
    notify (Notifications::maxNoteChangedSlot);
}

void ZRLumenfoldModel::setLinkRangeNotesActive (bool active, bool fromHost)
{
    if (active == linkRangeNotesActive.load())
        return;

    const ScopedModelLock sl (lock);
    linkRangeNotesActive = active;

    notify (Notifications::linkRangeNotesActiveChangedSlot);
    reportToHost (HostParameter::linkRangeNotesActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setCustomScaleIntervals (int interval, bool add)
{
    const ScopedModelLock sl (lock);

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
    notify (Notifications::scaleChangedSlot);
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
    const ScopedModelLock sl (lock);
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
// Trigger bars

void ZRLumenfoldModel::setTriggerBarActive (unsigned char bar, bool active, bool fromHost)
{
    if (bar >= numTriggerBars || active == triggerBarActive[bar].load())
        return;

    const ScopedModelLock sl (lock);
    triggerBarActive[bar] = active;

    notify (Notifications::triggerBarActiveChangedSlot);
    reportToHost ((HostParameter) ((int) HostParameter::triggerBar1 + bar), active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setOctaveForTiggerBar (int bar, ZROctaveOptions option, bool fromHost)
{
    if (! juce::isPositiveAndBelow (bar, numTriggerBars) || option == triggerBarOctaves[(size_t) bar].load())
        return;

    const ScopedModelLock sl (lock);

    // The note engine looks the option up in the five-entry octave table; a stored
    // state may carry any byte.
    triggerBarOctaves[(size_t) bar] = (ZROctaveOptions) juce::jmin ((int) option, numOctaveOptions - 1);
    allNotesOffRequest = true;

    notify (Notifications::triggerBarOctavesChangedSlot);
    reportToHost ((HostParameter) ((int) HostParameter::triggerBar1Octave + bar),
                  normalise ((int) triggerBarOctaves[(size_t) bar].load(), 0, numOctaveOptions - 1),
                  fromHost);
}

void ZRLumenfoldModel::setToggleRandomOctaveModeActive (int bar, bool active, bool fromHost)
{
    if (! juce::isPositiveAndBelow (bar, numTriggerBars) || active == triggerRandomBarActive[(size_t) bar].load())
        return;

    const ScopedModelLock sl (lock);
    triggerRandomBarActive[(size_t) bar] = active;

    notify (Notifications::toggleRandomOctaveModeChangedSlot);
    reportToHost ((HostParameter) ((int) HostParameter::triggerBar1ToggleRandomOctave + bar), active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setSecondVoiceForBarActive (int bar, bool active, bool)
{
    if (! juce::isPositiveAndBelow (bar, numTriggerBars) || active == secondVoiceForBarActive[(size_t) bar].load())
        return;

    const ScopedModelLock sl (lock);
    secondVoiceForBarActive[(size_t) bar] = active;

    notifySecondVoiceForBarActiveChanged (bar);
}

void ZRLumenfoldModel::setSecondVoiceForBarTransposeSemitones (int bar, int semitones, bool)
{
    if (! juce::isPositiveAndBelow (bar, numTriggerBars) || semitones == secondVoiceForBarTranspose[(size_t) bar].load())
        return;

    const ScopedModelLock sl (lock);
    secondVoiceForBarTranspose[(size_t) bar] = semitones;

    notifySecondVoiceForBarTransposeChanged (bar);
}

//==============================================================================
// Velocity, probability and note length

void ZRLumenfoldModel::setProbability (int percent, bool fromHost)
{
    if (percent == probability.load())
        return;

    const ScopedModelLock sl (lock);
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

    notify (Notifications::probabilityChangedSlot);
    reportToHost (HostParameter::probability, normalise (percent, 0, 100), fromHost);
}

void ZRLumenfoldModel::setMinVelocity (int velocity, bool fromHost)
{
    if (velocity == minVelocity.load())
        return;

    const ScopedModelLock sl (lock);
    minVelocity = velocity < 0 ? 0 : juce::jmin (velocity, maxVelocity.load());

    notify (Notifications::minVelocityChangedSlot);
    reportToHost (HostParameter::minVelocity, normalise (minVelocity.load(), 0, 127), fromHost);
}

void ZRLumenfoldModel::setMaxVelocity (int velocity, bool fromHost)
{
    if (velocity == maxVelocity.load())
        return;

    const ScopedModelLock sl (lock);
    maxVelocity = velocity < minVelocity.load() ? minVelocity.load() : juce::jmin (velocity, 127);

    notify (Notifications::maxVelocityChangedSlot);
    reportToHost (HostParameter::maxVelocity, normalise (maxVelocity.load(), 0, 127), fromHost);
}

void ZRLumenfoldModel::setRandomVelocityActive (bool active, bool fromHost)
{
    if (active == randomVelocityActive.load())
        return;

    const ScopedModelLock sl (lock);
    randomVelocityActive = active;

    notify (Notifications::randomVelocityActiveChangedSlot);
    reportToHost (HostParameter::randomVelocityActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setNotesDurationInSeconds (float seconds, bool fromHost)
{
    if (seconds == notesDurationInSeconds.load() || ! std::isfinite (seconds))
        return;

    const ScopedModelLock sl (lock);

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

    notify (Notifications::notesDutarionChangedSlot);
    reportToHost (HostParameter::notesDuration, normalise (notesDurationInSeconds.load(), range.getStart(), range.getEnd()), fromHost);
}

void ZRLumenfoldModel::setQuantizeNoteDurationActive (bool active, bool fromHost)
{
    if (active == quantizeNoteDurationActive.load())
        return;

    const ScopedModelLock sl (lock);
    quantizeNoteDurationActive = active;

    notify (Notifications::quantizeNoteDurationActivechangedSlot);
    reportToHost (HostParameter::quantizeNoteDurationActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setQuantizedNoteDuration (double divider, bool fromHost)
{
    if (divider == quantizedNoteDuration.load() || ! std::isfinite (divider))
        return;

    const ScopedModelLock sl (lock);

    // The note engine divides the loop by it: 0 or below (only a stored state can
    // bring one) would give notes of no or endless length.
    const auto& range = ZRGlobal::notesDurationQuantizedRange;
    quantizedNoteDuration = juce::jlimit (range.getStart(), range.getEnd(), divider);
    allNotesOffRequest = true;

    notify (Notifications::quantizedNoteDurationChangedSlot);
    reportToHost (HostParameter::quantizedNotesDuration, normalise (quantizedNoteDuration.load(), range.getStart(), range.getEnd()), fromHost);
}

//==============================================================================
// View flags and step selection

void ZRLumenfoldModel::setShowNotes (bool show)
{
    if (show == showNotes.load())
        return;

    const ScopedModelLock sl (lock);
    showNotes = show;
    notify (Notifications::showNotesChangedSlot);
}

void ZRLumenfoldModel::setShowLines (bool show)
{
    if (show == showLines.load())
        return;

    const ScopedModelLock sl (lock);
    showLines = show;
    notify (Notifications::showLinesChangedSlot);
}

void ZRLumenfoldModel::setShowOrbits (bool show)
{
    if (show == showOrbits.load())
        return;

    const ScopedModelLock sl (lock);
    showOrbits = show;
    notify (Notifications::showOrbitsChangedSlot);
}

void ZRLumenfoldModel::setShowScaleEditor (bool show)
{
    if (show == showScaleEditor.load())
        return;

    const ScopedModelLock sl (lock);
    showScaleEditor = show;
    notify (Notifications::showScaleEditorChangedSlot);
}

void ZRLumenfoldModel::setMaintainControlVisibility (bool maintain)
{
    if (maintain == maintainControlVisibility.load())
        return;

    const ScopedModelLock sl (lock);
    maintainControlVisibility = maintain;
    notify (Notifications::maintainControlVisibilityChangedSlot);
}

void ZRLumenfoldModel::setNoteEditorSelectedType (ZRNoteEditorType type)
{
    // No equality test: the state reader announces the mode whatever it was.
    const ScopedModelLock sl (lock);
    noteEditorSelectedType = type;
    notify (Notifications::noteEditorSelectedTypeChangedSlot);
}

void ZRLumenfoldModel::setSelectedAStep (int index)
{
    const ScopedModelLock sl (lock);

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
    notify (Notifications::stepsSelectedChangedSlot);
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
    notify (Notifications::forceStepsPostionUIToCenterChangedSlot);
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

    // A setter holding the model's lock reports once the lock is released, in
    // its place after the editor's listeners, as it would without the lock.
    if (ZRNotificationDeferral::isHoldingCalls())
    {
        ZRNotificationDeferral::hold ([owner = manager, parameter, value]
                                      { owner->setExposedParameterValue (parameter, value); });
        return;
    }

    manager->setExposedParameterValue (parameter, value);
}

//==============================================================================
// Notifications

void ZRLumenfoldModel::notify (Notifications::Slot slot)
{
    pendingNotifications.deliverOrPost (slot);
}

void ZRLumenfoldModel::notifyKeyboardModeActiveChanged (bool argument)
{
    keyboardModeActiveArgument = argument;
    notify (Notifications::keyboardModeActiveChangedSlot);
}

void ZRLumenfoldModel::notifySyncActiveChanged (bool argument)
{
    syncActiveArgument = argument;
    notify (Notifications::syncActiveChangedSlot);
}

void ZRLumenfoldModel::notifySecondVoiceForBarActiveChanged (int bar)
{
    if (juce::isPositiveAndBelow (bar, numTriggerBars))
        notify ((Notifications::Slot) (Notifications::secondVoiceForBarActiveChangedSlot + bar));
}

void ZRLumenfoldModel::notifySecondVoiceForBarTransposeChanged (int bar)
{
    if (juce::isPositiveAndBelow (bar, numTriggerBars))
        notify ((Notifications::Slot) (Notifications::secondVoiceForBarTransposeChangedSlot + bar));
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
    // Opened before the reader takes any lock: the editor hears of the loaded
    // values once they are all in place and every lock is released.
    const ZRNotificationDeferral deferral;
    ZREngineStateXml (*this).load (element, isPresetLoad, xmlIsModelElement);
}

//==============================================================================
// Note engine

void ZRLumenfoldModel::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    noteEngine.processBlock (audio, midi);
}
