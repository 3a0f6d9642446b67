/*
 * Checks that a state file the holder accepts is still accepted after the holder has written it
 * back, even at the size limit. Each case repeats one piece of XML source through the texts of a
 * state file, once with 10 copies and once with as many as are accepted. A first holder applies
 * that text and its state is written to disk; a second one reads the file and must produce the
 * same state.
 */
#include <gtest/gtest.h>

#include "core/ZRFileReader.h"
#include "core/ZRFileWriter.h"
#include "core/ZRXmlChecker.h"
#include "settings/HolderRig.h"

// Whatever the standalone's state file may hold as read, the file it writes
// next reads back, with the values the application held.

using namespace lumenfold::test;

namespace
{
/** The holder reads no state file larger than this. */
constexpr int largestStateFile = 1024 * 1024;

struct StateFileCase
{
    const char* name;
    // XML source, inserted without escaping, so "&lt;" stands for one character. A piece can
    // change length when rewritten: ">" is one byte raw but four as "&gt;".
    juce::String piece;
};

void PrintTo (const StateFileCase& c, std::ostream* os) { *os << c.name; }

const StateFileCase stateFileCases[] = {
    {"RawNonAscii", juce::String::charToString ((juce::juce_wchar) 0xe9)},
    {"RawFourByteCharacters", juce::String::charToString ((juce::juce_wchar) 0x1f600)},
    {"RawGreaterThan", ">"},
    {"LessThanAndAmpersandReferences", "&lt;&amp;"},
    {"RawQuotes", "'"},
    {"RawTabsAndNewLines", "\t\n"},
};

/** A state file with count pieces in every text the holder reads, and in an
    element it does not know. */
juce::String stateFileText (const juce::String& piece, int count)
{
    const auto text = juce::String::repeatedString (piece, count);
    // The text goes in at five places, so each further copy adds five times the piece's bytes.
    return "<quorvale.lumenfold_State e-width=\"1000\" e-height=\"900\"><Settings audio-device=\"" + text + "\"><Midi><Outputs output-device=\"" + text + "\" output-channel=\"3\"/></Midi><MIDI-Inputs><I>" + text + "</I><I>keys-id</I></MIDI-Inputs></Settings><state><midiMappings><Map><M name=\"" + text + "\" cc=\"5\"/></Map></midiMappings></state><unknown>" + text + "</unknown></quorvale.lumenfold_State>";
}

// The size is tested first, so the checker is not run on text over the limit.
bool isAccepted (const juce::String& text)
{
    return text.getNumBytesAsUTF8() <= (size_t) largestStateFile && ZRXmlChecker::check (text.toRawUTF8(), text.getNumBytesAsUTF8()) == ZRXmlChecker::Verdict::accepted;
}

/** The largest count whose state file the holder reads, found by halving. */
int largestAcceptedCount (const juce::String& piece)
{
    // Halving relies on acceptance ending at one count and not returning above it. The upper start
    // is out of reach, since even a one-byte piece takes five bytes per copy.
    int low = 1, high = largestStateFile;

    while (low < high)
    {
        // Rounds up so that the range shrinks every time: with low 4 and high 5 this gives 5,
        // while rounding down would give 4 and repeat forever.
        const auto middle = low + (high - low + 1) / 2;

        if (isAccepted (stateFileText (piece, middle)))
            low = middle;
        else
            high = middle - 1;
    }

    return low;
}

class CraftedStateFile : public ::testing::TestWithParam<StateFileCase>
{
};
} // namespace

TEST_P (CraftedStateFile, IsWrittenBackAsOneTheHolderReadsWithTheSameValues)
{
    const juce::TemporaryFile written ("state.qdx");
    const juce::Array<juce::MidiDeviceInfo> inputs{FakeMidiDevices::device ("Keys", "keys-id")};

    for (const auto count : {10, largestAcceptedCount (GetParam().piece)})
    {
        SCOPED_TRACE (count);
        const auto text = stateFileText (GetParam().piece, count);
        ASSERT_TRUE (isAccepted (text));

        // Declared outside the block so that it outlives the first rig, which is gone before the
        // second one is made.
        std::unique_ptr<juce::XmlElement> held;

        {
            HolderRig first (inputs);
            first.holder->applyStateXml (*ZRFileReader::readXmlText (text));
            held = first.holder->createStateXml();
            ASSERT_TRUE (ZRFileWriter::writeXml (written.getFile(), *held)) << "written as the holder writes its file";
        }

        ASSERT_EQ (ZRFileReader::checkFile (written.getFile()), ZRXmlChecker::Verdict::accepted);
        ASSERT_LE (written.getFile().getSize(), largestStateFile);

        HolderRig second (inputs);
        second.holder->applyStateXml (*ZRFileReader::readXml (written.getFile()));
        // Passing false makes the order of attributes count as well.
        EXPECT_TRUE (second.holder->createStateXml()->isEquivalentTo (held.get(), false));
    }
}

INSTANTIATE_TEST_SUITE_P (Pieces, CraftedStateFile, ::testing::ValuesIn (stateFileCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });
