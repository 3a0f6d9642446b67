/*
 * Copies a stored pattern store slot by slot into a fresh element, and empties the store inside a
 * saved state. Each slot must pass a cost bound of its own and then a limit on attribute names
 * shared with the slots kept before it, so lower slots take precedence.
 */
#include "ZRKeptPatterns.h"

#include "shared/ZRXmlReading.h"

#include <set>
#include <vector>

namespace
{
void addAttributeNames (const juce::XmlElement& element, std::set<juce::String>& names)
{
    // An explicit list instead of recursion, so deep nesting cannot exhaust the call stack.
    std::vector<const juce::XmlElement*> pending{&element};

    while (!pending.empty())
    {
        const auto* e = pending.back();
        pending.pop_back();

        for (int i = 0; i < e->getNumAttributes(); ++i)
            names.insert (e->getAttributeName (i));

        for (const auto* child : e->getChildIterator())
            pending.push_back (child);
    }
}
} // namespace

juce::String ZRKeptPatterns::slotTag (int slot)
{
    return "pattern" + juce::String (slot);
}

std::unique_ptr<juce::XmlElement> ZRKeptPatterns::keep (const juce::XmlElement& stored)
{
    auto kept = std::make_unique<juce::XmlElement> ("patterns");
    std::set<juce::String> names;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto* element = ZRXmlReading::findChild (stored, slotTag (slot));

        if (element == nullptr || !ZRXmlWriteCost::of (*element, slotDepth).fitsWithin (slotBound))
            continue;

        // Counted on a copy, so a refused slot uses up none of the allowance: with 1000 names
        // kept, a slot adding 30 is left out, yet a later one adding 20 still fits.
        auto withThisSlot = names;
        addAttributeNames (*element, withThisSlot);

        if ((int) withThisSlot.size() > maximumAttributeNames)
            continue;

        names = std::move (withThisSlot);
        kept->addChildElement (new juce::XmlElement (*element));
    }

    return kept;
}

void ZRKeptPatterns::leaveOutStore (juce::XmlElement& state)
{
    auto* library = ZRXmlReading::findChild (state, "LibraryManager");

    if (library == nullptr)
        return;

    // Only the children go; the element itself stays, with its attributes.
    if (auto* store = ZRXmlReading::findChild (*library, "patterns"))
        store->deleteAllChildElements();

    if (auto* states = ZRXmlReading::findChild (*library, "patternsStates"))
    {
        states->setAttribute ("loadedPattern", -1);

        for (auto* p : states->getChildIterator())
            p->setAttribute ("occupied", 0);
    }
}
