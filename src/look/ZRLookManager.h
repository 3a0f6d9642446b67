#pragma once

#include <JuceHeader.h>

#include <array>

#include "engine/ZRListenerList.h"
#include "look/ZRDestinationsColours.h"

class ZRManager;

//==============================================================================
/**
    The colour theme ("look") of the editor: four destination colours, the
    spectator-mode switch and which destinations a random recolouring may
    change. It lives as long as the processor, so the look survives the editor
    being closed and opened again, and it is part of the plug-in's saved state
    and of the undo history.

    The colours and the spectator flag change under the look lock; panels read
    them without it when they paint.
*/
class ZRLookManager
{
public:
    //==============================================================================
    /** Observer of the look. Callbacks always arrive on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** One or more destination colours were set (also to the same value). */
        virtual void colourWasUpdated() {}

        /** Spectator mode changed; receives the flag as it is when called. */
        virtual void spectatorModeChanged (bool) {}
    };

    //==============================================================================
    /** Starts with the factory look, spectator mode off and every destination
        open to random recolouring. */
    explicit ZRLookManager (ZRManager& owner);

    ~ZRLookManager();

    //==============================================================================
    /** Stores the colour of a destination and tells the listeners, also when
        the colour is unchanged. Another destination value stores nothing. */
    void setColouForDestination (ZRDestinationsColours destination, juce::Colour colour);

    /** The stored colour of a destination; the background colour for a value
        that names no destination. */
    juce::Colour getColourForDestination (ZRDestinationsColours destination) const noexcept;

    /** The colour a destination has in the factory look. */
    static juce::Colour getFactoryColourForDestination (ZRDestinationsColours destination) noexcept;

    /** Switches spectator mode. A change closes the info, settings, library,
        sample and save-preset panels, whichever way the mode goes. */
    void setSpectatorMode (bool shouldBeOn);

    //==============================================================================
    ZRManager& manager;

    /** Destination 0. */
    juce::Colour backgroundColour;

    /** Destination 1. */
    juce::Colour mainColour;

    /** Destination 2. */
    juce::Colour centerNotesColour;

    /** Destination 3. */
    juce::Colour outerNotesColour;

    /** The editor shows only the sequencer, for an audience. */
    bool spectatorMode = false;

    /** Destinations, by number, that a random recolouring may change. */
    std::array<bool, numDestinationsColours> coloursCanBeRandomized{true, true, true, true};

    /** Observers, not owned. */
    ZRListenerList<Listener> listeners;

    /** Guards the colours and the spectator flag. */
    juce::CriticalSection lock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLookManager)
};
