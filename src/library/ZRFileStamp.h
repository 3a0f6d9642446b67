#pragma once

#include <JuceHeader.h>

#include <cstdint>

#include <sys/stat.h>

//==============================================================================
/**
    What the file system tells of a file that a change of its content cannot
    leave all alike: device, inode, size, modification time and status-change
    time. A replacement by rename brings a new inode, and any rewrite in place
    moves the status-change time, which no program can set back.

    File systems stamp times with a coarse clock, so a file changed again
    within the same tick keeps every stamp: only a stamp older than that tick,
    which settled tells, proves that what was read after it is what the file
    holds.
*/
class ZRFileStamp
{
public:
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;

    bool operator== (const ZRFileStamp& other) const noexcept
    {
        return device == other.device && inode == other.inode && size == other.size && modified == other.modified && changed == other.changed;
    }

    bool operator!= (const ZRFileStamp& other) const noexcept { return !(*this == other); }

    /** The stamp of a regular file from what stat (links followed) gave;
        false for a folder or anything else that is not a regular file. */
    static bool fromStat (const struct stat& info, ZRFileStamp& stamp) noexcept;

    /** Asks the system for a file's stamp; false when it cannot be asked or the
        file is not a regular file. */
    static bool of (const juce::File& file, ZRFileStamp& stamp);

    /** True when both times lie more than settleTime nanoseconds before now:
        a change after now would then be stamped differently. */
    bool isSettled (std::int64_t now, std::int64_t settleTime) const noexcept;

    /** The wall clock the file system stamps with, in nanoseconds. */
    static std::int64_t now() noexcept;
};
