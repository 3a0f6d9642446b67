/*
 * Plays a loaded sample from MIDI and adds the result to the caller's buffer. A sound is decoded
 * before lock is taken, then swapped into the synthesiser, while the replaced one is parked in
 * retiredSounds until nobody uses it. Setters change the atomic settings under lock, copy those
 * the voices need into the loaded sound or the envelope, and call notify, which leads to the
 * listeners through deliverNotification. renderBlock takes only the synthesiser's own lock. Where
 * both are held, lock comes first and the synthesiser's second; the reverse order could deadlock.
 */
#include "ZRSampler.h"

#include "ZRFactorySounds.h"
#include "ZRSamplerVoice.h"
#include "engine/ZRStoredValues.h"

#include <cmath>

namespace
{
/** What the voices are given: the stored envelope made playable. A time that is
    not a finite number starts its stage over at once, and the sustain level stays
    within 0..1, so a damaged value can neither make a voice louder than its note
    nor make it sound nothing but noise. */
juce::ADSR::Parameters playableEnvelope (float attack, float decay, float sustain, float release) noexcept
{
    // The finite test is for infinity, which the clamp at 0 alone would let through: a time of -2
    // and an infinite one both give 0.
    const auto time = [] (float seconds)
    { return std::isfinite (seconds) ? juce::jmax (0.0f, seconds) : 0.0f; };

    return { time (attack), time (decay), std::isfinite (sustain) ? juce::jlimit (0.0f, 1.0f, sustain) : 0.0f,
             time (release) };
}
} // namespace

//==============================================================================
ZRSampler::ZRSampler (ZRManager& owner)
    : manager (owner)
    , pendingNotifications (numNotificationSlots, [this] (int slot) { deliverNotification (slot); })
{
    // The order of these steps matters: the last one decodes a sound, which needs the formats, and
    // resets the envelope, which is copied into the voices that exist by then.
    formatManager.registerBasicFormats();

    synth.setNoteStealingEnabled (true);

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new ZRSamplerVoice());

    synth.reserveStealingRoom();

    // The setter has no early return for an unchanged index, so passing the current one loads its
    // sound. Choosing the same sound again later likewise reloads it and resets its settings.
    setSelectedFactorySoundIndex (loadedFactorySampleIndex.load());
}

ZRSampler::~ZRSampler()
{
    // The callback uses this object's members, so it is stopped while all of them still exist.
    pendingNotifications.stop();
}

//==============================================================================
void ZRSampler::setSelectedFactorySoundIndex (int index)
{
    // A stored state may carry any number; only the five sounds and "none" mean
    // something, and nothing is read for anything else.
    if (index < -1 || index >= ZRFactorySounds::numSounds)
        return;

    const auto decoded = index >= 0 ? decodeFactorySound (index) : nullptr;

    const juce::ScopedLock sl (lock);
    applyFactorySound (index, decoded);
}

// Callers check the index and already hold lock, which is re-entrant. An index from 0 up with a
// null sound is still remembered and switches the sampler on, but the old sound and its settings
// stay.
void ZRSampler::applyFactorySound (int index, ZRSamplerSound::Ptr decoded)
{
    const juce::ScopedLock sl (lock);

    loadedFactorySampleIndex = index;

    if (index < 0)
    {
        // The sound stays loaded for when the sampler is switched on again.
        setActive (false);
    }
    else
    {
        setActive (true);

        if (decoded != nullptr)
            swapInSound (decoded);
    }

    notify (selectedFactorySoundChangedSlot);
}

// Returns null for a resource that is missing or in no registered format. Callers run it before
// locking, so a slow decode does not keep lock held.
ZRSamplerSound::Ptr ZRSampler::decodeFactorySound (int index)
{
    const auto entry = ZRFactorySounds::get (index);

    if (entry.data == nullptr || entry.size <= 0)
        return nullptr;

    // The stream reads the embedded bytes in place; the reader owns it.
    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (
        std::make_unique<juce::MemoryInputStream> (entry.data, (size_t) entry.size, false)));

    if (reader == nullptr)
        return nullptr;

    return new ZRSamplerSound (*reader);
}

