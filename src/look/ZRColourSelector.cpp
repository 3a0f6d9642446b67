/*
 * Change messages start or prolong a run through noteChange, and the timer or the destructor
 * closes it through endRun; the changing flag pairs each start with one end.
 */
#include "look/ZRColourSelector.h"

ZRColourSelector::ZRColourSelector()
    : juce::ColourSelector (juce::ColourSelector::showColourAtTop | juce::ColourSelector::editableColour | juce::ColourSelector::showSliders | juce::ColourSelector::showColourspace,
                            4, 7)
{
    addChangeListener (this);
}

ZRColourSelector::~ZRColourSelector()
{
    removeChangeListener (this);
    endRun();
}

void ZRColourSelector::noteChange()
{
    if (!changing)
    {
        changing = true;

        if (onChangeStart != nullptr)
            onChangeStart();
    }

    startTimer (runEndDelayMs);
}

void ZRColourSelector::endRun()
{
    stopTimer();

    if (!changing)
        return;

    // Cleared before the callback, so an onChangeEnd that calls endRun again finds the selector
    // idle.
    changing = false;

    if (onChangeEnd != nullptr)
        onChangeEnd();
}

void ZRColourSelector::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == this)
        noteChange();
}

void ZRColourSelector::timerCallback()
{
    endRun();
}
