#pragma once

#include <JuceHeader.h>

#include <vector>

//==============================================================================
/**
    The framework's synthesiser as the preview sampler needs it: its lock within
    reach, and a choice of the voice to steal that allocates nothing.

    The framework's own choice empties its list of candidates by giving its
    storage back and then grows it again for every stolen note, which would
    allocate inside the audio block once all voices are busy. This one keeps the
    same order of preference over storage sized when the voices are added.
*/
class ZRSamplerSynthesiser : public juce::Synthesiser
{
public:
    /** The lock the framework takes around rendering and around changes to the
        voices and sounds. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** Makes room for choosing among every voice; call after adding them. */
    void reserveStealingRoom();

protected:
    /** The oldest voice playing the note; else the oldest released one; else the
        oldest without a key down; else the oldest; the lowest and the highest
        held notes are kept as long as another voice can go. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    mutable std::vector<juce::SynthesiserVoice*> candidates;
};