// The unnamed second argument is ignored here and in the setters below: a real change is notified
// whatever the caller passes.
void ZRSampler::setActive (bool shouldBeActive, bool)
{
    if (active.load() == shouldBeActive)
        return;

    const juce::ScopedLock sl (lock);
    active = shouldBeActive;
    notify (samplerActiveChangedSlot);
}

// Puts the playback settings back to their defaults but leaves pan, solo and the active switch
// alone. With clearSample the sound and the remembered file go too.
void ZRSampler::reset (bool clearSample)
{
    const juce::ScopedLock sl (lock);

    if (clearSample)
    {
        retireLoadedSounds();
        loadedFile = juce::File();
        notify (clearThumbnailChangedSlot);
        notify (releaseRetiredSoundsSlot);
    }

    setVolume (0.0f, false);
    // The sample's ends are widened before the loop's, because setStartLoop and setEndLoop clamp
    // to them. With an old start of 0.5, calling setStartLoop (0) first would leave the loop start
    // at 0.5.
    setStartPosition (0.0f, false);
    setEndPosition (1.0f, false);
    setStartLoop (0.0f, false);
    setEndLoop (1.0f, false);
    setTranspose (0, false);
    setLoopActive (false, false);

    // Written straight to the fields, so the voices get one update and the listeners one
    // notification rather than four.
    attack = 0.01f;
    decay = 0.5f;
    sustain = 1.0f;
    release = 0.3f;
    updateEnvelope();
    notify (envelopeChangedSlot);
}

//==============================================================================
void ZRSampler::loadFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return;

    // Read whole before the lock: a file may be large or slow to read.
    ZRSamplerSound::Ptr decoded;

    if (std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (file)); reader != nullptr)
        decoded = new ZRSamplerSound (*reader);

    const juce::ScopedLock sl (lock);
    // The file is remembered even when it could not be decoded; the sound and settings in use then
    // stay, and fileLoadChanged is not sent.
    loadedFile = file;

    if (decoded == nullptr)
        return;

    swapInSound (decoded);
    notify (fileLoadChangedSlot);
}

// Replaces the loaded sound and returns the settings to their defaults. The reset runs while the
// synthesiser holds no sound, so its setters reach neither the old sound, which voices may still
// be playing, nor the new one, which keeps the values it was built with.
void ZRSampler::swapInSound (ZRSamplerSound::Ptr sound)
{
    const juce::ScopedLock sl (lock);

    retireLoadedSounds();
    reset (false);

    {
        const juce::ScopedLock synthLock (synth.getLock());
        synth.addSound (sound.get());
    }

    notify (releaseRetiredSoundsSlot);
}

// Moves each sound from the synthesiser into a free place in retiredSounds. The extra reference
// held there keeps a sound alive when the last voice lets go of it, so it is freed in
// releaseRetiredSounds and not in the middle of a render.
void ZRSampler::retireLoadedSounds()
{
    const juce::ScopedLock synthLock (synth.getLock());

    while (synth.getNumSounds() > 0)
    {
        const auto last = synth.getNumSounds() - 1;
        auto sound = synth.getSound (last);

        for (auto& slot : retiredSounds)
        {
            if (slot == nullptr)
            {
                slot = sound;
                break;
            }
        }

        // Removing shrinks the synthesiser's array but never grows it: nothing is
        // allocated, so this may run inside the block. Should every retired place
        // be taken, the voices still playing this sound free it when they end.
        synth.removeSound (last);
    }
}

// Empties the places whose sound nobody else refers to. A caller still holding the pointer from
// getLoadedSound counts like a voice and keeps the sound parked.
void ZRSampler::releaseRetiredSounds()
{
    const juce::ScopedLock sl (lock);
    auto stillPlaying = false;

    for (auto& slot : retiredSounds)
    {
        if (slot == nullptr)
            continue;

        // The last reference is ours once no voice plays the sound any more;
        // a voice never takes up a sound that is out of the synthesiser again.
        if (slot->getReferenceCount() == 1)
            slot = nullptr;
        else
            stillPlaying = true;
    }

    // Looked at again a little later, until the last note playing it is over.
    if (stillPlaying)
        pendingNotifications.post (releaseRetiredSoundsSlot);
}

