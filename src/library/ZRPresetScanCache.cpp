#include "library/ZRPresetScanCache.h"

#include "core/ZRFileReader.h"
#include "core/ZRXmlChecker.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRStoredValues.h"
#include "shared/ZRXmlReading.h"

#include <unordered_map>

ZRPresetScanCache::ZRPresetScanCache (std::int64_t settleNanoseconds, std::function<std::int64_t()> clockToUse)
    : settleTime (settleNanoseconds)
    , clock (clockToUse ? std::move (clockToUse) : std::function<std::int64_t()> (&ZRFileStamp::now))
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
    std::vector<std::optional<ZRFileStamp>> stamps;
    stamps.reserve (files.size());

    for (const auto& file : files)
    {
        ZRFileStamp stamp;
        stamps.push_back (ZRFileStamp::of (file, stamp) ? std::optional<ZRFileStamp> (stamp) : std::nullopt);
    }

    return scan (files, stamps);
}

std::vector<ZRPresetScanCache::Record> ZRPresetScanCache::scan (const std::vector<juce::File>& files,
                                                                const std::vector<std::optional<ZRFileStamp>>& stamps)
{
    jassert (stamps.size() == files.size());
    const std::lock_guard<std::mutex> guard (mutex);

    // Taken after every stamp and before any read: a file whose stamps lie a
    // settle time before it cannot change after the read without new stamps.
    const auto now = clock();

    std::vector<Record> records;
    records.reserve (files.size());

    std::vector<Entry> kept;
    kept.reserve (files.size());

    // Only when the list no longer runs as the last one did.
    std::unordered_map<juce::String, size_t> positionOf;

    const auto lastEntryOf = [&] (size_t i, const juce::String& path) -> Entry*
    {
        if (i < entries.size() && entries[i].path == path)
            return &entries[i];

        if (positionOf.empty())
            for (size_t j = 0; j < entries.size(); ++j)
                positionOf.emplace (entries[j].path, j);

        // A path met twice in one walk finds its entry already taken, and empty.
        const auto found = positionOf.find (path);
        return found != positionOf.end() && entries[found->second].path == path ? &entries[found->second] : nullptr;
    };

    for (size_t i = 0; i < files.size(); ++i)
    {
        auto path = files[i].getFullPathName();
        const auto& stamp = i < stamps.size() ? stamps[i] : std::nullopt;
        auto* last = stamp.has_value() ? lastEntryOf (i, path) : nullptr;

        // Unchanged, and either settled when read or still too young to have
        // settled since: what was read stands.
        if (last != nullptr && last->stamp == *stamp && (last->settled || !stamp->isSettled (now, settleTime)))
        {
            records.push_back (last->record);
            kept.push_back (std::move (*last));
            last->path = {};
            continue;
        }

        records.push_back (readRecord (files[i]));
        ++numFilesRead;

        if (stamp.has_value())
            kept.push_back ({std::move (path), *stamp, records.back(), stamp->isSettled (now, settleTime)});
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
