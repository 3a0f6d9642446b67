#pragma once

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRPopupController.h"
#include "core/ZRStorage.h"
#include "engine/ZRGlobal.h"
#include "library/ZRLibraryManager.h"

#include <memory>

namespace lumenfold::test
{
/** The folders are fixed for the whole test process, so each test empties the
    presets root instead of moving HOME, lays out the files it needs, and only
    then builds the manager whose library it looks at. */
struct LibraryTreeFixture : public ::testing::Test
{
    const juce::File root = ZRStorage::getInstance().presetsRoot;
    const juce::File factory = ZRStorage::getInstance().factoryFolder;

    ZRPlayhead playhead;
    std::unique_ptr<ZRManager> manager;

    void SetUp() override { emptyTree(); }

    void TearDown() override
    {
        manager.reset();
        emptyTree();
    }

    void emptyTree() const
    {
        // A link made by a test must not lead the clean-up out of the tree.
        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories,
                                                                juce::File::FollowSymlinks::no))
            if (entry.getFile().isSymbolicLink())
                entry.getFile().deleteFile();

        root.deleteRecursively (false);
    }

    ZRLibraryManager& startManager()
    {
        manager = std::make_unique<ZRManager> (nullptr, playhead);
        return manager->getLibraryManager();
    }

    ZRLibraryManager& library() const { return manager->getLibraryManager(); }

    /** A preset file with the attributes the list shows. */
    static juce::String presetText (const juce::String& author, int scale, int rootNote,
                                    const juce::String& favorite = "0", const juce::String& tag = "ZRPresetTag")
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag + " name=\"x\" author=\"" + author
               + "\" favorite=\"" + favorite + "\" v=\"1\"><Lumenweave scale=\"" + juce::String (scale)
               + "\" rootNote=\"" + juce::String (rootNote) + "\"/></" + tag + ">\n";
    }

    static void writeFile (const juce::File& file, const juce::String& text)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText (text, false, false, "\n"));
    }

    juce::File presetFile (const juce::String& relativePath) const
    {
        return root.getChildFile (relativePath + "." + ZRGlobal::presetFileExtension);
    }

    static juce::StringArray namesOf (const std::vector<ZRPresetItemWithOptions>& items)
    {
        juce::StringArray names;

        for (const auto& item : items)
            names.add (item.name);

        return names;
    }

    static std::vector<juce::String> popupKinds (ZRManager& m)
    {
        std::vector<juce::String> kinds;
        auto& popups = m.getPopupController();

        for (int i = 0; i < popups.getNumPopups(); ++i)
            kinds.push_back (juce::String ((int) popups.getPopup (i)->getKind()));

        return kinds;
    }
};
} // namespace lumenfold::test
