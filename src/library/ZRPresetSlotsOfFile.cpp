/*
 * Rebuilds the two slot containers of a library element so that one slot changes and the rest
 * survive. It first reads the old flags and detaches the old pattern elements, then overwrites the
 * one slot, deletes the old containers and appends fresh ones. The detaching must come before the
 * deletion, which would otherwise destroy the other slots' patterns.
 */
#include "library/ZRPresetSlotsOfFile.h"

#include "engine/ZRStoredValues.h"
#include "library/ZRKeptPatterns.h"
#include "shared/ZRXmlReading.h"

#include <array>
#include <vector>

void ZRPresetSlotsOfFile::replaceSlot (juce::XmlElement& library,
                                       int slot,
                                       bool occupied,
                                       std::unique_ptr<juce::XmlElement> pattern,
                                       int selected)
{
    // A slot with no P element counts as unoccupied.
    std::array<bool, numSlots> flags{};

    if (const auto* states = ZRXmlReading::findChild (library, "patternsStates"))
    {
        for (const auto* p : states->getChildIterator())
        {
            if (!p->getTagName().equalsIgnoreCase ("P"))
                continue;

            const auto index = ZRStoredValues::getWholeNumber (*p, "index", 0);

            if (juce::isPositiveAndBelow (index, numSlots))
                flags[(size_t) index] = ZRStoredValues::getSwitch (*p, "occupied", false);
        }
    }

    // The elements are moved, not copied: a slot may be large.
    std::array<std::unique_ptr<juce::XmlElement>, numSlots> elements;

    if (auto* store = ZRXmlReading::findChild (library, "patterns"))
    {
        for (int i = 0; i < numSlots; ++i)
        {
            if (auto* element = ZRXmlReading::findChild (*store, ZRKeptPatterns::slotTag (i)))
            {
                // Detached without deletion, the element now belongs to the array; further ones
                // with the same tag stay in the old store and are deleted with it.
                store->removeChildElement (element, false);
                elements[(size_t) i].reset (element);
            }
        }
    }

    // slot must be in 0..7, since it indexes both arrays directly. A given pattern needs the tag
    // slotTag() makes for that slot, or a later search by tag will not find it.
    flags[(size_t) slot] = occupied;
    elements[(size_t) slot] = occupied ? std::move (pattern) : nullptr;

    // The framework finds a child to remove by walking the list, so the
    // children are taken from the front and the kept ones put back from the
    // back: a part with very many children costs its length.
    std::vector<juce::XmlElement*> kept;

    while (auto* child = library.getFirstChildElement())
    {
        library.removeChildElement (child, false);

        if (child->getTagName().equalsIgnoreCase ("patternsStates") || child->getTagName().equalsIgnoreCase ("patterns"))
            delete child;
        else
            kept.push_back (child);
    }

    // Prepending in reverse restores the order: of A and B, B goes in first and A then lands
    // before it.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        library.prependChildElement (*it);

    auto* states = library.createNewChildElement ("patternsStates");
    states->setAttribute ("loadedPattern", selected);

    for (int i = 0; i < numSlots; ++i)
    {
        auto* p = states->createNewChildElement ("P");
        p->setAttribute ("index", juce::String (i));
        p->setAttribute ("occupied", flags[(size_t) i] ? 1 : 0);
    }

    auto* store = library.createNewChildElement ("patterns");

    for (auto& element : elements)
        if (element != nullptr)
            store->addChildElement (element.release());
}
