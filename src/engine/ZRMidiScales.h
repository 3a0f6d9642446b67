#pragma once

#include <JuceHeader.h>

#include <atomic>

#include "ZRScaleType.h"

/**
    The engine's scale state: a working copy of the scale list, the selected scale and
    the root note, with the snap of a note up to the selected scale and the edit that
    switches a pitch class of the editable (last) scale on or off.

    Every change of the list, the selection or the root note, and every read of the
    list, takes the lock; callers that also hold the model's lock take it first.
    rootNote and selectedScale are single atomic words that may be read without it.
*/
class ZRMidiScales
{
public:
    /** Starts with a copy of every built-in scale in key order, place k holding key k,
        the first scale selected and root note C. */
    ZRMidiScales();

    /** Empties the working list and fills it again from the built-in scales, as at
        construction. Selection and root note are left alone. */
    void loadBuiltInScales();

    /** A copy of the selected scale: the entry at selectedScale, or the built-in scale of
        that key when the working list is empty. Gives an empty scale when there is
        no such entry (possible only after loading a damaged state). Allocates.
    */
    ZRScaleType getScaleSelected() const;

    /** The note itself when it lies in the selected scale, else the next scale note
        above it. A scale named exactly "Custom" is read above C, every other scale above
        the root note. Works on the list in place, so it does not allocate; the note
        comes back unchanged when there is no usable selected scale.
    */
    int findNextStepInScale (int note) const;

    /** Switches pitch class interval of the last scale of the list on (appended at the
        end when missing) or off (first occurrence removed). Nothing else: the caller
        selects that scale, recomputes and notifies.
    */
    void setCustomScaleIntervals (int interval, bool add);

    //==============================================================================
    /** The working scale list; its last entry is the one the custom-scale edit changes. */
    juce::Array<ZRScaleType> scales;

    /** Root note as pitch class above C, 0 to 11. */
    std::atomic<int> rootNote { 0 };

    /** Place of the selected scale in scales. */
    std::atomic<int> selectedScale { 0 };

    /** Guards the three fields above. */
    juce::CriticalSection lock;

private:
    /** The selected scale in place, or nullptr when there is none; call under the lock. */
    const ZRScaleType* getSelectedScaleEntry() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiScales)
};
