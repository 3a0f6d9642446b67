/*
 * Tests that showing a file in the file browser starts xdg-open on its folder, and that a path
 * full of shell syntax stays one plain argument. Two tests swap the process starter for a lambda
 * that records or counts calls, so no program is launched. The last runs a real touch and judges
 * by what appears on disk.
 */
#include "library/ZRFolderRevealer.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using lumenfold::test::runMessageLoopUntil;

juce::File scratchFolder (const juce::String& name)
{
    // Emptied first, so that files of an earlier run can't satisfy a check or spoil the count of
    // children.
    auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    folder.deleteRecursively();
    EXPECT_TRUE (folder.createDirectory().wasOk());
    return folder;
}

TEST (FolderRevealer, OpensTheFolderOfAFileWithItsPathAsOneArgument)
{
    const auto folder = scratchFolder ("reveal $(touch x) \"quoted\" 'single' `id`");
    const auto file = folder.getChildFile ("Preset.lumfold");
    ASSERT_TRUE (file.replaceWithText ("x"));

    // Declared before starter, whose lambda holds it by reference, so it outlives the lambda.
    std::vector<juce::StringArray> started;
    const ZRFolderRevealer::ScopedProcessStarter starter ([&started] (const juce::StringArray& arguments)
                                                          {
                                                              started.push_back (arguments);
                                                              return true; });

    EXPECT_TRUE (ZRFolderRevealer::revealInFileBrowser (file));
    EXPECT_TRUE (ZRFolderRevealer::revealInFileBrowser (folder));

    ASSERT_EQ (started.size(), 2u);

    for (const auto& arguments : started)
    {
        ASSERT_EQ (arguments.size(), 2);
        EXPECT_EQ (arguments[0], "xdg-open");
        EXPECT_EQ (arguments[1], folder.getFullPathName());
    }
}

TEST (FolderRevealer, NothingStartsForAFileWithoutAFolder)
{
    auto calls = 0;
    // Returns true, so a false from revealInFileBrowser can't come from the starter.
    const ZRFolderRevealer::ScopedProcessStarter starter ([&calls] (const juce::StringArray&)
                                                          { return ++calls > 0; });

    EXPECT_FALSE (ZRFolderRevealer::revealInFileBrowser ({}));
    EXPECT_FALSE (ZRFolderRevealer::revealInFileBrowser (juce::File ("/no/such/folder/Preset.lumfold")));
    EXPECT_EQ (calls, 0);
}

TEST (FolderRevealer, TheRealStarterHandsArgumentsToTheProgramWithNoShellBetween)
{
    // A shell would run the $(...) and make y in the home folder; the program
    // gets the text.
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto folder = scratchFolder ("starter");
    const auto literal = folder.getChildFile ("$(cd ~ && touch y) \"a b\"");

    ASSERT_TRUE (ZRFolderRevealer::startWithoutShell ({"touch", literal.getFullPathName()}));
    // touch runs as its own process, so its file may appear after the start has returned.
    EXPECT_TRUE (runMessageLoopUntil ([&literal]
                                      { return literal.existsAsFile(); },
                                      10000));

    EXPECT_FALSE (home.getChildFile ("y").exists());
    // One entry also shows that the name wasn't split at its spaces into several files.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}
} // namespace
