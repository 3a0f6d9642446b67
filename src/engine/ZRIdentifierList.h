#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    The stored form of the model's two identifier lists, the random list and the
    keep list: a child element with "listSize" and one attribute per entry,
    "componentID0", "componentID1", ... in list order.

    The lists only ever hold identifiers of ZRParametersIDs, so a stored entry
    that is none of them (a damaged, hand-made or hostile file) is passed over,
    and so is a repeat: whatever a file holds, a list read from it has at most
    one entry per identifier there is. Reading walks the element's attributes
    once and looks each entry up in a hash table, so it costs the element's size.
*/
class ZRIdentifierList
{
public:
    /** Appends the element tag to parent, holding list. */
    static void write (juce::XmlElement& parent, const juce::String& tag, const juce::StringArray& list);

    /** The entries "componentID0" to "componentID<listSize - 1>" of a stored list,
        in index order, that name identifiers of ZRParametersIDs, each once; only
        the plain decimal form of an index names an entry, and missing or empty
        entries are passed over. A missing "listSize" counts as sizeWhenMissing. */
    static juce::StringArray read (const juce::XmlElement& stored, int sizeWhenMissing);

    /** Appends the entries of entries that list does not hold yet, in order. */
    static void addMissing (juce::StringArray& list, const juce::StringArray& entries);

    /** Whether identifier is one of ZRParametersIDs. */
    static bool isKnownIdentifier (const juce::String& identifier);

private:
    ZRIdentifierList() = delete;
};
