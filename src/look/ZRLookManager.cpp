#include "look/ZRLookManager.h"

#include "core/ZRManager.h"
#include "look/ZRColours.h"

ZRLookManager::ZRLookManager (ZRManager& owner)
    : manager (owner)
    , backgroundColour (ZRColours::background)
    , mainColour (ZRColours::mainColour)
    , centerNotesColour (ZRColours::mainColour)
    , outerNotesColour (ZRColours::mainColour)
{
}

ZRLookManager::~ZRLookManager() = default;

//==============================================================================
void ZRLookManager::setColouForDestination (ZRDestinationsColours destination, juce::Colour colour)
{
    const juce::ScopedLock sl (lock);

    switch (destination)
    {
        case backgroundDestination:
            backgroundColour = colour;
            break;
        case mainDestination:
            mainColour = colour;
            break;
        case centerNotesDestination:
            centerNotesColour = colour;
            break;
        case outerNotesDestination:
            outerNotesColour = colour;
            break;
        default:
            break;
    }

    listeners.call ([] (Listener& l)
                    { l.colourWasUpdated(); });
}

juce::Colour ZRLookManager::getColourForDestination (ZRDestinationsColours destination) const noexcept
{
    switch (destination)
    {
        case mainDestination:
            return mainColour;
        case centerNotesDestination:
            return centerNotesColour;
        case outerNotesDestination:
            return outerNotesColour;
        case backgroundDestination:
        default:
            return backgroundColour;
    }
}

juce::Colour ZRLookManager::getFactoryColourForDestination (ZRDestinationsColours destination) noexcept
{
    return destination == backgroundDestination ? ZRColours::background : ZRColours::mainColour;
}

void ZRLookManager::setSpectatorMode (bool shouldBeOn)
{
    if (shouldBeOn == spectatorMode)
        return;

    const juce::ScopedLock sl (lock);
    spectatorMode = shouldBeOn;

    // An audience sees the sequencer alone, and leaving the mode starts from a
    // clean editor too: every side panel closes either way.
    manager.setShowInfoPanel (false);
    manager.setShowSettingsPanel (false);
    manager.setShowLibraryPanel (false);
    manager.setShowSamplePanel (false);
    manager.setShowSavePresetPanel (false);

    listeners.call ([this] (Listener& l)
                    { l.spectatorModeChanged (spectatorMode); });
}
