#pragma once

#include <JuceHeader.h>

#include <functional>

/**
    The colour selector of the colour picker: the current colour with its
    editable hexadecimal text, the colour square with the hue strip and the
    red, green and blue sliders, without alpha, so every colour it holds is
    opaque.

    It groups its changes into runs: onChangeStart is called at the first change
    of a run and onChangeEnd 200 ms after the last one, so a whole drag becomes
    one undo step. A selector destroyed during a run ends the run first, so a
    picker closed in the middle of a drag never leaves its undo step open.
*/
class ZRColourSelector : public juce::ColourSelector,
                         public juce::ChangeListener,
                         private juce::Timer
{
public:
    /** How long after the last change a run ends. */
    static constexpr int runEndDelayMs = 200;

    /** Starts white, idle, listening to its own change messages. */
    ZRColourSelector();
    ~ZRColourSelector() override;

    /** Starts a run unless one is going on, then restarts the run's 200 ms.
        Every listener of the selector's changes calls it before acting on a
        change, because the framework delivers a change message to the
        listeners in no order a listener can count on; the first caller opens
        the undo step before anything writes the new colour. */
    void noteChange();

    /** Ends a run at once, calling onChangeEnd; nothing when idle. */
    void endRun();

    /** True from the first change of a run until the run ends. */
    bool isChanging() const noexcept { return changing; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Called at the first change of a run; may stay empty. */
    std::function<void()> onChangeStart;

    /** Called when a run ends; may stay empty. */
    std::function<void()> onChangeEnd;

private:
    void timerCallback() override;

    bool changing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRColourSelector)
};
