/*
 * Picks which sounding voice gives way to a new note, working in a candidate list whose storage is
 * reserved beforehand. Until that reservation has run, the list has no capacity and the search
 * returns null.
 */
#include "ZRSamplerSynthesiser.h"

#include <algorithm>

void ZRSamplerSynthesiser::reserveStealingRoom()
{
    const juce::ScopedLock sl (lock);
    candidates.reserve ((size_t) getNumVoices() + 1);
}

juce::SynthesiserVoice* ZRSamplerSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int,
                                                                int midiNoteNumber) const
{
    // Called inside rendering, under the lock; clear() keeps the storage.
    candidates.clear();

    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    for (auto* voice : voices)
    {
        // A voice beyond the reserved capacity is passed over, because adding it would reallocate
        // during rendering.
        if (! voice->canPlaySound (soundToPlay) || candidates.size() == candidates.capacity())
            continue;

        candidates.push_back (voice);

        // Released notes are not protected.
        if (! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();

            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;

            // With 48, 60 and 72 held, low ends at 48 and top at 72, leaving 60 to be taken first.
            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    if (candidates.empty())
        return nullptr;

    // Oldest first, so the first match in each pass below is also the oldest.
    std::sort (candidates.begin(), candidates.end(),
               [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b) { return a->wasStartedBefore (*b); });

    // With one note held there is nothing to weigh: the lowest note keeps precedence.
    if (top == low)
        top = nullptr;

    // This pass ignores the low and top protection.
    for (auto* voice : candidates)
        if (voice->getCurrentlyPlayingNote() == midiNoteNumber)
            return voice;

    for (auto* voice : candidates)
        if (voice != low && voice != top && voice->isPlayingButReleased())
            return voice;

    // These voices have their key up but are still held by a pedal.
    for (auto* voice : candidates)
        if (voice != low && voice != top && ! voice->isKeyDown())
            return voice;

    for (auto* voice : candidates)
        if (voice != low && voice != top)
            return voice;

    // Only protected voices remain; the top one goes before the lowest.
    return top != nullptr ? top : low;
}
