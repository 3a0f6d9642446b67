/*
 * Feeds the stored-file reader with good, damaged and hostile documents and checks whether a
 * parsed element or nullptr comes back. The same bytes often go through several entries (a file, a
 * text, a host's binary block), because a refusal has to hold for each of them. Files are made in
 * a scratch folder that lives as long as the test. The writer tests at the end check the matching
 * rule: a document that the reader would refuse must not replace what is on disk.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "StoredFileSamples.h"
#include "core/ZRFileReader.h"
#include "core/ZRFileWriter.h"

#include <sys/stat.h>

using Verdict = ZRXmlChecker::Verdict;

namespace
{
/** A scratch folder inside this test process's own home folder. */
struct ScratchFolder
{
    // The folder is declared further down, but its initialiser still runs before this body.
    ScratchFolder() { folder.createDirectory(); }
    // Runs also when a failed ASSERT leaves the test early, so no files stay behind.
    ~ScratchFolder() { folder.deleteRecursively(); }

    // The size is passed along, so zero bytes inside a sample are written too. The check is an
    // EXPECT because ASSERT works only in functions that return void.
    juce::File write (const juce::String& name, const std::string& bytes) const
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        return file;
    }

    // Takes a name that is not in use, so the destructor cannot delete a folder that was there
    // before.
    juce::File folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                            .getNonexistentChildFile ("lumenfold-reader", {}, false);
};

// Contains a named entity, a numeric reference and CRLF line ends. The reference &#233; has to
// come back as é, the UTF-8 bytes c3 a9.
const std::string aPreset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                            "<ZRPresetTag name=\"A &amp; B\" author=\"caf&#233;\" favorite=\"0\">\r\n"
                            "  <Lumenweave probability=\"75\"/>\r\n</ZRPresetTag>\r\n";
} // namespace

//==============================================================================
class HostileStoredFile : public ::testing::TestWithParam<lumenfold::test::StoredFileSample>
{
};

TEST_P (HostileStoredFile, IsRefusedBeforeTheParserSeesIt)
{
    ScratchFolder scratch;
    const auto bytes = GetParam().bytes();
    const auto file = scratch.write ("sample.lumfold", bytes);

    EXPECT_NE (ZRFileReader::checkFile (file), Verdict::accepted);
    EXPECT_EQ (ZRFileReader::readXml (file), nullptr);
    EXPECT_EQ (ZRFileReader::readXmlRoot (file), nullptr);
    EXPECT_EQ (ZRFileReader::readXmlText (bytes.data(), bytes.size()), nullptr);

    // Wraps the sample as a host's state block. JUCE puts a 4-byte magic number and a 4-byte
    // little-endian length before the text; cutting the block to 8 bytes keeps that header, the
    // sample is appended, and its size is written over the length at offset 4.
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("ZRStateTag"), hostState);
    hostState.setSize (8);
    hostState.append (bytes.data(), bytes.size());
    *static_cast<juce::uint32*> (juce::addBytesToPointer (hostState.getData(), 4)) = juce::ByteOrder::swapIfBigEndian ((juce::uint32) bytes.size());
    EXPECT_EQ (ZRFileReader::readBinaryXml (hostState.getData(), (int) hostState.getSize()), nullptr);
}

INSTANTIATE_TEST_SUITE_P (Samples, HostileStoredFile, ::testing::ValuesIn (lumenfold::test::hostileStoredFiles()),
                          [] (const ::testing::TestParamInfo<lumenfold::test::StoredFileSample>& info)
                          { return std::string (info.param.name); });

