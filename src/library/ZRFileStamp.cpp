/*
 * Turns what stat reports into a comparable stamp, with both times as single nanosecond counts,
 * and judges whether those times are old enough to rely on.
 */
#include "library/ZRFileStamp.h"

#include <time.h>

namespace
{
std::int64_t nanosecondsOf (const struct timespec& t) noexcept
{
    return (std::int64_t) t.tv_sec * 1'000'000'000 + (std::int64_t) t.tv_nsec;
}
} // namespace

bool ZRFileStamp::fromStat (const struct stat& info, ZRFileStamp& stamp) noexcept
{
    // On this path stamp keeps its earlier contents, so the result must be checked before stamp is
    // used.
    if (!S_ISREG (info.st_mode))
        return false;

    stamp.device = (std::uint64_t) info.st_dev;
    stamp.inode = (std::uint64_t) info.st_ino;
    stamp.size = (std::int64_t) info.st_size;
    stamp.modified = nanosecondsOf (info.st_mtim);
    stamp.changed = nanosecondsOf (info.st_ctim);
    return true;
}

bool ZRFileStamp::of (const juce::File& file, ZRFileStamp& stamp)
{
    // The state of what the reader opens: links are followed.
    struct stat info
    {
    };

    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && fromStat (info, stamp);
}

bool ZRFileStamp::isSettled (std::int64_t nowTime, std::int64_t settleTime) const noexcept
{
    // Strictly older: with nowTime 1000 and settleTime 100, a time of 899 counts as settled and
    // 900 does not.
    return modified < nowTime - settleTime && changed < nowTime - settleTime;
}

std::int64_t ZRFileStamp::now() noexcept
{
    struct timespec t
    {
    };

    ::clock_gettime (CLOCK_REALTIME, &t);
    return nanosecondsOf (t);
}
