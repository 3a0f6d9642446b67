#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "core/ZRSaveDialog.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRListenerList.h"
#include "look/ZRDestinationsColours.h"
#include "look/ZRSharedColour.h"
#include "look/ZRRandomLook.h"
#include "shared/ZRLockRegistry.h"

class ZRManager;

//==============================================================================
/**
    The colour theme ("look") of the editor: four destination colours, the
    spectator-mode switch and which destinations a random recolouring may
    change. It lives as long as the processor, so the look survives the editor
    being closed and opened again, and it is part of the plug-in's saved state
    and of the undo history.

    The look is kept in three places besides the saved state: the default look
    file in the data folder (the start-up look and the target of the
    per-destination resets), look files that users exchange, and the undo
    records. Every file is written through ZRFileWriter, so a failed write
    leaves the file that was there.

    The colours and the spectator flag change under the look lock; panels read
    them without it when they paint. The look lock comes before the manager's
    lock: spectator mode closes the manager's panels while holding it.

    The names setColouForDestination and getDefaultColouForDestination are
    spelt as every panel of the editor calls them.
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

        /** One or more destination colours were set (also to the same value).
            May arrive several times for one user action: an import sends four. */
        virtual void colourWasUpdated() {}

        /** Spectator mode changed; receives the flag as it is when called. */
        virtual void spectatorModeChanged (bool) {}
    };

    /** The four colours in destination order. */
    using Colours = ZRRandomLook::Colours;

    /** The random permissions in destination order. */
    using Permissions = ZRRandomLook::Permissions;

    //==============================================================================
    /** Starts with the factory look, spectator mode off and every destination
        open to random recolouring, then takes the colours of the default look
        file when there is a readable one. */
    explicit ZRLookManager (ZRManager& owner);

    ~ZRLookManager();

    //==============================================================================
    /** Stores the colour of a destination and tells the listeners, also when
        the colour is unchanged. Another destination value stores nothing. */
    void setColouForDestination (ZRDestinationsColours destination, juce::Colour colour);

    /** Guards the colours and the spectator flag. A whole-state apply holds it
        throughout (see ZRStateApplyLock); it comes after the callback lock and
        before the manager's. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** The stored colour of a destination; the background colour for a value
        that names no destination. */
    juce::Colour getColourForDestination (ZRDestinationsColours destination) const noexcept;

    /** The colour a destination has in the factory look. */
    static juce::Colour getFactoryColourForDestination (ZRDestinationsColours destination) noexcept;

    /** The colour of a destination in the default look file, read afresh on
        every call; the factory colour when the file is missing or unusable. */
    juce::Colour getDefaultColouForDestination (ZRDestinationsColours destination) const;

    /** Switches spectator mode. A change closes the info, settings, library,
        sample and save-preset panels, whichever way the mode goes. No undo step. */
    void setSpectatorMode (bool shouldBeOn);

    //==============================================================================
    /** Puts back the factory look as one undo step with one notification. */
    void resetToFactoryColours();

    /** Recolours the destinations whose random permission is set from one
        random base colour, as one undo step with one notification (also when
        no permission is set). Message thread. */
    void randomColours();

    /** Asks, through a popup, whether the current colours become the default
        look; YES writes the default look file (handleSetAsDefaultAnswer). */
    void setAsDefaultSkin();

    /** Opens the save dialog for a look file; the chosen file, with the look
        extension added when missing (exportDialog), goes to exportLookFile. */
    void openExportLookFileDialog (juce::Component* parent);

    /** Opens the open dialog for a look file; its result goes to importLookFile. */
    void openImportLookFileDialog (juce::Component* parent);

    /** Takes the four colours of a look file, one notification per destination.
        A file with another extension, not XML, with another root or without a
        "look" element changes nothing. No undo step. */
    void importLookFile (const juce::File& file);

    /** The destination a colour selector stands for, by its component ID; the
        background for any text that is not one of the three other selectors. */
    static ZRDestinationsColours getColourDestinationEnumTypeByID (const juce::String& componentID);

    //==============================================================================
    /** The answer to the default-look question: YES (1) writes the current
        colours to the default look file, any other answer does nothing. A
        failed write is silent and leaves the old file. */
    void handleSetAsDefaultAnswer (int result);

    /** Writes the current colours as a look file at target; false, and the old
        file untouched, when the write fails or target is empty or a folder. */
    bool exportLookFile (const juce::File& target) const;

    //==============================================================================
    /** Writes the look's part of the plug-in's saved state on element: the four
        colours (colourToText), the spectator flag and a "coloursCanBeRandomized"
        child with the four random permissions. Takes the look lock. */
    void saveStateToXml (juce::XmlElement& element) const;

    /** Applies a look element of a saved state, under the look lock: each colour
        through setColouForDestination (a missing one gives the factory colour),
        the spectator flag through setSpectatorMode (missing: off), and the random
        permissions as stored (a missing one: off) when the element has their
        child; without it the permissions stay as they are. */
    void loadStateFromXml (const juce::XmlElement& element);

    /** What loadStateFromXml takes from a look element, read with no lock
        held: the four colours (a missing one the factory colour), the
        spectator flag and, when the element has their child, the random
        permissions. */
    struct StoredLook
    {
        std::array<juce::Colour, (size_t) numDestinationsColours> colours;
        bool spectatorMode = false;
        std::optional<Permissions> permissions;
    };

    static StoredLook readState (const juce::XmlElement& element);

    /** Applies what readState read, under the look lock, as loadStateFromXml
        does; it reads nothing, so a whole-state apply may call it while every
        block waits. */
    void applyState (const StoredLook& stored);

    //==============================================================================
    /** A colour as the look's files and the saved state write it: lower-case
        hexadecimal ARGB without leading zeros ("ff00f0ff", "0"). */
    static juce::String colourToText (juce::Colour colour);

    /** The attributes that hold the four colours in the look's files and in the
        saved state, in destination order. */
    static constexpr const char* colourAttributes[numDestinationsColours] = { "backgroundColour", "mainColour", "centerNotesColour", "outerNotesColour" };

    //==============================================================================
    /** The colour the context menu's "COPY COLOR" keeps for "PASTE COLOR". */
    std::optional<juce::Colour> copiedColour;

    ZRManager& manager;

    /** "lookDefault.lflook" in the data folder. */
    juce::File defaultLookFile;

    /** The destination whose colour the open colour picker edits. */
    ZRDestinationsColours editedDestination = backgroundDestination;

    /** Destination 0. Like the other three, changed under the lock and read
        from any thread without it. */
    ZRSharedColour backgroundColour;

    /** Destination 1. */
    ZRSharedColour mainColour;

    /** Destination 2. */
    ZRSharedColour centerNotesColour;

    /** Destination 3. */
    ZRSharedColour outerNotesColour;

    /** The editor shows only the sequencer, for an audience. Written under the
        lock, read without it (the listener call delivered later reads it). */
    std::atomic<bool> spectatorMode { false };

    /** The dialog of the last import or export; it must outlive the dialog. */
    std::unique_ptr<juce::FileChooser> fileChooser;

    /** The export's way from a typed name to the look file written. */
    ZRSaveDialog exportDialog { "Please name it and choose the destination for the look...", ZRGlobal::lookFileExtension, fileChooser };

    /** Destinations, by number, that a random recolouring may change. */
    Permissions coloursCanBeRandomized { true, true, true, true };

    /** Observers, not owned. */
    ZRListenerList<Listener> listeners;

    /** Guards the colours and the spectator flag; recursive. */
    juce::CriticalSection lock;
    const ZRLockRegistry::Registration lockEntry{lock, ZRLockRegistry::Role::heldForAWhile, "the look's lock"};

    /** Where randomColours takes its base colour; tests replace it. */
    std::function<juce::Colour()> randomBaseColour { &ZRRandomLook::drawBaseColour };

private:
    //==============================================================================
    /** Stores a colour without notifying; the caller holds the lock. */
    void storeColour (ZRDestinationsColours destination, juce::Colour colour) noexcept;

    Colours getColours() const noexcept;

    void notifyColourWasUpdated();

    /** Where the dialogs open: the manager's last-used path when it names an
        existing place. */
    juce::File getDialogStartLocation() const;

    void launchDialog (const juce::String& title, juce::Component* parent, int flags,
                       std::function<void (const juce::File&)> onResult);

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRLookManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLookManager)
};
