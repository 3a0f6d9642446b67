// The edits of single presets read, write, move and trash their files without
// the library lock: a state apply waits for that lock while it holds the
// callback lock, so disk work under it would keep every audio block waiting.

#include "PresetEditsRig.h"

#include "LockHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace lumenfold::test;

namespace
{
struct EditCase
{
    const char* description;
    std::function<void (ZRLibraryManager&)> edit;

    /** True once the edit's file work shows on disk. */
    std::function<bool (const PresetEditsRig&)> onDisk;

    /** What the lists show once the edit has ended. */
    std::function<void (const PresetEditsRig&)> listed;
};

class PresetEditsLock : public PresetEditsRig,
                        public ::testing::WithParamInterface<EditCase>
{
};

TEST_P (PresetEditsLock, TheFileWorkIsDoneWhileAnotherThreadHoldsTheLibraryLock)
{
    writeFile (presetFile ("Alpha"), presetText ("Ann", 1, 1));
    auto& lib = startManager();
    ASSERT_EQ (rowOf ("Alpha"), 0);

    auto holder = std::make_unique<LockHolder> (lib.lock);

    // The edit runs on a thread of its own so that this one can look at the
    // disk meanwhile; it waits for the lock only to change the lists.
    std::thread editor ([&]
                        { GetParam().edit (lib); });

    const auto doneOnDisk = runMessageLoopUntil ([this]
                                                 { return GetParam().onDisk (*this); },
                                                 20000);

    EXPECT_TRUE (doneOnDisk) << "the edit waited for the library lock before its file work";
    EXPECT_FALSE (holder->gaveUp());

    holder->release();
    editor.join();
    drainMessageQueue();

    GetParam().listed (*this);
    EXPECT_TRUE (popupKinds (*manager).empty());
}

const EditCase editCases[] = {
    {"rename",
     [] (ZRLibraryManager& lib)
     { lib.renamePreset (0, "Beta"); },
     [] (const PresetEditsRig& r)
     { return r.presetFile ("Beta").existsAsFile(); },
     [] (const PresetEditsRig& r)
     {
         EXPECT_FALSE (r.presetFile ("Alpha").existsAsFile());
         EXPECT_EQ (PresetEditsRig::namesOf (r.library().allPresets), juce::StringArray ("Beta"));
     }},
    {"author",
     [] (ZRLibraryManager& lib)
     { lib.setPresetAuthor (0, "Bo"); },
     [] (const PresetEditsRig& r)
     { return PresetEditsRig::attributeOf (r.presetFile ("Alpha"), "author") == "Bo"; },
     [] (const PresetEditsRig& r)
     { EXPECT_EQ (r.library().allPresets.front().author, "Bo"); }},
    {"favourite",
     [] (ZRLibraryManager& lib)
     { lib.setPresetFavorite ("Alpha"); },
     [] (const PresetEditsRig& r)
     { return PresetEditsRig::attributeOf (r.presetFile ("Alpha"), "favorite") == "1"; },
     [] (const PresetEditsRig& r)
     { EXPECT_TRUE (r.library().allPresets.front().favorite); }},
    {"duplicate",
     [] (ZRLibraryManager& lib)
     { lib.duplicatePreset ("Alpha"); },
     [] (const PresetEditsRig& r)
     { return r.presetFile ("Alpha Copy").existsAsFile(); },
     [] (const PresetEditsRig& r)
     { EXPECT_EQ (PresetEditsRig::namesOf (r.library().allPresets), juce::StringArray ("Alpha Copy", "Alpha")); }},
    {"remove",
     [] (ZRLibraryManager& lib)
     { lib.removePresetAnswered ("Alpha", ZRPopupController::yesResult); },
     [] (const PresetEditsRig& r)
     { return !r.presetFile ("Alpha").existsAsFile(); },
     [] (const PresetEditsRig& r)
     {
         EXPECT_TRUE (r.library().allPresets.empty());
         EXPECT_EQ (r.trashed().size(), 1u);
     }},
};

INSTANTIATE_TEST_SUITE_P (Edits, PresetEditsLock, ::testing::ValuesIn (editCases),
                          [] (const auto& info)
                          { return "Edit" + std::to_string (info.index); });
} // namespace
