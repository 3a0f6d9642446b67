/*
 * Keeps one bit per channel and note, updated from the raw bytes of outgoing messages before a
 * subclass's deliver method gets them. endSoundingNotes reads those bits and sends through the
 * same path, so its own messages clear them again.
 */
#include "ZRMidiOutputDevice.h"

namespace
{
constexpr int allNotesOffController = 123;
constexpr int allSoundOffController = 120;
} // namespace

void ZRMidiOutputDevice::sendMessageNow (const juce::MidiMessage& message)
{
    track (message.getRawData(), message.getRawDataSize());
    deliverNow (message);
}

void ZRMidiOutputDevice::sendBlockOfMessagesNow (const juce::MidiBuffer& buffer)
{
    for (const auto metadata : buffer)
        track (metadata.data, metadata.numBytes);

    deliverBlockNow (buffer);
}

void ZRMidiOutputDevice::endSoundingNotes()
{
    // Each note-off sent here passes through track, which clears that note's bit.
    for (int channel = 1; channel <= 16; ++channel)
        for (int note = 0; note < 128; ++note)
            if (isNoteSounding (channel, note))
                sendMessageNow (juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0));

    // Also for notes sent before this object watched the device, or that a
    // receiver doubled (layered or split patches).
    for (int channel = 1; channel <= 16; ++channel)
        sendMessageNow (juce::MidiMessage::controllerEvent (channel, allNotesOffController, 0));
}

bool ZRMidiOutputDevice::isNoteSounding (int channel, int note) const noexcept
{
    return juce::isPositiveAndBelow (channel - 1, 16) && juce::isPositiveAndBelow (note, 128) && sounding[(size_t) (channel - 1)][(size_t) note];
}

int ZRMidiOutputDevice::getNumSoundingNotes() const noexcept
{
    int count = 0;

    for (const auto& notes : sounding)
        count += (int) notes.count();

    return count;
}

void ZRMidiOutputDevice::track (const juce::uint8* data, int numBytes) noexcept
{
    // Keeps data[1] and data[2] readable below; shorter messages, such as program changes, start
    // or end no note.
    if (numBytes < 3)
        return;

    // Bytes 0x93 0x3c 0x40 give kind 0x90, the bits of channel 4 (index 3) and note 60.
    const auto kind = data[0] & 0xf0;
    auto& notes = sounding[(size_t) (data[0] & 0x0f)];
    const auto number = (size_t) (data[1] & 0x7f);

    // A note-on with velocity 0 counts as a note-off. Repeated note-ons share one bit, so the
    // first note-off clears it.
    if (kind == 0x90 && data[2] > 0)
        notes.set (number);
    else if (kind == 0x80 || kind == 0x90)
        notes.reset (number);
    else if (kind == 0xb0 && (data[1] == allNotesOffController || data[1] == allSoundOffController))
        notes.reset();
}