juce::File ZRSampler::getLoadedFile() const
{
    const juce::ScopedLock sl (lock);
    return loadedFile;
}

// The returned pointer is a reference taken while the synthesiser is locked, so the sound stays
// valid for the caller even if it is swapped out right after.
ZRSamplerSound::Ptr ZRSampler::getLoadedSound() const
{
    const juce::ScopedLock synthLock (synth.getLock());

    for (int i = 0; i < synth.getNumSounds(); ++i)
        if (auto* sound = dynamic_cast<ZRSamplerSound*> (synth.getSound (i).get()))
            return sound;

    return nullptr;
}

juce::ADSR::Parameters ZRSampler::getEnvelope() const noexcept
{
    return { attack.load(), decay.load(), sustain.load(), release.load() };
}

// Runs fn with the synthesiser locked, so no block is rendered halfway through a change; fn should
// be short because rendering waits for it. With no sound loaded it does nothing.
template <typename Fn>
void ZRSampler::forEachLoadedSound (Fn&& fn)
{
    const juce::ScopedLock synthLock (synth.getLock());

    for (int i = 0; i < synth.getNumSounds(); ++i)
        if (auto* sound = dynamic_cast<ZRSamplerSound*> (synth.getSound (i).get()))
            fn (*sound);
}

//==============================================================================
void ZRSampler::setVolume (float decibels, bool)
{
    if (decibels == volume.load())
        return;

    const juce::ScopedLock sl (lock);
    volume = decibels;
    notify (sampleVolumeChangedSlot);
}

void ZRSampler::setPan (float balance, bool)
{
    if (balance == pan.load())
        return;

    const juce::ScopedLock sl (lock);
    pan = balance;
    notify (samplerPanChangedSlot);
}

// Moves the start, at most to the end position less minimumGap, and pushes the loop ahead of it.
// With the loop at 0.2 to 0.4, the end at 1 and a small gap g, a new start of 0.6 moves the loop
// to 0.6 and 0.6 + g; a start of 0.1 leaves the loop alone.
void ZRSampler::setStartPosition (float fraction, bool)
{
    if (fraction == startPosition.load())
        return;

    const juce::ScopedLock sl (lock);
    const auto g = minimumGap;
    const auto oldStartLoop = startLoop.load();
    const auto oldEndLoop = endLoop.load();

    // Not a number reads as the lowest point, like any value below it.
    const auto newStart = (fraction < 0.0f || std::isnan (fraction)) ? 0.0f : juce::jmin (fraction, endPosition.load() - g);
    auto newStartLoop = oldStartLoop;
    auto newEndLoop = oldEndLoop;

    if (newStart > oldStartLoop)
    {
        newStartLoop = newStart;

        if (newStart > oldEndLoop - g)
            newEndLoop = juce::jmin (endPosition.load() - g, newStart + g);
    }

    startPosition = newStart;
    startLoop = newStartLoop;
    endLoop = newEndLoop;

    // The sound gets its loop end first, then the loop start, then the start. Each call locks the
    // synthesiser separately, so a block may be rendered in between; this order keeps the loop
    // start from passing the loop end.
    if (newEndLoop != oldEndLoop)
    {
        forEachLoadedSound ([=] (ZRSamplerSound& s) { s.endLoop = newEndLoop; });
        notify (endLoopChangedSlot);
    }

    if (newStartLoop != oldStartLoop)
    {
        forEachLoadedSound ([=] (ZRSamplerSound& s) { s.startLoop = newStartLoop; });
        notify (startLoopChangedSlot);
    }

    forEachLoadedSound ([=] (ZRSamplerSound& s) { s.startPosition = newStart; });
    notify (startPositionChangedSlot);
}

