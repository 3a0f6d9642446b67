#include "ZRMidiScales.h"

#include "ZRGlobal.h"

ZRMidiScales::ZRMidiScales()
{
    loadBuiltInScales();
}

void ZRMidiScales::loadBuiltInScales()
{
    const juce::ScopedLock sl (lock);

    scales.clearQuick();
    scales.ensureStorageAllocated ((int) ZRGlobal::musicalScales.size());

    // The map runs in ascending key order, so place k receives key k.
    for (const auto& [key, scale] : ZRGlobal::musicalScales)
    {
        juce::ignoreUnused (key);
        scales.add (scale);
    }
}

const ZRScaleType* ZRMidiScales::getSelectedScaleEntry() const noexcept
{
    const int selected = selectedScale.load (std::memory_order_relaxed);

    if (scales.isEmpty())
        return ZRGlobal::findMusicalScale (selected);

    if (juce::isPositiveAndBelow (selected, scales.size()))
        return &scales.getReference (selected);

    return nullptr;
}

ZRScaleType ZRMidiScales::getScaleSelected() const
{
    const juce::ScopedLock sl (lock);

    if (const auto* scale = getSelectedScaleEntry())
        return *scale;

    return {};
}

int ZRMidiScales::findNextStepInScale (int note) const
{
    const juce::ScopedLock sl (lock);

    const auto* scale = getSelectedScaleEntry();

    if (scale == nullptr || scale->intervals.isEmpty())
        return note;

    // The editable scale holds absolute pitch classes; all others are read from the root.
    const int reference = scale->name == "Custom" ? 0 : rootNote.load (std::memory_order_relaxed);

    // Truncating remainder: the sign follows the dividend, as the stored notes expect.
    const int pitchClass = (note + 12 - reference) % 12;

    const auto& intervals = scale->intervals;

    if (intervals.contains (pitchClass))
        return note;

    // The stored order decides, so an unsorted custom list takes its first larger entry.
    for (const int interval : intervals)
        if (interval > pitchClass)
            return note - pitchClass + interval;

    return note + 12 - pitchClass + intervals.getFirst();
}

void ZRMidiScales::setCustomScaleIntervals (int interval, bool add)
{
    const juce::ScopedLock sl (lock);

    if (scales.isEmpty())
        return;

    auto& intervals = scales.getReference (scales.size() - 1).intervals;

    if (add)
        intervals.addIfNotAlreadyThere (interval);
    else
        intervals.removeFirstMatchingValue (interval);
}
