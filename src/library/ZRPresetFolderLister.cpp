#include "library/ZRPresetFolderLister.h"

#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace
{
using Visited = std::set<std::pair<dev_t, ino_t>>;

bool isOnlyDots (const char* name)
{
    for (; *name != 0; ++name)
        if (*name != '.')
            return false;

    return true;
}

bool endsWith (const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare (text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/** A path whose bytes are the given ones: the framework keeps a UTF-8 string's
    bytes as they are when it copies them, and hands them to the system again
    when it opens, moves or removes the file. */
juce::File fileOf (const std::string& path)
{
    const auto text = juce::CharPointer_UTF8::isValidString (path.c_str(), (int) path.size())
                          ? juce::String::fromUTF8 (path.c_str(), (int) path.size())
                          : juce::String (juce::CharPointer_UTF8 (path.c_str()));
    return juce::File::createFileWithoutCheckingPath (text);
}

/** Calls found with each matching entry's path, name bytes and state; stops
    when found returns false. Returns false when stopped. */
template <typename Found>
bool walk (const std::string& folder, const std::string& suffix, Visited& visited, Found&& found)
{
    auto* dir = ::opendir (folder.c_str());

    if (dir == nullptr)
        return true;

    auto goOn = true;

    while (goOn)
    {
        const auto* entry = ::readdir (dir);

        if (entry == nullptr)
            break;

        if (isOnlyDots (entry->d_name))
            continue;

        const std::string name (entry->d_name);
        const auto path = folder + "/" + name;

        // Links are followed, as for every file the library reads. Asked
        // beside the folder, the system need not walk the whole path again.
        struct stat info
        {
        };

        const auto known = ::fstatat (::dirfd (dir), entry->d_name, &info, 0) == 0;

        if (known && S_ISDIR (info.st_mode))
        {
            if (visited.insert ({info.st_dev, info.st_ino}).second)
                goOn = walk (path, suffix, visited, found);

            continue;
        }

        if (endsWith (name, suffix))
            goOn = found (path, name.substr (0, name.size() - suffix.size()), known ? &info : nullptr);
    }

    ::closedir (dir);
    return goOn;
}

template <typename Found>
void walkBelow (const juce::File& folder, const juce::String& suffix, Found&& found)
{
    auto root = folder.getFullPathName().toStdString();

    while (root.size() > 1 && root.back() == '/')
        root.pop_back();

    Visited visited;
    struct stat info
    {
    };

    if (::stat (root.c_str(), &info) != 0 || !S_ISDIR (info.st_mode))
        return;

    visited.insert ({info.st_dev, info.st_ino});
    walk (root, suffix.toStdString(), visited, found);
}
} // namespace

//==============================================================================
std::vector<ZRPresetFolderLister::Entry> ZRPresetFolderLister::list (const juce::File& folder, const juce::String& suffix)
{
    std::vector<Entry> entries;

    const auto add = [&entries] (const std::string& path, const std::string& name, const struct stat* info)
    {
        Entry entry{fileOf (path), nameOf (name.data(), name.size()), {}};
        entry.stamped = info != nullptr && ZRFileStamp::fromStat (*info, entry.stamp);
        entries.push_back (std::move (entry));
        return true;
    };

    walkBelow (folder, suffix, add);

    return entries;
}

juce::File ZRPresetFolderLister::findFirst (const juce::File& folder, const juce::String& name, const juce::String& suffix)
{
    juce::File result;

    // Stops the walk at the first match.
    const auto match = [&] (const std::string& path, const std::string& entryName, const struct stat*)
    {
        if (nameOf (entryName.data(), entryName.size()) != name)
            return true;

        result = fileOf (path);
        return false;
    };

    walkBelow (folder, suffix, match);

    return result;
}

juce::String ZRPresetFolderLister::nameOf (const char* bytes, size_t numBytes)
{
    if (juce::CharPointer_UTF8::isValidString (bytes, (int) numBytes))
        return juce::String::fromUTF8 (bytes, (int) numBytes);

    juce::String text;
    text.preallocateBytes (numBytes * 2);

    for (size_t i = 0; i < numBytes; ++i)
        text += (juce::juce_wchar) (unsigned char) bytes[i];

    return text;
}

bool ZRPresetFolderLister::mayNameLatin1File (const juce::String& name)
{
    for (auto p = name.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c >= 0x80 && c <= 0xff)
            return true;
    }

    return false;
}
