#pragma once

#include <JuceHeader.h>

#include <map>

class ZRManager;

//==============================================================================
/**
    The table of MIDI controllers learned for the controls, keyed by the
    controls' identifiers (ZRParametersIDs), and its part of the saved state.

    The table is written under the lock; the saved-state writer reads it
    without one.
*/
class ZRMidiMappingsManager
{
public:
    /** Starts with an empty table. */
    explicit ZRMidiMappingsManager (ZRManager& owner);

    ~ZRMidiMappingsManager();

    //==============================================================================
    /** Appends "Map" to the given element, with one "M" ("name", "cc") per
        binding in ascending order of identifier; "Map" is written even when the
        table is empty. A null element writes nothing; the flag is not used. */
    void saveToXml (juce::XmlElement* element, bool isPreset = false) const;

    /** Merges the bindings of the element's first "Map" child (tag compared
        ignoring case): every "M" with a non-empty "name" and a "cc" of 0 or
        more binds that identifier, replacing an earlier binding of it; other
        entries are skipped and bindings not named stay. A null element does
        nothing; the flag is not used. */
    void loadFromXml (const juce::XmlElement* element, bool isPreset = false);

    /** The per-block dispatch of learned controllers (audio thread, inside the
        block, before the engine); leaves the buffer's events in place. */
    void midiHandler (juce::MidiBuffer& midi);

    //==============================================================================
    ZRManager& manager;

    /** Guards learning and changes of the table. */
    juce::CriticalSection lock;

    /** Controller number of each bound identifier, in ascending identifier order. */
    std::map<juce::String, int> mappings;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiMappingsManager)
};
