#pragma once

#include <JuceHeader.h>

/**
    Lookups shared by the readers of saved states, preset files and the other
    stored documents: element tags are matched ignoring letter case, as files
    written by older versions and by hand spell them in several ways, while
    attribute names are matched exactly.
*/
namespace ZRXmlReading
{
/** The first child of parent whose tag equals tag ignoring letter case, or
    nullptr. Unlike juce::XmlElement::getChildByName it never asserts on a
    tag that differs only in case. */
inline juce::XmlElement* findChild (const juce::XmlElement& parent, juce::StringRef tag) noexcept
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}
} // namespace ZRXmlReading
