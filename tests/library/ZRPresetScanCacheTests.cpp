/*
 * Holds a cache of preset records to one rule: a scan must give what reading the listed files
 * afresh would give, whatever happened to them since the last scan. Most checks compare the two
 * results entry by entry, after a table of file changes chosen to be hard to notice, such as equal
 * sizes and times. The others watch the cache's running count of files read, to show that
 * unchanged files are answered from memory. Timing matters throughout, because a change can be
 * seen only if the file system stamps it differently; the settling time passed to the cache covers
 * that gap.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "library/ZRPresetScanCache.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
using Record = ZRPresetScanCache::Record;

// Equally long arguments give files of equal size: "Bob", 1, 2 and "Zed", 4, 5 differ in content
// but not in length, which the in-place and replacement cases rely on. Another tag gives a root
// that is not a preset's.
juce::String presetText (const juce::String& author, int scale, int rootNote, const juce::String& tag = "ZRPresetTag")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag + " author=\"" + author
           + "\" favorite=\"1\"><Lumenweave scale=\"" + juce::String (scale) + "\" rootNote=\""
           + juce::String (rootNote) + "\"/></" + tag + ">\n";
}

struct Stat
{
    struct stat info {};

    explicit Stat (const juce::File& f) { ::stat (f.getFullPathName().toRawUTF8(), &info); }

    // Status change time in nanoseconds, so 2 s and 5 ns give 2,000,000,005. Unlike the
    // modification time it cannot be set through utimensat, so it still moves when a file's other
    // stamps are put back.
    std::int64_t changed() const { return (std::int64_t) info.st_ctim.tv_sec * 1'000'000'000 + info.st_ctim.tv_nsec; }
};

/** A folder of its own per test, and a cache that remembers every file at once,
    so that each change below meets a remembered record. */
class PresetScanCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile ("scan-cache", "", false);
        ASSERT_TRUE (folder.createDirectory().wasOk());
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name + ".lumfold"); }

    static void write (const juce::File& f, const juce::String& text)
    {
        // replaceWithText writes a temporary file and moves it over the target, so the path gets a
        // new inode. Tests that need the old inode kept use overwriteInPlace instead.
        ASSERT_TRUE (f.replaceWithText (text, false, false, "\n"));
    }

    /** Rewrites a file's bytes in place, keeping its inode, size and exact
        modification time, as a careless tool might. */
    static void overwriteInPlace (const juce::File& f, const juce::String& text)
    {
        const Stat before (f);
        // A shorter text would leave the old tail in the file and a longer one would change its
        // size, so the lengths must match exactly.
        ASSERT_EQ ((std::int64_t) text.getNumBytesAsUTF8(), (std::int64_t) before.info.st_size);

        {
            juce::FileOutputStream out (f);
            ASSERT_TRUE (out.openedOk());
            // The stream opens an existing file at its end without emptying it, so it has to go
            // back to the start. The enclosing block closes it before the times are restored; a
            // later flush would move the modification time again.
            ASSERT_TRUE (out.setPosition (0));
            ASSERT_TRUE (out.write (text.toRawUTF8(), text.getNumBytesAsUTF8()));
        }

        const struct timespec times[2] = {before.info.st_atim, before.info.st_mtim};
        ASSERT_EQ (::utimensat (AT_FDCWD, f.getFullPathName().toRawUTF8(), times, 0), 0);
        ASSERT_EQ (Stat (f).info.st_mtim.tv_nsec, before.info.st_mtim.tv_nsec);
        ASSERT_EQ (Stat (f).info.st_ino, before.info.st_ino);
    }

    /** Waits until the file system stamps a change later than the given file's
        last one: two changes within one tick of its clock look alike. */
    void waitForNextStamp (const juce::File& f) const
    {
        const auto last = Stat (f).changed();
        const auto probe = folder.getChildFile ("probe");
        // Bounds the wait, so a file system whose clock does not advance cannot hang the test; the
        // loop then ends without a later stamp.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        for (;;)
        {
            write (probe, "x");

            if (Stat (probe).changed() > last || std::chrono::steady_clock::now() > deadline)
                break;

            std::this_thread::yield();
        }

        probe.deleteFile();
    }

    std::vector<juce::File> listed() const
    {
        // Keeps the order in which the folder is walked, which is not sorted. The pattern leaves
        // out helper files such as "probe" and "other.tmp" but takes in links.
        std::vector<juce::File> files;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.lumfold"))
            files.push_back (entry.getFile());

        return files;
    }

    static std::vector<Record> readAll (const std::vector<juce::File>& files)
    {
        std::vector<Record> records;

        for (const auto& f : files)
            records.push_back (ZRPresetScanCache::readRecord (f));

        return records;
    }

    /** A scan through the cache gives what reading every file gives. */
    void expectScanReadsAsFullRead (ZRPresetScanCache& cache, const char* after) const
    {
        // Both readings use this one listing, so equal indexes mean the same file. The direct
        // reads in readAll do not add to the cache's count, which lets callers check that count
        // afterwards.
        const auto files = listed();
        const auto records = cache.scan (files);
        const auto expected = readAll (files);

        ASSERT_EQ (records.size(), expected.size()) << after;

        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_TRUE (records[i] == expected[i]) << after << ": " << files[i].getFileName() << " author "
                                                    << records[i].author << " instead of " << expected[i].author;
    }

    juce::File folder;
};

