#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>

#include "ZRSamplerSound.h"
#include "ZRSamplerSynthesiser.h"
#include "engine/ZRListenerList.h"
#include "engine/ZRPendingCalls.h"

class ZRManager;

//==============================================================================
/**
    The standalone application's preview sampler, which sounds the generated
    notes: one recorded note (an embedded sound or a user's file) replayed at the
    pitch of every note, with an envelope, playback start and end points, an
    optional loop, transposition, balance and level. Built by the manager in the
    standalone application only; the plug-in has none.

    Threads. The setters, setActive and reset(true) may run on the audio thread
    (a learned MIDI controller drives them inside the block) as well as on the
    message thread; loading a sound and applying a saved state belong to the
    message thread. Every change holds `lock` from its store to its last
    notification. The block rendering never takes `lock`: it takes only the
    synthesiser's lock and reads the settings, which are atomics. Sounds are
    decoded before `lock` is taken, so a setter on the audio thread never waits
    behind a file read.

    Lock order: the processor's callback lock, then `lock`, then the
    synthesiser's own lock. Listeners called on the message thread run with `lock`
    held, so they must not take the processor's callback lock.

    A sound taken out of the synthesiser while voices still play it is kept here
    until they have finished and freed on the message thread, never on the audio
    thread.
*/
class ZRSampler
{
public:
    //==============================================================================
    /** Observer of the sampler. Callbacks run on the message thread only; a value
        argument is the sampler's field as it is when the callback runs, so changes
        made in the audio block may arrive coalesced, with the latest value. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void samplerActiveChanged (ZRSampler*, bool /*active*/) {}
        virtual void fileLoadChanged (ZRSampler*, const juce::File& /*file*/) {}
        virtual void envelopeChanged (ZRSampler*) {}
        virtual void clearThumbnailChanged (ZRSampler*) {}
        virtual void sampleVolumeChanged (ZRSampler*, float /*volume*/) {}
        virtual void startPositionChanged (ZRSampler*, float) {}
        virtual void endPositionChanged (ZRSampler*, float) {}
        virtual void startLoopChanged (ZRSampler*, float) {}
        virtual void endLoopChanged (ZRSampler*, float) {}
        virtual void loopActiveChanged (ZRSampler*, bool) {}
        virtual void transposeChanged (ZRSampler*, int) {}
        virtual void samplerSoloChanged (ZRSampler*, bool) {}
        virtual void samplerPanChanged (ZRSampler*, float) {}
        virtual void selectedFactorySoundChanged (ZRSampler*, int /*index*/) {}
    };

    //==============================================================================
    /** Registers the audio formats, creates the 32 voices and loads embedded sound
        0, which also resets the settings. Message thread. */
    explicit ZRSampler (ZRManager& owner);

    ~ZRSampler();

    //==============================================================================
    /** Loads embedded sound 0..4 (switching the sampler on and returning every
        setting but pan and solo to its default) or, with -1, switches the sampler
        off and keeps the sound. Any other index changes nothing. Data no format
        reads leaves the sound and settings as they were. Message thread. */
    void setSelectedFactorySoundIndex (int index);

    /** Switches the sampler on or off; off, it renders nothing and its voices wait. */
    void setActive (bool shouldBeActive, bool unused = false);

    /** Returns every setting except active, solo, pan and the embedded-sound index
        to its default; with clearSample it first removes the loaded sound (notes
        sounding finish with it) and forgets the user file. */
    void reset (bool clearSample);

    //==============================================================================
    // The settings. An unchanged value returns at once; the four points are kept
    // apart by minimumGap as each setter says, every other value is stored as
    // given. The flag is not used.

    void setVolume (float decibels, bool unused);
    void setPan (float balance, bool unused);

    /** 0 up to endPosition - minimumGap; drags the loop along so it stays inside. */
    void setStartPosition (float fraction, bool unused);

    /** startPosition + minimumGap up to 1; pulls the loop in so it stays inside. */
    void setEndPosition (float fraction, bool unused);

    /** startPosition up to the larger of startPosition and endLoop - minimumGap. */
    void setStartLoop (float fraction, bool unused);

    /** startLoop + minimumGap up to the larger of that and endPosition. */
    void setEndLoop (float fraction, bool unused);

    void setLoopActive (bool shouldLoop, bool unused);
    void setTranspose (int semitones, bool unused);
    void setSolo (bool shouldBeSolo, bool unused);
    void setAttack (float seconds, bool unused);
    void setDecay (float seconds, bool unused);
    void setSustain (float level, bool unused);
    void setRelease (float seconds, bool unused);

    /** Hands attack, decay, sustain and release to every voice at once. */
    void updateEnvelope();

    /** Replaces the sound with a user's sound file. A missing file, a directory or
        an empty path changes nothing; a file no format reads changes only the
        remembered file. Message thread. */
    void loadFile (const juce::File& file);

    /** Applies the settings of a saved state's sampler element (attributes named
        like the fields): the embedded sound first, then the settings through
        their setters, the envelope last with one envelopeChanged. A missing
        attribute keeps the value held. A null element does nothing. Message thread. */
    void loadStateFromXml (const juce::XmlElement* element);

    //==============================================================================
    /** The playback rate of the synthesiser (from the processor's preparation). */
    void setPlaybackSampleRate (double sampleRate);

    /** Prepares the scratch buffer for blocks of up to maxBlockSize samples. */
    void prepare (int numChannels, int maxBlockSize);

    /** Renders the block's MIDI through the synthesiser, with the pitch wheel,
        balance and a level ramp from the previous block's gain, and adds it to
        buffer. Does nothing while the sampler is off. Audio thread; allocates
        nothing once prepared. */
    void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int pitchBendValue);

    //==============================================================================
    /** The user file last loaded; empty for an embedded sound. */
    juce::File getLoadedFile() const;

    /** The sound the synthesiser holds, or null. */
    ZRSamplerSound::Ptr getLoadedSound() const;

    /** The envelope handed to the voices. */
    juce::ADSR::Parameters getEnvelope() const noexcept;

    /** The sampler's lock (see the class comment for its place in the lock order). */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    //==============================================================================
    /** The highest level the rendering applies, in dB; stored values above it
        (from a damaged state) are kept but play at this level. */
    static constexpr float maximumVolumeDb = 6.0f;

    /** The smallest distance kept between the start and end points and between
        the loop points, as fractions of the sound. */
    static constexpr float minimumGap = 0.01f;

    /** Voices created at construction. */
    static constexpr int numVoices = 32;

    /** The owning manager. */
    ZRManager& manager;

    /** The synthesiser that holds the voices and the loaded sound. */
    ZRSamplerSynthesiser synth;

    /** Readers for embedded and user sound data: the framework's basic formats. */
    juce::AudioFormatManager formatManager;

    //==============================================================================
    // The settings, read without a lock by the block, the undo snapshot and the
    // editor; change them only through the setters.
    std::atomic<float> attack { 0.01f };
    std::atomic<float> decay { 0.5f };
    std::atomic<float> sustain { 1.0f };
    std::atomic<float> release { 0.3f };

    /** Level in dB; -100 or less is silence. Every reset makes it 0.0. */
    std::atomic<float> volume { 1.0f };

    std::atomic<float> startPosition { 0.0f };
    std::atomic<float> endPosition { 1.0f };
    std::atomic<bool> loopActive { false };
    std::atomic<float> startLoop { 0.0f };
    std::atomic<float> endLoop { 1.0f };
    std::atomic<int> transpose { 0 };

    /** Whether the sampler sounds the notes. */
    std::atomic<bool> active { true };

    /** A stored switch only: no sound depends on it. */
    std::atomic<bool> solo { false };

    /** Balance, -1 (left only) to 1 (right only). */
    std::atomic<float> pan { 0.0f };

    /** The embedded sound loaded last, 0..4, or -1 for none. */
    std::atomic<int> loadedFactorySampleIndex { 0 };

    /** The observers; add and remove on the message thread. */
    ZRListenerList<Listener> listeners;

