/*
 * Plays the note engine into fake MIDI output devices and compares, message by message, what a
 * device heard with what was expected. A rig hands each processed block to the open device. A test
 * chooses bars, channels and steps, settles the rig so that the all-notes-off raised by the set-up
 * is not counted, then starts playing and runs blocks. The tests cover the channel a bar's notes
 * leave on, also when it comes from a stored state, and the messages that end sounding notes when
 * the output is switched off, closed or replaced.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FakeMidiDevices.h"
#include "engine/NoteEngineRig.h"
#include "midi/ZRMidiManager.h"

using namespace lumenfold::test;
using E = MidiEvent;

namespace
{
/** 48 kHz at 999 beats per minute: the loop "1/16" is 720 samples and the bars
    stand 90 samples apart. */
constexpr juce::int64 shortLoop = 720;

/** The note engine in the standalone application with two fake output devices,
    the first open and MIDI out on; every block goes to the device as the
    processor sends it. */
struct DeviceRig
{
    DeviceRig()
    {
        // The fake list is filled before the engine rig is made, so both devices are there for
        // whatever the manager does while it is constructed.
        devices.outputs = {FakeMidiDevices::device ("Synth", "hw:20,0"), FakeMidiDevices::device ("Drums", "hw:21,0")};
        rig = std::make_unique<ManagedNoteEngineRig> (48000.0, 999.0, loopLength1_16);

        rig->afterBlock = [this] (const juce::MidiBuffer& buffer, juce::int64 time)
        {
            // Expected times such as 590 count from the start of playing, across blocks, so the
            // fakes get the block's time before its buffer arrives.
            devices.now = time;
            const ZRPlayhead::ScopedChangeLock callbackLock (rig->playhead);
            midi().sendToOutputDevice (buffer);
        };

        rig->useFixedVelocity (100);
        // Device numbers start at 1: this opens "Synth", 2 would open "Drums", and 0 selects no
        // device.
        midi().setOutputConnectionDevice (1);
        midi().setMidiOutputEnable (true);
    }

    ZRMidiManager& midi() { return rig->manager.getMidiManager(); }
    ZRLumenfoldModel& model() { return rig->model; }

    /** Only these bars fire, each on the given channel. */
    void useBars (const std::vector<std::pair<int, int>>& barsAndChannels)
    {
        // All eight bars are visited so that the ones not listed are switched off; their channels
        // stay as they were.
        for (int bar = 0; bar < 8; ++bar)
        {
            const auto it = std::find_if (barsAndChannels.begin(), barsAndChannels.end(),
                                          [bar] (auto& p)
                                          { return p.first == bar; });
            model().setTriggerBarActive ((unsigned char) bar, it != barsAndChannels.end(), false);

            if (it != barsAndChannels.end())
                midi().setMidiChannelForTiggerBar (bar, it->second);
        }
    }

    /** Lets the pending all-notes-off go out, then marks the start of what the
        test looks at. */
    void settle()
    {
        rig->flush();
        // The mark is taken from the device opened last, after the flush, so call this once the
        // bars and channels are set.
        heardBefore = devices.lastOpened().getHeard().size();
    }

    /** What the first device heard since settle(). */
    Transcript heardSinceSettled (size_t device = 0)
    {
        const auto heard = devices.opened (device).getHeard();
        // The mark is clamped to the transcript's length: a device that heard fewer messages gives
        // an empty result instead of an iterator past its end.
        return Transcript (heard.begin() + (std::ptrdiff_t) std::min (heardBefore, heard.size()), heard.end());
    }

    // The order of the members matters. The run mode is in force before the manager exists, and
    // destruction runs backwards, so the engine rig goes first, while the fakes and their override
    // are still in place.
    ZRManager::ScopedRunModeOverride standalone{ZRManager::RunMode::standalone};
    FakeMidiDevices devices;
    ZRMidiDeviceProvider::ScopedOverride useFakes{devices};
    std::unique_ptr<ManagedNoteEngineRig> rig;
    size_t heardBefore = 0;
};
} // namespace

//==============================================================================
TEST (MidiDeviceTranscript, BarIndexThreeOnChannelTenReachesTheDeviceOnChannelTen)
{
    DeviceRig d;
    // Differs from the bar's channel 10, so a note sent on the device's own channel would show up
    // as 5.
    d.midi().setOutputConnectionChannel (5); // only the sweep's channel
    d.useBars ({{3, 10}});
    d.model().setNumOfSteps (1, false);
    d.model().setSpeedOffset (0.25f, false);
    d.settle();
    d.rig->placeStep (0, 300);

    d.model().setPlay (true);
    d.rig->run (shortLoop, 32);

    // The step starts inside bar 3's window and comes back to it 100 samples
    // before the bar.
    const auto note = d.rig->noteOf (0);
    // The step starts at 300 and moves one position per sample. At sample 590 it stands at 890,
    // which wraps at 720 to 170, and bar 3 is at 3 * 90 = 270, hence the 100 samples. Each note-on
    // is preceded by a note-off for the same note at the same time.
    const Transcript expected{E::noteOff (0, 10, note), E::noteOn (0, 10, note, 100),
                              E::noteOff (590, 10, note), E::noteOn (590, 10, note, 100)};

    EXPECT_EQ (d.rig->transcript, expected);
    EXPECT_EQ (d.heardSinceSettled(), expected);
}

struct StoredChannelCase
{
    const char* stored;
    int channel;
};

class StoredBarChannel : public ::testing::TestWithParam<StoredChannelCase>
{
};

