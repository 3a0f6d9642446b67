#include "ZRNoteEngine.h"

#include "ZRArrayRoom.h"
#include "ZRLumenfoldModel.h"
#include "ZROrbitTiming.h"
#include "ZREngineTransport.h"

#include <cmath>

namespace
{
/** An all-notes-off burst sends one controller per channel, one sample apart,
    and the engine processes none of those samples. */
constexpr int allNotesOffBurstLength = 16;

/** The longest note the engine counts, in samples: far beyond any note length
    the controls give, and safe to add to any count. */
constexpr double longestNoteLength = 9007199254740992.0; // 2^53
} // namespace

//==============================================================================
ZRNoteEngine::ZRNoteEngine (ZRLumenfoldModel& owner)
    : model (owner)
    , stepScanner (owner.steps)
{
}

bool ZRNoteEngine::isPlayedNote (int note) const noexcept
{
    return juce::isPositiveAndBelow (note, 128) && playedNotes[(size_t) note];
}

int ZRNoteEngine::midiChannelOfBar (int bar) const
{
    return model.manager->getMidiChannelForTriggerBar (bar);
}

//==============================================================================
void ZRNoteEngine::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    BlockValues block;
    block.numSamples = audio.getNumSamples();

    consumeIncomingNotes (midi, block);
    prepareBlockValues (block);

    if (block.numSamples <= 0)
        return;

    midiWriter.beginBlock (midi, block.numSamples);

    const auto playing = model.play.load();
    auto counter = model.playhead->samplePosition.load();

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
                { model.steps[(size_t) step]->setHasTriggered (false); });

            countDownNotes (block);
        }
        else if (playedNotes.any())
        {
            // The first sample without play silences what was played since the last
            // stop; the countdowns survive and resume when play starts again.
            silencePlayedNotes (eventOffset + 1);
        }

        if (model.allNotesOffRequest.load (std::memory_order_relaxed) && model.allNotesOffRequest.exchange (false))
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
        model.playhead->samplePosition = counter;
        stepScanner.endBlock();
    }

    midiWriter.endBlock();
}

//==============================================================================
void ZRNoteEngine::consumeIncomingNotes (juce::MidiBuffer& midi, BlockValues& block)
{
    block.baseOffset = 0;

    const auto keyboardMode = model.keyboardModeActive.load();

    if (!keyboardMode)
    {
        model.inputNote = model.minNote.load();
        model.inputVelocity = (juce::uint8) model.maxVelocity.load();
    }

    if (midi.isEmpty() && deferredInput.isEmpty())
        return;

    // The notes call setters, which take the audio-callback lock and the model lock,
    // in that order. The audio thread already holds the first in a real block; when
    // another thread holds either, the notes wait for the next block rather than the
    // audio thread for that thread, however many of them wait already.
    const juce::ScopedTryLock callbackLock (model.playhead->getChangeLock());
    const juce::ScopedTryLock modelLock (model.lock, false);

    if (!(callbackLock.isLocked() && modelLock.retryLock()))
    {
        deferredInput.keep (midi);
        midi.clear();
        return;
    }

    consumeNotesHoldingLocks (midi, block);
}

void ZRNoteEngine::consumeNotesHoldingLocks (juce::MidiBuffer& midi, BlockValues& block)
{
    const auto keyboardMode = model.keyboardModeActive.load();

    for (const auto metadata : deferredInput.getNotes())
        handleIncomingNote (metadata.getMessage(), 0, block);

    deferredInput.clear();

    for (const auto metadata : midi)
        handleIncomingNote (metadata.getMessage(), metadata.samplePosition, block);

    // Outside keyboard mode the last note played moves the low end of the range;
    // without a note-on this is the current low end and changes nothing.
    if (!keyboardMode)
        model.setMinNote (model.inputNote.load(), false);

    midi.clear();
}

void ZRNoteEngine::handleIncomingNote (const juce::MidiMessage& message, int offset, BlockValues& block)
{
    const auto keyboardMode = model.keyboardModeActive.load();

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
            model.inputNote = key;
            model.inputVelocity = message.getVelocity();
        }

        return;
    }

    if (!model.useInputNotes.load())
    {
        if (isOn)
        {
            model.inputNote = key;
            model.setMinNote (key, false);
            model.inputVelocity = message.getVelocity();
            model.setPlay (true);
        }
        else if (key == model.inputNote.load())
        {
            // Only the release of the last key pressed stops play.
            model.setPlay (false);
        }

        return;
    }

    // Input notes: the held keys, in the order of pressing, make the pattern. Both
    // lists have room for every key and keep it, so nothing here allocates.
    if (isOn)
        model.heldInputNotes.addIfNotAlreadyThere (key);
    else
        ZRArrayRoom::removeAllInstancesOf (model.heldInputNotes, key);

    if (!model.heldInputNotes.isEmpty())
    {
        model.heldInputIntervals.clearQuick();

        const auto first = model.heldInputNotes.getFirst();
        model.setMinNote (first, false);

        for (const auto held : model.heldInputNotes)
            model.heldInputIntervals.add (held - first);
    }

    model.updateSteps();

    if (isOn)
        model.setPlay (true);
    else if (model.heldInputNotes.isEmpty())
        model.setPlay (false);
}

