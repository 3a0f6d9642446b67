#pragma once

#include "core/ZRXmlChecker.h"

#include <JuceHeader.h>

/**
    The one way this program reads a stored document: presets, looks, the
    default look, the standalone's state and default files, and the state a host
    hands back.

    Every document is hostile until read, as presets travel between users. The
    bytes are read with a bound, checked by ZRXmlChecker, and only then given to
    JUCE's parser; a document the check refuses is treated exactly like one that
    cannot be read at all (null), so callers need no second path. The counterpart
    of ZRFileWriter, which will not write a document this reader would refuse.
*/
class ZRFileReader
{
public:
    /** The whole document, or null when the file is missing, is not a regular
        file, cannot be read, is refused or is not XML. */
    static std::unique_ptr<juce::XmlElement> readXml (const juce::File& file);

    /** The outer element only, with its attributes and without children, after
        the same checks as readXml: enough to list a file. */
    static std::unique_ptr<juce::XmlElement> readXmlRoot (const juce::File& file);

    /** The document in numBytes bytes of UTF-8 text, or null. */
    static std::unique_ptr<juce::XmlElement> readXmlText (const void* data, size_t numBytes);

    /** The document in a string, or null. */
    static std::unique_ptr<juce::XmlElement> readXmlText (const juce::String& text);

    /** The document in a block written by juce::AudioProcessor::copyXmlToBinary
        (the state a host stores for us), or null. */
    static std::unique_ptr<juce::XmlElement> readBinaryXml (const void* data, int sizeInBytes);

    //==============================================================================
    /** What the check says about a file's bytes; a file that cannot be read, or
        is not a regular file, counts as empty. */
    static ZRXmlChecker::Verdict checkFile (const juce::File& file);

    /** Reads a regular file of at most ZRXmlChecker::maximumBytes bytes; false
        for anything else, without reading more than one byte past the bound (a
        device or a pipe named like a preset never blocks or fills memory). */
    static bool readBoundedFile (const juce::File& file, juce::MemoryBlock& bytes);

private:
    ZRFileReader() = delete;

    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t numBytes, bool outerElementOnly);
};