TEST (FileReader, EachHostileSampleGetsTheVerdictThatFitsIt)
{
    const Verdict expected[] = {Verdict::tooDeep, Verdict::declaration, Verdict::notUtf8, Verdict::tooManyReferences,
                                Verdict::repeatedAttribute};
    const auto samples = lumenfold::test::hostileStoredFiles();
    // The verdicts are matched to the samples by position, so a sample added to the list needs its
    // verdict here at the same place.
    ASSERT_EQ (samples.size(), std::size (expected));

    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto bytes = samples[i].bytes();
        // Comparing the descriptions makes a failure print words instead of bare enum values.
        EXPECT_STREQ (ZRXmlChecker::describe (ZRXmlChecker::check (bytes.data(), bytes.size())),
                      ZRXmlChecker::describe (expected[i]))
            << samples[i].name;
    }

    // At 26 bytes this sample can be refused for what it contains, not for its size.
    EXPECT_EQ (samples[1].bytes().size(), 26u);
}

TEST (FileReader, EveryEdgeSampleIsRead)
{
    for (const auto& sample : lumenfold::test::edgeStoredFiles())
    {
        const auto bytes = sample.bytes();
        EXPECT_NE (ZRFileReader::readXmlText (bytes.data(), bytes.size()), nullptr) << sample.name;
    }
}

TEST (FileReader, ReferencesWithLeadingZerosReadAsTheirCharacters)
{
    // Decimal 65 and hexadecimal 41 are both A, and E9 is é. The many zeros must neither overflow
    // nor be taken for a long number, and a capital X is accepted too.
    const std::string text = "<a b=\"&#0000000065;&#x000000E9;&#X0041;\">&#00000000066;</a>";
    const auto document = ZRFileReader::readXmlText (text.data(), text.size());
    ASSERT_NE (document, nullptr);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the
    // last A would be read as part of \xa9.
    EXPECT_EQ (document->getStringAttribute ("b"), juce::String (juce::CharPointer_UTF8 ("A\xc3\xa9" "A")));
    EXPECT_EQ (document->getAllSubText(), "B");
}

TEST (FileReader, WhiteSpaceBetweenChildrenLeavesNoTextBesideThem)
{
    // In the first case the tab written as &#9; stands beside b and is dropped, leaving just b. In
    // the fourth, the blank inside b does not show, since the list covers the outer element's
    // direct children.
    const struct
    {
        const char* text;
        const char* children; // the tags of the outer element's children, text as "#"
    } cases[] = {
        {"<a>&#9;<b/></a>", "b"},
        {"<a>&#32;<b/>&#x20;&#10;&#13;<c/></a>", "b,c"},
        {"<a><![CDATA[ ]]><b/><![CDATA[]]></a>", "b"},
        {"<a><![CDATA[\r\n\t]]><b><![CDATA[ ]]></b></a>", "b"},
        {"<a><![CDATA[ ]]></a>", "#"}, // text alone stays as it was
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto document = ZRFileReader::readXmlText (juce::String (c.text));
        ASSERT_NE (document, nullptr);

        juce::StringArray children;

        for (auto* child : document->getChildIterator())
            children.add (child->isTextElement() ? "#" : child->getTagName());

        EXPECT_EQ (children.joinIntoString (","), c.children);

        // The one-line writer of the host's state takes it.
        EXPECT_NE (ZRFileReader::readXmlText (document->toString (juce::XmlElement::TextFormat().singleLine())), nullptr);
    }
}

//==============================================================================
TEST (FileReader, ReadsAStoredDocumentWhole)
{
    ScratchFolder scratch;
    const auto file = scratch.write ("a.lumfold", aPreset);

    const auto document = ZRFileReader::readXml (file);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "ZRPresetTag");
    EXPECT_EQ (document->getStringAttribute ("name"), "A & B");
    EXPECT_EQ (document->getStringAttribute ("author"), juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")));
    ASSERT_NE (document->getChildByName ("Lumenweave"), nullptr);
    EXPECT_EQ (document->getChildByName ("Lumenweave")->getIntAttribute ("probability"), 75);
}

TEST (FileReader, TheOuterElementComesWithItsAttributesOnly)
{
    ScratchFolder scratch;
    const auto file = scratch.write ("a.lumfold", aPreset);

    const auto root = ZRFileReader::readXmlRoot (file);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "ZRPresetTag");
    EXPECT_EQ (root->getStringAttribute ("favorite"), "0");
    // The stored preset does have a Lumenweave child, so a count of zero shows that reading
    // stopped at the outer element.
    EXPECT_EQ (root->getNumChildElements(), 0);
}

