/*
 * Checks where ZRStorage places its folders below the user's home directory, that getInstance
 * returns one shared object, and that constructing a record creates no folders.
 */
#include "core/ZRStorage.h"

#include <gtest/gtest.h>

namespace
{
juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

TEST (Storage, FoldersLieUnderTheUsersConfigAndMusicFolders)
{
    const auto& storage = ZRStorage::getInstance();

    // Expected paths are relative and resolved against the current home directory, so the table
    // holds for whichever user runs the tests.
    const struct
    {
        juce::File actual;
        const char* expectedBelowHome;
    } cases[] = {
        { storage.dataFolder, ".config/Brannock/Lumenfold" },
        { storage.userFolder, ".config/Brannock/Lumenfold/User" },
        { storage.presetsRoot, "Music/Brannock/Lumenfold/Presets" },
        { storage.factoryFolder, "Music/Brannock/Lumenfold/Presets/Factory" },
        { storage.expansionsFolder, "Music/Brannock/Lumenfold/Presets/Expansions" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual.getFullPathName(), home().getChildFile (c.expectedBelowHome).getFullPathName());
}

TEST (Storage, EveryCallerSharesOneRecord)
{
    // Compares addresses, not contents: two equal copies would fail.
    EXPECT_EQ (&ZRStorage::getInstance(), &ZRStorage::getInstance());
}

TEST (Storage, NothingCreatesTheUserAndExpansionsFolders)
{
    const ZRStorage storage;
    EXPECT_FALSE (storage.userFolder.exists());
    EXPECT_FALSE (storage.expansionsFolder.exists());
}
} // namespace
