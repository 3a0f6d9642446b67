#pragma once

#include <JuceHeader.h>

/**
    The one way this program replaces a file on disk.

    The new bytes go to a temporary sibling, are read back and compared, and only
    then take the target's place. A failed write, a full disk or a crash mid-way
    leaves whatever file was there before untouched, and a failure is always
    reported: JUCE's file stream accepts a partial write on a full disk without
    saying so, which is why the text is read back.
*/
class ZRFileWriter
{
public:
    /** Replaces target with exactly these bytes; false leaves the old file as it was.
        A folder in the way, or a parent folder that cannot be made, fails. */
    static bool writeBytes (const juce::File& target, const void* data, size_t numBytes);

    /** Replaces target with the contents of the block. */
    static bool writeBlock (const juce::File& target, const juce::MemoryBlock& block);

    /** Replaces target with a copy of source's bytes; false when source cannot be
        read, is the target itself, or the write fails. */
    static bool copyFile (const juce::File& source, const juce::File& target);

    /** Replaces target with the XML text of document in the given format; false,
        writing nothing, when ZRFileReader would refuse that text. */
    static bool writeXml (const juce::File& target,
                          const juce::XmlElement& document,
                          const juce::XmlElement::TextFormat& format = {});

    /** The text form every stored XML file uses: the standard header, lines
        wrapped at 60 columns and CR LF line ends (JUCE's default format). */
    static juce::XmlElement::TextFormat storedXmlFormat() { return {}; }

private:
    ZRFileWriter() = delete;
};