TEST_F (PresetScanCacheTest, ReadRecordTakesWhatTheListShows)
{
    write (file ("a"), presetText ("Ann", 3, 7));
    write (file ("foreign"), presetText ("Bob", 1, 2, "Other"));
    // The tag is never closed, so the text does not parse and the record must equal a default one,
    // just as for a file that does not exist.
    write (file ("damaged"), "<ZRPresetTag author=\"x\"");

    const auto a = ZRPresetScanCache::readRecord (file ("a"));
    EXPECT_TRUE (a.readsAsPreset);
    EXPECT_EQ (a.author, "Ann");
    EXPECT_TRUE (a.favorite);
    EXPECT_EQ (a.scale, 3);
    EXPECT_EQ (a.rootNote, 7);

    // A foreign root is not a preset, but its values are what a reader of its
    // name sees.
    const auto foreign = ZRPresetScanCache::readRecord (file ("foreign"));
    EXPECT_FALSE (foreign.readsAsPreset);
    EXPECT_EQ (foreign.author, "Bob");

    EXPECT_TRUE (ZRPresetScanCache::readRecord (file ("damaged")) == Record());
    EXPECT_TRUE (ZRPresetScanCache::readRecord (file ("missing")) == Record());
}

// Declared ahead because the two types need each other: a case's function takes the fixture, and
// the fixture takes the case as its parameter.
class PresetScanCacheChanges;

struct ChangeCase
{
    const char* description;
    std::function<void (PresetScanCacheChanges&)> change;
};

void PrintTo (const ChangeCase& c, std::ostream* os) { *os << c.description; }

// The using declarations make the protected helpers public, since the lambdas in the table are not
// members of the fixture.
class PresetScanCacheChanges : public PresetScanCacheTest, public ::testing::WithParamInterface<ChangeCase>
{
public:
    using PresetScanCacheTest::file;
    using PresetScanCacheTest::folder;
    using PresetScanCacheTest::overwriteInPlace;
    using PresetScanCacheTest::waitForNextStamp;
    using PresetScanCacheTest::write;
};

