#pragma once

#include "engine/ZRLumenfoldModel.h"
#include "support/HeadlessEngine.h"
#include "support/ManagedEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <vector>

namespace lumenfold::test
{
//==============================================================================
/** One MIDI event of a transcript, at an absolute time in samples. */
struct MidiEvent
{
    juce::int64 time = 0;
    int status = 0, data1 = 0, data2 = 0;

    static MidiEvent noteOn (juce::int64 t, int channel, int note, int velocity) { return {t, 0x90 + channel - 1, note, velocity}; }
    static MidiEvent noteOff (juce::int64 t, int channel, int note) { return {t, 0x80 + channel - 1, note, 0}; }
    static MidiEvent allNotesOff (juce::int64 t, int channel) { return {t, 0xb0 + channel - 1, 123, 0}; }

    bool isNoteOn() const noexcept { return (status & 0xf0) == 0x90 && data2 > 0; }
    bool isNoteOff() const noexcept { return (status & 0xf0) == 0x80; }
    int channel() const noexcept { return (status & 0x0f) + 1; }

    bool operator== (const MidiEvent& o) const noexcept
    {
        return time == o.time && status == o.status && data1 == o.data1 && data2 == o.data2;
    }

    bool operator!= (const MidiEvent& o) const noexcept { return !operator== (o); }
};

inline std::ostream& operator<< (std::ostream& os, const MidiEvent& e)
{
    const char* kind = e.isNoteOn() ? "on" : (e.isNoteOff() ? "off" : ((e.status & 0xf0) == 0xb0 ? "cc" : "?"));
    return os << "{" << e.time << " " << kind << " ch" << e.channel() << " " << e.data1 << " " << e.data2 << "}";
}

using Transcript = std::vector<MidiEvent>;

/** The events of a transcript in [from, to). */
inline Transcript between (const Transcript& t, juce::int64 from, juce::int64 to)
{
    Transcript result;

    for (const auto& e : t)
        if (e.time >= from && e.time < to)
            result.push_back (e);

    return result;
}

/** Plays a transcript into a model of a receiving synthesiser and returns the
    notes still sounding at its end, as (channel, note) pairs. A note-off ends a
    note on its channel, all notes off ends every note on its channel. */
inline std::vector<std::pair<int, int>> notesLeftSounding (const Transcript& t)
{
    std::map<std::pair<int, int>, bool> sounding;

    for (const auto& e : t)
    {
        if (e.isNoteOn())
            sounding[{e.channel(), e.data1}] = true;
        else if (e.isNoteOff())
            sounding[{e.channel(), e.data1}] = false;
        else if ((e.status & 0xf0) == 0xb0 && e.data1 == 123)
            for (auto& [key, on] : sounding)
                if (key.first == e.channel())
                    on = false;
    }

    std::vector<std::pair<int, int>> left;

    for (const auto& [key, on] : sounding)
        if (on)
            left.push_back (key);

    return left;
}

//==============================================================================
/**
    A headless engine (no processor, no host) that is driven block by block, with
    every generated event collected in absolute time.

    The steps are laid out as after preparation for playback, at the sample rate
    and tempo given, and the all-notes-off burst that the layout asks for has
    already gone out. Recording starts at time 0 after that.
*/
template <typename Engine>
struct BasicNoteEngineRig
{
    explicit BasicNoteEngineRig (double sampleRate = 48000.0, double tempo = 120.0, ZRLoopLength loop = loopLength4)
    {
        midi.ensureSize (64 * 1024);
        samples.resize (1 << 16);

        playhead.setSampleRate (sampleRate);
        model.setTempoBpm (tempo, false);
        model.setLoopLength (loop, false);
        relayOut();
        flush();
    }

    /** Every note-on gets velocity (random velocity off, input velocity limited to
        velocity..velocity). */
    void useFixedVelocity (int velocity)
    {
        setVelocityRange (velocity, velocity);
        model.setRandomVelocityActive (false, false);
    }