TEST (FileReader, AByteOrderMarkIsSkippedInFilesAndInText)
{
    ScratchFolder scratch;
    const auto withMark = "\xef\xbb\xbf" + aPreset;
    const auto file = scratch.write ("a.lumfold", withMark);

    ASSERT_NE (ZRFileReader::readXml (file), nullptr);
    EXPECT_EQ (ZRFileReader::readXml (file)->getTagName(), "ZRPresetTag");
    ASSERT_NE (ZRFileReader::readXmlText (withMark.data(), withMark.size()), nullptr);
    EXPECT_EQ (ZRFileReader::readXmlText (withMark.data(), withMark.size())->getTagName(), "ZRPresetTag");
}

TEST (FileReader, WhatIsNoRegularFileIsNotRead)
{
    ScratchFolder scratch;
    const auto good = scratch.write ("good.lumfold", aPreset);

    EXPECT_EQ (ZRFileReader::readXml (scratch.folder.getChildFile ("missing.lumfold")), nullptr);
    EXPECT_EQ (ZRFileReader::readXml (juce::File()), nullptr);

    // The name ends like a preset's, so the refusal has to come from the kind of entry and not
    // from its name.
    const auto folderNamedLikeAPreset = scratch.folder.getChildFile ("folder.lumfold");
    ASSERT_TRUE (folderNamedLikeAPreset.createDirectory().wasOk());
    EXPECT_EQ (ZRFileReader::readXml (folderNamedLikeAPreset), nullptr);

    // A pipe would hold the open until someone wrote into it: never opened.
    const auto pipe = scratch.folder.getChildFile ("pipe.lumfold");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (ZRFileReader::readXml (pipe), nullptr);
    EXPECT_EQ (ZRFileReader::readXmlRoot (pipe), nullptr);

    // A device never ends.
    EXPECT_EQ (ZRFileReader::readXml (juce::File ("/dev/zero")), nullptr);

    // A link to a good file is read as the file.
    const auto link = scratch.folder.getChildFile ("link.lumfold");
    ASSERT_TRUE (good.createSymbolicLink (link, true));
    EXPECT_NE (ZRFileReader::readXml (link), nullptr);
}

TEST (FileReader, AFileAboveTheCapIsNotReadAtAll)
{
    ScratchFolder scratch;
    const auto file = scratch.write ("big.lumfold", aPreset);

    // A sparse file: its size alone says no, without a byte being read.
    {
        // The stream buffers its output; leaving this block flushes and closes it before the size
        // is looked at.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        // One byte written at offset maximumBytes + 1 makes the file maximumBytes + 2 bytes long.
        ASSERT_TRUE (out.setPosition ((juce::int64) ZRXmlChecker::maximumBytes + 1));
        out.writeByte (' ');
    }

    EXPECT_EQ (ZRFileReader::readXml (file), nullptr);
    EXPECT_EQ (ZRFileReader::checkFile (file), Verdict::tooLarge);

    juce::MemoryBlock bytes;
    EXPECT_FALSE (ZRFileReader::readBoundedFile (file, bytes));
    // A refused read leaves the caller's block empty, with no partial content.
    EXPECT_EQ (bytes.getSize(), 0u);
}

//==============================================================================
TEST (FileReader, TheHostsBlockReadsBackAsWritten)
{
    juce::XmlElement state ("ZRStateTag");
    // Holds a non-ASCII character and three that XML reserves or escapes, so the round trip covers
    // the escaping as well.
    state.setAttribute ("name", juce::String (juce::CharPointer_UTF8 ("\xe6\x97\xa5 <&>")));
    state.createNewChildElement ("LibraryManager")->setAttribute ("loadedPreset", "x");

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);

    const auto read = ZRFileReader::readBinaryXml (block.getData(), (int) block.getSize());
    ASSERT_NE (read, nullptr);
    // With false the order of the attributes counts too.
    EXPECT_TRUE (read->isEquivalentTo (&state, false));

    // Padded with zeros by a host, or cut to the stated length.
    auto padded = block;
    // The header still states the old length, so the four zeros lie outside the text and must not
    // upset the parser.
    padded.append ("\0\0\0\0", 4);
    EXPECT_NE (ZRFileReader::readBinaryXml (padded.getData(), (int) padded.getSize()), nullptr);
}

