#include "ZRIdentifierList.h"

#include "ZRStoredValues.h"
#include "shared/ZRParametersIDs.h"

#include <map>
#include <unordered_set>

namespace
{
const std::unordered_set<juce::String>& knownIdentifiers()
{
    static const auto known = []
    {
        std::unordered_set<juce::String> all;

        for (const auto* identifier : ZRParametersIDs::getAllIdentifiers())
            all.insert (*identifier);

        return all;
    }();

    return known;
}

const juce::String entryPrefix{"componentID"};
} // namespace

//==============================================================================
bool ZRIdentifierList::isKnownIdentifier (const juce::String& identifier)
{
    return knownIdentifiers().count (identifier) != 0;
}

void ZRIdentifierList::write (juce::XmlElement& parent, const juce::String& tag, const juce::StringArray& list)
{
    auto* element = parent.createNewChildElement (tag);
    element->setAttribute ("listSize", list.size());

    for (int i = 0; i < list.size(); ++i)
        element->setAttribute (entryPrefix + juce::String (i), list[i]);
}

juce::StringArray ZRIdentifierList::read (const juce::XmlElement& stored, int sizeWhenMissing)
{
    const auto count = ZRStoredValues::getWholeNumber (stored, "listSize", sizeWhenMissing);

    if (count <= 0)
        return {};

    // The framework finds an attribute by index or name by walking the element's
    // attributes from the first; this copy walks them once.
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (stored);

    // A damaged file may claim billions of entries: only the attributes that
    // exist are looked at, which finds exactly what asking for each index would.
    std::map<int, juce::String> entries;

    for (const auto& attribute : attributes)
    {
        const auto& name = attribute.name.toString();

        if (!name.startsWith (entryPrefix))
            continue;

        const auto suffix = name.substring (entryPrefix.length());
        const auto index = suffix.getIntValue();

        // Only the plain decimal form names an entry ("componentID07" does not).
        if (!juce::isPositiveAndBelow (index, count) || suffix != juce::String (index))
            continue;

        const auto identifier = attribute.value.toString();

        if (isKnownIdentifier (identifier))
            entries.emplace (index, identifier);
    }

    juce::StringArray list;
    std::unordered_set<juce::String> held;

    for (const auto& [index, identifier] : entries)
        if (held.insert (identifier).second)
            list.add (identifier);

    return list;
}

void ZRIdentifierList::addMissing (juce::StringArray& list, const juce::StringArray& entries)
{
    std::unordered_set<juce::String> held (list.begin(), list.end());

    for (const auto& identifier : entries)
        if (held.insert (identifier).second)
            list.add (identifier);
}
