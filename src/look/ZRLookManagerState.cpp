// The look's part of the plug-in's saved state.

#include "look/ZRLookManager.h"

#include "engine/ZRStoredValues.h"
#include "shared/ZRThreadActivity.h"
#include "shared/ZRXmlReading.h"

namespace
{
constexpr const char* permissionsTag = "coloursCanBeRandomized";

juce::String permissionAttribute (int destination)
{
    return "colourType" + juce::String (destination);
}

/** A stored colour: its hexadecimal text read as 64 bits and cut to 32, as
    states have always been read; the fallback when the attribute is missing. */
juce::Colour storedColour (const juce::XmlElement& element, const char* name, juce::Colour fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    return juce::Colour ((juce::uint32) element.getStringAttribute (name).getHexValue64());
}
} // namespace

//==============================================================================
void ZRLookManager::saveStateToXml (juce::XmlElement& element) const
{
    // Copied under the lock, written after: a whole-state apply waits for it.
    std::array<juce::Colour, (size_t) numDestinationsColours> colours;
    Permissions permitted;
    bool spectator = false;

    {
        const ZRThreadActivity::Scope copying (ZRThreadActivity::Kind::copyingForSave);
        const juce::ScopedLock sl (lock);

        for (int d = 0; d < numDestinationsColours; ++d)
            colours[(size_t) d] = getColourForDestination ((ZRDestinationsColours) d);

        permitted = coloursCanBeRandomized;
        spectator = spectatorMode;
    }

    for (int d = 0; d < numDestinationsColours; ++d)
        element.setAttribute (colourAttributes[d], colourToText (colours[(size_t) d]));

    element.setAttribute ("spectatorMode", spectator ? 1 : 0);

    auto* permissions = element.createNewChildElement (permissionsTag);

    for (int d = 0; d < numDestinationsColours; ++d)
        permissions->setAttribute (permissionAttribute (d), permitted[(size_t) d] ? 1 : 0);
}

void ZRLookManager::loadStateFromXml (const juce::XmlElement& element)
{
    const juce::ScopedLock sl (lock);

    // The four colours are stored first and the editor hears of them once: each
    // notice rebuilds the orbit's images, and a state that keeps the look as it
    // was (the common case for a host restoring its project) rebuilds nothing.
    auto changed = false;

    for (int d = 0; d < numDestinationsColours; ++d)
    {
        const auto destination = (ZRDestinationsColours) d;
        const auto colour = storedColour (element, colourAttributes[d], getFactoryColourForDestination (destination));
        changed = changed || colour != getColourForDestination (destination);
        storeColour (destination, colour);
    }

    if (changed)
        notifyColourWasUpdated();

    setSpectatorMode (ZRStoredValues::getSwitch (element, "spectatorMode", false));

    if (auto* permissions = ZRXmlReading::findChild (element, permissionsTag))
        for (int d = 0; d < numDestinationsColours; ++d)
            coloursCanBeRandomized[(size_t) d] = ZRStoredValues::getSwitch (*permissions, permissionAttribute (d), false);
}
