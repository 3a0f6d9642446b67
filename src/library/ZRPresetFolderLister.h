#pragma once

#include <JuceHeader.h>

#include "library/ZRFileStamp.h"

#include <string>
#include <vector>

//==============================================================================
/**
    Lists the files below a folder from the directory entries' own bytes.

    A file name on Linux is bytes, not text: presets shared between users and
    copied from older systems may carry names in Latin-1 ("Caf\xe9"), which are
    not UTF-8. The framework's folder walk decodes each name to text and matches
    the pattern on the decoded text, which steps over the bytes that follow such
    a byte, so these files never reach the list. Here the name's bytes are
    matched as bytes, and each file keeps a path made of the entry's own bytes,
    so reading, moving and removing it reach the file that is there.

    The walk goes depth-first in the order the folder gives its entries, as the
    framework's walk does; a folder met again through a link is not entered a
    second time.
*/
class ZRPresetFolderLister
{
public:
    /** One file found. */
    struct Entry
    {
        /** The file, its path made of the directory entries' bytes. */
        juce::File file;

        /** The file name without the suffix, as text: the name itself when its
            bytes are UTF-8, else the bytes read as Latin-1, which is what such
            names almost always are. */
        juce::String name;

        /** What the walk learnt of the file (links followed), so that nobody
            needs to ask again; valid only while stamped is true, which it is
            for a regular file. */
        ZRFileStamp stamp;
        bool stamped = false;
    };

    /** Every file below folder, at any depth, whose name ends with suffix (bytes,
        letter case counts), in the order of the walk. */
    static std::vector<Entry> list (const juce::File& folder, const juce::String& suffix);

    /** The first file of the walk whose name, as list gives it, is name; the
        empty path when there is none. */
    static juce::File findFirst (const juce::File& folder, const juce::String& name, const juce::String& suffix);

    /** A file name's bytes as text: UTF-8 where they are UTF-8, else Latin-1. */
    static juce::String nameOf (const char* bytes, size_t numBytes);

    /** Whether name holds a character from U+0080 to U+00FF: only such a name
        can be a Latin-1 file name's, so only then can findFirst find a file
        that the framework's walk misses. */
    static bool mayNameLatin1File (const juce::String& name);
};
