#include "ZRFileReader.h"

#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace
{
/** The first four bytes of a block written by juce::AudioProcessor::copyXmlToBinary. */
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

bool isRegularFile (const juce::File& file)
{
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

/** Removes the text children of every element that also holds elements. The
    checker lets through only CDATA sections of white space there, which the
    parser keeps as text, and the framework's one-line writer (the state given to
    a host) cannot write an element holding both. Each child list is taken apart
    from its front and put back from its back, so a long one costs its length. */
void dropTextBesideElements (juce::XmlElement& root)
{
    std::vector<juce::XmlElement*> pending{&root};
    std::vector<juce::XmlElement*> kept;

    while (!pending.empty())
    {
        auto* element = pending.back();
        pending.pop_back();

        auto hasText = false, hasElements = false;

        for (auto* child : element->getChildIterator())
        {
            (child->isTextElement() ? hasText : hasElements) = true;

            if (!child->isTextElement())
                pending.push_back (child);
        }

        if (!(hasText && hasElements))
            continue;

        kept.clear();

        while (auto* child = element->getFirstChildElement())
        {
            element->removeChildElement (child, false);

            if (child->isTextElement())
                delete child;
            else
                kept.push_back (child);
        }

        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            element->prependChildElement (*it);
    }
}
} // namespace

//==============================================================================
bool ZRFileReader::readBoundedFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();

    // A FIFO would block the open until a writer came, a device would never
    // end: only regular files are opened. Symbolic links are followed.
    if (file == juce::File() || !isRegularFile (file))
        return false;

    if (file.getSize() > (juce::int64) ZRXmlChecker::maximumBytes)
        return false;

    juce::FileInputStream in (file);

    if (!in.openedOk())
        return false;

    // The file may have grown since its size was asked: one byte past the bound
    // is enough to know it is too large.
    juce::MemoryOutputStream out (bytes, false);
    out.writeFromInputStream (in, (juce::int64) ZRXmlChecker::maximumBytes + 1);
    out.flush();

    return in.getStatus().wasOk() && bytes.getSize() <= ZRXmlChecker::maximumBytes;
}

ZRXmlChecker::Verdict ZRFileReader::checkFile (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (!readBoundedFile (file, bytes))
        return file.existsAsFile() && file.getSize() > (juce::int64) ZRXmlChecker::maximumBytes
                   ? ZRXmlChecker::Verdict::tooLarge
                   : ZRXmlChecker::Verdict::empty;

    return ZRXmlChecker::check (static_cast<const char*> (bytes.getData()), bytes.getSize());
}

//==============================================================================
std::unique_ptr<juce::XmlElement> ZRFileReader::parse (const void* data, size_t numBytes, bool outerElementOnly)
{
    const auto* text = static_cast<const char*> (data);

    if (ZRXmlChecker::check (text, numBytes) != ZRXmlChecker::Verdict::accepted)
        return {};

    // The parser takes a byte order mark in a file but not in a string.
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
    {
        text += 3;
        numBytes -= 3;
    }

    juce::XmlDocument document (juce::String::fromUTF8 (text, (int) numBytes));
    auto element = document.getDocumentElement (outerElementOnly);

    static constexpr std::string_view cdata{"<![CDATA["};

    if (element != nullptr && !outerElementOnly && std::string_view (text, numBytes).find (cdata) != std::string_view::npos)
        dropTextBesideElements (*element);

    return element;
}

std::unique_ptr<juce::XmlElement> ZRFileReader::readXml (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (!readBoundedFile (file, bytes))
        return {};

    return parse (bytes.getData(), bytes.getSize(), false);
}

std::unique_ptr<juce::XmlElement> ZRFileReader::readXmlRoot (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (!readBoundedFile (file, bytes))
        return {};

    return parse (bytes.getData(), bytes.getSize(), true);
}

std::unique_ptr<juce::XmlElement> ZRFileReader::readXmlText (const void* data, size_t numBytes)
{
    return parse (data, numBytes, false);
}

std::unique_ptr<juce::XmlElement> ZRFileReader::readXmlText (const juce::String& text)
{
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8(), false);
}

std::unique_ptr<juce::XmlElement> ZRFileReader::readBinaryXml (const void* data, int sizeInBytes)
{
    // The layout of copyXmlToBinary: the magic number, the text's length (both
    // little-endian 32-bit) and the text, then a terminating zero.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    const auto storedLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (storedLength <= 0)
        return {};

    auto length = (size_t) juce::jmin (sizeInBytes - 8, storedLength);
    const auto* text = static_cast<const char*> (data) + 8;

    // A host may hand back the block with its zero, or padded with zeros.
    while (length > 0 && text[length - 1] == 0)
        --length;

    return parse (text, length, false);
}
