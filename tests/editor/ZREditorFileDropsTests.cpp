/*
 * Checks how a list of dragged paths is sorted into a target and whether the drop is accepted. The
 * two answers are separate: the first path picks the target, and a list can still be refused for
 * that target. Real directories are made on disk for the folder cases, while the look and preset
 * files are only names and are never created.
 */
#include <gtest/gtest.h>

#include "editor/ZREditorFileDrops.h"

namespace
{
/** A scratch folder with two sub-folders and files named as the cases need. */
struct DropFolder
{
    DropFolder()
    {
        root.createDirectory();
        first.createDirectory();
        second.createDirectory();
    }

    // Removes both sub-folders along with the root, so nothing is left behind after a test.
    ~DropFolder() { root.deleteRecursively(); }

    juce::String path (const char* name) const { return root.getChildFile (name).getFullPathName(); }

    // Must stay ahead of the two sub-folders, whose initialisers build their paths from it.
    // createTempFile only picks an unused name; the constructor makes the directory.
    juce::File root { juce::File::createTempFile ("drops") };
    juce::File first { root.getChildFile ("folder one") };
    juce::File second { root.getChildFile ("folder two") };
};

TEST (EditorFileDrops, AcceptanceByTheFirstPath)
{
    DropFolder folder;
    const auto look = folder.path ("dark.lflook");
    const auto preset = folder.path ("bells.lumfold");

    // A look needs a real extension, in either case, and must come alone, as must a folder. A
    // preset needs only the lower-case ending, so "xlumfold" is accepted and "x.LUMFOLD" is not. A
    // first path that is not a look counts as presets even when refused, as "notes.txt" shows;
    // only an empty list has no target.
    const struct
    {
        const char* description;
        juce::StringArray paths;
        bool accepted;
        ZREditorFileDrops::Target target;
    } cases[] = {
        { "one look file", { look }, true, ZREditorFileDrops::Target::look },
        { "a look named in capitals", { folder.path ("NAME.LFLOOK") }, true, ZREditorFileDrops::Target::look },
        { "two looks", { look, folder.path ("light.lflook") }, false, ZREditorFileDrops::Target::look },
        { "a look with another path", { look, preset }, false, ZREditorFileDrops::Target::look },
        { "one folder", { folder.first.getFullPathName() }, true, ZREditorFileDrops::Target::presets },
        { "two folders", { folder.first.getFullPathName(), folder.second.getFullPathName() }, false, ZREditorFileDrops::Target::presets },
        { "a preset then a look", { preset, look }, true, ZREditorFileDrops::Target::presets },
        { "a preset named in capitals", { folder.path ("x.LUMFOLD") }, false, ZREditorFileDrops::Target::presets },
        { "a preset name ending in a dot", { folder.path ("x..lumfold") }, true, ZREditorFileDrops::Target::presets },
        { "the preset letters without a dot", { folder.path ("xlumfold") }, true, ZREditorFileDrops::Target::presets },
        { "the look letters without a dot", { folder.path ("xlflook") }, false, ZREditorFileDrops::Target::presets },
        { "a look name ending in a dot", { folder.path ("x..lflook") }, true, ZREditorFileDrops::Target::look },
        { "some other file", { folder.path ("notes.txt") }, false, ZREditorFileDrops::Target::presets },
        { "none", {}, false, ZREditorFileDrops::Target::none },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (ZREditorFileDrops::isInterestedIn (c.paths), c.accepted) << c.description;
        EXPECT_EQ (ZREditorFileDrops::targetOf (c.paths), c.target) << c.description;
    }
}

TEST (EditorFileDrops, OnlyTheFirstPathIsLookedAt)
{
    DropFolder folder;
    // With a preset in front, the text file and the folder behind it do not matter. In the next
    // check a preset in second place cannot rescue a text file in front.
    EXPECT_TRUE (ZREditorFileDrops::isInterestedIn ({ folder.path ("a.lumfold"), folder.path ("b.txt"), folder.first.getFullPathName() }));
    EXPECT_FALSE (ZREditorFileDrops::isInterestedIn ({ folder.path ("b.txt"), folder.path ("a.lumfold") }));
}
} // namespace
