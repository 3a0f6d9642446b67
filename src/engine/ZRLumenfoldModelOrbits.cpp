#include "ZRLumenfoldModel.h"

#include "ZROrbitTiming.h"
#include "ZREngineTransport.h"

#include <cmath>

//==============================================================================
// Orbit timing and offsets

ZRLumenfoldModel::ScopedTransportLock::ScopedTransportLock (const ZRLumenfoldModel& model)
    // The engine's lock is never waited for while the callback lock is held: a
    // thread that holds it (a host saving the state) then keeps only this
    // change waiting, not every audio block behind the callback lock. On the
    // audio thread, which holds the callback lock already, this waits no
    // longer than taking the engine's lock would.
    : locks (model.playhead->getChangeLock(), {&model.lock})
{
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
    const ScopedModelLock sl (lock);

    if (recomputeDeferrals > 0)
    {
        offsetsRecomputePending = true;
        return;
    }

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

    const ScopedModelLock sl (lock);

    // The note engine and the speed spread visit this many of the 82 steps; a stored
    // state may carry any number.
    numOfArpSteps = juce::jlimit (1, numSteps, stepCount);

    updateSpeeds();
    notify (Notifications::numOfArpStepsChangedSlot);
    reportToHost (HostParameter::numOfArpSteps, numOfArpStepsToNormalised (numOfArpSteps.load()), fromHost);
}

void ZRLumenfoldModel::setSpeedOffset (float offset, bool fromHost)
{
    // Not a number would turn every speed factor into not a number.
    if (offset == speedOffset.load() || ! std::isfinite (offset))
        return;

    const ScopedModelLock sl (lock);
    speedOffset = offset;

    updateSpeeds();
    notify (Notifications::speedOffsetChangedSlot);
    reportToHost (HostParameter::speedOffset,
                  normalise (speedOffset.load(), ZRGlobal::speedOffsetRange.getStart(), ZRGlobal::speedOffsetRange.getEnd()),
                  fromHost);
}

void ZRLumenfoldModel::setFreeOffset (double offset, bool fromHost)
{
    if (offset == freeOffset.load() || ! std::isfinite (offset))
        return;

    const ScopedModelLock sl (lock);
    freeOffset = quantizeActive.load() ? ZROrbitTiming::snapToGrid (offset, gridSize.load()) : offset;

    updateOffsets();
    notify (Notifications::freeOffsetChangedSlot);
    reportToHost (HostParameter::freeOffset, (float) freeOffset.load(), fromHost);
}

void ZRLumenfoldModel::setGlobalOffset (double offset, bool fromHost)
{
    if (offset == globalOffset.load() || ! std::isfinite (offset))
        return;

    const ScopedModelLock sl (lock);
    globalOffset = quantizeActive.load() ? ZROrbitTiming::snapToGrid (offset, gridSize.load()) : offset;

    updateOffsets();
    notify (Notifications::globalOffsetChangedSlot);
    reportToHost (HostParameter::globalOffset, (float) globalOffset.load(), fromHost);
}

void ZRLumenfoldModel::setEvenOffset (float offset, bool fromHost)
{
    if (offset == evenOffset.load() || ! std::isfinite (offset))
        return;

    const ScopedModelLock sl (lock);
    evenOffset = quantizeActive.load() ? (float) ZROrbitTiming::snapToGrid (offset, gridSize.load()) : offset;

    updateOffsets();
    notify (Notifications::evenOffsetChangedSlot);
    reportToHost (HostParameter::evenOffset, evenOffset.load(), fromHost);
}

void ZRLumenfoldModel::setQuantizedOffsetIndex (int index, bool fromHost)
{
    if (index == quantizedOffsetIndex.load())
        return;

    const ScopedModelLock sl (lock);

    const auto last = (int) ZRGlobal::QUANTIZED_DIVIDERS.size() - 1;
    quantizedOffsetIndex = juce::jlimit (0, last, index);

    if (quantizeActive.load())
        snapOffsetsToGrid();

    updateOffsets();
    notify (Notifications::quantizedOffsetIndexChangedSlot);
    reportToHost (HostParameter::quantizedOffsetIndex, normalise (quantizedOffsetIndex.load(), 0, last), fromHost);
}

void ZRLumenfoldModel::setLoopLength (ZRLoopLength length, bool fromHost)
{
    if (length == loopLength.load())
        return;

    const ScopedModelLock sl (lock);

    // Indexes the playhead's twelve-entry table; a stored state may carry anything.
    loopLength = (ZRLoopLength) juce::jlimit (0, numLoopLengths - 1, (int) length);

    updateOffsets();
    notify (Notifications::loopLengthChangedSlot);
    reportToHost (HostParameter::loopLength, normalise ((int) loopLength.load(), 0, numLoopLengths - 1), fromHost);
}

void ZRLumenfoldModel::setQuantizeActive (bool active, bool fromHost)
{
    if (active == quantizeActive.load())
        return;

    const ScopedModelLock sl (lock);

    // Stored first, so the inner setters snap as well.
    quantizeActive = active;

    if (active)
        snapOffsetsToGrid();

    updateOffsets();
    notify (Notifications::quantizeActiveChangedSlot);
    reportToHost (HostParameter::quantizeActive, active ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::setGridSize (int divisions, bool)
{
    if (divisions == gridSize.load())
        return;

    const ScopedModelLock sl (lock);

    // The snapping divides by the grid; a stored state may carry 0 or less.
    gridSize = juce::jmax (1, divisions);

    if (quantizeActive.load())
        snapOffsetsToGrid();

    notify (Notifications::gridSizeChangedSlot);
}

void ZRLumenfoldModel::setInvertDirection (bool inverted, bool fromHost)
{
    if (inverted == invertDirection.load())
        return;

    const ScopedModelLock sl (lock);
    invertDirection = inverted;

    for (auto& step : steps)
    {
        if (step->invertDirection.load() != inverted)
        {
            const juce::ScopedLock stepLock (step->lock);
            step->invertDirection = inverted;
        }
    }

    notify (Notifications::invertDirectionChangedSlot);
    reportToHost (HostParameter::invertDirection, inverted ? 1.0f : 0.0f, fromHost);
}

void ZRLumenfoldModel::snapOffsetsToGrid()
{
    const auto grid = gridSize.load();

    setFreeOffset (ZROrbitTiming::snapToGrid (freeOffset.load(), grid), false);
    setGlobalOffset (ZROrbitTiming::snapToGrid (globalOffset.load(), grid), false);
    setEvenOffset ((float) ZROrbitTiming::snapToGrid (evenOffset.load(), grid), false);
}
