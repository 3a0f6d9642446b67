// Telling two recorded states of ZRActionManager apart, field by field, so that
// a step during which nothing changed is never kept.

#include "core/ZRActionManager.h"

namespace
{
// Order counts as well as content: the lists are walked in step, so the same scales in another
// order count as different. Two empty lists are equal.
bool sameScales (const juce::Array<ZRScaleType>& a, const juce::Array<ZRScaleType>& b)
{
    // Settled first because the loop takes its bound from a alone: with 4 scales in a and 3 in b,
    // index 3 would reach past the end of b.
    if (a.size() != b.size())
        return false;

    // References avoid copying a scale, with its name and intervals, at each step; the first
    // mismatch ends the walk.
    for (int i = 0; i < a.size(); ++i)
        if (a.getReference (i).name != b.getReference (i).name || a.getReference (i).intervals != b.getReference (i).intervals)
            return false;

    return true;
}

bool sameSampler (const ZRActionManager::ActionSnapshot::SamplerSettings& a,
                  const ZRActionManager::ActionSnapshot::SamplerSettings& b)
{
    // Exact float equality fits values that were copied rather than recomputed; a NaN on either
    // side would make the records differ. A setting added to the struct has to be added here too,
    // or a change to it alone would go unnoticed.
    return a.attack == b.attack && a.decay == b.decay && a.sustain == b.sustain && a.release == b.release
           && a.volume == b.volume && a.startPosition == b.startPosition && a.endPosition == b.endPosition
           && a.loopActive == b.loopActive && a.startLoop == b.startLoop && a.endLoop == b.endLoop
           && a.transpose == b.transpose && a.active == b.active && a.solo == b.solo
           && a.factorySound == b.factorySound;
}
} // namespace

bool ZRActionManager::ActionSnapshot::holdsSameStateAs (const ActionSnapshot& o) const
{
    // The valid flag takes no part, so a fresh record can equal a recorded one that holds the
    // defaults. Numbers are compared without tolerance: a tempo of 120.0 against 120.01 is a
    // difference. The && chain stops at the first mismatch, so the scale lists, the one comparison
    // whose length varies, are walked only when everything before them matches.
    return tempo == o.tempo && noteCollection == o.noteCollection && freeOffset == o.freeOffset
           && quantizedOffsetIndex == o.quantizedOffsetIndex && numOfSteps == o.numOfSteps
           && notesDurationInSeconds == o.notesDurationInSeconds && keyboardModeActive == o.keyboardModeActive
           && retriggerActive == o.retriggerActive && minNote == o.minNote && maxNote == o.maxNote
           && linkRangeNotesActive == o.linkRangeNotesActive && loopLength == o.loopLength
           && syncActive == o.syncActive && scale == o.scale && rootNote == o.rootNote
           && probability == o.probability && speedOffset == o.speedOffset
           && linkPlayWithDAW == o.linkPlayWithDAW && triggerBarsActive == o.triggerBarsActive
           && triggerBarOctaves == o.triggerBarOctaves && randomVelocityActive == o.randomVelocityActive
           && minVelocity == o.minVelocity && maxVelocity == o.maxVelocity
           && invertDirection == o.invertDirection && globalOffset == o.globalOffset
           && useInputNotes == o.useInputNotes && evenOffset == o.evenOffset
           && showScaleEditor == o.showScaleEditor && octave == o.octave
           && quantizedNoteDuration == o.quantizedNoteDuration
           && quantizeNoteDurationActive == o.quantizeNoteDurationActive && stepsActive == o.stepsActive
           && currentPresetName == o.currentPresetName && quantizeActive == o.quantizeActive
           && gridSize == o.gridSize && colours == o.colours && sameSampler (sampler, o.sampler)
           && sameScales (scales, o.scales);
}
