#include "PresetEditsRig.h"

#include "library/ZRPresetFolderLister.h"
#include "library/ZRPresetScanCache.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>

// Preset files whose names are not UTF-8 (Latin-1 names from older systems and
// shared folders) are listed under their Latin-1 reading and reached through
// the directory entry's own bytes.

namespace
{
using lumenfold::test::PresetEditsRig;

/** "Café" as a Latin-1 file name: the é is the single byte E9. */
const std::string latin1Cafe = "Caf\xe9";
const juce::String cafe = juce::String::fromUTF8 ("Caf\xc3\xa9");

std::string rawPathOf (const juce::File& folder, const std::string& name)
{
    return folder.getFullPathName().toStdString() + "/" + name;
}

/** Writes a file under a name made of exactly these bytes. */
bool writeRaw (const std::string& path, const juce::String& text)
{
    const auto fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    if (fd < 0)
        return false;

    const auto bytes = text.toStdString();
    const auto written = ::write (fd, bytes.data(), bytes.size());
    ::close (fd);
    return written == (ssize_t) bytes.size();
}

bool existsRaw (const std::string& path)
{
    return ::access (path.c_str(), F_OK) == 0;
}

struct TempFolder
{
    const juce::File folder = juce::File::createTempFile ("lister");

    TempFolder() { folder.createDirectory(); }

    ~TempFolder()
    {
        // The framework's own removal would not reach names that are not UTF-8.
        for (const auto& entry : ZRPresetFolderLister::list (folder, ""))
            ::unlink (entry.file.getFullPathName().toRawUTF8());

        folder.deleteRecursively (false);
    }
};
} // namespace

//==============================================================================
TEST (PresetFolderLister, NamesAreUtf8WhereTheyAreAndLatin1ElseWhere)
{
    const struct
    {
        std::string bytes;
        juce::String name;
    } cases[] = {
        {"Plain", "Plain"},
        {"Caf\xc3\xa9", cafe},
        {latin1Cafe, cafe},
        {"\xff\x80", juce::String::charToString (0xff) + juce::String::charToString (0x80)},
        {"B\xe9\xe9z", juce::String::fromUTF8 ("B\xc3\xa9\xc3\xa9z")},
        {"", ""},
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRPresetFolderLister::nameOf (c.bytes.data(), c.bytes.size()), c.name) << c.bytes;
}

TEST (PresetFolderLister, ListsEveryFileWithTheSuffixBelowTheFolderAndReachesItsBytes)
{
    TempFolder temp;
    const auto& folder = temp.folder;
    ASSERT_TRUE (folder.getChildFile ("Sub").createDirectory().wasOk());

    ASSERT_TRUE (writeRaw (rawPathOf (folder, latin1Cafe + ".lumfold"), "latin"));
    ASSERT_TRUE (writeRaw (rawPathOf (folder, "Sub/B\xe9\xe9z.lumfold"), "nested"));
    ASSERT_TRUE (writeRaw (rawPathOf (folder, "Plain.lumfold"), "plain"));
    ASSERT_TRUE (writeRaw (rawPathOf (folder, "Other.txt"), "other"));
    ASSERT_TRUE (writeRaw (rawPathOf (folder, "Upper.LUMFOLD"), "upper"));

    // A link back up must not make the walk endless.
    ASSERT_EQ (::symlink (folder.getFullPathName().toRawUTF8(), rawPathOf (folder, "Sub/Loop").c_str()), 0);

    std::map<juce::String, juce::String> found;

    for (const auto& entry : ZRPresetFolderLister::list (folder, ".lumfold"))
    {
        EXPECT_TRUE (entry.file.existsAsFile()) << entry.name;
        found[entry.name] = entry.file.loadFileAsString();

        // The walk's own stamp, so the scan need not ask the system again.
        ZRFileStamp asked;
        EXPECT_TRUE (entry.stamped) << entry.name;
        EXPECT_TRUE (ZRFileStamp::of (entry.file, asked) && asked == entry.stamp) << entry.name;
    }

    const std::map<juce::String, juce::String> expected{
        {cafe, "latin"},
        {juce::String::fromUTF8 ("B\xc3\xa9\xc3\xa9z"), "nested"},
        {"Plain", "plain"},
    };
    EXPECT_EQ (found, expected);

    EXPECT_EQ (ZRPresetFolderLister::findFirst (folder, cafe, ".lumfold").loadFileAsString(), "latin");
    EXPECT_EQ (ZRPresetFolderLister::findFirst (folder, "Missing", ".lumfold"), juce::File());

    ::unlink (rawPathOf (folder, "Sub/Loop").c_str());
}