// The mirror of setStartPosition: the end stays between the start plus minimumGap and 1, and pulls
// the loop back with it. With the start at 0 and the loop at 0.2 to 0.9, an end of 0.6 moves only
// the loop end, to 0.6; an end of 0.1 moves the loop to 0.1 - g and 0.1, for a small gap g.
void ZRSampler::setEndPosition (float fraction, bool)
{
    if (fraction == endPosition.load())
        return;

    const juce::ScopedLock sl (lock);
    const auto g = minimumGap;
    const auto oldStartLoop = startLoop.load();
    const auto oldEndLoop = endLoop.load();
    const auto lowest = startPosition.load() + g;

    const auto newEnd = (fraction < lowest || std::isnan (fraction)) ? lowest : juce::jmin (fraction, 1.0f);
    auto newStartLoop = oldStartLoop;
    auto newEndLoop = oldEndLoop;

    if (oldEndLoop > newEnd)
    {
        newEndLoop = newEnd;

        if (oldStartLoop + g > newEnd)
            newStartLoop = newEnd - g;
    }

    endPosition = newEnd;
    startLoop = newStartLoop;
    endLoop = newEndLoop;

    // Here the loop start goes first, since it may have to drop before the loop end is lowered
    // past it.
    if (newStartLoop != oldStartLoop)
    {
        forEachLoadedSound ([=] (ZRSamplerSound& s) { s.startLoop = newStartLoop; });
        notify (startLoopChangedSlot);
    }

    if (newEndLoop != oldEndLoop)
    {
        forEachLoadedSound ([=] (ZRSamplerSound& s) { s.endLoop = newEndLoop; });
        notify (endLoopChangedSlot);
    }

    forEachLoadedSound ([=] (ZRSamplerSound& s) { s.endPosition = newEnd; });
    notify (endPositionChangedSlot);
}

void ZRSampler::setStartLoop (float fraction, bool)
{
    if (fraction == startLoop.load())
        return;

    const juce::ScopedLock sl (lock);
    const auto lowest = startPosition.load();
    // jmax keeps the upper bound from falling below the lower one when the loop end lies closer to
    // the start than the gap.
    const auto highest = juce::jmax (lowest, endLoop.load() - minimumGap);
    const auto value = (fraction < lowest || std::isnan (fraction)) ? lowest : (fraction > highest ? highest : fraction);

    startLoop = value;
    forEachLoadedSound ([=] (ZRSamplerSound& s) { s.startLoop = value; });
    notify (startLoopChangedSlot);
}

void ZRSampler::setEndLoop (float fraction, bool)
{
    if (fraction == endLoop.load())
        return;

    const juce::ScopedLock sl (lock);
    const auto lowest = startLoop.load() + minimumGap;
    // If the bounds cross, the lower one wins, so the gap to the loop start is kept.
    const auto highest = juce::jmax (lowest, endPosition.load());
    const auto value = (fraction < lowest || std::isnan (fraction)) ? lowest : (fraction > highest ? highest : fraction);

    endLoop = value;
    forEachLoadedSound ([=] (ZRSamplerSound& s) { s.endLoop = value; });
    notify (endLoopChangedSlot);
}

void ZRSampler::setLoopActive (bool shouldLoop, bool)
{
    if (shouldLoop == loopActive.load())
        return;

    const juce::ScopedLock sl (lock);
    loopActive = shouldLoop;
    forEachLoadedSound ([=] (ZRSamplerSound& s) { s.loopActive = shouldLoop; });
    notify (loopActiveChangedSlot);
}

void ZRSampler::setTranspose (int semitones, bool)
{
    if (semitones == transpose.load())
        return;

    const juce::ScopedLock sl (lock);
    transpose = semitones;
    forEachLoadedSound ([=] (ZRSamplerSound& s) { s.transpose = semitones; });
    notify (transposeChangedSlot);
}

void ZRSampler::setSolo (bool shouldBeSolo, bool)
{
    if (shouldBeSolo == solo.load())
        return;

    const juce::ScopedLock sl (lock);
    solo = shouldBeSolo;
    notify (samplerSoloChangedSlot);
}

void ZRSampler::setAttack (float seconds, bool)
{
    if (seconds == attack.load())
        return;

    const juce::ScopedLock sl (lock);
    attack = seconds;
    updateEnvelope();
    notify (envelopeChangedSlot);
}

void ZRSampler::setDecay (float seconds, bool)
{
    if (seconds == decay.load())
        return;

    const juce::ScopedLock sl (lock);
    decay = seconds;
    updateEnvelope();
    notify (envelopeChangedSlot);
}

void ZRSampler::setSustain (float level, bool)
{
    if (level == sustain.load())
        return;

    const juce::ScopedLock sl (lock);
    sustain = level;
    updateEnvelope();
    notify (envelopeChangedSlot);
}

