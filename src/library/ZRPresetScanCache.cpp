#include "library/ZRPresetScanCache.h"

#include "core/ZRFileReader.h"
#include "core/ZRXmlChecker.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRStoredValues.h"
#include "shared/ZRXmlReading.h"

#include <sys/stat.h>
#include <time.h>

namespace
{
std::int64_t nanosecondsOf (const struct timespec& t) noexcept
{
    return (std::int64_t) t.tv_sec * 1'000'000'000 + (std::int64_t) t.tv_nsec;
}
} // namespace

ZRPresetScanCache::ZRPresetScanCache (std::int64_t settleNanoseconds)
    : settleTime (settleNanoseconds)
{
}

//==============================================================================
ZRPresetScanCache::Record ZRPresetScanCache::readRecord (const juce::File& file)
{
    Record record;
    juce::MemoryBlock bytes;

    if (!ZRFileReader::readBoundedFile (file, bytes))
        return record;

    const auto document = ZRFileReader::readXmlText (bytes.getData(), bytes.getSize());

    if (document == nullptr)
    {
        // A document the check accepts whose inner part the parser still
        // refuses keeps a readable root, and with it its place in the list.
        if (ZRXmlChecker::check (static_cast<const char*> (bytes.getData()), bytes.getSize()) == ZRXmlChecker::Verdict::accepted)
            if (const auto root = ZRFileReader::readXmlRoot (file))
                record.readsAsPreset = root->getTagName().equalsIgnoreCase (ZRGlobal::presetXmlTag);

        return record;
    }

    record.readsAsPreset = document->getTagName().equalsIgnoreCase (ZRGlobal::presetXmlTag);
    record.author = document->getStringAttribute ("author");
    record.favorite = ZRStoredValues::getSwitch (*document, "favorite", false);

    if (const auto* engine = ZRXmlReading::findChild (*document, "Lumenweave"))
    {
        record.scale = ZRStoredValues::getWholeNumber (*engine, "scale", 0);
        record.rootNote = ZRStoredValues::getWholeNumber (*engine, "rootNote", 0);
    }

    return record;
}

//==============================================================================
std::vector<ZRPresetScanCache::Record> ZRPresetScanCache::scan (const std::vector<juce::File>& files)
{
    const std::lock_guard<std::mutex> guard (mutex);

    std::vector<Record> records;
    records.reserve (files.size());

    std::map<juce::String, Entry> kept;

    for (const auto& file : files)
    {
        const auto path = file.getFullPathName();

        // The time is taken before the stamp: a file stamped after it, or
        // within the settle time before it, may still change unseen.
        const auto now = nowNanoseconds();
        Stamp stamp;
        const auto stamped = stampOf (file, stamp);

        if (stamped)
        {
            if (const auto known = entries.find (path); known != entries.end() && known->second.stamp == stamp)
            {
                records.push_back (known->second.record);
                kept.insert (entries.extract (known));
                continue;
            }
        }

        records.push_back (readRecord (file));
        ++numFilesRead;

        const auto settled = stamped && stamp.modified < now - settleTime && stamp.changed < now - settleTime;

        if (settled)
            kept[path] = {stamp, records.back()};
    }

    entries.swap (kept);
    return records;
}

void ZRPresetScanCache::clear()
{
    const std::lock_guard<std::mutex> guard (mutex);
    entries.clear();
}

int ZRPresetScanCache::getNumFilesRead() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return numFilesRead;
}

//==============================================================================
bool ZRPresetScanCache::stampOf (const juce::File& file, Stamp& stamp)
{
    // The state of what the reader opens: links are followed.
    struct stat info {};

    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || !S_ISREG (info.st_mode))
        return false;

    stamp.device = (std::uint64_t) info.st_dev;
    stamp.inode = (std::uint64_t) info.st_ino;
    stamp.size = (std::int64_t) info.st_size;
    stamp.modified = nanosecondsOf (info.st_mtim);
    stamp.changed = nanosecondsOf (info.st_ctim);
    return true;
}

std::int64_t ZRPresetScanCache::nowNanoseconds()
{
    struct timespec t {};
    ::clock_gettime (CLOCK_REALTIME, &t);
    return nanosecondsOf (t);
}
