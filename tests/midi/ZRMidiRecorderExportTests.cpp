/*
 * Runs a recorder through scripted transport moves and blocks, then checks the captured times, the
 * states told to listeners and the MIDI files it exports. RecorderFixture turns each Op into a
 * call on the playhead or the recorder; the parameterised scenarios feed it from a table, and
 * ExportFixture uses it to record a small fixed capture. Exported files are compared as raw bytes
 * or parsed again through readBack. The playhead's position has to be set before each captureBlock
 * call, because the MIDI buffer holds only offsets within its block.
 */
#include "ScopedFileSizeLimit.h"
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <sys/resource.h>

#include "TestHelpers.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "midi/ZRMidiRecorder.h"
#include "support/FileBytes.h"

using namespace lumenfold::test;

namespace
{
//==============================================================================
/** One step of a capture scenario, in the plug-in, where the host moves the
    transport. */
struct Op
{
    // Play, stop and rate only change the playhead; the recorder's captureBlock runs in the block
    // step alone, so a scenario needs a block after a transport change for the recorder to process
    // audio under it.
    enum Kind
    {
        arm,
        disarm,
        play,
        stop,
        rate, // value: the sample rate
        block // value: the block's first sample; offsets: a note-on at each
    };

    Kind kind;
    double value = 0;
    std::vector<int> offsets = {};
};

struct CaptureCase
{
    const char* name;
    double sampleRate;
    std::vector<Op> ops;
    std::vector<double> expectedTicks; // of the captured note-ons
    std::vector<int> expectedStates;   // every record state told, in order
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of a dump of its bytes.
void PrintTo (const CaptureCase& c, std::ostream* os) { *os << c.name; }

// The position travels as a double and is cast back in run; sample positions of this size are held
// exactly, negative pre-roll ones included.
Op block (juce::int64 position, std::vector<int> offsets = {}) { return {Op::block, (double) position, std::move (offsets)}; }

constexpr int W = armedWaiting, C = armedCapturing, N = notArmed;

// At 120 bpm: 48 kHz gives 0.04 ticks per sample, 44.1 kHz 960 / 22050.
const CaptureCase captureCases[] = {
    {"StopPlayStopPlayStartsANewCaptureAtEachStart", 48000.0, {{Op::arm}, {Op::play}, block (1000, {0}), block (1512, {10}), {Op::stop}, block (2024, {5}), {Op::play}, block (5000, {100}), block (5512, {0})}, {4.0, 20.48}, {W, C, W, C}},

    {"DisarmAndRearmWhilePlayingGoesOnFromTheOldStart", 48000.0, {{Op::arm}, {Op::play}, block (0, {0}), {Op::disarm}, block (512, {0}), {Op::arm}, block (1024, {24})}, {41.92}, {W, C, N, C}},

    {"DisarmStopRearmPlayStartsAfresh", 48000.0, {{Op::arm}, {Op::play}, block (0, {0}), {Op::disarm}, {Op::stop}, block (512, {0}), {Op::arm}, {Op::play}, block (1024, {24})}, {0.96}, {W, C, N, N, W, C}},

    {"PreRollRestartsTheCaptureUntilTheTransportReachesZero", 48000.0, {{Op::arm}, {Op::play}, block (-1024, {0}), block (-512, {0}), block (0, {100}), block (512, {0})}, {4.0, 20.48}, {W, C}},

    {"AJumpBackBeforeTheStartDropsThoseEventsAndKeepsTheCapture", 48000.0, {{Op::arm}, {Op::play}, block (10000, {0}), block (5000, {0, 100}), block (9990, {5, 20}), block (10512, {0})}, {0.0, 0.4, 20.48}, {W, C}},

    {"NothingIsCapturedWhileTheSampleRateIsZero", 48000.0, {{Op::arm}, {Op::play}, {Op::rate, 0.0}, block (0, {0}), block (512, {0}), {Op::rate, 48000.0}, block (1024, {0, 512})}, {0.0, 20.48}, {W, C}},

    {"OneSecondAt44100HzIs1920Ticks", 44100.0, {{Op::arm}, {Op::play}, block (44100, {0}), block (88200, {0}), block (88200 + 22050, {0})}, {0.0, 1920.0, 2880.0}, {W, C}},

    {"NotArmedCapturesNothing", 48000.0, {{Op::play}, block (0, {0}), {Op::arm}, {Op::disarm}}, {}, {W, N}},
};

struct StateLog : ZRMidiRecorder::Listener
{
    std::vector<int> states;
    void recordStateChanged (ZRRecordState state) override { states.push_back ((int) state); }
};

/** A recorder in a headless plug-in manager. */
struct RecorderFixture
{
    // The log is declared after the manager that owns the recorder, so it is destroyed first and
    // has to be taken off the listener list in the destructor.
    RecorderFixture() { recorder.listeners.add (&log); }
    ~RecorderFixture() { recorder.listeners.remove (&log); }