TEST_P (StoredBarChannel, PlaysOnTheNearestChannelOfOneToSixteen)
{
    DeviceRig d;
    // Channel 2 is none of the expected results, so a load that left the channel alone would fail
    // every case.
    d.useBars ({{3, 2}});
    d.model().setNumOfSteps (1, false);
    d.model().setSpeedOffset (0.25f, false);

    const juce::String text = "<midiManager><MidiOutputs midiOutputEnable=\"1\"><triggerBarsMidiOutput triggerBar3=\"" + juce::String (GetParam().stored) + "\"/></MidiOutputs></midiManager>";
    // Loaded as a full state, not a preset, and before settle(), so that messages caused by the
    // load are not counted.
    d.midi().loadFromXml (juce::parseXML (text).get(), false);
    d.settle();
    d.rig->placeStep (0, 300);

    d.model().setPlay (true);
    // 100 samples end well before the step returns to the bar at 590, so just the first note is
    // heard.
    d.rig->run (100, 32);

    const auto note = d.rig->noteOf (0);
    EXPECT_EQ (d.heardSinceSettled(), Transcript ({E::noteOff (0, GetParam().channel, note), E::noteOn (0, GetParam().channel, note, 100)}));
}

// Numbers below 1 and text that is no number end on channel 1, and 17 ends on 16. The cases are
// named by index because a test name cannot hold a character such as the minus in "-4".
INSTANTIATE_TEST_SUITE_P (MidiDeviceTranscript, StoredBarChannel,
                          ::testing::Values (StoredChannelCase{"0", 1}, StoredChannelCase{"x", 1}, StoredChannelCase{"-4", 1},
                                             StoredChannelCase{"1", 1}, StoredChannelCase{"10", 10}, StoredChannelCase{"16", 16},
                                             StoredChannelCase{"17", 16}),
                          [] (const auto& info)
                          { return "Stored" + std::to_string (info.index); });

//==============================================================================
enum class Cut
{
    midiOutOff,
    closeDevice,
    replaceDevice
};

class DeviceStopsReceiving : public ::testing::TestWithParam<Cut>
{
};

TEST_P (DeviceStopsReceiving, EndsEveryNoteTheDevicePlaysOnEveryChannel)
{
    DeviceRig d;
    d.midi().setOutputConnectionChannel (2);
    d.useBars ({{0, 1}, {2, 2}, {4, 9}, {6, 16}});
    d.model().setNumOfSteps (3, false);
    // Two seconds are 96000 samples, far more than the 820 run below, so the notes are still held
    // when the output is cut.
    d.model().setNotesDurationInSeconds (2.0f, false);
    d.settle();

    d.model().setPlay (true);
    d.rig->run (shortLoop + 100, 32);

    const auto playing = notesLeftSounding (d.devices.opened (0).getHeard());
    std::set<int> channels;

    for (const auto& [channel, note] : playing)
        channels.insert (channel);

    // With fewer channels the test could pass although notes on some other channel were left
    // hanging.
    ASSERT_GE (channels.size(), 3u) << "the scene needs notes on several channels";

    const auto heardBeforeCut = d.devices.opened (0).getHeard().size();

    switch (GetParam())
    {
        case Cut::midiOutOff:
            d.midi().setMidiOutputEnable (false);
            break;
        case Cut::closeDevice:
            d.midi().setOutputConnectionDevice (0);
            break;
        case Cut::replaceDevice:
            d.midi().setOutputConnectionDevice (2);
            break;
    }

    const auto heard = d.devices.opened (0).getHeard();
    const Transcript cut (heard.begin() + (std::ptrdiff_t) heardBeforeCut, heard.end());

    // Nothing the device played is left sounding, and it heard All Notes Off on
    // every channel last.
    EXPECT_TRUE (notesLeftSounding (heard).empty());
    // Must stop the test here, since the next check steps back 16 messages from the end.
    ASSERT_GE (cut.size(), 16u);
    EXPECT_EQ (allNotesOffChannels (Transcript (cut.end() - 16, cut.end())),
               std::vector<int> ({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));

    // Each sounding note's own note-off came before the All Notes Off.
    for (const auto& [channel, note] : playing)
    {
        // The bindings are copied into c and n because a lambda cannot capture structured bindings
        // directly before C++20.
        const auto noteOff = std::find_if (cut.begin(), cut.end(), [c = channel, n = note] (const MidiEvent& e)
                                           { return e.isNoteOff() && e.channel() == c && e.data1 == n; });
        // A missing note-off fails too: find_if then returns the end, whose distance is the full
        // size and not below size - 16.
        EXPECT_LT (noteOff - cut.begin(), (std::ptrdiff_t) cut.size() - 16) << channel << " " << note;
    }

    // The old device hears nothing more; a new one hears the blocks from now on.
    d.rig->run (shortLoop, 32);
    EXPECT_EQ (d.devices.opened (0).getHeard().size(), heard.size());
    // Switching MIDI out off leaves the device open; the other two cuts close it.
    EXPECT_EQ (d.devices.opened (0).closed.load(), GetParam() != Cut::midiOutOff);

    if (GetParam() == Cut::replaceDevice)
    {
        EXPECT_FALSE (d.devices.opened (1).getHeard().empty());
        EXPECT_FALSE (d.devices.opened (1).closed.load());
    }
}

INSTANTIATE_TEST_SUITE_P (MidiDeviceTranscript, DeviceStopsReceiving,
                          ::testing::Values (Cut::midiOutOff, Cut::closeDevice, Cut::replaceDevice),
                          [] (const auto& info)
                          {
                              switch (info.param)
                              {
                                  case Cut::midiOutOff:
                                      return std::string ("MidiOutOff");
                                  case Cut::closeDevice:
                                      return std::string ("DeviceClosed");
                                  case Cut::replaceDevice:
                                      return std::string ("DeviceReplaced");
                              }
                              // Reached for no enumerator; it gives the function a return value on
                              // the path after the switch.
                              return std::string();
                          });