void ZRSampler::setRelease (float seconds, bool)
{
    if (seconds == release.load())
        return;

    const juce::ScopedLock sl (lock);
    release = seconds;
    updateEnvelope();
    notify (envelopeChangedSlot);
}

// Builds one envelope from the four stored values and gives it to each voice. Callers store first
// and then call this, since it reads the fields.
void ZRSampler::updateEnvelope()
{
    const juce::ScopedLock sl (lock);
    const auto envelope = playableEnvelope (attack.load(), decay.load(), sustain.load(), release.load());

    // Held across all voices: a voice's envelope is plain data its render reads.
    const juce::ScopedLock synthLock (synth.getLock());

    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<ZRSamplerVoice*> (synth.getVoice (i)))
            voice->setEnvelope (envelope);
}

//==============================================================================
void ZRSampler::loadStateFromXml (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    const auto& e = *element;
    const auto index = ZRStoredValues::getWholeNumber (e, "loadedFactorySampleIndex", loadedFactorySampleIndex.load());
    const auto usableIndex = index >= -1 && index < ZRFactorySounds::numSounds;

    // Decoded before the lock, like every sound.
    const auto decoded = usableIndex && index >= 0 ? decodeFactorySound (index) : nullptr;

    const juce::ScopedLock sl (lock);

    // Has to come before the settings: swapping in a sound resets them, which would wipe out what
    // was read. After a swap, an element without a volume ends at 0 dB, while pan keeps its held
    // value because reset does not touch it.
    if (usableIndex)
        applyFactorySound (index, decoded);

    // Each read when its turn comes: a missing attribute keeps what the steps
    // before left.
    const auto number = [&e] (const char* name, float held)
    { return (float) ZRStoredValues::getDouble (e, name, held); };

    setVolume (number ("volume", volume.load()), false);
    setPan (number ("pan", pan.load()), false);
    // After a swap the sample and its loop span 0 to 1. A stored start of 0.5 then takes the loop
    // start to 0.5, an end of 0.8 takes the loop end to 0.8, and a stored loop of 0.6 to 0.7 fits
    // inside as it is, for a small gap.
    setStartPosition (number ("startPosition", startPosition.load()), false);
    setEndPosition (number ("endPosition", endPosition.load()), false);
    setStartLoop (number ("startLoop", startLoop.load()), false);
    setEndLoop (number ("endLoop", endLoop.load()), false);
    setLoopActive (ZRStoredValues::getSwitch (e, "loopActive", loopActive.load()), false);
    setTranspose (ZRStoredValues::getWholeNumber (e, "transpose", transpose.load()), false);
    // applyFactorySound has already switched the sampler on or off by the index, so the stored
    // switch has the last word.
    setActive (ZRStoredValues::getSwitch (e, "active", active.load()));
    setSolo (ZRStoredValues::getSwitch (e, "solo", solo.load()), false);

    attack = number ("attack", attack.load());
    decay = number ("decay", decay.load());
    sustain = number ("sustain", sustain.load());
    release = number ("release", release.load());
    updateEnvelope();
    notify (envelopeChangedSlot);
}

//==============================================================================
void ZRSampler::setPlaybackSampleRate (double sampleRate)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);
}

void ZRSampler::prepare (int numChannels, int maxBlockSize)
{
    // The last argument keeps memory that is already large enough, so the same call in renderBlock
    // allocates nothing for blocks up to this size and channel count.
    scratch.setSize (numChannels, maxBlockSize, false, false, true);
}