//==============================================================================
void ZRNoteEngine::prepareBlockValues (BlockValues& block) const noexcept
{
    auto& orbits = block.orbits;
    orbits.loopLength = model.getLoopLengthInSamples();

    // A note lasts at least one block, so it ends in the block after the one it
    // started in at the earliest.
    double length = model.quantizeNoteDurationActive.load()
                        ? std::ceil ((double) orbits.loopLength / model.quantizedNoteDuration.load())
                        : std::trunc ((double) model.notesDurationInSeconds.load() * model.playhead->sampleRate.load());

    if (!(length >= 0.0))
        length = 0.0;

    block.noteLength = juce::jmax ((juce::int64) block.numSamples, (juce::int64) juce::jmin (length, longestNoteLength));

    orbits.exactSpeed = model.speedOffset.load() == 0.0f;

    // Without a usable loop the steps stand still.
    orbits.numStepsInUse = orbits.loopLength > 0 ? juce::jlimit (0, ZRLumenfoldModel::numSteps, model.numOfArpSteps.load()) : 0;

    auto& bars = orbits.bars;
    bars.count = 0;

    if (orbits.numStepsInUse == 0)
        return;

    for (int bar = 0; bar < ZRLumenfoldModel::numTriggerBars; ++bar)
    {
        if (!model.triggerBarActive[(size_t) bar].load())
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
void ZRNoteEngine::fireStep (int stepIndex, int bar, const BlockValues& block, juce::int64 eventOffset)
{
    auto& step = *model.steps[(size_t) stepIndex];
    const auto b = (size_t) bar;
    const auto channel = juce::jlimit (1, 16, midiChannelOfBar (bar));

    if (model.triggerRandomBarActive[b].load())
    {
        std::array<ZROctaveOptions, numOctaveOptions> allowed{};
        int numAllowed = 0;

        for (int option = 0; option < numOctaveOptions; ++option)
            if (model.octaveOptionsAvailableForTrigger[b][(size_t) option].load())
                allowed[(size_t) numAllowed++] = (ZROctaveOptions) option;

        if (numAllowed > 0)
        {
            juce::Random chooser;
            model.triggerBarOctaves[b] = allowed[(size_t) chooser.nextInt (numAllowed)];
        }

        model.triggerNotifier.triggerBarOctavesChanged();
    }

    const auto note = juce::jlimit (0, 127, juce::jlimit (0, 127, step.note.load()) + model.getOctaveValue (model.triggerBarOctaves[b].load()));

    // Every firing ends whatever this note still sounds on the bar's channel first,
    // also when no note-on follows.
    midiWriter.noteOff (channel, note, eventOffset);

    const auto velocity = drawVelocity();

    if (velocity > 0 && step.willPlay.load() && step.active.load())
    {
        midiWriter.noteOn (channel, note, juce::jmin (velocity, 127), eventOffset);
        noteOffCountdown.start (note, channel, block.noteLength);
        playedNotes.set ((size_t) note);
        model.setNoteOn (note, true);
        model.triggerNotifier.triggerNoteChanged (stepIndex, bar);
    }

    // Also without a note-on: the step has fired, and leaving the bar draws anew
    // whether it sounds at the next one.
    step.setHasTriggered (true);
}

int ZRNoteEngine::drawVelocity() noexcept
{
    const auto low = model.minVelocity.load();
    const auto high = model.maxVelocity.load();

    if (!model.randomVelocityActive.load())
    {
        const auto input = (int) model.inputVelocity.load();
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
void ZRNoteEngine::countDownNotes (const BlockValues& block)
{
    noteOffCountdown.advance ([this, &block] (int note, int channel)
                              { endNote (note, channel, block.baseOffset); });
}

void ZRNoteEngine::endNote (int note, int channel, juce::int64 eventOffset)
{
    // Never before the note's own note-on, which the base offset may have pushed
    // further.
    midiWriter.endingNoteOff (channel, note, eventOffset);

    // The note still counts as played while it sounds on another channel, so that
    // a stop still ends it there.
    if (!noteOffCountdown.isRunningOnAnyChannel (note))
    {
        playedNotes.reset ((size_t) note);
        model.setNoteOn (note, false);
    }
}

void ZRNoteEngine::silencePlayedNotes (juce::int64 eventOffset)
{
    for (int note = 0; note < 128; ++note)
    {
        if (!playedNotes[(size_t) note])
            continue;

        for (int channel = 1; channel <= 16; ++channel)
            midiWriter.endingNoteOff (channel, note, eventOffset);

        model.setNoteOn (note, false);
    }

    playedNotes.reset();
}

void ZRNoteEngine::sendAllNotesOffBurst (int sampleIndex)
{
    // Not shifted by the base offset: the burst follows the block's own samples.
    for (int channel = 1; channel <= 16; ++channel)
        midiWriter.allNotesOff (channel, sampleIndex + channel - 1);

    samplesToSkip = allNotesOffBurstLength;
}
