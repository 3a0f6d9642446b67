#include "ZRFileWriter.h"

#include "ZRXmlChecker.h"

bool ZRFileWriter::writeBytes (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().createDirectory())
        return false;

    const juce::TemporaryFile temporary (target);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        if (numBytes > 0 && ! out.write (data, numBytes))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // A disk that fills up mid-write takes part of the text without reporting an
    // error to the stream, so the new file is compared with what was meant.
    juce::MemoryBlock written;

    if (! temporary.getFile().loadFileAsData (written) || written.getSize() != numBytes
        || (numBytes > 0 && std::memcmp (written.getData(), data, numBytes) != 0))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

bool ZRFileWriter::writeBlock (const juce::File& target, const juce::MemoryBlock& block)
{
    return writeBytes (target, block.getData(), block.getSize());
}

bool ZRFileWriter::copyFile (const juce::File& source, const juce::File& target)
{
    if (! source.existsAsFile() || source == target)
        return false;

    juce::MemoryBlock bytes;

    if (! source.loadFileAsData (bytes))
        return false;

    return writeBlock (target, bytes);
}

bool ZRFileWriter::writeXml (const juce::File& target,
                             const juce::XmlElement& document,
                             const juce::XmlElement::TextFormat& format)
{
    juce::MemoryOutputStream text;
    document.writeTo (text, format);

    // A document the reader would refuse is not written: a rewrite indents each
    // level and escapes every non-ASCII character, so a file read in may grow
    // past what a later read accepts, and that file would be lost at once.
    if (ZRXmlChecker::check (static_cast<const char*> (text.getData()), text.getDataSize()) != ZRXmlChecker::Verdict::accepted)
        return false;

    return writeBytes (target, text.getData(), text.getDataSize());
}