private:
    //==============================================================================
    enum Notification
    {
        samplerActiveChangedSlot,
        fileLoadChangedSlot,
        envelopeChangedSlot,
        clearThumbnailChangedSlot,
        sampleVolumeChangedSlot,
        startPositionChangedSlot,
        endPositionChangedSlot,
        startLoopChangedSlot,
        endLoopChangedSlot,
        loopActiveChangedSlot,
        transposeChangedSlot,
        samplerSoloChangedSlot,
        samplerPanChangedSlot,
        selectedFactorySoundChangedSlot,
        releaseRetiredSoundsSlot,
        numNotificationSlots
    };

    void notify (Notification slot);
    void deliverNotification (int slot);

    /** Reads embedded sound index, or null when no format reads its data. */
    ZRSamplerSound::Ptr decodeFactorySound (int index);

    /** The part of setSelectedFactorySoundIndex that runs under lock, with the
        sound already decoded (null when it could not be). */
    void applyFactorySound (int index, ZRSamplerSound::Ptr decoded);

    /** Takes every sound out of the synthesiser and puts the new one in, with a
        reset in between. Under lock. */
    void swapInSound (ZRSamplerSound::Ptr sound);

    /** Takes every sound out of the synthesiser into retiredSounds. Under lock;
        allocates nothing. */
    void retireLoadedSounds();

    /** Frees the retired sounds no voice plays any more. Message thread. */
    void releaseRetiredSounds();

    /** Calls fn with every ZRSamplerSound the synthesiser holds. */
    template <typename Fn>
    void forEachLoadedSound (Fn&& fn);

    //==============================================================================
    juce::CriticalSection lock;
    juce::File loadedFile;

    static constexpr int maxRetiredSounds = 4;
    std::array<juce::SynthesiserSound::Ptr, maxRetiredSounds> retiredSounds;

    juce::AudioBuffer<float> scratch;
    float previousGain = 0.0f;

    ZRPendingCalls pendingNotifications;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRSampler)
};
