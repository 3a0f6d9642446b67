#pragma once

#include "LibraryTestTree.h"

#include "TestHelpers.h"
#include "library/ZRLibraryPanel.h"
#include "library/ZRPresetAttributesRow.h"
#include "library/ZRPresetItem.h"
#include "library/ZRPresetsList.h"
#include "library/ZRSearchBox.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"

#include <map>

namespace lumenfold::test
{
/** A presets tree laid out by the test, the manager built over it, and ways
    to reach the list's rows. Without a factory folder the manager installs
    the built-in presets, as at a first start. */
struct LibraryPanelRig : public LibraryTreeFixture
{
    /** Writes a user preset with the attributes the list shows. */
    void addPreset (const juce::String& relativePath, const juce::String& author, int scale = 1, int rootNote = 0,
                    bool favourite = false)
    {
        writeFile (presetFile (relativePath), presetText (author, scale, rootNote, favourite ? "1" : "0"));
    }

    /** A tree without the built-in presets: an empty factory folder. */
    void withoutFactoryPresets() const { ASSERT_TRUE (factory.createDirectory().wasOk()); }

    /** Waits for the pool's loads, then delivers what they told the listeners. */
    void finishLoads() const
    {
        ASSERT_TRUE (runMessageLoopUntil ([this]
                                          { return manager->getThreadPool().getNumJobs() == 0; },
                                          10000));
        drainMessageQueue();
    }

    ZRLookManager& look() const { return manager->getLookManager(); }

    /** An attribute of the user preset's file, found wherever it lies. */
    juce::String attributeOf (const juce::String& name, const juce::String& attribute) const
    {
        const auto document = juce::parseXML (library().getPresetFile (name));
        return document != nullptr ? document->getStringAttribute (attribute, "<missing>") : "<unreadable>";
    }

    /** Every file below the presets root by its relative path, with its bytes. */
    std::map<juce::String, juce::String> snapshotOfTree() const
    {
        std::map<juce::String, juce::String> files;

        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles,
                                                                juce::File::FollowSymlinks::no))
            files[entry.getFile().getRelativePathFrom (root)] = entry.getFile().loadFileAsString();

        return files;
    }

    static ZRPresetItem* rowItem (ZRPresetsList& list, int row) { return list.getItemForRow (row); }

    static juce::StringArray shownNames (ZRPresetsList& list)
    {
        juce::StringArray names;

        for (int row = 0; row < list.getNumRows(); ++row)
            if (auto* item = list.getItemForRow (row))
                names.add (item->nameLabel->getText());

        return names;
    }
};
} // namespace lumenfold::test
