#include "midi/ZRMidiMappingsManager.h"

#include "core/ZRXmlReading.h"
#include "engine/ZRStoredValues.h"

ZRMidiMappingsManager::ZRMidiMappingsManager (ZRManager& owner)
    : manager (owner)
{
}

ZRMidiMappingsManager::~ZRMidiMappingsManager() = default;

//==============================================================================
void ZRMidiMappingsManager::saveToXml (juce::XmlElement* element, bool) const
{
    if (element == nullptr)
        return;

    auto* map = element->createNewChildElement ("Map");

    for (const auto& [identifier, controller] : mappings)
    {
        auto* entry = map->createNewChildElement ("M");
        entry->setAttribute ("name", identifier);
        entry->setAttribute ("cc", controller);
    }
}

void ZRMidiMappingsManager::loadFromXml (const juce::XmlElement* element, bool)
{
    if (element == nullptr)
        return;

    const juce::ScopedLock sl (lock);

    if (const auto* map = ZRXmlReading::findChild (*element, "Map"))
    {
        for (const auto* entry : map->getChildIterator())
        {
            const auto identifier = entry->getStringAttribute ("name");

            if (identifier.isEmpty() || !entry->hasAttribute ("cc"))
                continue;

            const auto controller = ZRStoredValues::getWholeNumber (*entry, "cc", -1);

            if (controller >= 0)
                mappings[identifier] = controller;
        }
    }
}

void ZRMidiMappingsManager::midiHandler (juce::MidiBuffer&)
{
    // Learning and applying controllers act here; until then the block's
    // controllers only pass through.
}
