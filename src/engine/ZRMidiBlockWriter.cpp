/*
 * Every event passes through write, which puts it into the open block or, when it falls past the
 * block's end or no block is open, into carried. beginBlock first brings in carried events that
 * are due, and endBlock advances blockStart. Note-on times are kept on that running count, so
 * endingNoteOff can compare them across blocks.
 */
#include "ZRMidiBlockWriter.h"

#include <limits>

namespace
{
/** Bytes one three-byte event takes in a juce::MidiBuffer: time, size, data. */
constexpr size_t bytesPerEvent = sizeof (juce::int32) + sizeof (juce::uint16) + 3;

// Stands for "no note-on yet"; the jmax in noteOn lets a real time replace it.
constexpr juce::int64 longAgo = std::numeric_limits<juce::int64>::min();
} // namespace

ZRMidiBlockWriter::ZRMidiBlockWriter (int reservedEvents)
{
    const auto bytes = (size_t) juce::jmax (1, reservedEvents) * bytesPerEvent;
    carried.ensureSize (bytes);
    spare.ensureSize (bytes);

    for (auto& note : latestNoteOn)
        note.fill (longAgo);
}

void ZRMidiBlockWriter::reset() noexcept
{
    carried.clear();
    spare.clear();

    for (auto& note : latestNoteOn)
        note.fill (longAgo);
}

//==============================================================================
void ZRMidiBlockWriter::beginBlock (juce::MidiBuffer& buffer, int numSamples) noexcept
{
    block = &buffer;
    blockLength = juce::jmax (1, numSamples);

    if (carried.isEmpty())
        return;

    // Due events go to the block in their order; the rest move one block closer.
    // Both buffers were reserved together, so the swap keeps the room.
    spare.clear();

    for (const auto metadata : carried)
    {
        // With 512 samples, an event carried at 511 is written now, while one at 600 stays carried
        // at 88.
        if (metadata.samplePosition < blockLength)
            block->addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
        else
            spare.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition - (int) blockLength);
    }

    carried.swapWith (spare);
    spare.clear();
}

void ZRMidiBlockWriter::endBlock() noexcept
{
    blockStart += blockLength;
    block = nullptr;
}

//==============================================================================
void ZRMidiBlockWriter::noteOn (int channel, int note, int velocity, juce::int64 offset) noexcept
{
    const auto c = limitChannel (channel);
    const auto n = limitNote (note);

    auto& latest = latestNoteOn[(size_t) n][(size_t) (c - 1)];
    // A later call with an earlier offset must not pull the stored time back.
    latest = juce::jmax (latest, blockStart + offset);

    write ((juce::uint8) (0x90 + c - 1), n, juce::jlimit (1, 127, velocity), offset);
}

void ZRMidiBlockWriter::noteOff (int channel, int note, juce::int64 offset) noexcept
{
    const auto c = limitChannel (channel);
    write ((juce::uint8) (0x80 + c - 1), limitNote (note), 0, offset);
}

void ZRMidiBlockWriter::endingNoteOff (int channel, int note, juce::int64 offset) noexcept
{
    const auto c = limitChannel (channel);
    const auto n = limitNote (note);
    const auto latest = latestNoteOn[(size_t) n][(size_t) (c - 1)];

    // The marker is tested first because subtracting a positive blockStart from it would overflow.
    // With blockStart 960 and a note-on at 1000, an offset of 10 becomes 40.
    if (latest != longAgo)
        offset = juce::jmax (offset, latest - blockStart);

    write ((juce::uint8) (0x80 + c - 1), n, 0, offset);
}

void ZRMidiBlockWriter::allNotesOff (int channel, juce::int64 offset) noexcept
{
    write ((juce::uint8) (0xb0 + limitChannel (channel) - 1), 123, 0, offset);
}

void ZRMidiBlockWriter::write (juce::uint8 status, int data1, int data2, juce::int64 offset) noexcept
{
    const juce::uint8 bytes[]{status, (juce::uint8) data1, (juce::uint8) data2};
    offset = juce::jmax ((juce::int64) 0, offset);

    // Carried offsets count from the next block's start, so an open block's length is taken off.
    // Between blocks, blockStart already stands there and nothing is subtracted.
    if (block != nullptr && offset < blockLength)
        block->addEvent (bytes, 3, (int) offset);
    else
        carried.addEvent (bytes, 3, (int) juce::jmin ((juce::int64) std::numeric_limits<int>::max(), offset - (block != nullptr ? blockLength : 0)));
}
