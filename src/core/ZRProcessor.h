#pragma once

#include <JuceHeader.h>

#include <atomic>

#include "core/ZRHostBypass.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRTeardownLock.h"

//==============================================================================
/**
    The audio processor that runs the sequencer once per audio block, in the VST3
    plug-in and in the standalone application alike.

    It never makes sound of its own (only the standalone preview sampler does): each
    block turns the incoming MIDI, the host's transport and the engine into the
    block's outgoing MIDI.

    Locks: the framework holds the callback lock around every block, and the block
    takes the engine model's lock inside it. Everything else that changes the
    playhead takes the callback lock first too (see ZRPlayhead), so no path waits
    for the two in the opposite order.

    Teardown: a host may destroy the processor on any thread, also while the
    framework's message thread is busy (the VST3 edit controller's terminate()
    releases it without the message manager's lock). Off the message thread the
    destructor first takes that lock and keeps it until the last member is gone,
    then stops the manager's background work, so no timer, queued request or
    job of ours runs on what is being destroyed. The destroying thread must
    therefore hold no lock that the message thread may wait for.
*/
class ZRProcessor : public juce::AudioProcessor
{
public:
    ZRProcessor();
    ~ZRProcessor() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;

    /** The host's bypass: the first bypassed block ends every note the engine
        sounds; meanwhile the input passes through unchanged (see ZRHostBypass). */
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlockBypassed;

    //==============================================================================
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    //==============================================================================
    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    //==============================================================================
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** The one program has a name: the VST3 wrapper publishes it in a program
        list, and hosts and conformance checks refuse a program without one. */
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    //==============================================================================
    /** The saved state, in the framework's binary form of XML, always with the
        current values. Should the stored patterns make it one the reader would
        refuse, they are left out (every slot empty) and popup 10 says so. */
    void getStateInformation (juce::MemoryBlock& destData) override;

    /** Restores a state written by getStateInformation. Data that is not binary XML
        with the state's root tag (in any letter case) is ignored. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** Makes the next block start with an all-notes-off on every MIDI channel. */
    void requestAllNotesOff();

    /** The transport position in samples for a host position: its time in samples
        when that is given and not 0, else its position in quarter notes at the
        transport's tempo, else 0. */
    static juce::int64 transportPositionFor (const juce::AudioPlayHead::PositionInfo& position,
                                             double transportTempo, double sampleRate) noexcept;

    //==============================================================================
private:
    /** Keeps the message thread still while a host destroys the processor on a
        thread of its own (see ZRTeardownLock); declared first so that it goes
        after every other member. */
    ZRTeardownLock teardownLock;

public:
    /** The central owner. Built before the playhead: while it is built the playhead's
        address may be kept but the playhead must not be used. */
    ZRManager manager;

    /** The tempo and transport record. */
    ZRPlayhead playhead;

    /** The last 14-bit pitch-wheel value received (8192 is the centre). */
    std::atomic<int> pitchBendValue { 8192 };

private:
    //==============================================================================
    void makeRoomInBlockMidi (juce::MidiBuffer& midi) noexcept;
    void followHostTransport();
    void sendToMidiOutput (const juce::MidiBuffer& midi);

    std::atomic<bool> allNotesOffPending { false };

    /** The block's non-note input, put back after the generated notes. */
    juce::MidiBuffer setAside;

    /** Reserved storage that a host's MIDI buffer takes over (see makeRoomInBlockMidi). */
    juce::MidiBuffer spareBlockMidi;
    bool spareBlockMidiReserved = true;

    /** The host's buffer that last took over the spare; only compared, never used. */
    const juce::MidiBuffer* roomyBlockMidi = nullptr;

    /** The input kept across the host's bypass, and whether the last block was
        bypassed by the host. Audio thread only. */
    ZRHostBypass hostBypass;
    bool hostBypassed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRProcessor)
};