void ZRSampler::renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int pitchBendValue)
{
    // While inactive the synthesiser is not advanced and the block's MIDI does not reach it.
    if (! active.load())
        return;

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    if (numChannels <= 0 || numSamples <= 0)
        return;

    // Sized in prepare; a host that sends a larger block than it announced costs
    // one allocation rather than a crash.
    scratch.setSize (numChannels, numSamples, false, false, true);

    for (int channel = 0; channel < numChannels; ++channel)
        scratch.copyFrom (channel, 0, buffer, channel, 0, numSamples);

    {
        const juce::ScopedLock synthLock (synth.getLock());

        // Set under the same lock as the render, so one bend value holds for the whole block.
        for (int i = 0; i < synth.getNumSounds(); ++i)
            if (auto* sound = dynamic_cast<ZRSamplerSound*> (synth.getSound (i).get()))
                sound->pitchWheel = pitchBendValue;

        synth.renderNextBlock (scratch, midi, 0, numSamples);
    }

    const auto balance = pan.load();

    // Balance lowers one side and leaves the other: 0.25 plays channel 0 at 0.75, and in stereo
    // -0.25 plays channel 1 at 0.75.
    if (balance > 0.0f)
        scratch.applyGain (0, 0, numSamples, 1.0f - balance);
    else if (balance < 0.0f && numChannels > 1)
        scratch.applyGain (1, 0, numSamples, 1.0f + balance);

    // A stored level may come from a damaged state: it plays at no more than the
    // controls allow, and one that is not a number plays nothing.
    const auto volumeDb = volume.load();
    // -20 dB gives a gain of 0.1 and 0 dB gives 1; -100 dB and below count as silence.
    const auto gain = (std::isfinite (volumeDb) && volumeDb > -100.0f)
                          ? std::pow (10.0f, juce::jmin (volumeDb, maximumVolumeDb) / 20.0f)
                          : 0.0f;

    // Ramped from the last rendered block's gain, since a jump at the block border could click.
    scratch.applyGainRamp (0, numSamples, previousGain, gain);
    previousGain = gain;

    for (int channel = 0; channel < numChannels; ++channel)
        buffer.addFrom (channel, 0, scratch, channel, 0, numSamples);
}

//==============================================================================
void ZRSampler::notify (Notification slot)
{
    pendingNotifications.deliverOrPost (slot);
}

// Values are read when a notification is delivered, not when it was raised, so after several quick
// changes a listener is told the current value.
void ZRSampler::deliverNotification (int slot)
{
    switch (slot)
    {
        case samplerActiveChangedSlot:
            listeners.call ([this] (Listener& l) { l.samplerActiveChanged (this, active.load()); });
            break;
        case fileLoadChangedSlot:
            listeners.call ([this, file = getLoadedFile()] (Listener& l) { l.fileLoadChanged (this, file); });
            break;
        case envelopeChangedSlot:
            listeners.call ([this] (Listener& l) { l.envelopeChanged (this); });
            break;
        case clearThumbnailChangedSlot:
            listeners.call ([this] (Listener& l) { l.clearThumbnailChanged (this); });
            break;
        case sampleVolumeChangedSlot:
            listeners.call ([this] (Listener& l) { l.sampleVolumeChanged (this, volume.load()); });
            break;
        case startPositionChangedSlot:
            listeners.call ([this] (Listener& l) { l.startPositionChanged (this, startPosition.load()); });
            break;
        case endPositionChangedSlot:
            listeners.call ([this] (Listener& l) { l.endPositionChanged (this, endPosition.load()); });
            break;
        case startLoopChangedSlot:
            listeners.call ([this] (Listener& l) { l.startLoopChanged (this, startLoop.load()); });
            break;
        case endLoopChangedSlot:
            listeners.call ([this] (Listener& l) { l.endLoopChanged (this, endLoop.load()); });
            break;
        case loopActiveChangedSlot:
            listeners.call ([this] (Listener& l) { l.loopActiveChanged (this, loopActive.load()); });
            break;
        case transposeChangedSlot:
            listeners.call ([this] (Listener& l) { l.transposeChanged (this, transpose.load()); });
            break;
        case samplerSoloChangedSlot:
            listeners.call ([this] (Listener& l) { l.samplerSoloChanged (this, solo.load()); });
            break;
        case samplerPanChangedSlot:
            listeners.call ([this] (Listener& l) { l.samplerPanChanged (this, pan.load()); });
            break;
        case selectedFactorySoundChangedSlot:
            listeners.call ([this] (Listener& l) { l.selectedFactorySoundChanged (this, loadedFactorySampleIndex.load()); });
            break;
        // Not a listener event: it uses the same route so that releaseRetiredSounds can post
        // itself again until the parked sounds are free.
        case releaseRetiredSoundsSlot:
            releaseRetiredSounds();
            break;
        default:
            break;
    }
}
