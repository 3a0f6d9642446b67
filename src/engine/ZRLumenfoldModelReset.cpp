#include "ZRLumenfoldModel.h"

#include "ZREngineRandomiser.h"
#include "shared/ZRParametersIDs.h"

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

    notify (Notifications::triggerBarActiveChangedSlot);
}
