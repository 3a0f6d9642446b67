/*
 * Tests moving files to a trash folder laid out like the Linux desktop trash: the file goes into
 * "files", and an entry of the same name plus ".trashinfo" goes into "info", holding the escaped
 * original path and the local time. The fixture gives each move its own folder and a trash path
 * inside it. Two plain tests check the entry's text without touching the disk. The last one
 * changes XDG_DATA_HOME for the whole process and so has to put it back.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRTrash.h"

#include <sys/stat.h>

namespace
{
struct TrashRig : public ::testing::Test
{
    // Inside this test process's own home folder, so tests running side by side
    // never share it.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                  .getNonexistentChildFile ("trash-test", {}, false);
    // Only a path: SetUp does not create it, so the first move has to make the trash and its
    // subfolders.
    const juce::File trash = folder.getChildFile ("Trash");

    void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }
    void TearDown() override { folder.deleteRecursively(); }

    // Creates the parent folders too, so a test can name a nested path such as
    // "Presets/Alpha.lumfold" directly.
    juce::File makeFile (const juce::String& relativePath, const juce::String& text) const
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    static juce::String pathLineOf (const juce::File& info)
    {
        return juce::StringArray::fromLines (info.loadFileAsString())[1];
    }
};

TEST (TrashInfo, PathsAreEscapedByteForByte)
{
    // Slashes, dots, hyphens, underscores and tildes stay as they are; a space becomes %20 and an
    // ampersand %26.
    EXPECT_EQ (ZRTrash::escapePath ("/home/u/Music/My presets/A&B #1 (x).lumfold"),
               "/home/u/Music/My%20presets/A%26B%20%231%20%28x%29.lumfold");
    // The accented letter is two bytes in UTF-8 and gives two escapes, %C3%A9. The percent sign is
    // itself escaped, to %25.
    EXPECT_EQ (ZRTrash::escapePath (juce::String::fromUTF8 ("/é/100%/a-b_c.d~e")), "/%C3%A9/100%25/a-b_c.d~e");
}

TEST (TrashInfo, TheEntryHoldsThePathAndTheLocalTime)
{
    // JUCE counts months from 0, so month 0 is January and appears as 01 in the entry.
    const juce::Time when (2026, 0, 2, 3, 4, 5);

    EXPECT_EQ (ZRTrash::makeTrashInfo ("/a b/c.lumfold", when),
               "[Trash Info]\nPath=/a%20b/c.lumfold\nDeletionDate=2026-01-02T03:04:05\n");
}

TEST_F (TrashRig, AFileGoesIntoANewTrashWithItsEntry)
{
    const auto file = makeFile ("Presets/Alpha.lumfold", "alpha");

    ASSERT_TRUE (ZRTrash::moveToTrash (file, trash));

    EXPECT_FALSE (file.exists());
    EXPECT_EQ (trash.getChildFile ("files/Alpha.lumfold").loadFileAsString(), "alpha");
    const auto info = trash.getChildFile ("info/Alpha.lumfold.trashinfo");
    // Compared without escaping, which works as long as the home folder's path has no character
    // that needs it.
    EXPECT_EQ (pathLineOf (info), "Path=" + file.getFullPathName());

    for (const auto* name : {"", "files", "info"})
    {
        struct stat st
        {
        };
        ASSERT_EQ (::stat (trash.getChildFile (name).getFullPathName().toRawUTF8(), &st), 0);
        // The mask drops the file type bits and leaves the permissions, which must give access to
        // the owner alone.
        EXPECT_EQ (st.st_mode & 0777, 0700u) << name;
    }
}

TEST_F (TrashRig, SameNamedFilesTakeTheirOwnPlaces)
{
    const auto first = makeFile ("One/Alpha.lumfold", "first");
    const auto second = makeFile ("Two/Alpha.lumfold", "second");

    ASSERT_TRUE (ZRTrash::moveToTrash (first, trash));
    ASSERT_TRUE (ZRTrash::moveToTrash (second, trash));

    EXPECT_EQ (trash.getChildFile ("files/Alpha.lumfold").loadFileAsString(), "first");
    EXPECT_EQ (trash.getChildFile ("files/Alpha 2.lumfold").loadFileAsString(), "second");
    // The number goes before the extension, and the entry takes the same new name as the file. Its
    // path still gives the place the file came from.
    EXPECT_EQ (pathLineOf (trash.getChildFile ("info/Alpha 2.lumfold.trashinfo")), "Path=" + second.getFullPathName());
}

TEST_F (TrashRig, AnEntryLeftWithoutItsFileIsNotTaken)
{
    const auto file = makeFile ("Alpha.lumfold", "alpha");
    // An entry with no matching file. Its name still counts as taken, so the move must pick "Alpha
    // 2" and leave this text alone.
    const auto stale = makeFile ("Trash/info/Alpha.lumfold.trashinfo", "someone else's entry");

    ASSERT_TRUE (ZRTrash::moveToTrash (file, trash));

    EXPECT_EQ (stale.loadFileAsString(), "someone else's entry");
    EXPECT_EQ (trash.getChildFile ("files/Alpha 2.lumfold").loadFileAsString(), "alpha");
}

TEST_F (TrashRig, FailuresLeaveTheFileWhereItWas)
{
    const auto file = makeFile ("Alpha.lumfold", "alpha");
    // A regular file at the trash's path, so no folder can be made there.
    const auto blocked = makeFile ("Blocked", "a file where the trash should be");
    makeFile ("Dir/inside.lumfold", "inside");

    EXPECT_FALSE (ZRTrash::moveToTrash (file, blocked));
    EXPECT_FALSE (ZRTrash::moveToTrash (folder.getChildFile ("Missing.lumfold"), trash));
    EXPECT_FALSE (ZRTrash::moveToTrash (folder.getChildFile ("Dir"), trash)) << "folders are not trashed";

    EXPECT_EQ (file.loadFileAsString(), "alpha");
}

TEST (TrashLocation, TheHomeTrashFollowsXdgDataHomeWhenAbsolute)
{
    const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    ::setenv ("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ (ZRTrash::getHomeTrashFolder(), juce::File ("/somewhere/data/Trash"));

    ::setenv ("XDG_DATA_HOME", "relative/data", 1);
    // A relative value is ignored, and the result is the same as with the variable unset.
    EXPECT_EQ (ZRTrash::getHomeTrashFolder(), home.getChildFile (".local/share/Trash"));

    ::unsetenv ("XDG_DATA_HOME");
    EXPECT_EQ (ZRTrash::getHomeTrashFolder(), home.getChildFile (".local/share/Trash"));

    // A variable that was unset or empty before is left unset.
    if (previous.isNotEmpty())
        ::setenv ("XDG_DATA_HOME", previous.toRawUTF8(), 1);
}
} // namespace
