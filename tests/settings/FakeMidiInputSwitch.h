#pragma once

#include <JuceHeader.h>

#include "standalone/QDStandaloneHolder.h"

#include <map>
#include <set>

namespace lumenfold::test
{
/** MIDI inputs switched only in the test: it remembers which are enabled and
    which callbacks each has. Inputs named in refused will not open. */
class FakeMidiInputSwitch : public QDStandaloneHolder::MidiInputSwitch
{
public:
    bool isEnabled (const juce::String& identifier) override { return enabled.count (identifier) > 0; }

    void setEnabled (const juce::String& identifier, bool shouldBeEnabled) override
    {
        ++switches;

        if (!shouldBeEnabled)
            enabled.erase (identifier);
        else if (!refused.contains (identifier))
            enabled.insert (identifier);
    }

    void addCallback (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        callbacks[identifier].insert (callback);
    }

    void removeCallback (const juce::String& identifier, juce::MidiInputCallback* callback) override
    {
        callbacks[identifier].erase (callback);
    }

    bool hasCallback (const juce::String& identifier, juce::MidiInputCallback* callback)
    {
        return callbacks[identifier].count (callback) > 0;
    }

    std::set<juce::String> enabled;
    std::map<juce::String, std::set<juce::MidiInputCallback*>> callbacks;
    juce::StringArray refused;
    int switches = 0;
};
} // namespace lumenfold::test