    /** Sets the velocity range whatever the current one is. */
    void setVelocityRange (int low, int high)
    {
        model.setMinVelocity (0, false);
        model.setMaxVelocity (high, false);
        model.setMinVelocity (low, false);
        EXPECT_EQ (model.getMinVelocity(), low);
        EXPECT_EQ (model.getMaxVelocity(), high);
    }

    /** Puts step index at start on its orbit, moving speedFactor orbit samples per
        sample, as a layout would have. */
    void placeStep (int index, juce::int64 start, float speedFactor = 1.0f)
    {
        auto& step = model.getStep (index);
        const juce::ScopedLock sl (step.lock);
        step.startOffset = start;
        step.position = start;
        step.speedFactor = speedFactor;
    }

    /** The note that step index plays (before any bar's octave). */
    int noteOf (int index) { return model.getStep (index).note.load(); }

    /** Lays the steps out again from the current values, as playback preparation
        does, and sends the burst that asks for. */
    void relayOut()
    {
        model.updateOffsets();
        model.updateSpeeds();
        model.updateSteps();
    }

    /** One block with play off, so that a pending all-notes-off burst (and the
        samples it covers) is out of the way; its events are not recorded. */
    void flush()
    {
        ASSERT_FALSE (model.getPlay()) << "flushing would move the steps";

        juce::MidiBuffer scratch;
        scratch.ensureSize (4096);

        for (int i = 0; i < 2; ++i)
            runBlock (64, scratch, false);
    }

    /** Runs one block of numSamples with the given incoming events (at offsets
        inside the block) and records what comes out. */
    void block (int numSamples, const std::vector<std::pair<int, juce::MidiMessage>>& input = {})
    {
        midi.clear();

        for (const auto& [offset, message] : input)
            midi.addEvent (message, offset);

        runBlock (numSamples, midi, true);
    }

    /** Runs numSamples in blocks of blockSize (the last one shorter). */
    void run (juce::int64 numSamples, int blockSize)
    {
        while (numSamples > 0)
        {
            const auto n = (int) juce::jmin ((juce::int64) blockSize, numSamples);
            block (n);
            numSamples -= n;
        }
    }

    /** Runs until absolute time reaches end, in blocks of blockSize. */
    void runUntil (juce::int64 end, int blockSize) { run (end - now, blockSize); }

    juce::int64 now = 0;
    Transcript transcript;

    /** Called after every block (the flushing ones too) with the block's MIDI and
        the time of its first sample, where the processor would send the block on. */
    std::function<void (const juce::MidiBuffer&, juce::int64)> afterBlock;

    Engine engine;
    ZRPlayhead& playhead{engine.playhead};
    decltype (Engine::manager)& manager{engine.manager};
    ZRLumenfoldModel& model{engine.model};

private:
    void runBlock (int numSamples, juce::MidiBuffer& buffer, bool record)
    {
        if ((size_t) numSamples > samples.size())
            samples.resize ((size_t) numSamples);

        float* channels[] = {samples.data()};
        juce::AudioBuffer<float> audio (channels, 1, numSamples);

        model.processBlock (audio, buffer);

        if (afterBlock)
            afterBlock (buffer, now);

        if (record)
        {
            for (const auto m : buffer)
            {
                EXPECT_GE (m.samplePosition, 0);
                EXPECT_LT (m.samplePosition, juce::jmax (1, numSamples));
                EXPECT_EQ (m.numBytes, 3);
                transcript.push_back ({now + m.samplePosition, m.data[0], m.data[1], m.data[2]});
            }

            now += numSamples;
        }
    }

    juce::MidiBuffer midi;
    std::vector<float> samples;
};

using NoteEngineRig = BasicNoteEngineRig<HeadlessEngine>;
using ManagedNoteEngineRig = BasicNoteEngineRig<ManagedEngine>;
} // namespace lumenfold::test