const ChangeCase changeCases[] = {
    {"a file added", [] (PresetScanCacheChanges& t)
     { t.write (t.file ("new"), presetText ("New", 2, 2)); }},
    {"a file removed", [] (PresetScanCacheChanges& t)
     { t.file ("b").deleteFile(); }},
    {"a file rewritten with another size", [] (PresetScanCacheChanges& t)
     { t.write (t.file ("b"), presetText ("Bobby", 5, 6)); }},
    {"a file rewritten in place with the same size and time", [] (PresetScanCacheChanges& t)
     {
         // Size, inode and modification time all stay the same here, so the change time is the one
         // stamp left to differ; without the wait it could fall in the same clock tick.
         t.waitForNextStamp (t.file ("b"));
         t.overwriteInPlace (t.file ("b"), presetText ("Zed", 4, 5));
     }},
    {"a file replaced by another of the same size and time", [] (PresetScanCacheChanges& t)
     {
         const Stat before (t.file ("b"));
         // Both files exist at the same time, so their inodes must differ. With the size and
         // modification time made equal, the new inode survives the move as a sign of the
         // replacement.
         const auto other = t.folder.getChildFile ("other.tmp");
         t.write (other, presetText ("Dan", 8, 9));
         const struct timespec times[2] = {before.info.st_atim, before.info.st_mtim};
         ::utimensat (AT_FDCWD, other.getFullPathName().toRawUTF8(), times, 0);
         other.moveFileTo (t.file ("b"));
     }},
    {"a file renamed", [] (PresetScanCacheChanges& t)
     { t.file ("b").moveFileTo (t.file ("renamed")); }},
    {"two files swapping names", [] (PresetScanCacheChanges& t)
     {
         // Both files have the same size, and each path ends up with the other's inode. The link
         // still names "a", so its record has to change as well.
         t.file ("a").moveFileTo (t.file ("swap"));
         t.file ("b").moveFileTo (t.file ("a"));
         t.file ("swap").moveFileTo (t.file ("b"));
     }},
    {"a file damaged", [] (PresetScanCacheChanges& t)
     { t.write (t.file ("a"), "<ZRPresetTag author=\"Ann\""); }},
    {"a file given a foreign root", [] (PresetScanCacheChanges& t)
     { t.write (t.file ("a"), presetText ("Ann", 3, 7, "Other")); }},
    {"a link pointed at another file", [] (PresetScanCacheChanges& t)
     {
         t.file ("link").deleteFile();
         t.file ("c").createSymbolicLink (t.file ("link"), true);
     }},
    {"a damaged file mended", [] (PresetScanCacheChanges& t)
     { t.write (t.file ("damaged"), presetText ("Fixed", 1, 1)); }},
};

TEST_P (PresetScanCacheChanges, RescanGivesWhatAFullReadGives)
{
    write (file ("a"), presetText ("Ann", 3, 7));
    write (file ("b"), presetText ("Bob", 1, 2));
    write (file ("c"), presetText ("Cy", 0, 11));
    write (file ("damaged"), "<ZRPresetTag");
    file ("a").createSymbolicLink (file ("link"), true);

    // The first scan fills the cache and the second is answered from it. After the change, one
    // scan checks that it is noticed and another that the renewed record was remembered correctly.
    ZRPresetScanCache cache (0);
    expectScanReadsAsFullRead (cache, "the first scan");
    expectScanReadsAsFullRead (cache, "a scan of nothing changed");

    GetParam().change (*this);
    expectScanReadsAsFullRead (cache, GetParam().description);
    expectScanReadsAsFullRead (cache, "the scan after that");
}

INSTANTIATE_TEST_SUITE_P (Changes, PresetScanCacheChanges, ::testing::ValuesIn (changeCases),
                          [] (const auto& info)
                          {
                              auto name = juce::String (info.param.description).retainCharacters ("abcdefghijklmnopqrstuvwxyz ");
                              return name.replaceCharacter (' ', '_').toStdString();
                          });

TEST_F (PresetScanCacheTest, UnchangedSettledFilesAreNotReadAgain)
{
    for (int i = 0; i < 5; ++i)
        write (file ("p" + juce::String (i)), presetText ("A", i, i));

    ZRPresetScanCache cache (0);
    cache.scan (listed());
    EXPECT_EQ (cache.getNumFilesRead(), 5);

    cache.scan (listed());
    EXPECT_EQ (cache.getNumFilesRead(), 5);

    // One of five files changes, so the count goes from 5 to 6; after clear() all five are read
    // again, which makes 11.
    write (file ("p2"), presetText ("Changed", 2, 2));
    cache.scan (listed());
    EXPECT_EQ (cache.getNumFilesRead(), 6);

    cache.clear();
    cache.scan (listed());
    EXPECT_EQ (cache.getNumFilesRead(), 11);
}

