// The step edits that the orbit, the MIDI controllers and the settings window
// make: each takes the locks it needs in the program's order (the model's, then
// a step's), so no caller takes an engine lock itself.

#include "ZRLumenfoldModel.h"

//==============================================================================
void ZRLumenfoldModel::toggleStepSelected (int index)
{
    if (!juce::isPositiveAndBelow (index, numSteps))
        return;

    const ScopedModelLock sl (lock);
    auto& step = *steps[(size_t) index];

    {
        const juce::ScopedLock stepLock (step.lock);
        step.selected = !step.selected.load();
    }

    notifyUpdateStepSelection();
}

void ZRLumenfoldModel::selectSteps (const StepSet& chosen, bool keepSelected)
{
    const ScopedModelLock sl (lock);

    for (int i = 0; i < numOfArpSteps.load() && i < numSteps; ++i)
    {
        auto& step = *steps[(size_t) i];

        if (keepSelected && step.selected.load())
            continue;

        if (step.selected.load() != chosen[(size_t) i])
        {
            const juce::ScopedLock stepLock (step.lock);
            step.selected = chosen[(size_t) i];
        }
    }

    notifyUpdateStepSelection();
}

void ZRLumenfoldModel::toggleStepActive (int index)
{
    if (!juce::isPositiveAndBelow (index, numSteps))
        return;

    const ScopedModelLock sl (lock);
    auto& step = *steps[(size_t) index];
    const juce::ScopedLock stepLock (step.lock);
    step.active = !step.active.load();
}

//==============================================================================
void ZRLumenfoldModel::setOctaveOptionAvailableForTrigger (int bar, int option, bool available)
{
    if (!juce::isPositiveAndBelow (bar, numTriggerBars) || !juce::isPositiveAndBelow (option, numOctaveOptions))
        return;

    const ScopedModelLock sl (lock);
    octaveOptionsAvailableForTrigger[(size_t) bar][(size_t) option] = available;
}
