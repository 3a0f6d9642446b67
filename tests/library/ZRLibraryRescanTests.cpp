/*
 * Checks that a library which has already scanned its preset folder still lists the right presets
 * after files change on disk. Each case writes a small tree, lets the manager scan it, waits until
 * the files are old enough to be remembered, makes one edit and triggers search edits. The
 * resulting list must match that of a newly made manager reading the same tree. Both lists are
 * compared as text, so order counts as well as content.
 */
#include "LibraryTestTree.h"

#include "library/ZRPresetScanCache.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
using lumenfold::test::LibraryTreeFixture;

// One line per preset, so a failed comparison shows which entry differs. Only these five fields
// are compared; a difference in any other member goes unnoticed.
juce::String describe (const std::vector<ZRPresetItemWithOptions>& items)
{
    juce::StringArray lines;

    for (const auto& item : items)
        lines.add (item.name + " | " + item.author + " | " + item.scaleName + " | " + item.rootNoteName + " | "
                   + (item.favorite ? "favourite" : "-"));

    return lines.joinIntoString ("\n");
}

struct RescanFixture : public LibraryTreeFixture
{
    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        ASSERT_TRUE (factory.createDirectory().wasOk());
    }

    /** The list a library that has never scanned before gives: every file read. */
    juce::String freshList()
    {
        // The manager lives only for this call, so its list is returned as text and not by
        // reference.
        ZRManager fresh (nullptr, playhead);
        return describe (fresh.getLibraryManager().allPresets);
    }

    /** Waits until every file below the root is older than a scan remembers,
        so the next scans meet remembered files. */
    void waitUntilSettled() const
    {
        // After 60 seconds the wait ends without failing, and the test goes on with files that may
        // not be settled. The steady clock keeps this limit independent of changes to the system
        // time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);

        for (;;)
        {
            std::int64_t newest = 0;

            for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
            {
                // Zeroed first, so a file whose stat fails counts as time 0 and cannot raise the
                // newest time.
                struct stat info {};
                ::stat (entry.getFile().getFullPathName().toRawUTF8(), &info);
                // The change time is included because renaming a file or setting its times back
                // updates it while the modification time may stay old. The cast comes before the
                // multiplication to keep the nanoseconds in 64 bits.
                newest = std::max ({newest, (std::int64_t) info.st_ctim.tv_sec * 1'000'000'000 + info.st_ctim.tv_nsec,
                                    (std::int64_t) info.st_mtim.tv_sec * 1'000'000'000 + info.st_mtim.tv_nsec});
            }

            // File times are wall clock times, so the age has to be measured with the real time
            // clock.
            struct timespec now {};
            ::clock_gettime (CLOCK_REALTIME, &now);
            const auto nowNs = (std::int64_t) now.tv_sec * 1'000'000'000 + now.tv_nsec;

            // The extra 100 ms keeps the files clear of the exact settle limit.
            if (nowNs - newest > ZRPresetScanCache::defaultSettleNanoseconds + 100'000'000
                || std::chrono::steady_clock::now() > deadline)
                return;

            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
    }
};

/** Rewrites a file's bytes in place, keeping its size and exact times. */
void overwriteKeepingSizeAndTime (const juce::File& f, const juce::String& text)
{
    struct stat before {};
    ASSERT_EQ (::stat (f.getFullPathName().toRawUTF8(), &before), 0);
    // The write below does not truncate the file, so a shorter text would leave old bytes at the
    // end and a longer one would change the size.
    ASSERT_EQ ((std::int64_t) text.getNumBytesAsUTF8(), (std::int64_t) before.st_size);

    {
        // The inner scope closes the stream before the times are restored; a later flush would set
        // a new modification time.
        juce::FileOutputStream out (f);
        ASSERT_TRUE (out.openedOk());
        // A FileOutputStream on an existing file starts at its end, so without this the text would
        // be appended.
        ASSERT_TRUE (out.setPosition (0));
        ASSERT_TRUE (out.write (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }

    // utimensat takes the access time first, then the modification time. It cannot set the change
    // time, which therefore still reveals the edit.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ (::utimensat (AT_FDCWD, f.getFullPathName().toRawUTF8(), times, 0), 0);
}

struct EditCase
{
    const char* description;
    std::function<void (RescanFixture&)> edit;
};

// The edits rely on the files written at the start of ASearchEditListsWhatAFullReadLists. "Zed"
// replaces "Ann" because the in-place edit needs a text of equal length. Descriptions also become
// test names, so they must be unique and use only letters, digits and spaces.
const EditCase edits[] = {
    {"a preset added", [] (RescanFixture& t)
     { t.writeFile (t.presetFile ("Added"), RescanFixture::presetText ("New", 4, 4)); }},
    {"a preset removed", [] (RescanFixture& t)
     { t.presetFile ("Beta").deleteFile(); }},
    {"an author changed in place with the same size and time", [] (RescanFixture& t)
     { overwriteKeepingSizeAndTime (t.presetFile ("Alpha"), RescanFixture::presetText ("Zed", 2, 5, "1")); }},
    {"a favourite mark set", [] (RescanFixture& t)
     { t.writeFile (t.presetFile ("Beta"), RescanFixture::presetText ("Bob", 3, 3, "1")); }},
    {"a preset renamed", [] (RescanFixture& t)
     { t.presetFile ("Beta").moveFileTo (t.presetFile ("Gamma")); }},
    {"a file of a listed name added in a subfolder", [] (RescanFixture& t)
     { t.writeFile (t.presetFile ("Sub/Beta"), RescanFixture::presetText ("Twin", 7, 7)); }},
    {"a preset damaged", [] (RescanFixture& t)
     { t.writeFile (t.presetFile ("Alpha"), "<ZRPresetTag author=\"Ann\""); }},
    {"a damaged preset mended", [] (RescanFixture& t)
     { t.writeFile (t.presetFile ("Broken"), RescanFixture::presetText ("Fixed", 1, 1)); }},
    {"a foreign file given a preset root", [] (RescanFixture& t)
     { t.writeFile (t.presetFile ("Foreign"), RescanFixture::presetText ("Now", 1, 1)); }},
    {"a subfolder removed", [] (RescanFixture& t)
     { t.root.getChildFile ("Deep").deleteRecursively(); }},
};

class RescanEdits : public RescanFixture, public ::testing::WithParamInterface<EditCase>
{
};

// Found by GoogleTest through argument lookup; without it a case would be printed as raw bytes.
void PrintTo (const EditCase& c, std::ostream* os) { *os << c.description; }

TEST_P (RescanEdits, ASearchEditListsWhatAFullReadLists)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 2, 5));
    writeFile (presetFile ("Beta"), presetText ("Bob", 3, 3));
    writeFile (presetFile ("Deep/Down/Delta"), presetText ("Dee", 60, 12));
    // Shares its file name with the top-level "Alpha", so the two must be kept apart by folder.
    writeFile (presetFile ("Deep/Alpha"), presetText ("Other Ann", 9, 9));
    writeFile (presetFile ("Broken"), "<ZRPresetTag");
    writeFile (presetFile ("Foreign"), presetText ("F", 1, 1, "0", "Other"));

    auto& lib = startManager();
    waitUntilSettled();
    // Scans once more now that the files are settled, so that they are remembered before the edit.
    // The assertion after it makes sure the lists agreed until then.
    lib.setSearchFilterText ("");
    ASSERT_EQ (describe (lib.allPresets), freshList());

    GetParam().edit (*this);
    // Two search edits follow the change on disk with no wait in between, so the changed file is
    // still fresh while the untouched ones are settled. The filter ends up empty, as it was before
    // the edit.
    lib.setSearchFilterText ("a");
    lib.setSearchFilterText ("");
    EXPECT_EQ (describe (lib.allPresets), freshList()) << GetParam().description;
}

// Test names may not contain spaces, so "a preset added" becomes "a_preset_added".
INSTANTIATE_TEST_SUITE_P (Edits, RescanEdits, ::testing::ValuesIn (edits),
                          [] (const auto& info)
                          { return juce::String (info.param.description).replaceCharacter (' ', '_').toStdString(); });
} // namespace
