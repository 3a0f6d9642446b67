#pragma once

#include <JuceHeader.h>

#include "library/ZRFileStamp.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

//==============================================================================
/**
    What the library's folder scan learns from each preset file, kept between
    scans so that a rescan reads only the files that changed.

    Every edit of the search text rescans the presets folder; reading, checking
    and parsing every file again would stall each keystroke for as long as the
    folder is large. A file is read again whenever its stamp (ZRFileStamp:
    device, inode, size and both times) differs from when it was read.

    A file whose stamps were still young when it was read (younger than
    settleTime, above the tick of any file system's clock) may have changed
    again within the same tick, unseen: its record is kept all the same, so a
    pack of presets just copied in is not read again on every keystroke, and
    it is read once more on the first scan after its stamps have settled. Until
    then such a record may lag a second change made within one tick of the
    first; after that, and for every settled file, the records are exactly what
    reading every file gives. A file whose state cannot be asked is always read.

    A scan does work in proportion to the number of files and nothing heavier
    per file than comparing its path and stamp with the last scan's, which it
    meets at the same place in the list unless files were added or removed.
    Thread-safe: scans from several threads are serialised by a lock of its own,
    under which nothing but reading files and memory happens and no other lock is
    taken.
*/
class ZRPresetScanCache
{
public:
    /** What a full read of one file gives the scan. */
    struct Record
    {
        /** Whether the file passes the checked reader with a preset root element. */
        bool readsAsPreset = false;

        /** The root's "author" and "favorite", and the engine element's "scale" and
            "rootNote"; empty and zero when the file cannot be read. */
        juce::String author;
        bool favorite = false;
        int scale = 0;
        int rootNote = 0;

        bool operator== (const Record& other) const
        {
            return readsAsPreset == other.readsAsPreset && author == other.author && favorite == other.favorite
                   && scale == other.scale && rootNote == other.rootNote;
        }
    };

    /** How young a file's stamps may be for its record to be kept: above the tick
        of any clock a file system stamps with, two seconds on FAT. */
    static constexpr std::int64_t defaultSettleNanoseconds = 2'000'000'000;

    /** clock gives the time files' stamps are compared with, in nanoseconds of
        the file system's clock; the file system's own clock when empty. */
    explicit ZRPresetScanCache (std::int64_t settleNanoseconds = defaultSettleNanoseconds,
                                std::function<std::int64_t()> clock = {});

    /** The records of files, in their order, read only where a file changed since
        the last scan (or has settled since it was read young). Afterwards only
        these files are remembered, so removed files are forgotten. */
    std::vector<Record> scan (const std::vector<juce::File>& files);

    /** The same for files whose stamps the caller has just taken: stamps[i]
        holds the stamp of files[i], or nothing when it could not be taken. The
        stamps must have been taken before this is called. */
    std::vector<Record> scan (const std::vector<juce::File>& files, const std::vector<std::optional<ZRFileStamp>>& stamps);

    /** Forgets every file: the next scan reads them all. */
    void clear();

    /** How many files scans have read so far. */
    int getNumFilesRead() const;

    /** Reads one file through the checked reader, with no memory of earlier reads. */
    static Record readRecord (const juce::File& file);

private:
    struct Entry
    {
        juce::String path;
        ZRFileStamp stamp;
        Record record;

        /** Whether the stamp had settled when the record was read. */
        bool settled = false;
    };

    const std::int64_t settleTime;
    const std::function<std::int64_t()> clock;
    mutable std::mutex mutex;

    /** In the order of the last scan, which the next one mostly repeats. */
    std::vector<Entry> entries;
    int numFilesRead = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPresetScanCache)
};
