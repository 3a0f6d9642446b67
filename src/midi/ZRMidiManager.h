#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>
#include <memory>

#include "engine/ZRGlobal.h"
#include "engine/ZRListenerList.h"
#include "engine/ZRPendingCalls.h"
#include "shared/ZRLockRegistry.h"

class ZRManager;
class ZRMidiDeviceProvider;
class ZRMidiOutputDevice;

//==============================================================================
/**
    The MIDI devices and the MIDI channel of each trigger bar.

    The note engine reads a bar's channel on the audio thread each time the bar
    fires, without the MIDI manager's lock, so the channels are atomics.

    In the standalone application the manager opens one MIDI output device, to
    which every block sends its generated MIDI while MIDI out is on, and looks at
    the machine's device lists every two seconds. Changing the device never makes
    the audio wait: the new device is opened and the old one closed with no lock
    held, and only the exchange of the two is made under lock, which the block
    takes just around its send. A device that stops receiving (closed, replaced or
    switched off) is first told to end every note it is still playing.

    Devices come from ZRMidiDeviceProvider::getCurrent() as it is when the manager
    is built.
*/
class ZRMidiManager : public juce::Timer
{
public:
    /** Built in place by its owning manager; every bar starts on its default
        channel, and the device lists are read. In the standalone application the
        device poll starts. */
    explicit ZRMidiManager (ZRManager& owner);

    /** Stops the poll and closes the output device, ending its notes first. */
    ~ZRMidiManager() override;

    /** The device poll (standalone only; every 2000 ms on the message thread): a
        changed input list that is not empty replaces midiInputs (an empty one is
        taken for a passing fault of the MIDI system and ignored); a changed output
        list replaces midiOutputs, also when it is empty. The open device and its
        selection stay as they are, also when it is no longer listed. */
    void timerCallback() override;

    /** The MIDI channel of trigger bar 0..7, meant to be 1..16 (the note engine puts
        anything below 1 on channel 1 and anything above 16 on channel 16). A bar
        outside 0..7 answers channel 1. */
    int getMidiChannelForTiggerBar (int bar) const noexcept;

    /** The owning manager. */
    ZRManager& manager;

    /** MIDI channel of trigger bar 0..7. */
    std::array<std::atomic<int>, ZRGlobal::numTriggerBars> triggerBarMidiChannels;

    //==============================================================================
    // Saved state: the "midiManager" element of states and presets.

    /** Observer of the MIDI manager. Callbacks always arrive on the message thread;
        several changes made off it may arrive as one call, so read the current
        values rather than count calls. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void midiInputsUpdated() {}
        virtual void midiConnectionsUpdated() {}
        virtual void midiOutputsUpdated() {}
        virtual void midiOutputDevicelChanged() {}

        /** Receives the output channel as it is when called. */
        virtual void midiOutputChannelChanged (int) {}

        /** Receives the MIDI-out switch as it is when called. */
        virtual void midiOutputEnableChanged (bool) {}

