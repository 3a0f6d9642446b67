#include "library/ZRLibraryManager.h"

#include <algorithm>

#include "core/ZRManager.h"
#include "core/ZRStorage.h"
#include "core/ZRXmlReading.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRStoredValues.h"

ZRLibraryManager::ZRLibraryManager (ZRManager& owner)
    : manager (owner)
    , presetsRoot (ZRStorage::getInstance().presetsRoot)
    , factoryFolder (ZRStorage::getInstance().factoryFolder)
    , patterns (std::make_unique<juce::XmlElement> ("patterns"))
{
    resetPatternStates();

    // A failure here is left to the preset operations that need the folder.
    if (!presetsRoot.isDirectory())
        presetsRoot.createDirectory();

    // An existing factory folder is left as it is, whatever it holds: the user may
    // have removed presets from it on purpose. A new one receives the factory
    // presets; when it cannot be made, the user is told and nothing is installed.
    if (!factoryFolder.exists() && factoryFolder.createDirectory().failed())
        manager.getPopupController().addPopupMessage (ZRPopupType::failedInstallingFactoryPresets, {});
}

ZRLibraryManager::~ZRLibraryManager() = default;

//==============================================================================
juce::File ZRLibraryManager::findFileRecursively (const juce::File& folder, const juce::String& fileName)
{
    if (folder.getFullPathName().isEmpty() || !folder.isDirectory())
        return {};

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        if (entry.getFile().getFileName() == fileName)
            return entry.getFile();

    return {};
}

juce::File ZRLibraryManager::getPresetFile (const juce::String& name) const
{
    const auto fileName = name + "." + ZRGlobal::presetFileExtension;
    auto file = findFileRecursively (presetsRoot, fileName);

    if (file.existsAsFile())
        return file;

    if (factoryPresetNames.contains (name))
        return findFileRecursively (factoryFolder, fileName);

    return file;
}

void ZRLibraryManager::setCurrentPresetName (const juce::String& name)
{
    const juce::ScopedLock sl (lock);

    if (name.isEmpty() || !getPresetFile (name).existsAsFile())
        return;

    currentPresetName = name;
    listeners.call ([this] (Listener& l)
                    { l.loadedPresetChanged (currentPresetName); });
}

//==============================================================================
void ZRLibraryManager::saveStateToXml (juce::XmlElement& libraryElement, bool isPreset) const
{
    if (!isPreset && currentPresetName.isNotEmpty())
    {
        libraryElement.setAttribute ("loadedPreset", currentPresetName);
        libraryElement.setAttribute ("sortPresetsByType", (int) sortPresetsByType);
    }

    auto* states = libraryElement.createNewChildElement ("patternsStates");
    states->setAttribute ("loadedPattern", loadedPattern);

    for (const auto& slot : patternsStates)
    {
        auto* p = states->createNewChildElement ("P");
        p->setAttribute ("index", juce::String ((int) slot.index));
        p->setAttribute ("occupied", slot.occupied ? 1 : 0);
    }

    if (!isPreset && patterns != nullptr)
        libraryElement.addChildElement (new juce::XmlElement (*patterns));
}

void ZRLibraryManager::loadStateFromXml (const juce::XmlElement& state, bool isPreset)
{
    const auto* library = ZRXmlReading::findChild (state, "LibraryManager");

    if (library == nullptr)
        return;

    if (!isPreset)
    {
        if (library->hasAttribute ("loadedPreset"))
            currentPresetName = library->getStringAttribute ("loadedPreset");

        // A key this version does not know would leave the list in no order at
        // all; the current key is the better choice.
        const auto key = ZRStoredValues::getWholeNumber (*library, "sortPresetsByType", (int) sortPresetsByType);

        if (juce::isPositiveAndBelow (key, numSortPresetsByTypes))
            sortPresetsByType = (ZRSortPresetsByTypes) key;
    }

    resetPatternStates();

    if (const auto* states = ZRXmlReading::findChild (*library, "patternsStates"))
    {
        const auto selected = ZRStoredValues::getWholeNumber (*states, "loadedPattern", -1);
        loadedPattern = (selected >= -1 && selected < numPatterns) ? selected : -1;

        for (const auto* p : states->getChildIterator())
        {
            if (!p->getTagName().equalsIgnoreCase ("P"))
                continue;

            // Eight slots exist; a slot number from a damaged or foreign file
            // must not reach past them.
            const auto slot = ZRStoredValues::getWholeNumber (*p, "index", 0);

            if (!juce::isPositiveAndBelow (slot, numPatterns))
                continue;

            patternsStates[(size_t) slot] = {(juce::uint8) slot, ZRStoredValues::getSwitch (*p, "occupied", false)};
        }
    }

    if (const auto* stored = ZRXmlReading::findChild (*library, "patterns"))
        patterns = std::make_unique<juce::XmlElement> (*stored);

    listeners.call ([] (Listener& l)
                    { l.patternWasChanged(); });
    listeners.call ([this] (Listener& l)
                    { l.loadedPresetChanged (currentPresetName); });
}

void ZRLibraryManager::resetPatternStates() noexcept
{
    loadedPattern = -1;

    for (size_t i = 0; i < patternsStates.size(); ++i)
        patternsStates[i] = {(juce::uint8) i, false};
}

//==============================================================================
// The pattern slots in memory; the current preset's file is not rewritten yet.
void ZRLibraryManager::patternPressed (juce::uint8 slot)
{
    if (slot >= numPatterns)
        return;

    const auto name = "pattern" + juce::String ((int) slot);
    auto& state = patternsStates[slot];

    {
        const juce::ScopedLock sl (lock);

        if (deletePatternActive)
        {
            state.occupied = false;

            if (patterns != nullptr)
                while (auto* old = patterns->getChildByName (name))
                    patterns->removeChildElement (old, true);

            if (loadedPattern == (int) slot)
                loadedPattern = -1;
        }
        else if (state.occupied)
        {
            if (patterns != nullptr)
                if (const auto* stored = patterns->getChildByName (name))
                {
                    loadedPattern = slot;
                    manager.getModel().loadStateFromXml (*stored, true, true);
                }
        }
        else if (patterns != nullptr)
        {
            auto* stored = patterns->createNewChildElement (name);
            stored->setAttribute ("pv", "1.3.1");
            stored->setAttribute ("index", (int) slot);
            manager.getModel().saveStateToXml (stored, true);
            state.occupied = true;
            loadedPattern = slot;
        }
    }

    listeners.call ([] (Listener& l) { l.patternWasChanged(); });

    if (deletePatternActive && std::none_of (patternsStates.begin(), patternsStates.end(), [] (const auto& s) { return s.occupied; }))
        setDeletePatternActive (false);
}

void ZRLibraryManager::setDeletePatternActive (bool active)
{
    if (active == deletePatternActive)
        return;

    {
        const juce::ScopedLock sl (lock);
        deletePatternActive = active;
    }

    listeners.call ([active] (Listener& l) { l.deletePatternActiveChanged (active); });
}
