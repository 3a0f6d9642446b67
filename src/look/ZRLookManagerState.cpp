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
    applyState (readState (element));
}

ZRLookManager::StoredLook ZRLookManager::readState (const juce::XmlElement& element)
{
    StoredLook stored;

    for (int d = 0; d < numDestinationsColours; ++d)
        stored.colours[(size_t) d] = storedColour (element, colourAttributes[d], getFactoryColourForDestination ((ZRDestinationsColours) d));

    stored.spectatorMode = ZRStoredValues::getSwitch (element, "spectatorMode", false);

    if (auto* permissions = ZRXmlReading::findChild (element, permissionsTag))
    {
        Permissions permitted;

        for (int d = 0; d < numDestinationsColours; ++d)
            permitted[(size_t) d] = ZRStoredValues::getSwitch (*permissions, permissionAttribute (d), false);

        stored.permissions = permitted;
    }

    return stored;
}

void ZRLookManager::applyState (const StoredLook& stored)
{
    const juce::ScopedLock sl (lock);

    // The four colours are stored first and the editor hears of them once: each
    // notice rebuilds the orbit's images, and a state that keeps the look as it
    // was (the common case for a host restoring its project) rebuilds nothing.
    auto changed = false;

    for (int d = 0; d < numDestinationsColours; ++d)
    {
        const auto destination = (ZRDestinationsColours) d;
        const auto colour = stored.colours[(size_t) d];
        changed = changed || colour != getColourForDestination (destination);
        storeColour (destination, colour);
    }

    if (changed)
        notifyColourWasUpdated();

    setSpectatorMode (stored.spectatorMode);

    if (stored.permissions.has_value())
        for (int d = 0; d < numDestinationsColours; ++d)
            coloursCanBeRandomized[(size_t) d] = (*stored.permissions)[(size_t) d];
}