TEST (PresetFolderLister, TheScanCacheKeepsTheRecordOfALatin1File)
{
    TempFolder temp;
    ASSERT_TRUE (writeRaw (rawPathOf (temp.folder, latin1Cafe + ".lumfold"),
                           lumenfold::test::LibraryTreeFixture::presetText ("Ann", 2, 3)));

    std::vector<juce::File> files;

    for (const auto& entry : ZRPresetFolderLister::list (temp.folder, ".lumfold"))
        files.push_back (entry.file);

    ASSERT_EQ (files.size(), 1u);

    ZRPresetScanCache cache (0);
    const auto first = cache.scan (files);
    ASSERT_EQ (first.size(), 1u);
    EXPECT_TRUE (first[0].readsAsPreset);
    EXPECT_EQ (first[0].author, "Ann");

    // Stamps one clock tick old at most count as settled with no settle time.
    juce::Thread::sleep (20);
    const auto readBefore = cache.getNumFilesRead();
    cache.scan (files);
    const auto second = cache.scan (files);
    EXPECT_EQ (second, first);
    EXPECT_LE (cache.getNumFilesRead(), readBefore + 1);
}

//==============================================================================
TEST_F (PresetEditsRig, APresetWhoseFileNameIsLatin1IsListedLoadedRenamedAndRemoved)
{
    ASSERT_TRUE (root.createDirectory().wasOk());
    const auto rawPath = rawPathOf (root, latin1Cafe + ".lumfold");
    ASSERT_TRUE (writeRaw (rawPath, presetText ("Ann", 2, 3)));
    writeFile (presetFile ("Plain"), presetText ("Bob", 1, 1));

    auto& lib = startManager();

    // Listed under the Latin-1 reading of its name, with what the file holds.
    const auto listed = std::find_if (lib.allPresets.begin(), lib.allPresets.end(),
                                      [] (const ZRPresetItemWithOptions& item)
                                      { return item.name == cafe; });
    ASSERT_NE (listed, lib.allPresets.end()) << namesOf (lib.allPresets).joinIntoString (", ");
    EXPECT_EQ (listed->author, "Ann");
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Plain"));

    // Loaded from its own bytes.
    EXPECT_TRUE (lib.getPresetFile (cafe).existsAsFile());
    lib.loadPresetWithName (cafe);
    ASSERT_TRUE (lumenfold::test::runMessageLoopUntil ([this]
                                                       { return manager->getThreadPool().getNumJobs() == 0 && library().currentPresetName.get() == cafe; },
                                                       5000));

    // Renamed: the new name is UTF-8, and the old file is gone.
    const auto row = namesOf (lib.filteredPresets).indexOf (cafe);
    ASSERT_GE (row, 0);
    lib.renamePreset (row, "Cafe Two");
    EXPECT_FALSE (existsRaw (rawPath));
    EXPECT_TRUE (presetFile ("Cafe Two").existsAsFile());
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Cafe Two"));
    EXPECT_FALSE (namesOf (lib.allPresets).contains (cafe));
    EXPECT_EQ (lib.currentPresetName.get(), "Cafe Two");

    // Removed: a second Latin-1 file goes to the trash.
    ASSERT_TRUE (writeRaw (rawPath, presetText ("Cy", 2, 3)));
    lib.updatePresetList();
    ASSERT_TRUE (namesOf (lib.allPresets).contains (cafe));
    lib.removePresetAnswered (cafe, ZRPopupController::yesResult);
    EXPECT_FALSE (existsRaw (rawPath));
    EXPECT_FALSE (namesOf (lib.allPresets).contains (cafe));
    EXPECT_TRUE (namesOf (lib.allPresets).contains ("Plain"));
}
