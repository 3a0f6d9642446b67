#include "ZREngineNoteCut.h"

#include "engine/ZRLumenfoldModel.h"

void ZREngineNoteCut::endEverySoundingNote (juce::MidiBuffer& midi, int numSamples) noexcept
{
    auto& engine = model.noteEngine;
    auto& writer = engine.midiWriter;

    // A note put off for later would start after the cut, unended; its note-off
    // comes with the played notes' below.
    for (const auto metadata : writer.getCarriedEvents())
    {
        const auto* data = metadata.data;
        const auto isNoteOn = metadata.numBytes >= 3 && (data[0] & 0xf0) == 0x90 && data[2] != 0;

        if (! isNoteOn)
            midi.addEvent (data, metadata.numBytes, 0);
    }

    // Forgetting the note-on times lets the stop's note-offs land at offset 0.
    writer.reset();
    writer.beginBlock (midi, numSamples);
    engine.silencePlayedNotes (0);
    writer.endBlock();

    engine.noteOffCountdown.clear();
    engine.samplesToSkip = 0;
    model.allNotesOffRequest = false;
}
