/*
 * Checks the MIDI channel stored for each trigger bar. A changed channel must raise the model's
 * all-notes-off request and notify listeners once, while a repeated value or a bar outside 0..7
 * does neither. Processing a block lowers the request, so each case starts from a clean flag.
 */
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"

#include <gtest/gtest.h>

namespace
{
struct ChannelLog : ZRMidiManager::Listener
{
    int changes = 0;
    void midiChannelForTiggerBarChanged() override { ++changes; }
};

/** Serves and lowers a pending all-notes-off request. */
void serveRequest (ZRLumenfoldModel& model)
{
    std::vector<float> samples (32);
    float* channels[] = {samples.data()};
    juce::AudioBuffer<float> audio (channels, 1, 32);
    juce::MidiBuffer midi;
    model.processBlock (audio, midi);
}
} // namespace

TEST (ZRMidiManager, EveryBarStartsOnChannelOne)
{
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);

    for (int bar = 0; bar < 8; ++bar)
        EXPECT_EQ (manager.getMidiManager().getMidiChannelForTiggerBar (bar), 1);
}

TEST (ZRMidiManager, ABarChannelChangeCutsTheSoundingNotesAndIsAnnounced)
{
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    auto& midiManager = manager.getMidiManager();
    auto& model = manager.getModel();
    ChannelLog log;
    midiManager.listeners.add (&log);
    // Lowers a request left from construction, which would otherwise be taken for the first
    // case's.
    serveRequest (model);

    struct Case
    {
        const char* name;
        int bar, channel;
        bool changes;
    };

    // The cases build on each other: the second is a repeat just because the first stored 10.
    const Case cases[] = {
        {"bar 3 to channel 10", 3, 10, true},
        {"bar 3 to channel 10 again: nothing", 3, 10, false},
        {"bar 7 to channel 16", 7, 16, true},
        {"stored unchanged even outside 1..16", 0, 0, true},
        {"a bar outside 0..7 is ignored", 8, 5, false},
        {"a negative bar is ignored", -1, 5, false},
    };

    for (const auto& c : cases)
    {
        const auto before = log.changes;
        midiManager.setMidiChannelForTiggerBar (c.bar, c.channel);

        EXPECT_EQ (log.changes - before, c.changes ? 1 : 0) << c.name;
        EXPECT_EQ (model.getAllNotesOffRequest(), c.changes) << c.name;

        if (juce::isPositiveAndBelow (c.bar, 8))
        {
            EXPECT_EQ (midiManager.getMidiChannelForTiggerBar (c.bar), c.channel) << c.name;
        }

        serveRequest (model);
    }

    // Reading a bar outside the range gives channel 1.
    EXPECT_EQ (midiManager.getMidiChannelForTiggerBar (8), 1);
    // The log is a local that dies before the manager, so its pointer must leave the list first.
    midiManager.listeners.remove (&log);
}
