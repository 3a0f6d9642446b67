#pragma once

#include <JuceHeader.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

//==============================================================================
/**
    What the library's folder scan learns from each preset file, kept between
    scans so that a rescan reads only the files that changed.

    Every edit of the search text rescans the presets folder; reading, checking
    and parsing every file again would stall each keystroke for as long as the
    folder is large. A file is read again whenever its device, inode, size,
    modification time or status-change time differs from when it was read: a
    replacement by rename brings a new inode, and any rewrite in place moves the
    status-change time, which no program can set back. File systems stamp times
    with a coarse clock, so a file changed again within the same tick would keep
    every stamp; a file whose stamps are younger than settleTime when it is read
    is therefore not remembered and is read on every scan until it has settled.

    The results are exactly those of reading every file: records hold what a
    full read gives, and a file whose state cannot be asked is always read.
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

    explicit ZRPresetScanCache (std::int64_t settleNanoseconds = defaultSettleNanoseconds);

    /** The records of files, in their order, read only where a file changed since
        the last scan. Afterwards only these files are remembered, so removed
        files are forgotten. */
    std::vector<Record> scan (const std::vector<juce::File>& files);

    /** Forgets every file: the next scan reads them all. */
    void clear();

    /** How many files scans have read so far. */
    int getNumFilesRead() const;

    /** Reads one file through the checked reader, with no memory of earlier reads. */
    static Record readRecord (const juce::File& file);

private:
    /** The stamps a change of a file's content cannot leave all alike. */
    struct Stamp
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modified = 0;
        std::int64_t changed = 0;

        bool operator== (const Stamp& other) const
        {
            return device == other.device && inode == other.inode && size == other.size
                   && modified == other.modified && changed == other.changed;
        }
    };

    struct Entry
    {
        Stamp stamp;
        Record record;
    };

    /** False when the file's state cannot be asked. */
    static bool stampOf (const juce::File& file, Stamp& stamp);
    static std::int64_t nowNanoseconds();

    const std::int64_t settleTime;
    mutable std::mutex mutex;
    std::map<juce::String, Entry> entries;
    int numFilesRead = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPresetScanCache)
};