// A pack of presets copied in moments ago is read once, not on every
// keystroke, and once more when its stamps have settled, which a second change
// within one tick of the file system's clock would not have moved.
TEST_F (PresetScanCacheTest, YoungFilesAreReadOnceUntilTheyChangeAndOnceMoreWhenTheyHaveSettled)
{
    write (file ("young"), presetText ("A", 1, 1));
    write (file ("other"), presetText ("B", 2, 2));

    // An hour to settle, and a clock that jumps past it when told.
    std::int64_t ahead = 0;
    // The clock captures ahead by reference, so raising it later moves time for a cache that
    // already holds records.
    ZRPresetScanCache cache (3'600'000'000'000, [&ahead]
                             { return ZRFileStamp::now() + ahead; });

    expectScanReadsAsFullRead (cache, "the first scan");
    EXPECT_EQ (cache.getNumFilesRead(), 2);

    expectScanReadsAsFullRead (cache, "a scan of young files");
    cache.scan (listed());
    EXPECT_EQ (cache.getNumFilesRead(), 2) << "unchanged young files are not read again";

    write (file ("young"), presetText ("Changed", 1, 1));
    expectScanReadsAsFullRead (cache, "a young file changed");
    EXPECT_EQ (cache.getNumFilesRead(), 3);

    // Two hours on, both files are past the one-hour settling time. Each is read once more, so the
    // count goes from 3 to 5 and then stays there.
    ahead = 2 * 3'600'000'000'000;
    expectScanReadsAsFullRead (cache, "the files settled");
    EXPECT_EQ (cache.getNumFilesRead(), 5) << "each file is read once more once settled";

    expectScanReadsAsFullRead (cache, "a scan of settled files");
    EXPECT_EQ (cache.getNumFilesRead(), 5);
}

TEST_F (PresetScanCacheTest, AListInAnotherOrderIsAnsweredWithoutReadingAgain)
{
    for (int i = 0; i < 5; ++i)
        write (file ("p" + juce::String (i)), presetText ("Author " + juce::String (i), i, i));

    ZRPresetScanCache cache (0);
    auto files = listed();
    cache.scan (files);
    ASSERT_EQ (cache.getNumFilesRead(), 5);

    // Reversed, with the first file dropped and the last met twice.
    std::reverse (files.begin(), files.end());
    // A listing of A B C D E is now E D C B A; dropping A and adding E again gives E D C B E. Four
    // records are reused and the second E is read, hence 5 + 1 reads.
    files.pop_back();
    files.push_back (files.front());

    const auto records = cache.scan (files);
    const auto expected = readAll (files);
    ASSERT_EQ (records.size(), expected.size());

    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE (records[i] == expected[i]) << files[i].getFileName();

    EXPECT_EQ (cache.getNumFilesRead(), 6) << "only the second meeting of one path reads it";
}

TEST_F (PresetScanCacheTest, RemovedFilesAreForgotten)
{
    write (file ("a"), presetText ("A", 1, 1));
    write (file ("b"), presetText ("B", 1, 1));

    ZRPresetScanCache cache (0);
    cache.scan (listed());
    // A scan keeps records just for the files it was given. This one reads nothing, since "a" is
    // remembered, but it drops "b", so the full scan after it takes the count from 2 to 3.
    cache.scan ({file ("a")});
    EXPECT_EQ (cache.getNumFilesRead(), 2);

    // b was dropped by the last scan, so it is read again.
    cache.scan (listed());
    EXPECT_EQ (cache.getNumFilesRead(), 3);
}
} // namespace
