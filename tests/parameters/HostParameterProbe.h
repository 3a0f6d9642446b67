/*
 * Stands in for the plug-in and its host at once. Parameters added to it get their index from the
 * processor base class, which passes value changes and gestures on to registered listeners; the
 * probe is its own listener and turns those callbacks into lines of text. Tests read the lines
 * whole or picked by index, and clear them to start afresh.
 */
#pragma once

#include <JuceHeader.h>

/**
    A do-nothing processor that owns host parameters the way the plug-in does,
    plus a listener that writes down what a host would be told, in order:
    "begin 3", "value 3 0.5", "end 3".
*/
class HostParameterProbe : public juce::AudioProcessor,
                           private juce::AudioProcessorListener
{
public:
    HostParameterProbe() { addListener (this); }
    // Unregisters before the base class destructor runs, when the listener part of this object is
    // already gone.
    ~HostParameterProbe() override { removeListener (this); }

    /** What the host has been told so far. */
    juce::StringArray events;

    /** The events that concern one parameter index. */
    juce::StringArray eventsFor (int index) const
    {
        juce::StringArray result;

        // Takes the second word of each line: "value 3 0.5" gives "3 0.5" and then "3". A gesture
        // line such as "end 3" has no second space, so the whole rest is kept. Comparing the full
        // word keeps index 2 apart from 23.
        for (const auto& e : events)
            if (e.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false) == juce::String (index))
                result.add (e);

        return result;
    }

    //==============================================================================
    const juce::String getName() const override { return "probe"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // juce::String picks the digits, so 1.0f is written as "1"; expected lines have to format
        // their floats the same way.
        events.add ("value " + juce::String (index) + " " + juce::String (value));
    }

    // Changes to the processor as a whole leave no line, so the log holds parameter traffic alone.
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.add ("begin " + juce::String (index));
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.add ("end " + juce::String (index));
    }
};