    void run (const Op& op)
    {
        switch (op.kind)
        {
            case Op::arm:
                recorder.setArmedRecording (true, false);
                break;
            case Op::disarm:
                recorder.setArmedRecording (false, false);
                break;
            case Op::play:
                playhead.setTransportRunning (true);
                break;
            case Op::stop:
                playhead.setTransportRunning (false);
                break;
            case Op::rate:
                // Sets the field itself, which lets a scenario put the rate to 0 and back in
                // mid-run.
                playhead.sampleRate = op.value;
                break;
            case Op::block:
            {
                playhead.transportPosition = (juce::int64) op.value;
                juce::MidiBuffer midi;

                for (const auto offset : op.offsets)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), offset);

                recorder.captureBlock (midi);
                break;
            }
        }
    }

    std::vector<double> noteOnTicks()
    {
        // Only note-ons are collected. The scenario blocks repeat note 60 without note-offs, and
        // matching the pairs puts extra note-offs into the capture that no scenario sent.
        std::vector<double> ticks;
        const auto& capture = recorder.getCapture();

        for (int i = 0; i < capture.getNumEvents(); ++i)
            if (const auto& m = capture.getEventPointer (i)->message; m.isNoteOn())
                ticks.push_back (m.getTimeStamp());

        return ticks;
    }

    ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    // This is the manager's own recorder, so the reference must be declared after manager and is
    // valid only as long as it.
    ZRMidiRecorder& recorder = manager.getMidiRecorder();
    StateLog log;
};

class CaptureScenario : public ::testing::TestWithParam<CaptureCase>
{
};

TEST_P (CaptureScenario, CapturesTheEventsAtTheirTicks)
{
    const auto& c = GetParam();
    RecorderFixture f;
    f.playhead.setSampleRate (c.sampleRate);
    f.playhead.setTransportTempo (120.0);

    for (const auto& op : c.ops)
    {
        f.run (op);
        // Draining after each step lets listeners hear of one change before the next step makes
        // another. Left to the end, several changes could be told as one, with only the latest
        // state.
        drainMessageQueue (1);
    }

    // Times count from the start of the latest capture. In the first case that is sample 5000, so
    // offset 100 there is 100 * 0.04 = 4.0 ticks, and the block at 5512 lies 512 samples on, at
    // 20.48. With pre-roll the start ends up at 0, not at -1024.
    const auto ticks = f.noteOnTicks();
    ASSERT_EQ (ticks.size(), c.expectedTicks.size());

    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR (ticks[i], c.expectedTicks[i], 1.0e-9) << i;

    for (const auto t : ticks)
        EXPECT_GE (t, 0.0);

    // The same state may be told twice running: in DisarmStopRearmPlayStartsAfresh, notArmed comes
    // once for the disarming and again after the stop.
    EXPECT_EQ (f.log.states, c.expectedStates);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P (MidiCapture, CaptureScenario, ::testing::ValuesIn (captureCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    // Each int is cut to eight bits, so characters, decimal and hex values can be mixed in one
    // list.
    juce::MemoryBlock block;

    for (const auto v : values)
    {
        const auto b = (juce::uint8) v;
        block.append (&b, 1);
    }

    return block;
}

// Gives null if the file cannot be opened, does not parse or is not format 1, so callers check the
// pointer before using it. The flag passed to readFrom asks JUCE to match note-ons with note-offs
// as it reads.
std::unique_ptr<juce::MidiFile> readBack (const juce::File& file)
{
    juce::FileInputStream in (file);
    auto midiFile = std::make_unique<juce::MidiFile>();
    int format = -1;

    if (!in.openedOk() || !midiFile->readFrom (in, true, &format) || format != 1)
        return nullptr;

    return midiFile;
}

/** A recorder at 44.1 kHz and 120 bpm that has captured a note with its
    note-off and, one second later, another note. */
struct ExportFixture : public ::testing::Test, public RecorderFixture
{
    ExportFixture()
    {
        playhead.setSampleRate (44100.0);
        playhead.setTransportTempo (120.0);
        run ({Op::arm});
        run ({Op::play});

        juce::MidiBuffer midi;
        // The capture starts at this block, so the first note falls on tick 0 although the
        // transport is already one second in. The block at 88200 is 44100 samples later: one
        // second, two quarter notes at 120 bpm, 1920 ticks.
        playhead.transportPosition = 44100;
        midi.addEvent (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 90), 0);
        midi.addEvent (juce::MidiMessage::noteOff (3, 64), 12); // 12 samples: 0.52 ticks
        recorder.captureBlock (midi);

        midi.clear();
        playhead.transportPosition = 88200;
        midi.addEvent (juce::MidiMessage::noteOn (3, 67, (juce::uint8) 80), 0);
        recorder.captureBlock (midi);
    }

    // Supplies only an unused path, which SetUp makes into a folder. Having a folder of its own
    // lets a test count the files an export leaves behind.
    juce::TemporaryFile folder;
    juce::File target = folder.getFile().getChildFile ("capture.mid");

    // Done here and not in the constructor because a fatal assertion cannot be used there, and a
    // failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    void TearDown() override { folder.getFile().deleteRecursively(); }
};
} // namespace