        virtual void midiChannelForTiggerBarChanged() {}
    };

    /** Sets the MIDI channel of trigger bar 0..7 (a bar outside that range is
        ignored). An unchanged channel does nothing; otherwise the channel is
        stored under the processor's callback lock, the engine ends its sounding
        notes at the next block and the listeners are told. Any thread. */
    void setMidiChannelForTiggerBar (int bar, int channel);

    /** Puts every bar on channel 1 under the processor's callback lock, makes the
        engine end its sounding notes at the next block and tells the listeners,
        also when every bar already was on channel 1. */
    void resetMidiChannelsForTriggers();

    /** Switches sending the generated MIDI to the output device; standalone
        application only, and nothing happens for an unchanged value. The engine
        ends its sounding notes at the next block, and an open device gets a
        note-off for every note on the output channel at once; switched off, it is
        also told to end every note it still plays. Message thread. */
    void setMidiOutputEnable (bool shouldBeOn);

    /** Writes the MIDI part of a saved state into the given element: "Outputs"
        with the output device's name and channel (standalone application only),
        then "MidiOutputs" with the MIDI-out switch (standalone application and
        not a preset) and its child "triggerBarsMidiOutput" with the eight bar
        channels. A null element writes nothing. */
    void saveToXml (juce::XmlElement* element, bool isPreset) const;

    /** Restores from an element written by saveToXml; a null element stands for
        a missing one. Bar channels missing from it become 1, except, for a
        preset, the bars whose channel the engine's keep list names. In the
        standalone application and not for a preset the output device (by name,
        when it is present), the output channel and the MIDI-out switch are
        restored too. */
    void loadFromXml (const juce::XmlElement* element, bool isPreset);

    /** The MIDI-out switch (standalone only). */
    std::atomic<bool> midiOutputEnable{false};

    /** The selected output device; empty when none. */
    juce::MidiDeviceInfo outputDeviceInfo;

    /** Channel of the note-off sweep sent when MIDI out is switched. */
    std::atomic<int> outputChannel{1};

    /** Observers, not owned. */
    ZRListenerList<Listener> listeners;

    //==============================================================================
    // What the audio block uses.

    /** The on-screen keyboard's state; the block merges the notes played on it. */
    juce::MidiKeyboardState keyboardState;

    /** Held by the block around its send to the output device, and by whatever
        replaces that device or sends to it while the block may. Nothing else is
        taken while it is held. */
    juce::CriticalSection lock;
    const ZRLockRegistry::Registration lockEntry{lock, ZRLockRegistry::Role::heldForAWhile, "the MIDI manager's lock"};

    /** The processor's sample rate, stored under lock when it changes. */
    double sampleRate = 44100.0;

    /** The open MIDI output device, if any (standalone application); replaced
        under lock on the message thread only. */
    std::unique_ptr<ZRMidiOutputDevice> midiOutput;

    /** The block's send (audio thread, standalone): while MIDI out is on, the
        block's MIDI goes to the open device at once, in buffer order. Holds lock
        for the send only. */
    void sendToOutputDevice (const juce::MidiBuffer& midi);

    //==============================================================================
    // The output device and the device lists. The output device exists only in
    // the standalone application; the plug-in's MIDI goes to the host.

    /** Opens entry index - 1 of midiOutputs as the output device; the previous
        device closes only once the new one is open, after it was told to end its
        notes. Index 0, an index past the list or a device that will not open
        closes the output instead. Selecting the open device reopens it. Message
        thread; does nothing in the plug-in. */
    void setOutputConnectionDevice (int index);

    /** Stores the channel of the note-off sweep (no range check; the sweep uses
        the nearest of 1..16). Message thread. */
    void setOutputConnectionChannel (int channel);

    /** The MIDI input and output devices as last read. Message thread only. */
    juce::Array<juce::MidiDeviceInfo> midiInputs, midiOutputs;

    /** Where the devices come from. */
    ZRMidiDeviceProvider& deviceProvider;

    /** How often the standalone application looks at the device lists. */
    static constexpr int devicePollIntervalMs = 2000;

private:
    //==============================================================================
    enum Notification
    {
        inputsUpdatedSlot,
        connectionsUpdatedSlot,
        outputsUpdatedSlot,
        outputDeviceChangedSlot,
        outputChannelChangedSlot,
        outputEnableChangedSlot,
        barChannelsChangedSlot,
        numNotificationSlots
    };

    void deliverNotification (int slot);

    /** The note-off sweep on the output channel, sent when MIDI out is switched. */
    void sendNoteOffSweep();

    /** Ends the notes of a device that no block reaches any more, then closes it. */
    static void retire (std::unique_ptr<ZRMidiOutputDevice> device);

    // Tells the listeners at once on the message thread; from any other thread
    // (a learned controller sets a bar's channel inside the block) it only marks
    // the call, which allocates nothing.
    ZRPendingCalls pendingNotifications{numNotificationSlots, [this] (int slot)
                                        { deliverNotification (slot); }};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiManager)
};