TEST (FileReader, AHostsBlockOfTheWrongShapeGivesNothing)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("ZRStateTag"), block);

    EXPECT_EQ (ZRFileReader::readBinaryXml (nullptr, 0), nullptr);
    // Eight bytes are the header alone, with no text after it.
    EXPECT_EQ (ZRFileReader::readBinaryXml (block.getData(), 8), nullptr);

    auto wrongMagic = block;
    // Flipping one bit is certain to change the byte, whatever its value.
    static_cast<char*> (wrongMagic.getData())[0] ^= 1;
    EXPECT_EQ (ZRFileReader::readBinaryXml (wrongMagic.getData(), (int) wrongMagic.getSize()), nullptr);

    // A stated length of zero, or one that would be negative as the host's int.
    for (const auto stated : {0u, 0x80000000u})
    {
        auto wrongLength = block;
        *static_cast<juce::uint32*> (juce::addBytesToPointer (wrongLength.getData(), 4)) = juce::ByteOrder::swapIfBigEndian (stated);
        EXPECT_EQ (ZRFileReader::readBinaryXml (wrongLength.getData(), (int) wrongLength.getSize()), nullptr) << stated;
    }

    // A stated length beyond the block reads only what is there.
    auto longLength = block;
    *static_cast<juce::uint32*> (juce::addBytesToPointer (longLength.getData(), 4)) = juce::ByteOrder::swapIfBigEndian (0x7fffffffu);
    EXPECT_NE (ZRFileReader::readBinaryXml (longLength.getData(), (int) longLength.getSize()), nullptr);
}

//==============================================================================
TEST (FileWriter, ADocumentTheReaderWouldRefuseIsNotWritten)
{
    ScratchFolder scratch;
    const auto file = scratch.write ("a.lumfold", aPreset);

    // The outer element and the maximumDepth children inside one another make maximumDepth + 1
    // levels, one more than is allowed.
    juce::XmlElement deep ("ZRPresetTag");
    auto* level = &deep;

    for (int i = 0; i < ZRXmlChecker::maximumDepth; ++i)
        level = level->createNewChildElement ("a");

    EXPECT_FALSE (ZRFileWriter::writeXml (file, deep, ZRFileWriter::storedXmlFormat()));
    EXPECT_EQ (file.loadFileAsString(), juce::String (aPreset));
    // A single entry in the folder shows that the refused write left no temporary file beside the
    // original.
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (FileWriter, AFileThatWouldGrowPastTheReaderOnRewriteIsLeftAsItIs)
{
    // Raw UTF-8 costs the reader nothing, but the writer escapes every non-ASCII
    // character, so this name would come back as 30,000 references in one value.
    std::string name;

    for (int i = 0; i < 30000; ++i)
        name += "\xe6\x97\xa5";

    ScratchFolder scratch;
    const auto text = "<ZRPresetTag name=\"" + name + "\" favorite=\"0\"/>";
    const auto file = scratch.write ("a.lumfold", text);

    auto document = ZRFileReader::readXml (file);
    // The file is accepted as it stands: 90,000 bytes of raw text in one value and not one
    // reference.
    ASSERT_NE (document, nullptr);
    document->setAttribute ("favorite", 1);

    EXPECT_FALSE (ZRFileWriter::writeXml (file, *document, ZRFileWriter::storedXmlFormat()));
    // Written out, each character would become &#26085;, eight bytes instead of three, so a
    // rewrite would show clearly in the size.
    EXPECT_EQ (file.getSize(), (juce::int64) text.size());
}