TEST_F (ExportFixture, WritesFormatOneWithOneTrackAt960TicksAndATempoEventAtTickZero)
{
    ASSERT_TRUE (recorder.exportToMidiFile (target));

    const auto data = bytesOf (target);
    // 14 bytes of file header and 8 of track header are the least a one-track file can have; the
    // check also makes the 14-byte read below valid.
    ASSERT_GE (data.getSize(), 22u);
    // After the length 6 come three 16-bit big-endian numbers: format 1, one track and 0x03C0 =
    // 960 ticks per quarter note.
    EXPECT_EQ (juce::MemoryBlock (data.getData(), 14), bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xC0}));

    const auto midiFile = readBack (target);
    ASSERT_NE (midiFile, nullptr);
    EXPECT_EQ (midiFile->getTimeFormat(), 960);
    ASSERT_EQ (midiFile->getNumTracks(), 1);

    const auto& track = *midiFile->getTrack (0);
    // Status bytes count channels from 0, so channel 3 shows as 0x92 for a note-on and 0x82 for a
    // note-off. The tempo bytes 07 A1 20 are 500000 microseconds per quarter note, which is 120
    // bpm.
    struct Expected
    {
        double tick;
        juce::MemoryBlock raw;
    };

    // The note-off 12 samples in lands on the nearest whole tick, 1; the tempo
    // event goes after the events already at tick 0.
    const std::vector<Expected> expected{
        {0, bytes ({0x92, 64, 90})},
        {0, bytes ({0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20})},
        {1, bytes ({0x82, 64, 0})},
        {1920, bytes ({0x92, 67, 80})},
        {1920, bytes ({0xFF, 0x2F, 0x00})},
    };

    ASSERT_EQ (track.getNumEvents(), (int) expected.size());

    for (int i = 0; i < track.getNumEvents(); ++i)
    {
        const auto& m = track.getEventPointer (i)->message;
        EXPECT_EQ (m.getTimeStamp(), expected[(size_t) i].tick) << i;
        EXPECT_EQ (juce::MemoryBlock (m.getRawData(), (size_t) m.getRawDataSize()), expected[(size_t) i].raw) << i;
    }
}

TEST_F (ExportFixture, EachExportAddsATempoEventSoTheSecondFileHoldsTwo)
{
    const auto second = target.getSiblingFile ("second.mid");
    playhead.setTransportTempo (90.0);
    ASSERT_TRUE (recorder.exportToMidiFile (target));
    playhead.setTransportTempo (140.0);
    ASSERT_TRUE (recorder.exportToMidiFile (second));

    const auto tempoEvents = [] (const juce::File& file)
    {
        std::vector<std::pair<double, int>> found; // tick, microseconds per quarter note
        const auto midiFile = readBack (file);

        // An unreadable file gives an empty list, so the comparison fails instead of following a
        // null pointer.
        if (midiFile != nullptr && midiFile->getNumTracks() == 1)
            for (const auto* e : *midiFile->getTrack (0))
                if (e->message.isTempoMetaEvent())
                    found.emplace_back (e->message.getTimeStamp(), (int) std::lround (e->message.getTempoSecondsPerQuarterNote() * 1.0e6));

        return found;
    };

    // 60000000 / 90 rounds to 666667 and 60000000 / 140 to 428571. The first export's event stays
    // in the recorder's capture, and the second one goes after it at the same tick.
    EXPECT_EQ (tempoEvents (target), (std::vector<std::pair<double, int>>{{0.0, 666667}}));
    EXPECT_EQ (tempoEvents (second), (std::vector<std::pair<double, int>>{{0.0, 666667}, {0.0, 428571}}));
}

TEST (MidiExport, AnEmptyCaptureGivesOnlyTheTempoEventAndTheEndOfTrack)
{
    RecorderFixture f;
    juce::TemporaryFile file (".mid");

    ASSERT_TRUE (f.recorder.exportToMidiFile (file.getFile()));
    // The track length 11 is 7 bytes for the tempo event and 4 for the end of track, each with its
    // one-byte delta time of 0. No tempo was set, so the playhead's initial one gives 500000.
    EXPECT_EQ (bytesOf (file.getFile()),
               bytes ({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xC0,
                       'M', 'T', 'r', 'k', 0, 0, 0, 11,
                       0, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
                       0, 0xFF, 0x2F, 0x00}));
}

TEST (MidiExport, TheTempoEventKeepsToWhatItsThreeBytesHold)
{
    // The value is 60000000 / bpm, rounded and kept within 1 to 0xFFFFFF = 16777215. For example
    // 999 bpm gives 60060.06, so 60060, while 1.0e9 bpm gives 0.06, which is raised to 1. Zero,
    // negative and NaN tempos take the upper end, the slowest tempo, and infinity the lower.
    const std::pair<double, int> cases[] = {
        {120.0, 500000},
        {60.0, 1000000},
        {999.0, 60060},
        {3.6, 16666667},
        {3.576, 0xFFFFFF}, // 16778523.5 does not fit
        {3.0, 0xFFFFFF},
        {0.001, 0xFFFFFF},
        {1.0e9, 1},
        {0.0, 0xFFFFFF},
        {-120.0, 0xFFFFFF},
        {std::numeric_limits<double>::quiet_NaN(), 0xFFFFFF},
        {std::numeric_limits<double>::infinity(), 1},
    };

    for (const auto& [bpm, expected] : cases)
        EXPECT_EQ (ZRMidiRecorder::microsecondsPerQuarterNote (bpm), expected) << bpm;
}

//==============================================================================
namespace
{
using lumenfold::test::ScopedFileSizeLimit;
} // namespace

TEST_F (ExportFixture, AFailedExportLeavesTheFileThatWasThereByteForByte)
{
    const juce::String oldText = "an earlier capture, kept";
    ASSERT_TRUE (target.replaceWithText (oldText));

    {
        // The inner scope confines the limit to this one export, since the last export in the test
        // has to succeed.
        const ScopedFileSizeLimit diskFull (16);
        EXPECT_FALSE (recorder.exportToMidiFile (target));
    }

    EXPECT_EQ (target.loadFileAsString(), oldText);
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file is left";

    // A folder in the way, or a parent that is a file, fails too.
    EXPECT_FALSE (recorder.exportToMidiFile (folder.getFile()));
    EXPECT_FALSE (recorder.exportToMidiFile (target.getChildFile ("inside.mid")));
    EXPECT_EQ (target.loadFileAsString(), oldText);

    // And the next export that can be written replaces it.
    EXPECT_TRUE (recorder.exportToMidiFile (target));
    EXPECT_NE (readBack (target), nullptr);
}

TEST_F (ExportFixture, DisarmingKeepsTheCaptureForExport)
{
    recorder.setArmedRecording (false, false);
    ASSERT_TRUE (recorder.exportToMidiFile (target));

    const auto midiFile = readBack (target);
    ASSERT_NE (midiFile, nullptr);
    // Two note-ons, one note-off, the tempo event and the end of track.
    EXPECT_EQ (midiFile->getTrack (0)->getNumEvents(), 5);
}
