#pragma once

#include <JuceHeader.h>

namespace lumenfold::test
{
/** The bytes of a file, empty when it cannot be read. One definition for every
    test file: the files compile in batches, where a second helper of the same
    name in another file's anonymous namespace makes the calls ambiguous. */
inline juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
} // namespace lumenfold::test
