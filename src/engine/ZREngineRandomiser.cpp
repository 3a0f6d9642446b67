#include "ZREngineRandomiser.h"

#include "ZRLumenfoldModel.h"
#include "shared/ZRParametersIDs.h"

namespace
{
int numBuiltInScales() noexcept { return (int) ZRGlobal::musicalScales.size(); }
int numQuantizedOffsets() noexcept { return (int) ZRGlobal::QUANTIZED_DIVIDERS.size(); }

/** 0.01 to 10 seconds from a draw of 0 to 1, worked out in double precision. */
float notesDurationFromDraw (double draw) noexcept { return (float) (0.01 + 9.99 * draw); }

/** -1 to 1 from a draw of 0 to 1, worked out in double precision. */
float speedOffsetFromDraw (double draw) noexcept { return (float) (2.0 * draw - 1.0); }
} // namespace

int ZREngineRandomiser::nextRandomInt (int bound)
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandom().nextInt (bound);
}

double ZREngineRandomiser::nextRandomDouble()
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandom().nextDouble();
}

std::optional<int> ZREngineRandomiser::nextRandomIntIfListed (const juce::String& identifier, int bound)
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandomList().contains (identifier) ? std::optional<int> (model.getRandom().nextInt (bound)) : std::nullopt;
}

std::optional<double> ZREngineRandomiser::nextRandomDoubleIfListed (const juce::String& identifier)
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandomList().contains (identifier) ? std::optional<double> (model.getRandom().nextDouble()) : std::nullopt;
}

std::optional<float> ZREngineRandomiser::nextRandomFloatIfListed (const juce::String& identifier)
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandomList().contains (identifier) ? std::optional<float> (model.getRandom().nextFloat()) : std::nullopt;
}

std::optional<bool> ZREngineRandomiser::nextRandomBoolIfListed (const juce::String& identifier)
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandomList().contains (identifier) ? std::optional<bool> (model.getRandom().nextBool()) : std::nullopt;
}

bool ZREngineRandomiser::isInRandomList (const juce::String& identifier) const
{
    const juce::ScopedLock sl (model.getLock());
    return model.getRandomList().contains (identifier);
}

void ZREngineRandomiser::randomAll()
{
    namespace ID = ZRParametersIDs;

    // No lock across the table: each setter takes the lock itself, and the whole
    // randomisation need not be atomic.
    if (auto v = nextRandomIntIfListed (ID::numOfArpSteps, 80))
        model.setNumOfSteps (2 + *v, false);

    if (auto v = nextRandomIntIfListed (ID::noteCollection, ZRGlobal::numNoteCollections()))
        model.setNoteCollectionSelected (*v, false);

    if (auto v = nextRandomIntIfListed (ID::scale, numBuiltInScales()))
        model.setScale (*v, false);

    if (auto v = nextRandomIntIfListed (ID::rootNote, ZRGlobal::numRootNotes()))
        model.setRootNote (*v, false);

    if (auto v = nextRandomIntIfListed (ID::quantizedOffsetIndex, numQuantizedOffsets()))
        model.setQuantizedOffsetIndex (*v, false);

    if (auto v = nextRandomDoubleIfListed (ID::freeOffset))
        model.setFreeOffset (*v, false);

    if (auto v = nextRandomDoubleIfListed (ID::globalOffset))
        model.setGlobalOffset (*v, false);

    if (auto v = nextRandomIntIfListed (ID::loopLength, numLoopLengths))
        model.setLoopLength ((ZRLoopLength) *v, false);

    if (auto v = nextRandomIntIfListed (ID::probability, 100))
        model.setProbability (*v, false);

    if (auto v = nextRandomDoubleIfListed (ID::speedOffset))
        model.setSpeedOffset (speedOffsetFromDraw (*v), false);

    // Inverted in 49 draws of 100, not 50.
    if (auto v = nextRandomIntIfListed (ID::invertDirection, 100))
        model.setInvertDirection (*v >= 51, false);

    if (auto v = nextRandomDoubleIfListed (ID::notesDutarion))
        model.setNotesDurationInSeconds (notesDurationFromDraw (*v), false);

    if (auto v = nextRandomFloatIfListed (ID::evenOffset))
        model.setEvenOffset (*v, false);

    // The offsets drawn above are snapped again here when quantize ends up on.
    if (auto v = nextRandomBoolIfListed (ID::quantizeActive))
        model.setQuantizeActive (*v, false);

    if (auto v = nextRandomIntIfListed (ID::gridSize, 127))
        model.setGridSize (1 + *v, false);

    // The octave draws from a generator of its own, so listing it does not change
    // what the values after it receive from the model's generator.
    if (isInRandomList (ID::octave))
        model.setSelecteOctave ((ZROctaveOptions) juce::Random().nextInt (numOctaveOptions), false);

    if (auto v = nextRandomIntIfListed (ID::quantizedNotesDuration, 1024))
        model.setQuantizedNoteDuration ((double) (1 + *v), false);

    if (auto v = nextRandomBoolIfListed (ID::quantizeNoteDurationActive))
        model.setQuantizeNoteDurationActive (*v, false);

    // The identifiers themselves, not texts built here: a mapped controller runs this
    // in the audio block, which must not allocate.
    const juce::String* const barSwitches[] = {&ID::triggerBar1, &ID::triggerBar2, &ID::triggerBar3, &ID::triggerBar4,
                                               &ID::triggerBar5, &ID::triggerBar6, &ID::triggerBar7, &ID::triggerBar8};

    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
        if (auto v = nextRandomBoolIfListed (*barSwitches[bar]))
            model.setTriggerBarActive ((unsigned char) bar, *v, false);

    model.forceStepsPostionUIToCenter();
}

void ZREngineRandomiser::randomNoteCollectionSelected()
{
    model.setNoteCollectionSelected (nextRandomInt (ZRGlobal::numNoteCollections()), false);
}

void ZREngineRandomiser::randomScale()
{
    model.setScale (nextRandomInt (numBuiltInScales()), false);
}

void ZREngineRandomiser::randomRootNote()
{
    model.setRootNote (nextRandomInt (ZRGlobal::numRootNotes()), false);
}

void ZREngineRandomiser::randomGlobalOffset()
{
    model.setGlobalOffset (nextRandomDouble(), false);
}

void ZREngineRandomiser::randomNoteLength()
{
    model.setLoopLength ((ZRLoopLength) nextRandomInt (numLoopLengths), false);
}

void ZREngineRandomiser::randomProbability()
{
    model.setProbability (nextRandomInt (100), false);
}

void ZREngineRandomiser::randomSpeedOffset()
{
    model.setSpeedOffset (speedOffsetFromDraw (nextRandomDouble()), false);
}

void ZREngineRandomiser::randomNotesDuration()
{
    model.setNotesDurationInSeconds (notesDurationFromDraw (nextRandomDouble()), false);
}

void ZREngineRandomiser::randomQuantizeNoteDuration()
{
    model.setQuantizedNoteDuration ((double) (1 + nextRandomInt (1024)), false);
}

