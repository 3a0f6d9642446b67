#pragma once

#include "LibraryEventLog.h"
#include "LibraryTestTree.h"
#include "TestHelpers.h"

#include "core/ZRTrash.h"

#include <map>

namespace lumenfold::test
{
/** A presets tree without the factory presets, an account that has never
    trashed anything, and ways to look at files, the trash and the popups. */
struct PresetEditsRig : public LibraryTreeFixture
{
    const juce::File trash = ZRTrash::getHomeTrashFolder();

    void SetUp() override
    {
        LibraryTreeFixture::SetUp();
        trash.deleteRecursively();
        ASSERT_TRUE (factory.createDirectory().wasOk());
    }

    void TearDown() override
    {
        LibraryTreeFixture::TearDown();
        trash.deleteRecursively();
    }

    struct Log : public LibraryEventLog
    {
        Log() : LibraryEventLog ({ LibraryCall::list, LibraryCall::loaded, LibraryCall::favorite }) {}
    };

    /** Every file below folder by its path relative to folder, with its bytes. */
    static std::map<juce::String, juce::String> snapshotOf (const juce::File& folder)
    {
        std::map<juce::String, juce::String> files;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                                juce::File::FollowSymlinks::no))
            files[entry.getFile().getRelativePathFrom (folder)] = entry.getFile().loadFileAsString();

        return files;
    }

    std::map<juce::String, juce::String> tree() const { return snapshotOf (root); }

    /** The files in the trash, by name, with their bytes. */
    std::map<juce::String, juce::String> trashed() const { return snapshotOf (trash.getChildFile ("files")); }

    juce::File trashInfoOf (const juce::String& trashedName) const
    {
        return trash.getChildFile ("info").getChildFile (trashedName + ".trashinfo");
    }

    /** The text argument of every popup of the kind, oldest first. */
    juce::StringArray popupTexts (ZRPopupType kind) const
    {
        juce::StringArray texts;
        auto& popups = manager->getPopupController();

        for (int i = 0; i < popups.getNumPopups(); ++i)
            if (auto* popup = popups.getPopup (i); popup->getKind() == kind)
                texts.add (popup->getTextBox() != nullptr ? popup->getTextBox()->getText() : popup->getLabel().getText());

        return texts;
    }

    ZRPopupController::Popup* popupOfKind (ZRPopupType kind) const
    {
        auto& popups = manager->getPopupController();

        for (int i = popups.getNumPopups(); --i >= 0;)
            if (popups.getPopup (i)->getKind() == kind)
                return popups.getPopup (i);

        return nullptr;
    }

    int rowOf (const juce::String& name) const
    {
        const auto names = namesOf (library().filteredPresets);
        return names.indexOf (name);
    }

    static juce::String attributeOf (const juce::File& file, const juce::String& attribute)
    {
        const auto document = juce::parseXML (file);
        return document != nullptr ? document->getStringAttribute (attribute, "<missing>") : "<unreadable>";
    }

    /** Waits for the pool's jobs, then delivers what they handed to the
        message thread (popups, rescans, lastPath). */
    void finishImports() const
    {
        ASSERT_TRUE (runMessageLoopUntil ([this]
                                          { return manager->getThreadPool().getNumJobs() == 0; },
                                          20000));
        drainMessageQueue();
    }
};
} // namespace lumenfold::test
