#include "engine/ZRMidiBlockWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** One MIDI event at an absolute time. */
struct Event
{
    juce::int64 time;
    int status, data1, data2;

    bool operator== (const Event& o) const
    {
        return time == o.time && status == o.status && data1 == o.data1 && data2 == o.data2;
    }
};

std::ostream& operator<< (std::ostream& os, const Event& e)
{
    return os << "{" << e.time << ", 0x" << std::hex << e.status << std::dec << ", " << e.data1 << ", " << e.data2 << "}";
}

void append (std::vector<Event>& out, const juce::MidiBuffer& buffer, juce::int64 blockStart, int blockLength)
{
    for (const auto m : buffer)
    {
        EXPECT_GE (m.samplePosition, 0);
        EXPECT_LT (m.samplePosition, blockLength);
        out.push_back ({blockStart + m.samplePosition, m.data[0], m.data[1], m.data[2]});
    }
}
} // namespace

TEST (ZRMidiBlockWriter, EventsInsideTheBlockKeepTheirOffsets)
{
    ZRMidiBlockWriter writer;
    juce::MidiBuffer buffer;

    writer.beginBlock (buffer, 64);
    writer.noteOff (1, 60, 0);
    writer.noteOn (1, 60, 100, 0);
    writer.allNotesOff (16, 63);
    writer.noteOn (3, 72, 90, 10);
    writer.endBlock();

    std::vector<Event> events;
    append (events, buffer, 0, 64);

    const std::vector<Event> expected{{0, 0x80, 60, 0}, {0, 0x90, 60, 100}, {10, 0x92, 72, 90}, {63, 0xbf, 123, 0}};
    EXPECT_EQ (events, expected);
    EXPECT_FALSE (writer.hasCarriedEvents());
}

TEST (ZRMidiBlockWriter, EventsBeyondTheEndArriveInLaterBlocksAtTheSameTimeAndInOrder)
{
    ZRMidiBlockWriter writer;
    std::vector<Event> events;

    // A burst that starts in the last sample of a block of 4 and spans four more
    // blocks of 4, with a note-off one sample after its start.
    juce::MidiBuffer buffer;
    writer.beginBlock (buffer, 4);

    for (int channel = 1; channel <= 16; ++channel)
    {
        writer.allNotesOff (channel, 3 + channel - 1);

        if (channel == 1)
            writer.noteOff (5, 64, 4);
    }

    writer.endBlock();
    append (events, buffer, 0, 4);

    for (int block = 1; block < 6; ++block)
    {
        buffer.clear();
        writer.beginBlock (buffer, 4);

        if (block == 1)
            writer.noteOn (2, 40, 1, 0); // made later than the carried events at the same time

        writer.endBlock();
        append (events, buffer, block * 4, 4);
    }

    // At time 4 the carried note-off and controller were made before the note-on.
    std::vector<Event> expected{{3, 0xb0, 123, 0}, {4, 0x84, 64, 0}, {4, 0xb1, 123, 0}, {4, 0x91, 40, 1}};

    for (int channel = 3; channel <= 16; ++channel)
        expected.push_back ({3 + channel - 1, 0xb0 + channel - 1, 123, 0});

    EXPECT_EQ (events, expected);
}

TEST (ZRMidiBlockWriter, AnEndingNoteOffNeverComesBeforeItsNoteOn)
{
    ZRMidiBlockWriter writer;
    std::vector<Event> events;
    juce::MidiBuffer buffer;

    // A note-on pushed 6 samples past the end of a block of 8...
    writer.beginBlock (buffer, 8);
    writer.noteOn (1, 60, 100, 14);
    writer.endBlock();
    append (events, buffer, 0, 8);

    // ...and the next block ends it at its first sample, and cuts another note
    // with a plain note-off, which stays where it is asked for.
    buffer.clear();
    writer.beginBlock (buffer, 8);
    writer.endingNoteOff (1, 60, 0);
    writer.noteOff (1, 61, 0);
    writer.endingNoteOff (2, 60, 1); // no note-on on channel 2: stays put
    writer.endBlock();
    append (events, buffer, 8, 8);

    const std::vector<Event> expected{{8, 0x80, 61, 0}, {9, 0x81, 60, 0}, {14, 0x90, 60, 100}, {14, 0x80, 60, 0}};
    EXPECT_EQ (events, expected);
}

TEST (ZRMidiBlockWriter, LimitsChannelsNotesAndVelocitiesToMidi)
{
    ZRMidiBlockWriter writer;
    juce::MidiBuffer buffer;

    writer.beginBlock (buffer, 8);
    writer.noteOn (0, -5, 300, 0);
    writer.noteOn (17, 200, -3, 1);
    writer.noteOff (-2, 130, 2);
    writer.allNotesOff (40, 3);
    writer.endBlock();

    std::vector<Event> events;
    append (events, buffer, 0, 8);

    const std::vector<Event> expected{{0, 0x90, 0, 127}, {1, 0x9f, 127, 1}, {2, 0x80, 127, 0}, {3, 0xbf, 123, 0}};
    EXPECT_EQ (events, expected);
}
