#pragma once

#include <JuceHeader.h>

#include <array>

#include <atomic>
#include <map>

#include "engine/ZRListenerList.h"
#include "engine/ZRPendingCalls.h"
#include "midi/ZRMidiCommandQueue.h"
#include "midi/ZRMidiControlTable.h"
#include "shared/ZRLockRegistry.h"

class ZRManager;

//==============================================================================
/**
    The MIDI controllers learned for the controls, keyed by the controls'
    identifiers (ZRParametersIDs): learning, clearing, the per-block dispatch of
    incoming controllers and the table's part of the saved state.

    The message thread learns, stops, clears, saves and loads; the audio thread
    runs midiHandler inside every block. The lock guards learning and the table
    and is held only for the few instructions that read or change them, never
    while a control is moved. The block only tries it.

    Nothing the block does here allocates or posts a message: a binding made in
    the block takes a table entry prepared when the learn began, the two
    notifications are pending slots, and the commands that must not run in the
    block go through a command queue to the message thread.
*/
class ZRMidiMappingsManager
{
public:
    //==============================================================================
    /** Observer of learning. Callbacks arrive on the message thread only, and
        read the manager's state as it is when they are delivered. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Declared for changes of the listening channel, which nothing makes. */
        virtual void midiInputChannelChanged (int) {}

        /** A learn started (true) or ended (false), for the identifier learned. */
        virtual void midiLearnActiveForIDChanged (bool, juce::String) {}

        /** The status text of a binding made or cleared. */
        virtual void midiMapForIDChanged (juce::String) {}
    };

    /** Starts with an empty table, not learning. */
    explicit ZRMidiMappingsManager (ZRManager& owner);

    ~ZRMidiMappingsManager();

    //==============================================================================
    /** Starts learning for identifier; a learn running for another identifier is
        replaced. Message thread. */
    void learnMidiAssignment (const juce::String& identifier);

    /** Ends learning, if it is running; learnID keeps its value. */
    void stopLearn();

    /** Removes the binding of identifier, if any, tells "Clear map for " and the
        identifier (also when there was none) and ends learning. Message thread. */
    void clearMidiAssignment (const juce::String& identifier);

    /** Whether identifier has a binding. */
    bool isParamInCCAssigned (const juce::String& identifier) const;

    /** Whether identifier is bound to controller cc. */
    bool isMappedWithCC (const juce::String& identifier, int cc) const;

    /** Whether a learn waits for its controller. */
    bool isLearning() const noexcept { return learning.load(); }

    /** The identifier being learned or last learned. */
    juce::String getLearnID() const;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    //==============================================================================
    /** Appends "Map" to the given element, with one "M" ("name", "cc") per
        binding in ascending order of identifier; "Map" is written even when the
        table is empty. A null element writes nothing; the flag is not used.
        Reads the table under the lock, as the block's learn inserts into it. */
    void saveToXml (juce::XmlElement* element, bool isPreset = false) const;

    /** Merges the bindings of the element's first "Map" child (tag compared
        ignoring case): every "M" whose "name" is an identifier of the control
        table and whose "cc" is 0 or more binds that identifier, replacing an
        earlier binding of it; other entries are skipped and bindings not named
        stay, so the table never holds more bindings than there are rows. A null element does
        nothing; the flag is not used. */
    void loadFromXml (const juce::XmlElement* element, bool isPreset = false);

    /** The per-block dispatch (audio thread, inside the block, before the
        engine): each controller message, on any channel, first completes a
        running learn, then moves every control bound to its number in the
        table's order. Other events cost one test. Leaves the buffer unchanged
        and allocates nothing.

        The block never waits for a lock. Each command runs with the locks it
        takes held from its start to its end (the engine's, for a command that
        changes it), taken with tries; while another thread holds one of them,
        or the table's lock, the message stops there and it and every later one
        are kept, in their order, for the first block that finds the locks
        free. A message goes on from the command where it stopped, unless
        dropKeptControllers was called since it was kept. */
    void midiHandler (juce::MidiBuffer& midi);

    /** Drops the controller messages kept for a later block (see midiHandler):
        a message belongs to the state it arrived in, and must not land on a
        state restored after it, nor after playback was prepared again, bypass
        or a reload of the table. Any thread; the next block drops them,
        without a lock and without allocating. */
    void dropKeptControllers() noexcept { ++dropRequests; }

    /** The commands the block hands to the message thread. */
    ZRMidiCommandQueue& getCommandQueue() noexcept { return commands; }

    /** The dispatch rows. */
    const ZRMidiControlTable& getControlTable() const noexcept { return controlTable; }

    //==============================================================================
    ZRManager& manager;

    /** Guards learning and changes of the table. */
    juce::CriticalSection lock;
    const ZRLockRegistry::Registration lockEntry{lock, ZRLockRegistry::Role::heldForAWhile, "the mappings' lock"};

    /** The channel (1..16) whose controllers count, 0 for every channel; nothing
        changes it. */
    std::atomic<int> midiInputChannel{0};

    /** Controller number of each bound identifier, in ascending identifier order.
        Learning stores 0..127; a restored state may hold larger numbers, which
        never match. */
    std::map<juce::String, int> mappings;

private:
    //==============================================================================
    enum Notification
    {
        learnActiveSlot,
        mappedTextSlot,
        clearedTextSlot,
        numNotificationSlots
    };

    void deliverNotification (int slot);

    /** Binds learnID to cc, if a learn is waiting; called with the lock held. */
    void completeLearn (int cc) noexcept;

    /** A controller message and how far its dispatch has gone. */
    struct HeldController
    {
        juce::uint8 cc = 0, value = 0;

        /** Whether the learn step ran and rows holds the controls bound to cc. */
        bool looked = false;

        /** The row to go on from. */
        juce::uint8 nextRow = 0;

        ZRMidiControlTable::RowSet rows;
    };

    /** Dispatches what is left of one controller message, without waiting for
        any lock; returns true when it is all done, false when a lock was busy
        (the message then records where to go on). */
    bool dispatch (HeldController& message);

    /** Keeps a controller message for the next block; a full store drops it. */
    void holdController (const HeldController& message) noexcept;

    /** The random-preset command, on the message thread: a preset of the
        library's filtered list, drawn by a generator seeded from the system;
        nothing when the list is empty. */
    void loadRandomPreset();

    ZRListenerList<Listener> listeners;

    juce::String learnID;
    std::atomic<bool> learning{false};

    /** The controller of the binding last made by a learn, for its text. */
    std::atomic<int> learnedNumber{0};

    /** The identifier last cleared, for its text (message thread). */
    juce::String clearedID;

    /** The table entry a learn will need when its identifier is not bound yet,
        made when the learn starts, so the block moves it into the table instead
        of allocating one. */
    std::map<juce::String, int> preparedEntry;

    const ZRMidiControlTable controlTable;
    ZRMidiCommandQueue commands;

    /** Controller messages that found a lock busy, oldest first, for the
        next blocks; audio thread only. A block of the busiest controller
        stream a person can make fits many times over. */
    static constexpr int maxHeldControllers = 256;
    std::array<HeldController, maxHeldControllers> heldControllers{};
    int numHeldControllers = 0;

    /** Raised by dropKeptControllers; the block drops what it kept when it
        finds a count it has not seen. */
    std::atomic<juce::uint32> dropRequests{0};
    juce::uint32 dropRequestsSeen = 0;

    // Declared last so that it stops first.
    ZRPendingCalls notifications;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiMappingsManager)
};
